#include "console/Startup.h"
#include "console/VLAbout.h"
#include "console/VLBGEditScr.h"
#include "console/VLEditSch.h"
#include "console/VLEditSong.h"
#include "console/VLNewSong.h"
#include "console/VLQSet.h"
#include "console/VLSetup.h"
#include "console/VLVerseSel.h"
#include "platform/ui/application.h"
#include "platform/ui/screens.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/windowchecks.h"

#include <QTest>

using namespace WindowChecks;

// The main window and every modal form on a real X server, run once without and once under a
// window manager: centred by their outer frame, the dialogs kept above the main window.
class TestFormPlacement final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_answers = std::make_unique<ScriptedResponder>(); // no installation: start-up errors land here
        startVellora(*plat::Application::instance());
        MainForm->show();
        QVERIFY(waitFramed(*MainForm));
    }

    void cleanupTestCase()
    {
        stopVellora();
        m_answers.reset();
    }

    void mainWindowCentredOnItsFrame()
    {
        QTRY_COMPARE(frameText(*MainForm), centredFrameText(firstMonitor(), *MainForm));
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"NewSongScreen", "EditSongScreen", "EditScheduleSong", "BackgroundEdit",
                                 "AboutForm", "SetupForm", "SelectVerse", "QuickSetup"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // On the main window's monitor. Each is shown twice: a second showing starts from the
    // frame the first one had.
    void dialogs()
    {
        QFETCH(QString, name);
        plat::Form *const forms[] = {NewSongScreen, EditSongScreen, EditScheduleSong, BackgroundEdit,
                                     AboutForm, SetupForm, SelectVerse, QuickSetup};
        plat::Form *form = nullptr;
        for (plat::Form *f : forms)
            if (f->objectName() == name)
                form = f;
        QVERIFY2(form, qPrintable(name));
        for (int showing = 1; showing <= 2; ++showing) {
            showThroughSeam(*m_answers, *form);
            QVERIFY(waitFramed(*form));
            QTRY_COMPARE(frameText(*form), centredFrameText(firstMonitor(), *form));
            QCOMPARE(transientFor(*form), MainForm->winId());
            form->hide();
        }
    }

private:
    static QRect firstMonitor() { return plat::Screens::monitors().constFirst(); }

    std::unique_ptr<ScriptedResponder> m_answers;
};

int main(int argc, char **argv)
{
    plat::Application app(argc, argv);
    TestFormPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formplacement.moc"
