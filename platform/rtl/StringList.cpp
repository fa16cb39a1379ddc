/*
 * Keeps the lines in a QStringList and converts between them and one joined text. Methods that
 * take an index pass checkIndex before touching the list. SetText undoes Text as long as no line
 * itself contains a line break.
 */
#include "rtl/StringList.h"

#include "rtl/Exception.h"

namespace rtl {

// The limit is inclusive: Insert passes Count() so it can append, the others Count() - 1, which is
// -1 for an empty list and so refuses every index.
void StringList::checkIndex(int index, int limit) const
{
    if (index < 0 || index > limit)
        throw EConvertError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void StringList::Insert(int index, const QString& line)
{
    checkIndex(index, Count());
    lines_.insert(index, line);
}

void StringList::Delete(int index)
{
    checkIndex(index, Count() - 1);
    lines_.removeAt(index);
}

const QString& StringList::Strings(int index) const
{
    checkIndex(index, Count() - 1);
    return lines_[index];
}

void StringList::SetStrings(int index, const QString& line)
{
    checkIndex(index, Count() - 1);
    lines_[index] = line;
}

QString StringList::Text() const
{
    QString text;
    for (const QString& line : lines_) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

void StringList::SetText(const QString& text)
{
    lines_.clear();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines_.append(text.mid(start, i - start));
            // CR LF counts as one break; without this skip "a\r\nb" would give an empty line
            // between "a" and "b".
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < text.size())
        lines_.append(text.mid(start));
}

}  // namespace rtl
