/*
 * Loads an XML data packet into memory rows and writes them back through XmlPacket. doOpen adds a
 * hidden RowNumber column as the last value of every row. That number keys both m_sources, the
 * text each row was read from, and m_logged, the rows inserted or changed since the load or the
 * last merge. Updates and deletes drop a row's source, so saveToFile hands XmlPacket an empty
 * source for changed rows and the kept source for the others.
 */
#include "clientdataset.h"

#include "exception.h"
#include "messagetext.h"
#include "replacefile.h"

#include <QFile>
#include <QFileInfo>

namespace plat {

namespace {

FieldType typeOfPacketField(const QString &type)
{
    // Only these type names map to numbers, booleans or blobs; for example "ui4" gives Integer and
    // "r8" gives Float. Any other name, "dateTime" included, is read as String.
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
    // An empty name or a directory raises the same error as a missing file.
    if (m_fileName.isEmpty() || !QFileInfo(m_fileName).isFile())
        throw DataSetError(QStringLiteral("Missing data provider or data packet"));
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw DataSetError(QStringLiteral("Cannot read data packet '%1': %2").arg(quotedValue(m_fileName), file.errorString()));
    XmlPacket::Packet packet;
    try {
        packet = XmlPacket::parse(file.readAll(), true);
    } catch (const DataSetError &e) {
        // The file name is prefixed to the parser's message.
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
    // RowNumber goes after all the packet's fields, so the packet's columns keep their indices and
    // rowNumber() can read the last value.
    Column number;
    number.name = QStringLiteral("RowNumber");
    number.type = FieldType::Integer;
    number.hidden = true;
    cols.push_back(number);

    std::vector<Record> loaded;
    loaded.reserve(packet.rows.size());
    QHash<qint64, QString> sources;
    for (size_t r = 0; r < packet.rows.size(); ++r) {
        RecordBuilder b(int(cols.size()));
        for (const auto &value : packet.rows[r]) {
            if (value)
                b.addText(*value);
            else
                b.addNull();
        }
        // A row's number is its position in the packet: the first row gets 0.
        b.addInteger(qint64(r));
        loaded.push_back(b.take());
        sources.insert(qint64(r), packet.rowSources[r]);
    }
    // The rows are dropped before the packet is kept as the layout, so m_layout holds no second
    // copy of the data.
    packet.rows.clear();
    packet.rowSources.clear();
    m_layout = std::move(packet);
    // Numbering goes on after the loaded rows: three rows use 0 to 2, and the first insert gets 3.
    m_nextRowNumber = qint64(loaded.size());
    m_sources = std::move(sources);
    m_logged.clear();
    m_loggedDeletes = 0;
    columns = std::move(cols);
    rows = std::move(loaded);
}

namespace {

qint64 rowNumber(const Record &row)
{
    return row.integer(row.size() - 1);
}

} // namespace

Record ClientDataSet::doInsertRow(const Record &row)
{
    // A new row gets the next number and has no source, so it counts as a change until a merge.
    Record numbered = row;
    const qint64 number = m_nextRowNumber++;
    numbered.setValue(row.size() - 1, number);
    m_logged.insert(number);
    return numbered;
}

Record ClientDataSet::doUpdateRow(const Record &oldRow, const Record &)
{
    // The row keeps its number but loses its source, so it is saved from its current values.
    const qint64 number = rowNumber(oldRow);
    m_sources.remove(number);
    m_logged.insert(number);
    return {};
}

void ClientDataSet::doDeleteRow(const Record &row)
{
    const qint64 number = rowNumber(row);
    m_sources.remove(number);
    // The row leaves m_logged but is counted in m_loggedDeletes: an insert followed by its delete
    // still gives a changeCount of 1.
    m_logged.remove(number);
    ++m_loggedDeletes;
}

void ClientDataSet::mergeChangeLog()
{
    checkBrowseMode();
    // Removed sources are not restored, so rows changed before the merge are still written from
    // their values.
    m_logged.clear();
    m_loggedDeletes = 0;
}

void ClientDataSet::saveToFile(const QString &hostPath)
{
    // An empty hostPath saves back to the file that was loaded.
    const QString target = hostPath.isEmpty() ? m_fileName : hostPath;
    if (!isActive())
        throw DataSetError(QStringLiteral("Cannot perform this operation: the data set is closed"));
    checkBrowseMode();
    if (target.isEmpty())
        throw DataSetError(QStringLiteral("Cannot save the data packet: no file name"));
    if (m_layout.changeLog)
        throw DataSetError(QStringLiteral("Cannot save '%1': it was read from a data packet with an unmerged "
                                          "change log (row states), which cannot be written back")
                               .arg(target));
    if (changeCount() > 0)
        throw DataSetError(QStringLiteral("Cannot save '%1': the change log holds %2 unmerged changes")
                               .arg(target)
                               .arg(changeCount()));

    XmlPacket::Packet packet;
    packet.fields = m_layout.fields;
    packet.params = m_layout.params;
    // Only the packet's fields are counted, so the hidden RowNumber is never written.
    const int columns = int(packet.fields.size());
    for (int r = 0; r < storedRowCount(); ++r) {
        const Record &rec = storedRow(r);
        std::vector<std::optional<QString>> row(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            // A null value stays an empty optional, keeping null apart from an empty string in the
            // packet.
            if (!rec.isNull(c))
                row[size_t(c)] = textAt(r, c);
        }
        packet.rows.push_back(std::move(row));
        packet.rowSources.push_back(m_sources.value(rowNumber(rec)));
    }
    replaceFile(target, XmlPacket::write(packet));
}

} // namespace plat
