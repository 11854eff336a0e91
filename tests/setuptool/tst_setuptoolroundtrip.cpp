// An administrator's round: a demo installation whose data folder was moved is pointed at its
// new place with the setup tool alone, on a real X server; then the presentation program's
// start-up, on the files the tool wrote, lists the songs and the moved resource folders.
#include "setup-tool/DSMain.h"
#include "setup-tool/DSStartup.h"

#include "platform/ui/action.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestSetupToolRoundTrip final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pointsAMovedInstallationAtItsData()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString exeDir = tmp.filePath(QStringLiteral("console"));
        QProcess demo;
        demo.start(QStringLiteral(VL_MAKE_DEMO), {QStringLiteral("--exe-dir"), exeDir, QStringLiteral("--data-dir"),
                                                  tmp.filePath(QStringLiteral("demo"))});
        QVERIFY(demo.waitForFinished(120000));
        QVERIFY2(demo.exitCode() == 0, demo.readAllStandardError().constData());
        QFile(tmp.filePath(QStringLiteral("demo/resources/Audio/Morning Scale.mp3"))).open(QIODevice::WriteOnly);
        QFile(tmp.filePath(QStringLiteral("demo/resources/Video/Test Pattern.mp4"))).open(QIODevice::WriteOnly);

        // The data folder moves; the application data and the stored resource directory still
        // name the old place.
        const QString moved = tmp.filePath(QStringLiteral("moved data"));
        QVERIFY(QDir().rename(tmp.filePath(QStringLiteral("demo")), moved));
        const QString resources = moved + QStringLiteral("/resources");

        const QString oldCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(exeDir));
        {
            ScriptedResponder answers;
            startVLDataSet(*plat::Application::instance());
            MainForm->show();
            QVERIFY(QTest::qWaitForWindowExposed(MainForm));
            QTest::keyClick(MainForm->Edit1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(MainForm->Edit1, moved);
            MainForm->actApply->trigger();
            QTest::mouseClick(MainForm->Image1, Qt::LeftButton);
            QCOMPARE(MainForm->Edit3->text(), tmp.filePath(QStringLiteral("demo/resources")));
            MainForm->Edit3->setText(resources);
            answers.answerMessage(plat::ModalResult::Ok);
            QTest::mouseClick(MainForm->Image2, Qt::LeftButton);
            MainForm->actExit->trigger();
            QVERIFY(!MainForm->isVisible());
            QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("Do you really want to update?")});
            stopVLDataSet();
        }
        QDir::setCurrent(oldCurrent);

        // The presentation program reads the application data beside its executable.
        const QString vellora = exeDir + QStringLiteral("/roundtrip-vellora");
        QVERIFY(QFile::copy(QStringLiteral(VL_ROUNDTRIP_VELLORA), vellora));
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel); // its warnings explain a failed start
        program.start(vellora, {});
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitCode(), 0);
        const QStringList seen = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(seen.size() >= 5, qPrintable(seen.join(u'\n')));
        QVERIFY2(seen[0].mid(7).toInt() >= 20, qPrintable(seen[0]));
        QCOMPARE(seen[1], QStringLiteral("audio: Morning Scale.mp3"));
        QCOMPARE(seen[2], QStringLiteral("video: Test Pattern.mp4"));
        QCOMPARE(seen.mid(5), QStringList()); // no message
    }
};

VELLORA_TEST_MAIN(TestSetupToolRoundTrip)
#include "tst_setuptoolroundtrip.moc"
