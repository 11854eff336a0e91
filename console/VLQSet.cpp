#include "VLQSet.h"

#include "database/VLData.h"

#include "platform/data/convert.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/panel.h"
#include "platform/ui/services.h"

#include <QGuiApplication>
#include <QPalette>

TQuickSetup *QuickSetup = nullptr;

TQuickSetup::TQuickSetup(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("QuickSetup"), QStringLiteral("Setup"));
    setCaption(QStringLiteral("Setup"));
    setClientSize(237, 161);
    setFormFont(QStringLiteral("Tahoma"), 11);
    setPosition(Position::ScreenCenter);
    // Keeps the setup box above the other windows while it is open.
    setStayOnTop(true);

    Panel1 = new plat::Panel(this);
    plat::nameControl(Panel1, QStringLiteral("Panel1"));
    Panel1->resize(width(), 31);
    // The band takes the application's highlight colour, and the title below is drawn in white on
    // it.
    Panel1->setColor(QGuiApplication::palette().color(QPalette::Highlight));
    dock(Panel1, plat::Align::Top);
    Label2 = new plat::Label(QStringLiteral("Quick Setup"), Panel1);
    plat::nameControl(Label2, QStringLiteral("Label2"), QStringLiteral("Quick Setup"));
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(16);
    title.setBold(true);
    Label2->setFont(title);
    QPalette white = Label2->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label2->setPalette(white);
    Panel1->place(Label2, QRect(12, 6, 200, 19));

    Panel2 = new plat::Panel(this);
    plat::nameControl(Panel2, QStringLiteral("Panel2"));
    dock(Panel2, plat::Align::Client);

    CheckBox1 = new plat::CheckBox(QStringLiteral("Show Copyright"), Panel2);
    plat::nameControl(CheckBox1, QStringLiteral("CheckBox1"), QStringLiteral("Show Copyright"));
    // The check box caption is drawn to the left of the box.
    CheckBox1->setCaptionSide(plat::CheckBox::CaptionSide::Left);
    Panel2->place(CheckBox1, QRect(16, 14, 121, 17));

    Label1 = new plat::Label(QStringLiteral("Copyright Font Size"), Panel2);
    plat::nameControl(Label1, QStringLiteral("Label1"), QStringLiteral("Copyright Font Size"));
    Panel2->place(Label1, QRect(16, 48, 110, 13));
    Edit1 = new plat::Edit(Panel2);
    plat::nameControl(Edit1, QStringLiteral("Edit1"), QStringLiteral("Copyright Font Size"));
    Panel2->place(Edit1, QRect(136, 45, 59, 21));

    BitBtn2 = new plat::Button(QStringLiteral("Make Default"), Panel2);
    plat::nameControl(BitBtn2, QStringLiteral("BitBtn2"), QStringLiteral("Make Default"));
    Panel2->place(BitBtn2, QRect(16, 88, 89, 25));
    BitBtn2->OnClick = [this] { BitBtn2Click(); };

    BitBtn1 = new plat::Button(QStringLiteral("OK"), Panel2);
    plat::nameControl(BitBtn1, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    Panel2->place(BitBtn1, QRect(144, 88, 75, 25));
    BitBtn1->setDefault(true);
    // The OK kind: the handler, then the box closes with the OK result.
    BitBtn1->OnClick = [this] {
        BitBtn1Click();
        setModalResult(plat::ModalResult::Ok);
    };
}

TQuickSetup::~TQuickSetup() = default;

// DM1 must exist here. The size is shown as its decimal text.
void TQuickSetup::FormCreate()
{
    CheckBox1->setChecked(DM1->ShowCopyright());
    Edit1->setText(QString::number(DM1->CopyrightSize()));
}

qint32 TQuickSetup::GetCopyrightSize()
{
    // For example, a checked box with "12" gives 12, a clear box gives 0, and "abc" shows the
    // message and gives 0.
    qint32 size = 0;
    if (!plat::Convert::tryInteger(Edit1->text(), &size)) {
        plat::Services::showMessage(Edit1->text() + QStringLiteral(" is not an integer value..."));
        return 0;
    }
    return CheckBox1->isChecked() ? size : 0;
}

void TQuickSetup::BitBtn1Click()
{
    // The parsed value is only a check. A valid text stays as typed.
    qint32 size = 0;
    if (!plat::Convert::tryInteger(Edit1->text(), &size)) {
        plat::Services::showMessage(Edit1->text() + QStringLiteral(" is not an integer value...Reset to 0"));
        // The edit then holds a valid integer, so later calls to GetCopyrightSize give 0 without a
        // message.
        Edit1->setText(QStringLiteral("0"));
    }
}

void TQuickSetup::BitBtn2Click()
{
    qint32 size = 0;
    if (!plat::Convert::tryInteger(Edit1->text(), &size)) {
        plat::Services::showMessage(Edit1->text() + QStringLiteral(" is not an integer value..."));
        return;
    }
    // The check box state and the size are stored together. The size is stored even when the box
    // is clear.
    DM1->SetDefaultCR(CheckBox1->isChecked(), size);
}
