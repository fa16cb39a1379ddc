#include "rdprint/TextStyle.h"

namespace rd {

int charactersPerInch(TFonte style, Cpp defaultPitch)
{
    if (style & comp20)
        return 20;
    if (style & comp17)
        return 17;
    if (style & comp15)
        return 15;
    if (style & comp12)
        return 12;
    if (style & normal)
        return 10;
    return int(defaultPitch);
}

}  // namespace rd
