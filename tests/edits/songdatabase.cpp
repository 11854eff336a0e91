/*
 * Test helpers for the song database. makeSongDatabase writes a database into a directory through
 * the test installation, with two songs, a MainSys counter row and the caller's reference rows.
 * storedReference reads one reference value back through a connection and query of its own.
 * createDataModule builds the global DM1, and destroyDataModule deletes it and clears the pointer.
 */
#include "songdatabase.h"

#include "tests/support/installation.h"

#include "database/VLData.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/application.h"

namespace {

QString connectionString(const QString &dir)
{
    // Appends a backslash, the fixed database file name and the SQLite driver ID to dir.
    return dir + QStringLiteral("\\Vellora.db;DriverID=SQLite");
}

} // namespace

QString makeSongDatabase(const QString &dir, const QList<QPair<QString, QString>> &refRows)
{
    return TestInstallation::createSongDatabase(dir, refRows,
                                                QStringLiteral("INSERT INTO MainSys VALUES ('Song', 2);"
                                                               "INSERT INTO Songs (ID, Name, Verses) VALUES "
                                                               "(1, 'Be Still', 'Verse 1\r\nBe still my soul'), "
                                                               "(2, 'Abide With Me', 'Verse 1\r\nAbide with me')"));
}

QString storedReference(const QString &dir, const QString &code)
{
    plat::Connection c;
    c.setConnectionString(connectionString(dir));
    c.open();
    plat::Query q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("SELECT ReferenceValue FROM VLRef WHERE RefCode = :c"));
    q.setParam(QStringLiteral("c"), code);
    q.open();
    return q.isEmpty() ? QStringLiteral("<none>") : q.fieldByName(QStringLiteral("ReferenceValue")).asString();
}

void createDataModule(const QString &connectionString)
{
    plat::Application::create(DM1, [&](TDM1 &dm) {
        dm.SetConnectionStr(connectionString);
        // The connection string is set before DataModuleCreate runs, so creation opens that
        // database.
        dm.DataModuleCreate();
    });
}

void destroyDataModule()
{
    delete DM1;
    // Clearing DM1 after the delete keeps later code from reaching the freed module.
    DM1 = nullptr;
}
