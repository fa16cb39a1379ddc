#pragma once

#include <QString>

namespace vcl {

/// One column of a data grid: the query field it shows, its heading and its width in pixels.
struct GridColumn {
    QString fieldName;  ///< without regard to case; a field the query lacks shows empty cells
    QString title;      ///< the heading; the field name when empty
    int width = -1;     ///< pixels; -1 keeps the view's default width
};

}  // namespace vcl
