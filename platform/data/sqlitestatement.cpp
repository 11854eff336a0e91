/*
 * Wraps sqlite3 calls so that Statement, execute, and Savepoint's constructor and commit throw
 * DatabaseError carrying the connection's message. execute walks a text of several statements by
 * byte offsets, preparing, binding and stepping one Statement at a time. CacheLimit and Savepoint
 * are scope guards: each changes connection state in its constructor and undoes it in its
 * destructor. Savepoint's commit marks it done so that its destructor leaves the transaction
 * alone.
 */
#include "sqlitestatement.h"

#include "exception.h"

#include <sqlite3.h>

namespace plat::Sqlite {

void fail(sqlite3 *db, const QString &what)
{
    const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no connection");
    throw DatabaseError(QStringLiteral("%1: %2").arg(what, reason));
}

Statement::Statement(sqlite3 *db, const QByteArray &sql, qsizetype offset)
    : m_db(db)
{
    const char *begin = sql.constData() + offset;
    const char *tail = nullptr;
    // The length is counted in bytes from offset, so the text need not end with a NUL at the
    // statement's end.
    const int rc = sqlite3_prepare_v2(db, begin, int(sql.size() - offset), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        // The destructor will not run once the constructor throws, so the handle is finalized
        // here.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        fail(db, QStringLiteral("Cannot prepare \"%1\"")
                     .arg(QString::fromUtf8(begin, sql.size() - offset).trimmed()));
    }
    // tail points into sql, so m_next is an absolute offset that execute passes back to the next
    // Statement.
    m_next = tail ? qsizetype(tail - sql.constData()) : sql.size();
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    // Invalid and null QVariants both bind SQL NULL; booleans go in as the integers 0 and 1.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes sqlite copy the bytes, which is needed because the local
            // array dies when this case ends.
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, text.constData(), sqlite3_uint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(m_db, QStringLiteral("Cannot bind parameter %1").arg(index));
}

void Statement::bindNamed(const QMap<QString, QVariant> &values)
{
    const int count = sqlite3_bind_parameter_count(m_stmt);
    for (int i = 1; i <= count; ++i) {
        const char *raw = sqlite3_bind_parameter_name(m_stmt, i);
        QVariant value;
        // Positional "?" parameters have no name and stay NULL; for ":Title" the lookup key is
        // "title", so the map keys must be lower case.
        if (raw && raw[0]) {
            const QString name = QString::fromUtf8(raw + 1).toLower();
            value = values.value(name);
        }
        bind(i, value);
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(m_db, QStringLiteral("Cannot run \"%1\"").arg(QString::fromUtf8(sqlite3_sql(m_stmt)).trimmed()));
}

void Statement::run()
{
    while (step()) {
    }
}

// Each Statement is destroyed at the end of its pass, so its handle is finalized before the next
// one is prepared; the same params feed every statement.
void execute(sqlite3 *db, const QString &sql, const QMap<QString, QVariant> &params)
{
    const QByteArray text = sql.toUtf8();
    qsizetype offset = 0;
    while (offset < text.size()) {
        Statement st(db, text, offset);
        offset = st.nextOffset();
        if (st.isEmpty())
            continue;
        st.bindNamed(params);
        st.run();
    }
}

CacheLimit::CacheLimit(sqlite3 *db)
    : m_db(db)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA cache_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        m_size = QByteArray::number(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    // The cache is shrunk only when its current size could be read, so the destructor never
    // restores a size it did not save.
    if (!m_size.isEmpty())
        sqlite3_exec(db, "PRAGMA cache_size = 16", nullptr, nullptr, nullptr);
}

CacheLimit::~CacheLimit()
{
    if (!m_size.isEmpty())
        sqlite3_exec(m_db, ("PRAGMA cache_size = " + m_size).constData(), nullptr, nullptr, nullptr);
}

Savepoint::Savepoint(sqlite3 *db)
    : m_db(db)
    , m_outermost(sqlite3_get_autocommit(db) != 0)
{
    if (sqlite3_exec(db, "SAVEPOINT vl_write", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, QStringLiteral("Cannot begin a transaction"));
}

Savepoint::~Savepoint()
{
    if (m_done)
        return;
    // The outermost savepoint is the transaction: releasing it would try to commit again (and
    // wait for a lock once more), so the whole transaction goes. Releasing a nested savepoint
    // that could not be rolled back to would commit the partial write with the outer one.
    if (!m_outermost && sqlite3_exec(m_db, "ROLLBACK TO vl_write", nullptr, nullptr, nullptr) == SQLITE_OK)
        sqlite3_exec(m_db, "RELEASE vl_write", nullptr, nullptr, nullptr);
    else
        rollbackAll();
}

void Savepoint::rollbackAll() noexcept
{
    // ROLLBACK outside a transaction is an error, so it runs only while one is open.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Savepoint::commit()
{
    if (sqlite3_exec(m_db, "RELEASE vl_write", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // A commit that failed (busy, say) leaves its transaction open, holding its lock and
        // taking in every later write: end it here, with the reason the commit failed.
        const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
        m_done = true;
        rollbackAll();
        throw DatabaseError(QStringLiteral("Cannot commit the transaction: %1").arg(reason));
    }
    m_done = true;
}

} // namespace plat::Sqlite
