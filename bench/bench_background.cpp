// Resolving background references: a system reference shares a picture already in memory,
// a file reference decodes its file again at every resolution.
#include "console/VLBGEditScr.h"
#include "platform/ui/image.h"
#include "resources/vlresources.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

void BM_ResolveSystemReference(benchmark::State &state)
{
    vlInitResources();
    TBackgroundEdit dialog;
    plat::Image target;
    const QString reference = QStringLiteral("SYSIMAGEImage7");
    for (auto _ : state) {
        dialog.GetImage(reference, &target);
        benchmark::DoNotOptimize(target.picture().constBits());
    }
}
BENCHMARK(BM_ResolveSystemReference);

void BM_ResolveFileReference(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("background.jpg"));
    QImage picture(1600, 900, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 160));
    picture.save(path, "JPEG");
    TBackgroundEdit dialog;
    plat::Image target;
    for (auto _ : state) {
        dialog.GetImage(path, &target);
        benchmark::DoNotOptimize(target.picture().constBits());
    }
}
BENCHMARK(BM_ResolveFileReference)->Unit(benchmark::kMillisecond);

} // namespace
