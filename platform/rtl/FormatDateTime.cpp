#include "rtl/FormatDateTime.h"

#include "rtl/FormatSettings.h"

#include <array>

namespace rtl {
namespace {

const std::array<const char*, 7> ShortDayNames = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const std::array<const char*, 7> LongDayNames = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                                 "quinta-feira", "sexta-feira", "sábado"};
const std::array<const char*, 12> ShortMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                     "jul", "ago", "set", "out", "nov", "dez"};
const std::array<const char*, 12> LongMonthNames = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                                    "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};

QString number(int value, int minDigits)
{
    return QStringLiteral("%1").arg(value, minDigits, 10, QLatin1Char('0'));
}

struct Parts {
    int year, month, day, hour, min, sec, msec, dayOfWeek;
};

class Formatter {
public:
    explicit Formatter(TDateTime value)
    {
        DecodeDate(value, p_.year, p_.month, p_.day);
        DecodeTime(value, p_.hour, p_.min, p_.sec, p_.msec);
        p_.dayOfWeek = toQDate(value).dayOfWeek() % 7;  // Qt: Monday 1 .. Sunday 7
        // The original runtime looks at the whole seconds only: a moment less than a second past
        // midnight prints as the date alone.
        hasTime_ = p_.hour || p_.min || p_.sec;
    }

    void append(const QString& picture)
    {
        qsizetype i = 0;
        while (i < picture.size()) {
            const QChar c = picture[i];
            const char16_t token = c.toUpper().unicode();
            qsizetype count = 1;
            while (i + count < picture.size() && picture[i + count].toUpper() == token)
                ++count;

            if (token == u'\'' || token == u'"') {
                const qsizetype close = picture.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? picture.size() : close;
                out_ += picture.mid(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            char16_t letter = token;
            if (letter >= u'A' && letter <= u'Z') {
                // An M right after an hour specifier means minutes.
                if (letter == u'M' && lastLetter_ == u'H')
                    letter = u'N';
                lastLetter_ = letter;
            }
            i += appendToken(letter, count, c);
        }
    }

    QString result() const { return out_; }

private:
    // Appends one specifier run and returns how many picture characters it consumed.
    qsizetype appendToken(char16_t letter, qsizetype count, QChar original)
    {
        switch (letter) {
        case u'D':
            if (count >= 5) {
                append(formatSettings().shortDateFormat);
                return 5;
            }
            if (count == 4)
                out_ += QString::fromUtf8(LongDayNames[p_.dayOfWeek]);
            else if (count == 3)
                out_ += QString::fromUtf8(ShortDayNames[p_.dayOfWeek]);
            else
                out_ += number(p_.day, static_cast<int>(count));
            return count;
        case u'M':
            if (count >= 4)
                out_ += QString::fromUtf8(LongMonthNames[p_.month - 1]);
            else if (count == 3)
                out_ += QString::fromUtf8(ShortMonthNames[p_.month - 1]);
            else
                out_ += number(p_.month, static_cast<int>(count));
            return std::min<qsizetype>(count, 4);
        case u'Y':
            out_ += count <= 2 ? number(p_.year % 100, 2) : number(p_.year, 4);
            return count;
        case u'H':
            out_ += number(p_.hour, static_cast<int>(std::min<qsizetype>(count, 2)));
            return std::min<qsizetype>(count, 2);
        case u'N':
            out_ += number(p_.min, static_cast<int>(std::min<qsizetype>(count, 2)));
            return std::min<qsizetype>(count, 2);
        case u'S':
            out_ += number(p_.sec, static_cast<int>(std::min<qsizetype>(count, 2)));
            return std::min<qsizetype>(count, 2);
        case u'Z':
            out_ += number(p_.msec, count >= 3 ? 3 : 1);
            return std::min<qsizetype>(count, 3);
        case u'C':
            append(formatSettings().shortDateFormat);
            if (hasTime_) {
                out_ += u' ';
                append(formatSettings().longTimeFormat);
            }
            return 1;
        case u'/':
            out_ += formatSettings().dateSeparator;
            return 1;
        case u':':
            out_ += formatSettings().timeSeparator;
            return 1;
        default:
            out_ += original;
            return 1;
        }
    }

    Parts p_{};
    bool hasTime_ = false;
    char16_t lastLetter_ = 0;
    QString out_;
};

}  // namespace

QString FormatDateTime(const QString& picture, TDateTime value)
{
    Formatter formatter(value);
    formatter.append(picture);
    return formatter.result();
}

QString DateToStr(TDateTime value)
{
    return FormatDateTime(formatSettings().shortDateFormat, value);
}

QString DateTimeToStr(TDateTime value)
{
    return FormatDateTime(QStringLiteral("c"), value);
}

}  // namespace rtl
