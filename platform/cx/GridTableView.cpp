#include "cx/GridTableView.h"

#include "vcl/DataSetModel.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>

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
            const QRect cell(header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
            painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, view_.FooterText(column));
        }
    }

private:
    GridTableView& view_;
};

}  // namespace

GridTableView::GridTableView(QWidget* parent)
    : QTableView(parent), model_(new vcl::DataSetModel(this)), footer_(new FooterBar(*this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    footer_->hide();
    model_->OnCursorMoved = [this] {
        const QModelIndex target = model_->index(model_->CursorRow(), 0);
        if (target.isValid())
            setCurrentIndex(target);
    };
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        for (int column = 0; column < ColumnCount(); ++column)
            if (Columns(column).width >= 0)
                setColumnWidth(column, Columns(column).width);
        footer_->update();
    });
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
    return model_->Columns().at(size_t(index));
}

QString GridTableView::CellText(int row, int column) const
{
    return model_->CellText(row, column);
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
    return model_->rowCount();
}

QString GridTableView::FooterText(int column) const
{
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
    if (margins.bottom() != footerHeight)
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight);
    footer_->setVisible(footerVisible_);
    if (footerVisible_) {
        const QRect area = viewport()->geometry();
        footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
        footer_->update();
    }
}

}  // namespace cx
