#include "report/SubReport.h"

namespace report {

Fragment SubReport::content(const PrintContext&, double) const
{
    return {};
}

}  // namespace report
