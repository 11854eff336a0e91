/*
 * Drives the running program's live video and PowerPoint pages through their own buttons and
 * handlers, with a ScriptedResponder collecting the message boxes the program shows and a
 * ScriptedAutomation registered as "PowerPoint.Application" logging each automation call as text.
 * initTestCase builds one installation in a temporary directory that every test shares. init
 * starts the program fresh and cleanup stops it, so each test begins with an empty automation log,
 * no failing calls and nothing handed over. Tests compare drained call logs and the form's
 * F-prefixed state flags after each click, and use handlerFailure to catch handlers whose failures
 * escape unreported.
 */
#include "console/ScheduleItem.h"
#include "console/Startup.h"
#include "console/VLMForm.h"
#include "console/VLScreenU.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/listbox.h"
#include "platform/ui/mediaplayer.h"
#include "platform/ui/pagecontrol.h"
#include "platform/ui/panel.h"
#include "tests/support/handlerfailure.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedautomation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QAccessible>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>


namespace {

// The full path the form must record for the slides: the folder "C:\Shows" that handOverSlides
// passes, joined with "talk.pptx".
const QString Slides = QStringLiteral("C:\\Shows\\PowerPoint\\talk.pptx");

// Calls one successful "Open" sends after it has created or attached to the application. The Open
// call carries the slide path followed by three flags.
const QStringList OpenCalls{
    QStringLiteral("put App.Visible=1"),
    QStringLiteral("get App.Presentations"),
    QStringLiteral("call App.Presentations.Open(C:\\Shows\\PowerPoint\\talk.pptx,1,0,1)"),
    QStringLiteral("get Presentation.SlideShowSettings"),
    QStringLiteral("call Presentation.SlideShowSettings.Run()"),
};

// What a screen reader announces for the control.
QString spokenName(QWidget *control)
{
    const QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control);
    // Returns an empty string when the widget has no accessible interface.
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

} // namespace

// The video and presentation pages of the running program, with a scripted office.
class TestLiveMedia final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The resource tree made once in initTestCase. Its Video folder holds the decodable demo clip
    // as "clip.mp4".
    QString m_resources;
    // Both scripted objects are created in init and deleted in cleanup, so message lists, logs and
    // failing sets never carry over between tests.
    ScriptedResponder *m_answers = nullptr;
    ScriptedAutomation *m_office = nullptr;

    // MainForm is only valid between startVellora in init and stopVellora in cleanup.
    TMainForm &form() { return *MainForm; }

    // The presentation item previewed and handed over, with a song after it as next-up.
    void handOverSlides()
    {
        // Row 0 is the slide file in C:\Shows and row 1 the demo clip. The double-click previews
        // row 0, and Button13 hands that preview live, which moves row 1 into the preview as
        // next-up.
        form().ListBox1->setItems({ScheduleItem::fileItem(ScheduleItem::PowerPoint, QStringLiteral("talk.pptx"),
                                                          QStringLiteral("C:\\Shows")),
                                   ScheduleItem::fileItem(ScheduleItem::Video, QStringLiteral("clip.mp4"),
                                                          m_resources)});
        form().ListBox1->setItemIndex(0);
        form().ListBox1DblClick(form().ListBox1);
        form().Button13->click();
    }

    // Hands the slides over and opens them, then drains the log so the caller sees only calls made
    // after the show is running.
    void openShow()
    {
        handOverSlides();
        form().PPTOpenBtn->click();
        QVERIFY(form().FPowerPointLoaded);
        m_office->takeLog();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The tree is created under the temporary directory, so it is removed with it when the
        // test object is destroyed.
        m_resources = TestInstallation::createResourceFolders(m_dir.filePath(QStringLiteral("res")));
        // A clip that decodes: the preview player reports an empty file as failed.
        const QString clip = QStringLiteral(VL_DEMO_DIR) + QStringLiteral("/resources/Video/Test Pattern.mp4");
        // The demo clip is copied rather than created because playback tests need a file the
        // player can decode.
        QVERIFY2(QFile::exists(clip), "make the demo first: tools/make-demo.sh <build>");
        QVERIFY(QFile::copy(clip, m_resources + QStringLiteral("/Video/clip.mp4")));
        // The song database points PROGRAMDATA at the resource tree, which is where the program
        // resolves the clip's folder.
        const QString connection = TestInstallation::createSongDatabase(
            m_dir.path(), {{QStringLiteral("PROGRAMDATA"), m_resources}, {QStringLiteral("CRSIZE"), QStringLiteral("10")}},
            QStringLiteral("INSERT INTO MainSys VALUES ('Song', 0)"));
        TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"), connection, m_dir.path());
    }

    void init()
    {
        // The responder and automation exist before startVellora, so calls made during startup are
        // already captured.
        m_answers = new ScriptedResponder;
        m_office = new ScriptedAutomation(QStringLiteral("PowerPoint.Application"));
        startVellora(*plat::Application::instance());
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    }

    void cleanup()
    {
        // The program is stopped before the objects it talks to are deleted.
        stopVellora();
        delete m_office;
        delete m_answers;
    }

    // Checks the live pages' layout: both bars, the four 51 by 24 bar buttons, the video buttons,
    // the labels, and the slide-number edit's default of 1 and its place after PPTGotoBtn in the
    // focus chain.
    void pagesAsDesigned()
    {
        for (plat::Panel *bar : {form().Panel6, form().Panel8}) {
            QCOMPARE(bar->height(), 26);
            QCOMPARE(bar->caption(), QStringLiteral("Show"));
        }
        for (plat::Button *button : {form().Button9, form().Button10, form().Button12, form().Button13})
            QCOMPARE(button->size(), QSize(51, 24));
        QCOMPARE(form().PlayBtn->geometry(), QRect(38, 84, 75, 25));
        QCOMPARE(form().RestartBtn->geometry(), QRect(138, 156, 75, 25));
        QCOMPARE(form().Label2->text(), QStringLiteral("No Video Selected"));
        QCOMPARE(form().Label2->width(), 271);
        QCOMPARE(form().Label7->text(), QStringLiteral("Not Selected"));
        QCOMPARE(form().Edit1->geometry(), QRect(156, 102, 75, 21));
        QCOMPARE(form().Edit1->text(), QStringLiteral("1"));
        QCOMPARE(form().PPTGotoBtn->nextInFocusChain(), form().Edit1);
    }

    // Walks one show through hand-over, open, navigation, reopen and close, checking the exact
    // automation calls at each step.
    void runsTheSlideShow()
    {
        QCOMPARE(spokenName(form().Label7), QStringLiteral("Not Selected"));
        handOverSlides();
        QCOMPARE(form().Label7->text(), QStringLiteral("talk.pptx"));
        QCOMPARE(spokenName(form().Label7), QStringLiteral("talk.pptx"));
        QCOMPARE(spokenName(form().Label4), QStringLiteral("talk.pptx"));
        QCOMPARE(form().FCurrentPPT, Slides);
        QCOMPARE(form().PageControl5->activePageIndex(), 2);
        QCOMPARE(form().PageControl3->activePageIndex(), 1); // the next-up video previewed
        QCOMPARE(m_office->takeLog(), QStringList()); // a hand-over starts nothing

        form().PPTOpenBtn->click();
        // With nothing running, the first open begins with "create".
        QCOMPARE(m_office->takeLog(), QStringList{QStringLiteral("create")} + OpenCalls);
        QVERIFY(form().FPowerPointLoaded);
        // The display window stays hidden while the show runs, and "Close" shows it again at the
        // later check.
        QVERIFY(!DisplayScreen->isVisible());

        form().PPTNextBtn->click();
        form().PPTPreviousBtn->click();
        form().Edit1->setText(QStringLiteral("3"));
        form().PPTGotoBtn->click();
        const QString view = QStringLiteral("Presentation.SlideShowWindow.View");
        // Every navigation click fetches the slide show window and its view afresh before the one
        // call; GoToSlide takes the number parsed from Edit1.
        QCOMPARE(m_office->takeLog(),
                 (QStringList{"get Presentation.SlideShowWindow", "get " + view, "call " + view + ".Next()",
                              "get Presentation.SlideShowWindow", "get " + view, "call " + view + ".Previous()",
                              "get Presentation.SlideShowWindow", "get " + view, "call " + view + ".GoToSlide(3)"}));

        // A second "Open" drops the first show and opens the file again, attaching when it runs.
        m_office->state().running = true;
        form().PPTOpenBtn->click();
        // With the application marked as running, the reopen logs "active" instead of "create",
        // then the same open sequence.
        QCOMPARE(m_office->takeLog(), QStringList{QStringLiteral("active")} + OpenCalls);

        form().PPTCloseBtn->click();
        QCOMPARE(m_office->takeLog(), QStringList{QStringLiteral("call App.Quit()")});
        QVERIFY(!form().FPowerPointLoaded);
        QVERIFY(DisplayScreen->isVisible());
        form().PPTNextBtn->click(); // nothing runs: nothing sent
        QCOMPARE(m_office->takeLog(), QStringList());
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    // A failing Open is reported to the operator, while a failing create escapes the handler
    // unreported; both leave the show unloaded.
    void refusedOpenIsReported()
    {
        m_office->state().failing = {QStringLiteral("Open")};
        form().PPTOpenBtn->click(); // nothing handed over: an empty path
        QCOMPARE(m_answers->messageTexts(), QStringList{QStringLiteral("PowerPoint Display Error...")});
        const QStringList log = m_office->takeLog();
        // The log stops at the refused Open with its empty path, so the slide show settings are
        // never touched; the size check rules out any later calls.
        QCOMPARE(log.mid(0, 4), (QStringList{"create", "put App.Visible=1", "get App.Presentations",
                                            "call App.Presentations.Open(,1,0,1)"}));
        QCOMPARE(log.size(), 4);
        QVERIFY(!form().FPowerPointLoaded);
        QVERIFY(DisplayScreen->isVisible());

        m_office->state().failing = {QStringLiteral("create")};
        // handlerFailure calls the handler directly and returns the text of the failure that left
        // it, compared here.
        QCOMPARE(handlerFailure([this] { form().PPTOpenBtnClick(); }), QStringLiteral("scripted failure of create"));
        QVERIFY(!form().FPowerPointLoaded);
    }

    // Shows which failures escape their handlers and what state each one leaves behind.
    void unguardedFailuresKeepTheState()
    {
        form().Edit1->setText(QStringLiteral("x"));
        // The conversion of Edit1 fails before any automation call, and with no show loaded a
        // valid number sends nothing either.
        QCOMPARE(handlerFailure([this] { form().PPTGotoBtnClick(); }), QStringLiteral("'x' is not a valid integer value"));
        form().Edit1->setText(QStringLiteral("2"));
        form().PPTGotoBtn->click(); // no show: nothing sent
        QCOMPARE(m_office->takeLog(), QStringList());

        // "Close" with nothing opened restores the display, then fails at the quit.
        DisplayScreen->hide();
        // Display restoration comes before the Quit call, so the screen is visible again even
        // though the quit fails.
        QCOMPARE(handlerFailure([this] { form().PPTCloseBtnClick(); }),
                 QStringLiteral("Variant does not reference an automation object"));
        QVERIFY(DisplayScreen->isVisible());

        openShow();
        form().Edit1->setText(QStringLiteral("x"));
        QCOMPARE(handlerFailure([this] { form().PPTGotoBtnClick(); }), QStringLiteral("'x' is not a valid integer value"));
        // Even with a show running, a bad slide number sends nothing.
        QCOMPARE(m_office->takeLog(), QStringList());

        // A failing quit keeps the show marked as running; the next hand-over tries again.
        m_office->state().failing = {QStringLiteral("Quit")};
        QCOMPARE(handlerFailure([this] { form().PPTCloseBtnClick(); }), QStringLiteral("scripted failure of Quit"));
        QVERIFY(form().FPowerPointLoaded);
        m_office->takeLog();
        // Panel6's double-click, another live hand-over path, retries the quit because
        // FPowerPointLoaded is still set, and fails the same way.
        QCOMPARE(handlerFailure([this] { form().Panel6DblClick(form().Panel6); }), QStringLiteral("scripted failure of Quit"));
        QCOMPARE(m_office->takeLog(), QStringList{QStringLiteral("call App.Quit()")});
        m_office->state().failing.clear();
        // With the failure cleared, the retried quit succeeds and the show is finally marked
        // closed.
        form().Panel6DblClick(form().Panel6);
        QVERIFY(!form().FPowerPointLoaded);
    }

    // A video handed over while slides run quits the office application, restores the display and
    // switches the live page to video.
    void videoHandOverEndsTheShow()
    {
        openShow();
        form().ListBox1->setItemIndex(1);
        form().ListBox1DblClick(form().ListBox1);
        // Button12 hands the previewed row 1, the clip, to the live page.
        form().Button12->click();
        QCOMPARE(m_office->takeLog(), QStringList{QStringLiteral("call App.Quit()")});
        QVERIFY(!form().FPowerPointLoaded);
        QVERIFY(DisplayScreen->isVisible());
        QCOMPARE(form().PageControl5->activePageIndex(), 1);
        QCOMPARE(form().Label2->text(), QStringLiteral("clip.mp4"));
        QCOMPARE(spokenName(form().Label2), QStringLiteral("clip.mp4"));
        // The live video path is the one the preview player was given. FVideoLoaded stays false
        // until "Play".
        QCOMPARE(form().FCurrentVideo, form().WindowsMediaPlayer2->URL());
        QVERIFY(!form().FVideoLoaded);
    }

    // The display player is driven even when nothing was handed over: "Play" with an empty URL
    // still marks the video loaded and shows the player chrome-free and stretched.
    void videoButtonsDriveTheDisplayPlayer()
    {
        plat::MediaPlayer &player = *DisplayScreen->WindowsMediaPlayer1;
        form().PlayBtn->click(); // nothing handed over: an empty URL
        QCOMPARE(player.URL(), QString());
        QVERIFY(form().FVideoLoaded);
        QVERIFY(player.isVisibleTo(DisplayScreen));
        QCOMPARE(player.uiMode(), QStringLiteral("none"));
        QVERIFY(player.stretchToFit());

        form().StopBtn->click();
        QVERIFY(!form().FVideoLoaded);
        QVERIFY(!player.isVisibleTo(DisplayScreen));

        // Any button but "Stop" marks the player as used: the next hand-over stops it.
        form().HideBtn->click();
        // "Hide" sets FVideoLoaded again, so the slide hand-over below must stop the player and
        // show the display.
        QVERIFY(form().FVideoLoaded);
        DisplayScreen->hide();
        handOverSlides();
        QVERIFY(!form().FVideoLoaded);
        QVERIFY(DisplayScreen->isVisible());
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    // The demo's clip played on the display player: "Play" always starts at the hand-over
    // position, "Resume" where the player stands.
    void videoButtonsPlayTheClip()
    {
        // The preview player is started and left running past one second, so the hand-over has a
        // non-zero position to record.
        plat::MediaPlayer &preview = *form().WindowsMediaPlayer2;
        plat::MediaPlayer &player = *DisplayScreen->WindowsMediaPlayer1;
        form().ListBox1->setItems(
            {ScheduleItem::fileItem(ScheduleItem::Video, QStringLiteral("clip.mp4"), m_resources)});
        form().ListBox1->setItemIndex(0);
        form().ListBox1DblClick(form().ListBox1);
        preview.controls().play();
        QTRY_VERIFY(preview.controls().currentPosition() > 1.0);
        form().Button12->click();
        const double handOver = form().FVideoPosition;
        QVERIFY(handOver > 1.0);
        // Handing over stops the preview player.
        QVERIFY(!preview.isPlaying());

        form().PlayBtn->click();
        QCOMPARE(player.URL(), form().FCurrentVideo);
        QTRY_VERIFY(player.isPlaying());
        // The 0.05 second margin allows for the player settling slightly before the recorded
        // position.
        QVERIFY(player.controls().currentPosition() >= handOver - 0.05);
        QTRY_VERIFY(player.controls().currentPosition() > handOver + 0.5);

        form().PauseBtn->click();
        QTRY_VERIFY(!player.isPlaying());
        const double paused = player.controls().currentPosition();
        // "Play" after a pause jumps back to the hand-over position. Because paused is above
        // handOver + 0.5, a restart lands at least 0.3 seconds under paused - 0.2, which a resume
        // could never reach.
        form().PlayBtn->click();
        // Continuing from the pause would never fall below it.
        QTRY_VERIFY(player.isPlaying() && player.controls().currentPosition() < paused - 0.2);
        QVERIFY(player.controls().currentPosition() >= handOver - 0.05);

        QTRY_VERIFY(player.controls().currentPosition() > handOver + 0.5);
        form().PauseBtn->click();
        QTRY_VERIFY(!player.isPlaying());
        const double pausedAgain = player.controls().currentPosition();
        // "Resume" continues from where the player was paused instead of from the hand-over
        // position.
        form().ResumeBtn->click();
        QTRY_VERIFY(player.isPlaying());
        QVERIFY(player.controls().currentPosition() >= pausedAgain - 0.05);
        QTRY_VERIFY(player.controls().currentPosition() > pausedAgain + 0.2);

        form().StopBtn->click();
        QVERIFY(!player.isPlaying());
        QVERIFY(!player.isVisibleTo(DisplayScreen));
        QVERIFY(!form().FVideoLoaded);
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    // The live page never plays a video other than the one its label names, and a video that
    // cannot play says so on the first "Play".
    void brokenVideosAreReported_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("failure");
        QTest::newRow("missing") << QStringLiteral("Missing.mp4") << QStringLiteral("Cannot open the medium");
        QTest::newRow("no video") << QStringLiteral("broken.mp4") << QStringLiteral("Cannot play the medium");
    }

    void brokenVideosAreReported()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, failure);
        // 4096 bytes of 'x' make a file that exists but holds no playable video.
        QFile junk(m_resources + QStringLiteral("/Video/broken.mp4"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        plat::MediaPlayer &player = *DisplayScreen->WindowsMediaPlayer1;
        form().ListBox1->setItems({ScheduleItem::fileItem(ScheduleItem::Video, QStringLiteral("clip.mp4"), m_resources),
                                   ScheduleItem::fileItem(ScheduleItem::Video, fileName, m_resources)});
        form().ListBox1->setItemIndex(0);
        form().ListBox1DblClick(form().ListBox1);
        // The clip is made live and playing first, so the broken video has to replace a player
        // that is already running.
        form().Button12->click(); // the clip goes live, the broken video is previewed
        form().PlayBtn->click();
        QTRY_VERIFY(player.isPlaying());

        // The second hand-over moves the broken row live; label and path must name it before
        // "Play" is pressed.
        form().Button12->click();
        QCOMPARE(form().Label2->text(), fileName);
        QVERIFY(form().FCurrentVideo.endsWith(fileName));
        // Earlier messages are cleared so exactly the one report from this "Play" is counted.
        m_answers->messages.clear();
        form().PlayBtn->click();
        const QStringList reported = m_answers->messageTexts();
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().startsWith(failure) && reported.first().contains(fileName), qPrintable(reported.first()));
        // The player was switched to the broken video's URL and is stopped, not left playing the
        // earlier clip.
        QCOMPARE(player.URL(), form().FCurrentVideo);
        QVERIFY(!player.isPlaying());
        QVERIFY(!form().FVideoLoaded);
    }
};

VELLORA_TEST_MAIN(TestLiveMedia)

#include "tst_livemedia.moc"
