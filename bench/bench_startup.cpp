// Start-up of the whole program on a library of 50,000 songs: from the first window's creation
// to an idle, shown main window. Reports the resident memory after start as a counter.
#include "console/Startup.h"
#include "console/VLScreenU.h"
#include "platform/ui/application.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct Installation
{
    QTemporaryDir dir;
    QString packet;

    explicit Installation(int songs)
    {
        const QString data = dir.path();
        const QString resources = TestInstallation::createResourceFolders(data + QStringLiteral("/resources"));
        // Titles in a scrambled order and some 600 characters of verses, as real libraries have.
        const QString connection = TestInstallation::createSongDatabase(
            data,
            {{QStringLiteral("PROGRAMDATA"), resources}, {QStringLiteral("CRSIZE"), QStringLiteral("12")},
             {QStringLiteral("SHOWCR"), QStringLiteral("TRUE")}},
            QStringLiteral("INSERT INTO MainSys VALUES ('Song', {count});"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {count}) "
                           "INSERT INTO Songs SELECT i, printf('Song %08d of praise', (i * 7919) % {count}), 'CCLI Song', "
                           "'Author ' || (i % 97), 'CCLI Licence', 'Public Domain', "
                           "'Verse 1' || char(13,10) || replace(hex(zeroblob(150)), '00', 'la ') || char(13,10) || "
                           "'Chorus' || char(13,10) || replace(hex(zeroblob(50)), '00', 'sing '), NULL FROM n")
                .replace(QStringLiteral("{count}"), QString::number(songs)));
        packet = TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"), connection, data);
    }
    ~Installation() { QFile::remove(packet); }
};

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void Startup_50000Songs(benchmark::State &state)
{
    Installation installation(50000);
    auto *app = plat::Application::instance();
    if (!app) {
        state.SkipWithError("needs the program's application object");
        return;
    }
    ScriptedResponder answers;
    double rss = 0;
    for (auto _ : state) {
        startVellora(*app);
        MainForm->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        // The first start's figure: later ones also hold what the allocator kept from before.
        if (rss == 0)
            rss = residentMiB();
        stopVellora();
        state.ResumeTiming();
    }
    state.counters["resident_MiB"] = rss;
    if (!answers.messages.isEmpty())
        state.SkipWithError(qPrintable(answers.messages.first().text));
}

} // namespace

BENCHMARK(Startup_50000Songs)->Unit(benchmark::kMillisecond)->Iterations(3);
