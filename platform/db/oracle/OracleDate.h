#pragma once

#include <cmath>

namespace db::oracle {

/// day rounded to whole seconds, as Oracle's DATE holds it: the day count nearest to a whole
/// number of seconds, so that two dates that show the same time are equal. Every driver keeps
/// its dates so.
inline double wholeSeconds(double day)
{
    return std::round(day * 86400.0) / 86400.0;
}

}  // namespace db::oracle
