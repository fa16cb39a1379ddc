#include "rdprint/PlainTextOutput.h"

#include <QStringList>

namespace rd {
namespace {

QStringList pageLines(const Page& page, const PageGrid& grid)
{
    QStringList lines(grid.lines, QString(grid.columns, QLatin1Char(' ')));
    for (const TextItem& item : page.items) {
        if (item.line < 1 || item.line > grid.lines)
            continue;
        QString& line = lines[item.line - 1];
        for (int i = 0; i < item.text.size(); ++i) {
            const int column = item.column + i;
            if (column < 1 || column > grid.columns)
                break;
            // A control character would break the page's lines; it takes its column as a blank.
            const QChar c = item.text.at(i);
            line[column - 1] = (c.unicode() < 0x20 || c.unicode() == 0x7F) ? QLatin1Char(' ') : c;
        }
    }
    for (QString& line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
            --end;
        line.truncate(end);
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
