#pragma once

#include "rtl/Exception.h"

namespace report {

/// An error of the report engine: a damaged archive, a file that cannot be written, a report
/// that cannot be laid out. The message is the text shown to the user.
class ReportError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

}  // namespace report
