/*
 * Checks how plat::Screens::centreOnMonitor places a window of a given outer size on a monitor
 * rectangle, with halves rounded to even, over negative, offset and oversized cases.
 */
#include "platform/ui/screens.h"

#include <QTest>

class TestWindowPlacement final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void centres_data()
    {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("expected");
        // 861 / 2 = 430.5 goes to the even 430; 443 / 2 = 221.5 goes to 222.
        QTest::newRow("ties to even") << QRect(0, 0, 1920, 1080) << QSize(1059, 637) << QPoint(430, 222);
        QTest::newRow("monitor left of the origin") << QRect(-1920, 0, 1920, 1080) << QSize(1059, 637)
                                                    << QPoint(-1920 + 430, 222);
        QTest::newRow("222.5 goes to 222") << QRect(0, 0, 1000, 1000) << QSize(555, 555) << QPoint(222, 222);
        // The window is wider and taller than the monitor, so the offsets go negative: (800 -
        // 1059) / 2 = -129.5 goes to -130 and (600 - 637) / 2 = -18.5 goes to -18, each the even
        // neighbour.
        QTest::newRow("larger than the monitor") << QRect(0, 0, 800, 600) << QSize(1059, 637) << QPoint(-130, -18);
        QTest::newRow("second monitor") << QRect(1920, 0, 1920, 1080) << QSize(1000, 600) << QPoint(2380, 240);
    }

    void centres()
    {
        QFETCH(QRect, monitor);
        QFETCH(QSize, outer);
        QFETCH(QPoint, expected);
        QCOMPARE(plat::Screens::centreOnMonitor(monitor, outer), expected);
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
