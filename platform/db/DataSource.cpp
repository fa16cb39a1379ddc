/*
 * Relays the events of one query to the subscribed listeners and then to the two handlers. The
 * link is kept on both sides: switching or destroying the source unregisters it from the query,
 * and a query being destroyed clears the pointer here.
 */
#include "db/DataSource.h"

#include "db/Query.h"

namespace db {

DataSource::DataSource(Query* dataSet)
{
    SetDataSet(dataSet);
}

DataSource::~DataSource()
{
    if (dataSet_)
        dataSet_->removeObserver(this);
}

void DataSource::SetDataSet(Query* dataSet)
{
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->removeObserver(this);
    dataSet_ = dataSet;
    // Detaching sends no event, so listeners are not told that the query is gone.
    if (!dataSet_)
        return;
    dataSet_->addObserver(this);
    dataEvent(*dataSet_, DataEvent::DataSetChanged, nullptr);
}

int DataSource::subscribe(Listener listener)
{
    listeners_.emplace(nextId_, std::move(listener));
    return nextId_++;
}

void DataSource::unsubscribe(int id)
{
    listeners_.erase(id);
}

void DataSource::dataEvent(Query& dataSet, DataEvent event, const Field* field)
{
    // A listener may unsubscribe while being told; walk a copy of the ids.
    std::vector<int> ids;
    for (const auto& [id, listener] : listeners_)
        ids.push_back(id);
    for (int id : ids) {
        // Looking the id up again skips a listener that an earlier one removed; listeners added
        // meanwhile wait for the next event.
        const auto it = listeners_.find(id);
        if (it != listeners_.end())
            it->second(dataSet, event, field);
    }
    // Opened and Closed fire both handlers, StateChanged only OnStateChange, and the other events
    // only OnDataChange.
    const bool state = event == DataEvent::StateChanged || event == DataEvent::Opened || event == DataEvent::Closed;
    if (state && OnStateChange)
        OnStateChange(*this);
    if (event != DataEvent::StateChanged && OnDataChange)
        OnDataChange(*this, field);
}

void DataSource::dataSetDestroyed(Query& dataSet)
{
    if (&dataSet == dataSet_)
        dataSet_ = nullptr;
}

}  // namespace db
