#include "rdprint/PlainTextOutput.h"

#include <QStringList>
#include <QStringView>

#include <vector>

namespace rd {
namespace {

// One cell per column; a cell holds one character on paper, which may take several UTF-16 units.
using Line = std::vector<QStringView>;

const QString kBlank = QStringLiteral(" ");

bool isControl(QStringView character)
{
    return character.size() == 1 && (character.at(0).unicode() < 0x20 || character.at(0).unicode() == 0x7F);
}

QStringList pageLines(const Page& page, const PageGrid& grid)
{
    std::vector<Line> cells(size_t(grid.lines), Line(size_t(grid.columns), QStringView(kBlank)));
    for (const TextItem& item : page.items) {
        if (item.line < 1 || item.line > grid.lines)
            continue;
        Line& line = cells[size_t(item.line - 1)];
        const std::vector<QStringView> characters = paperCharacters(item.text);
        // A condensed text takes fewer columns on paper than characters here: what the paper
        // holds of it runs on past the grid's last column rather than lose its end.
        const qsizetype onPaper = fittingCharacters(item, grid);
        for (qsizetype i = 0; i < qsizetype(characters.size()); ++i) {
            const qsizetype column = item.column + i;
            if (column < 1 || (column > grid.columns && i >= onPaper))
                break;
            if (column > qsizetype(line.size()))
                line.resize(size_t(column), QStringView(kBlank));
            // A control character would break the page's lines; it takes its column as a blank.
            line[size_t(column - 1)] = isControl(characters[size_t(i)]) ? QStringView(kBlank) : characters[size_t(i)];
        }
    }
    QStringList lines;
    for (const Line& line : cells) {
        size_t end = line.size();
        while (end > 0 && line[end - 1] == kBlank)
            --end;
        QString text;
        for (size_t i = 0; i < end; ++i)
            text += line[i];
        lines << text;
    }
    return lines;
}

}  // namespace

QString plainTextPages(const Document& document)
{
    QString text;
    for (size_t p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            text += QLatin1Char('\f');
        for (const QString& line : pageLines(document.pages[p], document.grid))
            text += line + QLatin1Char('\n');
    }
    return text;
}

QByteArray plainTextFile(const Document& document)
{
    return plainTextPages(document).toUtf8();
}

}  // namespace rd
