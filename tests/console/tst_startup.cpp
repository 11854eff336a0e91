/*
 * Runs the program's start-up on installations the test builds in a temporary folder: a song
 * database with reference values, plus a packet row naming the application. startVellora creates
 * the global forms and the data module, and the tests then inspect those globals, show the main
 * form and drive clicks and actions. A ScriptedResponder records each message, beep and modal form
 * so a test can assert what the user would have seen. cleanup stops the program, deletes the
 * packet file beside the executable and clears any termination request, so tests that call no
 * install start with no packet at all.
 */
#include "console/Startup.h"
#include "console/VLBGEditScr.h"
#include "console/VLQSet.h"
#include "console/VLScreenU.h"
#include "console/VLSetup.h"
#include "controls/QVXMLReg.h"
#include "database/VLData.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/action.h"
#include "platform/ui/application.h"
#include "platform/ui/combobox.h"
#include "platform/ui/stylemanager.h"
#include "platform/ui/categorybuttons.h"
#include "platform/ui/filelistbox.h"
#include "platform/ui/mediaplayer.h"
#include "platform/ui/menubar.h"
#include "platform/ui/pagecontrol.h"
#include "platform/ui/splitview.h"
#include "platform/ui/splitviewframe.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>


// The program's start-up on an installation made by the test: the creation order, the
// first show, and the ways start-up goes on after a failure.
class TestStartup final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the application-data file beside the executable, set once in initTestCase and
    // removed after every test.
    QString m_packetPath;

    void writePacket(const QString &application, const QString &dataDir)
    {
        // The connection string puts a backslash before the file name and ends with the SQLite
        // driver id, the exact text startsOnAnInstallation expects the register to return.
        TestInstallation::writeApplicationData(application, dataDir + QStringLiteral("\\Vellora.db;DriverID=SQLite"),
                                               dataDir);
    }

    void makeDatabase(const QString &dataDir, const QString &crsize)
    {
        const QString resources = TestInstallation::createResourceFolders(dataDir + QStringLiteral("/resources"));
        // Opening for writing creates an empty hymn.mp3, the one name the main form's file list is
        // expected to show.
        QFile(resources + QStringLiteral("/Audio/hymn.mp3")).open(QIODevice::WriteOnly);
        // CRSIZE is passed as text so a test can give a non-integer, APPEARANCE names the style
        // start-up must activate, and the inserts give the two songs counted later.
        TestInstallation::createSongDatabase(
            dataDir,
            {{QStringLiteral("PROGRAMDATA"), resources}, {QStringLiteral("CRSIZE"), crsize},
             {QStringLiteral("APPEARANCE"), QStringLiteral("Auric")}},
            QStringLiteral("INSERT INTO MainSys VALUES ('Song', 2);"
                           "INSERT INTO Songs (ID, Name, Verses) VALUES (1, 'Amazing Grace', 'Verse 1'), "
                           "(2, 'Abide With Me', 'Verse 1')"));
    }

    // A song database and a packet row for `application` in a folder of its own.
    QString install(const QString &folder, const QString &application, const QString &crsize)
    {
        // Each test gets its own subfolder of the one temporary directory, so an earlier test's
        // database is never reused.
        const QString data = m_dir.filePath(folder);
        QDir().mkpath(data);
        makeDatabase(data, crsize);
        writePacket(application, data);
        return data;
    }

    static plat::Application *app() { return plat::Application::instance(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_packetPath = QCoreApplication::applicationDirPath() + QStringLiteral("/KVARegData.xml");
    }

    void cleanup()
    {
        // The termination flag is cleared here because missingRowEndsAfterStartup sets it and
        // later tests assert it is unset.
        stopVellora();
        QFile::remove(m_packetPath);
        app()->clearTerminationRequest();
    }

    void startsOnAnInstallation()
    {
        // The key matches without regard to case.
        const QString data = install(QStringLiteral("ok"), QStringLiteral("vellora screen show"), QStringLiteral("12"));
        // Created before start-up so that every message and beep raised while starting is
        // recorded.
        ScriptedResponder answers;

        startVellora(*app());
        // All six globals must exist after a successful start.
        QVERIFY(MainForm && DisplayScreen && DM1 && BackgroundEdit && SetupForm && QuickSetup);
        QVERIFY(answers.messages.isEmpty());
        QVERIFY(!app()->terminationRequested());
        // The register hands back the connection string exactly as writePacket wrote it, backslash
        // included.
        QCOMPARE(MainForm->QVXMLRegister1->ConnectionStr(), data + QStringLiteral("\\Vellora.db;DriverID=SQLite"));
        QVERIFY(DM1->SongQuery->isActive());
        QCOMPARE(DM1->SongQuery->recordCount(), 2);
        // 35 is the row height after a good start, against 0 in the missing-file test; a good
        // start also selects PageControl2's first page and hides PageControl3's tabs.
        QCOMPARE(MainForm->FRowHeight, 35);
        QCOMPARE(MainForm->PageControl2->activePageIndex(), 0);
        QVERIFY(!MainForm->PageControl3->tabsShown());
        QCOMPARE(plat::StyleManager::instance().activeStyleName(), QStringLiteral("Auric"));

        MainForm->show();
        // The list is filled from the resources folder named in the database, where makeDatabase
        // created only hymn.mp3.
        QCOMPARE(MainForm->FileListBox1->items(), QStringList{QStringLiteral("hymn.mp3")});
        QVERIFY(DisplayScreen->isVisible());
        QCOMPARE(SetupForm->StyleSelect->currentText(), QStringLiteral("Auric"));

        // The side bar closes to its compact width and shows pictures only.
        MainForm->imgMenuClick();
        QCOMPARE(MainForm->Frame->SV->width(), 55);
        MainForm->imgMenuClick();
        QCOMPARE(MainForm->Frame->SV->width(), 115);

        // Hide and Show act on the display window; Exit closes everything.
        MainForm->Button5Click();
        QVERIFY(!DisplayScreen->isVisible());
        MainForm->Button4Click();
        QVERIFY(DisplayScreen->isVisible());
        MainForm->actExit->trigger();
        QVERIFY(!MainForm->isVisible());
        QVERIFY(!DisplayScreen->isVisible());
        QVERIFY(answers.unanswered.isEmpty());
    }

    // A run that writes a setting ends with the song database closed: no journal is left.
    void aRunClosesTheSongDatabase()
    {
        const QString data = install(QStringLiteral("run"), QStringLiteral("Vellora Screen Show"), QStringLiteral("12"));
        ScriptedResponder answers;
        // Start-up runs pending events too: act once the message loop shows the main window.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, app(), [&poll] {
            if (!MainForm || !MainForm->isVisible())
                return;
            poll.stop();
            DM1->SetDefaultCR(true, 9);
            MainForm->close();
        });
        // An interval of 0 fires on every pass through the event loop.
        poll.start(0);
        QCOMPARE(runVellora(*app()), 0);
        QVERIFY(!MainForm && !DM1);
        QVERIFY(answers.messages.isEmpty());
        // With no journal file left, and with 9 read back through a new connection, the write
        // reached the database file.
        QVERIFY(!QFile::exists(data + QStringLiteral("/Vellora.db-journal")));
        plat::Connection check;
        check.setConnectionString(data + QStringLiteral("/Vellora.db;DriverID=SQLite"));
        plat::Query size;
        size.setConnection(&check);
        size.setSql(QStringLiteral("select ReferenceValue from VLRef where RefCode = 'CRSIZE'"));
        size.open();
        QCOMPARE(size.fieldByName(QStringLiteral("ReferenceValue")).asString(), QStringLiteral("9"));
    }

    // No media engine runs until a player opens its first medium; then each plays at once.
    void playersStartOnFirstUse()
    {
        // Skips rather than fails, since the clip is generated at run time with ffmpeg.
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            QSKIP("ffmpeg is not installed");
        const QString data = install(QStringLiteral("media"), QStringLiteral("Vellora Screen Show"), QStringLiteral("12"));
        const QString clip = data + QStringLiteral("/resources/Video/clip.mp4");
        QProcess ff;
        // Makes a 4-second 320x240 test-pattern video with a sine tone; -shortest ends the output
        // with the shorter input.
        ff.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=duration=4:size=320x240:rate=25"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=4"),
                  QStringLiteral("-shortest"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), clip});
        // Waits at most 60 seconds; a timeout or non-zero exit code means no clip was made.
        QVERIFY(ff.waitForFinished(60000) && ff.exitCode() == 0);
        ScriptedResponder answers;

        startVellora(*app());
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        // After show, neither window has a QMediaPlayer child yet.
        QVERIFY(MainForm->findChildren<QMediaPlayer *>().isEmpty());
        QVERIFY(DisplayScreen->findChildren<QMediaPlayer *>().isEmpty());

        for (plat::MediaPlayer *player :
             {MainForm->WindowsMediaPlayer1, MainForm->WindowsMediaPlayer2, DisplayScreen->WindowsMediaPlayer1}) {
            QVERIFY(!player->isLoaded());
            QCOMPARE(player->controls().currentPosition(), 0.0);
            // Each player in turn gets the clip, is stopped and played; a position past 0.3
            // seconds within 10 seconds shows it really plays.
            player->setURL(QStringLiteral("file://") + clip);
            player->controls().stop();
            player->controls().play();
            QTRY_VERIFY_WITH_TIMEOUT(player->controls().currentPosition() > 0.3, 10000);
            player->controls().stop();
        }
        // On failure the recorded message texts are printed.
        QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messageTexts().join(QLatin1Char('\n'))));
    }

    void missingFileKeepsTheDesignedState()
    {
        ScriptedResponder answers;
        startVellora(*app());
        // Without a packet file the register's error reaches the user as one Error message, yet
        // start-up asks for no termination.
        QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("Missing data provider or data packet")});
        QVERIFY(answers.messages.first().type == plat::MsgType::Error);
        QVERIFY(!app()->terminationRequested());
        QVERIFY(!DM1->SongQuery->isActive());
        // Row height 0, pages 1 and 2, visible tabs and the Collapse close style are the forms'
        // values left untouched by a failed start.
        QCOMPARE(MainForm->FRowHeight, 0);
        QCOMPARE(MainForm->PageControl2->activePageIndex(), 1);
        QCOMPARE(MainForm->PageControl3->activePageIndex(), 2);
        QVERIFY(MainForm->PageControl3->tabsShown());
        QVERIFY(MainForm->Frame->SV->closeStyle() == plat::SplitView::CloseStyle::Collapse);

        // No resource directory: no file list is pointed anywhere, and nothing more is said.
        MainForm->show();
        // Showing adds no second message to the one from start-up.
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY(MainForm->FileListBox1->directory().isEmpty());
        QVERIFY(MainForm->FileListBox4->directory().isEmpty());
    }

    void missingRowEndsAfterStartup()
    {
        // The packet names another program, so the lookup fails with one message, one beep and a
        // termination request, yet start-up still runs to its end.
        install(QStringLiteral("norow"), QStringLiteral("Another Program"), QStringLiteral("12"));
        ScriptedResponder answers;
        startVellora(*app());
        QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("Application Name Not Found in File")});
        QCOMPARE(answers.beeps, 1);
        QVERIFY(app()->terminationRequested());
        // Start-up completed without a database.
        QVERIFY(QuickSetup != nullptr);
        QVERIFY(!DM1->SongQuery->isActive());
        QCOMPARE(MainForm->FRowHeight, 35);
    }

    // A copyright size that is no integer is reported; the default size holds and the songs open.
    void badCopyrightSizeIsReportedAndTheSongsOpen()
    {
        // The CRSIZE value "twelve" cannot be read as an integer.
        install(QStringLiteral("badsize"), QStringLiteral("Vellora Screen Show"), QStringLiteral("twelve"));
        ScriptedResponder answers;
        startVellora(*app());
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY(answers.messages.first().text.contains(QStringLiteral("twelve")));
        QVERIFY(answers.messages.first().type == plat::MsgType::Error);
        QVERIFY(DM1->SongQuery->isActive());
        QCOMPARE(DM1->SongQuery->recordCount(), 2);
        QCOMPARE(DM1->CopyrightSize(), 12);
        QVERIFY(DM1->RefQuery->isActive());
        QVERIFY(!app()->terminationRequested());
        QVERIFY(QuickSetup != nullptr);
    }

    void menusAndSideBarAsDesigned()
    {
        ScriptedResponder answers;
        startVellora(*app());
        const plat::MenuBar *menu = MainForm->ActionMainMenuBar1;
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        QCOMPARE(menu->height(), 25);
        // A style change makes a menu bar take the height its own style wants.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // The height is still 25 after switching to Fusion, so the bar keeps its height across the
        // style change.
        QCOMPARE(menu->height(), 25);
        // Each pair is a top menu caption and an item caption, ampersands included; item() must
        // find every one.
        for (const auto &[m, item] : {std::pair{"&File", "&Exit"}, {"&File", "&Quick Set"}, {"&File", "&Setup"},
                                      {"&Schedule", "&Load"}, {"&Schedule", "&Save"}, {"&Help", "&About"}})
            QVERIFY2(menu->item(QString::fromLatin1(m), QString::fromLatin1(item)), item);
        const QStringList expected{QStringLiteral("actExit"), QStringLiteral("actEdit"), QStringLiteral("actClone"),
                                   QStringLiteral("actNew"), QStringLiteral("actEdsch"), QStringLiteral("actLoad"),
                                   QStringLiteral("actSave"), QStringLiteral("actAbout")};
        QStringList names;
        // Category buttons are compared in order, by object name, with the action names.
        for (int i = 0; i < MainForm->Frame->CategoryButtons1->buttonCount(); ++i)
            names << MainForm->Frame->CategoryButtons1->button(i)->objectName();
        QCOMPARE(names, expected);

        // The About box through the dialogs seam, from either About action.
        answers.answerModal([](plat::Form &) { return plat::ModalResult::Close; });
        answers.answerModal([](plat::Form &) { return plat::ModalResult::Close; });
        MainForm->actAbout->trigger();
        MainForm->actmAbout->trigger();
        QCOMPARE(answers.modalForms, (QList<QString>{QStringLiteral("AboutForm"), QStringLiteral("AboutForm")}));
    }
};

VELLORA_TEST_MAIN(TestStartup)

#include "tst_startup.moc"
