/*
 * Keeps a data set's columns and rows in memory and runs the browse, edit and insert state machine
 * on them, while a subclass supplies storage through doOpen, doClose, doInsertRow, doUpdateRow,
 * doDeleteRow and the doCan checks. Navigation and locate first call checkBrowseMode, which asks
 * links to write their pending text and then posts a modified row or cancels an untouched one.
 * With index field names, rows are kept sorted by a case-folding order: sortRows orders them all
 * at open, refresh and index changes, placeRow repositions a posted row, and findRow bisects when
 * the search field leads the index. Every state change is sent through Private::notify to the
 * attached data sources, in the order the code shows.
 */
#include "dataset.h"

#include "convert.h"
#include "dataset_p.h"
#include "datalink.h"
#include "datasource.h"
#include "exception.h"
#include "messagetext.h"

#include <algorithm>
#include <numeric>

namespace plat {

// ---------------------------------------------------------------- text order

namespace TextOrder {
namespace {

inline uchar lowerAscii(uchar c)
{
    // Only the 26 ASCII letters fold; bytes from 0x80 up are never changed here.
    return (c >= 'A' && c <= 'Z') ? uchar(c + 32) : c;
}

int sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

int compareFolded(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    qsizetype i = 0;
    for (; i < n; ++i) {
        const uchar ca = uchar(a[i]);
        const uchar cb = uchar(b[i]);
        // A byte with the high bit set begins or continues a multi-byte UTF-8 character, so the
        // byte-wise folding stops at the first one on either side.
        if ((ca | cb) & 0x80)
            break;
        const uchar la = lowerAscii(ca);
        const uchar lb = lowerAscii(cb);
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    if (i == n) {
        // One is a prefix of the other, as far as ASCII goes.
        const QByteArrayView restA = a.sliced(i);
        const QByteArrayView restB = b.sliced(i);
        if (restA.isEmpty() || restB.isEmpty())
            return restA.isEmpty() ? (restB.isEmpty() ? 0 : -1) : 1;
    }
    // Both sides are on a character boundary here: everything before was ASCII.
    return sign(QString::compare(QString::fromUtf8(a.sliced(i)), QString::fromUtf8(b.sliced(i)),
                                 Qt::CaseInsensitive));
}

bool startsWithFolded(QByteArrayView text, QByteArrayView prefix)
{
    qsizetype i = 0;
    const qsizetype n = qMin(text.size(), prefix.size());
    for (; i < n; ++i) {
        const uchar ct = uchar(text[i]);
        const uchar cp = uchar(prefix[i]);
        if ((ct | cp) & 0x80)
            break;
        if (lowerAscii(ct) != lowerAscii(cp))
            return false;
    }
    // The whole prefix matched byte for byte under ASCII folding.
    if (i == prefix.size())
        return true;
    if (i == text.size()) {
        // The text ran out; only a non-ASCII rest of the prefix could still fold shorter.
        bool ascii = true;
        for (qsizetype j = i; j < prefix.size() && ascii; ++j)
            ascii = !(uchar(prefix[j]) & 0x80);
        if (ascii)
            return false;
    }
    // Reached when the loop stopped at a non-ASCII byte, or when the text ended before a prefix
    // whose rest is not all ASCII; the rests are then compared as Unicode without regard to case.
    return QString::fromUtf8(text.sliced(i)).startsWith(QString::fromUtf8(prefix.sliced(i)),
                                                        Qt::CaseInsensitive);
}

int compareExact(QByteArrayView a, QByteArrayView b)
{
    // Plain byte order, used to break ties between texts equal under folding and to order blobs.
    return sign(a.compare(b));
}

} // namespace TextOrder

// ---------------------------------------------------------------- private helpers

namespace {

int rankOf(CellKind k)
{
    // Cells of different kinds order by rank: null first, then all numbers and booleans together,
    // then text, then blobs.
    switch (k) {
    case CellKind::Null:
        return 0;
    case CellKind::Integer:
    case CellKind::Float:
    case CellKind::Boolean:
        return 1;
    case CellKind::Text:
        return 2;
    case CellKind::Blob:
        return 3;
    }
    return 0;
}

bool isIntegral(CellKind k)
{
    // Booleans are stored as integers, so they compare exactly with integer cells.
    return k == CellKind::Integer || k == CellKind::Boolean;
}

} // namespace

QString DataSet::Private::prefix() const
{
    const QString name = q->objectName();
    // A named set prefixes its messages, as in "Songs: Field 'x' not found"; an unnamed set adds
    // nothing.
    return name.isEmpty() ? QString() : name + QStringLiteral(": ");
}

void DataSet::Private::fail(const QString &message) const
{
    throw DataSetError(prefix() + message);
}

void DataSet::Private::checkActive() const
{
    if (state == DataSetState::Inactive)
        fail(QStringLiteral("Cannot perform this operation: the data set is closed"));
}

void DataSet::Private::checkEditing() const
{
    checkActive();
    if (!editingState())
        fail(QStringLiteral("Cannot change a field: the data set is not in edit or insert mode"));
}

int DataSet::Private::checkedColumn(int index) const
{
    checkActive();
    // Only visible columns can be addressed; hidden columns after them are not reachable by index.
    if (index < 0 || index >= visible)
        fail(QStringLiteral("Field index %1 out of range").arg(index));
    return index;
}

int DataSet::Private::visibleCount(const std::vector<Column> &columns)
{
    int visible = 0;
    // Counting stops at the first hidden column, so hidden columns are expected at the end: for
    // visible, visible, hidden, visible the count is 2, and the last column is treated as hidden
    // too.
    while (visible < int(columns.size()) && !columns[size_t(visible)].hidden)
        ++visible;
    return visible;
}

void DataSet::Private::notify(DataEvent event, int info, const QString &fieldName)
{
    // The list is copied because a source may detach while handling an event; the membership check
    // below skips any source removed during the loop.
    const std::vector<DataSource *> copy = sources;
    for (DataSource *s : copy) {
        if (std::find(sources.begin(), sources.end(), s) != sources.end())
            s->dataEvent(event, info, fieldName);
    }
}

std::vector<int> DataSet::Private::resolveFields(const QString &names) const
{
    std::vector<int> out;
    // Names are separated by ';' and trimmed, and empty parts are skipped, so an empty text gives
    // no columns; a repeated name is kept, and an unknown one throws.
    const QStringList parts = names.split(u';');
    for (const QString &part : parts) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        const int index = q->fieldIndex(name);
        if (index < 0)
            fail(QStringLiteral("Field '%1' not found").arg(name));
        out.push_back(index);
    }
    return out;
}

int DataSet::Private::compareCells(const Record &a, const Record &b, int column) const
{
    const CellKind ka = a.kind(column);
    const CellKind kb = b.kind(column);
    const int ra = rankOf(ka);
    const int rb = rankOf(kb);
    // Different ranks decide at once, so a null sorts before every number, and any number before
    // every text.
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 1:
        // Two integral cells compare as qint64, so large values keep their exact order instead of
        // losing precision in a double.
        if (isIntegral(ka) && isIntegral(kb)) {
            const qint64 x = a.integer(column);
            const qint64 y = b.integer(column);
            return (x > y) - (x < y);
        } else {
            const double x = a.real(column);
            const double y = b.real(column);
            return (x > y) - (x < y);
        }
    case 2: {
        const int c = TextOrder::compareFolded(a.bytes(column), b.bytes(column));
        // Texts equal under folding are then ordered byte-wise, so "ABC" sorts before "abc" ('A'
        // is 0x41, 'a' is 0x61) and the order does not depend on load order.
        return c ? c : TextOrder::compareExact(a.bytes(column), b.bytes(column));
    }
    case 3:
        return TextOrder::compareExact(a.bytes(column), b.bytes(column));
    default:
        return 0;
    }
}

int DataSet::Private::compareRows(const Record &a, const Record &b) const
{
    // Columns compare in index order, the first difference deciding; with no index columns every
    // pair compares equal.
    for (int column : indexColumns) {
        const int c = compareCells(a, b, column);
        if (c)
            return c;
    }
    return 0;
}

std::vector<DataSet::Private::SortPrefix> DataSet::Private::sortPrefixes() const
{
    std::vector<SortPrefix> out(rows.size());
    // Callers only get here with at least one index column, which sortRows checks first.
    const int lead = indexColumns.front();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Only a text lead cell gets a prefix; other rows keep a default-constructed entry.
        if (rankOf(rows[i].kind(lead)) != 2)
            continue;
        // Usable only while every byte taken is ASCII: beyond that the full comparison folds
        // differently. Zero padding orders a shorter text first, as the full comparison does.
        const QByteArrayView text = rows[i].bytes(lead);
        SortPrefix &p = out[i];
        bool ascii = true;
        bool noZero = true;
        for (qsizetype k = 0; k < 32 && k < text.size(); ++k) {
            const uchar c = uchar(text[k]);
            if (c & 0x80) {
                ascii = false;
                break;
            }
            noZero = noZero && c != 0;
            // Byte k goes into word k / 8 with the first byte in the top bits, so comparing the
            // words in order compares the first 32 bytes in lexicographic order; "Ab" puts 'a' in
            // the top byte and 'b' below it in the folded word.
            const int shift = 8 * (7 - k % 8);
            p.folded[size_t(k / 8)] |= quint64((c >= 'A' && c <= 'Z') ? c + 32 : c) << shift;
            p.exact[size_t(k / 8)] |= quint64(c) << shift;
        }
        p.usable = ascii;
        // Complete means the words hold the whole text: with a zero byte, or more than 32 bytes,
        // equal words do not prove equal texts.
        p.complete = ascii && noZero && text.size() <= 32;
        // Equal titles are common in a large library: let their numbers decide without the rows.
        if (indexColumns.size() == 2 && isIntegral(rows[i].kind(indexColumns[1]))) {
            p.next = rows[i].integer(indexColumns[1]);
            p.nextUsable = true;
        }
    }
    return out;
}

void DataSet::Private::sortRows()
{
    if (indexColumns.empty() || rows.size() < 2)
        return;
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Opening a large library sorts every row once: compare the leading text's first 32
    // bytes, folded, as four integers, and fall back to the full comparison only where they
    // cannot decide.
    const std::vector<SortPrefix> prefixes = sortPrefixes();
    // A stable sort keeps rows that compare equal in their loaded order.
    std::stable_sort(order.begin(), order.end(), [this, &prefixes](int x, int y) {
        const SortPrefix &a = prefixes[size_t(x)];
        const SortPrefix &b = prefixes[size_t(y)];
        if (a.usable && b.usable) {
            // For ASCII texts, differing folded prefixes give the same answer as compareFolded.
            if (a.folded != b.folded)
                return a.folded < b.folded;
            if (a.complete && b.complete) {
                // Both texts are fully held, so the exact words agree with the byte-wise tie-break
                // in compareCells.
                if (a.exact != b.exact)
                    return a.exact < b.exact;
                // Equal complete texts fall to the second index field, which both rows hold as
                // integers here.
                if (a.nextUsable && b.nextUsable)
                    return a.next < b.next;
            }
        }
        // Non-text leads, non-ASCII texts and ties the prefixes cannot break use the full row
        // comparison.
        return compareRows(rows[size_t(x)], rows[size_t(y)]) < 0;
    });
    std::vector<Record> sorted;
    sorted.reserve(rows.size());
    int newCur = cur;
    for (size_t i = 0; i < order.size(); ++i) {
        // The current row is followed to its new position, so a re-sort keeps the same record
        // current.
        if (order[i] == cur)
            newCur = int(i);
        sorted.push_back(std::move(rows[size_t(order[i])]));
    }
    rows = std::move(sorted);
    cur = newCur;
}

int DataSet::Private::placeRow(int row)
{
    if (indexColumns.empty())
        return row;
    // The row is taken out first so the bisection runs over the other rows, which are expected to
    // be in index order already.
    Record r = std::move(rows[size_t(row)]);
    rows.erase(rows.begin() + row);
    // upper_bound places the row after any rows that compare equal to it; the returned index
    // becomes the new current position.
    auto at = std::upper_bound(rows.begin(), rows.end(), r, [this](const Record &x, const Record &y) {
        return compareRows(x, y) < 0;
    });
    at = rows.insert(at, std::move(r));
    return int(at - rows.begin());
}

void DataSet::Private::jumpTo(int row, bool atBof, bool atEof)
{
    const int old = cur;
    cur = row;
    bof = atBof;
    eof = atEof;
    // Scrolled is sent only when the index changes, with the signed distance: from row 2 to row 5
    // it carries 3. The bof and eof flags change in either case.
    if (cur != old)
        notify(DataEvent::Scrolled, cur - old);
}

void DataSet::Private::moveTo(int row)
{
    jumpTo(row, false, false);
}

bool DataSet::Private::cellBoolean(const Record &row, int column) const
{
    switch (row.kind(column)) {
    case CellKind::Integer:
    case CellKind::Boolean:
        return row.integer(column) != 0;
    case CellKind::Float:
        return row.real(column) != 0;
    case CellKind::Text: {
        const QByteArrayView b = row.bytes(column);
        // Text goes through toBoolean, so text it does not recognise counts as false; null and
        // blob cells are false.
        return Convert::toBoolean(QString::fromUtf8(b.data(), b.size()));
    }
    default:
        return false;
    }
}

QVariant DataSet::Private::cellValue(const Record &row, int column) const
{
    if (row.isNull(column))
        return {};
    // A boolean column always yields a bool, whatever kind the stored cell has.
    if (columns[size_t(column)].type == FieldType::Boolean)
        return QVariant(cellBoolean(row, column));
    return row.value(column);
}

QString DataSet::Private::cellText(const Record &row, int column) const
{
    const CellKind k = row.kind(column);
    if (k == CellKind::Null)
        return {};
    // A boolean column, or a boolean cell in any column, shows as "True" or "False".
    if (columns[size_t(column)].type == FieldType::Boolean || k == CellKind::Boolean)
        return Convert::fromBoolean(cellBoolean(row, column));
    switch (k) {
    case CellKind::Integer:
        return QString::number(row.integer(column));
    case CellKind::Float:
        return Convert::fromFloat(row.real(column));
    case CellKind::Text:
    case CellKind::Blob: {
        const QByteArrayView b = row.bytes(column);
        return QString::fromUtf8(b.data(), b.size());
    }
    default:
        return {};
    }
}

QVariant DataSet::Private::convertForColumn(int column, const QVariant &value) const
{
    // Invalid and null values store as null for every column type.
    if (!value.isValid() || value.isNull())
        return {};
    const int typeId = value.typeId();
    const bool isText = typeId == QMetaType::QString;
    const bool isBool = typeId == QMetaType::Bool;
    const bool isReal = typeId == QMetaType::Double || typeId == QMetaType::Float;
    const bool isBytes = typeId == QMetaType::QByteArray;
    switch (columns[size_t(column)].type) {
    case FieldType::String:
        // A string column stores booleans as "True"/"False" and floats with 15 digits, matching
        // how cellText shows them.
        if (isBool)
            return Convert::fromBoolean(value.toBool());
        if (isReal)
            return Convert::fromFloat(value.toDouble());
        if (isBytes)
            return QString::fromUtf8(value.toByteArray());
        return value.toString();
    case FieldType::Integer:
        if (isText) {
            const QString text = value.toString();
            // Empty text stores null in integer, float and boolean columns, while a string column
            // keeps it as empty text.
            if (text.isEmpty())
                return {};
            qint64 v = 0;
            // The text must use the strict integer notation, within 64 bits rather than
            // toInteger's 32.
            if (!Convert::tryInteger64(text, &v))
                throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(quotedValue(text)));
            return QVariant(qlonglong(v));
        }
        if (isBool)
            return QVariant(qlonglong(value.toBool() ? 1 : 0));
        // A floating point value is rounded to the nearest integer: 2.6 stores as 3.
        if (isReal)
            return QVariant(qlonglong(qRound64(value.toDouble())));
        {
            bool ok = false;
            const qlonglong v = value.toLongLong(&ok);
            if (!ok)
                throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(quotedValue(value.toString())));
            return QVariant(v);
        }
    case FieldType::Float:
        if (isText) {
            const QString text = value.toString();
            if (text.isEmpty())
                return {};
            return QVariant(Convert::toFloat(text));
        }
        return QVariant(value.toDouble());
    case FieldType::Boolean:
        if (isText) {
            const QString text = value.toString();
            if (text.isEmpty())
                return {};
            // Only the words parseBoolean knows are accepted; any other text throws instead of
            // becoming false.
            if (const std::optional<bool> truth = Convert::parseBoolean(text))
                return QVariant(*truth);
            throw ConversionError(QStringLiteral("'%1' is not a valid boolean value").arg(quotedValue(text)));
        }
        return QVariant(value.toBool());
    case FieldType::Blob:
        // Text stores as its UTF-8 bytes.
        if (isText)
            return QVariant(value.toString().toUtf8());
        return QVariant(value.toByteArray());
    }
    return value;
}

const Record *DataSet::Private::currentAt(int column) const
{
    checkedColumn(column);
    return currentRecord();
}

const Record *DataSet::Private::currentRecord() const
{
    checkActive();
    // Returns null when there is no current row, as in an empty set.
    if (cur < 0 || cur >= int(rows.size()))
        return nullptr;
    return &rows[size_t(cur)];
}

void DataSet::Private::setCell(int column, const QVariant &value)
{
    checkEditing();
    checkedColumn(column);
    // The conversion can throw ConversionError before the row, the modified flag or the links are
    // touched.
    const QVariant converted = convertForColumn(column, value);
    rows[size_t(cur)].setValue(column, converted);
    modified = true;
    // The event names the changed column, so each FieldDataLink re-reads only its own field.
    notify(DataEvent::RecordChanged, 0, columns[size_t(column)].name);
}

namespace {

// A search value prepared once per field, so it is not converted again for each row.
struct Needle
{
    int column = 0;
    FieldType type = FieldType::String;
    bool null = false;
    QString text;
    QByteArray utf8;
    bool numberOk = false;
    qint64 integer = 0;
    double real = 0;
    bool boolean = false;
};

Needle makeNeedle(int column, FieldType type, const QVariant &v)
{
    Needle n;
    n.column = column;
    n.type = type;
    n.null = !v.isValid() || v.isNull();
    if (n.null)
        return n;
    // A boolean value searches as "True" or "False", the same text cellText gives.
    n.text = v.typeId() == QMetaType::Bool ? Convert::fromBoolean(v.toBool()) : v.toString();
    n.utf8 = n.text.toUtf8();
    if (v.typeId() == QMetaType::QString) {
        // Text is tried first as a strict integer, then as a double; numberOk stays false when
        // neither fits.
        n.numberOk = Convert::tryInteger64(n.text, &n.integer);
        if (n.numberOk) {
            n.real = double(n.integer);
        } else {
            n.real = n.text.toDouble(&n.numberOk);
        }
        n.boolean = Convert::toBoolean(n.text);
    } else {
        n.integer = v.toLongLong(&n.numberOk);
        n.real = v.toDouble();
        // A double counts as a number even when toLongLong reports failure.
        n.numberOk = n.numberOk || v.typeId() == QMetaType::Double;
        n.boolean = v.toBool();
    }
    return n;
}

} // namespace

int DataSet::Private::findRow(const std::vector<int> &fieldColumns, const QVariantList &values,
                              LocateOptions options) const
{
    std::vector<Needle> needles;
    needles.reserve(fieldColumns.size());
    // values is expected to hold one entry for each field column; locate checks this before
    // calling.
    for (size_t i = 0; i < fieldColumns.size(); ++i)
        needles.push_back(makeNeedle(fieldColumns[i], columns[size_t(fieldColumns[i])].type, values[int(i)]));

    auto cellMatches = [&](const Record &r, const Needle &n) -> bool {
        const CellKind k = r.kind(n.column);
        // A null needle matches only a null cell, and a non-null needle never matches one.
        if (n.null)
            return k == CellKind::Null;
        if (k == CellKind::Null)
            return false;
        switch (n.type) {
        case FieldType::String:
        case FieldType::Blob: {
            QByteArray converted;
            QByteArrayView hay;
            if (k == CellKind::Text || k == CellKind::Blob) {
                hay = r.bytes(n.column);
            } else {
                // A number or boolean cell in a text column is matched through its displayed text.
                converted = cellText(r, n.column).toUtf8();
                hay = converted;
            }
            if (options.partialKey)
                return options.caseInsensitive ? TextOrder::startsWithFolded(hay, n.utf8)
                                               : hay.startsWith(QByteArrayView(n.utf8));
            return options.caseInsensitive ? TextOrder::compareFolded(hay, n.utf8) == 0
                                           : hay == QByteArrayView(n.utf8);
        }
        case FieldType::Integer:
            // A needle that is no number matches no row in an integer column.
            if (!n.numberOk)
                return false;
            if (isIntegral(k))
                return r.integer(n.column) == n.integer;
            if (k == CellKind::Float)
                return r.real(n.column) == n.real;
            // Text stored in an integer column is matched by its text, without parsing it.
            return cellText(r, n.column) == n.text;
        case FieldType::Float:
            if (!n.numberOk)
                return false;
            if (k == CellKind::Text)
                return cellText(r, n.column) == n.text;
            return r.real(n.column) == n.real;
        case FieldType::Boolean:
            // A boolean column compares truth values, so the needle is true only for text that
            // toBoolean accepts.
            return cellBoolean(r, n.column) == n.boolean;
        }
        return false;
    };
    auto rowMatches = [&](const Record &r) {
        for (const Needle &n : needles) {
            if (!cellMatches(r, n))
                return false;
        }
        return true;
    };

    const int count = int(rows.size());
    const Needle &lead = needles.front();
    // Only in browse state are the rows known to be in index order: a row being edited or inserted
    // may be out of place.
    const bool sorted = !indexColumns.empty() && !editingState();
    if (sorted && lead.column == indexColumns.front() && lead.type == FieldType::String && !lead.null) {
        // Rows are in folded order of the leading index field: every row whose text matches
        // without regard to case (whole or as prefix) lies in one block, found by bisection.
        const QByteArrayView key(lead.utf8);
        auto before = [&](const Record &r) {
            const CellKind k = r.kind(lead.column);
            // Null and numeric leads sort before every text, so they lie before the block; blobs
            // lie after it.
            if (rankOf(k) != 2)
                return rankOf(k) < 2;
            return TextOrder::compareFolded(r.bytes(lead.column), key) < 0;
        };
        int lo = 0;
        int hi = count;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            // This finds the first row that does not sort before the key, the start of the
            // matching block.
            if (before(rows[size_t(mid)]))
                lo = mid + 1;
            else
                hi = mid;
        }
        for (int i = lo; i < count; ++i) {
            const Record &r = rows[size_t(i)];
            if (r.kind(lead.column) != CellKind::Text)
                break;
            const QByteArrayView text = r.bytes(lead.column);
            // A case-sensitive search uses the same block, since every exact match is also a
            // folded match.
            const bool inBlock = options.partialKey ? TextOrder::startsWithFolded(text, key)
                                                    : TextOrder::compareFolded(text, key) == 0;
            if (!inBlock)
                break;
            // Within the block, the first row that matches every field, with the case rule of the
            // options, is returned.
            if (rowMatches(r))
                return i;
        }
        return -1;
    }
    // Without a usable index the rows are scanned in order, and the first match wins.
    for (int i = 0; i < count; ++i) {
        if (rowMatches(rows[size_t(i)]))
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------- DataSet

DataSet::DataSet(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{
}

DataSet::~DataSet()
{
    // The subclass is gone already: no backend call from here, only the links' farewell.
    const std::vector<DataSource *> sources = d->sources;
    // Clearing the list first means the sources' farewell cannot trigger further events from this
    // set.
    d->sources.clear();
    d->state = DataSetState::Inactive;
    d->rows.clear();
    for (DataSource *s : sources)
        s->dataSetDestroyed();
}

void DataSet::open()
{
    if (isActive())
        return;
    std::vector<Column> columns;
    std::vector<Record> rows;
    // The backend fills local vectors, so if doOpen throws the set stays closed and unchanged.
    doOpen(columns, rows);

    const int visible = Private::visibleCount(columns);

    d->columns = std::move(columns);
    d->visible = visible;
    d->rows = std::move(rows);
    d->state = DataSetState::Browse; // so that the index names resolve
    try {
        d->indexColumns = d->resolveFields(d->indexNames);
    } catch (...) {
        d->state = DataSetState::Inactive;
        d->rows.clear();
        d->columns.clear();
        d->visible = 0;
        // The backend is closed on a best-effort basis; any error it raises is swallowed so the
        // original exception is the one rethrown.
        try {
            doClose();
        } catch (...) {
        }
        throw;
    }
    // The current row is set before sorting because sortRows follows it; it is then reset so an
    // opened set always starts at its first sorted row.
    d->cur = d->rows.empty() ? -1 : 0;
    d->sortRows();
    d->cur = d->rows.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->rows.empty();
    d->modified = false;
    d->notify(DataEvent::ActiveChanged);
    d->notify(DataEvent::DataSetChanged);
}

void DataSet::close()
{
    if (!isActive())
        return;
    // A pending edit is posted or cancelled before closing; if that throws, the set stays open.
    checkBrowseMode();
    // If the backend close throws, the set also stays open, since abandon is never reached.
    doClose();
    abandon();
}

// Drops all data without calling the backend, and cannot throw, so it can also serve paths that
// must not fail.
void DataSet::abandon() noexcept
{
    if (d->state == DataSetState::Inactive)
        return;
    d->state = DataSetState::Inactive;
    d->rows.clear();
    d->rows.shrink_to_fit();
    d->columns.clear();
    d->visible = 0;
    d->indexColumns.clear();
    d->cur = -1;
    d->bof = d->eof = true;
    d->modified = false;
    d->before = Record();
    try {
        d->notify(DataEvent::EditingChanged);
        d->notify(DataEvent::ActiveChanged);
    } catch (...) {
        // A link that throws while the set goes away cannot stop it.
    }
}

void DataSet::setActive(bool active)
{
    if (active)
        open();
    else
        close();
}

bool DataSet::isActive() const
{
    return d->state != DataSetState::Inactive;
}

DataSetState DataSet::state() const
{
    return d->state;
}

void DataSet::first()
{
    d->checkActive();
    checkBrowseMode();
    const bool empty = d->rows.empty();
    // On an empty set the position is -1, with both bof and eof true.
    d->jumpTo(empty ? -1 : 0, true, empty);
}

void DataSet::last()
{
    d->checkActive();
    checkBrowseMode();
    // On an empty set size - 1 gives -1, and bof is set as well as eof.
    d->jumpTo(int(d->rows.size()) - 1, d->rows.empty(), true);
}

void DataSet::next()
{
    d->checkActive();
    checkBrowseMode();
    // At the last row nothing moves and no event is sent; only eof is set, which is how a loop
    // over next() ends.
    if (d->cur + 1 < int(d->rows.size()))
        d->moveTo(d->cur + 1);
    else
        d->eof = true;
}

void DataSet::prior()
{
    d->checkActive();
    checkBrowseMode();
    if (d->cur > 0)
        d->moveTo(d->cur - 1);
    else
        d->bof = true;
}

bool DataSet::bof() const
{
    return d->bof;
}

bool DataSet::eof() const
{
    return d->eof;
}

bool DataSet::isEmpty() const
{
    return d->rows.empty();
}

int DataSet::recordCount() const
{
    return int(d->rows.size());
}

int DataSet::recNo() const
{
    // Row numbers start at 0; a closed set reports -1.
    return isActive() ? d->cur : -1;
}

void DataSet::setRecNo(int index)
{
    d->checkActive();
    checkBrowseMode();
    if (index < 0 || index >= int(d->rows.size()))
        d->fail(QStringLiteral("Row %1 is out of range").arg(index));
    d->moveTo(index);
}

bool DataSet::locate(const QString &fields, const QVariantList &values, LocateOptions options)
{
    d->checkActive();
    checkBrowseMode();
    const std::vector<int> columns = d->resolveFields(fields);
    // Each named field needs exactly one value, and at least one field must be named.
    if (columns.empty() || int(columns.size()) != values.size())
        d->fail(QStringLiteral("Locate needs one value for each field of '%1'").arg(fields));
    const int row = d->findRow(columns, values, options);
    // A failed search leaves the current row where it was.
    if (row < 0)
        return false;
    d->moveTo(row);
    return true;
}

bool DataSet::locate(const QString &field, const QVariant &value, LocateOptions options)
{
    // A list value is split into one value per field only when several fields are named; otherwise
    // it is searched as a single value.
    if (value.typeId() == QMetaType::QVariantList && field.contains(u';'))
        return locate(field, value.toList(), options);
    return locate(field, QVariantList{value}, options);
}

void DataSet::edit()
{
    d->checkActive();
    // Calling edit while already editing or inserting changes nothing.
    if (d->editingState())
        return;
    if (!doCanEdit())
        d->fail(QStringLiteral("Cannot modify a read-only data set"));
    if (d->rows.empty())
        d->fail(QStringLiteral("Cannot edit an empty data set"));
    // The snapshot serves both cancel, which restores it, and doUpdateRow, which receives it as
    // the stored version.
    d->before = d->rows[size_t(d->cur)];
    d->state = DataSetState::Edit;
    d->modified = false;
    d->notify(DataEvent::EditingChanged);
    d->notify(DataEvent::RecordChanged);
}

void DataSet::beginNewRow(bool atEnd)
{
    Private &p = *d;
    DataSet &set = *this;
    p.checkActive();
    checkBrowseMode();
    if (!doCanInsert())
        p.fail(QStringLiteral("Inserting rows is not allowed"));
    // The position and flags are kept so that cancelling the insert can return to them.
    p.returnTo = p.cur;
    p.returnBof = p.bof;
    p.returnEof = p.eof;
    // insert puts the new row before the current one, so the old row moves down one; on an empty
    // set it goes at the end.
    const int at = atEnd || p.cur < 0 ? int(p.rows.size()) : p.cur;
    p.rows.insert(p.rows.begin() + at, Record::nulls(int(p.columns.size())));
    p.cur = at;
    p.bof = false;
    p.eof = atEnd;
    p.before = Record();
    p.state = DataSetState::Insert;
    p.modified = false;
    p.notify(DataEvent::DataSetChanged);
    p.notify(DataEvent::EditingChanged);
    if (set.onNewRecord) {
        try {
            set.onNewRecord(set);
        } catch (...) {
            // If the event itself left insert state, there is nothing to cancel before rethrowing.
            if (p.state == DataSetState::Insert)
                set.cancel();
            throw;
        }
        // What the event fills in is no change of the operator's: a new row nobody touched
        // is dropped when the set leaves insert by itself.
        if (p.state == DataSetState::Insert)
            p.modified = false;
    }
}

void DataSet::insert()
{
    beginNewRow(false);
}

void DataSet::append()
{
    beginNewRow(true);
}

void DataSet::post()
{
    d->checkActive();
    if (!d->editingState())
        return;
    updateRecord();
    // Without this check postRow would run on a set that is already back in browse state.
    if (d->editingState()) // a link may have cancelled while writing its text
        d->postRow();
}

void DataSet::Private::postRow()
{
    Record &row = rows[size_t(cur)];
    Record stored;
    // A new row is always handed to doInsertRow, even when nothing was typed into it; an edited
    // row reaches doUpdateRow only when a field changed.
    if (state == DataSetState::Insert)
        stored = q->doInsertRow(row);
    else if (modified)
        stored = q->doUpdateRow(before, row);
    // A record of the full column count replaces the row, as when the backend fills in generated
    // values; any other size keeps the row as edited.
    if (stored.size() == int(columns.size()))
        row = std::move(stored);
    state = DataSetState::Browse;
    modified = false;
    before = Record();
    // The posted row may now be out of index order; placeRow moves it and the current position
    // follows it.
    cur = placeRow(cur);
    bof = false;
    eof = false;
    notify(DataEvent::EditingChanged);
    notify(DataEvent::DataSetChanged);
}

void DataSet::cancel()
{
    if (!d->editingState())
        return;
    if (d->state == DataSetState::Edit) {
        // The snapshot taken by edit() puts back every field the edit changed.
        d->rows[size_t(d->cur)] = d->before;
        d->before = Record();
        d->state = DataSetState::Browse;
        d->modified = false;
        d->notify(DataEvent::EditingChanged);
        d->notify(DataEvent::RecordChanged);
        return;
    }
    d->rows.erase(d->rows.begin() + d->cur);
    // The clamp keeps the restored position inside the shrunken row list.
    d->cur = d->rows.empty() ? -1 : qBound(0, d->returnTo, int(d->rows.size()) - 1);
    d->bof = d->returnBof || d->rows.empty();
    d->eof = d->returnEof || d->rows.empty();
    d->state = DataSetState::Browse;
    d->modified = false;
    d->notify(DataEvent::EditingChanged);
    d->notify(DataEvent::DataSetChanged);
}

void DataSet::remove()
{
    d->checkActive();
    if (d->state == DataSetState::Insert) {
        // A row still being inserted was never stored, so removing it only cancels the insert.
        cancel();
        return;
    }
    if (d->rows.empty())
        d->fail(QStringLiteral("Cannot delete from an empty data set"));
    if (!doCanDelete())
        d->fail(QStringLiteral("Deleting rows is not allowed"));
    const bool wasEditing = d->state == DataSetState::Edit;
    // While editing, the backend receives the stored version, not the unsaved changes.
    doDeleteRow(wasEditing ? d->before : d->rows[size_t(d->cur)]);
    d->rows.erase(d->rows.begin() + d->cur);
    d->state = DataSetState::Browse;
    d->modified = false;
    d->before = Record();
    const int count = int(d->rows.size());
    if (count == 0) {
        d->cur = -1;
        d->bof = d->eof = true;
    } else {
        // The next row moves into the deleted row's index; deleting the last row moves to the new
        // last row and sets eof. With 3 rows and row 2 deleted, cur becomes 1 and eof is true.
        d->eof = d->cur >= count;
        d->cur = qMin(d->cur, count - 1);
        d->bof = false;
    }
    if (wasEditing)
        d->notify(DataEvent::EditingChanged);
    d->notify(DataEvent::DataSetChanged);
}

void DataSet::refresh()
{
    d->checkActive();
    checkBrowseMode();
    QVariant key;
    // The current row's key is taken before reloading, so the same record can be found again
    // afterwards.
    if (d->cur >= 0)
        key = rowKey(d->rows[size_t(d->cur)]);
    const int oldPos = d->cur;
    QStringList oldNames = fieldNames();

    std::vector<Column> columns;
    std::vector<Record> rows;
    doOpen(columns, rows);
    const int visible = Private::visibleCount(columns);

    std::vector<Column> keptColumns = std::move(d->columns);
    const int keptVisible = d->visible;
    d->columns = std::move(columns);
    d->visible = visible;
    std::vector<int> index;
    try {
        index = d->resolveFields(d->indexNames);
    } catch (...) {
        // Only the column list has been replaced so far, so restoring it leaves the set as it was
        // before refresh; the newly loaded rows are dropped.
        d->columns = std::move(keptColumns);
        d->visible = keptVisible;
        throw;
    }
    d->rows = std::move(rows);
    d->indexColumns = std::move(index);
    // Setting -1 keeps sortRows from following a stale position into the new rows.
    d->cur = -1;
    d->sortRows();
    const int count = int(d->rows.size());
    int found = -1;
    if (key.isValid()) {
        for (int i = 0; i < count && found < 0; ++i) {
            if (rowKey(d->rows[size_t(i)]) == key)
                found = i;
        }
    }
    if (found < 0 && count > 0)
        found = qBound(0, oldPos, count - 1);
    d->cur = found;
    // Both flags are true only when the reload returned no rows; otherwise neither is set, even at
    // row 0.
    d->bof = d->eof = count == 0;
    // LayoutChanged goes out before DataSetChanged, so links re-bind their fields before they
    // re-read values.
    if (fieldNames() != oldNames)
        d->notify(DataEvent::LayoutChanged);
    d->notify(DataEvent::DataSetChanged);
}

bool DataSet::canModify() const
{
    return isActive() && doCanModify();
}

bool DataSet::isModified() const
{
    return d->modified;
}

void DataSet::checkBrowseMode()
{
    d->checkActive();
    if (!d->editingState())
        return;
    updateRecord();
    // A link may have cancelled while writing its text, leaving nothing to post.
    if (!d->editingState())
        return;
    // A changed row is posted; an untouched one is cancelled, which drops a new row or restores an
    // edited one.
    if (d->modified)
        d->postRow();
    else
        cancel();
}

void DataSet::updateRecord()
{
    if (d->editingState())
        d->notify(DataEvent::UpdateData);
}

int DataSet::fieldCount() const
{
    return d->visible;
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < d->visible; ++i)
        names << d->columns[size_t(i)].name;
    return names;
}

int DataSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < d->visible; ++i) {
        // Names compare without regard to case, and the first match wins; a closed set has no
        // visible columns and finds nothing.
        if (d->columns[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Field DataSet::fieldByName(const QString &name)
{
    d->checkActive();
    const int index = fieldIndex(name);
    if (index < 0)
        d->fail(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, index);
}

Field DataSet::field(int index)
{
    d->checkedColumn(index);
    return Field(this, index);
}

FieldType DataSet::fieldType(int index) const
{
    // Unlike fieldIndex, this throws on a closed set or on an index out of range.
    return d->columns[size_t(d->checkedColumn(index))].type;
}

QVariant DataSet::valueAt(int row, int column) const
{
    // Out-of-range positions give a null value rather than throwing, and a closed set has no rows,
    // so every position is out of range.
    if (row < 0 || row >= int(d->rows.size()) || column < 0 || column >= d->visible)
        return {};
    return d->cellValue(d->rows[size_t(row)], column);
}

QString DataSet::textAt(int row, int column) const
{
    if (row < 0 || row >= int(d->rows.size()) || column < 0 || column >= d->visible)
        return {};
    return d->cellText(d->rows[size_t(row)], column);
}

void DataSet::setIndexFieldNames(const QString &names)
{
    if (!isActive()) {
        // On a closed set the names are stored unchecked; a bad name makes the next open() fail.
        d->indexNames = names;
        return;
    }
    checkBrowseMode();
    // The names are resolved before anything is stored, so a bad name leaves the old order and
    // names in place.
    std::vector<int> index = d->resolveFields(names);
    d->indexNames = names;
    d->indexColumns = std::move(index);
    // Empty names give no index columns, so sortRows leaves the rows in their current order.
    d->sortRows();
    d->notify(DataEvent::DataSetChanged);
}

QString DataSet::indexFieldNames() const
{
    return d->indexNames;
}

QVariant DataSet::rowKey(const Record &) const
{
    // With no key, refresh restores the current row by position only.
    return {};
}

int DataSet::storedRowCount() const
{
    return int(d->rows.size());
}

const Record &DataSet::storedRow(int row) const
{
    // at() throws std::out_of_range for a row outside the list.
    return d->rows.at(size_t(row));
}

} // namespace plat
