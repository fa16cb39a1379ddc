#include "db/sqlite/OracleFunctions.h"

#include "db/oracle/OracleDate.h"
#include "db/sqlite/OracleNumber.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sqlite3.h>

namespace db::sqlite {

namespace {

// The session's regional settings are the process's (rtl::formatSettings), which the library
// sets as the ERP's SET_NLS_PARAMETERS sets the server session: one place for both.
QChar nlsDecimal()
{
    return rtl::formatSettings().decimalSeparator;
}

QChar nlsGroup()
{
    return rtl::formatSettings().thousandSeparator;
}

// The short date format in Oracle's format model: the runtime's "dd/mm/yyyy" is Oracle's
// "DD/MM/YYYY", its "/" standing for the date separator. Both read dd, mm, yy and yyyy alike.
QString nlsDateFormat()
{
    const rtl::FormatSettings& settings = rtl::formatSettings();
    return settings.shortDateFormat.toUpper().replace(u'/', settings.dateSeparator);
}

const char* const monthNames[12] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                    "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const monthAbbr[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char* const dayNames[7] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                 "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
const char* const dayAbbr[7] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

struct Failure {
    const char* text;
};

[[noreturn]] void raise(const char* oraText)
{
    throw Failure{oraText};
}

QString textOf(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char16_t*>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return p ? QString::fromUtf16(p, bytes / 2) : QString();
}

bool isNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// Oracle's text of a number: no trailing zeros, no leading zero before the decimal separator.
QString numberText(double x)
{
    if (x == std::floor(x) && std::fabs(x) < 1e15)
        return QString::number(qint64(x));
    QString s = QString::number(x, 'g', 15);
    if (s.contains(u'e')) {
        s = QString::number(x, 'f', 20);
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    s.replace(u'.', nlsDecimal());
    return s;
}

QString valueText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return numberText(sqlite3_value_double(v));
    default:
        return textOf(v);
    }
}

// A number from text, with either separator as the decimal point when only one kind appears
// (the session's comma, or the full stop that programs write); both: the session's group
// separator groups.
std::optional<double> parseNumber(QString s)
{
    s = s.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    const QChar decimal = nlsDecimal();
    if (s.contains(decimal) && s.contains(nlsGroup())) {
        s.remove(nlsGroup());
        s.replace(decimal, u'.');
    } else if (s.count(decimal) == 1) {
        s.replace(decimal, u'.');
    }
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

double numberArg(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default: {
        const auto d = parseNumber(textOf(v));
        if (!d)
            raise("ORA-01722: invalid number");
        return *d;
    }
    }
}

void resultNumber(sqlite3_context* ctx, double d)
{
    if (d == std::floor(d) && std::fabs(d) < 9e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

// Oracle's '' is NULL: a text function that comes out empty returns NULL.
void resultText(sqlite3_context* ctx, const QString& s)
{
    if (s.isEmpty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

// The decimal Oracle would hold for x, cut at `decimals` places (clamped to what any NUMBER
// has: an integer argument beyond that changes nothing), back as the nearest double.
double cutNumber(double x, double decimals, OracleNumber::Cut how)
{
    if (!std::isfinite(x))
        return x;
    const int places = int(std::clamp(decimals, -400.0, 400.0));
    return OracleNumber::fromDouble(x).cut(places, how).toDouble();
}

// ---------------------------------------------------------------- dates

struct DateParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

DateParts splitDate(double d)
{
    DateParts p;
    int ms = 0;
    rtl::DecodeDate(d, p.year, p.month, p.day);
    rtl::DecodeTime(d, p.hour, p.minute, p.second, ms);
    return p;
}

double joinDate(const DateParts& p)
{
    const double day = rtl::EncodeDate(p.year, p.month, p.day);
    const double time = rtl::EncodeTime(p.hour, p.minute, p.second, 0);
    return oracle::wholeSeconds(day < 0 ? day - time : day + time);
}

QString applyCase(const QString& name, const QString& element)
{
    if (element.size() > 1 && element[0].isUpper() && element[1].isLower())
        return name.left(1) + name.mid(1).toLower();
    if (element[0].isLower())
        return name.toLower();
    return name;
}

// One element of a date format model at position i, upper case, or empty for a separator.
QString dateElement(const QString& upper, int i)
{
    static const char* const elements[] = {"SSSSS", "MONTH", "YYYY", "RRRR", "HH24", "HH12", "A.M.", "P.M.",
                                           "YEAR", "DDD", "MON", "DAY", "YYY", "FM", "YY", "RR", "MM", "DD",
                                           "DY", "HH", "MI", "SS", "AM", "PM", "D", "Q", "Y"};
    for (const char* e : elements)
        if (upper.mid(i).startsWith(QLatin1String(e)))
            return QString::fromLatin1(e);
    return QString();
}

QString formatDate(double d, const QString& fmt)
{
    const DateParts p = splitDate(d);
    const QString upper = fmt.toUpper();
    const int dow = QDate(p.year, p.month, p.day).dayOfWeek() % 7;  // 0 = Sunday
    QString out;
    bool fm = false;
    auto num = [&](int v, int width) { out += fm ? QString::number(v) : QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); };
    for (int i = 0; i < upper.size();) {
        const QChar c = upper[i];
        if (c == u'"') {
            const int end = upper.indexOf(u'"', i + 1);
            if (end < 0)
                raise("ORA-01821: date format not recognized");
            out += fmt.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QString e = dateElement(upper, i);
        if (e.isEmpty()) {
            if (c.isLetterOrNumber())
                raise("ORA-01821: date format not recognized");
            out += fmt[i];
            ++i;
            continue;
        }
        const QString written = fmt.mid(i, e.size());
        i += int(e.size());
        if (e == u"FM") {
            fm = !fm;
        } else if (e == u"YYYY" || e == u"RRRR") {
            num(p.year, 4);
        } else if (e == u"YYY") {
            num(p.year % 1000, 3);
        } else if (e == u"YY" || e == u"RR") {
            num(p.year % 100, 2);
        } else if (e == u"Y") {
            num(p.year % 10, 1);
        } else if (e == u"MM") {
            num(p.month, 2);
        } else if (e == u"DD") {
            num(p.day, 2);
        } else if (e == u"DDD") {
            num(QDate(p.year, p.month, p.day).dayOfYear(), 3);
        } else if (e == u"D") {
            num(dow + 1, 1);
        } else if (e == u"Q") {
            num((p.month - 1) / 3 + 1, 1);
        } else if (e == u"HH24") {
            num(p.hour, 2);
        } else if (e == u"HH" || e == u"HH12") {
            num(p.hour % 12 == 0 ? 12 : p.hour % 12, 2);
        } else if (e == u"MI") {
            num(p.minute, 2);
        } else if (e == u"SS") {
            num(p.second, 2);
        } else if (e == u"SSSSS") {
            num(p.hour * 3600 + p.minute * 60 + p.second, 5);
        } else if (e == u"AM" || e == u"PM" || e == u"A.M." || e == u"P.M.") {
            const bool pm = p.hour >= 12;
            out += applyCase(QString::fromLatin1(e.contains(u'.') ? (pm ? "P.M." : "A.M.") : (pm ? "PM" : "AM")), written);
        } else if (e == u"MONTH" || e == u"DAY") {
            QString name = QString::fromUtf8(e == u"MONTH" ? monthNames[p.month - 1] : dayNames[dow]);
            if (!fm)
                name = name.leftJustified(e == u"MONTH" ? 9 : 13);
            out += applyCase(name, written);
        } else if (e == u"MON") {
            out += applyCase(QString::fromUtf8(monthAbbr[p.month - 1]), written);
        } else if (e == u"DY") {
            out += applyCase(QString::fromUtf8(dayAbbr[dow]), written);
        } else {
            raise("ORA-01821: date format not recognized");
        }
    }
    return out;
}

double parseDate(const QString& text, const QString& fmt)
{
    const QString upper = fmt.toUpper();
    const QDate today = QDate::currentDate();
    DateParts p;
    p.year = today.year();
    p.month = today.month();
    p.day = 1;
    bool pm = false, ampm = false;
    int hour12 = -1;
    int k = 0;
    auto skipBlanks = [&] {
        while (k < text.size() && text[k].isSpace())
            ++k;
    };
    auto readInt = [&](int maxDigits) {
        skipBlanks();
        int v = 0, n = 0;
        while (k < text.size() && n < maxDigits && text[k].isDigit()) {
            v = v * 10 + text[k].digitValue();
            ++k;
            ++n;
        }
        if (n == 0)
            raise("ORA-01858: a non-numeric character was found where a numeric was expected");
        return v;
    };
    for (int i = 0; i < upper.size();) {
        const QChar c = upper[i];
        if (c == u'"') {
            const int end = upper.indexOf(u'"', i + 1);
            if (end < 0)
                raise("ORA-01821: date format not recognized");
            const QString lit = fmt.mid(i + 1, end - i - 1);
            if (text.mid(k, lit.size()).compare(lit, Qt::CaseInsensitive) != 0)
                raise("ORA-01861: literal does not match format string");
            k += int(lit.size());
            i = end + 1;
            continue;
        }
        const QString e = dateElement(upper, i);
        if (e.isEmpty()) {
            if (c.isLetterOrNumber())
                raise("ORA-01821: date format not recognized");
            // Oracle lets any punctuation of the text stand for the model's punctuation.
            ++i;
            skipBlanks();
            if (k < text.size() && !text[k].isLetterOrNumber())
                ++k;
            continue;
        }
        i += int(e.size());
        if (e == u"FM") {
            continue;
        } else if (e == u"YYYY" || e == u"RRRR") {
            p.year = readInt(4);
        } else if (e == u"YY" || e == u"RR") {
            const int y = readInt(2);
            p.year = e == u"YY" ? today.year() / 100 * 100 + y : (y < 50 ? 2000 + y : 1900 + y);
        } else if (e == u"MM") {
            p.month = readInt(2);
        } else if (e == u"DD") {
            p.day = readInt(2);
        } else if (e == u"HH24") {
            p.hour = readInt(2);
        } else if (e == u"HH" || e == u"HH12") {
            hour12 = readInt(2);
            if (hour12 < 1 || hour12 > 12)
                raise("ORA-01849: hour must be between 1 and 12");
        } else if (e == u"MI") {
            p.minute = readInt(2);
        } else if (e == u"SS") {
            p.second = readInt(2);
        } else if (e == u"AM" || e == u"PM" || e == u"A.M." || e == u"P.M.") {
            skipBlanks();
            const QString t = text.mid(k, e.size()).toUpper();
            if (t.size() < 2 || (t[0] != u'A' && t[0] != u'P'))
                raise("ORA-01855: AM/A.M. or PM/P.M. required");
            ampm = true;
            pm = t[0] == u'P';
            k += int(e.size());
        } else if (e == u"MON" || e == u"MONTH") {
            skipBlanks();
            const QString rest = text.mid(k).toUpper();
            int found = -1;
            for (int m = 0; m < 12 && found < 0; ++m) {
                const QString full = QString::fromUtf8(monthNames[m]);
                const QString abbr = QString::fromUtf8(monthAbbr[m]);
                if (rest.startsWith(full)) {
                    found = m;
                    k += int(full.size());
                } else if (rest.startsWith(abbr)) {
                    found = m;
                    k += int(abbr.size());
                }
            }
            if (found < 0)
                raise("ORA-01843: not a valid month");
            p.month = found + 1;
        } else {
            raise("ORA-01821: date format not recognized");
        }
    }
    skipBlanks();
    if (k < text.size())
        raise("ORA-01830: date format picture ends before converting entire input string");
    if (hour12 >= 0)
        p.hour = hour12 % 12 + (pm ? 12 : 0);
    else if (ampm && pm && p.hour < 12)
        p.hour += 12;
    if (p.month < 1 || p.month > 12)
        raise("ORA-01843: not a valid month");
    if (p.year < 1 || p.year > 9999)
        raise("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    if (p.day < 1 || p.day > QDate(p.year, p.month, 1).daysInMonth())
        raise("ORA-01847: day of month must be between 1 and last day of month");
    if (p.hour > 23)
        raise("ORA-01850: hour must be between 0 and 23");
    if (p.minute > 59)
        raise("ORA-01851: minutes must be between 0 and 59");
    if (p.second > 59)
        raise("ORA-01852: seconds must be between 0 and 59");
    return joinDate(p);
}

// A date's text in the session's format, as Oracle gives it to '||' and implicit conversions.
QString defaultDateText(double d)
{
    return formatDate(d, nlsDateFormat());
}

double truncDate(double d, const QString& fmt, bool round)
{
    DateParts p = splitDate(d);
    const QString f = fmt.toUpper();
    const DateParts orig = p;
    if (f.isEmpty() || f == u"DD" || f == u"DDD" || f == u"J") {
        p.hour = p.minute = p.second = 0;
        if (round && orig.hour >= 12)
            return joinDate(p) + 1;
    } else if (f == u"MM" || f == u"MON" || f == u"MONTH" || f == u"RM") {
        p.day = 1;
        p.hour = p.minute = p.second = 0;
        if (round && orig.day >= 16)
            p.month == 12 ? (p.month = 1, ++p.year) : ++p.month;
    } else if (f == u"YYYY" || f == u"YYY" || f == u"YY" || f == u"Y" || f == u"YEAR" || f == u"RRRR" || f == u"RR") {
        p.day = p.month = 1;
        p.hour = p.minute = p.second = 0;
        if (round && orig.month >= 7)
            ++p.year;
    } else if (f == u"Q") {
        p.month = (p.month - 1) / 3 * 3 + 1;
        p.day = 1;
        p.hour = p.minute = p.second = 0;
    } else if (f == u"HH" || f == u"HH12" || f == u"HH24") {
        p.minute = p.second = 0;
        if (round && orig.minute >= 30)
            return oracle::wholeSeconds(joinDate(p) + 1.0 / 24);
    } else if (f == u"MI") {
        p.second = 0;
        if (round && orig.second >= 30)
            return oracle::wholeSeconds(joinDate(p) + 1.0 / 1440);
    } else {
        raise("ORA-01898: too many precision specifiers");
    }
    return joinDate(p);
}

// ---------------------------------------------------------------- number format models

QString formatNumber(double x, const QString& fmtIn)
{
    QString fmt = fmtIn.toUpper();
    bool fm = false;
    if (fmt.startsWith(QLatin1String("FM"))) {
        fm = true;
        fmt.remove(0, 2);
    }
    bool leadingS = false, trailingS = false, trailingMI = false;
    if (fmt.startsWith(u'S')) {
        leadingS = true;
        fmt.remove(0, 1);
    }
    if (fmt.endsWith(QLatin1String("MI"))) {
        trailingMI = true;
        fmt.chop(2);
    } else if (fmt.endsWith(u'S')) {
        trailingS = true;
        fmt.chop(1);
    }
    int decPos = -1;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == u'.' || c == u'D') {
            if (decPos >= 0)
                raise("ORA-01481: invalid number format model");
            decPos = i;
        } else if (!(c == u'9' || c == u'0' || c == u',' || c == u'G' || (decPos < 0 && c == u'$'))) {
            raise("ORA-01481: invalid number format model");
        }
    }
    fmt.remove(u'$');
    const QString intPat = decPos >= 0 ? fmt.left(decPos) : fmt;
    const QString decPat = decPos >= 0 ? fmt.mid(decPos + 1) : QString();
    for (QChar c : decPat)
        if (c != u'9' && c != u'0')
            raise("ORA-01481: invalid number format model");
    const int nDec = int(decPat.size());
    int nInt = 0;
    for (QChar c : intPat)
        if (c == u'9' || c == u'0')
            ++nInt;

    if (!std::isfinite(x))
        raise("ORA-01426: numeric overflow");
    const bool negative = x < 0;
    const QString digits = QString::fromStdString(OracleNumber::fromDouble(std::fabs(x)).fixedDigits(nDec));
    QString intDigits = nDec ? digits.left(digits.indexOf(u'.')) : digits;
    QString decDigits = nDec ? digits.mid(digits.indexOf(u'.') + 1) : QString();
    if (intDigits == u"0")
        intDigits.clear();
    const int width = int(fmtIn.size()) + 1 - (fm ? 2 : 0) - (trailingMI ? 1 : 0);
    if (intDigits.size() > nInt)
        return QString(std::max(width, 2), u'#');
    const int firstZero = int(intPat.indexOf(u'0'));
    // Zero with only 9 positions and no decimals still prints one digit.
    if (intDigits.isEmpty() && nDec == 0 && firstZero < 0 && nInt > 0)
        intDigits = QStringLiteral("0");

    QString intOut;
    int d = int(intDigits.size()) - 1;
    bool printedAll = false;
    for (int i = int(intPat.size()) - 1; i >= 0; --i) {
        const QChar c = intPat[i];
        if (c == u'9' || c == u'0') {
            if (d >= 0)
                intOut.prepend(intDigits[d--]);
            else if (firstZero >= 0 && i >= firstZero)
                intOut.prepend(u'0');
            else {
                intOut.prepend(u' ');
                printedAll = true;
            }
        } else {
            // A group separator shows only between digits that are printed.
            const bool digitLeft = d >= 0 || (firstZero >= 0 && i > firstZero);
            intOut.prepend(digitLeft && !printedAll ? (c == u'G' ? nlsGroup() : QChar(u',')) : QChar(u' '));
        }
    }
    QString decOut;
    if (decPos >= 0) {
        decOut = (fmt[decPos] == u'D' ? nlsDecimal() : QChar(u'.')) + decDigits;
        if (fm) {
            int keep = int(decOut.size());
            for (int i = nDec - 1; i >= 0 && decPat[i] == u'9' && decOut[i + 1] == u'0'; --i)
                keep = i + 1;
            decOut.truncate(keep);
        }
    }
    QString body = intOut + decOut;
    int firstNonBlank = 0;
    while (firstNonBlank < body.size() && body[firstNonBlank] == u' ')
        ++firstNonBlank;
    const QString sign = negative ? QStringLiteral("-") : (leadingS || trailingS ? QStringLiteral("+") : QString());
    QString result;
    if (trailingMI)
        result = QStringLiteral(" ") + body + (negative ? QStringLiteral("-") : QStringLiteral(" "));
    else if (trailingS)
        result = QStringLiteral(" ") + body + sign;
    else if (leadingS)
        result = body.left(firstNonBlank) + sign + body.mid(firstNonBlank);
    else
        result = body.left(firstNonBlank) + (negative ? QStringLiteral("-") : QStringLiteral(" ")) + body.mid(firstNonBlank);
    if (fm)
        result = result.trimmed();
    return result;
}

// ---------------------------------------------------------------- the SQL functions

using Impl = void (*)(sqlite3_context*, int, sqlite3_value**);

template <Impl F>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        F(ctx, argc, argv);
    } catch (const Failure& f) {
        sqlite3_result_error(ctx, f.text, -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QString s;
    for (int i = 0; i < argc; ++i)
        if (!isNull(argv[i]))
            s += valueText(argv[i]);
    resultText(ctx, s);
}

void fnDiv(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const double b = numberArg(argv[1]);
    if (b == 0)
        raise("ORA-01476: divisor is equal to zero");
    resultNumber(ctx, numberArg(argv[0]) / b);
}

void fnMod(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const double m = numberArg(argv[0]), n = numberArg(argv[1]);
    if (!std::isfinite(m) || !std::isfinite(n))
        return resultNumber(ctx, std::fmod(m, n));
    resultNumber(ctx, OracleNumber::mod(OracleNumber::fromDouble(m), OracleNumber::fromDouble(n)).toDouble());
}

template <OracleNumber::Cut How>
void fnCut(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultNumber(ctx, cutNumber(numberArg(argv[0]), argc > 1 ? numberArg(argv[1]) : 0, How));
}

void fnTruncDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, truncDate(numberArg(argv[0]), argc > 1 ? textOf(argv[1]) : QString(), false));
}

void fnRoundDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, truncDate(numberArg(argv[0]), argc > 1 ? textOf(argv[1]) : QString(), true));
}

// Oracle's AL32UTF8 counts a character outside the basic plane (an emoji, say) as one, where
// UTF-16 takes two units: SUBSTR, INSTR, LENGTH and the pads count in code points.
std::u32string characters(const QString& s)
{
    const QList<uint> units = s.toUcs4();
    return std::u32string(units.begin(), units.end());
}

QString textOfCharacters(const std::u32string& c)
{
    return QString::fromUcs4(c.data(), qsizetype(c.size()));
}

void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const std::u32string s = characters(valueText(argv[0]));
    qint64 start = qint64(std::trunc(numberArg(argv[1])));
    const qint64 n = qint64(s.size());
    // Oracle: 0 counts as 1; a negative start counts back from the end.
    if (start == 0)
        start = 1;
    if (start < 0)
        start = n + start + 1;
    if (start < 1 || start > n)
        return sqlite3_result_null(ctx);
    qint64 len = n - start + 1;
    if (argc > 2) {
        const double l = std::trunc(numberArg(argv[2]));
        if (l < 1)
            return sqlite3_result_null(ctx);
        len = std::min<qint64>(len, qint64(std::min(l, 1e9)));
    }
    resultText(ctx, textOfCharacters(s.substr(size_t(start - 1), size_t(len))));
}

void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const std::u32string s = characters(valueText(argv[0])), sub = characters(valueText(argv[1]));
    const qint64 pos = argc > 2 ? qint64(numberArg(argv[2])) : 1;
    const qint64 occ = argc > 3 ? qint64(numberArg(argv[3])) : 1;
    if (pos == 0 || occ < 1)
        raise("ORA-01428: argument is out of range");
    if (sub.empty() || s.empty())
        return sqlite3_result_null(ctx);
    const qint64 n = qint64(s.size());
    qint64 found = 0, at = -1;
    if (pos > 0) {
        qint64 from = pos - 1;
        while (found < occ && from <= n) {
            const size_t k = s.find(sub, size_t(from));
            at = k == std::u32string::npos ? -1 : qint64(k);
            if (at < 0)
                break;
            ++found;
            from = at + 1;
        }
    } else {
        qint64 from = n + pos;
        while (found < occ && from >= 0) {
            const size_t k = s.rfind(sub, size_t(from));
            at = k == std::u32string::npos ? -1 : qint64(k);
            if (at < 0)
                break;
            ++found;
            from = at - 1;
        }
    }
    sqlite3_result_int64(ctx, found == occ && at >= 0 ? at + 1 : 0);
}

void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    QString s = valueText(argv[0]);
    if (isNull(argv[1]))
        return resultText(ctx, s);
    const QString from = valueText(argv[1]);
    const QString to = argc > 2 && !isNull(argv[2]) ? valueText(argv[2]) : QString();
    resultText(ctx, from.isEmpty() ? s : s.replace(from, to));
}

void fnLength(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const std::u32string s = characters(valueText(argv[0]));
    if (s.empty())
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, qint64(s.size()));
}

void fnUpper(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, valueText(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, valueText(argv[0]).toLower());
}

void fnInitcap(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    QString s = valueText(argv[0]).toLower();
    bool start = true;
    for (QChar& c : s) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = !c.isLetterOrNumber();
    }
    resultText(ctx, s);
}

QString trimSet(const QString& s, const QString& set, bool left, bool right)
{
    int b = 0, e = int(s.size());
    if (left)
        while (b < e && set.contains(s[b]))
            ++b;
    if (right)
        while (e > b && set.contains(s[e - 1]))
            --e;
    return s.mid(b, e - b);
}

template <bool Left, bool Right>
void fnTrimT(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, trimSet(valueText(argv[0]), argc > 1 ? valueText(argv[1]) : QStringLiteral(" "), Left, Right));
}

template <bool Left>
void fnPadT(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const std::u32string s = characters(valueText(argv[0]));
    const double nd = std::trunc(numberArg(argv[1]));
    if (nd < 1)
        return sqlite3_result_null(ctx);
    const size_t n = size_t(std::min(nd, 4000.0));
    const std::u32string pad = characters(argc > 2 ? valueText(argv[2]) : QStringLiteral(" "));
    if (pad.empty())
        return sqlite3_result_null(ctx);
    if (s.size() >= n)
        return resultText(ctx, textOfCharacters(s.substr(0, n)));
    std::u32string fill;
    while (fill.size() < n - s.size())
        fill += pad;
    fill.resize(n - s.size());
    resultText(ctx, textOfCharacters(Left ? fill + s : s + fill));
}

void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const int t = sqlite3_value_type(argv[0]);
    if (argc == 1 || (t != SQLITE_INTEGER && t != SQLITE_FLOAT && !parseNumber(textOf(argv[0]))))
        return resultText(ctx, valueText(argv[0]));
    resultText(ctx, formatNumber(numberArg(argv[0]), textOf(argv[1])));
}

void fnToCharDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const double d = numberArg(argv[0]);
    resultText(ctx, argc > 1 ? formatDate(d, textOf(argv[1])) : defaultDateText(d));
}

double asDate(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
        return oracle::wholeSeconds(numberArg(v));
    const QString s = textOf(v).trimmed();
    // The session's date format, with the time when the text has one (as the library writes).
    if (s.count(u':') >= 2)
        return parseDate(s, nlsDateFormat() + QStringLiteral(" HH24:MI:SS"));
    if (s.count(u':') == 1)
        return parseDate(s, nlsDateFormat() + QStringLiteral(" HH24:MI"));
    return parseDate(s, nlsDateFormat());
}

void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString s = valueText(argv[0]);
    if (s.trimmed().isEmpty())
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, argc > 1 ? parseDate(s, textOf(argv[1])) : asDate(argv[0]));
}

void fnAsDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv) || valueText(argv[0]).trimmed().isEmpty())
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, asDate(argv[0]));
}

void fnToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || valueText(argv[0]).trimmed().isEmpty())
        return sqlite3_result_null(ctx);
    resultNumber(ctx, numberArg(argv[0]));
}

void fnAddMonths(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    DateParts p = splitDate(numberArg(argv[0]));
    const bool lastDay = p.day == QDate(p.year, p.month, 1).daysInMonth();
    int total = p.year * 12 + (p.month - 1) + int(numberArg(argv[1]));
    p.year = total / 12;
    p.month = total % 12 + 1;
    const int dim = QDate(p.year, p.month, 1).daysInMonth();
    // Oracle: the last day of a month maps to the last day of the target month.
    if (lastDay || p.day > dim)
        p.day = dim;
    sqlite3_result_double(ctx, joinDate(p));
}

void fnLastDay(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    DateParts p = splitDate(numberArg(argv[0]));
    p.day = QDate(p.year, p.month, 1).daysInMonth();
    sqlite3_result_double(ctx, joinDate(p));
}

void fnMonthsBetween(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const double a = numberArg(argv[0]), b = numberArg(argv[1]);
    const DateParts pa = splitDate(a), pb = splitDate(b);
    const double months = (pa.year - pb.year) * 12.0 + (pa.month - pb.month);
    const bool lastA = pa.day == QDate(pa.year, pa.month, 1).daysInMonth();
    const bool lastB = pb.day == QDate(pb.year, pb.month, 1).daysInMonth();
    if (pa.day == pb.day || (lastA && lastB))
        return resultNumber(ctx, months);
    const double fa = pa.day + rtl::TimeOf(a), fb = pb.day + rtl::TimeOf(b);
    sqlite3_result_double(ctx, months + (fa - fb) / 31.0);
}

void fnAsNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    fnToNumber(ctx, argc, argv);
}

void fnWholeSeconds(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, oracle::wholeSeconds(numberArg(argv[0])));
}

// A scalar sub-query's value, given the number of its rows (two when there are more).
void fnSingleRow(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_int64(argv[0]) > 1)
        raise("ORA-01427: single-row subquery returns more than one row");
    sqlite3_result_value(ctx, argv[1]);
}

void fnSysdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_double(ctx, static_cast<const SessionValues*>(sqlite3_user_data(ctx))->currentDate());
}

void fnUser(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, static_cast<const SessionValues*>(sqlite3_user_data(ctx))->currentUser());
}

// ---------------------------------------------------------------- SUM

// Oracle's SUM adds decimals exactly; SQLite's adds doubles one after the other, so a thousand
// times 0.1 comes to 99.99999999999859 and prints so where a field shows every digit. Here the
// doubles are added with a running compensation (Neumaier), which keeps the sum within about one
// binary digit of their exact sum, and the result is taken at 15 significant digits: for
// summands of one sign the error stays under half a unit of the 15th digit, so the sum is the
// decimal Oracle gives whenever that has 15 digits or fewer.
struct SumState {
    double sum;
    double compensation;
    sqlite3_int64 count;  // values added, NULLs left out; a window's frame also takes them away
};

void addToSum(SumState& s, double x)
{
    const double t = s.sum + x;
    s.compensation += std::fabs(s.sum) >= std::fabs(x) ? (s.sum - t) + x : (x - t) + s.sum;
    s.sum = t;
}

SumState* sumState(sqlite3_context* ctx)
{
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!s)
        throw std::bad_alloc();
    return s;  // zeroed by SQLite on first use
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return;
    SumState& s = *sumState(ctx);
    addToSum(s, numberArg(argv[0]));
    ++s.count;
}

void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return;
    SumState& s = *sumState(ctx);
    addToSum(s, -numberArg(argv[0]));
    --s.count;
}

void sumValue(sqlite3_context* ctx)
{
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->count == 0)
        return sqlite3_result_null(ctx);
    const double total = s->sum + s->compensation;
    resultNumber(ctx, std::isfinite(total) ? OracleNumber::fromDouble(total).toDouble() : total);
}

// A function the SQLite emitter prints by its name, and its implementation.
struct Implementation {
    const char* name;
    int minArgs;
    int maxArgs;         // -1: any number
    Impl function;
    bool deterministic;  // false only for what reads the clock
};

// Oracle's functions the emitter prints as calls of these, and its own helpers: '||' reads NULL
// as '' and a date in the session's format; '/' divides exactly and refuses zero; the date
// variants of TRUNC, ROUND and TO_CHAR; the implicit conversions of a text into a DATE or NUMBER
// by the session's formats; the single-row check of a scalar sub-query; whole seconds after date
// arithmetic; sysdate and user.
const Implementation implementations[] = {
    {"ORA_TRUNC", 1, 2, guarded<fnCut<OracleNumber::Cut::TowardZero>>, true},
    {"ORA_ROUND", 1, 2, guarded<fnCut<OracleNumber::Cut::HalfAwayFromZero>>, true},
    {"ORA_SUBSTR", 2, 3, guarded<fnSubstr>, true},
    {"ORA_REPLACE", 2, 3, guarded<fnReplace>, true},
    {"ORA_TRIM", 1, 1, guarded<fnTrimT<true, true>>, true},
    {"ORA_LTRIM", 1, 2, guarded<fnTrimT<true, false>>, true},
    {"ORA_RTRIM", 1, 2, guarded<fnTrimT<false, true>>, true},
    {"ORA_UPPER", 1, 1, guarded<fnUpper>, true},
    {"ORA_LOWER", 1, 1, guarded<fnLower>, true},
    {"ORA_INITCAP", 1, 1, guarded<fnInitcap>, true},
    {"ORA_LPAD", 2, 3, guarded<fnPadT<true>>, true},
    {"ORA_RPAD", 2, 3, guarded<fnPadT<false>>, true},
    {"ORA_LENGTH", 1, 1, guarded<fnLength>, true},
    {"ORA_INSTR", 2, 4, guarded<fnInstr>, true},
    {"ORA_TO_CHAR", 1, 2, guarded<fnToChar>, true},
    {"ORA_TO_DATE", 1, 2, guarded<fnToDate>, true},
    {"ORA_TO_NUMBER", 1, 2, guarded<fnToNumber>, true},
    {"ORA_ADD_MONTHS", 2, 2, guarded<fnAddMonths>, true},
    {"ORA_LAST_DAY", 1, 1, guarded<fnLastDay>, true},
    {"ORA_MONTHS_BETWEEN", 2, 2, guarded<fnMonthsBetween>, true},
    {"ORA_MOD", 2, 2, guarded<fnMod>, true},
    {"ORA_FLOOR", 1, 1, guarded<fnCut<OracleNumber::Cut::Down>>, true},
    {"ORA_CEIL", 1, 1, guarded<fnCut<OracleNumber::Cut::Up>>, true},
    {"ORA_CONCAT", 1, -1, guarded<fnConcat>, true},
    {"ORA_DIV", 2, 2, guarded<fnDiv>, true},
    {"ORA_TRUNC_DATE", 1, 2, guarded<fnTruncDate>, true},
    {"ORA_ROUND_DATE", 1, 2, guarded<fnRoundDate>, true},
    {"ORA_TO_CHAR_DATE", 1, 2, guarded<fnToCharDate>, true},
    {"ORA_AS_DATE", 1, 1, guarded<fnAsDate>, true},
    {"ORA_AS_NUMBER", 1, 1, guarded<fnAsNumber>, true},
    {"ORA_SINGLE_ROW", 2, 2, guarded<fnSingleRow>, true},
    {"ORA_WHOLE_SECONDS", 1, 1, guarded<fnWholeSeconds>, true},
    {"ORA_SYSDATE", 0, 0, fnSysdate, false},
    {"ORA_USER", 0, 0, fnUser, true},
};

}  // namespace

void registerOracleFunctions(sqlite3* db, const SessionValues& session)
{
    for (const Implementation& b : implementations) {
        const int flags = SQLITE_UTF8 | (b.deterministic ? SQLITE_DETERMINISTIC : 0);
        auto* data = const_cast<SessionValues*>(&session);
        if (b.maxArgs < 0)
            sqlite3_create_function_v2(db, b.name, -1, flags, data, b.function, nullptr, nullptr, nullptr);
        for (int n = b.minArgs; n <= b.maxArgs; ++n)
            sqlite3_create_function_v2(db, b.name, n, flags, data, b.function, nullptr, nullptr, nullptr);
    }
    sqlite3_create_window_function(db, "ORA_SUM", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, guarded<sumStep>,
                                   sumValue, sumValue, guarded<sumInverse>, nullptr);
    // Oracle's LIKE tells capitals from small letters; SQLite's does not unless told.
    sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
}

}  // namespace db::sqlite
