/*
 * Builds and runs the song editor. Data-aware field editors sit in a left-hand pane, the verses
 * memo fills the rest of the form, and BindDataModule binds all of them to the data module's song
 * data source. The background is the one value handled by hand. renderBackground reads the
 * Background column of DM1->SongQuery and has BackgroundEdit draw it, on every show and after each
 * navigator move. Button3Click writes a newly chosen name straight back to the same query.
 * BindDataModule has to run once DM1 exists, before the form is used.
 */
#include "VLEditSong.h"

#include "DialogFrame.h"
#include "SongFieldPane.h"
#include "VLBGEditScr.h"
#include "controls/DBANav.h"
#include "controls/Fldxedit.h"
#include "controls/MemoEdit.h"
#include "database/VLData.h"

#include "platform/data/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/splitviewframe.h"

#include <optional>
#include <utility>

// Global instance pointer, null until something assigns it.
TEditSongScreen *EditSongScreen = nullptr;

namespace {

// A single column name serves both reading and writing, so renderBackground and Button3Click
// address the same field.
const QString BackgroundColumn = QStringLiteral("Background");

} // namespace

TEditSongScreen::TEditSongScreen(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("EditSongScreen"), QStringLiteral("Edit Song Screen"));
    setCaption(QStringLiteral("Edit Song Screen"));
    setClientSize(913, 481);
    setPosition(Position::ScreenCenter);
    setFormFont(QStringLiteral("Tahoma"), 11);
    // Only an Exit action goes to the frame; the navigator's Post and Cancel buttons are the
    // form's other row commands.
    Frame = makeDialogFrame(*this, {makeExitAction(*this)});

    // Insert and Refresh hidden: eight buttons of 29 in the top bar.
    DBNavigate1 = new TDBNavigate(Frame->Panel1);
    DBNavigate1->setObjectName(QStringLiteral("DBNavigate1"));
    DBNavigate1->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast, nbDelete, nbEdit, nbPost, nbCancel});
    DBNavigate1->SetFlat(true);
    Frame->Panel1->place(DBNavigate1, QRect(524, 6, 232, 25));
    DBNavigate1->SetBounds(524, 6, 232, 25);
    // The sender and button are passed on to DBNavigate1AfterFind, which ignores both.
    DBNavigate1->OnAfterFind = [this](QObject *Sender, TNavigateBtn Button) { DBNavigate1AfterFind(Sender, Button); };

    Panel2 = new plat::Panel(this);
    plat::nameControl(Panel2, QStringLiteral("Panel2"));
    // Panel2 takes SongFieldPane's width and docks left before DBMemoEdit2 claims the client area.
    Panel2->resize(SongFieldPane::Width, height());
    dock(Panel2, plat::Align::Left);
    SongFieldPane fields(Panel2);
    DBFieldEdit1 = new TDBFieldEdit;
    fields.addField(DBFieldEdit1, QStringLiteral("DBFieldEdit1"), QStringLiteral("Label1"), QStringLiteral("Song Name"));
    DBFieldEdit2 = new TDBFieldEdit;
    fields.addField(DBFieldEdit2, QStringLiteral("DBFieldEdit2"), QStringLiteral("Label2"), QStringLiteral("Song Label"));
    DBFieldEdit3 = new TDBFieldEdit;
    fields.addField(DBFieldEdit3, QStringLiteral("DBFieldEdit3"), QStringLiteral("Label3"), QStringLiteral("Author"));
    DBMemoEdit1 = new TDBMemoEdit;
    DBMemoEdit1->setScrollBars(plat::DBMemo::ScrollBars::Both);
    fields.addField(DBMemoEdit1, QStringLiteral("DBMemoEdit1"), QStringLiteral("Label4"), QStringLiteral("Copyright"), 110);
    DBFieldEdit4 = new TDBFieldEdit;
    fields.addField(DBFieldEdit4, QStringLiteral("DBFieldEdit4"), QStringLiteral("Label5"), QStringLiteral("Licence"));
    Image1 = new plat::Image;
    plat::nameControl(Image1, QStringLiteral("Image1"));
    Image1->setStretch(true);
    fields.addUnlabelled(Image1, 255, 151);
    Button3 = new plat::Button(QStringLiteral("Background"));
    plat::nameControl(Button3, QStringLiteral("Button3"), QStringLiteral("Background"));
    Button3->OnClick = [this] { Button3Click(); };
    fields.addUnlabelled(Button3, 75, 25);

    DBMemoEdit2 = new TDBMemoEdit(this);
    plat::nameControl(DBMemoEdit2, QStringLiteral("DBMemoEdit2"));
    DBMemoEdit2->setScrollBars(plat::DBMemo::ScrollBars::Both);
    // The verses memo docks to the client area last, so it takes the space Panel2 leaves.
    dock(DBMemoEdit2, plat::Align::Client);

    // Every show redraws the background of whichever row the song query is on at that moment.
    OnShow = [this] { FormShow(); };
}

TEditSongScreen::~TEditSongScreen() = default;

// Does nothing while DM1 is null, which leaves the controls unbound; a later call made once DM1
// exists completes the binding. The navigator and all six data-aware controls receive
// DM1->SongData.
void TEditSongScreen::BindDataModule()
{
    if (!DM1)
        return;
    DBNavigate1->SetDataSource(DM1->SongData);
    // The four single-line edits share one loop, with this table pairing each edit with its
    // column.
    const std::pair<plat::DBEdit *, const char *> edits[] = {
        {DBFieldEdit1, "Name"}, {DBFieldEdit2, "Label"}, {DBFieldEdit3, "Author"}, {DBFieldEdit4, "Licence"}};
    for (const auto &[edit, column] : edits) {
        edit->setDataField(QLatin1String(column));
        edit->setDataSource(DM1->SongData);
    }
    DBMemoEdit1->setDataField(QStringLiteral("Copyright"));
    DBMemoEdit1->setDataSource(DM1->SongData);
    DBMemoEdit2->setDataField(QStringLiteral("Verses"));
    DBMemoEdit2->setDataSource(DM1->SongData);
}

// Reads the current row's Background text from DM1->SongQuery, not through the data source the
// controls use, and asks BackgroundEdit to draw it into Image1. DM1 must exist.
void TEditSongScreen::renderBackground()
{
    Image1->clearPicture();
    BackgroundEdit->GetImage(DM1->SongQuery->fieldByName(BackgroundColumn).asString(), Image1);
}

void TEditSongScreen::FormShow()
{
    renderBackground();
}

// Unnamed parameters: which button was pressed makes no difference, since any find redraws the
// background of the new row.
void TEditSongScreen::DBNavigate1AfterFind(QObject *, TNavigateBtn)
{
    // The navigator raises this only after First, Prior, Next and Last.
    renderBackground();
}

void TEditSongScreen::Button3Click()
{
    plat::Query &songs = *DM1->SongQuery;
    const std::optional<QString> chosen = BackgroundEdit->ChooseBackground(songs.fieldByName(BackgroundColumn).asString());
    // A cancelled dialog returns before the query is put into edit state, so nothing is written.
    if (!chosen)
        return;
    // The order is edit, set, then post; the post stores the row as a whole.
    songs.edit();
    songs.fieldByName(BackgroundColumn).setAsString(*chosen);
    songs.post();
    // The picture is taken from BackgroundEdit's Image10, as the schedule editor does, rather than
    // calling renderBackground again.
    Image1->setPicture(BackgroundEdit->Image10->picture());
}
