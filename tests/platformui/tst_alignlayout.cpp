/*
 * Checks a docking panel's geometry. Top and bottom strips span the full width, a left strip takes
 * the height between them, and the client child fills the rest. A child anchored right keeps its
 * distance from the right edge as the panel grows.
 */
#include "platform/ui/panel.h"

#include <QTest>

// Docking as the forms are designed: strips first, the client child last, whatever the order
// in which they were added.
class TestAlignLayout final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clientFillsWhatTheStripsLeave()
    {
        plat::Panel panel;
        panel.resize(300, 200);
        auto *client = new QWidget;
        auto *top = new QWidget;
        auto *bottom = new QWidget;
        auto *left = new QWidget;
        top->resize(10, 20);
        bottom->resize(10, 30);
        left->resize(40, 10);
        panel.dock(client, plat::Align::Client); // added first, laid out last
        panel.dock(bottom, plat::Align::Bottom);
        panel.dock(left, plat::Align::Left);
        panel.dock(top, plat::Align::Top);
        panel.relayout();
        QCOMPARE(top->geometry(), QRect(0, 0, 300, 20));
        QCOMPARE(bottom->geometry(), QRect(0, 170, 300, 30));
        QCOMPARE(left->geometry(), QRect(0, 20, 40, 150));
        // The height of 200 minus 20 and 30 leaves 150 rows from y 20; the width of 300 minus the
        // left strip's 40 leaves 260 from x 40.
        QCOMPARE(client->geometry(), QRect(40, 20, 260, 150));
    }

    void rightAnchoredChildKeepsItsGap()
    {
        plat::Panel panel;
        panel.resize(400, 50);
        auto *button = new QWidget;
        panel.place(button, QRect(300, 8, 75, 25), true, 400);
        panel.resize(600, 50);
        panel.relayout();
        // The gap at design width 400 is 400 - (300 + 75) = 25, so at 600 the button starts at 600
        // - 25 - 75 = 500.
        QCOMPARE(button->geometry(), QRect(500, 8, 75, 25));
    }
};

QTEST_MAIN(TestAlignLayout)
#include "tst_alignlayout.moc"
