#include "report/Units.h"

namespace report {

double mmFromPixels(double pixels)
{
    return pixels * 25.4 / 96.0;
}

}  // namespace report
