// The live video and the slide show: a video taken live, "Play" up to the display player's first
// decoded frame at the hand-over position, "Open" up to the first slide on the display monitor,
// once attaching to a running office and once starting it, and "Next" up to the next slide. The office cases need an X display (tests/run-xvfb.sh) and the office suite.
#include "console/ScheduleItem.h"
#include "console/Startup.h"
#include "console/VLMForm.h"
#include "console/VLScreenU.h"
#include "platform/automation/automation.h"
#include "platform/data/exception.h"
#include "platform/office/officeautomation.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/listbox.h"
#include "platform/ui/mediaplayer.h"
#include "platform/ui/panel.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/windowchecks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <functional>

namespace {

QString demoResources()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../demo/resources");
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The program on an installation of its own whose resources are the demo's.
struct Program
{
    QTemporaryDir dir;
    QString packet;
    ScriptedResponder answers;

    Program()
    {
        const QString connection = TestInstallation::createSongDatabase(
            dir.path(), {{QStringLiteral("PROGRAMDATA"), demoResources()}});
        packet = TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"), connection, dir.path());
        startVellora(*plat::Application::instance());
        MainForm->show();
        QCoreApplication::processEvents();
    }
    ~Program()
    {
        stopVellora();
        QFile::remove(packet);
    }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    void preview(qint32 type, const QString &fileName)
    {
        MainForm->ListBox1->setItems({ScheduleItem::fileItem(type, fileName, demoResources())});
        MainForm->ListBox1->setItemIndex(0);
        MainForm->ListBox1DblClick(MainForm->ListBox1);
    }
};

bool haveDemoVideo(benchmark::State &state)
{
    if (QFile::exists(demoResources() + QStringLiteral("/Video/Test Pattern.mp4")))
        return true;
    state.SkipWithError("no demo video: run tools/make-demo.sh");
    return false;
}

// The previewed video taken live: the preview paused and read, the next-up item loaded.
void Media_VideoHandOver(benchmark::State &state)
{
    if (!haveDemoVideo(state))
        return;
    Program program;
    for (auto _ : state) {
        state.PauseTiming();
        program.preview(ScheduleItem::Video, QStringLiteral("Test Pattern.mp4"));
        waitFor([] { return MainForm->WindowsMediaPlayer2->isLoaded(); });
        state.ResumeTiming();
        MainForm->Panel6DblClick(MainForm->Panel6);
        QCoreApplication::processEvents();
    }
}

// "Play" on the live page until the display player has decoded its first frame at the
// hand-over position.
void Media_PlayToFirstFrame(benchmark::State &state)
{
    if (!haveDemoVideo(state))
        return;
    Program program;
    program.preview(ScheduleItem::Video, QStringLiteral("Test Pattern.mp4"));
    waitFor([] { return MainForm->WindowsMediaPlayer2->isLoaded(); });
    MainForm->WindowsMediaPlayer2->controls().setCurrentPosition(3.0);
    MainForm->Panel6DblClick(MainForm->Panel6);
    const qint64 handOverMs = qRound64(double(MainForm->FVideoPosition) * 1000.0);
    plat::MediaPlayer &player = *DisplayScreen->WindowsMediaPlayer1;
    // The picture exists once the player has opened its medium; play decodes frames before it
    // returns, so the frames are watched from before it.
    MainForm->PlayBtnClick();
    auto *video = player.findChild<QVideoWidget *>();
    if (!video) {
        state.SkipWithError("the display player shows no picture");
        return;
    }
    bool framed = false;
    QObject watch; // gone before the player, whose teardown still delivers frames
    QObject::connect(video->videoSink(), &QVideoSink::videoFrameChanged, &watch,
                     [&framed, handOverMs](const QVideoFrame &frame) {
                         framed = framed || (frame.isValid() && qAbs(frame.startTime() / 1000 - handOverMs) <= 300);
                     });
    for (auto _ : state) {
        state.PauseTiming();
        MainForm->StopBtnClick();
        QCoreApplication::processEvents();
        framed = false;
        state.ResumeTiming();
        MainForm->PlayBtnClick();
        if (!waitFor([&framed] { return framed; })) {
            state.SkipWithError("no frame at the hand-over position within 10 s");
            return;
        }
    }
    MainForm->StopBtnClick();
}

QString benchPipe()
{
    return QStringLiteral("vellora-bench-%1").arg(QCoreApplication::applicationPid());
}

// The office has let go of its profile only once its processes are gone.
bool officeEnded()
{
    const QByteArray needle = QStringLiteral("pipe,name=%1;").arg(benchPipe()).toUtf8();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (entry.front().isDigit() && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(needle))
            return false;
    }
    return true;
}

// The handlers' failures would reach the exception dialog; here they end the case.
bool survives(benchmark::State &state, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const plat::Exception &error) {
        state.SkipWithError(error.what());
        return false;
    }
}

bool closeShow(benchmark::State &state)
{
    return survives(state, [] { MainForm->PPTCloseBtnClick(); }) && waitFor(officeEnded);
}

// The office cases run on an office of their own, apart from any the program would use.
bool officeReady(benchmark::State &state, const QTemporaryDir &profile)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("the office needs an X display: run under tests/run-xvfb.sh");
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        state.SkipWithError("soffice is not installed (libreoffice-impress)");
        return false;
    }
    if (!QFile::exists(demoResources() + QStringLiteral("/PowerPoint/Welcome.pptx"))) {
        state.SkipWithError("no demo presentation: run tools/make-demo.sh");
        return false;
    }
    plat::office::OfficeOptions options;
    options.pipeName = benchPipe();
    options.profileFolder = profile.filePath(QStringLiteral("profile"));
    if (!plat::office::registerOfficeAutomation(options)) {
        state.SkipWithError("this build has no office binding");
        return false;
    }
    return true;
}

bool openShow(benchmark::State &state)
{
    if (!survives(state, [] { MainForm->PPTOpenBtnClick(); }))
        return false;
    if (!MainForm->FPowerPointLoaded) {
        state.SkipWithError("the show did not start");
        return false;
    }
    if (waitFor([] { return WindowChecks::showsSomething(WindowChecks::secondMonitor()); }))
        return true;
    state.SkipWithError("no slide on the display monitor within 10 s");
    return false;
}

// The demo presentation handed over and its show opened.
bool showWelcome(benchmark::State &state, Program &program)
{
    program.preview(ScheduleItem::PowerPoint, QStringLiteral("Welcome.pptx"));
    MainForm->Panel8DblClick(MainForm->Panel8);
    return openShow(state);
}

// "Open" up to the first slide on the display monitor: attaching to an office already running (load,
// run) or starting one first.
void Office_Open(benchmark::State &state, bool officeRunning)
{
    QTemporaryDir profile;
    if (!officeReady(state, profile))
        return;
    Program program;
    if (!showWelcome(state, program)) // the profile is made once, as on the operator's first show
        return;
    for (auto _ : state) {
        state.PauseTiming();
        plat::OleVariant running; // held until the timed "Open" has attached: the office stays up
        if (!closeShow(state))
            return;
        if (officeRunning &&
            !survives(state, [&] { running = plat::createOleObject(QStringLiteral("PowerPoint.Application")); }))
            return;
        state.ResumeTiming();
        if (!openShow(state))
            return;
    }
    closeShow(state);
}

// "Next" up to the next slide drawn on the display monitor.
void Office_Next(benchmark::State &state)
{
    QTemporaryDir profile;
    if (!officeReady(state, profile))
        return;
    Program program;
    if (!showWelcome(state, program))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        MainForm->Edit1->setText(QStringLiteral("1"));
        if (!survives(state, [] { MainForm->PPTGotoBtnClick(); }))
            return;
        QImage shown = WindowChecks::secondMonitor();
        waitFor([&shown] {
            const QImage now = WindowChecks::secondMonitor();
            const bool settled = now == shown;
            shown = now;
            return settled;
        });
        state.ResumeTiming();
        if (!survives(state, [] { MainForm->PPTNextBtnClick(); }))
            return;
        if (!waitFor([&shown] { return WindowChecks::secondMonitor() != shown; })) {
            state.SkipWithError("the next slide did not show within 10 s");
            return;
        }
    }
    closeShow(state);
}

} // namespace

BENCHMARK(Media_VideoHandOver)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(Media_PlayToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(Office_Open, attach, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(Office_Open, cold_start, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(Office_Next)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
