// The setup tool's window and its About box on a real X server, without and under a window
// manager: centred by their outer frame on the primary monitor, the box kept above the window,
// each titled with its caption alone.
#include "setup-tool/DSAbout.h"
#include "setup-tool/DSMain.h"
#include "setup-tool/DSStartup.h"

#include "platform/ui/application.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/windowchecks.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace WindowChecks;

class TestSetupToolPlacement final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void centredAndOwned()
    {
        QTemporaryDir folder; // no application data: the tool reports it and shows its window
        QVERIFY(QDir::setCurrent(folder.path()));
        ScriptedResponder answers;
        startVLDataSet(*plat::Application::instance());
        const QRect primary = QGuiApplication::primaryScreen()->geometry();

        MainForm->show();
        QVERIFY(waitFramed(*MainForm));
        QTRY_COMPARE(frameText(*MainForm), centredFrameText(primary, *MainForm));

        showThroughSeam(answers, *AboutForm);
        QVERIFY(waitFramed(*AboutForm));
        QTRY_COMPARE(frameText(*AboutForm), centredFrameText(primary, *AboutForm));
        QCOMPARE(transientFor(*AboutForm), MainForm->winId());

        // The titles the window manager reads are the captions alone.
        QCOMPARE(netWmName(*MainForm), QStringLiteral("Setup Vellora Data File"));
        QCOMPARE(netWmName(*AboutForm), QStringLiteral("About Vellora"));
        stopVLDataSet();
    }
};

VELLORA_TEST_MAIN(TestSetupToolPlacement)

#include "tst_setuptoolplacement.moc"
