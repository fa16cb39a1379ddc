/*
 * Turns text into integers, floating point numbers and date values, and integers back into text.
 * The parsers first strip the ends with Trim, then check the whole text, so trailing rubbish is
 * refused and not ignored. Failures end in invalid(), which quotes the caller's text untrimmed.
 * Separators are read from formatSettings() at each call, so a changed setting applies at once.
 */
#include "rtl/StrConvert.h"

#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Text.h"

#include <QRegularExpression>

namespace rtl {
namespace {

[[noreturn]] void invalid(const QString& text, const char* what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

}  // namespace

int StrToInt(const QString& text)
{
    const qint64 value = StrToInt64(text);
    // The parse runs in 64 bits, so "2147483648" is read correctly and then refused here instead
    // of wrapping to a negative int.
    if (value < INT32_MIN || value > INT32_MAX)
        invalid(text, "integer value");
    return static_cast<int>(value);
}

qint64 StrToInt64(const QString& text)
{
    bool ok = false;
    const qint64 value = Trim(text).toLongLong(&ok, 10);
    if (!ok)
        invalid(text, "integer value");
    return value;
}

double StrToFloat(const QString& text)
{
    QString trimmed = Trim(text);
    const QChar decimal = formatSettings().decimalSeparator;
    static const QRegularExpression shape(QStringLiteral("^[+-]?(\\d+(\\x{1}\\d*)?|\\x{1}\\d+)([eE][+-]?\\d+)?$"));
    // The separator is swapped for a marker so the shape does not depend on the settings.
    QString marked = trimmed;
    marked.replace(decimal, QChar(1));
    if (!shape.match(marked).hasMatch())
        invalid(text, "floating point value");
    marked.replace(QChar(1), u'.');
    return marked.toDouble();
}

TDateTime StrToDateTime(const QString& text)
{
    const FormatSettings& fs = formatSettings();
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{1,2})\\x{1}(\\d{1,2})\\x{1}(\\d{2}|\\d{4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    QString marked = Trim(text);
    marked.replace(fs.dateSeparator, QChar(1));
    const QRegularExpressionMatch m = shape.match(marked);
    if (!m.hasMatch())
        invalid(text, "date and time");
    int year = m.captured(3).toInt();
    // The digits typed decide, not the value: "49" gives 2049 and "50" gives 1950, but "0049"
    // stays year 49.
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    try {
        TDateTime value = EncodeDate(year, m.captured(2).toInt(), m.captured(1).toInt());
        // Group 4 takes part only when a time was typed. Missing seconds leave group 6 empty,
        // which toInt reads as 0.
        if (m.lastCapturedIndex() >= 4)
            value += EncodeTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), 0);
        return value;
    } catch (const EConvertError&) {
        invalid(text, "date and time");
    }
}

QString IntToStr(qint64 value)
{
    return QString::number(value);
}

}  // namespace rtl
