/*
 * Starts the whole program against a throwaway installation whose database names the default
 * background, then checks where that background ends up. install writes a fresh numbered
 * installation for each test. startVellora builds the forms, including the global BackgroundEdit,
 * MainForm and DisplayScreen. cleanup stops the program, deletes the file at m_packetPath and
 * clears the termination request before the next test starts. The tests cover a system default, a
 * file default, a damaged file, and when the shared system pictures get decoded.
 */
#include "console/SectionPainter.h"
#include "console/Startup.h"
#include "console/VLBGEditScr.h"
#include "console/VLMForm.h"
#include "console/VLScreenU.h"
#include "console/VLSetup.h"
#include "platform/data/connection.h"
#include "platform/ui/application.h"
#include "platform/ui/image.h"
#include "tests/background/samplepictures.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The default background at start: resolved into the dialog's "Default" picture when the
// dialog is created, then shown by the main window's first show; "Black" draws Image1.
class TestBackgroundStartup final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // A file next to the test executable; cleanup deletes it after every test.
    QString m_packetPath;
    // Counts installations so each gets its own folder: the first is m_dir/1, the next m_dir/2.
    int m_installations = 0;

    // An installation whose default background is `background`.
    void install(const QString &background)
    {
        const QString data = m_dir.filePath(QString::number(++m_installations));
        QVERIFY(QDir().mkpath(data));
        TestInstallation::createResourceFolders(data);
        // PROGRAMDATA points the database at this installation's folder; BACKGROUND holds the
        // default reference under test.
        const QString connection = TestInstallation::createSongDatabase(
            data, {{QStringLiteral("PROGRAMDATA"), data}, {QStringLiteral("BACKGROUND"), background}});
        TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"), connection, data);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_packetPath = QCoreApplication::applicationDirPath() + QStringLiteral("/KVARegData.xml");
    }

    void cleanup()
    {
        stopVellora();
        QFile::remove(m_packetPath);
        // Clears the request so it does not carry into the next test's start.
        plat::Application::instance()->clearTerminationRequest();
    }

    // Runs first: the system pictures stay decoded for the rest of the process once used.
    void systemPicturesDecodeOnFirstUse()
    {
        // Needs the real JPEG resources, because the frame is compared against the decoded file.
        if (!QFile::exists(QStringLiteral(":/images/system/Image4.jpg")))
            QSKIP("the system images are not in this build's resources");
        install(QStringLiteral("SYSIMAGEImage3"));
        ScriptedResponder answers;
        startVellora(*plat::Application::instance());
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        BackgroundEdit->show();
        QVERIFY(QTest::qWaitForWindowExposed(BackgroundEdit));
        // Painted as thumbnails and as the live background, none decoded at full size.
        const plat::Image *system[] = {BackgroundEdit->Image1, BackgroundEdit->Image2, BackgroundEdit->Image3,
                                       BackgroundEdit->Image4, BackgroundEdit->Image5, BackgroundEdit->Image6,
                                       BackgroundEdit->Image7, BackgroundEdit->Image8, BackgroundEdit->Image9};
        // hasPicture without pictureDecoded: each cell holds its picture but has not decoded it,
        // even after painting.
        for (const plat::Image *image : system)
            QVERIFY2(image->hasPicture() && !image->pictureDecoded(), qPrintable(image->objectName()));
        QVERIFY(MainForm->Image2->hasPicture() && !MainForm->Image2->pictureDecoded());

        // Chosen in the dialog, then drawn by the display: the one picture, decoded once, as
        // the file holds it.
        BackgroundEdit->ImageClick(BackgroundEdit->Image4);
        BackgroundEdit->hide();
        // Resolving Image4 for the main window shares the dialog's picture rather than loading it
        // again.
        BackgroundEdit->GetImage(QStringLiteral("SYSIMAGEImage4"), MainForm->Image2);
        DisplayScreen->ImageToScreen();
        // Only what was chosen and drawn is decoded; Image5, checked below, stays undecoded.
        QVERIFY(BackgroundEdit->Image4->pictureDecoded() && BackgroundEdit->Image10->pictureDecoded());
        QCOMPARE(MainForm->Image2->picture().cacheKey(), BackgroundEdit->Image4->picture().cacheKey());
        QCOMPARE(BackgroundEdit->Image10->picture().cacheKey(), BackgroundEdit->Image4->picture().cacheKey());
        // The expected frame is black, with the JPEG drawn by the same painter the display uses.
        QImage expected(DisplayScreen->frame().size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        TSectionPainter::drawPicture(expected, QImage(QStringLiteral(":/images/system/Image4.jpg"), "JPEG"));
        QCOMPARE(DisplayScreen->frame(), expected);
        QVERIFY(!BackgroundEdit->Image5->pictureDecoded());
        QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messageTexts().join(QLatin1Char('\n'))));
    }

    void systemDefaultReachesTheMainWindow()
    {
        install(QStringLiteral("SYSIMAGEImage3"));
        ScriptedResponder answers;
        startVellora(*plat::Application::instance());
        QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messageTexts().join(QLatin1Char('\n'))));

        // Shared with the system image, not decoded again; the selection reflects it.
        QCOMPARE(BackgroundEdit->Image11->picture().cacheKey(), BackgroundEdit->Image3->picture().cacheKey());
        QVERIFY(BackgroundEdit->IsSys());
        QCOMPARE(BackgroundEdit->CurrentSysImage(), QStringLiteral("SYSIMAGEImage3"));

        MainForm->show();
        // On its first show the main window takes the Default picture into both Image3 and Image2,
        // as the same shared image.
        QCOMPARE(MainForm->Image3->picture().cacheKey(), BackgroundEdit->Image11->picture().cacheKey());
        QCOMPARE(MainForm->Image2->picture().cacheKey(), BackgroundEdit->Image11->picture().cacheKey());

        // "Black" draws the black system image over the whole display.
        DisplayScreen->ImageToScreen();
        const QColor live(DisplayScreen->frame().pixel(10, 10));
        // The default here is Image3, and the sampled pixel must match the plain colour expected
        // of that image.
        QVERIFY2(live.red() < 8 && qAbs(live.green() - 102) < 8 && live.blue() > 247, qPrintable(live.name()));
        DisplayScreen->BlackScreen();
        const QImage &frame = DisplayScreen->frame();
        // The corners and the centre must all be dark after BlackScreen.
        for (const QPoint p : {QPoint(0, 0), QPoint(frame.width() / 2, frame.height() / 2),
                               QPoint(frame.width() - 1, frame.height() - 1)})
            QVERIFY(QColor(frame.pixel(p)).lightness() < 8);
        MainForm->close();
    }

    void fileDefault()
    {
        const QString picture = m_dir.filePath(QStringLiteral("default.png"));
        QVERIFY(SamplePictures::writePicture(picture, 8, 8, Qt::red, "png"));
        install(picture);
        ScriptedResponder answers;
        startVellora(*plat::Application::instance());
        // A file default is loaded into Image11 and recorded as the file selection under its full
        // path.
        QCOMPARE(QColor(BackgroundEdit->Image11->picture().pixel(0, 0)).name(), QColor(Qt::red).name());
        QVERIFY(BackgroundEdit->IsFile());
        QCOMPARE(BackgroundEdit->CurrentFileImage(), picture);
    }

    void damagedDefaultIsReportedAndStartUpGoesOn()
    {
        const QString picture = m_dir.filePath(QStringLiteral("damaged.jpg"));
        QVERIFY(SamplePictures::write(picture, "no picture"));
        install(picture);
        ScriptedResponder answers;
        startVellora(*plat::Application::instance());
        // Every window that resolves the default reports the loader's error and goes on.
        QVERIFY(!answers.messages.isEmpty());
        for (const QString &text : answers.messageTexts())
            QVERIFY2(text.startsWith(QStringLiteral("Cannot load picture")), qPrintable(text));
        QVERIFY(!BackgroundEdit->Image11->hasPicture());
        QVERIFY(!BackgroundEdit->IsFile() && !BackgroundEdit->IsSys());
        // SetupForm exists, showing that startup went on past the failed picture.
        QVERIFY(SetupForm);
    }
};

VELLORA_TEST_MAIN(TestBackgroundStartup)

#include "tst_backgroundstartup.moc"
