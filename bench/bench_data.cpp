// The song library at its intended size: 50,000 songs with their verses.

#include "songlibrary.h"

#include "platform/data/connection.h"
#include "platform/data/query.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <memory>

namespace {

// Reads the second field of /proc/self/statm (resident pages) and counts each page as 4 KiB, so
// 1,000 pages give 4,000 KiB; it gives 0 if the file cannot be opened or has fewer than two
// fields.
long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * 4 : 0;
}

struct OpenLibrary
{
    plat::Connection connection;
    plat::Query songs;

    OpenLibrary()
    {
        connection.setConnectionString(SongLibrary::instance().connectionString);
        songs.setConnection(&connection);
        // The index fields are set before open() so that the opened set is indexed on Name, then
        // ID.
        songs.addSql(QStringLiteral("select * from Songs order by Name "));
        songs.setIndexFieldNames(QStringLiteral("Name;ID"));
        songs.open();
    }
};

void BM_OpenSongLibrary(benchmark::State &state)
{
    SongLibrary::instance();
    // Holds the largest growth seen in any single iteration, not a sum over all of them.
    long grown = 0;
    for (auto _ : state) {
        const long before = residentKiB();
        auto library = std::make_unique<OpenLibrary>();
        grown = qMax(grown, residentKiB() - before);
        benchmark::DoNotOptimize(library->songs.recordCount());
        // Freeing the library is kept out of the timing, so each iteration times only the open.
        state.PauseTiming();
        library.reset();
        state.ResumeTiming();
    }
    state.counters["songs"] = SongLibrary::songs;
    state.counters["resident_MiB"] = double(grown) / 1024.0;
}
BENCHMARK(BM_OpenSongLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);

// One keystroke of the title search: a partial, case-insensitive locate on Name.
void BM_TitleSearchKeystroke(benchmark::State &state)
{
    OpenLibrary library;
    const QStringList &titles = SongLibrary::instance().titles;
    // A fixed seed gives the same sequence of keystrokes on every run.
    QRandomGenerator rng(7);
    const plat::LocateOptions options{true, true};
    for (auto _ : state) {
        const QString &title = titles[int(rng.bounded(qsizetype(titles.size())))];
        // bounded(n) yields 0 to n−1, so the prefix is 1 to min(12, length) characters: for a
        // 13-character title, 1 to 12 letters.
        const QString typed = title.left(1 + int(rng.bounded(qsizetype(qMin<qsizetype>(12, title.size()))))).toLower();
        benchmark::DoNotOptimize(library.songs.locate(QStringLiteral("Name"), typed, options));
    }
}
BENCHMARK(BM_TitleSearchKeystroke)->Unit(benchmark::kMicrosecond);

// The same search on a field that is not the leading index field: a scan of every row.
void BM_LocateByScan(benchmark::State &state)
{
    OpenLibrary library;
    QRandomGenerator rng(11);
    const plat::LocateOptions options{true, true};
    for (auto _ : state) {
        // bounded(songs) yields 0 to songs−1, so the label runs from "song 1" to "song songs".
        const QString label = QStringLiteral("song %1").arg(1 + rng.bounded(SongLibrary::songs));
        benchmark::DoNotOptimize(library.songs.locate(QStringLiteral("Label"), label, options));
    }
}
BENCHMARK(BM_LocateByScan)->Unit(benchmark::kMicrosecond);

} // namespace
