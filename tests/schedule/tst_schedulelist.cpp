/*
 * Tests the main window's schedule list with Qt Test. Each slot builds its data under its own
 * numbered temporary folder, shows the main form offscreen, and drives it by calling handlers
 * directly, sending mouse and key events, and scripting dialog answers. It then compares the
 * list's rows, the song query's current title, the drawn pixels or the saved bytes against
 * expected values. Library creates the global DM1 data module and deletes it; in every slot it is
 * declared before Window, so the form is destroyed while DM1 still exists. Schedule items are
 * fields joined by "#D" and ended by End, and the tests read field 3 as the title.
 */
#include "console/VLMForm.h"
#include "controls/DBCGrid.h"
#include "database/VLData.h"
#include "platform/data/connection.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/ui/action.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dragmanager.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/filelistbox.h"
#include "platform/ui/listbox.h"
#include "resources/vlresources.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ending every schedule item carries; the saved file shows it followed by one more CR LF per item.
const QString End = QStringLiteral("\r\nEOF");

// Creates or truncates an empty file; a failed open fails the test, but QVERIFY returns only from
// this helper, so the caller goes on.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Gives a marker instead of an empty array when the file can't be opened, so a missing file can't
// equal the empty file expected after saving an empty schedule.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A song library of three songs and a resource directory with a few media files.
class Library final
{
public:
    // Builds the resource folders with five empty media files and a song database whose
    // PROGRAMDATA points at them; with withSongs false only the MainSys row goes in, so the Songs
    // table is empty.
    explicit Library(const QString &root, bool withSongs = true)
        : m_resources(root + QStringLiteral("/res"))
    {
        TestInstallation::createResourceFolders(m_resources);
        // b.mp3 is created before a.mp3, so the sorted listing checked later can't come merely
        // from creation order.
        touch(m_resources + QStringLiteral("/Audio/b.mp3"));
        touch(m_resources + QStringLiteral("/Audio/a.mp3"));
        touch(m_resources + QStringLiteral("/Video/v.mp4"));
        touch(m_resources + QStringLiteral("/PowerPoint/p.pptx"));
        touch(m_resources + QStringLiteral("/Bibles/kjv.db"));

        const QString connection = TestInstallation::createSongDatabase(
            root, {{QStringLiteral("PROGRAMDATA"), m_resources}},
            withSongs ? QStringLiteral(
                "INSERT INTO MainSys VALUES ('Song', 3);"
                "INSERT INTO Songs (ID, Name, Author, Licence, Copyright, Verses, Background) VALUES "
                "(1, 'Be Still', 'K. von Schlegel', 'L-100', '1752 Hymns\r\nPublic domain', 'Verse 1\nBe still', NULL), "
                "(2, 'Abide With Me', 'H. F. Lyte', '', '', 'Verse 1\r\nAbide', 'SYSIMAGEImage2'), "
                "(3, 'Amazing Grace', '', '', '', 'Verse 1', '')")
                      : QStringLiteral("INSERT INTO MainSys VALUES ('Song', 3)"));
        // The connection string is set before DataModuleCreate runs; the no-database test shows
        // what happens when it is never set.
        plat::Application::create(DM1, [&](TDM1 &dm) {
            dm.SetConnectionStr(connection);
            dm.DataModuleCreate();
        });
    }
    // Deletes the global module and nulls it, so the next test starts with no DM1 from this one.
    ~Library()
    {
        delete DM1;
        DM1 = nullptr;
    }
    // Copies are refused because two copies would each delete DM1.
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    QString resources() const { return m_resources; }

private:
    QString m_resources;
};

// The main window, shown (so that rows have places) without the rest of the program.
class Window final
{
public:
    // An empty resources argument leaves the four file lists at their defaults; otherwise each
    // list is pointed at a subfolder joined with backslashes, as the expected item paths are.
    explicit Window(const QString &resources = {})
    {
        // Cleared so that show() doesn't run the form's show handler.
        form.OnShow = nullptr;
        // Fixes the row height that the drawing test measures as 35.
        form.FRowHeight = 35;
        form.ListBox1->setDragMode(plat::DragMode::Automatic);
        if (!resources.isEmpty()) {
            form.FileListBox1->setDirectory(resources + QStringLiteral("\\Audio"));
            form.FileListBox2->setDirectory(resources + QStringLiteral("\\Video"));
            form.FileListBox3->setDirectory(resources + QStringLiteral("\\PowerPoint"));
            form.FileListBox4->setDirectory(resources + QStringLiteral("\\Bibles"));
        }
        form.show();
        // Rows only get visual rectangles once the window is exposed; a failure here returns from
        // the constructor only.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    TMainForm form;

    plat::ListBox &list() { return *form.ListBox1; }
    QStringList rows() { return list().items(); }
    // The middle of a row, in the list's client coordinates.
    QPoint rowPoint(int row) { return list().visualItemRect(list().item(row)).center(); }
    // A point 20 pixels under the bottom of the last row, at x 20; it needs at least one row,
    // since with none the index is -1.
    QPoint belowLastRow() { return QPoint(20, list().visualItemRect(list().item(list().itemCount() - 1)).bottom() + 20); }
    void select(plat::ListBox &box, int row) { box.setItemIndex(row); }
};

// Sends the event synchronously, so the handlers have run when this returns; button is the one
// that changed, buttons the ones held afterwards (NoButton on release).
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A surface that keeps how many characters each text drawn on it held.
class TextRecorder final : public QPaintDevice
{
    // Accepts every painting call and does nothing except record the length of each drawn text, so
    // QPainter can run without any real surface.
    class Engine final : public QPaintEngine
    {
    public:
        QList<qsizetype> texts;
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawRects(const QRectF *, int) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text().size(); }
        Type type() const override { return User; }
    };
    // Mutable because paintEngine() is const but must hand out a writable engine.
    mutable Engine m_engine;

public:
    QList<qsizetype> texts() const { return m_engine.texts; }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    // Describes a 400 by 400 surface at 96 dpi and 32 bits; every other metric is 1.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 400;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1;
        }
    }
};

} // namespace

// The schedule list of the main window: adding songs, passages and files, reordering and
// removing rows, the title search, the rows' drawing, and saving and loading schedules.
class TestScheduleList final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counter for freshFolder: the folders are 1, 2, 3 and so on in the temporary directory, so no
    // test sees another's database or files.
    int m_run = 0;
    QString freshFolder()
    {
        const QString path = m_dir.filePath(QString::number(++m_run));
        QDir().mkpath(path);
        return path;
    }

private Q_SLOTS:
    // Runs once, before the first test slot.
    void initTestCase() { vlInitResources(); }

    void songItemsFromTheGrid()
    {
        ScriptedResponder answers;
        Library library(freshFolder());
        Window w;
        plat::Query &songs = *DM1->SongQuery;
        // The query opens on Abide With Me and last() gives Be Still, so its order puts Abide With
        // Me first and Be Still last.
        QCOMPARE(songs.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Abide With Me"));
        w.form.DBColGrid1DblClick();
        songs.last();
        w.form.DBColGrid1DblClick();
        QCOMPARE(w.rows(),
                 QStringList({"0#D2#DSYSIMAGEImage2#DAbide With Me#DVerse 1\r\nAbide#DH. F. Lyte, , " + End,
                              "0#D1#D#DBe Still#DVerse 1\nBe still#DK. von Schlegel, 1752 Hymns, L-100" + End}));

        // The item is a snapshot: changing the song later leaves it as it was.
        songs.edit();
        songs.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Be Still, My Soul"));
        songs.post();
        // Field 3 is the title, still the one copied when the item was added.
        QCOMPARE(w.rows().at(1).split(QStringLiteral("#D")).at(3), QStringLiteral("Be Still"));
        QCOMPARE(answers.messageTexts(), QStringList());
    }

    void emptySongGridGivesTheEmptyItem()
    {
        ScriptedResponder answers;
        Library library(freshFolder(), false);
        Window w;
        w.form.DBColGrid1DblClick();
        // With no current song the item has ID 0, empty fields and a caption of a single space.
        QCOMPARE(w.rows(), QStringList{"0#D0#D#D#D#D " + End});
    }

    void noDatabaseReportsAndAddsNothing()
    {
        ScriptedResponder answers;
        // DM1 is made without a connection string, so both handlers fail; no Library owns it, so
        // it is deleted by hand below.
        plat::Application::create(DM1, [](TDM1 &dm) { dm.DataModuleCreate(); });
        Window w;
        plat::Application::guard([&] { w.form.DBColGrid1DblClick(); });
        plat::Application::guard([&] { w.form.DBFindKeyUp(Qt::Key_A, {}); });
        // Two messages in all, one per handler, the first an error, and no row is added.
        QCOMPARE(answers.messages.size(), 2);
        QCOMPARE(answers.messages.at(0).type, plat::MsgType::Error);
        QCOMPARE(w.rows(), QStringList());
        delete DM1;
        DM1 = nullptr;
    }

    void passageAndFileItems()
    {
        ScriptedResponder answers;
        Library library(freshFolder());
        Window w(library.resources());
        const QString res = library.resources();
        QCOMPARE(w.form.FileListBox1->items(), QStringList({"a.mp3", "b.mp3"}));

        // No selected file: nothing, by double-click or by drop.
        w.form.FileListBox1DblClick();
        // The empty point shows that the drop position plays no part when nothing is selected.
        w.form.ListBox1DragDrop(w.form.FileListBox2, {});
        QCOMPARE(w.rows(), QStringList());

        w.select(*w.form.FileListBox1, 1);
        w.select(*w.form.FileListBox2, 0);
        w.select(*w.form.FileListBox3, 0);
        w.form.FileListBox1DblClick();
        w.form.ListBox1DragDrop(w.form.FileListBox2, w.rowPoint(0)); // appended, wherever dropped
        w.form.FileListBox3DblClick();
        w.form.LoadBibleToSchedule(QStringLiteral("John Chapter 3"), QStringLiteral("16. For God so loved"));
        QCOMPARE(w.rows(), QStringList({"2#Db.mp3#Dfile://" + res + "\\Audio\\b.mp3" + End,
                                        "3#Dv.mp4#Dfile://" + res + "\\Video\\v.mp4" + End,
                                        "4#Dp.pptx#D" + res + "\\PowerPoint\\p.pptx" + End,
                                        "1#DJohn Chapter 3#D #DJohn Chapter 3#D16. For God so loved#DJohn Chapter 3" + End}));

        // The three media lists begin a drag on any press; the Bibles list is no drag source.
        plat::DragManager &drag = plat::DragManager::instance();
        // The same point is used on both file lists, taken from the PowerPoint list's first row.
        const QPoint first = w.form.FileListBox3->visualItemRect(w.form.FileListBox3->item(0)).center();
        // A right-button press still arms a drag from this list.
        sendMouse(w.form.FileListBox3->viewport(), QEvent::MouseButtonPress, first, Qt::RightButton, Qt::RightButton);
        QCOMPARE(drag.source(), w.form.FileListBox3);
        // Cancelled so the Bibles check below starts with no drag armed.
        drag.cancel();
        sendMouse(w.form.FileListBox4->viewport(), QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(!drag.isArmed());
        // Ends the press so no button stays down for later events.
        sendMouse(w.form.FileListBox4->viewport(), QEvent::MouseButtonRelease, first, Qt::LeftButton, Qt::NoButton);

        // A repaint request reads nothing and keeps the selection; "Update List" reads the
        // folder again.
        touch(res + QStringLiteral("/Audio/c.mp3"));
        QFile::remove(res + QStringLiteral("/Video/v.mp4"));
        w.form.FileListBox1->update();
        w.form.FileListBox1->repaint();
        QCOMPARE(w.form.FileListBox1->items(), QStringList({"a.mp3", "b.mp3"}));
        QCOMPARE(w.form.FileListBox1->selectedFileName(), QStringLiteral("b.mp3"));
        w.form.Button1->click();
        w.form.Button2->click();
        // After both buttons are clicked the audio list shows c.mp3 and the video list is empty.
        QCOMPARE(w.form.FileListBox1->items(), QStringList({"a.mp3", "b.mp3", "c.mp3"}));
        QCOMPARE(w.form.FileListBox2->items(), QStringList());
        QCOMPARE(answers.messageTexts(), QStringList());
    }

    void dropSources()
    {
        ScriptedResponder answers;
        Library library(freshFolder());
        Window w(library.resources());
        QObject *grid = w.form.DBColGrid1;
        // A child of the form that is none of the lists, standing for any other source.
        QWidget stranger(&w.form);
        // Starts at true, so a false result means the handler cleared it.
        const auto accepts = [&](QObject *source) {
            bool accept = true;
            w.form.ListBox1DragOver(source, {}, accept);
            return accept;
        };
        QVERIFY(accepts(w.form.ListBox1));
        QVERIFY(accepts(grid));
        QVERIFY(accepts(w.form.FileListBox1));
        QVERIFY(accepts(w.form.FileListBox2));
        QVERIFY(accepts(w.form.FileListBox3));
        QVERIFY(!accepts(w.form.FileListBox4));
        QVERIFY(!accepts(&stranger));

        // A drop from the grid adds the grid's current song, which is Abide With Me at the start.
        w.form.ListBox1DragDrop(grid, {});
        QCOMPARE(w.rows(), QStringList{"0#D2#DSYSIMAGEImage2#DAbide With Me#DVerse 1\r\nAbide#DH. F. Lyte, , " + End});

        // The grid's events: a double-click appends, a handled press arms a drag from the grid.
        w.form.BindDataModule();
        w.form.DBColGrid1->OnDblClick();
        QCOMPARE(w.rows().size(), 2);

        // Dragged with the mouse: the pressed song is the one dropped.
        TDBColGrid *songGrid = w.form.DBColGrid1;
        QWidget *gridClient = songGrid->viewport();
        // The cell's middle is mapped from grid coordinates into the viewport, which receives the
        // mouse events.
        const QPoint pressed = gridClient->mapFrom(songGrid, songGrid->cellRect(1, 3).center());
        sendMouse(gridClient, QEvent::MouseButtonPress, pressed, Qt::LeftButton, Qt::LeftButton);
        // Pressing the cell makes Be Still current before any drop, so the drop adds the pressed
        // song.
        QCOMPARE(DM1->SongQuery->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Be Still"));
        QCOMPARE(plat::DragManager::instance().source(), songGrid);
        // The list's first row is mapped through screen coordinates into the grid viewport's
        // coordinates, because the grid keeps the mouse for the move and release.
        const QPoint over = gridClient->mapFromGlobal(w.list().viewport()->mapToGlobal(w.rowPoint(0)));
        sendMouse(gridClient, QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
        sendMouse(gridClient, QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(w.rows().size(), 3);
        QCOMPARE(w.rows().at(2).split(QStringLiteral("#D")).at(3), QStringLiteral("Be Still"));
        QCOMPARE(answers.messageTexts(), QStringList());
    }

    void reorder_data()
    {
        // Indexes of the pressed and the dropped-on rows; -1 means the point below the last row.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to"); // -1: below the last row
        QTest::addColumn<QStringList>("expected");
        // The dragged row is taken out and put in at the target index: A B C D with 0 onto 2 gives
        // B C A D.
        QTest::newRow("row 0 onto row 2") << 0 << 2 << QStringList({"B", "C", "A", "D"});
        QTest::newRow("row 3 onto row 1") << 3 << 1 << QStringList({"A", "D", "B", "C"});
        QTest::newRow("onto itself") << 1 << 1 << QStringList({"A", "B", "C", "D"});
        QTest::newRow("below the last row") << 1 << -1 << QStringList({"A", "C", "D", "B"});
        // A press below every row picks no row, so nothing moves.
        QTest::newRow("drag began on no row") << -1 << 0 << QStringList({"A", "B", "C", "D"});
    }
    void reorder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, expected);
        ScriptedResponder answers;
        Window w;
        for (const char *name : {"A", "B", "C", "D"})
            w.list().addItemText(QStringLiteral("0#D1#D#D%1#D#D ").arg(QLatin1String(name)) + End);
        const QPoint press = from < 0 ? w.belowLastRow() : w.rowPoint(from);
        const QPoint drop = to < 0 ? w.belowLastRow() : w.rowPoint(to);

        // Through the mouse: the press selects and arms the drag, the move begins it, the
        // release drops on the list.
        QWidget *client = w.list().viewport();
        sendMouse(client, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        // The form records where the press happened.
        QCOMPARE(w.form.FSTPoint, press);
        QVERIFY(plat::DragManager::instance().isArmed());
        // Moves three times the platform's start distance so the drag surely begins, whatever that
        // distance is.
        sendMouse(client, QEvent::MouseMove, press + QPoint(0, 3 * QApplication::startDragDistance()), Qt::NoButton,
                  Qt::LeftButton);
        QVERIFY(plat::DragManager::instance().isDragging());
        sendMouse(client, QEvent::MouseMove, drop, Qt::NoButton, Qt::LeftButton);
        sendMouse(client, QEvent::MouseButtonRelease, drop, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!plat::DragManager::instance().isArmed());

        QStringList titles;
        for (const QString &row : w.rows())
            titles << row.split(QStringLiteral("#D")).at(3);
        QCOMPARE(titles, expected);
        // After a real move nothing is selected; moves onto itself or from no row aren't checked
        // here.
        if (from >= 0 && from != to)
            QCOMPARE(w.list().itemIndex(), -1);
        QCOMPARE(answers.messageTexts(), QStringList());
    }

    void clickWithoutMovingIsNoDrag()
    {
        Window w;
        w.list().addItemText(QStringLiteral("0#D1#D#DA#D#D ") + End);
        w.list().addItemText(QStringLiteral("0#D1#D#DB#D#D ") + End);
        QWidget *client = w.list().viewport();
        sendMouse(client, QEvent::MouseButtonPress, w.rowPoint(1), Qt::LeftButton, Qt::LeftButton);
        // One pixel is less than the start distance, so no drag begins and the release leaves row
        // 1 selected.
        sendMouse(client, QEvent::MouseMove, w.rowPoint(1) + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
        QVERIFY(!plat::DragManager::instance().isDragging());
        sendMouse(client, QEvent::MouseButtonRelease, w.rowPoint(1), Qt::LeftButton, Qt::NoButton);
        QVERIFY(!plat::DragManager::instance().isArmed());
        QCOMPARE(w.list().itemIndex(), 1);
    }

    void deleteKey_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("expected");
        // Delete removes the selected row whatever modifiers are held; with no selection nothing
        // goes.
        QTest::newRow("no selection") << -1 << int(Qt::NoModifier) << QStringList({"A", "B", "C"});
        QTest::newRow("Delete") << 1 << int(Qt::NoModifier) << QStringList({"A", "C"});
        QTest::newRow("Shift+Delete") << 2 << int(Qt::ShiftModifier) << QStringList({"A", "B"});
        QTest::newRow("Ctrl+Alt+Delete") << 0 << int(Qt::ControlModifier | Qt::AltModifier) << QStringList({"B", "C"});
    }
    void deleteKey()
    {
        QFETCH(int, selected);
        QFETCH(int, modifiers);
        QFETCH(QStringList, expected);
        ScriptedResponder answers;
        Window w;
        w.list().setItems({"A", "B", "C"});
        // Index -1 and clearSelection together leave no row selected.
        w.list().setItemIndex(selected);
        if (selected < 0)
            w.list().clearSelection();
        // The modifiers were stored as an int and are turned back into flags here.
        QTest::keyClick(&w.list(), Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.rows(), expected);
        QCOMPARE(answers.messages.size(), 0);
    }

    void titleSearch()
    {
        ScriptedResponder answers;
        Library library(freshFolder());
        Window w;
        plat::Query &songs = *DM1->SongQuery;
        const auto current = [&] { return songs.fieldByName(QStringLiteral("Name")).asString(); };
        // The search ignores case: "aM" finds Amazing Grace.
        QTest::keyClicks(w.form.DBFind, QStringLiteral("aM"));
        QCOMPARE(current(), QStringLiteral("Amazing Grace"));
        // "a" fits both Abide With Me and Amazing Grace, and the first in the grid's order wins.
        QTest::keyClick(w.form.DBFind, Qt::Key_Backspace); // "a": the first title in the grid's order
        QCOMPARE(current(), QStringLiteral("Abide With Me"));
        // The text is now "azz"; with no match the current song stays.
        QTest::keyClicks(w.form.DBFind, QStringLiteral("zz")); // no title begins so: stays
        QCOMPARE(current(), QStringLiteral("Abide With Me"));
        w.form.DBFind->clear();
        // Capitals and the space still match Be Still.
        QTest::keyClicks(w.form.DBFind, QStringLiteral("BE ST"));
        QCOMPARE(current(), QStringLiteral("Be Still"));

        // The second search finds "grace" in the middle of a title, not only at its start.
        w.form.DBSearch->setText(QStringLiteral("grace"));
        w.form.SpeedButton1->click();
        QCOMPARE(current(), QStringLiteral("Amazing Grace"));
        QCOMPARE(answers.messageTexts(), QStringList());
    }

    void rowsAreDrawnWithoutTouchingTheParsedItems()
    {
        ScriptedResponder answers;
        Window w;
        // The rows are a song, an item of kind 7, an item of kind 17 and a text that isn't an
        // item.
        w.list().setItems({QStringLiteral("0#D1#D#DTitle#D#D ") + End, QStringLiteral("7#Dx#Dy") + End,
                           QStringLiteral("17#Dx#Dy") + End, QStringLiteral("Plain text\r\nmore") + End});
        // Parsing fills FVideoArray and FSongArray; the copies below let the test show that
        // drawing and moving rows leave them as they are.
        w.form.ParseVideoItem(QStringLiteral("3#Dv.mp4#Dfile://v.mp4") + End);
        w.form.ParseSongItem(QStringLiteral("0#D9#Dbg#DPreviewed#DV#DC") + End);
        const auto songArray = w.form.FSongArray;
        const auto videoArray = w.form.FVideoArray;

        QCoreApplication::processEvents(); // the list lays its rows out
        const QImage image = w.list().viewport()->grab().toImage();
        const auto rowRect = [&](int row) { return w.list().visualItemRect(w.list().item(row)); };
        QCOMPARE(rowRect(0).height(), 35);
        // Green caption pixels right of x 61; none on the gradient, which is never greener than blue.
        const auto hasGreen = [&](const QRect &r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    // A pixel counts as caption green when green beats both red and blue by more
                    // than 30.
                    const QColor c = image.pixelColor(x, y);
                    if (c.green() > c.blue() + 30 && c.green() > c.red() + 30)
                        return true;
                }
            return false;
        };
        // The caption area starts at x 61 and is 150 pixels wide and one row high.
        const auto captionArea = [&](int row) { return QRect(61, rowRect(row).top(), 150, 35); };
        // The picture square at left 8 differs from the gradient beside it exactly when drawn.
        const auto pictureDrawn = [&](int row) {
            const QRect r = rowRect(row);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = 8; x < 8 + 35; ++x)
                    if (image.pixel(x, y) != image.pixel(r.right() - 2, y))
                        return true;
            return false;
        };
        QVERIFY(hasGreen(captionArea(0)));
        QVERIFY(pictureDrawn(0));
        QVERIFY(!hasGreen(captionArea(1))); // an action picture and no caption
        QVERIFY(pictureDrawn(1));
        QVERIFY(!hasGreen(captionArea(2))); // the gradient alone
        QVERIFY(!pictureDrawn(2));
        QVERIFY(hasGreen(captionArea(3))); // unparseable: its first line, no picture, no error
        QVERIFY(!pictureDrawn(3));
        // Row 2 shows only the gradient: its top is nearly white in red and blue, and its bottom
        // is within 12 of red 166 and green 202, with blue above 228.
        const QColor top = image.pixelColor(rowRect(2).right() - 2, rowRect(2).top());
        const QColor bottom = image.pixelColor(rowRect(2).right() - 2, rowRect(2).bottom());
        QVERIFY2(top.red() > 245 && top.blue() > 245, qPrintable(top.name()));
        QVERIFY2(qAbs(bottom.red() - 166) < 12 && qAbs(bottom.green() - 202) < 12 && bottom.blue() > 228,
                 qPrintable(bottom.name()));

        // Moving a row and painting again must not reparse into the arrays.
        w.list().moveItem(0, 2);
        w.list().viewport()->grab();
        QCOMPARE(w.form.FSongArray, songArray);
        QCOMPARE(w.form.FVideoArray, videoArray);
        // Field 3 of the last song parsed, not of any row drawn since.
        QCOMPARE(w.form.FSongArray[3], QStringLiteral("Previewed"));
        QCOMPARE(answers.messages.size(), 0);
    }

    // A title of millions of characters: the row lays out only what can show, the start of
    // the title as a short one would draw it.
    void longTitleDrawsWhatFits()
    {
        ScriptedResponder answers;
        Window w;
        // 750,000 copies of a 14-character phrase make a title of 10,500,000 characters.
        const QString title = QStringLiteral("Amazing grace ").repeated(750'000);
        w.list().setItems({QStringLiteral("0#D1#D#D") + title + QStringLiteral("#D#D ") + End});
        const QRect row(0, 0, 300, 35);
        TextRecorder surface;
        {
            QPainter painter(&surface);
            // Draws row 0 straight onto the recording surface, with a 300-pixel-wide rectangle.
            w.form.ListBox1DrawItem(painter, 0, row, {});
        }
        // One text is drawn, and its length is at most the row width taken as a count of
        // characters.
        QCOMPARE(surface.texts().size(), 1);
        QVERIFY2(surface.texts().first() <= row.width(), qPrintable(QString::number(surface.texts().first())));
    }

    void saveAndLoad()
    {
        ScriptedResponder answers;
        Window w;
        const QString dir = freshFolder();
        const QStringList schedule{QStringLiteral("0#D1#D#DCaf\u00e9#DVerse 1\nx#D ") + End,
                                   QStringLiteral("2#Da.mp3#Dfile://C:\\M\\Audio\\a.mp3") + End};
        w.list().setItems(schedule);

        // A name without extension gets ".sch", which the dialog proposes next time.
        answers.answerFile(dir + QStringLiteral("/service"));
        w.form.actSave->execute();
        const QString saved = dir + QStringLiteral("/service.sch");
        QCOMPARE(w.form.FCurrentFile, saved);
        // Each item is written followed by CR LF; é is a single byte 0xE9, and the lone LF in the
        // verses is written as it is.
        const QByteArray bytes("0#D1#D#DCaf\xe9#DVerse 1\nx#D \r\nEOF\r\n2#Da.mp3#Dfile://C:\\M\\Audio\\a.mp3\r\nEOF\r\n");
        QCOMPARE(readAll(saved), bytes);

        // Overwriting asks; No and Cancel write nothing and keep the current file's name.
        w.list().setItems({});
        for (plat::ModalResult answer : {plat::ModalResult::No, plat::ModalResult::Cancel}) {
            answers.answerFile(saved);
            answers.answerMessage(answer);
            // Set to a marker so that any change to the name would show.
            w.form.FCurrentFile = QStringLiteral("before");
            w.form.actSave->execute();
            QCOMPARE(w.form.FCurrentFile, QStringLiteral("before"));
            QCOMPARE(readAll(saved), bytes);
        }
        // The second file request is the first overwrite attempt's dialog, which proposed the name
        // saved last.
        QCOMPARE(answers.files.at(1).fileName, saved);
        QCOMPARE(answers.files.at(1).kind, plat::FileRequest::Kind::Save);
        QCOMPARE(answers.messages.at(0).text, QStringLiteral("OK to overwrite ") + saved);
        QCOMPARE(answers.messages.at(0).type, plat::MsgType::Confirmation);
        // The overwrite question offers Yes, No and Cancel but not OK.
        QVERIFY(answers.messages.at(0).buttons.yes && answers.messages.at(0).buttons.no
                && answers.messages.at(0).buttons.cancel && !answers.messages.at(0).buttons.ok);

        // A cancelled dialog: nothing.
        answers.answerFile(std::nullopt);
        w.form.actSave->execute();
        QCOMPARE(w.form.FCurrentFile, QStringLiteral("before"));

        // Loading replaces the schedule; lone LF inside an item comes back as CR LF.
        w.list().setItems({QStringLiteral("old")});
        answers.answerFile(saved);
        w.form.actLoad->execute();
        QCOMPARE(w.form.FCurrentFile, saved);
        // Loading turns the lone LF inside the first item into CR LF; the second item comes back
        // unchanged.
        QCOMPARE(w.rows(), QStringList({QStringLiteral("0#D1#D#DCaf\u00e9#DVerse 1\r\nx#D ") + End, schedule.at(1)}));
        QCOMPARE(answers.files.last().kind, plat::FileRequest::Kind::Open);

        // Answering Yes overwrites; an empty schedule gives an empty file, which loads empty.
        w.list().setItems({});
        answers.answerFile(saved);
        answers.answerMessage(plat::ModalResult::Yes);
        w.form.actSave->execute();
        // An empty schedule is written as zero bytes, with no ending at all.
        QCOMPARE(readAll(saved), QByteArray());
        answers.answerFile(saved);
        w.form.actLoad->execute();
        QCOMPARE(w.rows(), QStringList());

        // Any extension, even a lone dot, is kept.
        w.list().setItems(schedule);
        // "dotted." already has an extension, a lone dot, so no ".sch" is added.
        answers.answerFile(dir + QStringLiteral("/dotted."));
        w.form.actSave->execute();
        QVERIFY(QFile::exists(dir + QStringLiteral("/dotted.")));
        QCOMPARE(answers.unanswered, QStringList());
    }

    void failedLoadKeepsTheSchedule()
    {
        ScriptedResponder answers;
        Window w;
        const QStringList schedule{QStringLiteral("2#Da#Db") + End};
        w.list().setItems(schedule);
        // The numbered folder exists but the file in it doesn't.
        const QString missing = freshFolder() + QStringLiteral("/missing.sch");
        answers.answerFile(missing);
        w.form.actLoad->execute();
        QCOMPARE(answers.messages.size(), 1);
        QCOMPARE(answers.messages.at(0).type, plat::MsgType::Error);
        QVERIFY(answers.messages.at(0).text.contains(missing));
        QCOMPARE(w.rows(), schedule);
        // The schedule stays, yet the current file's name becomes the failed path.
        QCOMPARE(w.form.FCurrentFile, missing);
        // The open dialog proposes the name chosen last in it.
        answers.answerFile(std::nullopt);
        w.form.actLoad->execute();
        // The cancelled open dialog was still offered the path that failed last.
        QCOMPARE(answers.files.last().fileName, missing);
    }

    void failedSaveReportsAndKeepsTheName()
    {
        ScriptedResponder answers;
        Window w;
        w.list().setItems({QStringLiteral("2#Da#Db") + End});
        // The missing folders make the write fail.
        const QString target = freshFolder() + QStringLiteral("/no/such/folder/x.sch");
        answers.answerFile(target);
        w.form.actSave->execute();
        QCOMPARE(answers.messages.size(), 1);
        QCOMPARE(answers.messages.at(0).type, plat::MsgType::Error);
        // The name is kept even though nothing was written.
        QCOMPARE(w.form.FCurrentFile, target);
        QVERIFY(!QFile::exists(target));
    }
};

int main(int argc, char **argv)
{
    // Runs offscreen unless the platform is already set, so the tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    TestScheduleList test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_schedulelist.moc"
