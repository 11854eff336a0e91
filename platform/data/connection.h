#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;

namespace plat {

class Query;

// Parameters of a connection string: "a;b=c;..." elements separated by ";"; an element with
// "=" sets the parameter named before its first "=", an element without one names the
// Database. A text without any "=" names a stored connection definition: none exist, so
// parse() throws DataSetError. Parameter names compare without regard to case.
class ConnectionParams
{
public:
    static ConnectionParams parse(const QString &connectionString);
    QString value(const QString &name) const;
    void set(const QString &name, const QString &value);
    bool contains(const QString &name) const;
    void clear();
    QStringList names() const;

private:
    QMap<QString, QString> m_values; // keyed by lower-case name
    QMap<QString, QString> m_spelling;
};

// An SQLite connection with the framework's defaults: cache 10000 pages, exclusive locking,
// synchronous FULL (not OFF: a power cut must not corrupt the song library), delete journal,
// foreign keys on, busy time-out 10000 ms (the parameter BusyTimeout, in milliseconds, sets
// another). A missing file is created empty unless setCreateIfMissing(false). Closing closes
// every query on the connection.
class Connection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Connection)

public:
    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    void setConnectionString(const QString &text); // parses at once (may throw)
    QString connectionString() const { return m_connectionString; }
    ConnectionParams &params() { return m_params; }
    const ConnectionParams &params() const { return m_params; }
    void setCreateIfMissing(bool on) { m_createIfMissing = on; }
    // A file that is only read: opened read-only as an unchanging file, with no statement that
    // writes (no journal mode, no lock kept, no -wal or -shm beside it), so it stays
    // byte-identical. Implies that a missing file is not created.
    void setReadOnly(bool on) { m_readOnly = on; }
    // Tables the file must hold, checked by reading before any statement that writes: a file
    // without one is refused ("no such table") and left byte-identical.
    void setRequiredTables(const QStringList &tables) { m_requiredTables = tables; }

    void open();  // throws DatabaseError / DataSetError
    void close();
    bool connected() const { return m_db != nullptr; }

    // Runs a statement that returns no rows, with named parameters.
    void execute(const QString &sql, const QVariantMap &params = {});

    sqlite3 *handle() const { return m_db; } // for Query only

private:
    friend class Query;
    void registerQuery(Query *q);
    void unregisterQuery(Query *q);

    QString m_connectionString;
    ConnectionParams m_params;
    bool m_createIfMissing = true;
    bool m_readOnly = false;
    QStringList m_requiredTables;
    sqlite3 *m_db = nullptr;
    QList<Query *> m_queries;
};

} // namespace plat
