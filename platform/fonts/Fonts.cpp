#include "fonts/Fonts.h"

#include <array>
#include <utility>

namespace fonts {
namespace {

// Left to fontconfig, "Arial" becomes whatever sans face it prefers (Nimbus Sans on a plain
// Debian), whose widths differ from Arial's: a report laid out for Arial would wrap and clip
// elsewhere. The Liberation faces share Arial's, Courier New's and Times New Roman's metrics.
// Tahoma and MS Sans Serif have no metric twin installed; DejaVu Sans is the face the screen
// forms were drawn with until now.
constexpr std::array<std::pair<const char*, const char*>, 6> kSubstitutes = {{
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times", "Liberation Serif"},
    {"Times New Roman", "Liberation Serif"},
    {"Tahoma", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},
}};

}  // namespace

QString resolvedFamily(const QString& family)
{
    for (const auto& [named, installed] : kSubstitutes)
        if (family.compare(QLatin1String(named), Qt::CaseInsensitive) == 0)
            return QLatin1String(installed);
    return family;
}

QFont font(const QString& family, int pointSize)
{
    return QFont(resolvedFamily(family), pointSize);
}

}  // namespace fonts
