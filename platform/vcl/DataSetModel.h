#pragma once

#include "vcl/GridColumn.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAbstractItemView;

namespace db {
class DataSource;
class Query;
}  // namespace db

namespace vcl {

/// The rows of the query behind a data source as a Qt table, for the data grids.
///
/// Cells are read from the query's rows when the view asks for them (the rows it paints), never
/// all at once, and without moving the query's cursor: opening a grid on a large result costs
/// what its visible rows cost. The rows are those the query has read, taken on open and after
/// EnableControls; a query that fetches on demand reads its next packet when a view scrolls to
/// the end (canFetchMore / fetchMore), and rows it read meanwhile (moving past the shown ones,
/// counting them) are added when its cursor moves or the view asks for more. Edits and posts
/// repaint the current row only. A check-box column (GridColumn::checkBox) can
/// be ticked by the user: the tick is a local edit of the row (Edit, the field set to 1 or 0,
/// Post), never written to the database.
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

    /// The text of a cell as shown: the field's text, or its number in the column's display
    /// format; empty outside the table.
    QString CellText(int row, int column) const;
    /// 0-based row of the query's cursor; -1 when closed or empty.
    int CursorRow() const;
    /// Moves the query's cursor to row (0-based); an error of the query (posting an edit) propagates.
    void MoveCursor(int row);

    /// Whether the last reload showed the same rows as before it: the same opening of the query
    /// with at least as many rows read (EnableControls after a walk over them), so a view may keep
    /// its selection.
    bool ReloadKeptRows() const { return keptRows_; }

    /// Ctrl+End in view (a view of this model) moves the query to its true last row, reading the
    /// rows not read yet; the view's own key would stop at the last row read so far. An error of
    /// the query goes to the view's module.
    void TakeCtrlEndFrom(QAbstractItemView* view);

    /// Told after the query's cursor moved and after every reload.
    std::function<void()> OnCursorMoved;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void listen(db::Query& query, int event);
    void reload();
    void refreshCurrentRow();
    void addFetchedRows();

    db::DataSource* source_ = nullptr;
    int subscription_ = 0;
    std::shared_ptr<DataSetModel*> self_;  // the listener's way to know the model is gone
    std::vector<GridColumn> chosen_;
    std::vector<GridColumn> effective_;
    int rows_ = 0;
    quint64 shownOpening_ = 0;  // the query's opening whose rows are shown
    bool keptRows_ = false;
};

}  // namespace vcl
