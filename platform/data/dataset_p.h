#pragma once

// Internal to the data library: the state behind DataSet, shared by dataset.cpp and field.cpp.

#include "dataset.h"
#include "datalink.h"

#include <QByteArrayView>

#include <array>

namespace plat {

namespace TextOrder {
// UTF-8 texts compared without regard to case (simple case folding); ASCII stays on a fast
// path that never decodes.
int compareFolded(QByteArrayView a, QByteArrayView b);
bool startsWithFolded(QByteArrayView text, QByteArrayView prefix);
int compareExact(QByteArrayView a, QByteArrayView b); // code point order
} // namespace TextOrder

struct DataSet::Private
{
    explicit Private(DataSet *owner) : q(owner) {}

    DataSet *q;
    std::vector<Column> columns;
    int visible = 0;
    std::vector<Record> rows;
    int cur = -1;
    DataSetState state = DataSetState::Inactive;
    bool bof = true;
    bool eof = true;
    bool modified = false;
    Record before;     // edit: the row as it was read
    int returnTo = -1; // insert: the row to stand on again when the new one goes
    bool returnBof = true;
    bool returnEof = true;
    QString indexNames;
    std::vector<int> indexColumns;
    std::vector<DataSource *> sources;

    QString prefix() const;
    [[noreturn]] void fail(const QString &message) const;
    void checkActive() const;
    void checkEditing() const;
    bool editingState() const { return state == DataSetState::Edit || state == DataSetState::Insert; }
    int checkedColumn(int index) const;
    static int visibleCount(const std::vector<Column> &columns); // hidden ones come last

    void notify(DataEvent event, int info = 0, const QString &fieldName = {});

    std::vector<int> resolveFields(const QString &names) const;
    int compareCells(const Record &a, const Record &b, int column) const;
    int compareRows(const Record &a, const Record &b) const;
    struct SortPrefix
    {
        std::array<quint64, 4> folded{}; // the leading text's first 32 bytes, folded
        std::array<quint64, 4> exact{};  // the same bytes as they stand
        qint64 next = 0;       // the second index column, when it is an integer
        bool usable = false;   // all 32 bytes ASCII
        bool complete = false; // the whole text is in the prefix
        bool nextUsable = false;
    };
    std::vector<SortPrefix> sortPrefixes() const;
    void sortRows();
    int placeRow(int row);
    void moveTo(int row);
    void jumpTo(int row, bool atBof, bool atEof);

    QVariant cellValue(const Record &row, int column) const;
    QString cellText(const Record &row, int column) const;
    bool cellBoolean(const Record &row, int column) const;
    QVariant convertForColumn(int column, const QVariant &value) const;
    const Record *currentRecord() const;  // nullptr on an empty set
    const Record *currentAt(int column) const; // checks the column too
    void setCell(int column, const QVariant &value);

    void postRow(); // writes the edited row; the links have written their text already
    int findRow(const std::vector<int> &columns, const QVariantList &values, LocateOptions options) const;
};

} // namespace plat
