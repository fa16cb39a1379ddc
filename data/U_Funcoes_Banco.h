#pragma once

#include <QString>

// Shared routines of the library's reports. The routines that read the ERP's common data
// through the host's session join them here once the database layer exists.

/// Replaces every occurrence of De in Texto by Para, case-sensitive, scanning left to right.
/// The replacement is never searched again, so replacing a text by a longer text that holds it
/// ends. An empty De is never found.
QString SubstituiTexto(const QString& Texto, const QString& De, const QString& Para);

/// Joins the lines of Texto into one line: each line trimmed of blanks and control characters
/// at both ends and followed by one blank, the whole trimmed again. An empty line therefore
/// leaves one extra blank between its neighbours.
QString JuntaLinhas(const QString& Texto);
