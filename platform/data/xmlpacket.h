#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace plat {

// The client data set's XML data packet: one line, bytes in the ANSI code page
// (Windows-1252), no encoding declared:
//   <?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
//   <FIELD attrname="..." fieldtype="string" WIDTH="40"/>...</FIELDS><PARAMS/></METADATA>
//   <ROWDATA><ROW name="value" .../></ROWDATA></DATAPACKET>
// Attribute values escape < > & ' " CR LF TAB and backslash (&#092;); values are cut to the
// field's width in bytes when written. NULL fields are omitted from a ROW.
namespace XmlPacket {

struct FieldDef
{
    QString name;
    QString type = QStringLiteral("string");
    int width = 0;
};

struct Packet
{
    std::vector<FieldDef> fields;
    std::vector<std::vector<std::optional<QString>>> rows; // per field; nullopt = NULL
};

Packet parse(const QByteArray &bytes); // throws DataSetError on a malformed packet
QByteArray write(const Packet &packet);
QString escapeAttribute(const QString &text);

} // namespace XmlPacket
} // namespace plat
