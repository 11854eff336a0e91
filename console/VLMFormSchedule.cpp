// The schedule: items, the schedule list, its files.
#include "VLMForm.h"

#include "ScheduleFile.h"
#include "ScheduleItem.h"
#include "VLEditSch.h"
#include "VLVerseSel.h"
#include "controls/DBCGrid.h"
#include "database/VLData.h"

#include "platform/data/field.h"
#include "platform/data/hostpath.h"
#include "platform/data/query.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dragmanager.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/filelistbox.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/services.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace {

// The caption font of the schedule rows: Tahoma bold whose character cell, internal
// leading included, is 16 pixels high.
QFont captionFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    int size = 16;
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= 16)
            break;
    }
    font.setPixelSize(size);
    return font;
}

// "No extension": no dot after the name's last folder separator or drive colon.
bool hasExtension(const QString &name)
{
    const qsizetype folder = qMax(qMax(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/'))),
                                  name.lastIndexOf(QLatin1Char(':')));
    return name.indexOf(QLatin1Char('.'), folder + 1) >= 0;
}

// The song item of SongQuery's current row; an empty set gives the item of an empty row.
QString currentSongItem()
{
    plat::Query &songs = *DM1->SongQuery;
    const QString copyright = ScheduleItem::copyrightLine(songs.fieldByName(QStringLiteral("Author")).asString(),
                                                          songs.fieldByName(QStringLiteral("Copyright")).asString(),
                                                          songs.fieldByName(QStringLiteral("Licence")).asString());
    return ScheduleItem::songItem(songs.fieldByName(QStringLiteral("ID")).asInteger(),
                                  songs.fieldByName(QStringLiteral("Background")).asString(),
                                  songs.fieldByName(QStringLiteral("Name")).asString(),
                                  songs.fieldByName(QStringLiteral("Verses")).asString(), copyright);
}

} // namespace

void TMainForm::wireSchedule()
{
    OpenDialog1 = std::make_unique<plat::FileDialog>(plat::FileRequest::Kind::Open);
    SaveDialog1 = std::make_unique<plat::FileDialog>(plat::FileRequest::Kind::Save);

    ListBox1->setListStyle(plat::ListBoxStyle::OwnerDrawVariable);
    // The captions' font and colour are the list's own, so the platform prepares every row
    // with them and a selected row's caption takes the highlight text colour instead.
    ListBox1->setFont(captionFont());
    ListBox1->setFontColor(QColor(0, 128, 0));

    ListBox1->OnMeasureItem = [this](int index, int &height) { ListBox1MeasureItem(index, height); };
    ListBox1->OnDrawItem = [this](QPainter &surface, int index, const QRect &rect, plat::ListDrawState state) {
        ListBox1DrawItem(surface, index, rect, state);
    };
    ListBox1->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) {
        ListBox1MouseDown(button, shift, pos);
    };
    ListBox1->OnDragOver = [this](QObject *source, QPoint pos, bool &accept) { ListBox1DragOver(source, pos, accept); };
    ListBox1->OnDragDrop = [this](QObject *source, QPoint pos) { ListBox1DragDrop(source, pos); };
    ListBox1->OnKeyDown = [this](int key, Qt::KeyboardModifiers shift) { ListBox1KeyDown(key, shift); };

    DBFind->OnKeyUp = [this](int key, Qt::KeyboardModifiers shift) { DBFindKeyUp(key, shift); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };

    FileListBox1->OnDblClick = [this] { FileListBox1DblClick(); };
    FileListBox2->OnDblClick = [this] { FileListBox2DblClick(); };
    FileListBox3->OnDblClick = [this] { FileListBox3DblClick(); };
    FileListBox4->OnDblClick = [this] { FileListBox4DblClick(); };
    FileListBox1->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) {
        FileListBox1MouseDown(button, shift, pos);
    };
    FileListBox2->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) {
        FileListBox2MouseDown(button, shift, pos);
    };
    FileListBox3->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) {
        FileListBox3MouseDown(button, shift, pos);
    };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button6->OnClick = [this] { Button6Click(); };
    Button7->OnClick = [this] { Button7Click(); };

    wireSongGridSchedule();
}

// ---- The song grid (DBColGrid1) and the schedule: its two events are connected here ------

void TMainForm::wireSongGridSchedule()
{
    DBColGrid1->OnDblClick = [this] { DBColGrid1DblClick(); };
    DBColGrid1->OnDoneMouseDown = [this](QObject *) { DBColGrid1DoneMouseDown(); };
}

// ------------------------------------------------------------------------------------------

void TMainForm::DBColGrid1DblClick()
{
    ListBox1->addItemText(currentSongItem());
}

void TMainForm::DBColGrid1DoneMouseDown()
{
    // The grid has made the pressed row current: that is the song a drop will add.
    plat::DragManager::instance().beginDrag(DBColGrid1);
}

void TMainForm::LoadBibleToSchedule(const QString &Heading, const QString &Verses)
{
    ListBox1->addItemText(ScheduleItem::biblePassageItem(Heading, Verses));
}

qint32 TMainForm::GetItemType(const QString &Item) const
{
    return ScheduleItem::itemType(Item);
}

namespace {

// The item's split as its type splits it, into the array's first places; places after the
// split's fields keep what they hold.
template <std::size_t N>
void parseInto(std::array<QString, N> &array, const QString &item, qint32 type)
{
    const QStringList fields = ScheduleItem::split(item, ScheduleItem::leadingFields(type));
    for (qsizetype i = 0; i < fields.size() && std::size_t(i) < N; ++i)
        array[std::size_t(i)] = fields.at(i);
}

} // namespace

void TMainForm::ParseSongItem(const QString &Item)
{
    parseInto(FSongArray, Item, ScheduleItem::Song);
}

void TMainForm::ParseAudioItem(const QString &Item)
{
    parseInto(FAudioArray, Item, ScheduleItem::Audio);
}

void TMainForm::ParseVideoItem(const QString &Item)
{
    parseInto(FVideoArray, Item, ScheduleItem::Video);
}

void TMainForm::ParsePPTItem(const QString &Item)
{
    parseInto(FPPTArray, Item, ScheduleItem::PowerPoint);
}

void TMainForm::DBFindKeyUp(int, Qt::KeyboardModifiers)
{
    plat::LocateOptions options;
    options.caseInsensitive = true;
    options.partialKey = true;
    DM1->SongQuery->locate(QStringLiteral("Name"), DBFind->text(), options);
}

void TMainForm::SpeedButton1Click()
{
    DM1->FindSongs(DBSearch->text());
}

void TMainForm::addFileItem(plat::FileListBox *list, qint32 type)
{
    const QString name = list->selectedFileName();
    if (name.isEmpty())
        return;
    ListBox1->addItemText(ScheduleItem::fileItem(type, name, DM1->DataLocation()));
}

void TMainForm::FileListBox1DblClick()
{
    addFileItem(FileListBox1, ScheduleItem::Audio);
}

void TMainForm::FileListBox2DblClick()
{
    addFileItem(FileListBox2, ScheduleItem::Video);
}

void TMainForm::FileListBox3DblClick()
{
    addFileItem(FileListBox3, ScheduleItem::PowerPoint);
}

void TMainForm::FileListBox4DblClick()
{
    const QString name = FileListBox4->selectedFileName();
    if (name.isEmpty())
        return;
    // A file that is no Bible raises here, before the dialog shows.
    DM1->SetupBible(DM1->DataLocation() + QStringLiteral("\\Bibles\\") + name);
    SelectVerse->SetupDisplay();
    SelectVerse->showModal();
}

void TMainForm::FileListBox1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    FileListBox1->beginDrag();
}

void TMainForm::FileListBox2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    FileListBox2->beginDrag();
}

void TMainForm::FileListBox3MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    FileListBox3->beginDrag();
}

void TMainForm::Button1Click()
{
    FileListBox1->refresh();
}

void TMainForm::Button2Click()
{
    FileListBox2->refresh();
}

void TMainForm::Button6Click()
{
    FileListBox3->refresh();
}

void TMainForm::Button7Click()
{
    FileListBox4->refresh();
}

void TMainForm::ListBox1MeasureItem(int, int &Height)
{
    Height = FRowHeight;
}

void TMainForm::ListBox1DrawItem(QPainter &Surface, int Index, const QRect &Rect, plat::ListDrawState)
{
    // Works on a split of its own: the parsed-item arrays keep the previewed item.
    const QString text = ListBox1->itemText(Index);
    QLinearGradient gradient(Rect.topLeft(), Rect.bottomLeft());
    gradient.setColorAt(0, QColor(255, 255, 255));
    gradient.setColorAt(1, QColor(166, 202, 240));
    Surface.fillRect(Rect, gradient);

    // A row whose type field is no integer draws no picture and shows its first line.
    const std::optional<qint32> type = ScheduleItem::tryItemType(text);
    if (type && *type >= 0 && *type < ScheduleImages->count())
        Surface.drawPixmap(QRect(Rect.left() + 8, Rect.top(), FRowHeight, FRowHeight), ScheduleImages->pixmap(*type));

    const QString caption = ScheduleItem::caption(text);
    if (!caption.isEmpty()) {
        const QFontMetrics metrics(Surface.font());
        const int x = FRowHeight + 26;
        const int width = qMax(0, Rect.x() + Rect.width() - x);
        // Only what can show is laid out: a title of millions of characters would hold up
        // every repaint of the list, and past one character a pixel nothing more shows.
        Surface.drawText(QRect(x, Rect.top() + 9, width, metrics.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         caption.left(width + 1));
    }
}

void TMainForm::ListBox1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint Pos)
{
    FSTPoint = Pos;
}

void TMainForm::ListBox1DragOver(QObject *Source, QPoint, bool &Accept)
{
    Accept = Source == ListBox1 || Source == DBColGrid1 || Source == FileListBox1 || Source == FileListBox2
             || Source == FileListBox3;
}

void TMainForm::ListBox1DragDrop(QObject *Source, QPoint Pos)
{
    if (Source == ListBox1) {
        const int from = ListBox1->itemAtPos(FSTPoint, true);
        if (from == -1)
            return;
        ListBox1->moveItem(from, ListBox1->itemAtPos(Pos, true));
    } else if (Source == DBColGrid1) {
        ListBox1->addItemText(currentSongItem());
    } else if (Source == FileListBox1) {
        FileListBox1DblClick();
    } else if (Source == FileListBox2) {
        FileListBox2DblClick();
    } else if (Source == FileListBox3) {
        FileListBox3DblClick();
    }
}

void TMainForm::ListBox1KeyDown(int Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_Delete)
        return;
    struct UpdateLock
    {
        plat::ListBox *list;
        explicit UpdateLock(plat::ListBox *l) : list(l) { list->beginUpdate(); }
        ~UpdateLock() { list->endUpdate(); }
        UpdateLock(const UpdateLock &) = delete;
        UpdateLock &operator=(const UpdateLock &) = delete;
    } lock(ListBox1);
    for (int i = ListBox1->itemCount() - 1; i >= 0; --i) {
        if (ListBox1->isSelected(i))
            ListBox1->deleteItem(i);
    }
}

void TMainForm::actLoadExecute()
{
    if (!OpenDialog1->execute())
        return;
    FCurrentFile = OpenDialog1->fileName();
    plat::Services::processMessages();
    // Read first: a file that cannot be read leaves the schedule as it was.
    const QStringList rows = ScheduleFile::load(plat::HostPath::fromProgramPath(FCurrentFile));
    ListBox1->setItems(rows);
}

void TMainForm::actSaveExecute()
{
    if (!SaveDialog1->execute())
        return;
    QString name = SaveDialog1->fileName();
    if (!hasExtension(name)) {
        name += QStringLiteral(".sch");
        SaveDialog1->setFileName(name);
    }
    const QFileInfo existing(plat::HostPath::fromProgramPath(name));
    if (existing.exists() && !existing.isDir()
        && plat::Services::messageDlg(QStringLiteral("OK to overwrite %1").arg(name), plat::MsgType::Confirmation,
                                      plat::MsgButtons::yesNoCancel())
               != plat::ModalResult::Yes)
        return;
    FCurrentFile = name;
    // Written beside the file and swapped in whole: a failing save keeps the previous file.
    ScheduleFile::save(plat::HostPath::fromProgramPath(name), ListBox1->items());
}

void TMainForm::actEdschExecute()
{
    const int index = ListBox1->selectedIndex();
    if (index < 0)
        return;
    const QString item = ListBox1->itemText(index);
    const qint32 type = GetItemType(item);
    if (type != ScheduleItem::Song && type != ScheduleItem::BiblePassage)
        return;
    EditScheduleSong->SetSource(item);
    EditScheduleSong->showModal();
    // However the dialog closed: without Save or a new background the text comes back unchanged.
    // The preview and live columns keep what they show until the item is previewed again.
    ListBox1->setItemText(index, EditScheduleSong->GetSource());
}
