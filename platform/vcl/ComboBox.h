#pragma once

#include "vcl/NotifyEvent.h"

#include <QComboBox>
#include <QStringList>

namespace vcl {

/// A drop-down list of text items, either a pure list (the default) or with an editable text.
/// Handlers run through Application::DispatchFor.
class ComboBox : public QComboBox {
public:
    enum class Style {
        DropDownList,  ///< only the items can be chosen
        DropDown,      ///< the text can also be typed
    };

    explicit ComboBox(QWidget* parent = nullptr);

    /// The items in order; setting them clears the selection (ItemIndex -1) and widens the
    /// drop-down list to show every item whole, however narrow the box.
    QStringList Items() const;
    void SetItems(const QStringList& items);
    /// 0-based position of the chosen item; -1 when none. Setting it does not fire OnChange.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    /// The chosen item's text, or what was typed in the DropDown style.
    QString Text() const { return currentText(); }

    Style style() const { return isEditable() ? Style::DropDown : Style::DropDownList; }
    void SetStyle(Style style);

    TNotifyEvent OnChange;  ///< the user chose an item or typed in the text (not changes by code)
    TNotifyEvent OnEnter;   ///< it got the focus
    TNotifyEvent OnExit;    ///< it lost the focus

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void changed();
};

}  // namespace vcl
