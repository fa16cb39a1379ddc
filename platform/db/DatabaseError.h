#pragma once

#include "rtl/Exception.h"

namespace db {

/// A statement the database refused. The message is the database's own text, led by its code
/// ("ORA-00942: table or view does not exist"), because the ERP's error translation reads that
/// code; oraCode() gives the number (942), or 0 when the text carries none.
class EDatabaseError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    int oraCode() const;
};

}  // namespace db
