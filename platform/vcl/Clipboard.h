#pragma once

#include <QString>

namespace vcl {

/// The system clipboard's plain text; empty when it holds none. Needs the process's
/// QApplication (an Application made it).
QString ClipboardText();
/// Replaces the clipboard's content with text, line breaks kept as given (CR LF stays CR LF).
void SetClipboardText(const QString& text);

}  // namespace vcl
