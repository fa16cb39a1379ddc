#include "rdprint/EscpOutput.h"

#include "rtl/Exception.h"

#include <algorithm>

namespace rd {
namespace {

constexpr char ESC = 0x1B;
constexpr char SI = 0x0F;   // condensed on
constexpr char DC2 = 0x12;  // condensed off
constexpr int kMaxPageLines = 127;

QByteArray command(std::initializer_list<char> bytes)
{
    return QByteArray(bytes.begin(), qsizetype(bytes.size()));
}

// Absolute position in 1/60 inch, rounded to the nearest unit: exact for 10, 12, 15 and 20 cpi,
// within half a unit for 17.
QByteArray position(int column, const PageGrid& grid)
{
    const int cpi = int(grid.charPitch);
    const int units = ((column - 1) * 120 + cpi) / (2 * cpi);
    return command({ESC, '$', char(units & 0xFF), char(units >> 8)});
}

// Condensed mode is how the printer reaches 17 and 20 cpi: it narrows 10 and 12 cpi.
bool condensed(int cpi)
{
    return cpi == 17 || cpi == 20;
}

QByteArray pitch(int cpi)
{
    switch (cpi) {
    case 12: return command({ESC, 'M'});
    case 15: return command({ESC, 'g'});
    case 17: return command({ESC, 'P', SI});
    case 20: return command({ESC, 'M', SI});
    default: return command({ESC, 'P'});
    }
}

QByteArray placedText(const TextItem& item, const PageGrid& grid, Accents accents)
{
    const qsizetype count = fittingCharacters(item, grid);
    if (count == 0)
        return {};
    const int cpi = charactersPerInch(item.style, grid.charPitch);
    QByteArray on = position(item.column, grid) + pitch(cpi);
    QByteArray off;
    if (item.style & expandido) {
        on += command({ESC, 'W', 1});
        off.prepend(command({ESC, 'W', 0}));
    }
    if (item.style & negrito) {
        on += command({ESC, 'E'});
        off.prepend(command({ESC, 'F'}));
    }
    if (item.style & italico) {
        on += command({ESC, '4'});
        off.prepend(command({ESC, '5'}));
    }
    if (item.style & sublinhado) {
        on += command({ESC, '-', 1});
        off.prepend(command({ESC, '-', 0}));
    }
    if (condensed(cpi))
        off += DC2;
    QByteArray text;
    const std::vector<QStringView> characters = paperCharacters(item.text);
    for (qsizetype i = 0; i < count; ++i)
        text += printerCharacter(characters[size_t(i)], accents);
    return on + text + off;
}

}  // namespace

QByteArray escpJobStart(const PageGrid& grid, Accents accents)
{
    if (grid.lines < 1 || grid.lines > kMaxPageLines)
        throw rtl::Exception(QStringLiteral("A impressora matricial aceita páginas de 1 a %1 linhas; "
                                            "a página tem %2.")
                                 .arg(kMaxPageLines)
                                 .arg(grid.lines));
    QByteArray bytes = command({ESC, '@'});
    if (accents == Accents::CodePage850) {
        // Code page 850 into table slot 1, then slot 1 selected.
        bytes += command({ESC, '(', 't', 3, 0, 1, 3, 0});
        bytes += command({ESC, 't', 1});
    }
    bytes += grid.linePitch == Lpp::Oito ? command({ESC, '0'}) : command({ESC, '2'});
    // Page length after the line spacing: the printer counts it in lines of the current spacing.
    bytes += command({ESC, 'C', char(grid.lines)});
    return bytes;
}

QByteArray escpPage(const Page& page, const PageGrid& grid, Accents accents)
{
    std::vector<const TextItem*> items;
    for (const TextItem& item : page.items)
        if (item.line >= 1 && item.line <= grid.lines && item.column >= 1 && item.column <= grid.columns)
            items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](const TextItem* a, const TextItem* b) {
        return a->line != b->line ? a->line < b->line : a->column < b->column;
    });
    QByteArray bytes;
    auto next = items.begin();
    for (int line = 1; line <= grid.lines; ++line) {
        for (; next != items.end() && (*next)->line == line; ++next)
            bytes += placedText(**next, grid, accents);
        // The last line ends with the form feed rather than a line feed: after a full page of
        // line feeds the paper is already at the next form, and a form feed there would eject
        // a blank page.
        bytes += line < grid.lines ? QByteArray("\r\n") : QByteArray("\r\f");
    }
    return bytes;
}

QByteArray escpBytes(const Document& document, Accents accents)
{
    QByteArray bytes = escpJobStart(document.grid, accents);
    for (const Page& page : document.pages)
        bytes += escpPage(page, document.grid, accents);
    return bytes;
}

}  // namespace rd
