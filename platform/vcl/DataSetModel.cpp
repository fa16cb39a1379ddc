#include "vcl/DataSetModel.h"

#include "db/DataSource.h"
#include "db/Query.h"

#include <set>
#include <utility>

namespace vcl {

namespace {

// Queries whose rows a model is reading right now: every model ignores their events meanwhile,
// or the DataSetChanged sent at the end of one model's reading would make the next one read,
// and so on between two grids on one query.
std::set<const db::Query*>& queriesBeingRead()
{
    static std::set<const db::Query*> queries;
    return queries;
}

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

void DataSetModel::listen(db::Query& query, int event)
{
    if (queriesBeingRead().count(&query))
        return;
    switch (db::DataEvent(event)) {
    case db::DataEvent::Opened:
    case db::DataEvent::Closed:
    case db::DataEvent::DataSetChanged:
        reload();
        break;
    case db::DataEvent::Scrolled:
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

QStringList DataSetModel::rowTexts(db::Query& query) const
{
    QStringList texts;
    for (const GridColumn& column : effective_) {
        const db::Field* field = query.FindField(column.fieldName);
        texts << (field ? field->AsString() : QString());
    }
    return texts;
}

void DataSetModel::reload()
{
    beginResetModel();
    rows_.clear();
    effective_ = chosen_;
    db::Query* query = OpenDataSet();
    if (query && effective_.empty())
        for (const QString& name : query->FieldNames())
            effective_.push_back({name, name, -1});
    for (GridColumn& column : effective_)
        if (column.title.isEmpty())
            column.title = column.fieldName;
    if (query && query->state() == db::Query::State::Edit) {
        // Stepping would post the edit; the rows are the ones read before it began.
        endResetModel();
        return;
    }
    if (query && !query->IsEmpty()) {
        queriesBeingRead().insert(query);
        const db::Query::Event afterScroll = std::exchange(query->AfterScroll, nullptr);
        const int current = query->RecNo();
        const bool bof = query->Bof();
        const bool eof = query->Eof();
        query->DisableControls();
        for (int recNo = 1; recNo <= query->RecordCount(); ++recNo) {
            query->SetRecNo(recNo);
            rows_.push_back(rowTexts(*query));
        }
        if (bof && current == 1)
            query->First();
        else if (eof && current == query->RecordCount())
            query->Last();
        else
            query->SetRecNo(current);
        query->EnableControls();
        query->AfterScroll = afterScroll;
        queriesBeingRead().erase(query);
    }
    endResetModel();
    if (OnCursorMoved)
        OnCursorMoved();
}

void DataSetModel::refreshCurrentRow()
{
    db::Query* query = OpenDataSet();
    const int row = CursorRow();
    if (!query || row < 0 || row >= int(rows_.size()))
        return;
    rows_[size_t(row)] = rowTexts(*query);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

QString DataSetModel::CellText(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= rows_[size_t(row)].size())
        return {};
    return rows_[size_t(row)].at(column);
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
    return parent.isValid() ? 0 : int(rows_.size());
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(effective_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return CellText(index.row(), index.column());
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < int(effective_.size()) ? effective_[size_t(section)].title : QVariant();
}

}  // namespace vcl
