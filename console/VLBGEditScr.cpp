#include "VLBGEditScr.h"

#include "DialogFrame.h"

#include "platform/ui/image.h"

TBackgroundEdit *BackgroundEdit = nullptr;

TBackgroundEdit::TBackgroundEdit(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("BackgroundEdit"), QStringLiteral("Load and Edit Backgrounds"));
    setCaption(QStringLiteral("Load and Edit Backgrounds"));
    setClientSize(640, 480);
    setFormFont(QStringLiteral("Tahoma"), 11);
    Frame = makeDialogFrame(*this, {makeExitAction(*this)});
    Image1 = new plat::Image(this);
    plat::nameControl(Image1, QStringLiteral("Image1"));
    Image1->setPicture(QImage(QStringLiteral(":/images/system/Image1.jpg")));
    Image1->hide();
    Image11 = new plat::Image(this);
    plat::nameControl(Image11, QStringLiteral("Image11"), QStringLiteral("Default"));
    Image11->hide();
}

TBackgroundEdit::~TBackgroundEdit() = default;

void TBackgroundEdit::FormCreate()
{
}
