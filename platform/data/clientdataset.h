#pragma once

#include "dataset.h"
#include "xmlpacket.h"

#include <QString>

namespace plat {

// The client data set: rows held in memory, loaded from and saved to an XML data packet
// (see xmlpacket.h). Posts change the memory only; saveToFile() writes the packet.
class ClientDataSet final : public DataSet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClientDataSet)

public:
    explicit ClientDataSet(QObject *parent = nullptr);
    ~ClientDataSet() override;

    void setFileName(const QString &hostPath) { m_fileName = hostPath; }
    QString fileName() const { return m_fileName; }

    // Posts are applied at once, so there is no change log left to merge.
    void mergeChangeLog() {}
    // Completes a pending edit, then writes through a temporary file beside the target and
    // renames it: never half a file. Throws IoError when the file cannot be written, and
    // DataSetError, with the file untouched, when a name would not read back.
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
};

} // namespace plat
