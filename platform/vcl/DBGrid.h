#pragma once

#include "vcl/GridColumn.h"
#include "vcl/NotifyEvent.h"

#include "db/Bookmark.h"

#include <QTableView>
#include <functional>
#include <vector>

class QPainter;

namespace db {
class DataSource;
}

namespace vcl {

class CellDelegate;
class DataSetModel;

/// Paints over one cell of a data grid: rect in the grid's viewport, row and column 0-based,
/// selected when the cell is highlighted. The painter is restored after each call.
using TDrawCellEvent = std::function<void(QObject* sender, QPainter& painter, const QRect& rect, int row, int column, bool selected)>;
/// A click on a column heading; column is 0-based (Columns(column) describes it).
using TTitleClickEvent = std::function<void(QObject* sender, int column)>;

/// The read-only data grid bound to a query through a db::DataSource. Its current row is the
/// query's current row, both ways: the query's moves move the grid, the user's moves (clicks,
/// arrow keys) move the query. Its current column is the selected column (SelectedIndex), which
/// a form may move. With MultiSelect the user selects whole rows (Ctrl and Shift clicks), read
/// back as bookmarks of the query. Handlers run through Application::DispatchFor.
class DBGrid : public QTableView {
public:
    explicit DBGrid(QWidget* parent = nullptr);

    /// The data source shown; null (the default) shows nothing. It must stay alive while the
    /// grid is used (the grid may outlive it).
    db::DataSource* DataSource() const;
    void SetDataSource(db::DataSource* source);

    /// The columns; an empty list (the default) shows every field of the query under its name.
    void SetColumns(std::vector<GridColumn> columns);
    int ColumnCount() const;
    /// The column in effect at index (0-based), with its title.
    const GridColumn& Columns(int index) const;
    /// The text shown in a cell (row and column 0-based); empty outside the grid.
    QString CellText(int row, int column) const;

    /// 0-based index of the current column; 0 when there are no columns.
    int SelectedIndex() const { return selectedColumn_; }
    /// Makes column the current one on the current row; ignored outside 0..ColumnCount()-1.
    void SetSelectedIndex(int column);

    /// Off by default. On: rows are selected whole, several at a time.
    bool MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
    void SetMultiSelect(bool multiSelect);
    /// Bookmarks of the selected rows, in row order (MultiSelect only; empty otherwise).
    std::vector<db::Bookmark> SelectedRows() const;
    /// Whether the query's current row is selected (MultiSelect only; false otherwise).
    bool CurrentRowSelected() const;
    /// Selects or deselects the query's current row, leaving the other rows as they are
    /// (MultiSelect only; ignored otherwise and on a closed or empty query).
    void SetCurrentRowSelected(bool selected);

    /// Shows the sort arrow on the column of fieldName (ignoring case), ascending or descending
    /// as the style draws them; an empty name (the default) shows none. It follows the column through later
    /// openings of the query.
    void SetSortField(const QString& fieldName, bool ascending = true);

    /// The widest a column given no width (-1) gets when it is fitted to its title and texts
    /// at each opening of the query.
    static constexpr int kWidestFittedColumn = 300;

    /// True by default: the grid paints each cell before OnDrawColumnCell; false leaves the
    /// cell's content to the handler alone.
    bool DefaultDrawing = true;

    /// Paints a cell as the grid does by itself, with its text in fontColor; highlighted paints
    /// it on the selection colour. For OnDrawColumnCell handlers that colour rows.
    void DefaultDrawColumnCell(QPainter& painter, const QRect& rect, int row, int column, bool highlighted,
                               const QColor& fontColor);

    TTitleClickEvent OnTitleClick;
    TNotifyEvent OnDblClick;
    TDrawCellEvent OnDrawColumnCell;
    TNotifyEvent OnEnter;  ///< the grid got the focus
    TNotifyEvent OnExit;   ///< the grid lost the focus

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void followCursor();
    void applyWidths();
    void showSortArrow();

    DataSetModel* model_;
    CellDelegate* delegate_;
    std::vector<int> keptSelection_;  // selected rows while the model reloads
    int selectedColumn_ = 0;
    QString sortField_;
    bool sortAscending_ = true;
    bool following_ = false;  // the grid is moving to the query's row, not the other way round
};

}  // namespace vcl
