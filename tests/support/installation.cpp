/*
 * Sets up a test installation on disk: a song database made from the schema file with given
 * settings and songs, resource folders, and an application-data XML file beside the test
 * executable naming a connection. OtherProgramLock keeps a database open under an exclusive lock,
 * as another program would, until letGo or destruction, and referenceInFile reads one setting back
 * without locking.
 */
#include "installation.h"

#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/xmlpacket.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sqlite3.h>
#include <stdexcept>

namespace TestInstallation {

QString createSongDatabase(const QString &dataDir, const QList<QPair<QString, QString>> &settings,
                           const QString &songsSql)
{
    QFile schema(QStringLiteral(VELLORA_SOURCE_DIR "/database/schema/songs.sql"));
    // The schema comes from the source tree, so that tree must be present when the tests run.
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the song database's schema notes");
    const QString connectionString = dataDir + QStringLiteral("\\Vellora.db;DriverID=SQLite");
    plat::Connection c;
    c.setConnectionString(connectionString);
    c.open();
    c.execute(QString::fromUtf8(schema.readAll()));
    // The insert names no columns, so each pair fills VLRef's columns in declared order, code
    // first.
    for (const auto &[code, value] : settings)
        c.execute(QStringLiteral("INSERT INTO VLRef VALUES (:c, :v)"),
                  {{QStringLiteral("c"), code}, {QStringLiteral("v"), value}});
    if (!songsSql.isEmpty())
        c.execute(songsSql);
    return connectionString;
}

QString createResourceFolders(const QString &root)
{
    for (const char *sub : {"Audio", "Video", "PowerPoint", "Bibles"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    return root;
}

QByteArray applicationDataPacket(const std::vector<std::vector<std::optional<QString>>> &rows)
{
    plat::XmlPacket::Packet packet;
    // Four fields with these widths, in this order; each row must give its values in the same
    // order.
    for (const auto &[name, width] : {std::pair{"DApplicationField", 40}, {"DConnectionField", 400},
                                      {"DPassField", 5}, {"DLocalConnectionField", 400}}) {
        plat::XmlPacket::FieldDef field;
        field.name = QString::fromLatin1(name);
        field.width = width;
        packet.fields.push_back(field);
    }
    packet.rows = rows;
    return plat::XmlPacket::write(packet);
}

QString writeApplicationData(const QString &application, const QString &connectionString,
                             const QString &localDirectory)
{
    const QByteArray bytes =
        applicationDataPacket({{application, connectionString, QStringLiteral("False"), localDirectory}});
    // Beside the test executable and replaced on each call, since WriteOnly truncates the file.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/KVARegData.xml");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0)
        throw std::runtime_error("cannot write KVARegData.xml");
    return path;
}

namespace {

QString databaseIn(const QString &dataDir)
{
    return dataDir + QStringLiteral("/Vellora.db;DriverID=SQLite");
}

} // namespace

OtherProgramLock::OtherProgramLock(const QString &dataDir)
{
    const QString file = QDir(dataDir).filePath(QStringLiteral("Vellora.db"));
    sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    // In exclusive locking mode the lock taken by the SELECT is kept until the connection closes,
    // so other connections cannot write meanwhile; qFatal ends the whole test run if the read
    // fails.
    if (sqlite3_exec(m_db, "PRAGMA locking_mode = EXCLUSIVE; SELECT * FROM VLRef;", nullptr, nullptr, nullptr)
        != SQLITE_OK)
        qFatal("OtherProgramLock: cannot read %s: %s", qPrintable(file), sqlite3_errmsg(m_db));
}

OtherProgramLock::~OtherProgramLock()
{
    letGo();
}

void OtherProgramLock::letGo()
{
    // sqlite3_close does nothing on a null handle, so letGo followed by the destructor closes only
    // once.
    sqlite3_close(m_db);
    m_db = nullptr;
}

QString referenceInFile(const QString &dataDir, const QString &code)
{
    plat::Connection c;
    c.setReadOnly(true); // takes no lock
    c.setConnectionString(databaseIn(dataDir));
    plat::Query q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("SELECT ReferenceValue FROM VLRef WHERE RefCode = :c"));
    q.setParam(QStringLiteral("c"), code);
    q.open();
    return q.isEmpty() ? QStringLiteral("<none>") : q.field(0).asString();
}

} // namespace TestInstallation
