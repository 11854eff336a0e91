#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <vector>

namespace plat {

enum class CellKind : quint8 { Null, Integer, Float, Text, Blob, Boolean };

// One row held compactly: every cell packed into a single byte buffer, texts as UTF-8 and
// numbers inline, so fifty thousand songs with their verses stay small in memory. Copies
// share the buffer. The encoding is canonical: two records are equal exactly when their
// cells are.
class Record
{
public:
    Record() = default;
    static Record fromValues(const std::vector<QVariant> &values);
    static Record nulls(int columnCount);

    int size() const;
    CellKind kind(int column) const;
    bool isNull(int column) const { return kind(column) == CellKind::Null; }
    qint64 integer(int column) const;     // Integer and Boolean cells; 0 otherwise
    double real(int column) const;        // Float cells, integers widened; 0 otherwise
    QByteArrayView bytes(int column) const; // payload of Text (UTF-8) and Blob cells
    QVariant value(int column) const;     // natural QVariant of the cell
    std::vector<QVariant> values() const;
    bool cellEquals(int column, const Record &other, int otherColumn) const;

    // Rebuilds the buffer with one cell replaced.
    void setValue(int column, const QVariant &value);

    bool operator==(const Record &other) const { return m_data == other.m_data; }

private:
    friend class RecordBuilder;
    QByteArrayView cell(int column) const; // tag byte followed by payload
    QByteArray m_data;
};

// Appends cells in column order; take() when every column has one.
class RecordBuilder
{
public:
    explicit RecordBuilder(int columnCount, qsizetype payloadHint = 0);

    void addNull();
    void addInteger(qint64 value);
    void addFloat(double value);
    void addBoolean(bool value);
    void addText(QByteArrayView utf8);
    void addText(const QString &text);
    void addBlob(QByteArrayView bytes);
    void addValue(const QVariant &value);
    void addCell(const Record &from, int column);

    Record take();

private:
    void begin(CellKind kind);
    void end();
    QByteArray m_data;
    int m_count;
    int m_next = 0;
};

} // namespace plat
