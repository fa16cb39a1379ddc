#pragma once

#include "rtl/Variant.h"

#include <QString>

namespace report {

/// Where a report reads its data: a cursor over rows that the layout walks. While a band
/// prints, the pipeline stands on the row the band belongs to (for a group footer, the last row
/// of the group that ends), so handlers and fields read that row.
class Pipeline {
public:
    virtual ~Pipeline() = default;
    /// Moves to the first row; false when there is none.
    virtual bool first() = 0;
    /// Moves to the next row; false, without moving, on the last one.
    virtual bool next() = 0;
    /// Moves back one row (the layout calls it only after a next() that moved).
    virtual void prior() = 0;
    /// The value of a field of the current row (fields named without regard to case); throws
    /// rtl::Exception for an unknown field.
    virtual rtl::Variant value(const QString& field) const = 0;
};

}  // namespace report
