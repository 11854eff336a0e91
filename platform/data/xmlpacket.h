#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace plat {

// The client data set's XML data packet: one line, bytes in the ANSI code page
// (Windows-1252), no encoding declared:
//   <?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
//   <FIELD attrname="..." fieldtype="string" WIDTH="40"/>...</FIELDS><PARAMS/></METADATA>
//   <ROWDATA><ROW name="value" .../></ROWDATA></DATAPACKET>
// Attribute values escape < > & ' " CR LF TAB and backslash (&#092;); values are cut to the
// field's width in bytes when written. NULL fields are omitted from a ROW. A character that the
// code page lacks is written as a numeric character reference, so it is not lost. The
// reader decodes every character reference, takes a declared UTF-8 encoding into account,
// ignores ROW attributes that name no field, and gives a missing one as NULL; fields that share
// a name take that name's ROW attributes in order. Reading is linear in the packet's size.
namespace XmlPacket {

using Attributes = std::vector<std::pair<QString, QString>>;

struct FieldDef
{
    QString name;
    QString type = QStringLiteral("string");
    int width = 0;        // 0: no WIDTH attribute, no cut
    Attributes extra;     // any other FIELD attributes, kept for the round trip
};

struct Packet
{
    std::vector<FieldDef> fields;
    std::vector<std::vector<std::optional<QString>>> rows; // per field; nullopt = NULL
    Attributes params; // PARAMS attributes: nobody acts on them, a rewrite keeps them
};

Packet parse(const QByteArray &bytes); // throws DataSetError on a malformed packet
// Throws DataSetError, before anything is written, when a field, FIELD attribute or PARAMS name
// would not read back (no XML name, or a character outside the code page).
QByteArray write(const Packet &packet);
QString escapeAttribute(const QString &text);

} // namespace XmlPacket
} // namespace plat
