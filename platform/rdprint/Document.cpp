#include "rdprint/Document.h"

#include <QTextBoundaryFinder>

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

namespace {

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// Below the combining marks every UTF-16 unit is a character of its own, which spares the
// common text of a form the boundary search.
bool oneUnitEach(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x0300; });
}

}  // namespace

std::vector<QStringView> paperCharacters(QStringView text)
{
    std::vector<QStringView> characters;
    characters.reserve(size_t(text.size()));
    if (oneUnitEach(text)) {
        for (qsizetype i = 0; i < text.size(); ++i)
            characters.push_back(text.mid(i, 1));
        return characters;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = finder.toNextBoundary();
        if (end < 0 || end <= start)
            end = start + 1;
        const QStringView cluster = text.mid(start, end - start);
        // Unicode keeps CR LF together; on paper each control takes a column, as elsewhere.
        if (cluster.size() > 1 && std::any_of(cluster.begin(), cluster.end(), isControl)) {
            for (qsizetype i = 0; i < cluster.size(); ++i)
                characters.push_back(cluster.mid(i, 1));
        } else {
            characters.push_back(cluster);
        }
        start = end;
    }
    return characters;
}

qsizetype fittingCharacters(const TextItem& item, const PageGrid& grid)
{
    // Width left from the text's column, in inches: (columns - column + 1) / default cpi. A
    // character takes width / cpi inches, so in whole numbers the count is this quotient.
    const int defaultCpi = int(grid.charPitch);
    const int cpi = charactersPerInch(item.style, grid.charPitch);
    const int width = (item.style & expandido) ? 2 : 1;
    const qsizetype fit = qsizetype(grid.columns - item.column + 1) * cpi / (qsizetype(defaultCpi) * width);
    const qsizetype length = oneUnitEach(item.text) ? item.text.size() : qsizetype(paperCharacters(item.text).size());
    return std::clamp<qsizetype>(fit, 0, length);
}

}  // namespace rd
