#pragma once

#include "report/PageModel.h"

#include <QString>
#include <vector>

namespace report {

/// The pages as text for golden tests: a "page N W x H" line, then one line per item in drawing
/// order, positions and sizes in whole hundredths of a millimetre (rounded half away from zero),
/// texts in double quotes with \" and \\ escaped. Items:
///   text LEFT TOP WIDTH HEIGHT ALIGN "FAMILY" SIZE STYLE #RRGGBB "TEXT"
///   line X1 Y1 X2 Y2 WEIGHTpt #RRGGBB
///   shape KIND LEFT TOP WIDTH HEIGHT fill #RRGGBB|none outline #RRGGBB WEIGHTpt|none
///   image LEFT TOP WIDTH HEIGHT WxHpx stretched|clipped
///   check LEFT TOP WIDTH HEIGHT checked|unchecked
QString dumpPages(const std::vector<Page>& pages);

}  // namespace report
