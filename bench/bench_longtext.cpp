// Text without break points, as a damaged or pasted song, passage or schedule file can hold:
// one long word, a base letter under many combining accents, many emoji joined into one. Each
// case is one operator action: a memo showing the text (the verse dialog, the song's Verses),
// the display fitting and drawing it (a live click), a song with it previewed and taken live.
#include "console/ScheduleItem.h"
#include "console/SectionPainter.h"
#include "console/Startup.h"
#include "console/TextFit.h"
#include "platform/data/textlines.h"
#include "platform/ui/application.h"
#include "platform/ui/categorypanel.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

enum Kind : int64_t { Word1MB, Word5MB, Accents200k, Emoji50k };

QString longText(int64_t kind)
{
    switch (kind) {
    case Word1MB:
        return QStringLiteral("Hallelujah").repeated(100'000);
    case Word5MB:
        return QStringLiteral("Hallelujah").repeated(500'000);
    case Accents200k:
        return u'a' + QString(200'000, QChar(0x0301));
    default:
        return QStringList(50'000, QString::fromUtf8("\xF0\x9F\x98\x80")).join(QChar(0x200D));
    }
}

void name(benchmark::State &state)
{
    static const char *const names[] = {"1 MB word", "5 MB word", "200,000 accents", "50,000 joined emoji"};
    state.SetLabel(names[state.range(0)]);
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A memo of the verse dialog's size given the text, laid out and painted.
void LongText_Memo(benchmark::State &state)
{
    name(state);
    const QString text = longText(state.range(0));
    plat::Memo memo;
    memo.setScrollBars(plat::Memo::ScrollBars::Vertical);
    memo.resize(279, 420);
    memo.show();
    for (auto _ : state) {
        memo.setText(text);
        memo.repaint();
        settle();
        state.PauseTiming();
        memo.setText(QString());
        settle();
        state.ResumeTiming();
    }
}

// A live click: the section fitted and drawn on a full HD display.
void LongText_Display(benchmark::State &state)
{
    name(state);
    const QString text = longText(state.range(0));
    QImage frame(1920, 1080, QImage::Format_RGB32);
    const QImage picture(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        const TextFit::SectionLines lines = TextFit::analyse(plat::TextLines::withEndLine(text));
        const TextFit::Fit fit = TSectionPainter::fit(lines, frame.size());
        TSectionPainter::drawSection(frame, picture, lines, fit, QStringLiteral("Public domain"), 12);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// A schedule of two songs whose verse is the text: the first previewed, taken live, and its
// section clicked onto the display.
void LongText_PreviewLive(benchmark::State &state)
{
    name(state);
    QTemporaryDir dir;
    ScriptedResponder answers;
    const QString connection = TestInstallation::createSongDatabase(dir.path());
    const QString packet = TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"), connection,
                                                                  dir.path());
    startVellora(*plat::Application::instance());
    MainForm->show();
    settle();
    const QString song = ScheduleItem::songItem(1, QStringLiteral("SYSIMAGEImage3"), QStringLiteral("Long"),
                                                QStringLiteral("Verse 1\r\n") + longText(state.range(0)),
                                                QStringLiteral("Public domain"));
    MainForm->ListBox1->setItems({song, song});
    for (auto _ : state) {
        MainForm->ListBox1->setItemIndex(0);
        MainForm->ListBox1DblClick(MainForm->ListBox1);
        settle();
        MainForm->FListNextUp = 1;
        MainForm->MemoDblClick(MainForm);
        settle();
        const QList<plat::CategoryPanel *> live = MainForm->CategoryPanelGroup2->panels();
        if (!live.isEmpty())
            MainForm->MemoClick(live.first()->client());
        settle();
    }
    stopVellora();
    QFile::remove(packet);
}

} // namespace

BENCHMARK(LongText_Memo)->DenseRange(Word1MB, Emoji50k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LongText_Display)->DenseRange(Word1MB, Emoji50k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LongText_PreviewLive)->DenseRange(Word1MB, Emoji50k)->Unit(benchmark::kMillisecond)->Iterations(1);
