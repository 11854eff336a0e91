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
    const auto field = [&packet](const char *name, int width) {
        plat::XmlPacket::FieldDef def;
        def.name = QLatin1String(name);
        def.width = width;
        packet.fields.push_back(def);
    };
    // The setup tool's field order.
    field("DApplicationField", 40);
    field("DConnectionField", AppDataRow::ConnectionWidth);
    field("DPassField", 5);
    field("DLocalConnectionField", AppDataRow::ConnectionWidth);
    // Another application's row comes first, so a reader has to locate by name.
    packet.rows.push_back({QStringLiteral("Kelvara Archive Tool"),
                           QStringLiteral("C:\\Kelvara\\Archive\\Archive.db;DriverID=SQLite"),
                           QStringLiteral("True"), QStringLiteral("C:\\Kelvara\\Archive")});
    packet.rows.push_back({AppDataRow::applicationName(), connection,
                           QStringLiteral("False"), databaseDir});
    return plat::XmlPacket::write(packet);
}

} // namespace vltools
