#include "VLNewSong.h"

#include "DialogFrame.h"

TNewSongScreen *NewSongScreen = nullptr;

TNewSongScreen::TNewSongScreen(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("NewSongScreen"), QStringLiteral("New Song Screen"));
    setCaption(QStringLiteral("New Song Screen"));
    setClientSize(640, 480);
    setFormFont(QStringLiteral("Tahoma"), 11);
    Frame = makeDialogFrame(*this, {makeExitAction(*this)});
}

TNewSongScreen::~TNewSongScreen() = default;

void TNewSongScreen::LoadCurrent()
{
}
