/*
 * Builds the fixed-size About dialog in code: a white background, the stretched picture, the
 * version label over its lower left and a Close button. Each control gets its object name and
 * accessible name through plat::nameControl and sits at fixed coordinates. startVellora creates
 * the global AboutForm.
 */
#include "VLAbout.h"

#include "platform/ui/controls.h"
#include "platform/ui/image.h"

#include <QPalette>

TAboutForm *AboutForm = nullptr;

TAboutForm::TAboutForm(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("AboutForm"), QStringLiteral("About Vellora"));
    setCaption(QStringLiteral("About Vellora"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setClientSize(535, 354);
    // Fixing the size to the client size means the window cannot be resized, so the fixed control
    // coordinates below keep their layout.
    setFixedSize(535, 354);
    setFormFont(QStringLiteral("Tahoma"), 11);
    setPosition(Position::ScreenCenter);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    Image1 = new plat::Image(this);
    plat::nameControl(Image1, QStringLiteral("Image1"));
    Image1->setPicture(QImage(QStringLiteral(":/images/about.png")));
    Image1->setStretch(true);
    place(Image1, QRect(56, 8, 413, 335));

    Label1 = new plat::Label(QStringLiteral("Version 1.0.0"), this);
    plat::nameControl(Label1, QStringLiteral("Label1"), QStringLiteral("Version 1.0.0"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setBold(true);
    Label1->setFont(f);
    place(Label1, QRect(30, 319, 120, 16));

    BitBtn1 = new plat::Button(QStringLiteral("Close"), this);
    plat::nameControl(BitBtn1, QStringLiteral("BitBtn1"), QStringLiteral("Close"));
    place(BitBtn1, QRect(432, 310, 75, 25));
    // Close sets the modal result instead of closing the window directly, so the code that showed
    // the dialog gets a result.
    BitBtn1->OnClick = [this] { setModalResult(plat::ModalResult::Close); };
}

TAboutForm::~TAboutForm() = default;
