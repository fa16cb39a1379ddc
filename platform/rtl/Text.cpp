/*
 * Trims and upper-cases text, leaving the argument unchanged and returning a new string. The
 * trimming functions share isTrimmed as their single test of what may go.
 */
#include "rtl/Text.h"

namespace rtl {
namespace {

bool isTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

}  // namespace

QString Trim(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isTrimmed(text[first]))
        ++first;
    // Stopping at first makes a text of blanks only come out empty, with no negative length.
    while (last > first && isTrimmed(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

QString TrimLeft(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && isTrimmed(text[first]))
        ++first;
    return text.mid(first);
}

QString TrimRight(const QString& text)
{
    qsizetype last = text.size();
    while (last > 0 && isTrimmed(text[last - 1]))
        --last;
    return text.left(last);
}

QString UpperCase(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        // Works character by character, so the length never changes; AnsiUpperCase can lengthen a
        // text, as "ß" becomes "SS".
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return result;
}

QString AnsiUpperCase(const QString& text)
{
    return text.toUpper();
}

}  // namespace rtl
