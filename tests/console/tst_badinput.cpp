/*
 * Starts the whole program against a freshly built installation in which one input has been
 * damaged, removed, locked or replaced. For each case it checks the first message raised, whether
 * the song query is open and whether termination was requested. Each data row gets its own case
 * folder from install(), so no row sees another's files. Digests of every file in the case folder
 * and of the packet are taken after the damage and compared after stopVellora(), so any write made
 * during start-up or shutdown fails the row. OtherWriter holds an exclusive SQLite transaction
 * from a separate connection for the locked-database row, and ScriptedResponder records the
 * messages the program raises.
 */
#include "console/Startup.h"
#include "console/VLScreenU.h"
#include "database/VLData.h"
#include "platform/data/connection.h"
#include "platform/data/exception.h"
#include "platform/data/query.h"
#include "platform/ui/application.h"
#include "platform/ui/filelistbox.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

// A root may be a single file, like the packet, or a folder that is walked with all its
// subfolders, hidden files included. A file that cannot be opened is recorded as "<unreadable>",
// so it still takes part in the before-and-after comparison.
QMap<QString, QByteArray> digests(const QStringList &roots)
{
    QMap<QString, QByteArray> out;
    for (const QString &root : roots) {
        if (QFileInfo(root).isFile()) {
            QFile f(root);
            out.insert(root, f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                                         : QByteArray("<unreadable>"));
            continue;
        }
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            out.insert(path, f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                                         : QByteArray("<unreadable>"));
        }
    }
    return out;
}

// QVERIFY and QCOMPARE inside this void helper only leave the helper on failure; the failure is
// still recorded, and the calling test sees it through QTest::currentTestFailed().
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A missing or unreadable file gives an empty array, which the packet variants below then build
// on.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Holds the song database's write lock from another connection, as a second writer would.
class OtherWriter final
{
public:
    // BEGIN EXCLUSIVE takes SQLite's exclusive lock at once, so the program's own connection finds
    // the database busy for as long as this object lives.
    explicit OtherWriter(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    // The transaction is rolled back before the handle is closed, so the lock is released and the
    // file is left unchanged.
    ~OtherWriter()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }
    OtherWriter(const OtherWriter &) = delete;
    OtherWriter &operator=(const OtherWriter &) = delete;

private:
    sqlite3 *m_db = nullptr;
};

} // namespace

// Damaged, missing and unusual files at start-up: the program starts or ends with its message,
// never crashes or hangs, and leaves every file as it found it.
class TestBadInput final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the data packet returned by writeApplicationData; cleanup() deletes it after each
    // row.
    QString m_packet;
    // Incremented by each install(), giving folders case1, case2 and so on under the one temporary
    // directory.
    int m_case = 0;
    QString m_data;
    QString m_resources;

    static plat::Application *app() { return plat::Application::instance(); }

    // A fresh installation: the packet beside the program, the song database with one song,
    // the resource folders with a Bible file.
    void install()
    {
        // The pre-increment makes every call use a new folder, so a file damaged by one data row
        // never reaches the next.
        m_data = m_dir.filePath(QStringLiteral("case%1").arg(++m_case));
        QVERIFY(QDir().mkpath(m_data));
        m_resources = TestInstallation::createResourceFolders(m_data + QStringLiteral("/resources"));
        // PROGRAMDATA points the song database at the resource folders made just above. The one
        // song is what lets the song query become active in the rows that expect it.
        TestInstallation::createSongDatabase(m_data, {{QStringLiteral("PROGRAMDATA"), m_resources}},
                                             QStringLiteral("INSERT INTO MainSys VALUES ('Song', 1);"
                                                            "INSERT INTO Songs (ID, Name, Verses) VALUES (1, 'Abide', 'Verse 1');"));
        // Test.db gets Book and Verse rows but no Bible row. It is the file later listed in
        // FileListBox4 and opened by the "Bible not a Bible" row.
        plat::Connection bible;
        bible.params().set(QStringLiteral("DriverID"), QStringLiteral("SQLite"));
        bible.params().set(QStringLiteral("Database"), m_resources + QStringLiteral("/Bibles/Test.db"));
        bible.execute(QStringLiteral("CREATE TABLE Bible (BibleID INTEGER, Description TEXT);"
                                     "CREATE TABLE Book (BookID INTEGER, Description TEXT);"
                                     "INSERT INTO Book VALUES (1, 'Genesis');"
                                     "CREATE TABLE Verse (Bible INTEGER, Book INTEGER, Chapter INTEGER, Verse INTEGER, Content TEXT);"
                                     "INSERT INTO Verse VALUES (1, 1, 1, 1, 'In the beginning');"));
        // The packet's connection string uses the backslash form with ";DriverID=SQLite" appended,
        // the same string the "database without tables" row passes to setConnectionString.
        m_packet = TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"),
                                                          m_data + QStringLiteral("\\Vellora.db;DriverID=SQLite"), m_data);
    }

    // Forward-slash form of the file named in the packet, for the QFile calls made by the test
    // itself.
    QString database() const { return m_data + QStringLiteral("/Vellora.db"); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // stopVellora() also runs after a failed row. Clearing the termination request stops one row's
    // request from carrying over into the next row's check.
    void cleanup()
    {
        stopVellora();
        QFile::remove(m_packet);
        app()->clearTerminationRequest();
    }

    void startsOrEndsWithItsMessage_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message"); // empty: starts without a message
        QTest::addColumn<bool>("songs");      // the song library is open
        QTest::addColumn<bool>("ends");       // termination is requested

        // Only "packet without the row" expects termination. Only the 50 MB packet, the read-only
        // database and the unreadable Bible file are expected to start silently with the song
        // library open.
        QTest::newRow("packet truncated") << "packet truncated" << "Not a readable data packet" << false << false;
        QTest::newRow("packet binary") << "packet binary" << "Not a readable data packet" << false << false;
        QTest::newRow("packet empty") << "packet empty" << "Not a readable data packet" << false << false;
        QTest::newRow("packet missing") << "packet missing" << "Missing data provider or data packet" << false << false;
        QTest::newRow("packet without the row") << "packet without the row" << "Application Name Not Found in File"
                                                << false << true;
        QTest::newRow("packet of 50 MB") << "packet of 50 MB" << QString() << true << false;
        QTest::newRow("database not SQLite") << "database not SQLite" << "file is not a database" << false << false;
        QTest::newRow("database of zero bytes") << "database of zero bytes" << "no such table" << false << false;
        QTest::newRow("database missing") << "database missing" << "Vellora.db" << false << false;
        QTest::newRow("database without tables") << "database without tables" << "no such table" << false << false;
        QTest::newRow("database read-only") << "database read-only" << QString() << true << false;
        // The input string "database locked" differs from the row name. The test body matches on
        // the input string.
        QTest::newRow("database locked by another writer") << "database locked" << "is in use by another program" << false << false;
        QTest::newRow("database in WAL mode, not a song database") << "database WAL" << "no such table: VLRef" << false
                                                                    << false;
        QTest::newRow("Bible file not a Bible") << "Bible not a Bible" << QString() << true << false;
    }
    void startsOrEndsWithItsMessage()
    {
        QFETCH(QString, input);
        QFETCH(QString, message);
        QFETCH(bool, songs);
        QFETCH(bool, ends);
        install();
        // If install() failed through one of its QVERIFYs, the row stops here instead of damaging
        // a half-built installation.
        if (QTest::currentTestFailed())
            return;

        const QByteArray packet = readBytes(m_packet);
        // The truncated packet keeps the first two thirds; a 900-byte packet, for example, becomes
        // 600 bytes.
        if (input == u"packet truncated")
            writeBytes(m_packet, packet.left(packet.size() * 2 / 3));
        else if (input == u"packet binary")
            writeBytes(m_packet, QByteArray("\x00\xFF\x01\xFE\x89PNG\r\n\x1A\n", 12).repeated(500));
        else if (input == u"packet empty")
            writeBytes(m_packet, QByteArray());
        else if (input == u"packet missing")
            QVERIFY(QFile::remove(m_packet));
        else if (input == u"packet without the row")
            writeBytes(m_packet, QByteArray(packet).replace("Vellora Screen Show", "Another Program"));
        else if (input == u"packet of 50 MB") // an attribute that names no field, 50 MB long
            writeBytes(m_packet, QByteArray(packet).replace("<ROW ", "<ROW Padding=\"" + QByteArray(50 << 20, 'x') + "\" "));
        else if (input == u"database not SQLite")
            writeBytes(database(), QByteArray("Amazing grace, how sweet the sound\r\n").repeated(200));
        else if (input == u"database of zero bytes")
            writeBytes(database(), QByteArray());
        else if (input == u"database missing")
            QVERIFY(QFile::remove(database()));
        else if (input == u"database without tables") {
            // The file is rebuilt through the same connection string the packet holds. It contains
            // only the table Other, so the program's own tables are absent.
            QVERIFY(QFile::remove(database()));
            plat::Connection empty;
            empty.setConnectionString(m_data + QStringLiteral("\\Vellora.db;DriverID=SQLite"));
            empty.execute(QStringLiteral("CREATE TABLE Other (A INTEGER)"));
        } else if (input == u"database read-only")
            QVERIFY(QFile::setPermissions(database(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        else if (input == u"database WAL") {
            // A fresh file in WAL mode is created directly through sqlite3, holding only a Notes
            // table. The program should then fail on its first missing table, VLRef.
            QVERIFY(QFile::remove(database()));
            sqlite3 *db = nullptr;
            sqlite3_open(QFile::encodeName(database()).constData(), &db);
            sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE Notes (A TEXT); INSERT INTO Notes VALUES ('x');",
                         nullptr, nullptr, nullptr);
            sqlite3_close(db);
        } else if (input == u"Bible not a Bible")
            writeBytes(m_resources + QStringLiteral("/Bibles/Notes.db"), QByteArray("In the beginning\r\n").repeated(100));

        // Digests are taken after the damage and before start-up, so only changes made by the
        // program itself can fail the final comparison.
        const QMap<QString, QByteArray> before = digests({m_data, m_packet});
        ScriptedResponder answers;
        QElapsedTimer clock;
        clock.start();
        {
            // The writer lives only inside this block. The lock is held while the program starts
            // and is released before any check, so the final digests see the file unlocked.
            std::unique_ptr<OtherWriter> writer;
            if (input == u"database locked")
                writer = std::make_unique<OtherWriter>(database());
            startVellora(*app());
        }
        // Start-up time is only logged, not asserted.
        qInfo("%s: started in %lld ms", qPrintable(input), clock.elapsed());

        // MainForm, DisplayScreen and DM1 must exist even when start-up reported an error.
        QVERIFY(MainForm && DisplayScreen && DM1);
        // MainForm->show() runs no matter what start-up reported, so a half-started program must
        // still be able to show its main window.
        MainForm->show(); // as the program shows it, whatever start-up reported
        if (message.isEmpty()) {
            QCOMPARE(answers.messageTexts(), QStringList());
        } else {
            QVERIFY2(!answers.messages.isEmpty(), "no message");
            QVERIFY2(answers.messages.first().text.contains(message), qPrintable(answers.messages.first().text));
            // Every database row must produce exactly one message, and that message must name the
            // database file.
            if (input.startsWith(u"database")) { // the one message, naming the file
                QVERIFY2(answers.messages.first().text.contains(QStringLiteral("Vellora.db")),
                         qPrintable(answers.messages.first().text));
                QCOMPARE(answers.messageTexts().size(), 1);
            }
        }
        QCOMPARE(DM1->SongQuery->isActive(), songs);
        QCOMPARE(app()->terminationRequested(), ends);
        if (songs) {
            // With the song library open, the Bible file list must show Test.db from the resource
            // folders.
            QCOMPARE(MainForm->FileListBox4->items().contains(QStringLiteral("Test.db")), true);
        }
        // Start-up stays silent for this row. The file only fails when it is opened, and a good
        // Bible file still opens afterwards with its one chapter.
        if (input == u"Bible not a Bible") {
            QVERIFY_THROWS_EXCEPTION(plat::Exception,
                                     DM1->SetupBible(m_resources + QStringLiteral("\\Bibles\\Notes.db")));
            DM1->SetupBible(m_resources + QStringLiteral("\\Bibles\\Test.db"));
            QCOMPARE(DM1->CountChapters(1), 1);
        }
        // Unanswered prompts are allowed only in rows that expect a message.
        QVERIFY(answers.unanswered.isEmpty() || !message.isEmpty());
        // The program is stopped before the final digests, so any write made during shutdown is
        // caught as well.
        stopVellora();
        QCOMPARE(digests({m_data, m_packet}), before);
    }
};

VELLORA_TEST_MAIN(TestBadInput)

#include "tst_badinput.moc"
