/*
 * Runs SQLite statements for a Query data set and makes the result editable when the text is a
 * plain one-table SELECT. doOpen prepares the text, rewritten to fetch the rowid first when writes
 * are wanted, and binds the named parameters. It then reads the column names, declared types and
 * table origins, and copies each row into a Record with the rowid moved to a hidden last column.
 * doInsertRow, doUpdateRow and doDeleteRow build statements from the recorded origins and the
 * rowid inside a savepoint. The insert and update paths use readBack to reload the stored row.
 * Parameter values live in m_params, which is pruned to the names the text still uses whenever a
 * line is added.
 */
#include "query.h"

#include "connection.h"
#include "exception.h"
#include "sqlitestatement.h"

#include <QRegularExpression>

#include <optional>

#include <sqlite3.h>

namespace plat {

namespace {

// The alias of the rowid column that editable queries add. It is hidden and always kept as the
// last column.
const QString kRowidColumn = QStringLiteral("__vl_rowid");

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Names of the ":name" parameters of a statement, lower case, outside literals and comments.
QStringList scanParameters(const QString &sql)
{
    QStringList names;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Quoted text and bracketed names are skipped whole, so a colon inside them is no
        // parameter. An unclosed quote runs to the end of the text.
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            ++i;
            while (i < n && sql[i] != close)
                ++i;
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            // Skip both characters of "::" so that the second colon is not read as the start of a
            // parameter.
            i += 2;
        } else if (c == u':' && i + 1 < n && isIdentChar(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            // Names are lower-cased and listed once: ":Id" and ":ID" give the single entry "id".
            const QString name = sql.mid(i + 1, j - i - 1).toLower();
            if (!names.contains(name))
                names << name;
            i = j;
        } else {
            ++i;
        }
    }
    return names;
}

QString quoteIdent(const QString &name)
{
    // Double any inner quote, then wrap the name in quotes. For example, a"b becomes "a""b".
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// The one table of a plain single-table SELECT, quoted for use in statements; empty otherwise.
QString singleTable(const QString &sql)
{
    // The expected shape is a SELECT without DISTINCT or ALL, then FROM with one table name
    // (optionally schema-qualified) and an optional alias. After that only WHERE, ORDER or LIMIT
    // may follow. Group 2 captures the table name.
    static const QRegularExpression shape(
        QStringLiteral(R"re(^\s*select\s+(?!distinct\b|all\b)(.+?)\s+from\s+)re"
                       R"re(((?:"[^"]+"|\[[^\]]+\]|`[^`]+`|[A-Za-z_][A-Za-z0-9_$]*))re"
                       R"re((?:\.(?:"[^"]+"|\[[^\]]+\]|`[^`]+`|[A-Za-z_][A-Za-z0-9_$]*))?))re"
                       R"re((?:\s+(?:as\s+)?(?!where\b|order\b|limit\b)[A-Za-z_][A-Za-z0-9_]*)?)re"
                       R"re(\s*(?:(?:where|order|limit)\b.*)?;?\s*$)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression compound(
        QStringLiteral(R"(\b(?:join|union|intersect|except|group\s+by|having|window)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // Joins, set operations, grouping or windows found anywhere in the text rule out editing.
    if (compound.match(sql).hasMatch())
        return {};
    const QRegularExpressionMatch m = shape.match(sql);
    if (!m.hasMatch())
        return {};
    QStringList parts;
    static const QRegularExpression part(QStringLiteral(R"re("([^"]+)"|\[([^\]]+)\]|`([^`]+)`|([A-Za-z_][A-Za-z0-9_$]*))re"));
    // Split the captured name into its parts and requote each one. For example, main.[Orders]
    // becomes "main"."Orders".
    auto it = part.globalMatch(m.captured(2));
    while (it.hasNext()) {
        const QRegularExpressionMatch p = it.next();
        for (int g = 1; g <= 4; ++g) {
            if (p.capturedLength(g) > 0) {
                parts << quoteIdent(p.captured(g));
                break;
            }
        }
    }
    return parts.join(u'.');
}

FieldType typeFromDeclaration(const char *declared, bool *known)
{
    *known = declared && *declared;
    // An empty or missing declaration sets *known to false, so the type waits for the first
    // non-NULL value.
    if (!*known)
        return FieldType::String;
    const QString t = QString::fromUtf8(declared).toUpper();
    // The order of the tests matters. BOOL is tested before INT, and INT before the float words,
    // so "FLOATING POINT" counts as Integer and "BIGINT" does too.
    if (t.contains(u"BOOL"))
        return FieldType::Boolean;
    if (t.contains(u"INT"))
        return FieldType::Integer;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB"))
        return FieldType::Float;
    if (t.contains(u"BLOB"))
        return FieldType::Blob;
    return FieldType::String;
}

FieldType typeFromStorage(int storage)
{
    // Used for columns with no declared type: the storage class of a value decides. TEXT and
    // anything else give String.
    switch (storage) {
    case SQLITE_INTEGER:
        return FieldType::Integer;
    case SQLITE_FLOAT:
        return FieldType::Float;
    case SQLITE_BLOB:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

void addColumnCell(RecordBuilder &b, sqlite3_stmt *st, int i)
{
    // Copy one result cell by its storage class. The byte count is read after the text or blob
    // pointer, in the order SQLite asks for.
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        b.addInteger(sqlite3_column_int64(st, i));
        break;
    case SQLITE_FLOAT:
        b.addFloat(sqlite3_column_double(st, i));
        break;
    case SQLITE_TEXT: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        b.addText(QByteArrayView(text, sqlite3_column_bytes(st, i)));
        break;
    }
    case SQLITE_BLOB: {
        const char *blob = static_cast<const char *>(sqlite3_column_blob(st, i));
        b.addBlob(QByteArrayView(blob, sqlite3_column_bytes(st, i)));
        break;
    }
    default:
        b.addNull();
        break;
    }
}

} // namespace

Query::Query(QObject *parent)
    : DataSet(parent)
{
}

Query::~Query()
{
    abandon();
    // Unregister so that the connection keeps no pointer to a destroyed query.
    if (m_connection)
        m_connection->unregisterQuery(this);
}

void Query::setConnection(Connection *connection)
{
    if (m_connection == connection)
        return;
    // Close first, so that open rows are not left tied to the old connection.
    close();
    if (m_connection)
        m_connection->unregisterQuery(this);
    m_connection = connection;
    if (m_connection)
        m_connection->registerQuery(this);
}

void Query::setSql(const QString &text)
{
    clearSql();
    if (!text.isEmpty())
        addSql(text);
}

void Query::clearSql()
{
    m_sql.clear();
    m_params.clear();
}

void Query::addSql(const QString &line)
{
    m_sql << line;
    // Keep the values of parameters that the new text still names.
    const QStringList names = scanParameters(sqlText());
    QMap<QString, QVariant> kept;
    for (const QString &name : names)
        kept.insert(name, m_params.value(name));
    m_params = kept;
}

QString Query::sqlText() const
{
    return m_sql.join(u'\n');
}

void Query::setParam(const QString &name, const QVariant &value)
{
    // ":Id", "Id" and "ID" all map to the key "id". Only names that the SQL text uses are
    // accepted, so a misspelled name throws.
    QString key = name.startsWith(u':') ? name.mid(1) : name;
    key = key.toLower();
    if (!m_params.contains(key)) {
        const QString prefix = objectName().isEmpty() ? QString() : objectName() + QStringLiteral(": ");
        throw DataSetError(prefix + QStringLiteral("Parameter '%1' not found").arg(name));
    }
    m_params[key] = value;
}

QVariant Query::param(const QString &name) const
{
    const QString key = (name.startsWith(u':') ? name.mid(1) : name).toLower();
    // An unknown name gives an invalid QVariant.
    return m_params.value(key);
}

void Query::execSql()
{
    if (!m_connection)
        throw DataSetError(QStringLiteral("%1: no connection").arg(objectName()));
    // The connection is opened on demand before the statement runs.
    m_connection->open();
    Sqlite::execute(m_connection->handle(), sqlText(), m_params);
}

void Query::doOpen(std::vector<Column> &columns, std::vector<Record> &rows)
{
    const QString prefix = objectName().isEmpty() ? QString() : objectName() + QStringLiteral(": ");
    if (!m_connection)
        throw DataSetError(prefix + QStringLiteral("Cannot open: no connection"));
    m_connection->open();
    sqlite3 *db = m_connection->handle();

    const QString text = sqlText();
    if (text.trimmed().isEmpty())
        throw DataSetError(prefix + QStringLiteral("Cannot open: the SQL text is empty"));

    // Editable queries carry the rowid, so that posts identify their row.
    QString table;
    std::unique_ptr<Sqlite::Statement> st;
    // Only a query that may write looks for its table; a read-only one skips the rowid rewrite.
    const bool wantsWrites = !m_options.readOnly
        && (m_options.enableInsert || m_options.enableUpdate || m_options.enableDelete);
    if (wantsWrites)
        table = singleTable(text);
    if (!table.isEmpty()) {
        static const QRegularExpression select(QStringLiteral(R"(^\s*select\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
        QString rewritten = text;
        // The rewrite turns "SELECT a, b FROM t" into "SELECT rowid AS __vl_rowid, a, b FROM t".
        rewritten.replace(select, QStringLiteral("SELECT rowid AS %1,").arg(kRowidColumn));
        if (!indexFieldNames().trimmed().isEmpty()) {
            // The index order replaces the statement's own: spare SQLite sorting every row
            // (a closing ORDER BY without LIMIT only; the rows stay the same).
            static const QRegularExpression orderBy(QStringLiteral(R"re(\s+order\s+by\s[^()'"`\[\]]*$)re"),
                                                    QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression limit(QStringLiteral(R"re(\blimit\b)re"),
                                                  QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = orderBy.match(rewritten);
            // An ORDER BY that holds a LIMIT keeps its place, because cutting it would change
            // which rows come back.
            if (m.hasMatch() && !limit.match(m.captured(0)).hasMatch())
                rewritten.truncate(m.capturedStart(0));
        }
        try {
            // Preparing can throw DatabaseError, for example when the table has no rowid.
            st = std::make_unique<Sqlite::Statement>(db, rewritten.toUtf8());
        } catch (const DatabaseError &) {
            table.clear(); // a view or a table without rowid: read only
        }
    }
    // Fall back to the untouched text when no table was found or the rewrite failed to prepare.
    if (!st)
        st = std::make_unique<Sqlite::Statement>(db, text.toUtf8());
    if (st->isEmpty())
        throw DataSetError(prefix + QStringLiteral("Cannot open: the SQL text holds no statement"));
    st->bindNamed(m_params);

    sqlite3_stmt *raw = st->get();
    const int count = sqlite3_column_count(raw);
    if (count == 0)
        throw DataSetError(prefix + QStringLiteral("Cannot open: the statement returns no rows"));
    const int first = table.isEmpty() ? 0 : 1; // the rowid comes first from SQLite, last here
    std::vector<Column> cols;
    std::vector<QString> origins;
    std::vector<bool> typeKnown;
    for (int i = first; i < count; ++i) {
        Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(raw, i));
        bool known = false;
        c.type = typeFromDeclaration(sqlite3_column_decltype(raw, i), &known);
        cols.push_back(c);
        typeKnown.push_back(known);
        // The origin is the table column behind a result column; it is NULL for expressions. An
        // empty origin keeps that column out of the insert and update statements.
        const char *origin = sqlite3_column_origin_name(raw, i);
        origins.push_back(origin ? QString::fromUtf8(origin) : QString());
    }
    // Placing the rowid last keeps visible column i lined up with m_origins[i].
    if (first) {
        Column key;
        key.name = kRowidColumn;
        key.type = FieldType::Integer;
        key.hidden = true;
        cols.push_back(key);
    }

    std::vector<Record> fetched;
    // From the second row on, so that a statement that reports the cache size sees its own.
    std::optional<Sqlite::CacheLimit> keptHere;
    while (st->step()) {
        if (fetched.size() == 1)
            keptHere.emplace(db);
        // The size estimate follows the record layout: one kind byte plus the payload, which is 8
        // bytes for numbers and the byte count for text and blobs. For example, an integer and a
        // 5-byte text give 9 + 6 = 15.
        qsizetype payload = 0;
        for (int i = 0; i < count; ++i) {
            const int storage = sqlite3_column_type(raw, i);
            payload += storage == SQLITE_TEXT || storage == SQLITE_BLOB ? 1 + sqlite3_column_bytes(raw, i)
                                                                        : storage == SQLITE_NULL ? 1 : 9;
        }
        RecordBuilder b(count, payload);
        for (int i = first; i < count; ++i) {
            // An undeclared column takes its type from the first non-NULL value fetched. Later
            // rows do not change it.
            if (!typeKnown[size_t(i - first)] && sqlite3_column_type(raw, i) != SQLITE_NULL) {
                cols[size_t(i - first)].type = typeFromStorage(sqlite3_column_type(raw, i));
                typeKnown[size_t(i - first)] = true;
            }
            addColumnCell(b, raw, i);
        }
        if (first)
            addColumnCell(b, raw, 0);
        fetched.push_back(b.take());
    }

    // Results are moved into place only after every row has been read, so an exception while
    // stepping leaves columns and rows unchanged.
    columns = std::move(cols);
    rows = std::move(fetched);
    m_table = table;
    m_rowidColumn = first ? int(columns.size()) - 1 : -1;
    m_origins = std::move(origins);
}

void Query::doClose()
{
    m_table.clear();
    m_rowidColumn = -1;
    m_origins.clear();
}

void Query::connectionClosing()
{
    // Drops the table information and forgets the connection without calling unregisterQuery.
    abandon();
    doClose();
    m_connection = nullptr;
}

sqlite3 *Query::writableHandle(const char *action) const
{
    const QString prefix = objectName().isEmpty() ? QString() : objectName() + QStringLiteral(": ");
    // Writes need both a table found by doOpen and a rowid column. A query with neither fails here
    // with the action named in the message.
    if (m_table.isEmpty() || m_rowidColumn < 0)
        throw DataSetError(prefix + QStringLiteral("Cannot %1: the query does not read exactly one table")
                                        .arg(QLatin1String(action)));
    if (!m_connection || !m_connection->connected())
        throw DataSetError(prefix + QStringLiteral("Cannot %1: the connection is closed").arg(QLatin1String(action)));
    return m_connection->handle();
}

Record Query::readBack(sqlite3 *db, qint64 rowid, const Record &written) const
{
    // Reselect the stored row by rowid in result-column order. Expression columns are selected as
    // NULL placeholders and then filled from the written record, so table defaults and value
    // conversions show up in the set.
    const int visible = int(m_origins.size());
    QStringList list;
    for (int i = 0; i < visible; ++i)
        list << (m_origins[size_t(i)].isEmpty() ? QStringLiteral("NULL") : quoteIdent(m_origins[size_t(i)]));
    list << QStringLiteral("rowid");
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(list.join(u", "), m_table);
    Sqlite::Statement st(db, sql.toUtf8());
    st.bind(1, QVariant(qlonglong(rowid)));
    if (!st.step()) {
        // Gone again (a trigger, say): keep what was written, with its new key.
        Record kept = written;
        kept.setValue(m_rowidColumn, QVariant(qlonglong(rowid)));
        return kept;
    }
    RecordBuilder b(visible + 1);
    for (int i = 0; i < visible; ++i) {
        if (m_origins[size_t(i)].isEmpty())
            b.addCell(written, i); // an expression column keeps the value it showed
        else
            addColumnCell(b, st.get(), i);
    }
    addColumnCell(b, st.get(), visible);
    return b.take();
}

Record Query::doInsertRow(const Record &row)
{
    sqlite3 *db = writableHandle("insert");
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < int(m_origins.size()); ++i) {
        if (m_origins[size_t(i)].isEmpty() || row.isNull(i))
            continue; // NULL columns are left out, so that the table's defaults apply
        names << quoteIdent(m_origins[size_t(i)]);
        marks << QStringLiteral("?");
        values << row.value(i);
    }
    // When every table column is NULL, the row is inserted with only its defaults, for example
    // "INSERT INTO "t" DEFAULT VALUES RETURNING rowid".
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING rowid").arg(m_table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING rowid")
              .arg(m_table, names.join(u", "), marks.join(u", "));
    // commit is called only after readBack has succeeded, so the write and the read-back share one
    // savepoint.
    Sqlite::Savepoint tx(db);
    qint64 rowid = 0;
    {
        Sqlite::Statement st(db, sql.toUtf8());
        for (int i = 0; i < values.size(); ++i)
            st.bind(i + 1, values[i]);
        if (st.step())
            rowid = sqlite3_column_int64(st.get(), 0);
        st.run();
    }
    Record stored = readBack(db, rowid, row);
    tx.commit();
    return stored;
}

Record Query::doUpdateRow(const Record &oldRow, const Record &newRow)
{
    sqlite3 *db = writableHandle("update");
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < int(m_origins.size()); ++i) {
        if (m_origins[size_t(i)].isEmpty() || oldRow.cellEquals(i, newRow, i))
            continue; // only the changed columns are written
        sets << quoteIdent(m_origins[size_t(i)]) + QStringLiteral(" = ?");
        values << newRow.value(i);
    }
    // When nothing has changed, no statement runs and the new row comes back as it is.
    if (sets.isEmpty())
        return newRow;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? RETURNING rowid")
                            .arg(m_table, sets.join(u", "));
    Sqlite::Savepoint tx(db);
    bool found = false;
    qint64 rowid = 0;
    {
        Sqlite::Statement st(db, sql.toUtf8());
        for (int i = 0; i < values.size(); ++i)
            st.bind(i + 1, values[i]);
        // The row is found by the rowid fetched with it, which is bound after the SET values.
        st.bind(int(values.size()) + 1, oldRow.value(m_rowidColumn));
        if (st.step()) {
            found = true;
            rowid = sqlite3_column_int64(st.get(), 0);
        }
        st.run();
    }
    // When no row comes back, the rowid no longer exists in the table. The throw happens before
    // commit.
    if (!found)
        throw DatabaseError(QStringLiteral("Cannot update: the row is no longer in table %1").arg(m_table));
    Record stored = readBack(db, rowid, newRow);
    tx.commit();
    return stored;
}

void Query::doDeleteRow(const Record &row)
{
    sqlite3 *db = writableHandle("delete");
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(m_table);
    Sqlite::Savepoint tx(db);
    {
        Sqlite::Statement st(db, sql.toUtf8());
        st.bind(1, row.value(m_rowidColumn));
        st.run();
    }
    // sqlite3_changes counts the rows this DELETE removed, and anything other than 1 throws before
    // commit.
    if (sqlite3_changes(db) != 1)
        throw DatabaseError(QStringLiteral("Cannot delete: the row is no longer in table %1").arg(m_table));
    tx.commit();
}

bool Query::doCanModify() const
{
    if (m_options.readOnly)
        return false;
    if (!(m_options.enableInsert || m_options.enableUpdate || m_options.enableDelete))
        return false;
    // Before opening, the options alone decide; once open, only a query with a found table can
    // modify.
    return !isActive() || !m_table.isEmpty();
}

bool Query::doCanInsert() const
{
    return doCanModify() && m_options.enableInsert;
}

bool Query::doCanEdit() const
{
    return doCanModify() && m_options.enableUpdate;
}

bool Query::doCanDelete() const
{
    return doCanModify() && m_options.enableDelete;
}

QVariant Query::rowKey(const Record &row) const
{
    // Without a rowid column, rows have no key and give an invalid QVariant.
    if (m_rowidColumn < 0)
        return {};
    return row.value(m_rowidColumn);
}

} // namespace plat
