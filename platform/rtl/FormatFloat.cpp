#include "rtl/FormatFloat.h"

#include "rtl/FormatSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <memory>

namespace rtl {

namespace {

// The original runtime converted through the 80-bit extended type, good for 18 significant
// digits, and every picture rounds again from those digits: 2.675 stays 2.67499999999999982 and
// prints "2,67", while 0.0115 (0.0114999999999999998) prints "0,011" with "0.000".
constexpr int kPictureDigits = 18;
// FloatToStr promises no more than a double holds for sure, but it rounds in two steps, first to
// the 17 digits that tell every double apart, then to 15: 2145129281973204992 has the 17 digits
// 21451292819732050 and prints 2,14512928197321E18.
constexpr int kGeneralDigits = 15;
constexpr int kGeneralFirstDigits = 17;
// Where a picture gives way to the general text, the 15 digits come from the value itself (ties
// away from zero) instead: 1.87859226028792497e27 prints 1,87859226028792E27 there. Forty digits
// are enough to tell a true tie from a near one.
constexpr int kFallbackFirstDigits = 40;
// A value with more integer digits than this ignores its picture (the runtime printed the general
// text rather than invent digits past its precision).
constexpr int kMaxPictureIntegerDigits = 17;
// FloatToStr keeps plain notation down to 0,00001.
constexpr int kMinGeneralExponent = -5;

// A magnitude as decimal digits without trailing zeros: 0.d1d2d3... times 10^point. Zero has
// no digits. Past its digits the number reads as zeros, so `at` may be asked for any index.
struct Decimal {
    char digits[kFallbackFirstDigits + 1];
    int count = 0;
    int point = 0;

    bool isZero() const { return count == 0; }
    char at(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }

    void dropTrailingZeros()
    {
        while (count > 0 && digits[count - 1] == '0')
            --count;
        if (count == 0)
            point = 0;
    }

    // Half away from zero: on a magnitude that is "up on a 5".
    void keepDigits(int keep)
    {
        if (keep >= count)
            return;
        if (keep < 0) {
            count = 0;
            point = 0;
            return;
        }
        const bool up = digits[keep] >= '5';
        count = keep;
        if (!up) {
            dropTrailingZeros();
            return;
        }
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9')
            --i;
        if (i < 0) {
            digits[0] = '1';
            count = 1;
            ++point;
            return;
        }
        ++digits[i];
        count = i + 1;
    }
};

Decimal toDecimal(double magnitude, int significant)
{
    // to_chars rounds correctly to the digits asked for: "d.ddd...e+xx".
    char text[kFallbackFirstDigits + 16];
    const char* end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, significant - 1).ptr;
    Decimal d;
    const char* p = text;
    d.digits[d.count++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p)
            d.digits[d.count++] = *p;
    ++p;
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    for (; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    d.point = (negativeExponent ? -exponent : exponent) + 1;
    d.dropTrailingZeros();
    return d;
}

// Built on the stack and turned into a QString once; only unusually long pictures need the heap.
class Output {
public:
    explicit Output(qsizetype capacity)
    {
        if (capacity > qsizetype(std::size(local_))) {
            heap_ = std::make_unique<char16_t[]>(capacity);
            text_ = heap_.get();
        }
    }
    void put(char16_t c) { text_[size_++] = c; }
    void put(QChar c) { text_[size_++] = c.unicode(); }
    QString text() const { return QString(reinterpret_cast<const QChar*>(text_), size_); }

private:
    char16_t local_[160];
    std::unique_ptr<char16_t[]> heap_;
    char16_t* text_ = local_;
    qsizetype size_ = 0;
};

QString generalText(double value, int firstDigits)
{
    if (std::isnan(value))
        return QStringLiteral("Nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("+Inf") : QStringLiteral("-Inf");

    Decimal d = toDecimal(std::fabs(value), firstDigits);
    d.keepDigits(kGeneralDigits);
    if (d.isZero())
        return QStringLiteral("0");

    const QChar decimalSeparator = formatSettings().decimalSeparator;
    Output out(48);
    if (value < 0)
        out.put(u'-');
    const int exponent = d.point - 1;
    if (exponent >= kGeneralDigits || exponent < kMinGeneralExponent) {
        out.put(char16_t(d.digits[0]));
        if (d.count > 1) {
            out.put(decimalSeparator);
            for (int i = 1; i < d.count; ++i)
                out.put(char16_t(d.digits[i]));
        }
        out.put(u'E');
        if (exponent < 0)
            out.put(u'-');
        char text[12];
        const char* digitsEnd = std::to_chars(text, text + sizeof text, std::abs(exponent)).ptr;
        for (const char* q = text; q < digitsEnd; ++q)
            out.put(char16_t(*q));
    } else if (d.point <= 0) {
        out.put(u'0');
        out.put(decimalSeparator);
        for (int i = d.point; i < 0; ++i)
            out.put(u'0');
        for (int i = 0; i < d.count; ++i)
            out.put(char16_t(d.digits[i]));
    } else {
        for (int i = 0; i < d.point; ++i)
            out.put(char16_t(d.at(i)));
        if (d.count > d.point) {
            out.put(decimalSeparator);
            for (int i = d.point; i < d.count; ++i)
                out.put(char16_t(d.digits[i]));
        }
    }
    return out.text();
}

bool isQuote(char16_t c)
{
    return c == u'\'' || c == u'"';
}

// The closing quote of the literal opened at p, or end when it is never closed.
const char16_t* closingQuote(const char16_t* p, const char16_t* end)
{
    const char16_t quote = *p;
    for (++p; p < end && *p != quote; ++p) {
    }
    return p;
}

// "E+0", "e-00": the length of an exponent marker at p, zeros included, or 0. Without a zero after
// the sign the letters are plain text.
int exponentMarker(const char16_t* p, const char16_t* end)
{
    if ((*p != u'E' && *p != u'e') || end - p < 3 || (p[1] != u'+' && p[1] != u'-') || p[2] != u'0')
        return 0;
    const char16_t* q = p + 2;
    while (q < end && *q == u'0')
        ++q;
    return int(q - p);
}

// What a section asks for, gathered before anything is printed.
struct Layout {
    int intCount = 0;     // digit placeholders before the decimal point
    int intRequired = 0;  // of those, every one from the first "0" on
    int decCount = 0;     // digit placeholders after it: the decimals the value is rounded to
    int decRequired = 0;  // up to the last "0" after the point
    int expMarkers = 0;   // "E+00" and the like; with one, the exponent form is on
    int expDigits = 0;    // the runtime pads every exponent to the zeros of all markers together
    bool grouping = false;
};

Layout readLayout(const char16_t* begin, const char16_t* end)
{
    Layout layout;
    int firstIntZero = -1;
    bool afterPoint = false;
    for (const char16_t* p = begin; p < end; ++p) {
        const char16_t c = *p;
        if (isQuote(c)) {
            p = closingQuote(p, end);
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++layout.decCount;
                if (c == u'0')
                    layout.decRequired = layout.decCount;
            } else {
                if (c == u'0' && firstIntZero < 0)
                    firstIntZero = layout.intCount;
                ++layout.intCount;
            }
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            layout.grouping = true;
        } else if (const int marker = exponentMarker(p, end)) {
            layout.expDigits += marker - 2;
            ++layout.expMarkers;
            p += marker - 1;
        }
    }
    if (firstIntZero >= 0)
        layout.intRequired = layout.intCount - firstIntZero;
    return layout;
}

QString formatSection(const char16_t* begin, const char16_t* end, double value, bool minus)
{
    const Layout layout = readLayout(begin, end);
    const bool scientific = layout.expMarkers > 0;

    Decimal d = toDecimal(std::fabs(value), kPictureDigits);
    if (!scientific && d.point > kMaxPictureIntegerDigits)
        return generalText(value, kFallbackFirstDigits);

    // point: where the printed decimal point falls among d's digits.
    int point = 0;
    int intDigits = 0;
    int exponent = 0;
    int decimals = 0;
    if (scientific) {
        // The mantissa fills every integer placeholder, so the exponent follows from their count.
        // A mantissa rounded away entirely still shows the exponent of the value.
        exponent = d.isZero() ? 0 : d.point - layout.intCount;
        d.keepDigits(layout.intCount + layout.decCount);
        if (!d.isZero())
            exponent = d.point - layout.intCount;
        point = layout.intCount;
        intDigits = layout.intCount;
        decimals = d.isZero() ? layout.decRequired : std::clamp(d.count - point, layout.decRequired, layout.decCount);
    } else {
        d.keepDigits(d.point + layout.decCount);
        point = d.point;
        intDigits = std::max(d.isZero() ? 0 : d.point, layout.intRequired);
        if (!d.isZero())
            decimals = std::clamp(d.count - point, layout.decRequired, layout.decCount);
        else
            // The runtime keeps every decimal of a value that only rounds to zero (",00" for 0,004
            // with "#.##"), while a true zero keeps only the required ones.
            decimals = value != 0 ? layout.decCount : layout.decRequired;
    }
    const int padding = intDigits - (point > 0 ? std::min(point, intDigits) : 0);

    const FormatSettings& settings = formatSettings();
    const QChar decimalSeparator = settings.decimalSeparator;
    const QChar thousandSeparator = settings.thousandSeparator;

    const qsizetype length = end - begin;
    Output out(2 * length + 2 * intDigits + 32 + layout.expMarkers * (layout.expDigits + 16));
    if (minus)
        out.put(u'-');

    auto putIntDigits = [&](int first, int last) {
        for (int j = std::max(first, 0); j <= last; ++j) {
            out.put(char16_t(j < padding ? '0' : d.at(j - padding)));
            if (layout.grouping && j < intDigits - 1 && (intDigits - 1 - j) % 3 == 0)
                out.put(thousandSeparator);
        }
    };

    // Integer digits beyond the placeholders all go to the first one.
    const int offset = intDigits - layout.intCount;
    int intPlace = 0;
    int decPlace = 0;
    bool afterPoint = false;
    for (const char16_t* p = begin; p < end; ++p) {
        const char16_t c = *p;
        if (isQuote(c)) {
            const char16_t* close = closingQuote(p, end);
            for (++p; p < close; ++p)
                if (!isQuote(*p))
                    out.put(*p);
            p = close;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                // The separator (and, with no integer placeholder, the integer digits) goes with
                // the first decimal, after any text between the point and it.
                if (decPlace == 0) {
                    if (layout.intCount == 0)
                        putIntDigits(0, intDigits - 1);
                    if (decimals > 0)
                        out.put(decimalSeparator);
                }
                if (decPlace < decimals)
                    out.put(char16_t(d.at(point + decPlace)));
                ++decPlace;
            } else {
                putIntDigits(intPlace == 0 ? 0 : intPlace + offset, intPlace + offset);
                ++intPlace;
            }
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            // Only turns grouping on, which readLayout saw.
        } else if (const int marker = exponentMarker(p, end)) {
            out.put(c);
            if (exponent < 0 || p[1] == u'+')
                out.put(char16_t(exponent < 0 ? u'-' : u'+'));
            char text[12];
            const char* digitsEnd = std::to_chars(text, text + sizeof text, std::abs(exponent)).ptr;
            for (int pad = layout.expDigits - int(digitsEnd - text); pad > 0; --pad)
                out.put(u'0');
            for (const char* q = text; q < digitsEnd; ++q)
                out.put(char16_t(*q));
            p += marker - 1;
        } else {
            out.put(c);
        }
    }
    return out.text();
}

}  // namespace

QString FormatFloat(const QString& picture, double value)
{
    if (!std::isfinite(value))
        return generalText(value, kFallbackFirstDigits);

    // Sections "positive;negative;zero"; a ";" inside quotes is text.
    const char16_t* begin = reinterpret_cast<const char16_t*>(picture.constData());
    const char16_t* end = begin + picture.size();
    const char16_t* sectionBegin[3] = {begin, end, end};
    const char16_t* sectionEnd[3] = {end, end, end};
    int sections = 1;
    for (const char16_t* p = begin; p < end; ++p) {
        if (isQuote(*p)) {
            p = closingQuote(p, end);
            if (p == end)
                break;
        } else if (*p == u';') {
            sectionEnd[sections - 1] = p;
            if (sections == 3)
                break;
            sectionBegin[sections++] = p + 1;
        }
    }

    int section = 0;
    bool minus = false;
    if (value < 0) {
        if (sections >= 2)
            section = 1;
        else
            minus = true;
    } else if (value == 0 && sections >= 3) {
        section = 2;
    }
    if (sectionBegin[section] == sectionEnd[section])
        return generalText(value, kFallbackFirstDigits);
    return formatSection(sectionBegin[section], sectionEnd[section], value, minus);
}

QString FloatToStr(double value)
{
    return generalText(value, kGeneralFirstDigits);
}

}  // namespace rtl
