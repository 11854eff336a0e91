#pragma once

#include "dataset.h"

#include <QString>
#include <functional>

namespace plat {

class DataSource;

// What a data set tells the links of its data sources.
enum class DataEvent {
    ActiveChanged,  // opened or closed
    DataSetChanged, // opened, refreshed, rows added, removed or reordered
    Scrolled,       // the current row changed by a move
    RecordChanged,  // a field of the current row changed, or the row was re-read
    EditingChanged, // entered or left edit or insert
    UpdateData,     // write your pending text into the field now
    LayoutChanged,  // the fields changed
};

// Base of every data-aware control's link. Override the hooks of interest; they run
// synchronously inside the data-set operation that caused them.
class DataLink
{
public:
    DataLink();
    virtual ~DataLink();
    DataLink(const DataLink &) = delete;
    DataLink &operator=(const DataLink &) = delete;

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    DataSet *dataSet() const; // nullptr without a source or set
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on);
    bool active() const;  // the set is open
    bool editing() const; // the set is in edit or insert and the link is not read-only
    // Asks the data source to edit (auto-edit); returns editing() afterwards.
    bool edit();
    void updateRecord();

protected:
    virtual void activeChanged() {}
    virtual void dataSetChanged() {}
    // Default: treated as dataSetChanged, as the class library's links do.
    virtual void dataSetScrolled(int distance);
    // fieldName empty: the whole row.
    virtual void recordChanged(const QString &fieldName);
    virtual void editingChanged() {}
    virtual void updateData() {}
    virtual void layoutChanged();

private:
    friend class DataSource;
    void notify(DataEvent event, int info, const QString &fieldName);
    void sourceDestroyed();
    void updateEditing();

    DataSource *m_source = nullptr;
    bool m_readOnly = false;
    bool m_editing = false;
};

// A link to one field, for edits and memos. The callbacks are optional.
class FieldDataLink final : public DataLink
{
public:
    void setFieldName(const QString &name);
    QString fieldName() const { return m_fieldName; }
    bool hasField() const;      // active and the field exists
    Field field() const;        // throws DataSetError when !hasField()
    bool canModify() const;     // !readOnly, the set can modify
    bool modified() const { return m_modified; }
    void setModified() { m_modified = true; }
    void reset();               // re-read the value: onDataChange

    std::function<void()> onDataChange;    // show the current value
    std::function<void()> onEditingChange;
    std::function<void()> onUpdateData;    // write the control's text into field()
    std::function<void()> onActiveChange;

protected:
    void activeChanged() override;
    void dataSetChanged() override;
    void recordChanged(const QString &fieldName) override;
    void editingChanged() override;
    void updateData() override;
    void layoutChanged() override;

private:
    QString m_fieldName;
    bool m_modified = false;
};

} // namespace plat
