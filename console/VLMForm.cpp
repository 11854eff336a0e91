/*
 * Implements the main window's life cycle and its simple commands. The constructor builds
 * everything in a fixed order: registration component and image lists, actions, menu, split-view
 * frame, top bar, the three columns, and finally the schedule, preview and live-media wiring. Each
 * step uses what the steps before it created. FormCreate is not hooked to any event here, so it
 * must be called after construction to set the working page indices and flags. FormShow does
 * one-time setup on the first show, and BindDataModule binds the data-aware parts once the data
 * module exists. Most handlers open another form modally or drive DisplayScreen.
 */
#include "VLMForm.h"

#include "VLAbout.h"
#include "VLBGEditScr.h"
#include "VLEditSong.h"
#include "VLNewSong.h"
#include "VLQSet.h"
#include "VLScreenU.h"
#include "VLSetup.h"
#include "controls/QVXMLReg.h"
#include "database/VLData.h"

#include "platform/ui/action.h"
#include "platform/ui/categorybuttons.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/filelistbox.h"
#include "platform/ui/image.h"
#include "platform/ui/listbox.h"
#include "platform/ui/pagecontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/panel.h"
#include "platform/ui/screens.h"
#include "platform/ui/splitview.h"
#include "platform/ui/splitviewframe.h"

// Global instance pointer, null until something assigns it.
TMainForm *MainForm = nullptr;

// The image lists are made in the initialiser list because createActions and the frame settings
// read MainImages.
TMainForm::TMainForm(QWidget *parent)
    : plat::Form(parent)
    , QVXMLRegister1(new TQVXMLRegister(this))
    , MainImages(std::make_unique<plat::ImageList>(32, 32))
    , ScheduleImages(std::make_unique<plat::ImageList>(32, 32))
    , BtnImageList(std::make_unique<plat::ImageList>(44, 23))
{
    plat::nameControl(this, QStringLiteral("MainForm"), QStringLiteral("QV Vellora"));
    setCaption(QStringLiteral("QV Vellora"));
    setClientSize(1043, 598);
    setFormFont(QStringLiteral("Tahoma"), 11);

    QVXMLRegister1->setObjectName(QStringLiteral("QVXMLRegister1"));
    QVXMLRegister1->SetApplicationName(QStringLiteral("Vellora Screen Show"));
    QVXMLRegister1->SetVersion(QStringLiteral("VL1001"));
    QVXMLRegister1->SetLoginPrompt(false);
    QVXMLRegister1->SetRegFileName(QStringLiteral("KVARegData.xml"));

    MainImages->loadNumbered(QStringLiteral(":/images/main/"), 17);
    ScheduleImages->loadNumbered(QStringLiteral(":/images/schedule/"), 17);
    BtnImageList->loadNumbered(QStringLiteral(":/images/buttons/"), 4);

    // createActions must come before createMenu and before the frame settings, since both take the
    // action pointers.
    createActions();
    createMenu();

    plat::SplitViewFrameSettings frame;
    frame.topBarHeight = 39;
    frame.compactWidth = 55;
    frame.openedWidth = 115;
    frame.animated = false;
    frame.boldCaptions = true;
    frame.images = MainImages.get();
    frame.actions = {actExit, actEdit, actClone, actNew, actEdsch, actLoad, actSave, actAbout};
    // Panel1 is only a second pointer to Frame->Panel1, the bar that createTopBar fills.
    Frame = new plat::SplitViewFrame(*this, frame);
    Panel1 = Frame->Panel1;
    // The frame's events are routed through the form's own handlers, which pass them straight back
    // to Frame.
    Frame->imgMenu->OnClick = [this] { imgMenuClick(); };
    Frame->SV->OnOpening = [this] { SVOpening(); };
    Frame->SV->OnOpened = [this] { SVOpened(); };
    Frame->SV->OnClosed = [this] { SVClosed(); };

    createTopBar();
    // The page controls are created inside createColumns, so the page indices below can be set
    // only after it.
    createColumns();

    // The designed state, which FormCreate then changes: a failing creation keeps it.
    PageControl1->setActivePageIndex(0);
    // Index 1 of PageControl2 is its Background tab. Index 2 of PageControl3 and of PageControl5
    // is their presentation page, following the order in which createPreviewColumn and
    // createLiveColumn add them.
    PageControl2->setActivePageIndex(1);
    PageControl4->setActivePageIndex(0);
    PageControl3->setActivePageIndex(2);
    PageControl5->setActivePageIndex(2);

    // Only show and close are hooked here; FormCreate is not attached to any event.
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };

    // Wiring comes last, once every control it connects exists.
    wireSchedule();
    wirePreview();
    wireLiveMedia();
}

TMainForm::~TMainForm() = default;

// Sets the working state. The split view closes to its compact form, ListBox1 drags automatically,
// the wanted-page fields and load flags are reset, and every page control shows its first page.
// PageControl3 and PageControl5 lose their tabs, so their pages change only from code.
void TMainForm::FormCreate()
{
    QVXMLRegister1->PermitStart();
    Frame->SV->setCloseStyle(plat::SplitView::CloseStyle::Compact);
    FRowHeight = 35;
    ListBox1->setDragMode(plat::DragMode::Automatic);
    FWantedPageIndex = 0;
    FWantedMediaPage = 0;
    FPowerPointLoaded = false;
    FVideoLoaded = false;
    PageControl1->setActivePageIndex(0);
    // Index 0 is the Verses tab in PageControl2 and the song page in PageControl3 and
    // PageControl5.
    PageControl2->setActivePageIndex(0);
    PageControl4->setActivePageIndex(0);
    PageControl3->setTabsShown(false);
    PageControl5->setTabsShown(false);
    PageControl3->setActivePageIndex(0);
    PageControl5->setActivePageIndex(0);
}

void TMainForm::FormShow()
{
    // Runs once: nothing hides the main window again.
    if (m_shown)
        return;
    m_shown = true;

    // The window is centred on the first monitor listed; if none is listed, it stays where it is.
    const QList<QRect> monitors = plat::Screens::monitors();
    if (!monitors.isEmpty())
        centreOn(monitors.first());

    // The display screen comes up with its media player hidden, the same way Button4 brings it up.
    DisplayScreen->showOnTop();
    DisplayScreen->HideMediaPlayer();

    SetupForm->SetupStyleSelect();

    // Image3, on the Default tab, always takes BackgroundEdit's Image11 picture. Image2, the live
    // background, takes it only when empty, so a picture already there is kept.
    Image3->assignPicture(*BackgroundEdit->Image11);
    if (!Image2->hasPicture())
        Image2->assignPicture(*BackgroundEdit->Image11);

    const QString location = DM1->DataLocation();
    if (location.isEmpty())
        return; // no resource directory, as after a database failure: no folders to list
    // Folder names are joined with backslashes. A location ending in Data gives Data\Audio,
    // Data\Video, Data\PowerPoint and Data\Bibles for lists 1 to 4.
    FileListBox1->setDirectory(location + QStringLiteral("\\Audio"));
    FileListBox2->setDirectory(location + QStringLiteral("\\Video"));
    FileListBox3->setDirectory(location + QStringLiteral("\\PowerPoint"));
    FileListBox4->setDirectory(location + QStringLiteral("\\Bibles"));
}

void TMainForm::FormClose()
{
    // Closing the main window also closes the display screen.
    DisplayScreen->close();
}

// This handler and the three below only pass the frame's events back to Frame's own methods.
void TMainForm::imgMenuClick()
{
    Frame->imgMenuClick();
}

void TMainForm::SVOpening()
{
    Frame->SVOpening();
}

void TMainForm::SVOpened()
{
    Frame->SVOpened();
}

void TMainForm::SVClosed()
{
    Frame->SVClosed();
}

void TMainForm::actmExitExecute()
{
    close();
}

void TMainForm::actmAboutExecute()
{
    AboutForm->showModal();
}

void TMainForm::actNewExecute()
{
    NewSongScreen->showModal();
}

void TMainForm::actCloneExecute()
{
    // Clone loads the current song into the new-song dialog before showing it; New shows the
    // dialog as it is.
    NewSongScreen->LoadCurrent();
    NewSongScreen->showModal();
}

void TMainForm::actEditExecute()
{
    EditSongScreen->showModal();
}

void TMainForm::actQSetExecute()
{
    QuickSetup->showModal();
}

void TMainForm::actSetupExecute()
{
    SetupForm->showModal();
}

// The Black button.
void TMainForm::Button3Click()
{
    DisplayScreen->BlackScreen();
}

// The Show button. ImageToScreen is called only when Image2 holds a picture.
void TMainForm::Button4Click()
{
    DisplayScreen->showOnTop();
    DisplayScreen->HideMediaPlayer();
    if (Image2->hasPicture())
        DisplayScreen->ImageToScreen();
}

void TMainForm::Button5Click()
{
    DisplayScreen->hide();
}

// The song grid is bound first, then the verse memo; each binder handles its own controls.
void TMainForm::BindDataModule()
{
    bindSongGrid();
    bindVerseMemo();
}
