#pragma once

#include <QString>

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vltools {

class Statement;

// A new SQLite file built beside its final name and moved into place by commit(): a run that
// fails part-way leaves neither a half-written file nor the temporary one behind.
class SqliteFile
{
public:
    explicit SqliteFile(QString finalPath);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    void exec(const QString &sql); // one or more statements, no parameters
    Statement prepare(const QString &sql);
    void commit(); // closes the file and renames it over the final name

    sqlite3 *handle() const { return m_db; }

private:
    void close() noexcept;

    QString m_finalPath;
    QString m_tempPath;
    sqlite3 *m_db = nullptr;
};

// A prepared statement with positional parameters (1-based), reset after each step.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    Statement &operator=(Statement &&) = delete;

    Statement &bind(int index, const QString &text);
    Statement &bindNull(int index);
    Statement &bind(int index, std::int64_t value);
    void run(); // executes once and resets for the next row

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// Throws plat::DatabaseError with sqlite's message when rc is not SQLITE_OK/ROW/DONE.
void check(sqlite3 *db, int rc, const QString &what);

} // namespace vltools
