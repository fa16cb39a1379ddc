#pragma once

#include "rtl/Exception.h"

namespace vcl {

/// The silent abort: ends the current action and unwinds to the event loop, where Dispatch
/// drops it without showing anything and without calling the exception handler.
class EAbort : public rtl::Exception {
public:
    EAbort() : rtl::Exception(QStringLiteral("Operation aborted")) {}
};

/// Throws EAbort.
[[noreturn]] inline void Abort()
{
    throw EAbort();
}

}  // namespace vcl
