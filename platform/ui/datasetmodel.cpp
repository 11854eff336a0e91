/*
 * Presents a data set's records as a flat Qt table. The row count comes from the set's record
 * count, and each cell's text is read from the set only when a view asks for it. A private link
 * subclass receives the data source's notifications and turns them into model resets, row
 * insertions or removals, or per-row change signals, and then calls the optional view callbacks.
 * Field names are resolved to field indexes at each reset and cached in m_fieldIndexes. m_rows
 * caches the row count, so it changes only between the matching begin and end calls. m_lastCurrent
 * remembers the previously current row, so that a move repaints both the old row and the new one.
 */
#include "datasetmodel.h"

#include "platform/data/datasource.h"

namespace plat {

class DataSetModel::Link final : public DataLink
{
public:
    explicit Link(DataSetModel &model)
        : m_model(model)
    {
    }

protected:
    void activeChanged() override { m_model.resetAll(); }
    void layoutChanged() override { m_model.resetAll(); }
    void dataSetChanged() override { m_model.refreshRows(); }
    // The old current row and the new one are both announced changed, so the view repaints the
    // highlight and indicator on each; m_lastCurrent is read before it is replaced.
    void dataSetScrolled(int) override
    {
        m_model.rowChanged(m_model.m_lastCurrent);
        m_model.m_lastCurrent = m_model.currentRow();
        m_model.rowChanged(m_model.m_lastCurrent);
        if (m_model.onScrolled)
            m_model.onScrolled();
    }
    // A field edit changes only the current record, so only that row is repainted.
    void recordChanged(const QString &) override { m_model.rowChanged(m_model.currentRow()); }
    void editingChanged() override
    {
        m_model.rowChanged(m_model.currentRow());
        if (m_model.onEditingChanged)
            m_model.onEditingChanged();
    }
    void updateData() override
    {
        if (m_model.onUpdateData)
            m_model.onUpdateData();
    }

private:
    DataSetModel &m_model;
};

DataSetModel::DataSetModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_link(std::make_unique<Link>(*this))
{
}

// Resetting explicitly runs the link's destructor while m_fieldNames and the callbacks still
// exist.
DataSetModel::~DataSetModel()
{
    // The link detaches from its source before the model's members go.
    m_link.reset();
}

void DataSetModel::setDataSource(DataSource *source)
{
    // The same source again causes no reset, so attached views keep their scroll position.
    if (source == m_link->dataSource())
        return;
    m_link->setDataSource(source);
    resetAll();
}

DataSource *DataSetModel::dataSource() const
{
    return m_link->dataSource();
}

DataSet *DataSetModel::dataSet() const
{
    return m_link->dataSet();
}

bool DataSetModel::active() const
{
    return m_link->active();
}

DataLink &DataSetModel::link()
{
    return *m_link;
}

void DataSetModel::setFieldNames(const QStringList &names, const QStringList &titles)
{
    beginResetModel();
    m_fieldNames = names;
    m_titles = titles;
    refreshFieldIndexes();
    // m_rows changes inside the reset, so the view never sees a count that disagrees with
    // rowCount.
    m_rows = active() ? dataSet()->recordCount() : 0;
    endResetModel();
}

void DataSetModel::setIndicator(bool on)
{
    if (on == m_indicator)
        return;
    beginResetModel();
    m_indicator = on;
    endResetModel();
}

int DataSetModel::fieldIndexOf(int dataCol) const
{
    // Columns outside the cached list, for example before the first setFieldNames, have no field.
    if (dataCol < 0 || dataCol >= int(m_fieldIndexes.size()))
        return -1;
    return m_fieldIndexes[std::size_t(dataCol)];
}

QString DataSetModel::cellText(int row, int dataCol) const
{
    const int field = fieldIndexOf(dataCol);
    // A row outside m_rows, a closed set, or a column without a field gives an empty string.
    if (field < 0 || row < 0 || row >= m_rows || !active())
        return {};
    return dataSet()->textAt(row, field);
}

int DataSetModel::currentRow() const
{
    // recNo is taken as a zero-based row here, matching the model's row numbers.
    return active() ? dataSet()->recNo() : -1;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: no index has children.
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    // For example, three fields with the indicator on give four model columns.
    return parent.isValid() ? 0 : int(m_fieldNames.size()) + indicatorOffset();
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    // The indicator column, model column 0 when it is on, has no display text.
    const int dataCol = index.column() - indicatorOffset();
    if (dataCol < 0)
        return {};
    return cellText(index.row(), dataCol);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int dataCol = section - indicatorOffset();
    // The titles list may be shorter than the field names; data columns without a title show an
    // empty header.
    if (dataCol < 0 || dataCol >= int(m_titles.size()))
        return QString();
    return m_titles[dataCol];
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    // Cells are selectable but not editable through the model; editing goes through the data set.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void DataSetModel::refreshFieldIndexes()
{
    m_fieldIndexes.clear();
    for (const QString &name : m_fieldNames)
        m_fieldIndexes.push_back(active() && !name.isEmpty() ? dataSet()->fieldIndex(name) : -1);
}

void DataSetModel::resetAll()
{
    beginResetModel();
    refreshFieldIndexes();
    m_rows = active() ? dataSet()->recordCount() : 0;
    // The row that is current after the reset becomes the one whose repaint a later scroll
    // announces.
    m_lastCurrent = currentRow();
    endResetModel();
    // The callback runs after endResetModel, so the view already has the new column and row
    // counts.
    if (onActiveChanged)
        onActiveChanged();
}

void DataSetModel::refreshRows()
{
    const int rows = active() ? dataSet()->recordCount() : 0;
    // Rows are added or removed at the end and every row is announced changed: the view keeps
    // its columns and widths, and reads what it paints again.
    if (rows > m_rows) {
        // For example, going from 10 to 12 records inserts rows 10 and 11; going from 12 to 10
        // removes rows 10 and 11.
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    // One range covering every cell tells the view to read all visible text again after any data
    // change.
    if (m_rows > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
    m_lastCurrent = currentRow();
    if (onRowsChanged)
        onRowsChanged();
}

void DataSetModel::rowChanged(int row)
{
    // Rows outside the model, such as -1 for a closed set, are ignored.
    if (row >= 0 && row < m_rows && columnCount() > 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace plat
