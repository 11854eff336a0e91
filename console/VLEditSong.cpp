#include "VLEditSong.h"

#include "DialogFrame.h"
#include "controls/DBANav.h"
#include "database/VLData.h"

#include "platform/ui/panel.h"
#include "platform/ui/splitviewframe.h"

TEditSongScreen *EditSongScreen = nullptr;

TEditSongScreen::TEditSongScreen(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("EditSongScreen"), QStringLiteral("Edit Song Screen"));
    setCaption(QStringLiteral("Edit Song Screen"));
    setClientSize(913, 481);
    setFormFont(QStringLiteral("Tahoma"), 11);
    Frame = makeDialogFrame(*this, {makeExitAction(*this)});

    // Insert and Refresh hidden: eight buttons of 29 in the top bar.
    DBNavigate1 = new TDBNavigate(Frame->Panel1);
    DBNavigate1->setObjectName(QStringLiteral("DBNavigate1"));
    DBNavigate1->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast, nbDelete, nbEdit, nbPost, nbCancel});
    DBNavigate1->SetFlat(true);
    Frame->Panel1->place(DBNavigate1, QRect(524, 6, 232, 25));
    DBNavigate1->SetBounds(524, 6, 232, 25);
}

void TEditSongScreen::BindDataModule()
{
    if (DM1)
        DBNavigate1->SetDataSource(DM1->SongData);
}

TEditSongScreen::~TEditSongScreen() = default;
