// The preview and live columns: the section split of a long song, a song loaded into the preview
// (its panels built), a take-live (both columns rebuilt and the next item loaded) and the clicks
// that send a live section to the display.
#include "console/ScheduleItem.h"
#include "console/Startup.h"
#include "console/VLMForm.h"
#include "console/VLScreenU.h"
#include "console/VerseSections.h"
#include "platform/ui/application.h"
#include "platform/ui/categorypanel.h"
#include "platform/ui/listbox.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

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
        : Program(QStringList{song, song})
    {
    }
    explicit Program(const QStringList &schedule)
    {
        const QString connection = TestInstallation::createSongDatabase(dir.path());
        packet = TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"), connection, dir.path());
        startVellora(*plat::Application::instance());
        MainForm->show();
        QCoreApplication::processEvents();
        MainForm->ListBox1->setItems(schedule);
    }
    ~Program()
    {
        stopVellora();
        QFile::remove(packet);
    }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;
};

QString songItem(int sections, int lines, const QString &background = QStringLiteral("SYSIMAGEImage3"))
{
    return ScheduleItem::songItem(1, background, QStringLiteral("Abide With Me"), verses(sections, lines),
                                  QStringLiteral("H. F. Lyte, Public domain"));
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

// The live column on a full-HD display, with a schedule of two songs on two backgrounds taken
// live in turn, so that every take-live brings a new live background, as a new song does.
struct LiveColumn
{
    Program program{QStringList{songItem(4, 4, QStringLiteral("SYSIMAGEImage3")),
                                songItem(4, 4, QStringLiteral("SYSIMAGEImage4"))}};
    int next = 0;

    LiveColumn()
    {
        DisplayScreen->setGeometry(0, 0, 1920, 1080);
        settle();
        MainForm->ListBox1->setItemIndex(0);
        MainForm->ListBox1DblClick(MainForm->ListBox1);
    }
    void takeLive()
    {
        MainForm->ListBox1->setItemIndex(next);
        next = 1 - next;
        MainForm->FListNextUp = next;
        MainForm->MemoDblClick(MainForm);
        settle();
    }
    void click(int section = 0)
    {
        MainForm->MemoClick(MainForm->CategoryPanelGroup2->panels().at(section)->client());
        settle();
    }
    void report(benchmark::State &state) const
    {
        state.counters["displayWidth"] = DisplayScreen->frame().width();
        state.counters["displayHeight"] = DisplayScreen->frame().height();
    }
};

// Every take-live is followed by a click on its first section; `timed` says which part counts.
// The first click alone comes a moment after the take-live, as an operator clicks; a take-live
// alone has its click, untimed, wait for a stretch still running.
enum class Timed { TakeLiveThenFirstClick, TakeLive, FirstClick };

void takeLiveAndClick(benchmark::State &state, Timed timed)
{
    LiveColumn live;
    for (auto _ : state) {
        if (timed == Timed::FirstClick)
            state.PauseTiming();
        live.takeLive();
        if (timed == Timed::FirstClick) {
            QThread::msleep(100);
            state.ResumeTiming();
        } else if (timed == Timed::TakeLive) {
            state.PauseTiming();
        }
        live.click();
        if (timed == Timed::TakeLive)
            state.ResumeTiming();
    }
    live.report(state);
}

// The clicks after it, on the song's other sections.
void Live_LaterClick(benchmark::State &state)
{
    LiveColumn live;
    live.takeLive();
    live.click();
    int section = 0;
    for (auto _ : state) {
        section = 1 - section;
        live.click(section);
    }
    live.report(state);
}

} // namespace

BENCHMARK(Preview_Split150Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(Preview_LoadSong)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Preview_TakeLive)->Unit(benchmark::kMillisecond);
// Processor time is the whole program's, every thread counted.
BENCHMARK_CAPTURE(takeLiveAndClick, thenFirstClick, Timed::TakeLiveThenFirstClick)
    ->Name("Live_TakeLiveThenFirstClick")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(takeLiveAndClick, takeLive, Timed::TakeLive)
    ->Name("Live_TakeLive")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(takeLiveAndClick, firstClick, Timed::FirstClick)
    ->Name("Live_FirstClick")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(Live_LaterClick)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
