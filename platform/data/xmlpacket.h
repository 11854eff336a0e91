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
// A packet that another program saved with its change log unmerged carries RowState
// attributes (and a CHANGE_LOG parameter): the reader reads each ROW as a plain row, which is
// not what such a packet means, and reports it in Packet::changeLog.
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
    bool changeLog = false; // a ROW had a RowState attribute or PARAMS a CHANGE_LOG
    // Optional, per row: the ROW element's text as read. write() emits a non-empty one in
    // place of the row's values, so a row nobody changed is written back byte for byte.
    std::vector<QString> rowSources;
};

// Throws DataSetError on a malformed packet. rowSources is filled only when asked for.
Packet parse(const QByteArray &bytes, bool keepRowSources = false);
// Throws DataSetError, before anything is written, when a field, FIELD attribute or PARAMS name
// would not read back (no XML name, or a character outside the code page).
QByteArray write(const Packet &packet);
// Whether write() keeps the value whole in a field of that width (0: no cut), rather than cut.
bool fitsWidth(const QString &value, int width);
QString escapeAttribute(const QString &text);

} // namespace XmlPacket
} // namespace plat
