#include "report/Band.h"

#include "report/Units.h"

namespace report {

Band::Band(BandKind kind, QString name, double height) : Name(std::move(name)), Height(height), kind_(kind) {}

void Band::setHeightPixels(double pixels)
{
    Height = mmFromPixels(pixels);
}

}  // namespace report
