#include "vcl/DBGrid.h"

#include "vcl/Application.h"
#include "vcl/DataSetModel.h"

#include "db/Query.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace vcl {

class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(DBGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (grid_.DefaultDrawing)
            QStyledItemDelegate::paint(painter, option, index);
        if (!grid_.OnDrawColumnCell)
            return;
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        Application::DispatchFor(&grid_, [&] { grid_.OnDrawColumnCell(&grid_, *painter, option.rect, index.row(), index.column(), selected); });
        painter->restore();
    }

    void paintDefault(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    DBGrid& grid_;
};

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this)), delegate_(new CellDelegate(*this))
{
    setModel(model_);
    model_->TakeCtrlEndFrom(this);
    setItemDelegate(delegate_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsClickable(true);
    model_->OnCursorMoved = [this] { followCursor(); };
    // A reload of the same rows (a form walked them with the grid's notices off) keeps the rows
    // the user selected, as the original grid's bookmarks did.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        keptSelection_.clear();
        for (const QModelIndex& row : selectionModel()->selectedRows())
            keptSelection_.push_back(row.row());
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        showSortArrow();
        if (model_->ReloadKeptRows())
            for (const int row : keptSelection_)
                selectionModel()->select(model_->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        keptSelection_.clear();
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        Application::DispatchFor(this, [this, column] { if (OnTitleClick) OnTitleClick(this, column); });
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        Application::DispatchFor(this, [this] { if (OnDblClick) OnDblClick(this); });
    });
}

db::DataSource* DBGrid::DataSource() const
{
    return model_->DataSource();
}

void DBGrid::SetDataSource(db::DataSource* source)
{
    model_->SetDataSource(source);
}

void DBGrid::SetColumns(std::vector<GridColumn> columns)
{
    model_->SetColumns(std::move(columns));
}

int DBGrid::ColumnCount() const
{
    return int(model_->Columns().size());
}

const GridColumn& DBGrid::Columns(int index) const
{
    return model_->Columns().at(size_t(index));
}

QString DBGrid::CellText(int row, int column) const
{
    return model_->CellText(row, column);
}

void DBGrid::SetSelectedIndex(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    selectedColumn_ = column;
    followCursor();
}

void DBGrid::SetMultiSelect(bool multiSelect)
{
    clearSelection();
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setSelectionBehavior(multiSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

std::vector<db::Bookmark> DBGrid::SelectedRows() const
{
    std::vector<db::Bookmark> bookmarks;
    const db::Query* query = model_->OpenDataSet();
    if (!MultiSelect() || !query)
        return bookmarks;
    const quint64 generation = query->GetBookmark().generation;
    for (int row = 0; row < model_->rowCount(); ++row)
        if (selectionModel()->isRowSelected(row, {}))
            bookmarks.push_back(db::Bookmark{row, generation});
    return bookmarks;
}

bool DBGrid::CurrentRowSelected() const
{
    const int row = model_->CursorRow();
    return MultiSelect() && row >= 0 && selectionModel()->isRowSelected(row, {});
}

void DBGrid::SetCurrentRowSelected(bool selected)
{
    const int row = model_->CursorRow();
    if (!MultiSelect() || row < 0 || row >= model_->rowCount())
        return;
    const auto mode = selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    selectionModel()->select(model_->index(row, 0), mode | QItemSelectionModel::Rows);
}

void DBGrid::DefaultDrawColumnCell(QPainter& painter, const QRect& rect, int row, int column, bool highlighted,
                                   const QColor& fontColor)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = rect;
    option.state.setFlag(QStyle::State_Selected, highlighted);
    option.palette.setColor(QPalette::Text, fontColor);
    option.palette.setColor(QPalette::HighlightedText, fontColor);
    painter.save();
    delegate_->paintDefault(&painter, option, model_->index(row, column));
    painter.restore();
}

void DBGrid::followCursor()
{
    if (selectedColumn_ >= ColumnCount())
        selectedColumn_ = 0;
    // A hidden column (a ROWID the caller returns) cannot show the current row.
    for (int column = 0; isColumnHidden(selectedColumn_) && column < ColumnCount(); ++column)
        if (!isColumnHidden(column))
            selectedColumn_ = column;
    const int row = model_->CursorRow();
    const QModelIndex target = model_->index(row, selectedColumn_);
    if (!target.isValid() || target == currentIndex())
        return;
    following_ = true;
    // The user's row selection stays as it is when the cursor moves under it.
    selectionModel()->setCurrentIndex(target, MultiSelect() ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
    following_ = false;
    scrollTo(target);
}

void DBGrid::SetSortField(const QString& fieldName, bool ascending)
{
    sortField_ = fieldName;
    sortAscending_ = ascending;
    showSortArrow();
}

void DBGrid::showSortArrow()
{
    int column = -1;
    for (int c = 0; c < ColumnCount() && !sortField_.isEmpty(); ++c)
        if (Columns(c).fieldName.compare(sortField_, Qt::CaseInsensitive) == 0)
            column = c;
    QHeaderView* header = horizontalHeader();
    header->setSortIndicatorShown(column >= 0);
    header->setSortIndicator(column, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The arrow takes room in the heading: a fitted column makes room for it.
    if (column >= 0 && Columns(column).width < 0) {
        resizeColumnToContents(column);
        setColumnWidth(column, std::min(columnWidth(column), kWidestFittedColumn));
    }
}

void DBGrid::applyWidths()
{
    for (int column = 0; column < ColumnCount(); ++column) {
        if (Columns(column).width >= 0) {
            setColumnWidth(column, Columns(column).width);
            continue;
        }
        // Its title and its texts fit (Qt reads a thousand rows at most, never the whole table);
        // one long text must not push the other columns out of sight.
        resizeColumnToContents(column);
        setColumnWidth(column, std::min(columnWidth(column), kWidestFittedColumn));
    }
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    selectedColumn_ = current.column();
    if (following_ || current.row() == model_->CursorRow())
        return;
    const int row = current.row();
    Application::DispatchFor(this, [this, row] { model_->MoveCursor(row); });
}

void DBGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    Application::DispatchFor(this, [this] { if (OnEnter) OnEnter(this); });
}

void DBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    Application::DispatchFor(this, [this] { if (OnExit) OnExit(this); });
}

}  // namespace vcl
