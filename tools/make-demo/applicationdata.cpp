/*
 * Builds the bytes of the application-data file. The data directory and its connection string are
 * both checked against AppDataRow::ConnectionWidth, and the field layout is copied from
 * AppDataRow::Fields into an XmlPacket. Two rows are then added before XmlPacket::write serializes
 * the packet.
 */
#include "applicationdata.h"

#include "controls/AppDataRow.h"
#include "platform/data/exception.h"
#include "platform/data/xmlpacket.h"

namespace vltools {

namespace {

void requireFits(const QString &value, const char *what)
{
    if (!plat::XmlPacket::fitsWidth(value, AppDataRow::ConnectionWidth))
        throw plat::IoError(QStringLiteral("The %1 \"%2\" is longer than %3 characters")
                                .arg(QLatin1String(what), value)
                                .arg(AppDataRow::ConnectionWidth));
}

} // namespace

QByteArray applicationDataFile(const QString &databaseDir)
{
    const QString connection = AppDataRow::connectionStringFor(databaseDir);
    requireFits(databaseDir, "database directory");
    requireFits(connection, "connection string");

    plat::XmlPacket::Packet packet;
    // Each row below gives its values in the order of AppDataRow::Fields, so a change to that list
    // must be made in both rows.
    for (const AppDataRow::FieldSpec &spec : AppDataRow::Fields) {
        plat::XmlPacket::FieldDef def;
        def.name = spec.name;
        def.width = spec.width;
        packet.fields.push_back(def);
    }
    // Another application's row comes first, so a reader has to locate by name.
    packet.rows.push_back({QStringLiteral("Kelvara Archive Tool"),
                           QStringLiteral("C:\\Kelvara\\Archive\\Archive.db;DriverID=SQLite"),
                           QStringLiteral("True"), QStringLiteral("C:\\Kelvara\\Archive")});
    packet.rows.push_back({AppDataRow::applicationName(), connection,
                           AppDataRow::NoLoginPrompt, databaseDir});
    return plat::XmlPacket::write(packet);
}

} // namespace vltools
