// The preview and live columns: the section split of a long song, a song loaded into the preview
// (its panels built) and a take-live (both columns rebuilt and the next item loaded).
#include "console/ScheduleItem.h"
#include "console/Startup.h"
#include "console/VerseSections.h"
#include "platform/ui/application.h"
#include "platform/ui/listbox.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// `sections` sections of `lines` lines each, with a blank line between sections.
QString verses(int sections, int lines)
{
    QString text;
    for (int s = 1; s <= sections; ++s) {
        text += QStringLiteral("Verse %1\r\n").arg(s);
        for (int l = 1; l <= lines; ++l)
            text += QStringLiteral("Abide with me, fast falls the eventide, line %1\r\n").arg(l);
        text += QStringLiteral("\r\n");
    }
    return text;
}

void Preview_Split150Lines(benchmark::State &state)
{
    const QString text = verses(15, 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(VerseSections::split(text));
}

// What the event loop does after the operator's action: the layout and paint requests it
// posted, and the panels let go of freed.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program on an installation of its own with a schedule of two songs.
struct Program
{
    QTemporaryDir dir;
    QString packet;
    ScriptedResponder answers;

    explicit Program(const QString &song)
    {
        const QString connection = TestInstallation::createSongDatabase(dir.path());
        packet = TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"), connection, dir.path());
        startVellora(*plat::Application::instance());
        MainForm->show();
        QCoreApplication::processEvents();
        MainForm->ListBox1->setItems({song, song});
    }
    ~Program()
    {
        stopVellora();
        QFile::remove(packet);
    }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;
};

QString songItem(int sections, int lines)
{
    return ScheduleItem::songItem(1, QStringLiteral("SYSIMAGEImage3"), QStringLiteral("Abide With Me"),
                                  verses(sections, lines), QStringLiteral("H. F. Lyte, Public domain"));
}

void Preview_LoadSong(benchmark::State &state)
{
    Program program(songItem(int(state.range(0)), 5));
    for (auto _ : state) {
        MainForm->ListBox1->setItemIndex(0);
        MainForm->ListBox1DblClick(MainForm->ListBox1);
        settle();
    }
}

// 20 sections of 5 lines: 101 body lines with the blank lines between them.
void Preview_TakeLive(benchmark::State &state)
{
    Program program(songItem(20, 4));
    MainForm->ListBox1->setItemIndex(0);
    MainForm->ListBox1DblClick(MainForm->ListBox1);
    for (auto _ : state) {
        MainForm->ListBox1->setItemIndex(0);
        MainForm->FListNextUp = 1;
        MainForm->MemoDblClick(MainForm);
        settle();
    }
}

} // namespace

BENCHMARK(Preview_Split150Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(Preview_LoadSong)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Preview_TakeLive)->Unit(benchmark::kMillisecond);
