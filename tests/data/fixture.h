/*
 * Gives each test a throwaway SQLite song database. open() checks the temporary folder, connects
 * with a path-plus-DriverID string and creates the Songs, VLRef and MainSys tables in one
 * transaction. After that, addSong writes rows and query or scalar read them through the same
 * connection, so open() must come before any other member.
 */
#pragma once

#include "platform/data/connection.h"
#include "platform/data/query.h"

#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A song database made by the test in its own temporary folder.
struct SongDb
{
    // Declared before connection so it is destroyed after it: the connection goes first, then the
    // folder with the database file.
    QTemporaryDir dir;
    plat::Connection connection;

    QString path() const { return dir.filePath(QStringLiteral("Vellora.db")); }

    void open()
    {
        QVERIFY(dir.isValid());
        connection.setConnectionString(path() + QStringLiteral(";DriverID=SQLite"));
        connection.open();
        connection.execute(QStringLiteral(
            "BEGIN; CREATE TABLE Songs (ID INTEGER PRIMARY KEY, Name VARCHAR(100) NOT NULL, Label TEXT,"
            " Author TEXT, Licence TEXT, Copyright TEXT, Verses TEXT, Background TEXT,"
            " Added TEXT DEFAULT 'today');"
            "CREATE TABLE VLRef (RefCode TEXT, ReferenceValue TEXT);"
            "CREATE TABLE MainSys (Code TEXT, NextKey INTEGER); COMMIT"));
    }

    void addSong(int id, const QString &name, const QString &verses = {})
    {
        // A null verses argument is stored as SQL NULL and an empty but non-null one as text, so
        // addSong(1, "A") leaves Verses NULL.
        connection.execute(QStringLiteral("INSERT INTO Songs (ID, Name, Verses) VALUES (:id, :name, :verses)"),
                           {{QStringLiteral("id"), id}, {QStringLiteral("name"), name},
                            {QStringLiteral("verses"), verses.isNull() ? QVariant() : QVariant(verses)}});
    }

    std::unique_ptr<plat::Query> query(const QString &sql, plat::UpdateOptions options = {})
    {
        auto q = std::make_unique<plat::Query>();
        q->setConnection(&connection);
        q->setUpdateOptions(options);
        q->addSql(sql);
        return q;
    }

    // Reads one value straight from the database, past every data set.
    QVariant scalar(const QString &sql)
    {
        plat::Query q;
        q.setConnection(&connection);
        q.setUpdateOptions({false, false, false, true});
        q.addSql(sql);
        q.open();
        // An empty result gives an invalid QVariant rather than an error, so counting or reading a
        // missing row does not throw.
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
};
