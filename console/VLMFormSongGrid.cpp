// The song grid on the "Songs" tab.
#include "VLMForm.h"

#include "platform/ui/panel.h"

void TMainForm::createSongGrid(plat::Panel *)
{
}

void TMainForm::bindSongGrid()
{
}
