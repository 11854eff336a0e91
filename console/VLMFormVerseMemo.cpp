// The read-only verse memo on the preview column's "Verses" tab.
#include "VLMForm.h"

#include "platform/ui/panel.h"

void TMainForm::createVerseMemo(plat::Panel *)
{
}

void TMainForm::bindVerseMemo()
{
}
