// The preview and live columns: an item loaded into the preview, taken live, and its sections
// sent to the display one at a time.
#include "VLMForm.h"
#include "VLMFormParts.h"

#include "VLBGEditScr.h"
#include "VLQSet.h"
#include "VLScreenU.h"
#include "ScheduleItem.h"
#include "VerseSections.h"

#include "platform/ui/application.h"
#include "platform/ui/categorypanel.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/listbox.h"
#include "platform/ui/mediaplayer.h"
#include "platform/ui/memo.h"
#include "platform/ui/pagecontrol.h"
#include "platform/ui/panel.h"
#include "platform/ui/redrawlock.h"

#include <functional>
#include <QScopeGuard>

namespace vlmform {

QFont tahoma(int pixelHeight, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    // The size is set in pixels, not points.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

plat::Button *makeBarButton(plat::Panel *bar, const QString &name, const plat::ImageList &images, int left,
                            int designedWidth)
{
    auto *button = new plat::Button(QString(), bar);
    plat::nameControl(button, name);
    button->setImages(images.pixmap(1), images.pixmap(0));
    // Buttons are 51 by 24 at y 1 inside the 26-pixel bar; a positive designed width is passed on
    // to the bar's placing for that button, and a zero one is not.
    bar->place(button, QRect(left, 1, 51, 24), designedWidth > 0, designedWidth);
    return button;
}

plat::Panel *makeShowBar(plat::Panel *page, const QString &name, const plat::ImageList &images,
                         const QString &leftName, plat::Button *&left, const QString &rightName, plat::Button *&right)
{
    auto *bar = new plat::Panel(page);
    plat::nameControl(bar, name, QStringLiteral("Show"));
    bar->resize(bar->width(), 26);
    bar->setFont(tahoma(13, true));
    bar->setCaption(QStringLiteral("Show"));
    page->dock(bar, plat::Align::Bottom);
    // The right button keeps its distance from the bar's right end as the column resizes.
    constexpr int designedBarWidth = 272;
    left = makeBarButton(bar, leftName, images, 0, 0);
    // At left 220 the 51-pixel button ends at 271, one pixel short of the 272 designed width.
    right = makeBarButton(bar, rightName, images, 220, designedBarWidth);
    return bar;
}

} // namespace vlmform

using vlmform::tahoma;

namespace {

// White is a live memo's usual colour; the light blue marks the live section last sent to the
// screen.
const QColor LiveMemoColor(255, 255, 255);
const QColor ClickedMemoColor(166, 202, 240);
// Height each newly built section panel is given.
constexpr int SectionPanelHeight = 100;

plat::CategoryPanelGroup *makePanelGroup(plat::Panel *page, const QString &name)
{
    auto *group = new plat::CategoryPanelGroup(page);
    plat::nameControl(group, name);
    group->setHeaderFont(tahoma(11, false));
    group->setTracking(true);
    page->dock(group, plat::Align::Client);
    return group;
}

} // namespace

void TMainForm::createSongPreviewPage()
{
    Panel16 = vlmform::makeShowBar(SongPreviewPage, QStringLiteral("Panel16"), *BtnImageList, QStringLiteral("Button8"),
                                   Button8, QStringLiteral("Button11"), Button11);
    CategoryPanelGroup1 = makePanelGroup(SongPreviewPage, QStringLiteral("CategoryPanelGroup1"));
}

void TMainForm::createSongViewPage()
{
    CategoryPanelGroup2 = makePanelGroup(SongViewPage, QStringLiteral("CategoryPanelGroup2"));
}

void TMainForm::wirePreview()
{
    ListBox1->OnDblClick = [this] { ListBox1DblClick(ListBox1); };
    Panel16->OnDblClick = [this] { Panel16DblClick(Panel16); };
    Button8->OnClick = [this] { Button8Click(Button8); };
    Button11->OnClick = [this] { Button11Click(Button11); };
    OnMouseWheel = [this](Qt::KeyboardModifiers shift, int delta, QPoint pos, bool &handled) {
        FormMouseWheel(this, shift, delta, pos, handled);
    };
}

void TMainForm::ListBox1DblClick(QObject *Sender)
{
    // Nothing happens with an empty list or no selection.
    const int selected = ListBox1->itemIndex();
    if (ListBox1->itemCount() == 0 || selected < 0)
        return;
    // The next item is the one after the selection, held at the last. With five items, selecting
    // index 2 gives 3, and selecting index 4 gives 5, which is past the last index 4, so it stays
    // 4.
    FListNextUp = selected + 1;
    if (FListNextUp > ListBox1->itemCount() - 1)
        FListNextUp = selected;

    const QString item = ListBox1->itemText(selected);
    const qint32 type = GetItemType(item);
    // Song and bible passage items share one parser; an unrecognised type changes neither
    // FWantedPageIndex nor the players.
    switch (type) {
    case ScheduleItem::Song:
    case ScheduleItem::BiblePassage:
        ParseSongItem(item);
        FPreviewImage = FSongArray[2];
        FPreviewCR = FSongArray[5];
        ShowSongPreview();
        FWantedPageIndex = 0;
        break;
    case ScheduleItem::Audio:
        FWantedPageIndex = 0;
        ParseAudioItem(item);
        // Audio goes into this form's own player, stopped, and asks for media page 3 while the
        // preview column stays on page 0.
        WindowsMediaPlayer1->setURL(FAudioArray[2]);
        WindowsMediaPlayer1->controls().stop();
        FWantedMediaPage = 3;
        break;
    case ScheduleItem::Video:
        ParseVideoItem(item);
        WindowsMediaPlayer2->setURL(FVideoArray[2]);
        WindowsMediaPlayer2->controls().stop();
        FWantedPageIndex = 1;
        break;
    case ScheduleItem::PowerPoint:
        ParsePPTItem(item);
        Label4->setText(FPPTArray[1]);
        FWantedPageIndex = 2;
        break;
    default:
        break;
    }

    // Only a call from the list itself switches pages here; MemoDblClick passes the form and
    // switches them itself after the take-live.
    if (Sender == ListBox1) {
        PageControl3->setActivePageIndex(FWantedPageIndex);
        if (type == ScheduleItem::Audio)
            PageControl2->setActivePageIndex(FWantedMediaPage);
    }
}

void TMainForm::ShowSongPreview()
{
    {
        // The lock holds for the rebuild only; the refreshes below run after the inner scope ends
        // and redrawing is back.
        plat::RedrawLock lock(this);
        ClearPreviewPanels();
        PageControl3->setActivePageIndex(0);
        // One panel per section of the split verse text, its lines appended in order.
        for (const VerseSections::Section &section : VerseSections::split(FSongArray[4])) {
            plat::Memo *memo = AddPreviewPanel(section.caption);
            for (const QString &line : section.lines)
                memo->appendLine(line);
        }
        CategoryPanelGroup1->scrollToTop();
    }
    PageControl3->update();
    // Hiding and showing the group makes it lay out its rebuilt panels.
    CategoryPanelGroup1->hide();
    CategoryPanelGroup1->show();
    for (plat::CategoryPanel *panel : CategoryPanelGroup1->panels())
        panel->update();

    Image1->clearPicture();
    // The song's background is drawn into the preview image.
    BackgroundEdit->GetImage(FSongArray[2], Image1);
}

namespace {

// A panel let go of by the last rebuild is filled again rather than built anew.
plat::Memo *addSectionPanel(plat::CategoryPanelGroup *group, const QString &caption,
                            const std::function<void(plat::CategoryPanel *)> &onCollapse)
{
    plat::Memo *memo = nullptr;
    // A reused panel's memo is reset: text emptied, colour back to white in case it was the
    // highlighted one, and handlers removed so the caller sets only its own.
    plat::CategoryPanel *panel = group->reusePanel();
    if (panel) {
        memo = qobject_cast<plat::Memo *>(panel->client());
        memo->setText(QString());
        memo->setColor(LiveMemoColor);
        memo->OnClick = nullptr;
        memo->OnDblClick = nullptr;
    } else {
        // A new panel gets a read-only memo with a vertical scroll bar as its client.
        panel = new plat::CategoryPanel(group);
        panel->setPanelHeight(SectionPanelHeight);
        memo = new plat::Memo(panel);
        memo->setScrollBars(plat::Memo::ScrollBars::Vertical);
        memo->setReadOnly(true);
        panel->setClient(memo);
    }
    panel->setCaption(caption);
    // Rebound on every call so the handler names this panel, whether new or reused.
    panel->OnCollapse = [panel, onCollapse] { onCollapse(panel); };
    memo->setAccessibleName(caption);
    return memo;
}

} // namespace

plat::Memo *TMainForm::AddPreviewPanel(const QString &Caption)
{
    plat::Memo *memo = addSectionPanel(CategoryPanelGroup1, Caption,
                                       [this](plat::CategoryPanel *panel) { CategoryPanelCollapse(panel); });
    // Double-clicking a preview section takes the whole item live.
    memo->OnDblClick = [this, memo] { MemoDblClick(memo); };
    return memo;
}

void TMainForm::AddLivePanel(const QString &Caption, const QString &Text)
{
    plat::Memo *memo = addSectionPanel(CategoryPanelGroup2, Caption,
                                       [this](plat::CategoryPanel *panel) { CategoryPanelCollapse(panel); });
    // The text is set after the reset in addSectionPanel, which empties a reused memo.
    memo->setText(Text);
    // Clicking a live section sends it to the display screen.
    memo->OnClick = [this, memo] { MemoClick(memo); };
}

// A take-live clears the preview from the double-click of one of its own memos: the group
// lets go of its panels at once and keeps them for the next rebuild.
void TMainForm::ClearPreviewPanels()
{
    CategoryPanelGroup1->releaseAll();
}

void TMainForm::ClearLivePanels()
{
    CategoryPanelGroup2->releaseAll();
}

void TMainForm::CopyPreviewToLive()
{
    // Cleared before the live panels are let go, since the highlighted memo may be reused for
    // another section.
    FLastMemo = nullptr;
    ClearLivePanels();
    for (const plat::CategoryPanel *panel : CategoryPanelGroup1->panels()) {
        // The panel's client is its memo.
        const auto *memo = qobject_cast<const plat::Memo *>(panel->client());
        // A panel without a memo gives a section with no text.
        AddLivePanel(panel->caption(), memo ? memo->text() : QString());
    }
    CategoryPanelGroup2->scrollToTop();
}

void TMainForm::MemoDblClick(QObject *)
{
    FTransferImage = FPreviewImage;
    FTransferCR = FPreviewCR;
    PageControl5->setActivePageIndex(0);
    {
        // Runs however the load below ends; a failure then goes on to the exception dialog.
        const auto resume = qScopeGuard([this] {
            CategoryPanelGroup2->hide();
            CategoryPanelGroup2->show();
            for (plat::CategoryPanel *panel : CategoryPanelGroup2->panels())
                panel->update();
            ListBox1->viewport()->update();
        });
        const plat::RedrawLock lock(this); // released before the guard runs
        CopyPreviewToLive();
        ListBox1->setItemIndex(FListNextUp);
        // Passing the form rather than ListBox1 keeps ListBox1DblClick from switching pages; they
        // are switched below.
        ListBox1DblClick(this);
    }
    // Image2 is first given BackgroundEdit's Image11 picture, then the transferred background is
    // loaded into it and the display screen prepares it.
    Image2->setPicture(BackgroundEdit->Image11->picture());
    BackgroundEdit->GetImage(FTransferImage, Image2);
    DisplayScreen->prepareBackground();

    PageControl5->setActivePageIndex(0);
    PageControl3->setActivePageIndex(FWantedPageIndex);
    // A media page asked for by an audio item is applied once and then reset to 0.
    if (FWantedMediaPage > 0) {
        PageControl2->setActivePageIndex(FWantedMediaPage);
        FWantedMediaPage = 0;
    }
}

void TMainForm::MemoClick(QObject *Sender)
{
    auto *memo = qobject_cast<plat::Memo *>(Sender);
    if (!memo)
        return;
    // The previously clicked live section goes back to white before the new one is highlighted.
    if (FLastMemo)
        FLastMemo->setColor(LiveMemoColor);
    FMemoString = memo->text();
    memo->setColor(ClickedMemoColor);
    DisplayScreen->TextToScreen(FMemoString, FTransferCR, QuickSetup->GetCopyrightSize());
    FLastMemo = memo;
}

void TMainForm::CategoryPanelCollapse(QObject *Sender)
{
    // Any collapse is undone at once.
    if (auto *panel = qobject_cast<plat::CategoryPanel *>(Sender))
        panel->expand();
}

void TMainForm::Panel16DblClick(QObject *Sender)
{
    // Any live video or show is stopped before the song is taken, and the take-live goes ahead
    // only with a list item selected.
    StopLiveMedia();
    if (ListBox1->itemIndex() >= 0)
        MemoDblClick(Sender);
}

void TMainForm::Button11Click(QObject *Sender)
{
    Panel16DblClick(Sender);
}

void TMainForm::Button8Click(QObject *)
{
    // Loads the selected list item into the preview again and switches to its page.
    if (ListBox1->itemIndex() >= 0)
        ListBox1DblClick(ListBox1);
}

void TMainForm::FormMouseWheel(QObject *, Qt::KeyboardModifiers, int WheelDelta, QPoint MousePos, bool &Handled)
{
    // Stays false unless the pointer is over a shown group.
    Handled = false;
    for (plat::CategoryPanelGroup *group : {CategoryPanelGroup1, CategoryPanelGroup2}) {
        // A group on a page that is not shown is not under the pointer, wherever it was laid out.
        if (!group->isVisible() || !group->clientRect().contains(group->mapFromGlobal(MousePos)))
            continue;
        // Each wheel event scrolls by the system's scroll-lines count, one line per step; a
        // positive delta scrolls up, and zero or negative scrolls down.
        const int lines = plat::Application::wheelScrollLines();
        for (int i = 0; i < lines; ++i) {
            group->scroll(WheelDelta > 0 ? plat::CategoryPanelGroup::Step::LineUp
                                         : plat::CategoryPanelGroup::Step::LineDown);
            // Each step is closed with endScroll before the next.
            group->endScroll();
        }
        Handled = true;
    }
}
