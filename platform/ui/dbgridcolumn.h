#pragma once

#include "platform/data/field.h"

#include <QString>

namespace plat {

class DBGrid;

// One column of a data grid: the field it shows by name, its width and title caption.
class DBGridColumn
{
public:
    DBGridColumn(DBGrid *grid, const QString &fieldName, int width);
    DBGridColumn(const DBGridColumn &) = delete;
    DBGridColumn &operator=(const DBGridColumn &) = delete;

    DBGrid *grid() const { return m_grid; }
    // Position among the grid's data columns (0-based, the indicator not counted).
    int index() const;

    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);
    int width() const { return m_width; }
    void setWidth(int width);
    QString title() const { return m_title.isEmpty() ? m_fieldName : m_title; }
    void setTitle(const QString &caption);

    // The field exists in the open data set.
    bool hasField() const;
    // The field on the set's current row; throws DataSetError when the column has none.
    Field field() const;
    // The field's text on the row being painted (the current row outside painting);
    // empty without a field.
    QString displayText() const;

private:
    friend class DBGrid;
    DBGrid *m_grid;
    QString m_fieldName;
    QString m_title;
    int m_width;
};

} // namespace plat
