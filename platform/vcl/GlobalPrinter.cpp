#include "vcl/GlobalPrinter.h"

namespace vcl {

QString GlobalPrinter::TakeTarget()
{
    const QString target = Target();
    jobFile_.reset();
    return target;
}

GlobalPrinter& Printer()
{
    static GlobalPrinter printer;
    return printer;
}

}  // namespace vcl
