#pragma once

#include "vcl/GridColumn.h"
#include "vcl/NotifyEvent.h"

#include <QColor>
#include <QRect>
#include <QTableView>
#include <functional>
#include <vector>

class QPainter;

namespace db {
class DataSource;
}

namespace vcl {
class DataSetModel;
}

namespace cx {

/// A cell about to be drawn, as OnCustomDrawCell sees it: the handler may change the colours the
/// content is drawn in, paint on Canvas (Bounds in the view's viewport), or draw the whole cell
/// itself and set Done. Row and Column are 0-based; Selected is true on the current row.
struct CustomDrawCell {
    QPainter& Canvas;
    QRect Bounds;
    int Row = 0;
    int Column = 0;
    bool Selected = false;
    QColor FontColor;   ///< the text's colour; the view's own by default
    QColor BrushColor;  ///< the background's colour; the view's own by default
    bool Done = false;  ///< true: the view draws nothing more in the cell
};
using TCustomDrawCellEvent = std::function<void(QObject* sender, CustomDrawCell& cell)>;

/// The component pack's table view of a query: read-only rows of the query behind a data
/// source, columns with captions and field names, and a footer row under the columns that can
/// show the number of rows (the count summary). Its current row follows the query's cursor and
/// the user's moves move the cursor. Rows are read as they are shown, never all at once.
/// Handlers run through vcl::Application::DispatchFor.
class GridTableView : public QTableView {
public:
    explicit GridTableView(QWidget* parent = nullptr);

    /// The data source shown; null (the default) shows nothing. It must stay alive while the
    /// view is used (the view may outlive it).
    db::DataSource* DataSource() const;
    void SetDataSource(db::DataSource* source);

    /// The columns; title is the caption. Empty (the default) shows every field of the query.
    void SetColumns(std::vector<vcl::GridColumn> columns);
    int ColumnCount() const;
    const vcl::GridColumn& Columns(int index) const;
    /// The text of a cell's field (row and column 0-based, hidden columns too); empty outside
    /// the view. A check-box column gives its field's text ("1" when ticked).
    QString CellText(int row, int column) const;

    /// Whether column is shown; every column is by default, and stays as set when the query
    /// reopens or the columns are set again.
    bool ColumnVisible(int column) const;
    void SetColumnVisible(int column, bool visible);
    /// The narrowest that ApplyBestFit makes column, in pixels; 0 by default.
    void SetColumnMinWidth(int column, int width);
    /// Sizes every column to its heading and the rows it shows, not below its minimum width.
    void ApplyBestFit();
    /// True: the columns share the view's width between them, stretched to fill it; false (the
    /// default): each keeps its own width and the view scrolls.
    bool ColumnAutoWidth() const { return autoWidth_; }
    void SetColumnAutoWidth(bool autoWidth);

    /// 0-based row of the query's cursor; -1 when the query is closed or empty.
    int FocusedRow() const;

    /// Hidden by default.
    bool FooterVisible() const { return footerVisible_; }
    void SetFooterVisible(bool visible);
    /// Shows the count summary under column (0-based): prefix, then the number of rows with a
    /// full stop between thousands ("Total:" gives "Total:1.234"). -1 removes it.
    void SetCountSummary(int column, const QString& prefix);
    /// The number of rows the count summary gives (the query's record count; 0 when closed).
    int FooterCount() const;
    /// What the footer shows under column; empty for a column without a summary.
    QString FooterText(int column) const;

    TCustomDrawCellEvent OnCustomDrawCell;
    vcl::TNotifyEvent OnDblClick;  ///< a double click on a row

protected:
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void applyColumnSettings();

    vcl::DataSetModel* model_;
    std::vector<bool> hidden_;
    std::vector<int> minWidths_;
    bool autoWidth_ = false;
    bool following_ = false;  // the view is moving to the query's row, not the other way round
    QWidget* footer_;
    bool footerVisible_ = false;
    int countColumn_ = -1;
    QString countPrefix_;
};

}  // namespace cx
