#include "vcl/DataSetModel.h"

#include "vcl/Application.h"

#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "rtl/FormatFloat.h"
#include "rtl/StrConvert.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace vcl {

namespace {

const QString kTicked = QStringLiteral("1");

}  // namespace

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent), self_(std::make_shared<DataSetModel*>(this)) {}

DataSetModel::~DataSetModel() = default;

void DataSetModel::SetDataSource(db::DataSource* source)
{
    if (source_)
        source_->unsubscribe(subscription_);
    source_ = source;
    if (source_) {
        std::weak_ptr<DataSetModel*> self = self_;
        subscription_ = source_->subscribe([self](db::Query& query, db::DataEvent event, const db::Field*) {
            if (const auto alive = self.lock())
                (*alive)->listen(query, int(event));
        });
    }
    reload();
}

db::Query* DataSetModel::OpenDataSet() const
{
    db::Query* query = source_ ? source_->DataSet() : nullptr;
    return query && query->Active() ? query : nullptr;
}

void DataSetModel::SetColumns(std::vector<GridColumn> columns)
{
    chosen_ = std::move(columns);
    reload();
}

void DataSetModel::listen(db::Query&, int event)
{
    switch (db::DataEvent(event)) {
    case db::DataEvent::Opened:
    case db::DataEvent::Closed:
    case db::DataEvent::DataSetChanged:
        reload();
        break;
    case db::DataEvent::Scrolled:
        addFetchedRows();
        if (OnCursorMoved)
            OnCursorMoved();
        break;
    case db::DataEvent::FieldChanged:
    case db::DataEvent::RecordChanged:
        refreshCurrentRow();
        break;
    case db::DataEvent::StateChanged:
        break;
    }
}

void DataSetModel::reload()
{
    const db::Query* shown = OpenDataSet();
    // One opening's rows never change; a query that fetches on demand may only have read more.
    keptRows_ = shown && rows_ > 0 && shown->GetBookmark().generation == shownOpening_ && shown->RowsFetched() >= rows_;
    beginResetModel();
    effective_ = chosen_;
    db::Query* query = OpenDataSet();
    if (query && effective_.empty())
        for (int f = 0; f < query->FieldCount(); ++f) {
            const db::Field& field = query->Fields(f);
            // Numbers stand against the right edge, as the grid's fields align them by their type.
            const bool number = field.DataType() == db::FieldType::Integer || field.DataType() == db::FieldType::Float;
            effective_.push_back({field.FieldName(), field.FieldName(), -1, false, number});
        }
    for (GridColumn& column : effective_)
        if (column.title.isNull())
            column.title = column.fieldName;
    rows_ = query ? query->RowsFetched() : 0;
    shownOpening_ = query ? query->GetBookmark().generation : 0;
    endResetModel();
    if (OnCursorMoved)
        OnCursorMoved();
}

void DataSetModel::refreshCurrentRow()
{
    const int row = CursorRow();
    if (row < 0 || row >= rows_ || effective_.empty())
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataSetModel::addFetchedRows()
{
    const db::Query* query = OpenDataSet();
    const int fetched = query ? query->RowsFetched() : 0;
    if (fetched <= rows_)
        return;
    beginInsertRows({}, rows_, fetched - 1);
    rows_ = fetched;
    endInsertRows();
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    const db::Query* query = OpenDataSet();
    return !parent.isValid() && query && (query->RowsFetched() > rows_ || query->CanFetchMore());
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    db::Query* query = OpenDataSet();
    if (parent.isValid() || !query)
        return;
    if (query->RowsFetched() == rows_) {
        // Asked by the view as it scrolls: a failure of the read reaches the module's handler.
        Application::DispatchFor(QObject::parent(), [query] { query->FetchMore(); });
    }
    addFetchedRows();
}

QString DataSetModel::CellText(int row, int column) const
{
    db::Query* query = OpenDataSet();
    // Between DisableControls and EnableControls the query may hold other rows than counted.
    if (!query || row < 0 || row >= rows_ || row >= query->RowsFetched() || column < 0 || column >= columnCount())
        return {};
    const GridColumn& shown = effective_[size_t(column)];
    const db::Field* field = query->FindField(shown.fieldName);
    if (!field)
        return {};
    const QString text = field->AsStringAt(row);
    if (shown.displayFormat.isEmpty() || text.isEmpty())
        return text;
    // The field's text is its value to 15 significant digits, read back with the same settings.
    return rtl::FormatFloat(shown.displayFormat, rtl::StrToFloat(text));
}

int DataSetModel::CursorRow() const
{
    const db::Query* query = OpenDataSet();
    return query ? query->RecNo() - 1 : -1;
}

void DataSetModel::MoveCursor(int row)
{
    if (db::Query* query = OpenDataSet())
        query->SetRecNo(row + 1);
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(effective_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const bool checkBox = effective_[size_t(index.column())].checkBox;
    if (role == Qt::DisplayRole)
        return checkBox ? QVariant() : QVariant(CellText(index.row(), index.column()));
    if (role == Qt::CheckStateRole && checkBox)
        return CellText(index.row(), index.column()) == kTicked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && effective_[size_t(index.column())].rightAligned)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < columnCount() && effective_[size_t(index.column())].checkBox)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    db::Query* query = OpenDataSet();
    if (!query || role != Qt::CheckStateRole || !index.isValid() || index.column() >= columnCount()
        || !effective_[size_t(index.column())].checkBox)
        return false;
    const QString fieldName = effective_[size_t(index.column())].fieldName;
    const bool ticked = value.toInt() == Qt::Checked;
    const int row = index.row();
    // A click of the user: an error of the query reaches the module's handler, not Qt.
    return Application::DispatchFor(QObject::parent(), [&] {
        query->SetRecNo(row + 1);
        query->Edit();
        query->FieldByName(fieldName).SetAsInteger(ticked ? 1 : 0);
        query->Post();
    });
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < int(effective_.size()) ? effective_[size_t(section)].title : QVariant();
}

namespace {

class CtrlEndGoesLast : public QObject {
public:
    CtrlEndGoesLast(QAbstractItemView* view, DataSetModel& model) : QObject(view), view_(view), model_(model) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        db::Query* query = model_.OpenDataSet();
        if (key->key() != Qt::Key_End || key->modifiers() != Qt::ControlModifier || !query)
            return false;
        // The view follows the query's cursor there.
        Application::DispatchFor(view_, [query] { query->Last(); });
        return true;
    }

private:
    QAbstractItemView* view_;
    DataSetModel& model_;
};

}  // namespace

void DataSetModel::TakeCtrlEndFrom(QAbstractItemView* view)
{
    view->installEventFilter(new CtrlEndGoesLast(view, *this));
}

}  // namespace vcl
