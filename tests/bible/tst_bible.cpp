// Bible files through the data module: small files made by each test, and the King James
// Version of the demo installation.

#include "database/VLData.h"
#include "platform/data/connection.h"
#include "platform/data/exception.h"
#include "platform/data/query.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Each test file gets one Bible row, with BibleID 1.
const QString kBibleTable = QStringLiteral("CREATE TABLE Bible (BibleID INTEGER PRIMARY KEY, Description TEXT);"
                                           "INSERT INTO Bible VALUES (1, 'Test');");
// The Book table has no key. Rows come back in the order they were inserted unless a query orders
// them, as BookQuery does with ORDER BY BookID.
const QString kBookTable = QStringLiteral("CREATE TABLE Book (BookID INTEGER, Description TEXT);");
// Verse has no key or index, so any order comes only from a query's ORDER BY.
const QString kVerseTable = QStringLiteral(
    "CREATE TABLE Verse (Bible INTEGER, Book INTEGER, Chapter INTEGER, Verse INTEGER, Content TEXT);");

// Creates the file when it does not exist, which the tests that build new Bible files rely on. The
// whole script runs between one BEGIN and one COMMIT in a single execute call.
void makeFile(const QString &path, const QString &script)
{
    plat::Connection c;
    c.params().set(QStringLiteral("DriverID"), QStringLiteral("SQLite"));
    c.params().set(QStringLiteral("Database"), path);
    c.execute(QStringLiteral("BEGIN;") + script + QStringLiteral("COMMIT;"));
}

// Books stored out of BookID order; book 2's rows stored out of chapter order, with no index
// to put them back; book 3 has no verses.
void makeSample(const QString &path)
{
    // Book 1 holds chapters 1, 1, 2, 2, 3 (five rows, three chapters). Book 2's rows are stored as
    // chapters 3, 1, 2. These figures are what countChapters_data and findVerses_data expect.
    makeFile(path, kBibleTable + kBookTable + kVerseTable
                       + QStringLiteral("INSERT INTO Book VALUES (3, 'Third'), (1, 'First'), (2, 'Second');"
                                        "INSERT INTO Verse VALUES (1, 1, 1, 1, 'One one'), (1, 1, 1, 2, 'One two'),"
                                        " (1, 1, 2, 2, 'Two two'), (1, 1, 2, 1, 'Two one'), (1, 1, 3, 1, 'Three one'),"
                                        " (1, 2, 3, 1, 'c3'), (1, 2, 1, 1, 'c1'), (1, 2, 2, 1, 'c2');"));
}

// An unreadable or missing file gives an empty digest, so a file that stays missing compares equal
// before and after.
QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Walks from first() to eof(), so the query's cursor ends past the last row. Tests that check
// recNo() do so before calling this.
QStringList column(plat::Query &query, const QString &name)
{
    QStringList values;
    for (query.first(); !query.eof(); query.next())
        values << query.fieldByName(name).asString();
    return values;
}

} // namespace

class TestBible final : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Created fresh by init() for each test, after Sample.db exists.
    std::unique_ptr<TDM1> m_dm;

    // Bible files live in the Bibles folder; callers name them with backslashes.
    QString bible(const QString &name) const { return m_dir->path() + QStringLiteral("\\Bibles\\") + name; }
    // Names the same file as bible(), but with forward slashes for the QFile and QDir calls the
    // test makes itself.
    QString hostPath(const QString &name) const { return m_dir->filePath(QStringLiteral("Bibles/") + name); }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The Bibles folder must exist before makeSample writes into it.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Bibles")));
        makeSample(hostPath(QStringLiteral("Sample.db")));
        m_dm = std::make_unique<TDM1>();
    }
    // The data module is destroyed before the temporary directory, so it is gone before the Bibles
    // folder is deleted.
    void cleanup()
    {
        m_dm.reset();
        m_dir.reset();
    }

    // Before SetupBible, the only connection parameter is DriverID and the three queries hold
    // fixed SQL. Afterwards BookQuery sits on row 0, which is "First" although Third was stored
    // first, because of ORDER BY BookID.
    void connectsOnlyWhenAFileIsOpened()
    {
        QVERIFY(!m_dm->BibleConnection->connected());
        QCOMPARE(m_dm->BibleConnection->params().names(), QStringList{QStringLiteral("DriverID")});
        QCOMPARE(m_dm->BibleQuery->sqlText(), QStringLiteral("SELECT * FROM Bible"));
        QCOMPARE(m_dm->BookQuery->sqlText(), QStringLiteral("SELECT * FROM Book ORDER BY BookID"));
        QCOMPARE(m_dm->VerseQuery->sqlText(), QStringLiteral("SELECT * FROM Verse ORDER BY Bible, Book, Chapter, Verse"));

        m_dm->SetupBible(bible(QStringLiteral("Sample.db")));
        QVERIFY(m_dm->BibleConnection->connected());
        QVERIFY(m_dm->BibleQuery->isActive());
        QCOMPARE(m_dm->BookQuery->recNo(), 0);
        QCOMPARE(m_dm->BookQuery->fieldByName(QStringLiteral("Description")).asString(), QStringLiteral("First"));
        QCOMPARE(column(*m_dm->BookQuery, QStringLiteral("Description")),
                 QStringList({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}));
    }

    // CountChapters reports the Chapter of the last row it reads. Book 2's rows are read in stored
    // order 3, 1, 2, so the answer is 2, not 3. Books 3 and 99 have no rows and give 0.
    void countChapters_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<int>("chapters");
        QTest::addColumn<int>("rows");
        QTest::newRow("rows in chapter order") << 1 << 3 << 5;
        QTest::newRow("rows out of chapter order: the last row's chapter") << 2 << 2 << 3;
        QTest::newRow("book without verses") << 3 << 0 << 0;
        QTest::newRow("no such book") << 99 << 0 << 0;
    }
    void countChapters()
    {
        QFETCH(int, book);
        QFETCH(int, chapters);
        QFETCH(int, rows);
        m_dm->SetupBible(bible(QStringLiteral("Sample.db")));
        QCOMPARE(m_dm->CountChapters(book), chapters);
        QVERIFY(m_dm->VerseQuery->isActive());
        QCOMPARE(m_dm->VerseQuery->recordCount(), rows);
        // The verse query is left on its last row, so recNo() is rows - 1. With no rows that is
        // -1.
        QCOMPARE(m_dm->VerseQuery->recNo(), rows - 1);
    }

    void findVerses_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QStringList>("verses");
        // Book 1 chapter 2 is stored as verse 2 and then verse 1. The ORDER BY must return "Two
        // one" first.
        QTest::newRow("stored out of verse order") << 1 << 2 << QStringList({"Two one", "Two two"});
        QTest::newRow("one verse") << 2 << 3 << QStringList({"c3"});
        QTest::newRow("missing chapter") << 1 << 9 << QStringList();
        QTest::newRow("book without verses") << 3 << 1 << QStringList();
    }
    void findVerses()
    {
        QFETCH(int, book);
        QFETCH(int, chapter);
        QFETCH(QStringList, verses);
        m_dm->SetupBible(bible(QStringLiteral("Sample.db")));
        m_dm->CountChapters(book); // the verse query runs another statement before
        m_dm->FindVerses(book, chapter);
        plat::Query &q = *m_dm->VerseQuery;
        QVERIFY(q.isActive());
        // A non-empty result starts on row 0. An empty one reports recNo() as -1.
        QCOMPARE(q.recNo(), verses.isEmpty() ? -1 : 0);
        QCOMPARE(q.isEmpty(), verses.isEmpty());
        QStringList numbers;
        for (int i = 1; i <= verses.size(); ++i)
            numbers << QString::number(i);
        // Every sample chapter numbers its verses from 1, so the Verse column must read "1" up to
        // the count of expected verses.
        QCOMPARE(column(q, QStringLiteral("Verse")), numbers);
        QCOMPARE(column(q, QStringLiteral("Content")), verses);
    }

    void secondFileReplacesTheBooks()
    {
        makeFile(hostPath(QStringLiteral("Other.db")),
                 kBibleTable + kBookTable + kVerseTable
                     + QStringLiteral("INSERT INTO Book VALUES (40, 'Matthew');"
                                      "INSERT INTO Verse VALUES (2, 40, 1, 1, 'The book');"));
        m_dm->SetupBible(bible(QStringLiteral("Sample.db")));
        m_dm->FindVerses(1, 1);
        m_dm->SetupBible(bible(QStringLiteral("Other.db")));
        QVERIFY(!m_dm->VerseQuery->isActive());
        QCOMPARE(column(*m_dm->BookQuery, QStringLiteral("Description")), QStringList{QStringLiteral("Matthew")});
        // The only verse row carries Bible 2, which matches no row of Other.db's Bible table, and
        // it is still counted.
        QCOMPARE(m_dm->CountChapters(40), 1);
        QCOMPARE(m_dm->CountChapters(1), 0);

        m_dm->SetupBible(bible(QStringLiteral("Sample.db")));
        m_dm->SetupBible(bible(QStringLiteral("Sample.db")));
        QCOMPARE(column(*m_dm->BookQuery, QStringLiteral("Description")),
                 QStringList({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}));
    }

    // Every failure raises out of SetupBible, leaves the file as it was (a vanished file is
    // not made again) and holds nothing open; the next good file opens as usual.
    void fileThatIsNoBible_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("contents"); // when there is no script
        QTest::addColumn<QString>("script");      // an SQLite file of these statements
        // 300 lines of plain text, giving a file that is not empty and is not an SQLite database.
        const QByteArray text = QByteArray("In the beginning\r\n").repeated(300);
        QTest::newRow("not a database") << "Notes.db" << true << text << QString();
        QTest::newRow("empty file") << "Empty.db" << true << QByteArray() << QString();
        QTest::newRow("no Bible table") << "NoBible.db" << true << QByteArray() << (kBookTable + kVerseTable);
        QTest::newRow("no Book table") << "NoBook.db" << true << QByteArray() << (kBibleTable + kVerseTable);
        // For this row, present is false, so no file is written and the digest is empty.
        QTest::newRow("missing file") << "Gone.db" << false << QByteArray() << QString();
    }
    void fileThatIsNoBible()
    {
        QFETCH(QString, name);
        QFETCH(bool, present);
        QFETCH(QByteArray, contents);
        QFETCH(QString, script);
        const QString path = hostPath(name);
        if (!script.isEmpty()) {
            makeFile(path, script);
        } else if (present) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contents);
        }
        // Taken before any SetupBible call, so every change made by the failed open is caught.
        const QByteArray before = digest(path);

        // A good file is opened first, so the failing call must also release what was already
        // open.
        m_dm->SetupBible(bible(QStringLiteral("Sample.db")));
        try {
            m_dm->SetupBible(bible(name));
            QFAIL("SetupBible did not raise");
        } catch (const plat::Exception &e) {
            QVERIFY2(!e.message().isEmpty(), "no message");
            // Only a missing file has its message checked in detail: it must name the file and say
            // it does not exist.
            if (!present)
                QVERIFY2(e.message().contains(name) && e.message().contains(QLatin1String("does not exist")),
                         qPrintable(e.message()));
        }
        // An open that created missing files would make this comparison fail for the "missing
        // file" row.
        QCOMPARE(QFileInfo::exists(path), present);
        QCOMPARE(digest(path), before);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
        // After the failure, nothing is connected or active, even though Sample.db was open before
        // the call.
        QVERIFY(!m_dm->BibleConnection->connected());
        QVERIFY(!m_dm->BookQuery->isActive());

        m_dm->SetupBible(bible(QStringLiteral("Sample.db")));
        QCOMPARE(m_dm->BookQuery->recordCount(), 3);
    }

    // A chapter number beyond any Bible's is refused with a message naming it, instead of
    // a chapter list of two thousand million entries.
    void chapterNumberBeyondAnyBible()
    {
        // Book 1 has chapters 1 and 2000000000. Book 2 has chapter 150, the largest count the
        // error message allows.
        makeFile(hostPath(QStringLiteral("Huge.db")),
                 kBibleTable + kBookTable
                     + kVerseTable
                     + QStringLiteral("INSERT INTO Book VALUES (1, 'Genesis'), (2, 'Psalms');"
                                      "INSERT INTO Verse VALUES (1, 1, 1, 1, 'a'), (1, 1, 2000000000, 1, 'b'),"
                                      " (1, 2, 150, 1, 'c');"));
        m_dm->SetupBible(bible(QStringLiteral("Huge.db")));
        QCOMPARE(m_dm->CountChapters(2), 150);
        try {
            m_dm->CountChapters(1);
            QFAIL("no error");
        } catch (const plat::Exception &e) {
            QVERIFY2(e.message().contains(QStringLiteral("2000000000")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("at most 150 chapters")), qPrintable(e.message()));
        }
        // The refused count leaves the module usable: chapter 1 of book 1 still yields its one
        // verse.
        m_dm->FindVerses(1, 1);
        QCOMPARE(m_dm->VerseQuery->recordCount(), 1);
    }

    // Verse has neither Book, Chapter nor Verse columns. Both calls must fail with
    // plat::Exception.
    void verseTableWithoutTheColumns()
    {
        makeFile(hostPath(QStringLiteral("Odd.db")),
                 kBibleTable + kBookTable + QStringLiteral("CREATE TABLE Verse (Bible INTEGER, Text TEXT);"));
        m_dm->SetupBible(bible(QStringLiteral("Odd.db")));
        QVERIFY_THROWS_EXCEPTION(plat::Exception, m_dm->CountChapters(1));
        QVERIFY_THROWS_EXCEPTION(plat::Exception, m_dm->FindVerses(1, 1));
    }

    void nothingIsWritten()
    {
        const QString path = hostPath(QStringLiteral("Sample.db"));
        // With the file made read-only, any attempt to write to it would fail or change the
        // digest.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = digest(path);

        m_dm->SetupBible(bible(QStringLiteral("Sample.db")));
        QCOMPARE(m_dm->CountChapters(1), 3);
        m_dm->FindVerses(1, 1);
        QCOMPARE(m_dm->VerseQuery->recordCount(), 2);
        // Each of the three queries must refuse edit().
        for (plat::Query *q : {m_dm->BibleQuery, m_dm->BookQuery, m_dm->VerseQuery})
            QVERIFY_THROWS_EXCEPTION(plat::Exception, q->edit());
        // The module is destroyed before the final digest, so anything written while closing is
        // also caught.
        m_dm.reset();

        QCOMPARE(digest(path), before);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
    }

    // A Bible file in WAL mode is read as it is: its header still says WAL, and no -wal or
    // -shm file appears beside it in the Bibles folder.
    void walModeFileStaysAsItIs()
    {
        const QString path = hostPath(QStringLiteral("Wal.db"));
        makeSample(path);
        {
            plat::Connection c;
            c.params().set(QStringLiteral("DriverID"), QStringLiteral("SQLite"));
            c.params().set(QStringLiteral("Database"), path);
            c.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Bytes 18 and 19 of the SQLite header are the write and read format versions; SQLite sets
        // both to 2 in WAL mode.
        QCOMPARE(file.read(20).mid(18, 2), QByteArray("\x02\x02", 2));
        file.close();
        const QByteArray before = digest(path);

        m_dm->SetupBible(bible(QStringLiteral("Wal.db")));
        QCOMPARE(m_dm->CountChapters(1), 3);
        // While the file is open, the folder must still hold only Wal.db and no companion files.
        QCOMPARE(QDir(hostPath({})).entryList({QStringLiteral("Wal.db*")}, QDir::Files), QStringList{QStringLiteral("Wal.db")});
        m_dm.reset();
        QCOMPARE(digest(path), before);
        QCOMPARE(QDir(hostPath({})).entryList({QStringLiteral("Wal.db*")}, QDir::Files), QStringList{QStringLiteral("Wal.db")});
    }

    // The complete King James Version as the demo installation has it.
    void kingJamesVersion()
    {
        // VL_DEMO_BIBLE is used when that file exists. Otherwise the test needs
        // /usr/lib/bible.data and builds the file with VL_MAKE_KJV in a temporary folder, allowing
        // 120 seconds and failing with the tool's error output on a non-zero exit code.
        QString path = QStringLiteral(VL_DEMO_BIBLE);
        QTemporaryDir made;
        if (!QFileInfo::exists(path)) {
            if (!QFileInfo::exists(QStringLiteral("/usr/lib/bible.data")))
                QSKIP("no demo installation and bible-kjv-text is not installed");
            path = made.filePath(QStringLiteral("King James Version.db"));
            QProcess tool;
            tool.start(QStringLiteral(VL_MAKE_KJV), {path});
            QVERIFY(tool.waitForFinished(120000));
            QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        }

        m_dm->SetupBible(path);
        const QStringList books = column(*m_dm->BookQuery, QStringLiteral("Description"));
        QCOMPARE(books.size(), 66);
        QCOMPARE(books.first(), QStringLiteral("Genesis"));
        QCOMPARE(books.last(), QStringLiteral("Revelation"));
        // The lowercase key is found with LocateOptions{true, false}. The John lookup below uses
        // the default options and the stored spelling.
        QVERIFY(m_dm->BookQuery->locate(QStringLiteral("Description"), QStringLiteral("psalms"),
                                        plat::LocateOptions{true, false}));
        // Psalms' 150 chapters are the limit that chapterNumberBeyondAnyBible's error message
        // names.
        QCOMPARE(m_dm->CountChapters(m_dm->BookQuery->fieldByName(QStringLiteral("BookID")).asInteger()), 150);

        QVERIFY(m_dm->BookQuery->locate(QStringLiteral("Description"), QStringLiteral("John")));
        // John chapter 3 is loaded, and its verse 16 is then located within that chapter.
        m_dm->FindVerses(m_dm->BookQuery->fieldByName(QStringLiteral("BookID")).asInteger(), 3);
        QVERIFY(m_dm->VerseQuery->locate(QStringLiteral("Verse"), 16));
        QVERIFY(m_dm->VerseQuery->fieldByName(QStringLiteral("Content"))
                    .asString()
                    .startsWith(QLatin1String("For God so loved the world")));
    }
};

QTEST_GUILESS_MAIN(TestBible)
#include "tst_bible.moc"
