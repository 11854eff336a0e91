// The demo-installation tools, run as programs on temporary folders: what they write must be
// what the program and the setup tool read.

#include "platform/data/codepage.h"
#include "platform/data/connection.h"
#include "platform/data/hostpath.h"
#include "platform/data/xmlpacket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <memory>

namespace {

// Rows of a statement, every column as text (NULL as a null QString).
QList<QStringList> rows(const QString &path, const QString &sql)
{
    // Opening read-only means a missing file fails to open instead of being created empty.
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                   SQLITE_OPEN_READONLY, nullptr);
    // Wrapped at once so the handle is closed even when the open failed, since SQLite can still
    // return a handle then.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    // qFatal ends the whole test program, not just the current test function.
    if (rc != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    sqlite3_stmt *rawStmt = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.toUtf8().constData(), -1, &rawStmt, nullptr) != SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(db.get()));
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(rawStmt, &sqlite3_finalize);
    QList<QStringList> result;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(stmt.get()); ++i) {
            const auto *text = sqlite3_column_text(stmt.get(), i);
            // A NULL column gives a null QString, not an empty one.
            row << (text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString());
        }
        result << row;
    }
    return result;
}

QString value(const QString &path, const QString &sql)
{
    const auto r = rows(path, sql);
    // First column of the first row, or a null QString when the statement returns no rows.
    return r.isEmpty() || r.first().isEmpty() ? QString() : r.first().first();
}

struct Run
{
    // Stays -1 when the program crashed or did not finish in time.
    int exitCode = -1;
    QString errors;
};

Run run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // After a two-minute timeout, the default Run is returned: exit code -1 and no error text.
    if (!p.waitForFinished(120000))
        return {};
    // The exit code counts only for a normal exit. Standard error is decoded in the local
    // encoding.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

bool opensSection(const QString &line)
{
    // The match is a case-insensitive prefix, so "Verse 1", "chorus" and "ENDING" all open a
    // section.
    const QString up = line.toUpper();
    return up.startsWith(QLatin1String("VERSE")) || up.startsWith(QLatin1String("CHORUS"))
        || up.startsWith(QLatin1String("BRIDGE")) || up.startsWith(QLatin1String("ENDING"));
}

} // namespace

class TestTools final : public QObject
{
    Q_OBJECT

private slots:
    void demoInstallationReadsBack();
    void demoRefusesToOverwrite();
    void demoRejectsDirectoryTheFileCannotHold();
    void syntheticSongs();
    void kingJamesVersion();
};

void TestTools::demoInstallationReadsBack()
{
    QTemporaryDir tmp;
    const QString exeDir = tmp.filePath(QStringLiteral("console"));
    const QString dataDir = tmp.filePath(QStringLiteral("demo data"));
    // The data folder name contains a space, so the written paths must carry it unquoted.
    const Run r = run(QStringLiteral(VL_MAKE_DEMO),
                      {QStringLiteral("--exe-dir"), exeDir, QStringLiteral("--data-dir"), dataDir});
    QVERIFY2(r.exitCode == 0, qPrintable(r.errors));

    // The application-data file, as the reader locates its row.
    QFile file(exeDir + QStringLiteral("/KVARegData.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto packet = plat::XmlPacket::parse(file.readAll());
    QStringList fields;
    for (const auto &f : packet.fields)
        fields << QStringLiteral("%1:%2").arg(f.name).arg(f.width);
    // Field names and widths must match the setup tool's layout exactly and in this order.
    QCOMPARE(fields, QStringList({"DApplicationField:40", "DConnectionField:400", "DPassField:5",
                                  "DLocalConnectionField:400"}));
    QCOMPARE(packet.rows.size(), std::size_t(2));
    // The application row is read at index 1. Its columns follow the field order above.
    const auto &row = packet.rows[1];
    QCOMPARE(row[0].value_or(QString()), QStringLiteral("Vellora Screen Show"));
    QCOMPARE(row[2].value_or(QString()), QStringLiteral("False"));
    // With a temporary folder of /tmp/x, the expected folder is "/tmp/x/demo data". The connection
    // string then reads "/tmp/x/demo data\Vellora.db;DriverID=SQLite", joined with a backslash.
    const QString dir = QDir::cleanPath(QFileInfo(dataDir).absoluteFilePath());
    QCOMPARE(row[3].value_or(QString()), dir);
    QCOMPARE(row[1].value_or(QString()), dir + QStringLiteral("\\Vellora.db;DriverID=SQLite"));

    // The connection string names the database that was written.
    const auto params = plat::ConnectionParams::parse(row[1].value_or(QString()));
    QCOMPARE(params.value(QStringLiteral("DriverID")), QStringLiteral("SQLite"));
    // The stored Database value is mapped back to a host path before checking that the file
    // exists.
    const QString db = plat::HostPath::fromProgramPath(params.value(QStringLiteral("Database")));
    QVERIFY2(QFileInfo(db).isFile(), qPrintable(db));
    // No ".part" file may remain beside the finished database.
    QVERIFY(!QFileInfo::exists(db + QStringLiteral(".part")));

    // Exactly these reference codes, compared after sorting by code.
    QCOMPARE(rows(db, QStringLiteral("SELECT RefCode FROM VLRef ORDER BY RefCode")),
             QList<QStringList>({{"APPEARANCE"}, {"BACKGROUND"}, {"CCLIACCESS"}, {"CRSIZE"},
                                 {"PROGRAMDATA"}, {"SHOWCR"}}));
    const QString resources =
        value(db, QStringLiteral("SELECT ReferenceValue FROM VLRef WHERE RefCode = 'PROGRAMDATA'"));
    // A trailing separator would double up with the backslash that the readers add before each
    // folder word.
    QVERIFY(!resources.endsWith(QLatin1Char('/')) && !resources.endsWith(QLatin1Char('\\')));
    // The readers append the folder word with a backslash.
    for (const char *folder : {"\\Audio", "\\Video", "\\PowerPoint", "\\Bibles"}) {
        const QString path = plat::HostPath::fromProgramPath(resources + QLatin1String(folder));
        QVERIFY2(QFileInfo(path).isDir(), qPrintable(path));
    }

    // The next key must equal the highest song ID (compared as text), so a new song never reuses
    // an existing ID.
    QCOMPARE(value(db, QStringLiteral("SELECT NextKey FROM MainSys WHERE Code = 'Song'")),
             value(db, QStringLiteral("SELECT MAX(ID) FROM Songs")));

    const auto songs = rows(db, QStringLiteral("SELECT Name, Verses, Author, Copyright, Licence, "
                                               "Background FROM Songs"));
    QVERIFY(songs.size() >= 20);
    for (const QStringList &song : songs) {
        // Every section has a body, and every text survives the ANSI schedule file.
        int sections = 0;
        bool emptySection = false;
        QString previous;
        // previous tracks the last non-blank line. A section opener right after another opener,
        // with only blank lines between them, marks an empty section. For example, "Verse
        // 1\r\n\r\nChorus" sets emptySection.
        for (const QString &line : song[1].split(QStringLiteral("\r\n"))) {
            if (opensSection(line)) {
                ++sections;
                emptySection = emptySection || opensSection(previous);
            }
            if (!line.trimmed().isEmpty())
                previous = line;
        }
        // At least two sections, no empty one, and the song must not end on a bare section opener.
        QVERIFY2(sections >= 2 && !emptySection && !opensSection(previous), qPrintable(song[0]));
        // Every LF must belong to a CR LF pair, so no bare LF is allowed in the verses.
        QVERIFY2(song[1].count(QLatin1Char('\n')) == song[1].count(QStringLiteral("\r\n")),
                 qPrintable(song[0]));
        for (const QString &text : song)
            QVERIFY2(plat::CodePage::fitsAnsi(text), qPrintable(song[0]));
    }
}

void TestTools::demoRefusesToOverwrite()
{
    QTemporaryDir tmp;
    // Program and data folders are the same temporary folder, so both output files land side by
    // side.
    const QStringList args = {QStringLiteral("--exe-dir"), tmp.path(), QStringLiteral("--data-dir"),
                              tmp.path()};
    QFile existing(tmp.filePath(QStringLiteral("Vellora.db")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("a song library");
    existing.close();

    const Run refused = run(QStringLiteral(VL_MAKE_DEMO), args);
    // Exit code 1, and the error text must point at the --force option.
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.errors.contains(QLatin1String("--force")), qPrintable(refused.errors));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    // The existing file keeps its bytes, and no application-data file is written either.
    QCOMPARE(existing.readAll(), QByteArray("a song library"));
    existing.close();
    QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("KVARegData.xml"))));

    // With --force, the same run replaces the placeholder with a real database.
    const Run forced = run(QStringLiteral(VL_MAKE_DEMO), args + QStringList{"--force"});
    QVERIFY2(forced.exitCode == 0, qPrintable(forced.errors));
    QVERIFY(value(tmp.filePath(QStringLiteral("Vellora.db")),
                  QStringLiteral("SELECT COUNT(*) FROM Songs")).toInt() >= 20);
}

void TestTools::demoRejectsDirectoryTheFileCannotHold()
{
    // A path the 400-character field would cut would give a row pointing nowhere: refused
    // before anything is written. One outside the code page is kept, as the writer keeps it.
    QTemporaryDir tmp;
    const QString part = QString(100, QLatin1Char('d'));
    // Four 100-character parts joined by slashes make 403 characters below the temporary folder,
    // already past the 400-character field.
    const QString longDir = tmp.filePath(QStringList(4, part).join(QLatin1Char('/')));
    const Run refused = run(QStringLiteral(VL_MAKE_DEMO), {QStringLiteral("--exe-dir"), tmp.path(),
                                                           QStringLiteral("--data-dir"), longDir});
    QCOMPARE(refused.exitCode, 1);
    // The refusal happens before the data folder is even created.
    QVERIFY(!QFileInfo::exists(longDir));
    QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("KVARegData.xml"))));

    // U+03A9 lies outside the code page, yet the directory is accepted.
    const QString greekDir = tmp.filePath(QStringLiteral("\u03a9mega"));
    const Run kept = run(QStringLiteral(VL_MAKE_DEMO), {QStringLiteral("--exe-dir"), tmp.path(),
                                                        QStringLiteral("--data-dir"), greekDir});
    QVERIFY2(kept.exitCode == 0, qPrintable(kept.errors));
    QFile file(tmp.filePath(QStringLiteral("KVARegData.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The character is written as the reference &#937; (937 is 0x3A9) and must parse back to the
    // original path.
    QVERIFY(bytes.contains("&#937;mega"));
    QCOMPARE(plat::XmlPacket::parse(bytes).rows[1][3].value_or(QString()),
             QDir::cleanPath(QFileInfo(greekDir).absoluteFilePath()));
}

void TestTools::syntheticSongs()
{
    QTemporaryDir tmp;
    // --no-hymns leaves only generated songs, so the count below is exactly the requested 500.
    const Run r = run(QStringLiteral(VL_MAKE_DEMO),
                      {QStringLiteral("--exe-dir"), tmp.path(), QStringLiteral("--data-dir"),
                       tmp.path(), QStringLiteral("--no-hymns"), QStringLiteral("--songs"),
                       QStringLiteral("500")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
    const QString db = tmp.filePath(QStringLiteral("Vellora.db"));
    const auto stats = rows(db, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT Name), "
                                               "AVG(LENGTH(Verses)), MAX(ID) FROM Songs"))
                           .first();
    QCOMPARE(stats[0], QStringLiteral("500"));
    // More than half of the 500 names must differ.
    QVERIFY2(stats[1].toInt() > 250, qPrintable(stats[1]));
    // The average verse text must be longer than 500 and shorter than 750 characters.
    QVERIFY2(stats[2].toDouble() > 500 && stats[2].toDouble() < 750, qPrintable(stats[2]));
    // As in the demo database, the next song key equals the highest ID.
    QCOMPARE(value(db, QStringLiteral("SELECT NextKey FROM MainSys WHERE Code = 'Song'")), stats[3]);
}

void TestTools::kingJamesVersion()
{
    const QString source = QStringLiteral("/usr/lib/bible.data");
    // Skipped, rather than failed, on a machine without the source text.
    if (!QFileInfo::exists(source))
        QSKIP("bible-kjv-text is not installed");
    QTemporaryDir tmp;
    const QString bible = tmp.filePath(QStringLiteral("Bibles/King James Version.db"));
    // The Bibles folder does not exist yet in the fresh temporary folder, so a successful run
    // means the tool created it.
    const Run r = run(QStringLiteral(VL_MAKE_KJV), {QStringLiteral("--source"), source, bible});
    QVERIFY2(r.exitCode == 0, qPrintable(r.errors));

    QVERIFY(!value(bible, QStringLiteral("SELECT COUNT(*) FROM Bible")).isNull());
    const auto books =
        rows(bible, QStringLiteral("SELECT BookID, Description FROM Book ORDER BY BookID"));
    // Exactly 66 books in ID order. Index 18 is book 19, Psalms.
    QCOMPARE(books.size(), 66);
    QCOMPARE(books.first(), QStringList({"1", "Genesis"}));
    QCOMPARE(books[18], QStringList({"19", "Psalms"}));
    QCOMPARE(books.last(), QStringList({"66", "Revelation"}));
    // The whole text must hold exactly 31102 verses.
    QCOMPARE(value(bible, QStringLiteral("SELECT COUNT(*) FROM Verse")), QStringLiteral("31102"));
    QVERIFY(value(bible, QStringLiteral("SELECT Content FROM Verse WHERE Book = 43 AND Chapter = 3 "
                                        "AND Verse = 16"))
                .startsWith(QLatin1String("For God so loved the world")));

    // The chapter count reads the last row of an unordered per-book select: it must be the
    // book's highest chapter for every book.
    for (int book = 1; book <= 66; ++book) {
        const auto chapters =
            rows(bible, QStringLiteral("SELECT Book, Chapter FROM Verse WHERE Book = %1 ").arg(book));
        const QString highest =
            value(bible, QStringLiteral("SELECT MAX(Chapter) FROM Verse WHERE Book = %1").arg(book));
        QVERIFY(!chapters.isEmpty());
        QCOMPARE(chapters.last().at(1), highest);
        // Psalms is the one book whose chapter count is pinned, at 150.
        if (book == 19)
            QCOMPARE(highest, QStringLiteral("150"));
    }
}

// No GUI application is needed: these tests only run programs and read the files they write.
QTEST_GUILESS_MAIN(TestTools)
#include "tst_tools.moc"
