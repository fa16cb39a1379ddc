#pragma once

#include "vcl/GridColumn.h"

#include <QTableView>
#include <vector>

namespace db {
class DataSource;
}

namespace vcl {
class DataSetModel;
}

namespace cx {

/// The component pack's table view of a query: read-only rows of the query behind a data
/// source, columns with captions and field names, and a footer row under the columns that can
/// show the number of rows (the count summary). Its current row follows the query's cursor.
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
    /// The text shown in a cell (row and column 0-based); empty outside the view.
    QString CellText(int row, int column) const;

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

protected:
    void updateGeometries() override;

private:
    vcl::DataSetModel* model_;
    QWidget* footer_;
    bool footerVisible_ = false;
    int countColumn_ = -1;
    QString countPrefix_;
};

}  // namespace cx
