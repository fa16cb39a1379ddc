// The ORA_ functions that translated statements call, run through SQLite itself.

#include "TestCatalog.h"

#include "db/sqlite/OracleFunctions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace db::sqlite::test {
namespace {

struct FunctionCase {
    const char* name;
    const char* sql;       // one expression, evaluated by SELECT
    const char* expected;  // its text as SQLite gives it, "<null>" for NULL, or the error message
};

void PrintTo(const FunctionCase& c, std::ostream* os)
{
    *os << c.sql;
}

// Expected values are Oracle's for the same call in a session with the ERP's Brazilian
// settings (decimal comma, DD/MM/YYYY); the comments say why where it is not obvious.
const FunctionCase cases[] = {
    // TO_CHAR number models keep one position for the sign.
    {"toCharTwoDigits", "ORA_TO_CHAR(5, '09')", " 05"},
    {"toCharTwelveZeros", "ORA_TO_CHAR(12, '000000000000')", " 000000000012"},
    {"toCharNegative", "ORA_TO_CHAR(-5, '09')", "-05"},
    {"toCharGroupsAndDecimals", "ORA_TO_CHAR(1234.5, '999G990D00')", "   1.234,50"},
    {"toCharFillModeDropsBlanksAndTrailingZeros", "ORA_TO_CHAR(1.5, 'FM999D99')", "1,5"},
    {"toCharZeroWithNinesOnly", "ORA_TO_CHAR(0, '999')", "   0"},
    {"toCharTooWideGivesHashes", "ORA_TO_CHAR(1000, '99')", "###"},
    {"toCharWithoutModel", "ORA_TO_CHAR(42)", "42"},
    {"toCharDate", "ORA_TO_CHAR_DATE(ORA_TO_DATE('15/03/2024 17:05:09', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS')",
     "15/03/2024 17:05:09"},
    {"toCharDateMonthName", "ORA_TO_CHAR_DATE(ORA_TO_DATE('15/03/2024', 'DD/MM/YYYY'), 'FMDD \"de\" Month')", "15 de Março"},
    // Day 0 is 30/12/1899: 01/01/1900 is day 2.
    {"toDateDayCount", "ORA_TO_DATE('01/01/1900', 'DD/MM/YYYY')", "2.0"},
    {"toDateInvalidDay", "ORA_TO_DATE('32/01/2024', 'DD/MM/YYYY')",
     "ORA-01847: day of month must be between 1 and last day of month"},
    {"toDateTrailingText", "ORA_TO_DATE('01/01/2024 x', 'DD/MM/YYYY')",
     "ORA-01830: date format picture ends before converting entire input string"},
    {"toNumberInvalid", "ORA_TO_NUMBER('abc')", "ORA-01722: invalid number"},
    {"asNumberDecimalComma", "ORA_AS_NUMBER('12,5')", "12.5"},
    {"asDateWithTime", "ORA_TO_CHAR_DATE(ORA_AS_DATE('15/03/2024 10:30:00'), 'DD/MM/YYYY HH24:MI')", "15/03/2024 10:30"},
    // SUBSTR: start 0 counts as 1, negative starts count from the end, no text is NULL.
    {"substrStartZero", "ORA_SUBSTR('ABCDEF', 0, 2)", "AB"},
    {"substrNegativeStart", "ORA_SUBSTR('ABCDEF', -3)", "DEF"},
    {"substrPastTheEnd", "ORA_SUBSTR('ABC', 5)", "<null>"},
    {"substrZeroLength", "ORA_SUBSTR('ABC', 2, 0)", "<null>"},
    {"instrSecondOccurrence", "ORA_INSTR('CORPORATE FLOOR', 'OR', 3, 2)", "14"},
    {"instrBackwards", "ORA_INSTR('CORPORATE FLOOR', 'OR', -3, 2)", "2"},
    // Oracle's NUMBER is decimal: 2.675 rounds up although the double is 2.67499...
    {"roundHalfAwayFromZero", "ORA_ROUND(2.675, 2)", "2.68"},
    {"roundNegativeHalf", "ORA_ROUND(-2.5)", "-3"},
    // 5.115 is 5.11499999999999932... in binary, -37.67 is -37.6700000000000017...: the cut is
    // made on the decimal digits, not on the binary expansion.
    {"roundHalfWayStoredBelowIt", "ORA_ROUND(5.115, 2)", "5.12"},
    {"roundToTensHalfWay", "ORA_ROUND(-25, -1)", "-30"},
    {"truncOfAValueStoredAboveIt", "ORA_TRUNC(-37.67, 2)", "-37.67"},
    {"toCharRoundsHalfWayStoredBelowIt", "ORA_TO_CHAR(5.115, 'FM990D00')", "5,12"},
    {"toCharOfFifteenDigitsHalfWay", "ORA_TO_CHAR(1234567890123.45, '9999999999990D0')", " 1234567890123,5"},
    {"truncTowardZero", "ORA_TRUNC(-2.7)", "-2"},
    {"truncDateDropsTime", "ORA_TRUNC_DATE(45366.75)", "45366.0"},
    {"truncDateToMonth", "ORA_TO_CHAR_DATE(ORA_TRUNC_DATE(ORA_TO_DATE('15/03/2024','DD/MM/YYYY'), 'MM'))", "01/03/2024"},
    {"addMonthsKeepsLastDay", "ORA_TO_CHAR_DATE(ORA_ADD_MONTHS(ORA_TO_DATE('31/01/2024','DD/MM/YYYY'), 1))", "29/02/2024"},
    // '||' reads NULL as '' and gives NULL only when everything is empty.
    {"concatSkipsNull", "ORA_CONCAT('a', NULL)", "a"},
    {"concatOfNullsIsNull", "ORA_CONCAT(NULL, NULL)", "<null>"},
    {"concatNumberText", "ORA_CONCAT('x', 1.5, '/', 2.0)", "x1,5/2"},
    {"concatFractionWithoutLeadingZero", "ORA_CONCAT(0.5)", ",5"},
    {"replaceWithNullRemoves", "ORA_REPLACE('a,b', ',', NULL)", "ab"},
    {"lengthOfEmptyIsNull", "ORA_LENGTH('')", "<null>"},
    {"upperAccents", "ORA_UPPER('ação')", "AÇÃO"},
    {"trimToNothingIsNull", "ORA_TRIM('   ')", "<null>"},
    {"lpad", "ORA_LPAD('7', 3, '0')", "007"},
    {"divisionExact", "ORA_DIV(7, 2)", "3.5"},
    {"divisionByZero", "ORA_DIV(1, 0)", "ORA-01476: divisor is equal to zero"},
    {"modByZeroIsDividend", "ORA_MOD(7, 0)", "7"},
    // FLOOR, CEIL and MOD work on the decimal Oracle holds, as ROUND and TRUNC do: 0.57 * 100 is
    // 56.99999999999999 in binary, 0.07 * 100 is 7.000000000000001, 0.3 / 0.1 is 2.9999999999999996.
    {"floorOfAComputedWholeNumber", "ORA_FLOOR(0.57 * 100)", "57"},
    {"floorOfANegativeComputedWholeNumber", "ORA_FLOOR(-0.57 * 100)", "-57"},
    {"floorOfAFraction", "ORA_FLOOR(-2.5)", "-3"},
    {"ceilOfAComputedWholeNumber", "ORA_CEIL(0.07 * 100)", "7"},
    {"ceilOfAFraction", "ORA_CEIL(2.01)", "3"},
    {"modOfDecimals", "ORA_MOD(0.3, 0.1)", "0"},
    {"modKeepsTheDecimals", "ORA_MOD(10.5, 3)", "1.5"},
    {"modOfSmallDecimals", "ORA_MOD(1.23, 0.5)", "0.23"},
    // Oracle's MOD truncates the quotient: the sign is the dividend's.
    {"modOfANegativeDividend", "ORA_MOD(-11, 4)", "-3"},
    // SUM adds decimals as Oracle does: one by one in binary, a thousand tenths are 99.99999999999859.
    {"sumOfAThousandTenths",
     "(WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1000) SELECT ORA_SUM(0.1) FROM c)",
     "100"},
    {"movingSumTakesValuesAway",
     "(WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000)"
     " SELECT MAX(t) FROM (SELECT ORA_SUM(0.1) OVER (ORDER BY n ROWS BETWEEN 999 PRECEDING AND CURRENT ROW) t FROM c))",
     "100"},
    {"sumLeavesNullsOut", "(SELECT ORA_SUM(x) FROM (SELECT 2.5 x UNION ALL SELECT NULL UNION ALL SELECT '1,5'))", "4"},
    {"sumOfNoRowsIsNull", "(SELECT ORA_SUM(1) FROM (SELECT 1 x) WHERE x = 2)", "<null>"},
    // AL32UTF8 counts characters, one per code point, also outside the basic plane.
    {"lengthOfAnEmoji", "ORA_LENGTH('😀')", "1"},
    {"substrTakesTheWholeEmoji", "ORA_SUBSTR('a😀b', 2, 1)", "😀"},
    {"substrAfterAnEmoji", "ORA_SUBSTR('😀bc', -2)", "bc"},
    {"instrCountsTheEmojiAsOne", "ORA_INSTR('a😀b😀', 'b')", "3"},
    {"instrBackwardsPastAnEmoji", "ORA_INSTR('😀a😀a', 'a', -1)", "4"},
    {"lpadCountsTheEmojiAsOne", "ORA_LPAD('😀', 3, '*')", "**😀"},
    {"rpadCutsAtAWholeCharacter", "ORA_RPAD('a😀😀', 2)", "a😀"},
    {"likeIsCaseSensitive", "'abc' LIKE 'A%'", "0"},
};

class OracleFunction : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(OracleFunction, givesOraclesResult)
{
    const FunctionCase& c = GetParam();
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    registerOracleFunctions(db, fixedSession());
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("SELECT ") + c.sql;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr)) << sqlite3_errmsg(db);
    std::string actual;
    if (sqlite3_step(st) == SQLITE_ROW)
        actual = sqlite3_column_type(st, 0) == SQLITE_NULL ? "<null>"
                                                           : reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
        actual = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(c.expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Functions, OracleFunction, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<FunctionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace db::sqlite::test
