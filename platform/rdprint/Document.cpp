#include "rdprint/Document.h"

#include <algorithm>

namespace rd {

double widthInches(const PageGrid& grid)
{
    return double(grid.columns) / int(grid.charPitch);
}

double heightInches(const PageGrid& grid)
{
    return double(grid.lines) / int(grid.linePitch);
}

qsizetype fittingCharacters(const TextItem& item, const PageGrid& grid)
{
    // Width left from the text's column, in inches: (columns - column + 1) / default cpi. A
    // character takes width / cpi inches, so in whole numbers the count is this quotient.
    const int defaultCpi = int(grid.charPitch);
    const int cpi = charactersPerInch(item.style, grid.charPitch);
    const int width = (item.style & expandido) ? 2 : 1;
    const qsizetype fit = qsizetype(grid.columns - item.column + 1) * cpi / (qsizetype(defaultCpi) * width);
    return std::clamp<qsizetype>(fit, 0, item.text.size());
}

}  // namespace rd
