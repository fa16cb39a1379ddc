#pragma once

namespace report {

/// Millimetres from screen pixels at 96 per inch: the one conversion for the widths and tops
/// that handlers give in screen pixels (172 pixels are 45.51 mm).
double mmFromPixels(double pixels);

}  // namespace report
