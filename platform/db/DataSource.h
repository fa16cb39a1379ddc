#pragma once

#include "db/DataSetObserver.h"

#include <functional>
#include <map>

namespace db {

/// Links a query to the data-aware controls that show it: the controls subscribe here (a Qt
/// grid in the widget layer, without this layer knowing Qt Widgets), the data source follows
/// its DataSet. Switching DataSet sends the new one's state to every subscriber as
/// DataSetChanged.
class DataSource final : public DataSetObserver {
public:
    using Listener = std::function<void(Query& dataSet, DataEvent event, const Field* field)>;

    explicit DataSource(Query* dataSet = nullptr);
    ~DataSource() override;
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    /// The query followed; null when none (or when it was destroyed).
    Query* DataSet() const { return dataSet_; }
    void SetDataSet(Query* dataSet);

    /// Adds a listener; the returned id removes it again.
    int subscribe(Listener listener);
    void unsubscribe(int id);

    /// Fired for every event but StateChanged (record moves, opens, edits, refreshes).
    std::function<void(DataSource&, const Field*)> OnDataChange;
    /// Fired when the data set opens, closes or switches between browse and edit.
    std::function<void(DataSource&)> OnStateChange;

    /// Called by the query: passes the event on to the listeners, then the two handlers.
    void dataEvent(Query& dataSet, DataEvent event, const Field* field) override;
    /// Called by a query that is being destroyed: DataSet becomes null.
    void dataSetDestroyed(Query& dataSet) override;

private:
    Query* dataSet_ = nullptr;
    int nextId_ = 1;
    std::map<int, Listener> listeners_;
};

}  // namespace db
