#pragma once

#include <QFont>
#include <QString>

// The one place where the font families named by the library's forms and reports become the
// families installed here (scripts/setup installs them).
namespace fonts {

/// The installed family that stands in for a family the original's forms and reports name:
/// "Arial" -> "Liberation Sans", "Courier New" -> "Liberation Mono", "Times" and
/// "Times New Roman" -> "Liberation Serif" (metric-compatible, so text keeps its widths),
/// "Tahoma" and "MS Sans Serif" -> "DejaVu Sans". Names are compared without regard to case;
/// any other family comes back as given.
QString resolvedFamily(const QString& family);

/// A font of family (resolved as above) at pointSize points.
QFont font(const QString& family, int pointSize);

}  // namespace fonts
