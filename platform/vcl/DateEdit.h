#pragma once

#include "vcl/NotifyEvent.h"

#include "rtl/DateTime.h"

#include <QDateEdit>

namespace vcl {

/// A date edit with masked input in the short date format ("dd/mm/yyyy"): the user types the
/// digits of each part (over the whole date too), steps a part with the arrow keys or picks the
/// day from a calendar that drops down. Only the date is kept. A new edit
/// holds day 0 (30/12/1899), the empty date of the original's editors. Handlers run through
/// Application::DispatchFor.
class DateEdit : public QDateEdit {
public:
    explicit DateEdit(QWidget* parent = nullptr);

    /// The date as a day count without time of day.
    rtl::TDateTime Date() const;
    /// Shows value's day; the time of day is dropped.
    void SetDate(rtl::TDateTime value);
    /// The date as the edit displays it ("dd/mm/yyyy").
    QString Text() const { return text(); }

    TNotifyEvent OnChange;  ///< the date changed, typed or set by code
    TNotifyEvent OnEnter;   ///< it got the focus
    TNotifyEvent OnExit;    ///< it lost the focus

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace vcl
