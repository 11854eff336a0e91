#include "VLVerseSel.h"

#include "DialogFrame.h"

TSelectVerse *SelectVerse = nullptr;

TSelectVerse::TSelectVerse(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("SelectVerse"), QStringLiteral("Select Verse"));
    setCaption(QStringLiteral("Select Verse"));
    setClientSize(640, 480);
    setFormFont(QStringLiteral("Tahoma"), 11);
    Frame = makeDialogFrame(*this, {makeExitAction(*this)});
}

TSelectVerse::~TSelectVerse() = default;
