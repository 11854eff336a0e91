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
#include "platform/ui/dialogs.h"
#include "platform/ui/screens.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/windowchecks.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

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

    // The real boxes, each closed as soon as it is framed: a message over the main window, and a
    // message and a folder dialog asked for from inside a modal form belong to that form.
    void messagesAndFileDialogsBelongToTheWindowBelow()
    {
        plat::Dialogs::setResponder(nullptr);
        const auto restore = qScopeGuard([this] { plat::Dialogs::setResponder(m_answers.get()); });
        plat::MessageRequest message;
        message.text = QStringLiteral("A question");
        message.plain = true;
        QCOMPARE(ownerOfNextBox([&] { plat::Dialogs::message(message); }),
                 MainForm->winId());

        WId insideForm = 0;
        WId folderInsideForm = 0;
        QTimer::singleShot(0, AboutForm, [&] {
            QVERIFY(waitFramed(*AboutForm));
            insideForm = ownerOfNextBox([&] { plat::Dialogs::message(message); });
            plat::FileRequest folder;
            folder.kind = plat::FileRequest::Kind::Folder;
            folderInsideForm = ownerOfNextBox([&] { plat::Dialogs::file(folder); });
            AboutForm->hide();
        });
        plat::Dialogs::showModal(*AboutForm);
        QCOMPARE(insideForm, AboutForm->winId());
        QCOMPARE(folderInsideForm, AboutForm->winId());
    }

private:
    // Runs `ask`, which opens a real modal box, and answers with the window the box is
    // transient for once it is framed; the box is then closed.
    template<typename Ask>
    static WId ownerOfNextBox(Ask ask)
    {
        QWidget *const below = QApplication::activeModalWidget();
        WId owner = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || box == below || !waitFramed(*box))
                return;
            poll.stop();
            owner = transientFor(*box);
            box->close();
        });
        poll.start(20);
        ask();
        return owner;
    }

    static QRect firstMonitor() { return plat::Screens::monitors().constFirst(); }

    std::unique_ptr<ScriptedResponder> m_answers;
};

VELLORA_TEST_MAIN(TestFormPlacement)

#include "tst_formplacement.moc"
