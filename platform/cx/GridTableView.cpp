/*
 * Shows a query's rows in a Qt table and keeps the view's current row and the query's cursor in
 * step, in both directions. A DataSetModel holds the columns and the cursor; the view keeps its
 * own settings by column index and puts the hidden flags back after every model reset. When the
 * cursor moves, the model calls back and the view selects that row; when the user moves,
 * currentChanged sends the row to the model. The footer is a child widget in the viewport's bottom
 * margin, and asks the view for its text as it paints.
 */
#include "cx/GridTableView.h"

#include "vcl/Application.h"
#include "vcl/DataSetModel.h"

#include "db/Query.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace cx {

namespace {

// The footer row: one cell under each column, lined up with the heading's sections.
class FooterBar : public QWidget {
public:
    explicit FooterBar(GridTableView& view) : QWidget(&view), view_(view) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        const QHeaderView* header = view_.horizontalHeader();
        for (int column = 0; column < view_.ColumnCount(); ++column) {
            // Viewport positions already allow for horizontal scrolling, and the footer starts at
            // the viewport's left edge, so they serve here unchanged.
            const QRect cell(header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
            // The count reads the rows a query left unread: a failure reaching the module's
            // handler, not Qt's paint event.
            vcl::Application::DispatchFor(&view_, [&] {
                painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, view_.FooterText(column));
            });
        }
    }

private:
    GridTableView& view_;
};

// Lets the view's OnCustomDrawCell choose the colours of each cell before it is drawn.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(GridTableView& view) : QStyledItemDelegate(&view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!view_.OnCustomDrawCell) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        // The handler paints with the view's own painter; save and restore keep its pen, brush or
        // clip from reaching the content below and the next cells.
        painter->save();
        CustomDrawCell cell{*painter, option.rect, index.row(), index.column(), selected,
                            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text),
                            option.palette.color(selected ? QPalette::Highlight : QPalette::Base)};
        vcl::Application::DispatchFor(&view_, [&] { view_.OnCustomDrawCell(&view_, cell); });
        painter->restore();
        if (cell.Done)
            return;
        // The handler has painted the background it wanted; the content follows in its colour.
        QStyleOptionViewItem content(option);
        // Left selected, the style would fill the cell with the highlight over the handler's
        // background and take the highlighted text colour instead of FontColor.
        content.state &= ~QStyle::State_Selected;
        content.palette.setColor(QPalette::Text, cell.FontColor);
        QStyledItemDelegate::paint(painter, content, index);
    }

private:
    GridTableView& view_;
};

}  // namespace

GridTableView::GridTableView(QWidget* parent)
    : QTableView(parent), model_(new vcl::DataSetModel(this)), footer_(new FooterBar(*this))
{
    setModel(model_);
    model_->TakeCtrlEndFrom(this);
    setItemDelegate(new CellDelegate(*this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    footer_->hide();
    model_->OnCursorMoved = [this] {
        // The current cell stays in its column; a hidden column cannot hold it.
        int column = currentIndex().column();
        // Falls back to the column at the viewport's left edge; with no column there the result is
        // -1, which is raised to 0 below.
        if (column < 0 || isColumnHidden(column))
            column = horizontalHeader()->logicalIndexAt(0);
        // A closed or empty query has cursor row -1, which gives an invalid index and leaves the
        // selection alone.
        const QModelIndex target = model_->index(model_->CursorRow(), std::max(0, column));
        if (!target.isValid() || target == currentIndex())
            return;
        // setCurrentIndex calls currentChanged before it returns; the flag stops that call from
        // sending the row back to the query as a user's move.
        following_ = true;
        setCurrentIndex(target);
        following_ = false;
    };
    // Connected after setModel, so the view's and the heading's own reset handling has run before
    // the settings are applied.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnSettings();
        footer_->update();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        vcl::Application::DispatchFor(this, [this] { if (OnDblClick) OnDblClick(this); });
    });
    // The footer lies outside the viewport, so it needs its own repaint when a column is resized
    // or the view scrolls sideways.
    connect(horizontalHeader(), &QHeaderView::sectionResized, footer_, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
}

db::DataSource* GridTableView::DataSource() const
{
    return model_->DataSource();
}

void GridTableView::SetDataSource(db::DataSource* source)
{
    model_->SetDataSource(source);
}

void GridTableView::SetColumns(std::vector<vcl::GridColumn> columns)
{
    model_->SetColumns(std::move(columns));
}

int GridTableView::ColumnCount() const
{
    return int(model_->Columns().size());
}

const vcl::GridColumn& GridTableView::Columns(int index) const
{
    // A negative index wraps to a huge size_t, so at() rejects it just as it does one past the
    // end.
    return model_->Columns().at(size_t(index));
}

QString GridTableView::CellText(int row, int column) const
{
    return model_->CellText(row, column);
}

bool GridTableView::ColumnVisible(int column) const
{
    // hidden_ reaches only as far as the highest column ever set: after hiding column 3 it has
    // four entries, and column 5, beyond them, counts as visible.
    return column < 0 || size_t(column) >= hidden_.size() || !hidden_[size_t(column)];
}

void GridTableView::SetColumnVisible(int column, bool visible)
{
    if (column < 0)
        return;
    if (size_t(column) >= hidden_.size())
        hidden_.resize(size_t(column) + 1, false);
    hidden_[size_t(column)] = !visible;
    setColumnHidden(column, !visible);
}

void GridTableView::SetColumnMinWidth(int column, int width)
{
    if (column < 0)
        return;
    if (size_t(column) >= minWidths_.size())
        minWidths_.resize(size_t(column) + 1, 0);
    minWidths_[size_t(column)] = width;
}

void GridTableView::ApplyBestFit()
{
    for (int column = 0; column < ColumnCount(); ++column) {
        resizeColumnToContents(column);
        // With a minimum of 60, contents 40 pixels wide give 60 and contents 90 wide stay at 90.
        if (size_t(column) < minWidths_.size() && columnWidth(column) < minWidths_[size_t(column)])
            setColumnWidth(column, minWidths_[size_t(column)]);
    }
}

void GridTableView::SetColumnAutoWidth(bool autoWidth)
{
    autoWidth_ = autoWidth;
    // While stretched, Qt ignores widths set by the user or by code, so ApplyBestFit and the
    // columns' own widths take effect only in the interactive mode.
    horizontalHeader()->setSectionResizeMode(autoWidth ? QHeaderView::Stretch : QHeaderView::Interactive);
}

int GridTableView::FocusedRow() const
{
    return model_->CursorRow();
}

void GridTableView::applyColumnSettings()
{
    for (int column = 0; column < ColumnCount(); ++column) {
        // A negative width leaves the column as it is; any other replaces, at each reset, a width
        // the user dragged or ApplyBestFit chose.
        if (Columns(column).width >= 0)
            setColumnWidth(column, Columns(column).width);
        setColumnHidden(column, !ColumnVisible(column));
    }
}

void GridTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moves between columns of one row, and the loss of the current cell, leave the query's cursor
    // where it is.
    if (!current.isValid() || following_ || current.row() == model_->CursorRow())
        return;
    const int row = current.row();
    vcl::Application::DispatchFor(this, [this, row] { model_->MoveCursor(row); });
}

void GridTableView::SetFooterVisible(bool visible)
{
    footerVisible_ = visible;
    updateGeometries();
}

void GridTableView::SetCountSummary(int column, const QString& prefix)
{
    countColumn_ = column;
    countPrefix_ = prefix;
    footer_->update();
}

int GridTableView::FooterCount() const
{
    const db::Query* query = model_->OpenDataSet();
    return query ? query->RecordCount() : 0;
}

QString GridTableView::FooterText(int column) const
{
    // Leaving here for other columns also spares them the record count; -1 matches no column, so
    // it turns the summary off.
    if (column != countColumn_)
        return {};
    // The library's numbers group thousands with a full stop, whatever the system's locale.
    return countPrefix_ + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(FooterCount());
}

void GridTableView::updateGeometries()
{
    QTableView::updateGeometries();
    // QTableView sets the top and left margins for its headings; the footer takes the bottom.
    const int footerHeight = footerVisible_ ? fontMetrics().height() + 6 : 0;
    const QMargins margins = viewportMargins();
    // Setting the margins lays the viewport out again, which can lead back here, so it is done
    // only on a change.
    if (margins.bottom() != footerHeight)
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight);
    footer_->setVisible(footerVisible_);
    if (footerVisible_) {
        // Read after the margins are set, so this is the shortened viewport. QRect's bottom is its
        // last row: top 20 and height 100 give 119, and the footer starts at 120.
        const QRect area = viewport()->geometry();
        footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
        footer_->update();
    }
}

}  // namespace cx
