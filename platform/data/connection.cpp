#include "connection.h"

#include "exception.h"
#include "messagetext.h"
#include "hostpath.h"
#include "query.h"
#include "sqlitestatement.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <memory>

#include <sqlite3.h>
#include <sys/stat.h>

namespace plat {

// ---------------------------------------------------------------- ConnectionParams

ConnectionParams ConnectionParams::parse(const QString &connectionString)
{
    ConnectionParams params;
    if (connectionString.trimmed().isEmpty())
        return params;
    if (!connectionString.contains(u'='))
        throw DataSetError(QStringLiteral("Connection definition '%1' not found: no stored connection "
                                          "definitions exist")
                               .arg(connectionString));
    const QStringList elements = connectionString.split(u';');
    for (const QString &element : elements) {
        const qsizetype eq = element.indexOf(u'=');
        if (eq < 0) {
            const QString file = element.trimmed();
            if (!file.isEmpty())
                params.set(QStringLiteral("Database"), file);
            continue;
        }
        const QString name = element.left(eq).trimmed();
        if (name.isEmpty())
            continue;
        params.set(name, element.mid(eq + 1).trimmed());
    }
    return params;
}

QString ConnectionParams::value(const QString &name) const
{
    return m_values.value(name.toLower());
}

void ConnectionParams::set(const QString &name, const QString &value)
{
    const QString key = name.toLower();
    m_values.insert(key, value);
    m_spelling.insert(key, name);
}

bool ConnectionParams::contains(const QString &name) const
{
    return m_values.contains(name.toLower());
}

void ConnectionParams::clear()
{
    m_values.clear();
    m_spelling.clear();
}

QStringList ConnectionParams::names() const
{
    return m_spelling.values();
}

// ---------------------------------------------------------------- Connection

namespace {

struct DbCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

// Another program holding the file answers busy; it is told at once, not after a long wait.
constexpr int kOpenWaitMs = 1000;

bool inUse(sqlite3 *db)
{
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// For a path that names no regular file: what it names instead.
QString whatIsThere(const QString &path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("the file does not exist");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("it is a named pipe, not a file");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("it is a device, not a file");
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("it is a socket, not a file");
    return QStringLiteral("it is not a file");
}

// Read only: a file that lacks one of the tables is refused before anything writes to it.
void requireTables(sqlite3 *db, const QStringList &tables)
{
    for (const QString &table : tables) {
        Sqlite::Statement statement(
            db, QByteArrayLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
        statement.bind(1, table);
        if (!statement.step())
            throw DatabaseError(QStringLiteral("no such table: %1").arg(table));
    }
}

} // namespace

Connection::Connection(QObject *parent)
    : QObject(parent)
{
}

Connection::~Connection()
{
    const QList<Query *> queries = m_queries;
    for (Query *q : queries)
        q->connectionClosing();
    m_queries.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Connection::setConnectionString(const QString &text)
{
    ConnectionParams parsed = ConnectionParams::parse(text);
    if (connected())
        close();
    m_connectionString = text;
    m_params = std::move(parsed);
}

void Connection::open()
{
    if (m_db)
        return;
    const QString driver = m_params.value(QStringLiteral("DriverID"));
    if (m_params.names().isEmpty())
        throw DataSetError(QStringLiteral("Cannot connect: no connection definition (the connection "
                                          "string is empty)"));
    if (driver.isEmpty())
        throw DataSetError(QStringLiteral("Cannot connect: the connection definition names no DriverID"));
    if (driver.compare(u"SQLite", Qt::CaseInsensitive) != 0)
        throw DataSetError(QStringLiteral("Cannot connect: driver '%1' is not supported").arg(driver));
    const QString database = m_params.value(QStringLiteral("Database"));
    if (database.isEmpty())
        throw DataSetError(QStringLiteral("Cannot connect: the connection definition names no Database"));

    // The framework's parameter: how long a statement waits for another program's lock.
    int busyTimeout = 10000;
    if (const QString busy = m_params.value(QStringLiteral("BusyTimeout")); !busy.isEmpty()) {
        bool ok = false;
        busyTimeout = busy.toInt(&ok);
        if (!ok || busyTimeout < 0)
            throw DataSetError(QStringLiteral("Cannot connect: BusyTimeout '%1' is not a number of milliseconds")
                                   .arg(quotedValue(busy)));
    }

    const QString path = database == u":memory:" ? database : HostPath::fromProgramPath(database);
    const bool memory = path == u":memory:";
    if ((!m_createIfMissing || m_readOnly) && !memory && !QFileInfo(path).isFile())
        throw DatabaseError(QStringLiteral("Cannot open database '%1': %2").arg(quotedValue(path), whatIsThere(path)));

    sqlite3 *raw = nullptr;
    int rc = SQLITE_OK;
    // A connection lives on one thread: SQLite need not lock around every call on it.
    if (m_readOnly && !memory) {
        // immutable: SQLite neither locks nor makes a -wal or -shm file, which a read-only
        // opening of a WAL-mode file would otherwise leave behind.
        const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded()
                               + "?mode=ro&immutable=1";
        rc = sqlite3_open_v2(uri.constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    } else {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (m_createIfMissing ? SQLITE_OPEN_CREATE : 0);
        rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    }
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        const QString reason = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("out of memory");
        throw DatabaseError(QStringLiteral("Cannot open database '%1': %2").arg(quotedValue(path), reason));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, std::min(kOpenWaitMs, busyTimeout));
    try {
        // Locking mode first: the first read takes the lock. The journal-mode statement
        // rewrites a WAL-mode file's header: never on a read-only file, nor on one without
        // the required tables. An immediate transaction rolled back takes the reserved lock,
        // which the exclusive locking mode keeps while connected: a second writer is told at
        // once that the file is in use, while other programs can still read it.
        if (m_readOnly) {
            Sqlite::execute(raw, QStringLiteral("PRAGMA cache_size = 10000;"
                                                "PRAGMA foreign_keys = ON;"));
            requireTables(raw, m_requiredTables);
        } else {
            Sqlite::execute(raw, QStringLiteral("PRAGMA cache_size = 10000;"
                                                "PRAGMA locking_mode = EXCLUSIVE;"
                                                "PRAGMA synchronous = FULL;"
                                                "PRAGMA foreign_keys = ON;"));
            requireTables(raw, m_requiredTables);
            Sqlite::execute(raw, QStringLiteral("PRAGMA journal_mode = DELETE;"));
            if (sqlite3_db_readonly(raw, "main") == 0)
                Sqlite::execute(raw, QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;"));
        }
    } catch (const DatabaseError &e) {
        if (inUse(raw))
            throw DatabaseError(QStringLiteral("Cannot open database '%1': the file is in use by another program")
                                    .arg(quotedValue(path)));
        throw DatabaseError(QStringLiteral("Cannot open database '%1': %2").arg(quotedValue(path), e.message()));
    }
    sqlite3_busy_timeout(raw, busyTimeout);
    m_db = db.release();
}

void Connection::close()
{
    if (!m_db)
        return;
    // Pending edits are completed first; a failing post leaves the connection open.
    const QList<Query *> queries = m_queries;
    for (Query *q : queries)
        q->close();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Connection::execute(const QString &sql, const QVariantMap &params)
{
    open();
    QMap<QString, QVariant> lowered;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        QString name = it.key();
        if (name.startsWith(u':'))
            name.remove(0, 1);
        lowered.insert(name.toLower(), it.value());
    }
    Sqlite::execute(m_db, sql, lowered);
}

void Connection::registerQuery(Query *q)
{
    if (!m_queries.contains(q))
        m_queries.append(q);
}

void Connection::unregisterQuery(Query *q)
{
    m_queries.removeAll(q);
}

} // namespace plat
