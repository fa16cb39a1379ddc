/*
 * One function-local static, built on first call with the header's defaults, serves every caller.
 */
#include "rtl/FormatSettings.h"

namespace rtl {

FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

}  // namespace rtl
