#pragma once

#include "dataset.h"
#include "xmlpacket.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace plat {

// The client data set: rows held in memory, loaded from and saved to an XML data packet
// (see xmlpacket.h). Posts change the memory and enter the change log; saveToFile() writes
// the packet once the log is merged. Rows that nobody changed are written back as they were
// read, byte for byte.
class ClientDataSet final : public DataSet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClientDataSet)

public:
    explicit ClientDataSet(QObject *parent = nullptr);
    ~ClientDataSet() override;

    void setFileName(const QString &hostPath) { m_fileName = hostPath; }
    QString fileName() const { return m_fileName; }

    // Rows inserted, changed or deleted since the load or the last merge.
    int changeCount() const { return int(m_logged.size()) + m_loggedDeletes; }
    // Completes a pending edit, then makes the logged changes part of the data, so that the
    // saved file holds the rows alone.
    void mergeChangeLog();
    // Completes a pending edit, then writes through a temporary file beside the target and
    // renames it: never half a file. Throws DataSetError, the file untouched, while the change
    // log holds changes, when the packet was loaded with another program's unmerged change log
    // (its rows would be written back wrongly) or when a name would not read back; IoError
    // when the file cannot be written.
    void saveToFile(const QString &hostPath = {});

protected:
    // Throws DataSetError("Missing data provider or data packet") when the file is missing.
    void doOpen(std::vector<Column> &columns, std::vector<Record> &rows) override;
    Record doInsertRow(const Record &row) override;
    Record doUpdateRow(const Record &oldRow, const Record &newRow) override;
    void doDeleteRow(const Record &row) override;
    bool doCanModify() const override { return true; }

private:
    QString m_fileName;
    XmlPacket::Packet m_layout; // the fields and parameters as loaded, rows left empty
    // Every row carries a hidden number; rows unchanged since the load keep their source.
    qint64 m_nextRowNumber = 0;
    QHash<qint64, QString> m_sources;
    QSet<qint64> m_logged;
    int m_loggedDeletes = 0;
};

} // namespace plat
