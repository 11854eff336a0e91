#pragma once

#include <QString>
#include <QVariant>

namespace plat {

class DataSet;

enum class FieldType { String, Integer, Float, Boolean, Blob };

// A light handle on one field of a data set's current row. Valid while the set stays open
// with the same columns; copy it freely.
class Field
{
public:
    Field(DataSet *dataSet, int index);

    DataSet *dataSet() const { return m_dataSet; }
    int index() const { return m_index; }
    QString name() const;
    FieldType type() const;
    int width() const; // the declared width of a string field; 0 when it has none

    bool isNull() const;
    QVariant value() const;
    QString asString() const;  // NULL gives ""; Boolean fields give "True" or "False"
    qint32 asInteger() const;  // NULL gives 0; text that is no integer throws ConversionError
    bool asBoolean() const;

    // Writing needs the set in edit or insert state (DataSetError otherwise) and marks the row
    // modified; record-changed reaches the links.
    void setValue(const QVariant &value); // an invalid or null QVariant stores NULL
    void setAsString(const QString &text);
    void setAsInteger(qint32 value);
    void setAsBoolean(bool value);
    void clear();

private:
    DataSet *m_dataSet;
    int m_index;
};

} // namespace plat
