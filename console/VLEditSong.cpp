#include "VLEditSong.h"

#include "DialogFrame.h"

TEditSongScreen *EditSongScreen = nullptr;

TEditSongScreen::TEditSongScreen(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("EditSongScreen"), QStringLiteral("Edit Song Screen"));
    setCaption(QStringLiteral("Edit Song Screen"));
    setClientSize(640, 480);
    setFormFont(QStringLiteral("Tahoma"), 11);
    Frame = makeDialogFrame(*this, {makeExitAction(*this)});
}

TEditSongScreen::~TEditSongScreen() = default;
