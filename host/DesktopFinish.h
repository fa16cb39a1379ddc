#pragma once

#include <QIcon>
#include <QString>

namespace host {

// What makes the host look and speak like a desktop program of its users.

/// Loads Qt's own Portuguese (Brazil) texts from the installed translations, so that Qt's
/// dialogs (file, print, message buttons) speak as the rest of the program, and makes Brazilian
/// Portuguese the default locale (calendars, day names). Needs the application object. Returns
/// false when the translations are not installed; Qt then speaks English.
bool speakPortuguese();

/// The glyph of the icon theme named themeIcon ("document-print", "application-exit"): the
/// desktop's theme, or the Adwaita theme installed with the program when the desktop's has none.
/// Null when neither has it.
QIcon themeGlyph(const QString& themeIcon);

}  // namespace host
