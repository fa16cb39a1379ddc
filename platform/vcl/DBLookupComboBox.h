#pragma once

#include "vcl/NotifyEvent.h"

#include "rtl/Variant.h"

#include <QComboBox>

namespace db {
class DataSource;
}

namespace vcl {

class DataSetModel;

/// A drop-down list of the rows of a query (ListSource): it shows ListField of each row and
/// stands for the row's KeyField. Choosing an item, by the user or through SetKeyValue, moves
/// the query to that row, so that code reading the query reads the chosen row. The list follows
/// the query as it opens and closes. Handlers run through Application::DispatchFor.
class DBLookupComboBox : public QComboBox {
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    /// The source of the rows; null (the default) lists nothing. It must stay alive while the
    /// control is used (the control may outlive it).
    void SetListSource(db::DataSource* source);
    /// Field names, matched without regard to case; set them before the query opens.
    void SetKeyField(const QString& field);
    void SetListField(const QString& field);

    /// The key of the chosen row, as the query's field gives it; null when nothing is chosen.
    rtl::Variant KeyValue() const;
    /// Chooses the row whose key reads as value reads (as text), and moves the query there;
    /// with no such row nothing is chosen and the query stays where it is. Fires no handler.
    void SetKeyValue(const rtl::Variant& value);
    /// The chosen row's list text; empty when nothing is chosen.
    QString Text() const { return currentText(); }

    TNotifyEvent OnClick;  ///< the user chose an item (with the mouse or the keys)
    TNotifyEvent OnEnter;  ///< it got the focus
    TNotifyEvent OnExit;   ///< it lost the focus

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setFields();
    void choose(int row);

    DataSetModel* model_;
    QString keyField_;
    QString listField_;
};

}  // namespace vcl
