/*
 * Builds a song database for each test in its own temporary folder from the given INSERT text,
 * adds a MainSys "Song" counter row unless counter is empty, and opens it by creating DM1 with a
 * connection string that names it. storedSongs and storedCounter open their own queries on DM1's
 * connection, so they read what has reached the database. The destructor deletes DM1 and sets the
 * global to null, so the next test starts without a data module.
 */
#include "songlibrary.h"

#include "tests/support/installation.h"

#include "database/VLData.h"
#include "platform/data/query.h"
#include "platform/ui/application.h"

const QString SongLibrary::DefaultSongs = QStringLiteral(
    "INSERT INTO Songs (ID, Name, Label, Author, Licence, Copyright, Verses, Background) VALUES "
    "(1, 'Be Still', 'CCLI Song # 1', 'Katharina von Schlegel', 'CCLI Licence # 7', 'Public Domain', "
    "'Verse 1\r\nBe still my soul', 'SYSIMAGEImage2'), "
    "(2, 'Abide With Me', NULL, 'Henry Lyte', NULL, NULL, 'Verse 1\r\nAbide with me', NULL);");

QString visibleBreaks(QString text)
{
    return text.replace(QStringLiteral("\r"), QStringLiteral("\\r")).replace(QStringLiteral("\n"), QStringLiteral("\\n"));
}

SongLibrary::SongLibrary(const QString &songsSql, std::optional<int> counter)
{
    QString sql = songsSql;
    // The default counter of 2 appends "INSERT INTO MainSys VALUES ('Song', 2);", one key past the
    // two default songs; std::nullopt leaves the table with no Song row.
    if (counter)
        sql += QStringLiteral("INSERT INTO MainSys VALUES ('Song', %1);").arg(*counter);
    const QString connection = TestInstallation::createSongDatabase(m_dir.path(), {}, sql);
    plat::Application::create(DM1, [&](TDM1 &dm) {
        dm.SetConnectionStr(connection);
        dm.DataModuleCreate();
    });
}

SongLibrary::~SongLibrary()
{
    delete DM1;
    DM1 = nullptr;
}

QStringList SongLibrary::storedSongs() const
{
    plat::Query q;
    q.setConnection(DM1->VLConnection);
    q.setSql(QStringLiteral("SELECT ID, Name, Label, Author, Licence, Copyright, Verses, Background FROM Songs ORDER BY ID"));
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << (q.field(i).isNull() ? QStringLiteral("<null>") : visibleBreaks(q.field(i).asString()));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString SongLibrary::storedCounter() const
{
    plat::Query q;
    q.setConnection(DM1->VLConnection);
    q.setSql(QStringLiteral("SELECT NextKey FROM MainSys WHERE Code = 'Song'"));
    q.open();
    return q.isEmpty() ? QStringLiteral("<none>") : q.field(0).asString();
}
