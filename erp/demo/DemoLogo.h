#pragma once

#include <QByteArray>

namespace erp::demo {

class DemoRandom;

/// A small company logo (about 280 x 80 pixels, shapes only, colours drawn from random) as PNG
/// bytes, as the ERP keeps it in a picture column. Needs no GUI application: no text is drawn.
QByteArray drawLogo(DemoRandom& random);

}  // namespace erp::demo
