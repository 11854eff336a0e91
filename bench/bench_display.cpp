// A song section on the display: fitting (the size searches, each measuring the longest line)
// and drawing (background, outline, fill, copyright line), apart, at full HD and 4K. Processor
// time is the whole program's, every thread counted.
#include "console/SectionPainter.h"
#include "console/TextFit.h"
#include "platform/data/textlines.h"
#include "platform/ui/glyphimages.h"
#include "tests/support/samplesections.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

QImage background()
{
    return SampleSections::gradient(QSize(1024, 768));
}

void fit(benchmark::State &state, QString (*text)(), QSize size)
{
    const TextFit::SectionLines lines = TextFit::analyse(plat::TextLines::withEndLine(text()));
    TSectionPainter::fit(lines, size); // the glyph outlines are read once per run
    int measurements = 0;
    for (auto _ : state) {
        const TextFit::Fit f = TSectionPainter::fit(lines, size);
        measurements = f.measurements;
        benchmark::DoNotOptimize(f.em);
    }
    state.counters["measurements"] = measurements;
}

// A whole section draw as a live click makes it: the background, the text, the copyright line.
// "first" forgets the glyph images before every draw (the first draw at a new em size); "ready"
// draws with the images of the draw before. The background is stretched once, before timing.
void draw(benchmark::State &state, QString (*text)(), QSize size, bool first)
{
    const TextFit::SectionLines lines = TextFit::analyse(plat::TextLines::withEndLine(text()));
    const TextFit::Fit f = TSectionPainter::fit(lines, size);
    const QImage picture = background();
    QImage frame(size, QImage::Format_RGB32);
    auto drawSection = [&] {
        TSectionPainter::drawSection(frame, picture, lines, f, QStringLiteral("John Newton, Public Domain, CCLI 1234567"), 12);
    };
    drawSection();
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            plat::GlyphImages::clear();
            state.ResumeTiming();
        }
        drawSection();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["em"] = f.em;
    state.counters["cacheKiB"] = double(plat::GlyphImages::cachedBytes()) / 1024;
}

// A new live background: stretched to the display's size once, then copied under every draw.
void newBackground(benchmark::State &state, QSize size)
{
    QImage frame(size, QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        const QImage picture = background();
        state.ResumeTiming();
        TSectionPainter::drawPicture(frame, picture);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

} // namespace

#define DISPLAY_CASES(lines, text, w, h)                                                                              \
    BENCHMARK_CAPTURE(fit, lines##_##w##x##h, text, QSize(w, h))                                                      \
        ->Name("TextToScreen/" #lines "/" #w "x" #h "/fit")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime(); \
    BENCHMARK_CAPTURE(draw, lines##_##w##x##h##_first, text, QSize(w, h), true)                                       \
        ->Name("TextToScreen/" #lines "/" #w "x" #h "/draw/first")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime(); \
    BENCHMARK_CAPTURE(draw, lines##_##w##x##h##_ready, text, QSize(w, h), false)                                      \
        ->Name("TextToScreen/" #lines "/" #w "x" #h "/draw/ready")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()

DISPLAY_CASES(4lines, SampleSections::fourLines, 1920, 1080);
DISPLAY_CASES(12lines, SampleSections::twelveLines, 1920, 1080);
DISPLAY_CASES(4lines, SampleSections::fourLines, 3840, 2160);
DISPLAY_CASES(12lines, SampleSections::twelveLines, 3840, 2160);

BENCHMARK_CAPTURE(newBackground, 1920x1080, QSize(1920, 1080))->Name("ImageToScreen/newBackground/1920x1080")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(newBackground, 3840x2160, QSize(3840, 2160))->Name("ImageToScreen/newBackground/3840x2160")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
