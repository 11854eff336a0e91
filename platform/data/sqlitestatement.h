#pragma once

// Internal to the data library: RAII wrappers over the sqlite3 C API.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace plat::Sqlite {

[[noreturn]] void fail(sqlite3 *db, const QString &what);

// One prepared statement, finalized on destruction.
class Statement
{
public:
    // Prepares the first statement of `sql` from `offset` (bytes); nextOffset() tells where the
    // rest begins. An empty statement (only blanks or comments) gives isEmpty().
    Statement(sqlite3 *db, const QByteArray &sql, qsizetype offset = 0);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isEmpty() const { return m_stmt == nullptr; }
    qsizetype nextOffset() const { return m_next; }
    sqlite3_stmt *get() const { return m_stmt; }

    void bind(int index, const QVariant &value);
    // Binds every named parameter from `values`, keyed by lower-case name without the prefix
    // character; parameters without a value are bound to NULL.
    void bindNamed(const QMap<QString, QVariant> &values);
    bool step(); // true: a row is ready; false: done. Throws DatabaseError.
    void run();  // steps to the end

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    qsizetype m_next = 0;
};

// Runs every statement of a text without results.
void execute(sqlite3 *db, const QString &sql, const QMap<QString, QVariant> &params = {});

// Holds the page cache to a few pages while it lives, then gives it back its size: a result
// read whole into memory need not stay cached as well, and the pages the cache held go.
class CacheLimit
{
public:
    explicit CacheLimit(sqlite3 *db);
    ~CacheLimit();
    CacheLimit(const CacheLimit &) = delete;
    CacheLimit &operator=(const CacheLimit &) = delete;

private:
    sqlite3 *m_db;
    QByteArray m_size; // the cache size to restore, as PRAGMA cache_size reported it
};

// A savepoint that rolls back unless committed: every write runs alone inside one. A savepoint
// that began the transaction ends it whatever happens: after a failed commit or a rollback the
// connection is back in autocommit, waiting for a lock at most once. A nested savepoint whose
// rollback fails takes the whole transaction with it.
class Savepoint
{
public:
    explicit Savepoint(sqlite3 *db);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;
    void commit();

private:
    void rollbackAll() noexcept;

    sqlite3 *m_db;
    bool m_outermost;
    bool m_done = false;
};

} // namespace plat::Sqlite
