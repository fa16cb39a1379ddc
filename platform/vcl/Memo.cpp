#include "vcl/Memo.h"

#include "vcl/PopupMenu.h"

#include <QContextMenuEvent>
#include <QRegularExpression>
#include <QTextBlock>

namespace vcl {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QString Memo::Text() const
{
    if (document()->isEmpty())
        return {};
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        text += block.text() + QStringLiteral("\r\n");
    return text;
}

void Memo::SetText(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // "a\r\n" is the one line "a", not "a" followed by an empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    setPlainText(lines.join(u'\n'));
}

int Memo::LineCount() const
{
    return document()->isEmpty() ? 0 : document()->blockCount();
}

void Memo::SetBorder(bool border)
{
    setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void Memo::contextMenuEvent(QContextMenuEvent* event)
{
    if (!popupMenu_) {
        QPlainTextEdit::contextMenuEvent(event);
        return;
    }
    popupMenu_->Popup(event->globalPos());
    event->accept();
}

}  // namespace vcl
