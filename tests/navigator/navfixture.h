/*
 * Gives each test its own SQLite file in a temporary directory. The file holds a Songs table whose
 * rows have IDs 1 to n and names "Song n", read through a query ordered by ID with a data source
 * attached. name() and id() read the query's current record. storedRows() and storedName() ask the
 * file through a separate query on the same connection, so a test can tell what was really written
 * from what the data set shows. readOnlyOptions() supplies update options for a query that must
 * refuse changes.
 */
#pragma once

#include "platform/data/connection.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A table of numbered rows in an SQLite file of the test's own, opened through a query and a
// data source, as the navigator meets the song library.
class NavTable
{
public:
    // With rows at 0 the table is empty. The update options are set before the query opens, and
    // the data source is attached only after it is open.
    explicit NavTable(int rows, plat::UpdateOptions options = {}, const QString &name = QStringLiteral("nav"))
    {
        connection.setConnectionString(dir.filePath(name + QStringLiteral(".db")) + QStringLiteral(";DriverID=SQLite"));
        connection.open();
        connection.execute(QStringLiteral("CREATE TABLE Songs (ID INTEGER PRIMARY KEY, Name TEXT)"));
        for (int i = 1; i <= rows; ++i)
            connection.execute(QStringLiteral("INSERT INTO Songs (ID, Name) VALUES (:id, :name)"),
                               {{QStringLiteral("id"), i}, {QStringLiteral("name"), QStringLiteral("Song %1").arg(i)}});
        query.setConnection(&connection);
        query.setUpdateOptions(options);
        query.setSql(QStringLiteral("SELECT ID, Name FROM Songs"));
        // Ordering by ID makes the first record ID 1 and the last ID rows.
        query.setIndexFieldNames(QStringLiteral("ID"));
        query.open();
        source.setDataSet(&query);
    }

    QString name() { return query.fieldByName(QStringLiteral("Name")).asString(); }
    int id() { return query.fieldByName(QStringLiteral("ID")).asInteger(); }
    // Counted in the file, past the data set.
    int storedRows()
    {
        plat::Query q;
        q.setConnection(&connection);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM Songs"));
        q.open();
        return q.field(0).asInteger();
    }
    // Returns an empty string when no row has that ID.
    QString storedName(int id)
    {
        plat::Query q;
        q.setConnection(&connection);
        q.setSql(QStringLiteral("SELECT Name FROM Songs WHERE ID = :id"));
        q.setParam(QStringLiteral("id"), id);
        q.open();
        return q.isEmpty() ? QString() : q.field(0).asString();
    }

    // Members are destroyed in reverse order: the source before the query, the query before the
    // connection, and the connection before the directory that holds the file.
    QTemporaryDir dir;
    plat::Connection connection;
    plat::Query query;
    plat::DataSource source;
};

inline plat::UpdateOptions readOnlyOptions()
{
    plat::UpdateOptions o;
    o.readOnly = true;
    return o;
}
