#include "VLEditSch.h"

#include "DialogFrame.h"
#include "ScheduleItem.h"
#include "VLBGEditScr.h"

#include "platform/ui/action.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/memo.h"
#include "platform/ui/panel.h"
#include "platform/ui/splitviewframe.h"

#include <QGuiApplication>
#include <QPalette>

// Global instance pointer; it is null until something assigns it, so any code reaching the form
// through it must run after that.
TEditScheduleSong *EditScheduleSong = nullptr;

namespace {

// The fields of a song or passage item; the seventh is the ending "EOF".
enum Field { Type, Identifier, Background, Title, Verses, Copyright };

} // namespace

TEditScheduleSong::TEditScheduleSong(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("EditScheduleSong"), QStringLiteral("Edit Schedule Song or Verses"));
    setCaption(QStringLiteral("Edit Schedule Song or Verses"));
    setClientSize(773, 394);
    setPosition(Position::ScreenCenter);
    setFormFont(QStringLiteral("Tahoma"), 11);

    actExit = makeExitAction(*this);
    actClear = makeDialogAction(*this, QStringLiteral("actClear"), QStringLiteral("Clear"), 13);
    actClear->OnExecute = [this] { actClearExecute(); };
    actSave = makeDialogAction(*this, QStringLiteral("actSave"), QStringLiteral("Save"), 16);
    actSave->setHint(QStringLiteral("Save Song"));
    actSave->OnExecute = [this] { actSaveExecute(); };
    // The three actions are created and wired before the frame, which receives them in this order.
    Frame = makeDialogFrame(*this, {actExit, actClear, actSave});

    Label1 = new plat::Label(QStringLiteral("Name"), Frame->Panel1);
    plat::nameControl(Label1, QStringLiteral("Label1"), QStringLiteral("Name"));
    // Only the label's text colour is changed to white; the copied palette keeps every other role.
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);
    // Label1 and Edit1 go into the dialog frame's top bar, not into the form body.
    Frame->Panel1->place(Label1, QRect(72, 12, 32, 13));
    Edit1 = new plat::Edit(Frame->Panel1);
    plat::nameControl(Edit1, QStringLiteral("Edit1"), QStringLiteral("Name"));
    Frame->Panel1->place(Edit1, QRect(110, 8, 312, 21));

    Panel3 = new plat::Panel(this);
    plat::nameControl(Panel3, QStringLiteral("Panel3"));
    Panel3->resize(width(), 37);
    Panel3->setColor(QGuiApplication::palette().color(QPalette::Highlight));
    // The bottom bar and the right pane are docked before Memo1, which docks to the client area
    // last and so takes whatever space is left.
    dock(Panel3, plat::Align::Bottom);

    Panel2 = new plat::Panel(this);
    plat::nameControl(Panel2, QStringLiteral("Panel2"));
    Panel2->resize(233, height());
    dock(Panel2, plat::Align::Right);
    Image1 = new plat::Image(Panel2);
    plat::nameControl(Image1, QStringLiteral("Image1"), QStringLiteral("Background"));
    Image1->setStretch(true);
    Panel2->place(Image1, QRect(10, 8, 213, 119));
    Button3 = new plat::Button(QStringLiteral("Background"), Panel2);
    plat::nameControl(Button3, QStringLiteral("Button3"), QStringLiteral("Background"));
    Button3->OnClick = [this] { Button3Click(); };
    Panel2->place(Button3, QRect(10, 133, 100, 25));
    Memo2 = new plat::Memo(Panel2);
    plat::nameControl(Memo2, QStringLiteral("Memo2"), QStringLiteral("Copyright"));
    Memo2->setScrollBars(plat::Memo::ScrollBars::Vertical);
    Memo2->resize(Memo2->width(), 117);
    Panel2->dock(Memo2, plat::Align::Bottom);
    Label2 = new plat::Label(QStringLiteral("Copyright"), Panel2);
    plat::nameControl(Label2, QStringLiteral("Label2"), QStringLiteral("Copyright"));
    Label2->resize(Label2->width(), 18);
    Panel2->dock(Label2, plat::Align::Bottom);

    Memo1 = new plat::Memo(this);
    plat::nameControl(Memo1, QStringLiteral("Memo1"));
    // The verses use their own 16-pixel Calibri font instead of the form's Tahoma 11.
    QFont verses(QStringLiteral("Calibri"));
    verses.setPixelSize(16);
    Memo1->setFont(verses);
    Memo1->setScrollBars(plat::Memo::ScrollBars::Both);
    dock(Memo1, plat::Align::Client);

    // Every show reloads the controls from FSongArray, so any unsaved typing from an earlier
    // showing is discarded.
    OnShow = [this] { FormShow(); };
}

TEditScheduleSong::~TEditScheduleSong() = default;

void TEditScheduleSong::SetSource(const QString &aSong)
{
    FSourceString = aSong;
    // Each of the seven slots is read from the split list with at(), so the list must hold at
    // least seven entries.
    const QStringList fields = ScheduleItem::split(aSong, ScheduleItem::leadingFields(ScheduleItem::Song));
    for (std::size_t i = 0; i < FSongArray.size(); ++i)
        FSongArray[i] = fields.at(qsizetype(i));
}

// The controls are filled from FSongArray rather than from the source string, which is why
// SetSource has to come first.
void TEditScheduleSong::FormShow()
{
    Edit1->setText(FSongArray[Title]);
    Memo1->setText(FSongArray[Verses]);
    Memo2->setText(FSongArray[Copyright]);
    // Clearing first means that whatever shows afterwards comes only from this item's background
    // lookup.
    Image1->clearPicture();
    BackgroundEdit->GetImage(FSongArray[Background], Image1);
}

// Empties only the three controls. FSongArray and the source string keep the old texts until Save,
// which would then store the empty texts. The background is left as it was.
void TEditScheduleSong::actClearExecute()
{
    Edit1->clear();
    Memo1->clear();
    Memo2->clear();
}

// Type, Identifier and Background carry over unchanged; only the three typed texts are replaced
// before the string is rebuilt.
void TEditScheduleSong::actSaveExecute()
{
    FSongArray[Title] = Edit1->text();
    FSongArray[Verses] = Memo1->text();
    FSongArray[Copyright] = Memo2->text();
    rebuildSource();
}

void TEditScheduleSong::Button3Click()
{
    // Only the background changes here: typed texts enter the item with the next Save.
    const std::optional<QString> chosen = BackgroundEdit->ChooseBackground(FSongArray[Background]);
    // With no value chosen, the array, the picture and the source string all stay as they were.
    if (!chosen)
        return;
    FSongArray[Background] = *chosen;
    // The preview copies the picture that BackgroundEdit holds in Image10 after the choice,
    // instead of looking the name up again.
    Image1->setPicture(BackgroundEdit->Image10->picture());
    rebuildSource();
}

// Joins the six named slots in enum order. For example, after a Save the new title lands fourth,
// between Background and Verses.
void TEditScheduleSong::rebuildSource()
{
    FSourceString = ScheduleItem::join({FSongArray[Type], FSongArray[Identifier], FSongArray[Background],
                                        FSongArray[Title], FSongArray[Verses], FSongArray[Copyright]});
}
