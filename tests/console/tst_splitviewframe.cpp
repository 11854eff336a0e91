/*
 * Drives a split-view frame through its menu-image click and checks three things: the side bar's
 * width, the category bar's width, and whether button captions show. Each test builds a Window,
 * which sizes the form, sets animation and the opened width, adds one Exit action, creates the
 * frame and only then shows the form. The Compact close style narrows the bar, while the style in
 * force without a call collapses it to zero. With animation the captions change only at set points
 * of the slide, so the animated test polls until widths settle.
 */
#include "platform/ui/action.h"
#include "platform/ui/categorybuttons.h"
#include "platform/ui/form.h"
#include "platform/ui/splitview.h"
#include "platform/ui/splitviewframe.h"

#include <QTest>
#include <QToolButton>

// The frame as every window uses it: compact or collapsing close, captions only while open,
// jumping or sliding.
class TestSplitViewFrame final : public QObject
{
    Q_OBJECT

    struct Window
    {
        plat::Form form;
        plat::SplitViewFrame *frame = nullptr;
        // opened defaults to 115, the width every open check compares against.
        explicit Window(bool animated, int opened = 115)
        {
            form.resize(800, 600);
            plat::SplitViewFrameSettings s;
            s.animated = animated;
            s.openedWidth = opened;
            s.actions = {new plat::Action(QStringLiteral("actExit"), QStringLiteral("&Exit"), &form)};
            frame = new plat::SplitViewFrame(form, s);
            form.show();
        }
        // Only the first category button is read: text beside the icon means captions show, and
        // any other button style counts as hidden.
        bool captions() const
        {
            return frame->CategoryButtons1->button(0)->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
        }
    };

private Q_SLOTS:
    void compactCloseAndOpenJump()
    {
        Window w(false);
        w.frame->SV->setCloseStyle(plat::SplitView::CloseStyle::Compact);
        QVERIFY(w.frame->SV->isOpen());
        QCOMPARE(w.frame->SV->width(), 115);

        w.frame->imgMenuClick();
        QCOMPARE(w.frame->SV->width(), 55);
        QCOMPARE(w.frame->CategoryButtons1->width(), 55);
        QCOMPARE(w.frame->CategoryButtons1->button(0)->width(), 55); // the picture is not cut
        QVERIFY(!w.captions());

        w.frame->imgMenuClick();
        QCOMPARE(w.frame->SV->width(), 115);
        QCOMPARE(w.frame->CategoryButtons1->width(), 115);
        QCOMPARE(w.frame->CategoryButtons1->button(0)->width(), 115);
        QVERIFY(w.captions());
    }

    void collapseKeepsButtonWidth()
    {
        // The designed close style: closing collapses the bar and hides captions only.
        Window w(false);
        w.frame->imgMenuClick();
        QCOMPARE(w.frame->SV->width(), 0);
        QCOMPARE(w.frame->CategoryButtons1->width(), 115);
        QVERIFY(!w.captions());
    }

    void animatedCaptionsShowWhenOpeningBegins()
    {
        Window w(true, 105);
        w.frame->SV->setCloseStyle(plat::SplitView::CloseStyle::Compact);
        w.frame->imgMenuClick();
        QVERIFY(w.captions()); // still closing: captions stay until it has ended
        // QTRY_COMPARE re-checks until the slide ends or Qt Test's default timeout passes, so
        // reaching 55 means closing has finished.
        QTRY_COMPARE(w.frame->SV->width(), 55);
        QVERIFY(!w.captions());

        w.frame->imgMenuClick();
        QVERIFY(w.captions()); // opening has begun
        // Checked mid-slide: captions already show while the width is still below the 105 opened
        // width.
        QVERIFY(w.frame->SV->width() < 105);
        QTRY_COMPARE(w.frame->SV->width(), 105);
    }
};

QTEST_MAIN(TestSplitViewFrame)
#include "tst_splitviewframe.moc"
