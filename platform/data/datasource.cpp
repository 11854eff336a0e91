/*
 * Keeps the two-way tie between a data set and the links that show it. The source puts itself in
 * the set's private source list and holds its attached links in m_links. setDataSet moves the
 * source from one set's list to another and tells the links that the active state changed.
 * dataEvent passes each event on to the links that are still attached, and dataSetDestroyed turns
 * the links' view into an inactive set.
 */
#include "datasource.h"

#include "dataset_p.h"

#include <algorithm>

namespace plat {

DataSource::DataSource(QObject *parent)
    : QObject(parent)
{
}

DataSource::~DataSource()
{
    if (m_dataSet) {
        // Take this source out of the set's list so that the set holds no pointer to a destroyed
        // source.
        auto &sources = m_dataSet->d->sources;
        sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
        m_dataSet = nullptr;
    }
    // Copy the list and clear the member first, because a link's sourceDestroyed may call detach,
    // and detach would otherwise change the vector being walked.
    const std::vector<DataLink *> links = m_links;
    m_links.clear();
    for (DataLink *link : links)
        link->sourceDestroyed();
}

void DataSource::setDataSet(DataSet *dataSet)
{
    // When the set is the same one, return early so that links get no needless ActiveChanged.
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet) {
        auto &sources = m_dataSet->d->sources;
        sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
    }
    m_dataSet = dataSet;
    if (dataSet)
        dataSet->d->sources.push_back(this);
    // ActiveChanged goes out on every real change, including to or from null. DataSetChanged
    // follows only when the new set is already open, so links can load its rows.
    dataEvent(DataEvent::ActiveChanged, 0, {});
    if (dataSet && dataSet->isActive())
        dataEvent(DataEvent::DataSetChanged, 0, {});
}

DataSet *DataSource::dataSet() const
{
    return m_dataSet.data();
}

DataSetState DataSource::state() const
{
    return m_dataSet ? m_dataSet->state() : DataSetState::Inactive;
}

void DataSource::edit()
{
    if (m_autoEdit && m_dataSet && m_dataSet->state() == DataSetState::Browse)
        m_dataSet->edit();
}

void DataSource::attach(DataLink *link)
{
    // Attaching a link twice keeps a single entry, so each link is told once per event.
    if (std::find(m_links.begin(), m_links.end(), link) == m_links.end())
        m_links.push_back(link);
}

void DataSource::detach(DataLink *link)
{
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
}

void DataSource::dataEvent(DataEvent event, int info, const QString &fieldName)
{
    // A link may detach (or be destroyed) while another is told: tell only the attached ones.
    const std::vector<DataLink *> links = m_links;
    for (DataLink *link : links) {
        if (std::find(m_links.begin(), m_links.end(), link) != m_links.end())
            link->notify(event, info, fieldName);
    }
}

void DataSource::dataSetDestroyed()
{
    // Clear the pointer before telling the links, so that state() already reports Inactive while
    // they handle ActiveChanged.
    m_dataSet = nullptr;
    dataEvent(DataEvent::ActiveChanged, 0, {});
}

} // namespace plat
