#pragma once

#include "platform/data/datalink.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

// A table model over a data set's rows, fed by a data link. Cells are read from the set's
// buffer on demand (valueAt / textAt), so a view over tens of thousands of rows costs nothing
// until a row is painted. With the indicator on, model column 0 is the indicator column and
// data column i is model column i + 1.
class DataSetModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataSetModel)

public:
    explicit DataSetModel(QObject *parent = nullptr);
    ~DataSetModel() override;

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    DataSet *dataSet() const;
    bool active() const;
    DataLink &link();

    // The fields shown, one per data column (an empty or unknown name shows nothing).
    void setFieldNames(const QStringList &names, const QStringList &titles);
    QStringList fieldNames() const { return m_fieldNames; }
    void setIndicator(bool on);
    bool indicator() const { return m_indicator; }
    int indicatorOffset() const { return m_indicator ? 1 : 0; }
    // Field index in the data set of data column `dataCol`, -1 when it has none.
    int fieldIndexOf(int dataCol) const;
    // The text of a cell of any row, without moving the cursor.
    QString cellText(int row, int dataCol) const;
    // The current row of the set, -1 when closed or empty.
    int currentRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // What the view wants to hear beyond the model signals.
    std::function<void()> onActiveChanged;  // opened, closed, fields changed (after a reset)
    std::function<void()> onRowsChanged;    // rows refreshed, added or removed
    std::function<void()> onScrolled;       // the current row moved
    std::function<void()> onEditingChanged; // entered or left edit or insert
    std::function<void()> onUpdateData;     // write pending text into the field now

private:
    class Link;
    friend class Link;
    void resetAll();
    void refreshRows();
    void rowChanged(int row);
    void refreshFieldIndexes();

    std::unique_ptr<Link> m_link;
    QStringList m_fieldNames;
    QStringList m_titles;
    std::vector<int> m_fieldIndexes;
    bool m_indicator = false;
    int m_rows = 0;
    int m_lastCurrent = -1;
};

} // namespace plat
