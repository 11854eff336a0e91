// Start-up of the whole program on a library of 50,000 songs: from the first window's creation
// to an idle, shown main window. Reports the resident memory after start as a counter.
#include "songlibrary.h"

#include "console/Startup.h"
#include "console/VLScreenU.h"
#include "platform/ui/application.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

namespace {

// The shared library, with its application-data row beside the program.
struct Installation
{
    QString packet;

    Installation()
    {
        const SongLibrary &library = SongLibrary::instance();
        packet = TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"),
                                                        library.connectionString, library.dir.path());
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
    Installation installation;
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
