/*
 * A data set that serves the rows given at construction through plat::DataSet's hooks. doOpen
 * turns the column definitions and value rows into the base's columns and records. The insert,
 * update and delete hooks only bump a counter and hand the row back. modifiable feeds doCanModify
 * so a test can make the set read-only, and writes() totals the three counters so a test can check
 * that no write reached the set.
 */
#pragma once

#include "platform/data/dataset.h"
#include "platform/data/record.h"

#include <QStringList>
#include <QVariant>
#include <vector>

// A data set over rows that the test gives, for grids that need no database. Writes are
// counted so a test can tell that nothing was changed.
class MemoryDataSet final : public plat::DataSet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MemoryDataSet)

public:
    struct ColumnDef
    {
        QString name;
        plat::FieldType type;
    };

    explicit MemoryDataSet(std::vector<ColumnDef> columns, std::vector<std::vector<QVariant>> rows,
                           QObject *parent = nullptr)
        : plat::DataSet(parent)
        , m_defs(std::move(columns))
        , m_rows(std::move(rows))
    {
    }

    bool modifiable = true;
    int inserts = 0, updates = 0, deletes = 0;
    int writes() const { return inserts + updates + deletes; }

protected:
    void doOpen(std::vector<Column> &columns, std::vector<plat::Record> &rows) override
    {
        // Each definition gives one column, in order. Each row's values must be listed in the same
        // order as m_defs.
        for (const ColumnDef &def : m_defs) {
            Column c;
            c.name = def.name;
            c.type = def.type;
            columns.push_back(c);
        }
        for (const auto &row : m_rows)
            rows.push_back(plat::Record::fromValues(row));
    }
    plat::Record doInsertRow(const plat::Record &row) override
    {
        ++inserts;
        return row;
    }
    // The old record is ignored, and the new one is returned as given after counting the update.
    plat::Record doUpdateRow(const plat::Record &, const plat::Record &newRow) override
    {
        ++updates;
        return newRow;
    }
    void doDeleteRow(const plat::Record &) override { ++deletes; }
    bool doCanModify() const override { return modifiable; }

private:
    std::vector<ColumnDef> m_defs;
    std::vector<std::vector<QVariant>> m_rows;
};
