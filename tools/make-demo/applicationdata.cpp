#include "applicationdata.h"

#include "platform/data/codepage.h"
#include "platform/data/exception.h"
#include "platform/data/xmlpacket.h"

namespace vltools {

namespace {

constexpr int ConnectionWidth = 400;

void requireFits(const QString &value, int width, const char *what)
{
    if (!plat::CodePage::fitsAnsi(value))
        throw plat::IoError(QStringLiteral("The %1 \"%2\" has characters outside Windows-1252")
                                .arg(QLatin1String(what), value));
    if (plat::CodePage::toAnsi(value).size() > width)
        throw plat::IoError(QStringLiteral("The %1 \"%2\" is longer than %3 bytes")
                                .arg(QLatin1String(what), value).arg(width));
}

} // namespace

QString connectionStringFor(const QString &databaseDir)
{
    QString text = databaseDir;
    if (!text.endsWith(QLatin1Char('\\')))
        text += QLatin1Char('\\');
    return text + QStringLiteral("Vellora.db;DriverID=SQLite");
}

QByteArray applicationDataFile(const QString &databaseDir)
{
    const QString connection = connectionStringFor(databaseDir);
    requireFits(databaseDir, ConnectionWidth, "database directory");
    requireFits(connection, ConnectionWidth, "connection string");

    plat::XmlPacket::Packet packet;
    const auto field = [&packet](const char *name, int width) {
        plat::XmlPacket::FieldDef def;
        def.name = QLatin1String(name);
        def.width = width;
        packet.fields.push_back(def);
    };
    // The setup tool's field order.
    field("DApplicationField", 40);
    field("DConnectionField", ConnectionWidth);
    field("DPassField", 5);
    field("DLocalConnectionField", ConnectionWidth);
    // Another application's row comes first, so a reader has to locate by name.
    packet.rows.push_back({QStringLiteral("Kelvara Archive Tool"),
                           QStringLiteral("C:\\Kelvara\\Archive\\Archive.db;DriverID=SQLite"),
                           QStringLiteral("True"), QStringLiteral("C:\\Kelvara\\Archive")});
    packet.rows.push_back({QStringLiteral("Vellora Screen Show"), connection,
                           QStringLiteral("False"), databaseDir});
    return plat::XmlPacket::write(packet);
}

} // namespace vltools
