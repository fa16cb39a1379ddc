// The engine's regional settings (the session's date format and number separators) are the
// process's format settings: one place, read when a statement runs.
#include "DbFixture.h"

#include "rtl/FormatSettings.h"

namespace {

class RegionalSettings : public DbFixture {
protected:
    void TearDown() override
    {
        rtl::formatSettings() = saved;
        DbFixture::TearDown();
    }

    QString value(const QString& expression)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("select ") + expression + QStringLiteral(" X from dual"));
        q.Open();
        return q.FieldByName(QStringLiteral("X")).AsString();
    }

    const rtl::FormatSettings saved = rtl::formatSettings();
};

TEST_F(RegionalSettings, dateFormatAndSeparatorsComeFromTheProcessFormatSettings)
{
    rtl::FormatSettings brazil;  // the defaults: what the library sets and the ERP's server uses
    rtl::FormatSettings iso;
    iso.decimalSeparator = u'.';
    iso.thousandSeparator = u',';
    iso.dateSeparator = u'-';
    iso.shortDateFormat = QStringLiteral("yyyy/mm/dd");  // "/" is the date separator, "-" here

    struct Case {
        const char* name;
        const rtl::FormatSettings& settings;
        const char* expression;
        const char* expected;
    } cases[] = {
        {"a date as text, Brazil", brazil, "to_char(to_date('15/03/2024 10:30', 'DD/MM/YYYY HH24:MI'))", "15/03/2024"},
        {"a date as text, ISO", iso, "to_char(to_date('15/03/2024 10:30', 'DD/MM/YYYY HH24:MI'))", "2024-03-15"},
        {"text as a date, Brazil", brazil, "to_char(to_date('15/03/2024'), 'YYYYMMDD')", "20240315"},
        {"text as a date, ISO", iso, "to_char(to_date('2024-03-15'), 'YYYYMMDD')", "20240315"},
        {"text with a time as a date, ISO", iso, "to_char(to_date('2024-03-15 10:30'), 'YYYYMMDD HH24MI')",
         "20240315 1030"},
        {"D and G of a number model, Brazil", brazil, "to_char(1234.5, 'FM9G990D00')", "1.234,50"},
        {"D and G of a number model, ISO", iso, "to_char(1234.5, 'FM9G990D00')", "1,234.50"},
        {"a number as text, Brazil", brazil, "to_char(1234.5)", "1234,5"},
        {"a number as text, ISO", iso, "to_char(1234.5)", "1234.5"},
        {"text as a number, Brazil", brazil, "to_char(to_number('1.234,5') * 2)", "2469"},
        {"text as a number, ISO", iso, "to_char(to_number('1,234.5') * 2)", "2469"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rtl::formatSettings() = c.settings;
        EXPECT_EQ(value(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected));
    }
}

}  // namespace
