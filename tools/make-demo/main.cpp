// vl-make-demo: creates a demo installation from nothing: the application-data file in the
// executable's folder, the song database and the resource folders in the data folder.

#include "applicationdata.h"
#include "hymnfile.h"
#include "songgenerator.h"
#include "database/RefCodes.h"
#include "tools/common/schema.h"
#include "tools/common/sqlitefile.h"

#include "platform/data/exception.h"
#include "platform/data/replacefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

// Printed to stdout for --help or -h, and to stderr with exit code 2 when parsing fails.
const char *const Usage =
    "usage: vl-make-demo --exe-dir DIR --data-dir DIR [--songs N] [--no-hymns] [--seed N]\n"
    "                    [--force]\n"
    "  Writes DIR/KVARegData.xml (exe dir), Vellora.db and resources/{Audio,Video,\n"
    "  PowerPoint,Bibles} (data dir). --songs adds N made-up songs after the hymns\n"
    "  (--no-hymns: only those). Existing files are replaced only with --force.\n";

// The defaults match a run that gives only the two folders: hymns on, no generated songs, seed 1,
// nothing replaced.
struct Options
{
    QString exeDir;
    QString dataDir;
    int songs = 0;
    bool hymns = true;
    std::uint32_t seed = 1;
    bool force = false;
};

// Consumes args front to back, and a later repeat of an option wins. Returns false for an unknown
// option, a missing or invalid value, a negative --songs, or when either folder is not given.
bool parse(QStringList args, Options &o)
{
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        const auto value = [&args](QString &into) {
            if (args.isEmpty())
                return false;
            into = args.takeFirst();
            return true;
        };
        QString number;
        bool ok = true;
        if (arg == QLatin1String("--exe-dir")) {
            ok = value(o.exeDir);
        } else if (arg == QLatin1String("--data-dir")) {
            ok = value(o.dataDir);
        } else if (arg == QLatin1String("--songs")) {
            // A missing value leaves number empty, which toInt rejects, so ok ends up false either
            // way.
            ok = value(number);
            o.songs = number.toInt(&ok);
            ok = ok && o.songs >= 0;
        } else if (arg == QLatin1String("--seed")) {
            ok = value(number);
            o.seed = number.toUInt(&ok);
        } else if (arg == QLatin1String("--no-hymns")) {
            o.hymns = false;
        } else if (arg == QLatin1String("--force")) {
            o.force = true;
        } else {
            return false;
        }
        if (!ok)
            return false;
    }
    return !o.exeDir.isEmpty() && !o.dataDir.isEmpty();
}

void makeFolder(const QString &path)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(path))
        throw plat::IoError(QStringLiteral("Cannot create folder ") + path);
}

// Returns the highest song number written.
std::int64_t insertSongs(vltools::SqliteFile &db, const std::vector<vltools::SongRecord> &songs)
{
    // IDs run from 1 in the order of songs, so the hymns come before the generated songs; with no
    // songs nothing is inserted and 0 is returned.
    auto insert = db.prepare(QStringLiteral(
        "INSERT INTO Songs (ID, Name, Label, Author, Licence, Copyright, Verses, Background) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    std::int64_t id = 0;
    for (const auto &song : songs) {
        insert.bind(1, ++id).bind(2, song.name).bind(3, song.label).bind(4, song.author)
            .bind(5, song.licence).bind(6, song.copyright).bind(7, song.verses);
        if (song.background)
            insert.bind(8, *song.background);
        else
            insert.bindNull(8);
        // run() clears the bindings afterwards, so every parameter is bound again for each song.
        insert.run();
    }
    return id;
}

void insertSettings(vltools::SqliteFile &db, const QString &resourceDir, std::int64_t lastSong)
{
    auto ref = db.prepare(QStringLiteral("INSERT INTO VLRef (RefCode, ReferenceValue) VALUES (?, ?)"));
    const std::pair<QLatin1StringView, QString> settings[] = {
        {RefCode::Background, QStringLiteral("SYSIMAGEImage4")},
        {RefCode::ProgramData, resourceDir},
        {RefCode::CCLIAccess, QStringLiteral("https://example.org/song-licensing")},
        {RefCode::Appearance, QStringLiteral("Windows")},
        {RefCode::ShowCopyright, QStringLiteral("TRUE")},
        {RefCode::CopyrightSize, QStringLiteral("12")},
    };
    // RefCode constants are Latin-1 views and are turned into QString for bind().
    for (const auto &[code, value] : settings)
        ref.bind(1, QString(code)).bind(2, value).run();

    // NextKey is the last number handed out: the next new song gets lastSong + 1.
    db.prepare(QStringLiteral("INSERT INTO MainSys (Code, NextKey) VALUES ('Song', ?)"))
        .bind(1, lastSong)
        .run();
}

void writeSongDatabase(const QString &path, const std::vector<vltools::SongRecord> &songs,
                       const QString &resourceDir)
{
    // If any step throws, db's destructor deletes the .part file and the file at path is left as
    // it was.
    vltools::SqliteFile db(path);
    db.exec(vltools::schemaText(QStringLiteral("songs.sql")));
    // All rows go in one transaction, and it must end before commit(), which closes the
    // connection.
    db.exec(QStringLiteral("BEGIN"));
    insertSettings(db, resourceDir, insertSongs(db, songs));
    db.exec(QStringLiteral("COMMIT"));
    db.commit();
}

std::vector<vltools::SongRecord> hymns(const QString &resourceDir)
{
    QFile file(QStringLiteral(":/make-demo/hymns.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw plat::IoError(QStringLiteral("The hymn texts are not compiled in"));
    return vltools::parseHymnFile(file.readAll(), resourceDir);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments().mid(1);
    // Help is looked for in the whole list before parsing, so it wins over any other argument,
    // valid or not.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (!parse(args, o)) {
        std::fputs(Usage, stderr);
        return 2;
    }

    try {
        // Made absolute and cleaned because these paths are written into both files: run in /tmp,
        // "--data-dir ./demo/" becomes "/tmp/demo".
        const QString exeDir = QDir::cleanPath(QFileInfo(o.exeDir).absoluteFilePath());
        const QString dataDir = QDir::cleanPath(QFileInfo(o.dataDir).absoluteFilePath());
        const QString resourceDir = dataDir + QStringLiteral("/resources");
        const QString databasePath = dataDir + QStringLiteral("/Vellora.db");
        const QString registryPath = exeDir + QStringLiteral("/KVARegData.xml");

        // Everything that can be refused is checked before the first file is written.
        const QByteArray registry = vltools::applicationDataFile(dataDir);
        // Only the two files are checked; existing resource folders are reused.
        if (!o.force) {
            for (const QString &path : {databasePath, registryPath}) {
                if (QFileInfo::exists(path))
                    throw plat::IoError(path + QStringLiteral(" exists (use --force to replace it)"));
            }
        }
        std::vector<vltools::SongRecord> songs;
        // Hymns come first, then generated songs; --no-hymns without --songs writes a database
        // with no songs and NextKey 0.
        if (o.hymns)
            songs = hymns(resourceDir);
        for (auto &song : vltools::generateSongs(o.songs, o.seed))
            songs.push_back(std::move(song));

        makeFolder(exeDir);
        makeFolder(dataDir);
        for (const char *folder : {"Audio", "Video", "PowerPoint", "Bibles"})
            makeFolder(resourceDir + QLatin1Char('/') + QLatin1String(folder));

        // The database is written before the application-data file, so a failed database write
        // leaves no new application-data file.
        writeSongDatabase(databasePath, songs, resourceDir);
        plat::replaceFile(registryPath, registry);
        std::printf("vl-make-demo: %zu songs in %s, application data in %s\n", songs.size(),
                    qPrintable(databasePath), qPrintable(registryPath));
    } catch (const plat::Exception &e) {
        std::fprintf(stderr, "vl-make-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
