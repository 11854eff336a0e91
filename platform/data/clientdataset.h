#pragma once

#include "dataset.h"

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
    // Writes through a temporary file beside the target, then renames: never half a file.
    void saveToFile(const QString &hostPath = {});

protected:
    // Throws DataSetError("Missing data provider or data packet") when the file is missing.
    void doOpen(std::vector<Column> &columns, std::vector<std::vector<QVariant>> &rows) override;
    std::vector<QVariant> doInsertRow(const std::vector<QVariant> &row) override;
    std::vector<QVariant> doUpdateRow(const std::vector<QVariant> &oldRow,
                                      const std::vector<QVariant> &newRow) override;
    void doDeleteRow(const std::vector<QVariant> &row) override;
    bool doCanModify() const override { return true; }

private:
    QString m_fileName;
    std::vector<Column> m_columns;
};

} // namespace plat
