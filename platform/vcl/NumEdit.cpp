#include "vcl/NumEdit.h"

#include "vcl/Application.h"

#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <cmath>

namespace vcl {

namespace {

// The thousands separator of the process's settings ("1.234"), which typing may also leave out.
QString grouped(qint64 value)
{
    QString digits = QString::number(std::abs(value));
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

}  // namespace

NumEdit::NumEdit(QWidget* parent) : Edit(parent)
{
    setAlignment(Qt::AlignCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,13}")), this));
}

double NumEdit::Value() const
{
    return QString(text()).remove(u'.').toDouble();
}

void NumEdit::SetValue(double value)
{
    setText(grouped(qint64(std::llround(value))));
}

void NumEdit::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    Application::DispatchFor(this, [&] {
        if (OnKeyDown)
            OnKeyDown(this, key, event->modifiers());
    });
    if (key == 0)
        return;
    Edit::keyPressEvent(event);
}

}  // namespace vcl
