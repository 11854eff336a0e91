/*
 * Stores a row as one byte array: a header of 32-bit offsets, then each cell as a kind byte
 * followed by its payload. Record finds a cell through two neighbouring offsets and converts it to
 * an integer, double, bytes or QVariant. RecordBuilder appends cells in column order and writes
 * each end offset as it goes. take() pads any missing cells with NULL and hands the array over.
 * setValue rebuilds the whole array through a builder, copying the untouched cells byte for byte.
 */
#include "record.h"

#include <cstring>

namespace plat {

// Layout: (n + 1) little offsets of 32 bits (cell i spans offset[i] .. offset[i + 1]), then the
// cells, each a kind byte and its payload.
namespace {

quint32 readOffset(const char *data, int i)
{
    quint32 v;
    // memcpy reads the offset without needing the data to be 4-byte aligned.
    std::memcpy(&v, data + static_cast<qsizetype>(i) * 4, 4);
    return v;
}

void writeOffset(char *data, int i, quint32 v)
{
    std::memcpy(data + static_cast<qsizetype>(i) * 4, &v, 4);
}

template<typename T>
T readPayload(QByteArrayView cell)
{
    T v{};
    // A cell too short for its payload reads as zero instead of past its end.
    if (cell.size() >= qsizetype(1 + sizeof(T)))
        std::memcpy(&v, cell.data() + 1, sizeof(T));
    return v;
}

} // namespace

Record Record::fromValues(const std::vector<QVariant> &values)
{
    RecordBuilder b(int(values.size()));
    for (const QVariant &v : values)
        b.addValue(v);
    return b.take();
}

Record Record::nulls(int columnCount)
{
    RecordBuilder b(columnCount);
    for (int i = 0; i < columnCount; ++i)
        b.addNull();
    return b.take();
}

int Record::size() const
{
    if (m_data.isEmpty())
        return 0;
    // The first offset equals the header size, (n + 1) * 4, so n follows from it. For 3 columns it
    // holds 16, and 16 / 4 - 1 = 3.
    return int(readOffset(m_data.constData(), 0) / 4) - 1;
}

QByteArrayView Record::cell(int column) const
{
    // An out-of-range column gives an empty view, which the readers treat as NULL.
    if (column < 0 || column >= size())
        return {};
    const char *p = m_data.constData();
    const quint32 from = readOffset(p, column);
    const quint32 to = readOffset(p, column + 1);
    return QByteArrayView(p + from, qsizetype(to - from));
}

CellKind Record::kind(int column) const
{
    const QByteArrayView c = cell(column);
    // A NULL cell is a single kind byte; an empty view can only come from an out-of-range column.
    return c.isEmpty() ? CellKind::Null : CellKind(quint8(c.at(0)));
}

qint64 Record::integer(int column) const
{
    const QByteArrayView c = cell(column);
    if (c.isEmpty())
        return 0;
    switch (CellKind(quint8(c.at(0)))) {
    case CellKind::Integer:
        return readPayload<qint64>(c);
    case CellKind::Boolean:
        // A Boolean payload is one byte, read here as 0 or 1.
        return readPayload<quint8>(c) ? 1 : 0;
    default:
        return 0;
    }
}

double Record::real(int column) const
{
    const QByteArrayView c = cell(column);
    if (c.isEmpty())
        return 0;
    switch (CellKind(quint8(c.at(0)))) {
    case CellKind::Float:
        return readPayload<double>(c);
    case CellKind::Integer:
    case CellKind::Boolean:
        // Integers and Booleans widen to double through integer().
        return double(integer(column));
    default:
        return 0;
    }
}

QByteArrayView Record::bytes(int column) const
{
    const QByteArrayView c = cell(column);
    if (c.isEmpty())
        return {};
    const CellKind k = CellKind(quint8(c.at(0)));
    if (k != CellKind::Text && k != CellKind::Blob)
        return {};
    // Drop the kind byte and return only the payload.
    return c.sliced(1);
}

QVariant Record::value(int column) const
{
    switch (kind(column)) {
    case CellKind::Null:
        return {};
    case CellKind::Integer:
        return QVariant(qlonglong(integer(column)));
    case CellKind::Float:
        return QVariant(real(column));
    case CellKind::Boolean:
        return QVariant(integer(column) != 0);
    case CellKind::Text: {
        const QByteArrayView b = bytes(column);
        return QVariant(QString::fromUtf8(b.data(), b.size()));
    }
    case CellKind::Blob:
        return QVariant(bytes(column).toByteArray());
    }
    return {};
}

std::vector<QVariant> Record::values() const
{
    std::vector<QVariant> out;
    const int n = size();
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        out.push_back(value(i));
    return out;
}

bool Record::cellEquals(int column, const Record &other, int otherColumn) const
{
    // The raw bytes are compared, kind included: integer 1 and Boolean true differ, integer 1 and
    // float 1.0 differ, and two NULLs are equal.
    return cell(column) == other.cell(otherColumn);
}

void Record::setValue(int column, const QVariant &value)
{
    const int n = size();
    // An out-of-range column leaves the record unchanged.
    if (column < 0 || column >= n)
        return;
    // Reserve the old size as the hint, since one changed cell rarely moves the total far.
    RecordBuilder b(n, m_data.size());
    for (int i = 0; i < n; ++i) {
        if (i == column)
            b.addValue(value);
        else
            b.addCell(*this, i);
    }
    *this = b.take();
}

RecordBuilder::RecordBuilder(int columnCount, qsizetype payloadHint)
    : m_count(columnCount)
{
    // The header holds n + 1 offsets, and the first is where cell 0 starts. For 2 columns the
    // header is 12 bytes and offset[0] is 12. The default hint of 9 per column is a kind byte plus
    // 8.
    const qsizetype header = (qsizetype(columnCount) + 1) * 4;
    m_data.reserve(header + (payloadHint > 0 ? payloadHint : qsizetype(columnCount) * 9));
    m_data.resize(header);
    writeOffset(m_data.data(), 0, quint32(header));
}

void RecordBuilder::begin(CellKind kind)
{
    // Adding more cells than the column count is caught only in debug builds.
    Q_ASSERT(m_next < m_count);
    m_data.append(char(quint8(kind)));
}

void RecordBuilder::end()
{
    ++m_next;
    // Each cell's end offset goes into slot m_next, which is also where the next cell starts.
    writeOffset(m_data.data(), m_next, quint32(m_data.size()));
}

void RecordBuilder::addNull()
{
    begin(CellKind::Null);
    end();
}

void RecordBuilder::addInteger(qint64 value)
{
    begin(CellKind::Integer);
    // The value is stored in host byte order, and readPayload reads it back the same way.
    m_data.append(reinterpret_cast<const char *>(&value), sizeof value);
    end();
}

void RecordBuilder::addFloat(double value)
{
    begin(CellKind::Float);
    m_data.append(reinterpret_cast<const char *>(&value), sizeof value);
    end();
}

void RecordBuilder::addBoolean(bool value)
{
    begin(CellKind::Boolean);
    m_data.append(char(value ? 1 : 0));
    end();
}

void RecordBuilder::addText(QByteArrayView utf8)
{
    begin(CellKind::Text);
    m_data.append(utf8);
    end();
}

void RecordBuilder::addText(const QString &text)
{
    addText(QByteArrayView(text.toUtf8()));
}

void RecordBuilder::addBlob(QByteArrayView bytes)
{
    begin(CellKind::Blob);
    m_data.append(bytes);
    end();
}

void RecordBuilder::addValue(const QVariant &value)
{
    // Invalid and null variants both become NULL cells.
    if (!value.isValid() || value.isNull()) {
        addNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        addBoolean(value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        addInteger(value.toLongLong());
        break;
    case QMetaType::ULongLong:
        // The value is reinterpreted as qint64, so 18446744073709551615 is stored as -1.
        addInteger(qint64(value.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        addFloat(value.toDouble());
        break;
    case QMetaType::QByteArray:
        addBlob(value.toByteArray());
        break;
    default:
        // Any other type, dates included, is stored as the text toString gives.
        addText(value.toString());
        break;
    }
}

void RecordBuilder::addCell(const Record &from, int column)
{
    const QByteArrayView c = from.cell(column);
    // An out-of-range source column adds a NULL instead.
    if (c.isEmpty()) {
        addNull();
        return;
    }
    // The kind byte and payload are copied unchanged, with no conversion through QVariant.
    m_data.append(c);
    end();
}

Record RecordBuilder::take()
{
    // Missing cells are padded with NULL, so the size always matches the column count.
    while (m_next < m_count)
        addNull();
    Record r;
    // The array is squeezed only when more than 32 bytes are spare, which avoids a reallocation
    // for small slack.
    if (m_data.capacity() - m_data.size() > 32)
        m_data.squeeze();
    r.m_data = std::move(m_data);
    // Reset to an empty array so the builder is left in a known empty state after the move.
    m_data = QByteArray();
    return r;
}

} // namespace plat
