#pragma once

#include "dataset.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

struct sqlite3;

namespace plat {

class Connection;

struct UpdateOptions
{
    bool enableInsert = true;
    bool enableUpdate = true;
    bool enableDelete = true;
    bool readOnly = false;
};

// A data set from one SQL statement on a Connection, with named parameters (":Name";
// names compare without regard to case). Editable queries on one table write each post
// at once (one statement in its own transaction) and identify rows by the table's rowid.
// The usual pattern: close(); clearSql(); addSql(text); setParam(...); open().
class Query final : public DataSet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Query)

public:
    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    void setConnection(Connection *connection);
    Connection *connection() const { return m_connection; }

    QStringList sql() const { return m_sql; }
    void setSql(const QString &text);
    void clearSql();
    void addSql(const QString &line);
    QString sqlText() const; // the lines joined by line breaks

    void setParam(const QString &name, const QVariant &value); // leading ':' optional
    QVariant param(const QString &name) const;

    UpdateOptions updateOptions() const { return m_options; }
    void setUpdateOptions(const UpdateOptions &options) { m_options = options; }

    // Runs the statement without opening a result (for statements returning no rows).
    void execSql();

protected:
    void doOpen(std::vector<Column> &columns, std::vector<Record> &rows) override;
    void doClose() override;
    Record doInsertRow(const Record &row) override;
    Record doUpdateRow(const Record &oldRow, const Record &newRow) override;
    void doDeleteRow(const Record &row) override;
    bool doCanModify() const override;
    bool doCanInsert() const override;
    bool doCanEdit() const override;
    bool doCanDelete() const override;
    QVariant rowKey(const Record &row) const override;

private:
    friend class Connection;
    void connectionClosing();
    sqlite3 *writableHandle(const char *action) const;
    Record readBack(sqlite3 *db, qint64 rowid, const Record &written) const;

    Connection *m_connection = nullptr;
    QStringList m_sql;
    QMap<QString, QVariant> m_params; // keyed by lower-case name
    UpdateOptions m_options;
    QString m_table;      // the one table an editable query writes; empty when unknown
    int m_rowidColumn = -1;
    std::vector<QString> m_origins; // per visible column: its table column, empty for expressions
};

} // namespace plat
