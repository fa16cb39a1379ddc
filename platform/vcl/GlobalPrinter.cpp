#include "vcl/GlobalPrinter.h"

namespace vcl {

GlobalPrinter& Printer()
{
    static GlobalPrinter printer;
    return printer;
}

}  // namespace vcl
