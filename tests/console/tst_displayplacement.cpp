#include "console/Startup.h"
#include "console/VLScreenU.h"
#include "platform/ui/application.h"
#include "platform/ui/screens.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// On a real X server with two monitors side by side: the main window centred on the first,
// the display screen covering the second, and placed there again at every activation.
class TestDisplayPlacement final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesWindowsOnTheirMonitors()
    {
        const QList<QRect> monitors = plat::Screens::monitors();
        if (monitors.size() < 2)
            QSKIP("needs two monitors");
        ScriptedResponder answers; // no installation: the start-up errors are answered here
        startVellora(*plat::Application::instance());
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        QVERIFY(QTest::qWaitForWindowExposed(DisplayScreen));
        QTRY_COMPARE(DisplayScreen->geometry(), monitors.at(1));
        const QRect main = MainForm->frameGeometry();
        QVERIFY2(monitors.at(0).contains(main.center(), true), qPrintable(QStringLiteral("%1,%2").arg(main.x()).arg(main.y())));
        QVERIFY(qAbs(main.center().x() - monitors.at(0).center().x()) <= 1);

        // Moved away, it comes back when it is activated again.
        DisplayScreen->setGeometry(0, 0, 632, 383);
        DisplayScreen->activateWindow();
        DisplayScreen->FormActivate();
        QTRY_COMPARE(DisplayScreen->geometry(), monitors.at(1));

        // A screenshot of the main window for people to look at.
        MainForm->grab().save(QStringLiteral("mainwindow.png"));
        stopVellora();
    }
};

VELLORA_TEST_MAIN(TestDisplayPlacement)

#include "tst_displayplacement.moc"
