/*
 * Wraps the SQLite C API for tools that build a database from nothing. SqliteFile writes to the
 * final path plus ".part", takes SQL through exec() and prepare(), and commit() closes the file
 * and renames it over the final path. Statements keep the raw connection pointer, so they must be
 * destroyed before commit(). check() turns SQLite result codes into plat::DatabaseError for both
 * classes.
 */
#include "sqlitefile.h"

#include "platform/data/exception.h"

#include <QFile>

#include <sqlite3.h>

#include <cstdio>

namespace vltools {

// SQLITE_ROW and SQLITE_DONE pass, so the same check also fits step results; with no connection
// the message comes from the code alone.
void check(sqlite3 *db, int rc, const QString &what)
{
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    const char *msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw plat::DatabaseError(what + QStringLiteral(": ") + QString::fromUtf8(msg));
}

SqliteFile::SqliteFile(QString finalPath)
    : m_finalPath(std::move(finalPath))
    , m_tempPath(m_finalPath + QStringLiteral(".part"))
{
    QFile::remove(m_tempPath); // a leftover of an earlier interrupted run
    const QByteArray path = QFile::encodeName(m_tempPath);
    const int rc = sqlite3_open_v2(path.constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a connection even when it fails, so its message is read
        // first and the handle is then released by close().
        const QString msg = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        close();
        throw plat::DatabaseError(QStringLiteral("Cannot create %1: %2").arg(m_tempPath, msg));
    }
    // Nothing reads the file before commit(), and a crash discards it anyway.
    exec(QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"));
}

SqliteFile::~SqliteFile()
{
    // m_db is still set only when commit() did not get as far as closing, so the partial temporary
    // file is deleted.
    if (m_db) {
        close();
        QFile::remove(m_tempPath);
    }
}

void SqliteFile::close() noexcept
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void SqliteFile::exec(const QString &sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        throw plat::DatabaseError(QStringLiteral("%1: %2").arg(m_tempPath, msg));
    }
}

Statement SqliteFile::prepare(const QString &sql)
{
    return Statement(m_db, sql);
}

void SqliteFile::commit()
{
    exec(QStringLiteral("PRAGMA journal_mode = DELETE;"));
    // The plain close refuses while a statement is unfinalized; check() then throws with m_db
    // still set, so the destructor closes with close_v2 and deletes the temporary file.
    const int rc = sqlite3_close(m_db);
    if (rc != SQLITE_OK)
        check(m_db, rc, QStringLiteral("Closing ") + m_tempPath); // a statement left open
    m_db = nullptr;
    const QByteArray from = QFile::encodeName(m_tempPath);
    const QByteArray to = QFile::encodeName(m_finalPath);
    if (std::rename(from.constData(), to.constData()) != 0) {
        // m_db is already null here, so the destructor would no longer remove the temporary file.
        QFile::remove(m_tempPath);
        throw plat::IoError(QStringLiteral("Cannot move %1 to %2").arg(m_tempPath, m_finalPath));
    }
}

Statement::Statement(sqlite3 *db, const QString &sql)
    : m_db(db)
{
    check(m_db, sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &m_stmt, nullptr),
          QStringLiteral("Preparing ") + sql);
}

Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db)
    , m_stmt(other.m_stmt)
{
    // The moved-from object keeps m_db but no statement, and finalizing a null statement does
    // nothing.
    other.m_stmt = nullptr;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement &Statement::bind(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed when this method
    // returns.
    check(m_db, sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()),
                                  SQLITE_TRANSIENT),
          QStringLiteral("Binding a text"));
    return *this;
}

Statement &Statement::bindNull(int index)
{
    check(m_db, sqlite3_bind_null(m_stmt, index), QStringLiteral("Binding NULL"));
    return *this;
}

Statement &Statement::bind(int index, std::int64_t value)
{
    check(m_db, sqlite3_bind_int64(m_stmt, index, value), QStringLiteral("Binding an integer"));
    return *this;
}

void Statement::run()
{
    const int rc = sqlite3_step(m_stmt);
    // The message is read before the reset, and the reset and cleared bindings happen even on
    // failure, so the statement stays reusable and any parameter the next row leaves unbound is
    // NULL.
    const QString msg = (rc == SQLITE_DONE || rc == SQLITE_ROW)
        ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (!msg.isNull())
        throw plat::DatabaseError(QStringLiteral("Writing a row: ") + msg);
}

} // namespace vltools
