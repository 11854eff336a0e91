/*
 * Reads and writes one cell of the data set's current row by going through the set's private part.
 * currentAt finds the record; cellValue, cellText and cellBoolean turn a cell into a value;
 * setCell stores a new one. Each read looks the record up again, so one handle keeps following the
 * current row as it moves.
 */
#include "field.h"

#include "convert.h"
#include "dataset.h"
#include "dataset_p.h"
#include "exception.h"

#include <cmath>
#include <limits>

namespace plat {

Field::Field(DataSet *dataSet, int index)
    : m_dataSet(dataSet)
    , m_index(index)
{
}

QString Field::name() const
{
    return m_dataSet->d->columns[size_t(m_dataSet->d->checkedColumn(m_index))].name;
}

int Field::width() const
{
    return m_dataSet->d->columns[size_t(m_dataSet->d->checkedColumn(m_index))].width;
}

FieldType Field::type() const
{
    return m_dataSet->fieldType(m_index);
}

bool Field::isNull() const
{
    // When currentAt gives no record, the field reads as NULL, the same as a NULL cell.
    const Record *r = m_dataSet->d->currentAt(m_index);
    return !r || r->isNull(m_index);
}

QVariant Field::value() const
{
    const Record *r = m_dataSet->d->currentAt(m_index);
    return r ? m_dataSet->d->cellValue(*r, m_index) : QVariant();
}

QString Field::asString() const
{
    const Record *r = m_dataSet->d->currentAt(m_index);
    return r ? m_dataSet->d->cellText(*r, m_index) : QString();
}

qint32 Field::asInteger() const
{
    const DataSet::Private &p = *m_dataSet->d;
    const Record *r = p.currentAt(m_index);
    if (!r)
        return 0;
    // Each cell kind converts in its own way; only values that fit in 32 bits come back.
    switch (r->kind(m_index)) {
    case CellKind::Null:
        return 0;
    case CellKind::Integer:
    case CellKind::Boolean: {
        const qint64 v = r->integer(m_index);
        // Integers outside the 32-bit range throw rather than wrap. For example, 3000000000 is
        // above 2147483647 and fails.
        if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
            throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(v));
        return qint32(v);
    }
    case CellKind::Float: {
        // std::round rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        const double v = std::round(r->real(m_index));
        // The negated test also rejects NaN, because every comparison with NaN is false.
        if (!(v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()))
            throw ConversionError(
                QStringLiteral("'%1' is not a valid integer value").arg(Convert::fromFloat(r->real(m_index))));
        return qint32(v);
    }
    case CellKind::Text:
    case CellKind::Blob:
        // Text and blob cells are parsed from their text form by Convert::toInteger.
        return Convert::toInteger(p.cellText(*r, m_index));
    }
    // Reached only when a kind byte lies outside the values the switch lists.
    return 0;
}

bool Field::asBoolean() const
{
    const DataSet::Private &p = *m_dataSet->d;
    const Record *r = p.currentAt(m_index);
    // A missing record gives false without calling cellBoolean.
    return r && p.cellBoolean(*r, m_index);
}

void Field::setValue(const QVariant &value)
{
    // Every setter goes through setCell with a QVariant. setAsInteger passes a 32-bit int, and
    // clear passes an invalid QVariant.
    m_dataSet->d->setCell(m_index, value);
}

void Field::setAsString(const QString &text)
{
    m_dataSet->d->setCell(m_index, QVariant(text));
}

void Field::setAsInteger(qint32 value)
{
    m_dataSet->d->setCell(m_index, QVariant(value));
}

void Field::setAsBoolean(bool value)
{
    m_dataSet->d->setCell(m_index, QVariant(value));
}

void Field::clear()
{
    m_dataSet->d->setCell(m_index, QVariant());
}

} // namespace plat
