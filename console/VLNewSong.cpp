/*
 * Builds the new-song dialog and fills its fields in three ways: by typing, by pasting a song
 * sheet from the clipboard, or by copying the current row of DM1's SongQuery through LoadCurrent.
 * Save writes the six fields into a new row of that same query. The action bar and its handlers
 * are set up in the constructor. The fields pane is docked to the left and the verses memo is
 * docked to the client area.
 */
#include "VLNewSong.h"

#include "DialogFrame.h"
#include "SongFieldPane.h"
#include "SongSheet.h"
#include "database/VLData.h"

#include "platform/data/query.h"
#include "platform/ui/action.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/memo.h"
#include "platform/ui/panel.h"

TNewSongScreen *NewSongScreen = nullptr;

TNewSongScreen::TNewSongScreen(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("NewSongScreen"), QStringLiteral("New Song Screen"));
    setCaption(QStringLiteral("New Song Screen"));
    setClientSize(904, 347);
    setPosition(Position::ScreenCenter);
    setFormFont(QStringLiteral("Tahoma"), 11);

    actExit = makeExitAction(*this);
    actCCLI = makeDialogAction(*this, QStringLiteral("actCCLI"), QStringLiteral("CCLI"), 4);
    actCCLI->OnExecute = [this] { actCCLIExecute(); };
    actPaste = makeDialogAction(*this, QStringLiteral("actPaste"), QStringLiteral("Paste CCLI"), 3);
    actPaste->OnExecute = [this] { actPasteExecute(); };
    actClear = makeDialogAction(*this, QStringLiteral("actClear"), QStringLiteral("Clear"), 13);
    actClear->OnExecute = [this] { actClearExecute(); };
    actSave = makeDialogAction(*this, QStringLiteral("actSave"), QStringLiteral("Save"), 16);
    actSave->setHint(QStringLiteral("Save Song"));
    actSave->OnExecute = [this] { actSaveExecute(); };
    // The frame gets the five actions in this order: Exit, CCLI, Paste, Clear, Save.
    Frame = makeDialogFrame(*this, {actExit, actCCLI, actPaste, actClear, actSave});

    Panel2 = new plat::Panel(this);
    plat::nameControl(Panel2, QStringLiteral("Panel2"));
    // The pane is as wide as SongFieldPane asks and as tall as the form. It is docked left before
    // Memo1 is docked to the client area, so the verses fill the space the pane leaves.
    Panel2->resize(SongFieldPane::Width, height());
    dock(Panel2, plat::Align::Left);
    // Each addField call puts a control into Panel2 with its label and caption. The fields appear
    // in the order the calls are made.
    SongFieldPane fields(Panel2);
    Edit1 = new plat::Edit;
    fields.addField(Edit1, QStringLiteral("Edit1"), QStringLiteral("Label1"), QStringLiteral("Song Name"));
    Edit2 = new plat::Edit;
    fields.addField(Edit2, QStringLiteral("Edit2"), QStringLiteral("Label2"), QStringLiteral("Song Label"));
    Edit3 = new plat::Edit;
    fields.addField(Edit3, QStringLiteral("Edit3"), QStringLiteral("Label3"), QStringLiteral("Author"));
    Memo2 = new plat::Memo;
    Memo2->setScrollBars(plat::Memo::ScrollBars::Vertical);
    fields.addField(Memo2, QStringLiteral("Memo2"), QStringLiteral("Label4"), QStringLiteral("Copyright"), 95);
    Edit4 = new plat::Edit;
    fields.addField(Edit4, QStringLiteral("Edit4"), QStringLiteral("Label5"), QStringLiteral("Licence"));

    Memo1 = new plat::Memo(this);
    plat::nameControl(Memo1, QStringLiteral("Memo1"));
    Memo1->setScrollBars(plat::Memo::ScrollBars::Vertical);
    dock(Memo1, plat::Align::Client);

    OnShow = [this] { FormShow(); };
}

TNewSongScreen::~TNewSongScreen() = default;

// Runs on each show, so typing starts in the song name field.
void TNewSongScreen::FormShow()
{
    Edit1->setFocus();
}

void TNewSongScreen::actExitExecute()
{
    close();
}

void TNewSongScreen::actCCLIExecute()
{
    // Opens whatever DM1->CCLIforEdge returns through the desktop.
    plat::Desktop::open(DM1->CCLIforEdge());
}

void TNewSongScreen::actClearExecute()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    Memo1->setText(QString());
    Memo2->setText(QString());
}

// Every field is set again below. The clear first means a sheet that fails to be read leaves empty
// fields, not the previous song.
void TNewSongScreen::actPasteExecute()
{
    actClearExecute();
    const SongSheet::Fields sheet = SongSheet::read(plat::Clipboard::text());
    Edit1->setText(sheet.name);
    Memo1->setText(sheet.verses.join(QStringLiteral("\r\n")));
    Edit2->setText(sheet.label);
    Edit3->setText(sheet.author);
    Memo2->setText(sheet.copyright.join(QStringLiteral("\r\n")));
    Edit4->setText(sheet.licence);
}

void TNewSongScreen::actSaveExecute()
{
    plat::Query &songs = *DM1->SongQuery;
    // A pending edit of the current song is stored before insert moves the query to a new row.
    if (songs.state() == plat::DataSetState::Edit)
        songs.post();
    songs.insert(); // numbers the row at once, or fails before anything is stored
    try {
        // Writes one column of the inserted row by name, as a string.
        const auto set = [&songs](const char *column, const QString &text) {
            songs.fieldByName(QLatin1String(column)).setAsString(text);
        };
        set("Name", Edit1->text());
        set("Label", Edit2->text());
        set("Author", Edit3->text());
        set("Licence", Edit4->text());
        set("Copyright", Memo2->text());
        set("Verses", Memo1->text());
        // Stores the new row. Any exception from the field writes or from this call reaches the
        // catch below.
        songs.post();
    } catch (...) {
        // A row that could not be stored is not left pending, where the next move of the
        // song grid would try to post it again.
        songs.cancel();
        // The failure still goes to the caller once the insert is cancelled.
        throw;
    }
}

void TNewSongScreen::LoadCurrent()
{
    // Everything read first: a query that fails half-way changes no field.
    plat::Query &songs = *DM1->SongQuery;
    const auto column = [&songs](const char *name) { return songs.fieldByName(QLatin1String(name)).asString(); };
    const QString name = column("Name");
    const QString label = column("Label");
    const QString author = column("Author");
    const QString licence = column("Licence");
    const QString copyright = column("Copyright");
    const QString verses = column("Verses");
    // The name is marked as a copy, so "Amazing Grace" becomes "Amazing Grace - Copy". The other
    // fields are copied as they are.
    Edit1->setText(name + QStringLiteral(" - Copy"));
    Edit2->setText(label);
    Edit3->setText(author);
    Edit4->setText(licence);
    Memo2->setText(copyright);
    Memo1->setText(verses);
}
