#include "console/Startup.h"
#include "console/VLAbout.h"
#include "console/VLBGEditScr.h"
#include "console/VLEditSch.h"
#include "console/VLEditSong.h"
#include "console/VLNewSong.h"
#include "console/VLMForm.h"
#include "console/VLQSet.h"
#include "console/VLScreenU.h"
#include "console/VLSetup.h"
#include "console/VLVerseSel.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/panel.h"
#include "platform/ui/screens.h"
#include "tests/support/pointer.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/windowchecks.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <utility>

using namespace WindowChecks;

// The main window and every modal form on a real X server, run once without and once under a
// window manager: centred by their outer frame, the dialogs kept above the main window, each
// titled with its caption alone; and a bar button under the real pointer.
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
        QCOMPARE(netWmName(*MainForm), QStringLiteral("QV Vellora"));
        QCOMPARE(netWmName(*DisplayScreen), QStringLiteral("DisplayScreen"));
    }

    // A "Show" bar button shows its hot picture while the real pointer is over it, and after a
    // click no longer once the pointer has left it, though it keeps the focus.
    void barButtonLightsUnderThePointer()
    {
        // Without an installation the preview shows its presentation page: its bar's right button.
        QVERIFY(MainForm->Button13->isVisible());
        plat::Button &button = *MainForm->Button13;
        const double lit = (blueness(MainForm->BtnImageList->pixmap(0).toImage())
                            + blueness(MainForm->BtnImageList->pixmap(1).toImage())) / 2;
        const QPoint away = MainForm->Panel16->mapToGlobal(QPoint(130, 13));
        const QPoint over = button.mapToGlobal(button.rect().center());
        QVERIFY(Pointer::moveTo(away));
        QTRY_VERIFY(blueness(onScreen(button)) < lit);
        QVERIFY(Pointer::moveTo(over));
        QTRY_VERIFY(blueness(onScreen(button)) > lit);
        QVERIFY(Pointer::click());
        QTRY_VERIFY(button.hasFocus());
        QVERIFY(Pointer::moveTo(away));
        QTRY_VERIFY(blueness(onScreen(button)) < lit);
        QVERIFY(button.hasFocus());
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        const std::pair<const char *, const char *> forms[] = {
            {"NewSongScreen", "New Song Screen"},
            {"EditSongScreen", "Edit Song Screen"},
            {"EditScheduleSong", "Edit Schedule Song or Verses"},
            {"BackgroundEdit", "Load and Edit Backgrounds"},
            {"AboutForm", "About Vellora"},
            {"SetupForm", "Setup Form"},
            {"SelectVerse", "Select Verse"},
            {"QuickSetup", "Setup"},
        };
        for (const auto &[name, title] : forms)
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(title);
    }

    // On the main window's monitor. Each is shown twice: a second showing starts from the
    // frame the first one had.
    void dialogs()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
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
            QCOMPARE(netWmName(*form), title); // the caption alone, as the window manager reads it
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

    // How much bluer than red a picture is on the whole: the bar buttons' hot picture is blue.
    static double blueness(const QImage &image)
    {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        double sum = 0;
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                sum += qBlue(rgb.pixel(x, y)) - qRed(rgb.pixel(x, y));
        return sum / (double(rgb.width()) * rgb.height());
    }

    // The middle of a button, where its picture lies, as the X server shows it.
    static QImage onScreen(const QWidget &button)
    {
        const QRect middle = button.rect().adjusted(6, 4, -6, -4);
        const QPoint at = button.mapToGlobal(middle.topLeft());
        return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), middle.width(), middle.height()).toImage();
    }

    std::unique_ptr<ScriptedResponder> m_answers;
};

VELLORA_TEST_MAIN(TestFormPlacement)

#include "tst_formplacement.moc"
