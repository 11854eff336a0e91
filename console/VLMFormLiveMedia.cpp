// The video and presentation pages: a previewed video or presentation taken live, the video
// played on the display screen's player, the slide show run and stepped through the office.
#include "VLMForm.h"
#include "VLMFormParts.h"

#include "VLScreenU.h"

#include "platform/automation/automation.h"
#include "platform/data/convert.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/listbox.h"
#include "platform/ui/mediaplayer.h"
#include "platform/ui/pagecontrol.h"
#include "platform/ui/panel.h"
#include "platform/ui/services.h"

#include <initializer_list>

namespace {

const QString PowerPointProgId = QStringLiteral("PowerPoint.Application");
// Page indices of PageControl5 that the take-live handlers switch to; page 0 is the one
// MemoDblClick shows when a song is taken live.
constexpr int VideoPageIndex = 1;
constexpr int PresentationPageIndex = 2;

// Released at program end without a quit request: a show left running stays up.
plat::OleVariant PPTApp;
plat::OleVariant PPTPresentation;

// Builds a bold 16-pixel label on the panel. A positive width fixes the box to that width at the
// label's natural height and centres the text across it, so Label2 at width 271 stays centred
// however long the video name is. Zero or less sizes the box to the text.
plat::Label *makeLiveLabel(plat::Panel *panel, const QString &name, const QString &caption, QPoint at, int width)
{
    auto *label = new plat::Label(caption, panel);
    plat::nameControl(label, name, caption);
    label->setFont(vlmform::tahoma(16, true));
    if (width > 0) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        panel->place(label, QRect(at, QSize(width, label->sizeHint().height())));
    } else {
        panel->place(label, QRect(at, label->sizeHint()));
    }
    return label;
}

// Every live button is 75 by 25 at the given top-left point; the pages space them 36 pixels apart
// down each column.
plat::Button *makeLiveButton(plat::Panel *panel, const QString &name, const QString &caption, QPoint at)
{
    auto *button = new plat::Button(caption, panel);
    plat::nameControl(button, name, caption);
    panel->place(button, QRect(at, QSize(75, 25)));
    return button;
}

// Links each widget to the next in the order given, not by position on screen; a list of fewer
// than two widgets sets nothing.
void chainTabOrder(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// Adds a named panel docked to fill the page, for the page's controls to be placed on.
plat::Panel *fillPage(plat::Panel *page, const QString &name)
{
    auto *panel = new plat::Panel(page);
    plat::nameControl(panel, name);
    page->dock(panel, plat::Align::Client);
    return panel;
}

} // namespace

// makeShowBar hands the two bar buttons back through its reference arguments, so these calls set
// Button9, Button12, Button10 and Button13.
void TMainForm::createMediaPreviewBars()
{
    Panel6 = vlmform::makeShowBar(VideoPreviewPage, QStringLiteral("Panel6"), *BtnImageList, QStringLiteral("Button9"),
                                  Button9, QStringLiteral("Button12"), Button12);
    Panel8 = vlmform::makeShowBar(PPTPreviewPage, QStringLiteral("Panel8"), *BtnImageList, QStringLiteral("Button10"),
                                  Button10, QStringLiteral("Button13"), Button13);
    Panel9 = fillPage(PPTPreviewPage, QStringLiteral("Panel9"));
    // Label4 holds the previewed presentation's name, written by ListBox1DblClick and copied to
    // the live page by Panel8DblClick.
    Label4 = new plat::Label(QStringLiteral("PowerPoint"), Panel9);
    plat::nameControl(Label4, QStringLiteral("Label4"), QStringLiteral("PowerPoint"));
    Label4->setFont(vlmform::tahoma(16, true));
    Label4->setAlignment(Qt::AlignCenter);
    Panel9->dock(Label4, plat::Align::Client);
}

void TMainForm::createMediaViewPages()
{
    Panel7 = fillPage(VideoViewPage, QStringLiteral("Panel7"));
    Label6 = makeLiveLabel(Panel7, QStringLiteral("Label6"), QStringLiteral("Video Playing in Show Screen"), {22, 14}, 0);
    Label2 = makeLiveLabel(Panel7, QStringLiteral("Label2"), QStringLiteral("No Video Selected"), {8, 42}, 271);
    PlayBtn = makeLiveButton(Panel7, QStringLiteral("PlayBtn"), QStringLiteral("Play"), {38, 84});
    PauseBtn = makeLiveButton(Panel7, QStringLiteral("PauseBtn"), QStringLiteral("Pause"), {38, 120});
    ResumeBtn = makeLiveButton(Panel7, QStringLiteral("ResumeBtn"), QStringLiteral("Resume"), {38, 156});
    StopBtn = makeLiveButton(Panel7, QStringLiteral("StopBtn"), QStringLiteral("Stop"), {38, 192});
    ShowBtn = makeLiveButton(Panel7, QStringLiteral("ShowBtn"), QStringLiteral("Show"), {138, 84});
    HideBtn = makeLiveButton(Panel7, QStringLiteral("HideBtn"), QStringLiteral("Hide"), {138, 120});
    RestartBtn = makeLiveButton(Panel7, QStringLiteral("RestartBtn"), QStringLiteral("Restart"), {138, 156});
    // Tab order goes down the left column, then the right, with ResumeBtn placed last.
    chainTabOrder({PlayBtn, PauseBtn, StopBtn, ShowBtn, HideBtn, RestartBtn, ResumeBtn});

    Panel18 = fillPage(PPTView, QStringLiteral("Panel18"));
    Label5 = makeLiveLabel(Panel18, QStringLiteral("Label5"), QStringLiteral("Show PowerPoint"), {68, 28}, 0);
    Label7 = makeLiveLabel(Panel18, QStringLiteral("Label7"), QStringLiteral("Not Selected"), {3, 58}, 280);
    PPTOpenBtn = makeLiveButton(Panel18, QStringLiteral("PPTOpenBtn"), QStringLiteral("Open"), {38, 102});
    PPTNextBtn = makeLiveButton(Panel18, QStringLiteral("PPTNextBtn"), QStringLiteral("Next"), {38, 138});
    PPTPreviousBtn = makeLiveButton(Panel18, QStringLiteral("PPTPreviousBtn"), QStringLiteral("Previous"), {38, 174});
    PPTCloseBtn = makeLiveButton(Panel18, QStringLiteral("PPTCloseBtn"), QStringLiteral("Close"), {38, 210});
    Edit1 = new plat::Edit(Panel18);
    plat::nameControl(Edit1, QStringLiteral("Edit1"), QStringLiteral("Slide number"));
    // Starts at slide 1 so Goto has a number before anything is typed.
    Edit1->setText(QStringLiteral("1"));
    Panel18->place(Edit1, QRect(156, 102, 75, 21));
    PPTGotoBtn = makeLiveButton(Panel18, QStringLiteral("PPTGotoBtn"), QStringLiteral("Goto"), {156, 138});
    // The presentation page tabs in reverse of its layout, from Goto back up to Open.
    chainTabOrder({PPTGotoBtn, Edit1, PPTCloseBtn, PPTPreviousBtn, PPTNextBtn, PPTOpenBtn});
}

void TMainForm::wireLiveMedia()
{
    // Double-clicking a bar and pressing its right button both take the preview live. The left
    // buttons of both bars go to Button8Click, which loads the selected list item into the preview
    // again.
    Panel6->OnDblClick = [this] { Panel6DblClick(Panel6); };
    Panel8->OnDblClick = [this] { Panel8DblClick(Panel8); };
    Button9->OnClick = [this] { Button8Click(Button9); };
    Button10->OnClick = [this] { Button8Click(Button10); };
    Button12->OnClick = [this] { Button12Click(Button12); };
    Button13->OnClick = [this] { Button13Click(Button13); };
    PlayBtn->OnClick = [this] { PlayBtnClick(); };
    PauseBtn->OnClick = [this] { PauseBtnClick(); };
    ResumeBtn->OnClick = [this] { ResumeBtnClick(); };
    RestartBtn->OnClick = [this] { RestartBtnClick(); };
    ShowBtn->OnClick = [this] { ShowBtnClick(); };
    HideBtn->OnClick = [this] { HideBtnClick(); };
    StopBtn->OnClick = [this] { StopBtnClick(); };
    PPTOpenBtn->OnClick = [this] { PPTOpenBtnClick(); };
    PPTNextBtn->OnClick = [this] { PPTNextBtnClick(); };
    PPTPreviousBtn->OnClick = [this] { PPTPreviousBtnClick(); };
    PPTGotoBtn->OnClick = [this] { PPTGotoBtnClick(); };
    PPTCloseBtn->OnClick = [this] { PPTCloseBtnClick(); };
}

void TMainForm::Panel6DblClick(QObject *)
{
    // Stops any video or show already live before the new one is taken.
    StopLiveMedia();
    WindowsMediaPlayer2->controls().pause();
    // The name, URL and position are read from the preview before ListBox1DblClick below loads the
    // next list item, which sets a new URL on the preview player and stops it.
    Label2->setText(FVideoArray[1]);
    FCurrentVideo = WindowsMediaPlayer2->URL();
    // PlayBtnClick starts the show-screen player from this position, so the video picks up where
    // the preview was paused.
    FVideoPosition = static_cast<float>(WindowsMediaPlayer2->controls().currentPosition());
    PageControl5->setActivePageIndex(VideoPageIndex);
    // Selects the list item after this one and previews it; passing ListBox1 as sender also
    // switches the preview column to that item's page.
    ListBox1->setItemIndex(FListNextUp);
    ListBox1DblClick(ListBox1);
}

void TMainForm::Button12Click(QObject *Sender)
{
    Panel6DblClick(Sender);
}

void TMainForm::Panel8DblClick(QObject *)
{
    StopLiveMedia();
    // As with the video, Label4 and FPPTArray are read before the next item is parsed over them;
    // FCurrentPPT is the path PPTOpenBtnClick opens.
    Label7->setText(Label4->text());
    FCurrentPPT = FPPTArray[2];
    PageControl5->setActivePageIndex(PresentationPageIndex);
    ListBox1->setItemIndex(FListNextUp);
    ListBox1DblClick(ListBox1);
    // Repaints the presentation page's controls now that it is the active page.
    for (QWidget *control : std::initializer_list<QWidget *>{Panel18, PPTOpenBtn, PPTNextBtn, PPTPreviousBtn,
                                                              PPTCloseBtn, PPTGotoBtn, Edit1})
        control->update();
}

void TMainForm::Button13Click(QObject *Sender)
{
    Panel8DblClick(Sender);
}

void TMainForm::PlayBtnClick()
{
    // Plays on the display screen's player, not the preview's WindowsMediaPlayer2; only
    // FCurrentVideo and FVideoPosition carry over from the preview.
    plat::MediaPlayer &player = *DisplayScreen->WindowsMediaPlayer1;
    player.setURL(FCurrentVideo);
    player.controls().setCurrentPosition(static_cast<double>(FVideoPosition));
    player.controls().play();
    player.setStretchToFit(true);
    player.setUiMode(QStringLiteral("none"));
    player.show();
    // Marks a video as live so StopLiveMedia stops it before the next take-live; the pause,
    // resume, restart, show and hide buttons set it too.
    FVideoLoaded = true;
}

void TMainForm::PauseBtnClick()
{
    DisplayScreen->WindowsMediaPlayer1->controls().pause();
    FVideoLoaded = true;
}

void TMainForm::ResumeBtnClick()
{
    DisplayScreen->WindowsMediaPlayer1->controls().play();
    FVideoLoaded = true;
}

void TMainForm::RestartBtnClick()
{
    DisplayScreen->WindowsMediaPlayer1->controls().stop();
    DisplayScreen->WindowsMediaPlayer1->controls().play();
    FVideoLoaded = true;
}

void TMainForm::ShowBtnClick()
{
    DisplayScreen->WindowsMediaPlayer1->show();
    FVideoLoaded = true;
}

void TMainForm::HideBtnClick()
{
    DisplayScreen->WindowsMediaPlayer1->hide();
    FVideoLoaded = true;
}

void TMainForm::StopBtnClick()
{
    // Brings the display screen back, since opening a show hides it, and puts the current
    // background image up again if Image2 holds one.
    DisplayScreen->WindowsMediaPlayer1->controls().stop();
    DisplayScreen->show();
    DisplayScreen->HideMediaPlayer();
    FVideoLoaded = false;
    if (Image2->hasPicture())
        DisplayScreen->ImageToScreen();
}

void TMainForm::PPTOpenBtnClick()
{
    // Cleared first so that if opening fails, Next, Previous and Goto do nothing.
    FPowerPointLoaded = false;
    PPTApp.clear();
    PPTPresentation.clear();
    try {
        // Attaches to a PowerPoint already running; if the lookup throws, a new instance is made.
        PPTApp = plat::getActiveOleObject(PowerPointProgId);
    } catch (...) {
        PPTApp = plat::createOleObject(PowerPointProgId);
    }
    PPTApp.put(QStringLiteral("Visible"), 1);
    try {
        PPTPresentation = PPTApp.get(QStringLiteral("Presentations"))
                              .call(QStringLiteral("Open"), {FCurrentPPT, 1, 0, 1});
        PPTPresentation.get(QStringLiteral("SlideShowSettings")).call(QStringLiteral("Run"));
        // The display screen is hidden so the slide show is seen; PPTCloseBtnClick and
        // StopBtnClick show it again.
        DisplayScreen->hide();
        FPowerPointLoaded = true;
    } catch (...) {
        // A failure to open or run the show leaves FPowerPointLoaded false.
        plat::Services::showMessage(QStringLiteral("PowerPoint Display Error..."));
    }
}

namespace {

plat::OleVariant showView()
{
    // Fetches the running show's view afresh on each call, so the step buttons act on the
    // presentation's current show window.
    return PPTPresentation.get(QStringLiteral("SlideShowWindow")).get(QStringLiteral("View"));
}

} // namespace

void TMainForm::PPTNextBtnClick()
{
    if (FPowerPointLoaded)
        showView().call(QStringLiteral("Next"));
}

void TMainForm::PPTPreviousBtnClick()
{
    if (FPowerPointLoaded)
        showView().call(QStringLiteral("Previous"));
}

void TMainForm::PPTGotoBtnClick()
{
    // Edit1 is read whether or not a show is loaded; the slide is sent only when one is.
    const qint32 slide = plat::Convert::toInteger(Edit1->text());
    if (FPowerPointLoaded)
        showView().call(QStringLiteral("GoToSlide"), {slide});
}

void TMainForm::PPTCloseBtnClick()
{
    DisplayScreen->show();
    DisplayScreen->HideMediaPlayer();
    if (Image2->hasPicture())
        DisplayScreen->ImageToScreen();
    // PowerPoint is asked to quit and both handles are dropped, so the next Open attaches or
    // creates again.
    PPTApp.call(QStringLiteral("Quit"));
    PPTApp.clear();
    PPTPresentation.clear();
    FPowerPointLoaded = false;
    // Raises the display screen so it is in front again after the show.
    DisplayScreen->showOnTop();
}

void TMainForm::StopLiveMedia()
{
    // Each check is separate: a video and a show both flagged live are both stopped, the video
    // first.
    if (FVideoLoaded)
        StopBtnClick();
    if (FPowerPointLoaded)
        PPTCloseBtnClick();
}
