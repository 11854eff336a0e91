#include "fixture.h"

#include "platform/data/exception.h"
#include "platform/data/sqlitestatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace plat;

namespace {

// Another program's connection that keeps a shared lock on the file, as one in exclusive
// locking mode does once it has read.
struct LockHolder
{
    sqlite3 *db = nullptr;
    explicit LockHolder(const QString &file)
    {
        // Opening alone takes no lock. The SELECT reads the file, and because exclusive locking
        // mode is set, the shared lock it takes stays after the statement ends.
        sqlite3_open(file.toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; SELECT COUNT(*) FROM Songs", nullptr, nullptr, nullptr);
    }
    ~LockHolder() { letGo(); }
    // Closing the handle drops the lock. db is reset to null so the destructor's later call passes
    // a null handle, which sqlite3_close treats as a no-op.
    void letGo()
    {
        sqlite3_close(db);
        db = nullptr;
    }
};

// What the file holds now, read by a third connection that takes no lock.
QStringList storedNames(const QString &file)
{
    Connection c;
    c.setReadOnly(true);
    c.setConnectionString(file + QStringLiteral(";DriverID=SQLite"));
    Query q;
    q.setConnection(&c);
    q.addSql(QStringLiteral("select Name from Songs order by ID"));
    q.open();
    QStringList names;
    // On an empty table the loop does not run and the list comes back empty.
    for (; !q.eof(); q.next())
        names << q.field(0).asString();
    return names;
}

} // namespace

class TestConnection : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the text, the Database and DriverID values it must yield, and how many
    // parameter names it holds.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<int>("count");

        // A leading element with no '=' is taken as the Database value.
        QTest::newRow("setup tool's form") << "C:\\Data\\Vellora.db;DriverID=SQLite" << "C:\\Data\\Vellora.db"
                                           << "SQLite" << 2;
        QTest::newRow("named database") << "Database=x.db;DriverID=sqlite" << "x.db" << "sqlite" << 2;
        QTest::newRow("blanks around elements") << " a.db ; DriverID = SQLite " << "a.db" << "SQLite" << 2;
        // Only the first '=' splits name from value, so the rest stays in the database name.
        QTest::newRow("value holds '='") << "DriverID=SQLite;Database=a=b.db" << "a=b.db" << "SQLite" << 2;
        QTest::newRow("names ignore case") << "DRIVERID=SQLite;DATABASE=c.db" << "c.db" << "SQLite" << 2;
        // The count of 2 shows that empty elements add no name.
        QTest::newRow("empty elements skipped") << ";;d.db;;DriverID=SQLite;" << "d.db" << "SQLite" << 2;
        // An unknown parameter is kept as a third name, not dropped.
        QTest::newRow("other parameter kept") << "e.db;DriverID=SQLite;LockingMode=Normal" << "e.db" << "SQLite" << 3;
        QTest::newRow("empty text") << "" << "" << "" << 0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, database);
        QFETCH(QString, driver);
        QFETCH(int, count);
        const ConnectionParams p = ConnectionParams::parse(text);
        QCOMPARE(p.value(QStringLiteral("Database")), database);
        QCOMPARE(p.value(QStringLiteral("DriverID")), driver);
        QCOMPARE(p.names().size(), count);
    }

    // A string with no '=' at all is looked up as a named definition instead of being parsed. When
    // none is found, setConnectionString throws.
    void textWithoutEqualsNamesAStoredDefinition()
    {
        Connection c;
        try {
            c.setConnectionString(QStringLiteral("C:\\Data\\Vellora.db"));
            QFAIL("no error");
        } catch (const DataSetError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Connection definition 'C:\\Data\\Vellora.db' not found")),
                     qPrintable(e.message()));
        }
        // The failed call leaves the connection string as it was, here unset.
        QCOMPARE(c.connectionString(), QString());
    }

    void defaultsAreApplied()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("new.db"));
        Connection c;
        c.setConnectionString(file + QStringLiteral(";DriverID=SQLite"));
        c.open();
        QVERIFY(QFileInfo::exists(file)); // a missing file is created empty

        auto pragma = [&](const char *name) {
            Query q;
            q.setConnection(&c);
            q.addSql(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
            q.open();
            return q.field(0).asString().toLower();
        };
        // A positive cache_size counts pages, so this is 10000 pages.
        QCOMPARE(pragma("cache_size"), QStringLiteral("10000"));
        QCOMPARE(pragma("locking_mode"), QStringLiteral("exclusive"));
        QCOMPARE(pragma("synchronous"), QStringLiteral("2")); // FULL
        QCOMPARE(pragma("journal_mode"), QStringLiteral("delete"));
        QCOMPARE(pragma("foreign_keys"), QStringLiteral("1"));
        QCOMPARE(pragma("busy_timeout"), QStringLiteral("10000"));
    }

    // BusyTimeout in the string replaces the 10000 ms default checked above, in milliseconds.
    void busyTimeoutParameter()
    {
        QTemporaryDir dir;
        Connection c;
        c.setConnectionString(dir.filePath(QStringLiteral("a.db")) + QStringLiteral(";DriverID=SQLite;BusyTimeout=250"));
        c.open();
        Query q;
        q.setConnection(&c);
        q.addSql(QStringLiteral("PRAGMA busy_timeout"));
        q.open();
        QCOMPARE(q.field(0).asInteger(), 250);
    }

    // A result read whole into memory does not stay in the page cache as well; the cache keeps
    // its size for what comes later.
    void readRowsAreNotCachedTwice()
    {
        QTemporaryDir dir;
        Connection c;
        c.setConnectionString(dir.filePath(QStringLiteral("big.db")) + QStringLiteral(";DriverID=SQLite"));
        // The recursive CTE makes 4000 rows, each with a 1000-character text, which is what makes
        // the table about 4 MiB.
        c.execute(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT);"
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                                 "INSERT INTO t SELECT i, printf('%.1000c', 'x') FROM n"));
        // Closing and reopening starts with an empty page cache, so what it holds afterwards comes
        // from the query alone.
        c.close();
        c.open();
        Query q;
        q.setConnection(&c);
        q.addSql(QStringLiteral("select * from t"));
        q.open();
        QCOMPARE(q.recordCount(), 4000);
        int used = 0, highest = 0;
        // CACHE_USED reports heap bytes held by the page cache. The last argument 0 leaves the
        // high-water mark unreset.
        sqlite3_db_status(c.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
        QVERIFY2(used < 512 * 1024, qPrintable(QString::number(used))); // the table is about 4 MiB
        Query size;
        size.setConnection(&c);
        size.addSql(QStringLiteral("PRAGMA cache_size"));
        size.open();
        // The cache limit is still 10000, so the low use was not reached by shrinking it.
        QCOMPARE(size.field(0).asInteger(), 10000);
    }

    // Held from the connect on, without a write: a second program is told at once that the
    // file is in use, naming it, and not only at its first write after a long wait.
    void exclusiveLockIsHeldUntilClose()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lock.db"));
        Connection c;
        c.setConnectionString(file + QStringLiteral(";DriverID=SQLite"));
        // The write takes the file's lock. Closing and reopening without writing shows the lock
        // checked below comes from opening alone.
        c.execute(QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)"));
        c.close();
        c.open();

        Connection second;
        second.setConnectionString(c.connectionString());
        try {
            second.open();
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.message(), QStringLiteral("Cannot open database '%1': the file is in use by another program").arg(file));
        }
        QVERIFY(!second.connected());

        // Readers are not shut out; writers are, until the close.
        auto other = [&](const char *sql) {
            sqlite3 *db = nullptr;
            // Without SQLITE_OPEN_CREATE this needs the file to exist already.
            sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
            sqlite3_close(db);
            return rc;
        };
        QCOMPARE(other("SELECT * FROM t"), SQLITE_OK);
        // The raw handle has no busy handler, so the refused write reports SQLITE_BUSY at once.
        QCOMPARE(other("INSERT INTO t VALUES (2)"), SQLITE_BUSY);
        c.close();
        QCOMPARE(other("INSERT INTO t VALUES (2)"), SQLITE_OK);
        // Once c is closed, the second Connection opens without an error.
        second.open();
    }

    // A WAL-mode file without the required tables is refused as it was found: the journal mode
    // is not switched, so the header and the change counter stay, and nothing is left beside it.
    void fileWithoutTheRequiredTables()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("other.db"));
        {
            sqlite3 *db = nullptr;
            sqlite3_open(file.toUtf8().constData(), &db);
            // Makes a WAL-mode file holding only table Other, outside Connection.
            sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE Other (a INTEGER); INSERT INTO Other VALUES (1);",
                         nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A byte-for-byte copy of the file, to prove afterwards that the refused open wrote
        // nothing.
        const QByteArray before = f.readAll();
        f.close();
        // Offset 18 is the header's file format write version byte.
        QCOMPARE(before.at(18), char(2)); // WAL

        Connection c;
        // Other exists but VLRef does not, so the open must fail on the second name.
        c.setRequiredTables({QStringLiteral("Other"), QStringLiteral("VLRef")});
        c.setConnectionString(file + QStringLiteral(";DriverID=SQLite"));
        try {
            c.open();
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("no such table: VLRef")) && e.message().contains(file),
                     qPrintable(e.message()));
        }
        QVERIFY(!c.connected());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // Hidden files are listed too, so a journal or WAL side file left beside the database
        // would show up here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("other.db")});

        c.setRequiredTables({QStringLiteral("other")}); // as SQLite compares names
        // The same file then opens, so the refused open left it usable.
        c.open();
        QVERIFY(c.connected());
    }

    // The message names the path and says what is there instead of a file.
    void createIfMissingOffNamesTheFile_data()
    {
        // kind picks what stands at the path and reason is the message tail expected for it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing" << "the file does not exist";
        QTest::newRow("folder") << "folder" << "it is a folder, not a file";
        QTest::newRow("named pipe") << "fifo" << "it is a named pipe, not a file";
        QTest::newRow("device") << "device" << "it is a device, not a file";
    }
    void createIfMissingOffNamesTheFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString file = dir.filePath(QStringLiteral("Vellora.db"));
        // A folder takes the file's own name, a FIFO is made at the path, and the device case
        // swaps the path for /dev/null.
        if (kind == u"folder")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Vellora.db")));
        else if (kind == u"fifo")
            QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == u"device")
            file = QStringLiteral("/dev/null");
        Connection c;
        // With creation off, a missing file is an error instead of a new empty database.
        c.setCreateIfMissing(false);
        c.setConnectionString(file + QStringLiteral(";DriverID=SQLite"));
        try {
            c.open();
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.message(), QStringLiteral("Cannot open database '%1': %2").arg(file, reason));
        }
        // The refused open makes nothing: a missing file stays missing and the other kinds stay
        // where they were.
        QCOMPARE(QFileInfo::exists(file), kind != u"missing");
        QVERIFY(!c.connected());
    }

    void programPathWithBackslashes()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        // dir.path() has forward slashes and the appended part has backslashes, so the string
        // mixes separators; the check below needs the backslashes taken as separators.
        QString programPath = dir.path() + QStringLiteral("\\sub\\Vellora.db");
        Connection c;
        c.setConnectionString(programPath + QStringLiteral(";DriverID=SQLite"));
        c.open();
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("sub/Vellora.db"))));
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("connection"); // %1 = a temporary folder
        QTest::addColumn<QString>("expected");
        // Each expected value is a fragment the error message must contain, not the whole message.
        QTest::newRow("empty") << "" << "no connection definition";
        QTest::newRow("no driver") << "%1/a.db;Pooled=False" << "no DriverID";
        QTest::newRow("other driver") << "%1/a.db;DriverID=MSSQL" << "driver 'MSSQL' is not supported";
        QTest::newRow("no database") << "DriverID=SQLite" << "names no Database";
        QTest::newRow("missing folder") << "%1/nowhere/a.db;DriverID=SQLite" << "nowhere/a.db";
        // junk.db is 4096 'x' bytes written below, so it has no SQLite header.
        QTest::newRow("not a database") << "%1/junk.db;DriverID=SQLite" << "not a database";
        // BusyTimeout must be a non-negative whole number; text and -1 are both refused, naming
        // the value.
        QTest::newRow("busy time-out no number") << "%1/a.db;DriverID=SQLite;BusyTimeout=soon" << "BusyTimeout 'soon'";
        QTest::newRow("busy time-out negative") << "%1/a.db;DriverID=SQLite;BusyTimeout=-1" << "BusyTimeout '-1'";
    }
    void openFailures()
    {
        QFETCH(QString, connection);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QFile junk(dir.filePath(QStringLiteral("junk.db")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();

        Connection c;
        // Only rows with a % get the folder; the empty and no-database rows have no path to fill.
        c.setConnectionString(connection.contains(u'%') ? connection.arg(dir.path()) : connection);
        try {
            c.open();
            QFAIL("no error");
        } catch (const Exception &e) {
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        }
        QVERIFY(!c.connected());
    }

    void closeClosesEveryQuery()
    {
        SongDb db;
        db.open();
        db.addSong(1, QStringLiteral("A"));
        auto a = db.query(QStringLiteral("select * from Songs"));
        // b uses the same update options as scalar() in the fixture, so close must end a read-only
        // query as well.
        auto b = db.query(QStringLiteral("select Name from Songs"), {false, false, false, true});
        a->open();
        b->open();
        // a is left in Edit with an unposted change when the connection closes.
        a->edit();
        a->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Changed"));
        db.connection.close();
        // Neither query was closed directly; closing the connection ended both.
        QVERIFY(!a->isActive());
        QVERIFY(!b->isActive());
        // the pending edit was completed before the connection went
        QCOMPARE(db.scalar(QStringLiteral("select Name from Songs")).toString(), QStringLiteral("Changed"));
    }

    void queryOutlivingItsConnection()
    {
        auto db = std::make_unique<SongDb>();
        db->open();
        auto q = db->query(QStringLiteral("select * from Songs"));
        q->open();
        // Destroying the fixture destroys its connection while q is still open. q ends up closed
        // and unbound rather than pointing at the dead connection.
        db.reset();
        QVERIFY(!q->isActive());
        QVERIFY(q->connection() == nullptr);
        // With no connection left, reopening throws instead of touching freed memory.
        QVERIFY_THROWS_EXCEPTION(DataSetError, q->open());
    }
    // A write refused while another program holds the file ends its transaction: the lock is
    // waited for once, the set keeps the row as it was being written, and the next write
    // after the lock is gone is in the file.
    void aLockedWriteEndsItsTransaction_data()
    {
        // state is the set's state expected after the refused write, and stored is the names in
        // the file once the retry has gone through.
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("update") << "update" << int(DataSetState::Edit) << QStringList{QStringLiteral("Changed")};
        QTest::newRow("insert") << "insert" << int(DataSetState::Insert)
                                << QStringList{QStringLiteral("Old"), QStringLiteral("Changed")};
        // The delete case expects Browse, and an empty table once the retry succeeds.
        QTest::newRow("delete") << "delete" << int(DataSetState::Browse) << QStringList();
    }
    void aLockedWriteEndsItsTransaction()
    {
        QFETCH(QString, write);
        QFETCH(int, state);
        QFETCH(QStringList, stored);
        SongDb db;
        db.open();
        db.addSong(1, QStringLiteral("Old"));
        db.connection.close(); // it wrote, so it held the file; opened again it only reads
        auto q = db.query(QStringLiteral("select * from Songs"));
        q->open();
        // Taken after q has read, so q's own open is not refused; only its writes meet the lock.
        LockHolder other(db.path());

        // Counts the waits for the lock, and gives up at once rather than after the time-out.
        int waits = 0;
        sqlite3_busy_handler(
            db.connection.handle(),
            [](void *counter, int attempt) {
                // attempt is 0 on the first call for each lock event, so retries of the same wait
                // are not counted twice. Returning 0 makes SQLite give up and report busy.
                if (attempt == 0)
                    ++*static_cast<int *>(counter);
                return 0;
            },
            &waits);
        auto change = [&] {
            if (write == u"delete") {
                q->remove();
                return;
            }
            if (write == u"insert")
                q->append();
            q->edit();
            q->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Changed"));
            if (write == u"insert")
                q->fieldByName(QStringLiteral("ID")).setAsInteger(2);
            q->post();
        };
        try {
            change();
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("database is locked")), qPrintable(e.message()));
        }
        // Exactly one wait shows the write tried the lock once and did not retry behind the set's
        // back.
        QCOMPARE(waits, 1);
        // A nonzero autocommit means no transaction was left open on the handle.
        QVERIFY(sqlite3_get_autocommit(db.connection.handle()));
        if (write == u"delete") {
            // The refused delete leaves the row in the set, so there is still one record.
            QCOMPARE(q->recordCount(), 1);
        } else {
            QCOMPARE(int(q->state()), state);
            QCOMPARE(q->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Changed"));
        }
        // The file is unchanged while the lock is held.
        QCOMPARE(storedNames(db.path()), QStringList{QStringLiteral("Old")});

        // With the lock gone, the same delete is repeated, or the row still in Edit or Insert is
        // posted again.
        other.letGo();
        if (write == u"delete")
            q->remove();
        else
            q->post();
        // The count is still 1, so the retry met no lock.
        QCOMPARE(waits, 1);
        QCOMPARE(q->state(), DataSetState::Browse);
        QCOMPARE(storedNames(db.path()), stored);
    }

    // A write that fails and cannot be rolled back to its savepoint is undone with the whole
    // transaction; releasing the savepoint would commit half of it.
    void aFailedRollbackKeepsNothing_data()
    {
        // nested opens a transaction and inserts row 0 before the savepoint, to check that the
        // outer work is undone too.
        QTest::addColumn<bool>("nested");
        QTest::newRow("alone") << false;
        QTest::newRow("inside a transaction") << true;
    }
    void aFailedRollbackKeepsNothing()
    {
        QFETCH(bool, nested);
        QTemporaryDir dir;
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(dir.filePath(QStringLiteral("t.db")).toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr), SQLITE_OK);
        if (nested)
            QCOMPARE(sqlite3_exec(db, "BEGIN; INSERT INTO t VALUES (0)", nullptr, nullptr, nullptr), SQLITE_OK);
        // Refuses ROLLBACK TO, so the savepoint's own undo fails.
        sqlite3_set_authorizer(
            db,
            [](void *, int action, const char *what, const char *, const char *, const char *) {
                // The authorizer reports savepoint statements as SQLITE_SAVEPOINT with the
                // operation name as the third argument, so only ROLLBACK TO is refused.
                return action == SQLITE_SAVEPOINT && qstrcmp(what, "ROLLBACK") == 0 ? SQLITE_DENY : SQLITE_OK;
            },
            nullptr);
        try {
            // The throw leaves the block with the savepoint still open, and its destruction during
            // unwinding is what the checks below observe.
            Sqlite::Savepoint write(db);
            Sqlite::execute(db, QStringLiteral("INSERT INTO t VALUES (1)"));
            throw DatabaseError(QStringLiteral("the rest of the write failed"));
        } catch (const DatabaseError &) {
        }
        sqlite3_set_authorizer(db, nullptr, nullptr);
        QVERIFY(sqlite3_get_autocommit(db)); // no transaction left open
        sqlite3_stmt *count = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM t", -1, &count, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(count), SQLITE_ROW);
        // A count of 0 means the inserted 1 is gone, and in the nested case the earlier 0 as well,
        // because the whole transaction was rolled back.
        QCOMPARE(sqlite3_column_int(count, 0), 0);
        sqlite3_finalize(count);
        sqlite3_close(db);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
