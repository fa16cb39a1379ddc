#include "vcl/DateEdit.h"

#include "vcl/Application.h"

#include <cmath>

namespace vcl {

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setMinimumDate(QDate(1899, 12, 30));
    setDate(rtl::toQDate(0));
    connect(this, &QDateEdit::dateChanged, this, [this] { Application::DispatchFor(this, [this] { if (OnChange) OnChange(this); }); });
}

rtl::TDateTime DateEdit::Date() const
{
    return rtl::fromQDate(date());
}

void DateEdit::SetDate(rtl::TDateTime value)
{
    setDate(rtl::toQDate(std::floor(value)));
}

void DateEdit::focusInEvent(QFocusEvent* event)
{
    QDateEdit::focusInEvent(event);
    Application::DispatchFor(this, [this] { if (OnEnter) OnEnter(this); });
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    QDateEdit::focusOutEvent(event);
    Application::DispatchFor(this, [this] { if (OnExit) OnExit(this); });
}

}  // namespace vcl
