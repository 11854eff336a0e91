#include "clientdataset.h"

#include "exception.h"
#include "replacefile.h"

#include <QFile>
#include <QFileInfo>

namespace plat {

namespace {

FieldType typeOfPacketField(const QString &type)
{
    if (type == u"i1" || type == u"i2" || type == u"i4" || type == u"i8" || type == u"ui1"
        || type == u"ui2" || type == u"ui4")
        return FieldType::Integer;
    if (type == u"boolean")
        return FieldType::Boolean;
    if (type == u"r8" || type == u"fixed")
        return FieldType::Float;
    if (type == u"bin.hex")
        return FieldType::Blob;
    return FieldType::String;
}

} // namespace

ClientDataSet::ClientDataSet(QObject *parent)
    : DataSet(parent)
{
}

ClientDataSet::~ClientDataSet()
{
    abandon();
}

void ClientDataSet::doOpen(std::vector<Column> &columns, std::vector<Record> &rows)
{
    if (m_fileName.isEmpty() || !QFileInfo(m_fileName).isFile())
        throw DataSetError(QStringLiteral("Missing data provider or data packet"));
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw DataSetError(QStringLiteral("Cannot read data packet '%1': %2").arg(m_fileName, file.errorString()));
    XmlPacket::Packet packet;
    try {
        packet = XmlPacket::parse(file.readAll());
    } catch (const DataSetError &e) {
        throw DataSetError(QStringLiteral("%1: %2").arg(m_fileName, e.message()));
    }
    std::vector<Column> cols;
    for (const XmlPacket::FieldDef &f : packet.fields) {
        Column c;
        c.name = f.name;
        c.type = typeOfPacketField(f.type);
        c.width = f.width;
        cols.push_back(c);
    }
    std::vector<Record> loaded;
    loaded.reserve(packet.rows.size());
    for (const auto &row : packet.rows) {
        RecordBuilder b(int(cols.size()));
        for (const auto &value : row) {
            if (value)
                b.addText(*value);
            else
                b.addNull();
        }
        loaded.push_back(b.take());
    }
    packet.rows.clear();
    m_layout = std::move(packet);
    columns = std::move(cols);
    rows = std::move(loaded);
}

Record ClientDataSet::doInsertRow(const Record &row)
{
    return row;
}

Record ClientDataSet::doUpdateRow(const Record &, const Record &newRow)
{
    return newRow;
}

void ClientDataSet::doDeleteRow(const Record &) {}

void ClientDataSet::saveToFile(const QString &hostPath)
{
    const QString target = hostPath.isEmpty() ? m_fileName : hostPath;
    if (!isActive())
        throw DataSetError(QStringLiteral("Cannot perform this operation: the data set is closed"));
    checkBrowseMode();
    if (target.isEmpty())
        throw DataSetError(QStringLiteral("Cannot save the data packet: no file name"));

    XmlPacket::Packet packet;
    packet.fields = m_layout.fields;
    packet.params = m_layout.params;
    const int columns = int(packet.fields.size());
    for (int r = 0; r < storedRowCount(); ++r) {
        const Record &rec = storedRow(r);
        std::vector<std::optional<QString>> row(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (!rec.isNull(c))
                row[size_t(c)] = textAt(r, c);
        }
        packet.rows.push_back(std::move(row));
    }
    replaceFile(target, XmlPacket::write(packet));
}

} // namespace plat
