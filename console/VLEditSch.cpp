#include "VLEditSch.h"

#include "DialogFrame.h"

TEditScheduleSong *EditScheduleSong = nullptr;

TEditScheduleSong::TEditScheduleSong(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("EditScheduleSong"), QStringLiteral("Edit Schedule Song or Verses"));
    setCaption(QStringLiteral("Edit Schedule Song or Verses"));
    setClientSize(640, 480);
    setFormFont(QStringLiteral("Tahoma"), 11);
    Frame = makeDialogFrame(*this, {makeExitAction(*this)});
}

TEditScheduleSong::~TEditScheduleSong() = default;
