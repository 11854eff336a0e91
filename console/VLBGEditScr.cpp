/*
 * Implements the background dialog and turns background references into pictures. GetImage
 * resolves a reference to one of the nine system images or to a loaded file and records it as the
 * current selection. ImageClick and actImageExecute change the selection from the operator's side
 * and set FOperatorChose, which actSaveExecute requires before it copies the selection into
 * FUseImage. ChooseBackground ties these steps together: it loads the caller's reference, shows
 * the dialog modally and afterwards compares FUseImage with the old reference. The system pictures
 * come from a static table that is filled on demand and shared with SystemPicture.
 */
#include "VLBGEditScr.h"

#include "BackgroundReference.h"
#include "DialogFrame.h"
#include "database/VLData.h"

#include "platform/ui/action.h"
#include "platform/ui/controls.h"
#include "platform/ui/gridpanel.h"
#include "platform/ui/image.h"
#include "platform/ui/openpicturedialog.h"
#include "platform/ui/pagecontrol.h"
#include "platform/ui/panel.h"
#include "platform/ui/picture.h"
#include "platform/ui/services.h"

#include <QPalette>

TBackgroundEdit *BackgroundEdit = nullptr;

// Read from the resources when first shown or used, then shared by every copy for the run.
static plat::LazyImage systemPictureSource(int number)
{
    static std::array<plat::LazyImage, 9> sources;
    static std::array<bool, 9> made{};
    // Numbers 1 to 9 map to slots 0 to 8; SystemPicture checks the range first, and the
    // constructor passes only 1 to 9.
    const std::size_t i = std::size_t(number - 1);
    if (!made[i]) {
        sources[i] = plat::LazyImage::fromFile(QStringLiteral(":/images/system/Image%1.jpg").arg(number), "jpeg");
        made[i] = true;
    }
    return sources[i];
}

QImage TBackgroundEdit::SystemPicture(int number)
{
    if (number < 1 || number > 9)
        return {};
    return systemPictureSource(number).image();
}

TBackgroundEdit::TBackgroundEdit(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("BackgroundEdit"), QStringLiteral("Load and Edit Backgrounds"));
    setCaption(QStringLiteral("Load and Edit Backgrounds"));
    setClientSize(835, 274);
    setPosition(Position::ScreenCenter);
    setFormFont(QStringLiteral("Tahoma"), 11);

    actExit = makeDialogAction(*this, QStringLiteral("actExit"), QStringLiteral("&Exit"), 0);
    actExit->setHint(QStringLiteral("Exit|Exit Application"));
    actExit->OnExecute = [this] { actExitExecute(); };
    actImage = makeDialogAction(*this, QStringLiteral("actImage"), QStringLiteral("Load Image"), 15);
    actImage->OnExecute = [this] { actImageExecute(); };
    actSave = makeDialogAction(*this, QStringLiteral("actSave"), QStringLiteral("Save"), 16);
    actSave->setHint(QStringLiteral("Use Image"));
    actSave->OnExecute = [this] { actSaveExecute(); };
    actDefault = makeDialogAction(*this, QStringLiteral("actDefault"), QStringLiteral("Set Default"), 7);
    actDefault->OnExecute = [this] { actDefaultExecute(); };
    Frame = makeDialogFrame(*this, {actExit, actImage, actSave, actDefault});

    OpenPictureDialog1 = new plat::OpenPictureDialog(this);
    OpenPictureDialog1->setObjectName(QStringLiteral("OpenPictureDialog1"));

    GridPanel1 = new plat::GridPanel(this);
    plat::nameControl(GridPanel1, QStringLiteral("GridPanel1"));
    dock(GridPanel1, plat::Align::Client);

    Panel2 = new plat::Panel(GridPanel1);
    plat::nameControl(Panel2, QStringLiteral("Panel2"));
    Panel2->setColor(Qt::black);
    Label1 = new plat::Label(QStringLiteral("Image"), Panel2);
    plat::nameControl(Label1, QStringLiteral("Label1"), QStringLiteral("Image"));
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    QPalette titlePalette = Label1->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(titlePalette);
    Label1->resize(Label1->width(), 24);
    Panel2->dock(Label1, plat::Align::Top);
    PageControl1 = new plat::PageControl(Panel2);
    plat::nameControl(PageControl1, QStringLiteral("PageControl1"));
    Panel2->dock(PageControl1, plat::Align::Client);
    TabSheet1 = PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Selected"));
    TabSheet2 = PageControl1->addPage(QStringLiteral("TabSheet2"), QStringLiteral("Default"));
    Image10 = new plat::Image(TabSheet1);
    plat::nameControl(Image10, QStringLiteral("Image10"), QStringLiteral("Selected"));
    Image10->setStretch(true);
    TabSheet1->dock(Image10, plat::Align::Client);
    Image11 = new plat::Image(TabSheet2);
    plat::nameControl(Image11, QStringLiteral("Image11"), QStringLiteral("Default"));
    Image11->setStretch(true);
    TabSheet2->dock(Image11, plat::Align::Client);
    PageControl1->setActivePageIndex(0);

    Panel3 = new plat::Panel(GridPanel1);
    plat::nameControl(Panel3, QStringLiteral("Panel3"));
    // These pointers to the named members let the loop fill Image1 to Image9 together with the
    // array that layout and resolution index.
    plat::Image **named[] = {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9};
    for (int n = 1; n <= 9; ++n) {
        auto *image = new plat::Image(Panel3);
        plat::nameControl(image, QStringLiteral("Image%1").arg(n));
        image->setStretch(true);
        image->setCursor(Qt::PointingHandCursor);
        image->setPicture(systemPictureSource(n));
        // The handler passes its own control, and ImageClick turns that control back into a system
        // reference by its object name.
        image->OnClick = [this, image] { ImageClick(image); };
        *named[n - 1] = image;
        m_systemImages[std::size_t(n - 1)] = image;
    }
    Panel3->OnResize = [this] { arrangeSystemImages(); };
    // Panel2 gets 44 and Panel3 gets 56 in the grid's column sizing.
    GridPanel1->addColumn(Panel2, 44);
    GridPanel1->addColumn(Panel3, 56);

    // A new showing starts without a choice of the operator's.
    OnShow = [this] { FOperatorChose = false; };
}

TBackgroundEdit::~TBackgroundEdit() = default;

void TBackgroundEdit::arrangeSystemImages()
{
    // Three by three cells of equal size, each picture stretched to its cell.
    const int w = Panel3->width();
    const int h = Panel3->height();
    for (int i = 0; i < 9; ++i) {
        const int row = i / 3;
        const int col = i % 3;
        // Edges come from integer division of running totals, so the cells cover the panel without
        // gaps: a 100-wide panel splits at 33 and 66, giving widths 33, 33 and 34.
        const int x0 = col * w / 3;
        const int y0 = row * h / 3;
        m_systemImages[std::size_t(i)]->setGeometry(x0, y0, (col + 1) * w / 3 - x0, (row + 1) * h / 3 - y0);
    }
}

void TBackgroundEdit::FormCreate()
{
    FIsFile = false;
    FIsSys = false;
    // The Default page shows the data module's default background; the resolution also sets the
    // selection state.
    GetImage(DM1 ? DM1->DefaultBackground() : QString(), Image11);
}

void TBackgroundEdit::GetImage(const QString &AnImage, plat::Image *DestImage)
{
    if (BackgroundReference::IsSystem(AnImage)) {
        FIsFile = false;
        FIsSys = true;
        FCurrentSysImage = AnImage;
        selectionChangedByResolution();
        // A system reference whose number comes back as 0 still sets the selection but leaves
        // DestImage unchanged.
        if (const int n = BackgroundReference::SystemImageNumber(AnImage))
            DestImage->assignPicture(*m_systemImages[std::size_t(n - 1)]);
        return;
    }
    // A reference that is neither a system reference nor an existing file changes nothing, the
    // selection included.
    if (BackgroundReference::FileExists(AnImage)) {
        // Loaded before anything changes, so a failing load leaves target and selection alone.
        DestImage->setPicture(plat::Picture::load(BackgroundReference::HostPath(AnImage)));
        FIsFile = true;
        FIsSys = false;
        FCurrentFileImage = AnImage;
        selectionChangedByResolution();
    }
}

void TBackgroundEdit::selectionChangedByResolution()
{
    FOperatorChose = false;
}

void TBackgroundEdit::SetUseImage(const QString &value)
{
    // GetImage runs first, so a load that raises leaves FUseImage as it was.
    GetImage(value, Image10);
    FUseImage = value;
    // The flag is cleared again because a reference that resolves to nothing leaves it untouched
    // inside GetImage.
    FOperatorChose = false;
}

std::optional<QString> TBackgroundEdit::ChooseBackground(const QString &old)
{
    SetUseImage(old);
    showModal(); // the modal result is not used
    // The comparison is exact, so only a Save that adopted a different reference returns one;
    // closing without Save returns nothing.
    if (FUseImage == old)
        return std::nullopt;
    return FUseImage;
}

void TBackgroundEdit::ImageClick(plat::Image *Sender)
{
    FIsFile = false;
    FIsSys = true;
    // The reference is built from the clicked control's object name, Image1 to Image9.
    FCurrentSysImage = BackgroundReference::SystemReference(Sender->objectName());
    Image10->assignPicture(*Sender);
    FOperatorChose = true;
}

void TBackgroundEdit::actExitExecute()
{
    close();
}

void TBackgroundEdit::actImageExecute()
{
    // A cancelled file dialog still falls through, so an existing earlier file name is reloaded
    // into Selected and counted as the operator's choice.
    if (OpenPictureDialog1->execute()) {
        FCurrentFileImage = OpenPictureDialog1->fileName();
        // A file selection now names the new file, which "Selected" does not show yet.
        if (FIsFile)
            FOperatorChose = false;
        // Pending messages are handled before the picture is loaded.
        plat::Services::processMessages();
    }
    if (BackgroundReference::FileExists(FCurrentFileImage)) {
        Image10->setPicture(plat::Picture::load(BackgroundReference::HostPath(FCurrentFileImage)));
        FIsFile = true;
        FIsSys = false;
        FOperatorChose = true;
    }
}

void TBackgroundEdit::actSaveExecute()
{
    // Only what the operator picked or loaded in this showing is adopted: the selection may
    // otherwise come from a resolution made for another window while "Selected" shows
    // something else.
    if (!FOperatorChose)
        return;
    // A file selection takes precedence over a system one, and with neither flag set Save adopts
    // nothing.
    if (FIsFile)
        FUseImage = FCurrentFileImage;
    else if (FIsSys)
        FUseImage = FCurrentSysImage;
}

void TBackgroundEdit::actDefaultExecute()
{
    // Only the Default page's picture changes here; no reference is stored for it.
    Image11->assignPicture(*Image10);
}
