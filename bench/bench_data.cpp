// The song library at its intended size: 50,000 songs with their verses.

#include "platform/data/connection.h"
#include "platform/data/query.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kSongs = 50000;

const QStringList &words()
{
    static const QStringList w = QStringLiteral(
        "amazing grace holy lord king glory praise heart spirit light love faith hope mercy "
        "river mountain shepherd kingdom morning star crown cross blessed redeemer savior "
        "great thou art how sweet name jesus wonderful power strength rock refuge")
                                     .split(u' ', Qt::SkipEmptyParts);
    return w;
}

QString phrase(QRandomGenerator &rng, int count, bool capitalise)
{
    QStringList out;
    for (int i = 0; i < count; ++i) {
        QString word = words()[int(rng.bounded(qsizetype(words().size())))];
        if (capitalise || i == 0)
            word[0] = word[0].toUpper();
        out << word;
    }
    return out.join(u' ');
}

long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * 4 : 0;
}

// The library file, made once for every case of this file.
struct Library
{
    QTemporaryDir dir;
    QString connectionString;
    QStringList titles;

    Library()
    {
        connectionString = dir.filePath(QStringLiteral("Vellora.db")) + QStringLiteral(";DriverID=SQLite");
        plat::Connection c;
        c.setConnectionString(connectionString);
        c.execute(QStringLiteral(
            "CREATE TABLE Songs (ID INTEGER PRIMARY KEY, Name TEXT, Label TEXT, Author TEXT, Licence TEXT,"
            " Copyright TEXT, Verses TEXT, Background TEXT)"));
        c.execute(QStringLiteral("BEGIN"));
        QRandomGenerator rng(2024);
        for (int id = 1; id <= kSongs; ++id) {
            const QString title = phrase(rng, 2 + int(rng.bounded(4)), true) + QStringLiteral(" %1").arg(id);
            titles << title;
            QString verses;
            for (int v = 1; verses.size() < 600; ++v)
                verses += QStringLiteral("Verse %1\r\n%2\r\n%3\r\n").arg(v).arg(phrase(rng, 7, false), phrase(rng, 6, false));
            c.execute(QStringLiteral("INSERT INTO Songs VALUES (:id, :name, :label, :author, 'CCLI 12345',"
                                     " :copyright, :verses, NULL)"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("name"), title},
                       {QStringLiteral("label"), QStringLiteral("Song %1").arg(id)},
                       {QStringLiteral("author"), phrase(rng, 2, true)},
                       {QStringLiteral("copyright"), QStringLiteral("© 19%1 Music Ltd\r\nAll rights reserved").arg(id % 100)},
                       {QStringLiteral("verses"), verses}});
        }
        c.execute(QStringLiteral("COMMIT"));
    }

    static Library &instance()
    {
        static Library library;
        return library;
    }
};

struct OpenLibrary
{
    plat::Connection connection;
    plat::Query songs;

    OpenLibrary()
    {
        connection.setConnectionString(Library::instance().connectionString);
        songs.setConnection(&connection);
        songs.addSql(QStringLiteral("select * from Songs order by Name "));
        songs.setIndexFieldNames(QStringLiteral("Name;ID"));
        songs.open();
    }
};

void BM_OpenSongLibrary(benchmark::State &state)
{
    Library::instance();
    long grown = 0;
    for (auto _ : state) {
        const long before = residentKiB();
        auto library = std::make_unique<OpenLibrary>();
        grown = qMax(grown, residentKiB() - before);
        benchmark::DoNotOptimize(library->songs.recordCount());
        state.PauseTiming();
        library.reset();
        state.ResumeTiming();
    }
    state.counters["songs"] = kSongs;
    state.counters["resident_MiB"] = double(grown) / 1024.0;
}
BENCHMARK(BM_OpenSongLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);

// One keystroke of the title search: a partial, case-insensitive locate on Name.
void BM_TitleSearchKeystroke(benchmark::State &state)
{
    OpenLibrary library;
    const QStringList &titles = Library::instance().titles;
    QRandomGenerator rng(7);
    const plat::LocateOptions options{true, true};
    for (auto _ : state) {
        const QString &title = titles[int(rng.bounded(qsizetype(titles.size())))];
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
        const QString label = QStringLiteral("song %1").arg(1 + rng.bounded(kSongs));
        benchmark::DoNotOptimize(library.songs.locate(QStringLiteral("Label"), label, options));
    }
}
BENCHMARK(BM_LocateByScan)->Unit(benchmark::kMicrosecond);

} // namespace
