/*
 * Connects data-aware controls to a DataSource and turns the data set's events into calls on
 * virtual hooks. A DataLink registers with its source through attach and detach, and the source
 * feeds it DataEvents through notify, which picks the hook. The link caches whether it is editing
 * and calls editingChanged only when that actually flips, whether from set events, a source change
 * or setReadOnly. FieldDataLink narrows this to one named field: most events re-read the value
 * through onDataChange, and a pending control text is written back through onUpdateData only while
 * setModified has marked it.
 */
#include "datalink.h"

#include "datasource.h"
#include "exception.h"

namespace plat {

DataLink::DataLink() = default;

// Detaching here removes this link from the source's list, so the source never calls back into a
// link that is being destroyed.
DataLink::~DataLink()
{
    // No hooks from here: the derived part is gone.
    if (m_source)
        m_source->detach(this);
    m_source = nullptr;
}

void DataLink::setDataSource(DataSource *source)
{
    // Setting the current source again returns early and sends no events.
    if (m_source == source)
        return;
    if (m_source)
        m_source->detach(this);
    m_source = source;
    if (m_source)
        m_source->attach(this);
    // ActiveChanged goes out on every source change, even when neither the old nor the new source
    // has an open set, so controls can clear themselves.
    notify(DataEvent::ActiveChanged, 0, {});
    // DataSetChanged only follows when the new source leads to an open set.
    if (active())
        notify(DataEvent::DataSetChanged, 0, {});
}

DataSet *DataLink::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

void DataLink::setReadOnly(bool on)
{
    m_readOnly = on;
    // Toggling read-only can change editing() without any set event, so the cached state is
    // rechecked here.
    updateEditing();
}

bool DataLink::active() const
{
    const DataSet *set = dataSet();
    return set && set->isActive();
}

bool DataLink::editing() const
{
    const DataSet *set = dataSet();
    return !m_readOnly && set
        && (set->state() == DataSetState::Edit || set->state() == DataSetState::Insert);
}

bool DataLink::edit()
{
    // A read-only link never asks the source to edit; the result reflects only the set's state
    // after the request.
    if (!m_readOnly && m_source)
        m_source->edit();
    return editing();
}

void DataLink::updateRecord()
{
    updateData();
}

// The distance is ignored: any move is handled as a full change of the shown data.
void DataLink::dataSetScrolled(int)
{
    dataSetChanged();
}

void DataLink::recordChanged(const QString &) {}

void DataLink::layoutChanged()
{
    dataSetChanged();
}

void DataLink::updateEditing()
{
    const bool now = editing();
    // Comparing with the cached value lets repeated EditingChanged events call the hook only once
    // per real change.
    if (now != m_editing) {
        m_editing = now;
        editingChanged();
    }
}

void DataLink::notify(DataEvent event, int info, const QString &fieldName)
{
    switch (event) {
    case DataEvent::ActiveChanged:
        activeChanged();
        // Opening or closing can end edit mode, so editing is rechecked after the hook.
        updateEditing();
        break;
    case DataEvent::DataSetChanged:
        dataSetChanged();
        break;
    case DataEvent::Scrolled:
        dataSetScrolled(info);
        break;
    case DataEvent::RecordChanged:
        recordChanged(fieldName);
        break;
    case DataEvent::EditingChanged:
        updateEditing();
        break;
    case DataEvent::UpdateData:
        updateData();
        break;
    case DataEvent::LayoutChanged:
        layoutChanged();
        break;
    }
}

void DataLink::sourceDestroyed()
{
    // The source is gone and is not detached from; once the pointer is cleared, dataSet() is null
    // and active() is false for the ActiveChanged hooks.
    m_source = nullptr;
    notify(DataEvent::ActiveChanged, 0, {});
}

// ---------------------------------------------------------------- FieldDataLink

void FieldDataLink::setFieldName(const QString &name)
{
    // Setting the same name again neither resets the modified flag nor re-reads the value.
    if (m_fieldName == name)
        return;
    m_fieldName = name;
    reset();
}

bool FieldDataLink::hasField() const
{
    const DataSet *set = dataSet();
    // Field names match without regard to case, through fieldIndex.
    return set && set->isActive() && !m_fieldName.isEmpty() && set->fieldIndex(m_fieldName) >= 0;
}

Field FieldDataLink::field() const
{
    DataSet *set = dataSet();
    if (!set)
        throw DataSetError(QStringLiteral("Field '%1': no data set").arg(m_fieldName));
    return set->fieldByName(m_fieldName);
}

bool FieldDataLink::canModify() const
{
    // hasField() checks for an open set before dataSet() is called.
    return !readOnly() && hasField() && dataSet()->canModify();
}

void FieldDataLink::reset()
{
    // Re-reading the value drops any pending control text: the modified flag is cleared before
    // onDataChange shows the field's value.
    m_modified = false;
    if (onDataChange)
        onDataChange();
}

void FieldDataLink::activeChanged()
{
    if (onActiveChange)
        onActiveChange();
    reset();
}

void FieldDataLink::dataSetChanged()
{
    reset();
}

void FieldDataLink::recordChanged(const QString &fieldName)
{
    // An empty name means the whole row changed; a named change re-reads only when it is this
    // link's field, compared without regard to case.
    if (fieldName.isEmpty() || fieldName.compare(m_fieldName, Qt::CaseInsensitive) == 0)
        reset();
}

void FieldDataLink::editingChanged()
{
    if (onEditingChange)
        onEditingChange();
}

void FieldDataLink::updateData()
{
    // Nothing is written unless setModified was called since the last reset.
    if (m_modified) {
        if (onUpdateData && hasField())
            onUpdateData();
        // The flag is cleared even when there was no field or no callback, so the pending text is
        // then discarded.
        m_modified = false;
    }
}

void FieldDataLink::layoutChanged()
{
    reset();
}

} // namespace plat
