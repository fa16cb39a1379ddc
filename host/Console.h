#pragma once

#include <QString>

namespace host {

/// Writes text as UTF-8 to the standard output, unchanged (the caller adds line breaks).
void writeOut(const QString& text);
/// Writes text as UTF-8 to the standard error, unchanged.
void writeErr(const QString& text);

}  // namespace host
