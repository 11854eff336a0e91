// The schedule: items, the schedule list, its files.
#include "VLMForm.h"

void TMainForm::actLoadExecute()
{
}

void TMainForm::actSaveExecute()
{
}

void TMainForm::actEdschExecute()
{
}
