#pragma once

#include <QString>

namespace vcl {

/// One column of a data grid: the query field it shows, its heading and its width in pixels.
struct GridColumn {
    QString fieldName;  ///< without regard to case; a field the query lacks shows empty cells
    /// The heading; the field name stands in for a null title (the default), while an empty
    /// one that is not null (QStringLiteral("")) leaves the heading blank.
    QString title;
    int width = -1;     ///< pixels; -1 fits the title and the texts (up to a limit)
    /// Shows the field as a check box, ticked when its text is "1"; the user's click stores 1 or 0
    /// in the row as a local edit. False by default.
    bool checkBox = false;
    /// Shows the values against the cell's right edge (amounts, counts). False by default.
    bool rightAligned = false;
    /// A number picture of rtl::FormatFloat ("#,##0.00" shows 237526.5 as "237.526,50"); empty
    /// (the default) shows the field's own text. A null shows an empty cell either way.
    QString displayFormat = {};
};

}  // namespace vcl
