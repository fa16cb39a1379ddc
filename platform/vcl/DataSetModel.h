#pragma once

#include "vcl/GridColumn.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class DataSource;
class Query;
}  // namespace db

namespace vcl {

/// The rows of the query behind a data source as a read-only Qt table, for the data grids.
///
/// The query gives no access to rows other than the current one, so the model keeps the texts
/// of all rows: it reads them on open and after EnableControls, by stepping the cursor with the
/// query's observers silenced and its AfterScroll unbound, and puts the cursor back (an Eof or
/// Bof left by a read loop is kept only at the first and last rows). Edits and posts refresh the
/// current row only.
///
/// The model may outlive its data source (the form's members go before its child widgets); it
/// never unsubscribes from one that is gone, it only stops listening.
class DataSetModel : public QAbstractTableModel {
public:
    explicit DataSetModel(QObject* parent = nullptr);
    ~DataSetModel() override;

    /// Follows source (null: none) and reloads. The previous source must still be alive.
    void SetDataSource(db::DataSource* source);
    db::DataSource* DataSource() const { return source_; }
    /// The source's query when it is open; null otherwise.
    db::Query* OpenDataSet() const;

    /// The columns shown; empty (the default) shows every field of the query under its name.
    void SetColumns(std::vector<GridColumn> columns);
    /// The columns in effect: the chosen ones, or one per field of the open query.
    const std::vector<GridColumn>& Columns() const { return effective_; }

    /// The text of a cell as the query's field gave it; empty outside the table.
    QString CellText(int row, int column) const;
    /// 0-based row of the query's cursor; -1 when closed or empty.
    int CursorRow() const;
    /// Moves the query's cursor to row (0-based); an error of the query (posting an edit) propagates.
    void MoveCursor(int row);

    /// Told after the query's cursor moved and after every reload.
    std::function<void()> OnCursorMoved;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void listen(db::Query& query, int event);
    void reload();
    void refreshCurrentRow();
    QStringList rowTexts(db::Query& query) const;

    db::DataSource* source_ = nullptr;
    int subscription_ = 0;
    std::shared_ptr<DataSetModel*> self_;  // the listener's way to know the model is gone
    std::vector<GridColumn> chosen_;
    std::vector<GridColumn> effective_;
    std::vector<QStringList> rows_;
};

}  // namespace vcl
