// A schedule of 1,000 items saved and loaded, beside writing and reading the same bytes.

#include "console/ScheduleFile.h"
#include "console/ScheduleItem.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Every fifth item (i % 5 == 4) is a file item, so the 1,000 rows hold 200 file items and 800
// songs.
constexpr int kItems = 1000;

// Songs with a few sections each, and some file items, as a long service would hold.
QStringList schedule(bool nonAnsi)
{
    QStringList rows;
    rows.reserve(kItems);
    // encode picks Windows-1252 or UTF-8 by whether every character has a Windows-1252 byte, and
    // the two titles differ only in their characters.
    const QString title = nonAnsi ? QStringLiteral("\uc8fc\ub2d8 \u0391\u03b2") : QStringLiteral("Abide With Me");
    for (int i = 0; i < kItems; ++i) {
        if (i % 5 == 4) {
            // For i = 4, 9 and 14 the type is 3, 2 and 4, so the file items cycle through audio,
            // video and PowerPoint; the media folder only goes into the item text.
            rows << ScheduleItem::fileItem(2 + i % 3, QStringLiteral("clip%1.mp4").arg(i), QStringLiteral("C:\\Media"));
            continue;
        }
        QString verses;
        for (int s = 1; s <= 4; ++s) {
            verses += QStringLiteral("Verse %1\r\n").arg(s);
            for (int l = 0; l < 4; ++l)
                verses += QStringLiteral("Abide with me, fast falls the eventide, line %1\r\n").arg(l);
        }
        // The index appended to each title keeps any two song titles apart.
        rows << ScheduleItem::songItem(i, QStringLiteral("SYSIMAGEImage3"), title + QString::number(i), verses,
                                       QStringLiteral("H. F. Lyte, Public domain, 12345"));
    }
    return rows;
}

void BM_ScheduleSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("service.sch"));
    // range(0) is the nonAnsi argument: 0 for the plain title and 1 for the other one.
    const QStringList rows = schedule(state.range(0) != 0);
    for (auto _ : state)
        ScheduleFile::save(path, rows);
    // The same file is replaced on every save, so its final size is the size of one save,
    // multiplied by the iterations to give bytes processed.
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void BM_ScheduleLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("service.sch"));
    // The file is saved once before timing starts; each iteration reads and decodes that same
    // file.
    ScheduleFile::save(path, schedule(state.range(0) != 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ScheduleFile::load(path));
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

// The floor: the same bytes written and read as they are.
void BM_ScheduleRawBytes(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raw.sch"));
    // Always uses the plain-title bytes, so this floor matches the nonAnsi 0 cases.
    const QByteArray bytes = ScheduleFile::encode(schedule(false));
    for (auto _ : state) {
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.close();
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(in.readAll());
    }
    // The size is doubled because each iteration both writes and reads the whole buffer.
    state.SetBytesProcessed(state.iterations() * bytes.size() * 2);
}

} // namespace

BENCHMARK(BM_ScheduleSave)->Arg(0)->ArgName("nonAnsi")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleLoad)->Arg(0)->ArgName("nonAnsi")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleRawBytes)->Unit(benchmark::kMillisecond);
