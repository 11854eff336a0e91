#pragma once

#include "datalink.h"
#include "dataset.h"

#include <QObject>
#include <QPointer>
#include <vector>

namespace plat {

// Joins one data set to any number of data links. Destroying it detaches its links, which
// then update as for an inactive set.
class DataSource final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataSource)

public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const;
    // The set's state, or Inactive when there is no open set.
    DataSetState state() const;
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }
    // Puts the set into edit only when auto-edit is on and the set is browsing.
    void edit();

private:
    friend class DataLink;
    friend class DataSet;
    void attach(DataLink *link);
    void detach(DataLink *link);
    void dataEvent(DataEvent event, int info, const QString &fieldName);
    void dataSetDestroyed();

    QPointer<DataSet> m_dataSet;
    std::vector<DataLink *> m_links;
    bool m_autoEdit = true;
};

} // namespace plat
