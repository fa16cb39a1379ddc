#include "vcl/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vcl {

QString ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void SetClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace vcl
