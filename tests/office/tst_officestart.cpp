/*
 * Checks the error messages the office automation layer gives when no office program can be
 * reached or started. Each case registers options whose pipe name is made unique by the test's
 * process id, asks for the automation object and compares the error text. For starting,
 * createError does this and returns an empty string if no error is thrown. Small shell scripts
 * written into one temporary folder act as programs that exit at once or never answer. The last
 * slot reads the process id that the hanging script left in that folder, so the data-driven slot's
 * "never answers" row must run before it.
 */
#include "platform/automation/automation.h"
#include "platform/office/officeautomation.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// What "PowerPoint.Application" reports when the office program cannot be started.
class TestOfficeStart final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes a shell script with the given body that only the owner may read, write and run, and
    // returns its path, or an empty string if the file cannot be opened.
    QString script(const QString &name, const QByteArray &body)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file.fileName();
    }

    QString createError(const QString &program, int timeoutMs)
    {
        plat::office::OfficeOptions options;
        options.pipeName = QStringLiteral("vellora-start-test-%1").arg(QCoreApplication::applicationPid());
        options.profileFolder = m_dir.filePath(QStringLiteral("profile"));
        options.program = program;
        options.startTimeoutMs = timeoutMs;
        plat::office::registerOfficeAutomation(options);
        try {
            plat::createOleObject(QStringLiteral("PowerPoint.Application"));
        } catch (const plat::AutomationError &error) {
            return error.message();
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void nothingListensOnThePipe()
    {
        plat::office::OfficeOptions options;
        options.pipeName = QStringLiteral("vellora-nobody-%1").arg(QCoreApplication::applicationPid());
        plat::office::registerOfficeAutomation(options);
        try {
            plat::getActiveOleObject(QStringLiteral("PowerPoint.Application"));
            QFAIL("attached to nothing");
        } catch (const plat::AutomationError &error) {
            QCOMPARE(error.message(), QStringLiteral("Operation unavailable"));
        }
    }

    void failuresNameTheirCause_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<QString>("message");
        QTest::newRow("not installed")
            << m_dir.filePath(QStringLiteral("missing/soffice")) << 5000
            << QStringLiteral("The office program cannot be started: it is not installed (Debian package libreoffice-impress)");
        QTest::newRow("ends at once") << script(QStringLiteral("ends"), "exit 3") << 5000
                                      << QStringLiteral("The office program ended before it accepted connections");
        // The script records its own process id, and exec keeps that id for sleep, so the file
        // names the process that is still running; the 500 ms timeout appears in the message as
        // 0.5 s.
        QTest::newRow("never answers")
            << script(QStringLiteral("hangs"), "echo $$ > \"$(dirname \"$0\")/hangs.pid\"\nexec sleep 30") << 500
            << QStringLiteral("The office program did not accept connections within 0.5 s");
    }

    void failuresNameTheirCause()
    {
        QFETCH(QString, program);
        QFETCH(int, timeoutMs);
        QFETCH(QString, message);
        QCOMPARE(createError(program, timeoutMs), message);
    }

    // A program that never answered is not left running.
    void aSilentProgramIsEnded()
    {
        QFile pidFile(m_dir.filePath(QStringLiteral("hangs.pid")));
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        // The file holds the id and a newline, hence trimmed(); a missing or empty file gives 0
        // and fails the next check.
        const pid_t pid = pidFile.readAll().trimmed().toInt();
        QVERIFY(pid > 0);
        // Signal 0 only tests whether the process exists. Passing within QTRY_VERIFY's wait, which
        // is shorter than the script's 30-second sleep, shows the process was ended rather than
        // finishing on its own.
        QTRY_VERIFY(::kill(pid, 0) != 0);
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestOfficeStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_officestart.moc"
