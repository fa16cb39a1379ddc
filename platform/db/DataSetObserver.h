#pragma once

namespace db {

class Field;
class Query;

/// What changed in a query, as data-aware controls need to know it.
enum class DataEvent {
    Opened,          ///< rows are there (a grid reloads)
    Closed,          ///< no rows any more
    Scrolled,        ///< the current record moved
    FieldChanged,    ///< a field of the current record was set (the field is given)
    RecordChanged,   ///< the current record was posted or its edit cancelled
    StateChanged,    ///< browse / edit switched
    DataSetChanged,  ///< anything may have changed: sent once by EnableControls after silence
};

/// The interface a data-aware control (or a DataSource) implements to follow a query. Events
/// are not sent between DisableControls and EnableControls. Register with Query::addObserver;
/// a query that is destroyed calls dataSetDestroyed and forgets the observer.
class DataSetObserver {
public:
    virtual ~DataSetObserver() = default;
    /// field is set for FieldChanged only.
    virtual void dataEvent(Query& dataSet, DataEvent event, const Field* field) = 0;
    virtual void dataSetDestroyed(Query& dataSet) = 0;
};

}  // namespace db
