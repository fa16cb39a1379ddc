#include "vcl/ComboBox.h"

#include "vcl/Application.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>

namespace vcl {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] { changed(); });
}

QStringList ComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void ComboBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
    setCurrentIndex(-1);
    // A box narrower than its entries (its size is the window's design) still lists them whole.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + view()->verticalScrollBar()->sizeHint().width());
}

void ComboBox::SetStyle(Style style)
{
    const int index = currentIndex();
    const bool wasEditable = isEditable();
    setEditable(style == Style::DropDown);
    setCurrentIndex(index);
    // A new line edit comes with every switch to the editable style; typing in it is a change.
    if (!wasEditable && lineEdit())
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { changed(); });
}

void ComboBox::changed()
{
    Application::DispatchFor(this, [this] { if (OnChange) OnChange(this); });
}

void ComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    Application::DispatchFor(this, [this] { if (OnEnter) OnEnter(this); });
}

void ComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    Application::DispatchFor(this, [this] { if (OnExit) OnExit(this); });
}

}  // namespace vcl
