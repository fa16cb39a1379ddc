#include "vcl/DBLookupComboBox.h"

#include "vcl/Application.h"
#include "vcl/DataSetModel.h"

#include "db/Query.h"

namespace vcl {

namespace {

// The list text is the model's first column, the key its second.
constexpr int kKeyColumn = 1;

}  // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), model_(new DataSetModel(this))
{
    setModel(model_);
    setModelColumn(0);
    // A reloaded list chooses nothing until the code or the user does.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { setCurrentIndex(-1); });
    connect(this, &QComboBox::activated, this, [this](int row) {
        Application::DispatchFor(this, [this, row] {
            choose(row);
            if (OnClick)
                OnClick(this);
        });
    });
}

void DBLookupComboBox::SetListSource(db::DataSource* source)
{
    model_->SetDataSource(source);
}

void DBLookupComboBox::SetKeyField(const QString& field)
{
    keyField_ = field;
    setFields();
}

void DBLookupComboBox::SetListField(const QString& field)
{
    listField_ = field;
    setFields();
}

void DBLookupComboBox::setFields()
{
    model_->SetColumns({GridColumn{listField_, {}}, GridColumn{keyField_, {}}});
    setModelColumn(0);
}

rtl::Variant DBLookupComboBox::KeyValue() const
{
    db::Query* query = model_->OpenDataSet();
    if (!query || currentIndex() < 0)
        return rtl::Variant::null();
    return query->FieldByName(keyField_).AsVariant();
}

void DBLookupComboBox::SetKeyValue(const rtl::Variant& value)
{
    const QString key = rtl::VarToStr(value);
    for (int row = 0; row < model_->rowCount(); ++row)
        if (!value.isNull() && model_->CellText(row, kKeyColumn) == key) {
            choose(row);
            return;
        }
    setCurrentIndex(-1);
}

void DBLookupComboBox::choose(int row)
{
    setCurrentIndex(row);
    model_->MoveCursor(row);
}

void DBLookupComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    Application::DispatchFor(this, [this] { if (OnEnter) OnEnter(this); });
}

void DBLookupComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    Application::DispatchFor(this, [this] { if (OnExit) OnExit(this); });
}

}  // namespace vcl
