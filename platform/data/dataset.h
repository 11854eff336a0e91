#pragma once

#include "field.h"
#include "record.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace plat {

class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert };

struct LocateOptions
{
    bool caseInsensitive = false;
    bool partialKey = false; // the field's text begins with the searched text
};

// A cursor over rows held in memory, with the states inactive, browse, edit and insert.
// Every operation that needs an open set throws DataSetError("... data set is closed").
// Notifications reach every attached data source (and through it every data link)
// synchronously, before the operation returns.
//
// Subclasses supply the rows and write changes back (Query: SQLite; ClientDataSet: an XML
// data packet). Rows are kept compactly (texts as UTF-8) so that large song libraries stay
// small in memory; valueAt() reads one cell on demand for views.
class DataSet : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataSet)

public:
    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    void open();
    void close();
    void setActive(bool active);
    bool isActive() const;
    DataSetState state() const;

    void first();
    void prior();
    void next();
    void last();
    bool bof() const;
    bool eof() const;
    bool isEmpty() const;
    int recordCount() const;
    // Index of the current row in the set's order, 0-based; -1 when closed or empty.
    int recNo() const;
    // Makes row `index` current (completing a pending edit first), as a grid click does.
    void setRecNo(int index);

    // `fields` is a ";"-separated list of field names; values pair with them.
    bool locate(const QString &fields, const QVariantList &values, LocateOptions options = {});
    bool locate(const QString &field, const QVariant &value, LocateOptions options = {});

    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove(); // the framework's Delete
    void refresh();
    bool canModify() const;
    bool isModified() const;
    // Completes a pending edit: update data, then post when modified, cancel when not.
    void checkBrowseMode();
    // Asks every data link to write its pending text into the fields.
    void updateRecord();

    int fieldCount() const;
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const; // case-insensitive; -1 when unknown
    Field fieldByName(const QString &name);    // throws DataSetError when unknown
    Field field(int index);
    FieldType fieldType(int index) const;

    // Reads a cell of any row without moving the cursor (for grids and other views).
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, int column) const;

    // ";"-separated field names that keep the rows in ascending order, also rows that are
    // inserted or changed later. Empty: the order in which the rows came. NULL comes first,
    // then numbers, then texts; texts compare without regard to case first, then exactly,
    // so a case-insensitive prefix locate on the leading field is a binary search.
    void setIndexFieldNames(const QString &names);
    QString indexFieldNames() const;

    // Runs when insert or append has added the new row. Throwing abandons the new row: the set
    // returns to browse on the row it stood on and the exception reaches the caller.
    std::function<void(DataSet &)> onNewRecord;

protected:
    // ---- storage backend (implemented by Query and ClientDataSet) ----
    struct Column
    {
        QString name;
        FieldType type = FieldType::String;
        int width = 0;
        bool hidden = false; // carried in the rows (a row key) but not a field; hidden columns
                             // come after every visible one
    };
    // Fills the columns and returns the rows of the result. Throwing leaves the set as it was.
    virtual void doOpen(std::vector<Column> &columns, std::vector<Record> &rows) = 0;
    virtual void doClose() {}
    // Write one row; return the row as stored (generated values filled in), or an empty
    // Record to keep the row as given. Throwing leaves the set in edit or insert.
    virtual Record doInsertRow(const Record &row) = 0;
    virtual Record doUpdateRow(const Record &oldRow, const Record &newRow) = 0;
    virtual void doDeleteRow(const Record &row) = 0;
    virtual bool doCanModify() const = 0;
    virtual bool doCanInsert() const { return doCanModify(); }
    virtual bool doCanEdit() const { return doCanModify(); }
    virtual bool doCanDelete() const { return doCanModify(); }
    // Identity used by refresh to stay on the same row; an invalid QVariant when the backend
    // has none (refresh then keeps the position).
    virtual QVariant rowKey(const Record &row) const;

    // The stored rows in the set's order, hidden columns included (for saving).
    int storedRowCount() const;
    const Record &storedRow(int row) const;
    // Drops the rows and any pending edit without writing and goes inactive, telling the
    // links; for destructors and a connection going away.
    void abandon() noexcept;

private:
    friend class Field;
    friend class DataSource;
    void beginNewRow(bool atEnd);
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace plat
