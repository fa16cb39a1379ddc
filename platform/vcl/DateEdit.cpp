#include "vcl/DateEdit.h"

#include "vcl/Application.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

namespace vcl {

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // A clerk picks a day from a month more often than she types it.
    setCalendarPopup(true);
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

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    // A digit typed over the whole date (selected by a double click or the focus) starts the date
    // again from its day, as in a masked edit; the spin box would refuse it.
    const QString typed = event->text();
    if (typed.size() == 1 && typed.at(0).isDigit() && lineEdit()->selectedText().size() > 4)
        setSelectedSection(QDateTimeEdit::DaySection);
    QDateEdit::keyPressEvent(event);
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
