// A song section on the display: fitting (the size searches, each measuring the longest line)
// and drawing (background, outline, fill, copyright line), apart, at full HD and 4K.
#include "console/SectionPainter.h"
#include "console/TextFit.h"
#include "platform/data/textlines.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

const char *fourLines = "Amazing grace how sweet the sound\r\nThat saved a wretch like me\r\n"
                        "I once was lost but now am found\r\nWas blind but now I see";

const char *twelveLines = "When peace like a river attendeth my way\r\nWhen sorrows like sea billows roll\r\n"
                          "Whatever my lot Thou hast taught me to say\r\nIt is well it is well with my soul\r\n"
                          "It is well\r\nWith my soul\r\nIt is well it is well with my soul\r\n"
                          "Though Satan should buffet though trials should come\r\nLet this blest assurance control\r\n"
                          "That Christ has regarded my helpless estate\r\nAnd hath shed His own blood for my soul\r\n"
                          "It is well it is well with my soul";

QImage background()
{
    QImage picture(1024, 768, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient g(0, 0, 1024, 768);
    g.setColorAt(0, QColor(20, 40, 90));
    g.setColorAt(1, QColor(120, 60, 30));
    p.fillRect(picture.rect(), g);
    return picture;
}

void fit(benchmark::State &state, const char *text, QSize size)
{
    const TextFit::SectionLines lines = TextFit::analyse(plat::TextLines::withEndLine(QString::fromLatin1(text)));
    TSectionPainter::fit(lines, size); // the glyph outlines are read once per run
    int measurements = 0;
    for (auto _ : state) {
        const TextFit::Fit f = TSectionPainter::fit(lines, size);
        measurements = f.measurements;
        benchmark::DoNotOptimize(f.em);
    }
    state.counters["measurements"] = measurements;
}

void draw(benchmark::State &state, const char *text, QSize size)
{
    const TextFit::SectionLines lines = TextFit::analyse(plat::TextLines::withEndLine(QString::fromLatin1(text)));
    const TextFit::Fit f = TSectionPainter::fit(lines, size);
    const QImage picture = background();
    QImage frame(size, QImage::Format_RGB32);
    for (auto _ : state) {
        TSectionPainter::drawPicture(frame, picture);
        TSectionPainter::drawText(frame, lines, f);
        TSectionPainter::drawCopyright(frame, QStringLiteral("John Newton, Public Domain, CCLI 1234567"), 12);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["em"] = f.em;
}

} // namespace

BENCHMARK_CAPTURE(fit, TextToScreen/4lines/1920x1080, fourLines, QSize(1920, 1080))->Name("TextToScreen/4lines/1920x1080/fit")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, TextToScreen/4lines/1920x1080, fourLines, QSize(1920, 1080))->Name("TextToScreen/4lines/1920x1080/draw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, TextToScreen/12lines/1920x1080, twelveLines, QSize(1920, 1080))->Name("TextToScreen/12lines/1920x1080/fit")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, TextToScreen/12lines/1920x1080, twelveLines, QSize(1920, 1080))->Name("TextToScreen/12lines/1920x1080/draw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, TextToScreen/4lines/3840x2160, fourLines, QSize(3840, 2160))->Name("TextToScreen/4lines/3840x2160/fit")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, TextToScreen/4lines/3840x2160, fourLines, QSize(3840, 2160))->Name("TextToScreen/4lines/3840x2160/draw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, TextToScreen/12lines/3840x2160, twelveLines, QSize(3840, 2160))->Name("TextToScreen/12lines/3840x2160/fit")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, TextToScreen/12lines/3840x2160, twelveLines, QSize(3840, 2160))->Name("TextToScreen/12lines/3840x2160/draw")->Unit(benchmark::kMillisecond);
