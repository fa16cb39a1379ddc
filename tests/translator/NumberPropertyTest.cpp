// ROUND, TRUNC, FLOOR, CEIL, MOD and TO_CHAR's number models on the decimal Oracle holds:
// 100,000 seeded random decimals of 1 to 15 significant digits, a third of them exactly half
// way at the place ROUND cuts, stored in a table on the embedded engine and on a private
// PostgreSQL server (exact decimals there). Every result of the embedded engine is compared
// with a reference worked out here on the decimal's digits, schoolbook fashion, and every
// result of the server with the embedded engine's, value for value.

#include "../support/PrivatePostgres.h"

#include "db/DatabaseError.h"
#include "db/postgres/PostgresConnection.h"
#include "db/sqlite/SqliteConnection.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A decimal as its digits: (negative ? -1 : 1) * coefficient * 10^-scale, coefficient written
// without leading zeros ("0" for zero).
struct Decimal {
    bool negative = false;
    std::string coefficient = "0";
    int scale = 0;

    std::string text() const
    {
        std::string digits = coefficient;
        if (int(digits.size()) <= scale)
            digits.insert(0, size_t(scale + 1) - digits.size(), '0');
        if (scale > 0)
            digits.insert(digits.size() - size_t(scale), 1, '.');
        return (negative && coefficient != "0" ? "-" : "") + digits;
    }
    double value() const
    {
        return std::strtod(text().c_str(), nullptr);
    }
};

std::string withoutLeadingZeros(std::string digits)
{
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : digits.substr(first);
}

// Adds one to a string of digits, carrying to the left.
std::string plusOne(std::string digits)
{
    int i = int(digits.size()) - 1;
    for (; i >= 0 && digits[size_t(i)] == '9'; --i)
        digits[size_t(i)] = '0';
    if (i < 0)
        return '1' + digits;
    ++digits[size_t(i)];
    return digits;
}

enum class Cut { Round, Trunc, Floor, Ceil };

// x cut at `places` decimals (negative: left of the point): keep the digits up to the place,
// then look at the digits dropped.
Decimal cutAt(const Decimal& x, int places, Cut how)
{
    if (places >= x.scale)
        return x;
    std::string digits = x.coefficient;
    const int dropCount = x.scale - places;
    if (int(digits.size()) <= dropCount)
        digits.insert(0, size_t(dropCount + 1) - digits.size(), '0');
    std::string kept = digits.substr(0, digits.size() - size_t(dropCount));
    const std::string dropped = digits.substr(digits.size() - size_t(dropCount));
    const bool anyDropped = dropped.find_first_not_of('0') != std::string::npos;
    bool up = false;
    switch (how) {
    case Cut::Round: up = dropped[0] >= '5'; break;  // half away from zero
    case Cut::Trunc: break;
    case Cut::Floor: up = x.negative && anyDropped; break;
    case Cut::Ceil: up = !x.negative && anyDropped; break;
    }
    if (up)
        kept = plusOne(kept);
    Decimal r{x.negative, withoutLeadingZeros(kept), places};
    if (places < 0) {
        r.coefficient = r.coefficient == "0" ? r.coefficient : r.coefficient + std::string(size_t(-places), '0');
        r.scale = 0;
    }
    return r;
}

__int128 wholeOf(const std::string& digits, int zeros)
{
    __int128 n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    while (zeros-- > 0)
        n *= 10;
    return n;
}

std::string digitsOf(__int128 n)
{
    std::string s;
    do {
        s.insert(s.begin(), char('0' + int(n % 10)));
        n /= 10;
    } while (n != 0);
    return s;
}

// Oracle's MOD on the two decimals brought to one scale: the remainder of the magnitudes with
// the dividend's sign; the dividend itself for a divisor 0.
Decimal modOf(const Decimal& m, const Decimal& n)
{
    if (n.coefficient == "0")
        return m;
    const int scale = std::max(m.scale, n.scale);
    const __int128 rest = wholeOf(m.coefficient, scale - m.scale) % wholeOf(n.coefficient, scale - n.scale);
    return {m.negative, digitsOf(rest), scale};
}

// The integer part grouped by ',' in threes, '.' and the decimals.
std::string grouped(const Decimal& x, int decimals)
{
    std::string text = cutAt(x, decimals, Cut::Round).text();
    if (text[0] == '-')
        text.erase(0, 1);
    const size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    fraction.append(size_t(decimals) - fraction.size(), '0');
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(size_t(i), 1, ',');
    return whole + '.' + fraction;
}

// TO_CHAR(x, 'FM999,999,999,990.00'): no blanks, the sign only when negative.
std::string fillModeText(const Decimal& x)
{
    return (x.negative ? "-" : "") + grouped(x, 2);
}

// TO_CHAR(x, '999999999990.000'): right-aligned in the model's width plus one for the sign.
std::string paddedText(const Decimal& x)
{
    std::string body = grouped(x, 3);
    body.erase(std::remove(body.begin(), body.end(), ','), body.end());
    body = (x.negative ? "-" : "") + body;
    return std::string(17 - body.size(), ' ') + body;
}

struct Row {
    Decimal value;
    int places;  // ROUND's and TRUNC's
    Decimal divisor;
};

Decimal randomDecimal(std::mt19937_64& random, int maxDigits, int minScale, int maxScale)
{
    const int digits = std::uniform_int_distribution<int>(1, maxDigits)(random);
    std::string coefficient(1, char('1' + random() % 9));
    for (int i = 1; i < digits; ++i)
        coefficient += char('0' + random() % 10);
    const int scale = std::uniform_int_distribution<int>(std::max(minScale, digits - 12), std::max(maxScale, 0))(random);
    return {random() % 4 == 0, coefficient, scale};
}

// Values of 1 to 15 significant digits with at most 12 before the point (the models' width),
// down to 18 places; a third end in 5 one place right of where ROUND cuts.
std::vector<Row> randomRows(int count)
{
    std::mt19937_64 random(20261218);
    std::vector<Row> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Row row;
        row.value = randomDecimal(random, 15, 0, 18);
        if (i % 3 == 0) {
            row.value.coefficient.back() = '5';
            row.places = row.value.scale - 1;
        } else {
            row.places = std::uniform_int_distribution<int>(-2, row.value.scale + 1)(random);
        }
        row.divisor = i % 100 == 0 ? Decimal{} : randomDecimal(random, 6, 0, 3);
        rows.push_back(row);
    }
    return rows;
}

const char* const kQuery =
    "SELECT ID, ROUND(VALOR, CASAS), TRUNC(VALOR, CASAS), FLOOR(VALOR), CEIL(VALOR), MOD(VALOR, DIVISOR),\n"
    "       TO_CHAR(VALOR, 'FM999,999,999,990.00'), TO_CHAR(VALOR, '999999999990.000')\n"
    "  FROM ZEMAR.NUMEROS ORDER BY ID";

// Sums of many values of up to 3 decimals, as the summaries add quantities and weights: the
// values cut to below 100,000 with 3 decimals, in 50 groups of 2,000.
const char* const kSums =
    "SELECT MOD(ID, 50), SUM(TRUNC(MOD(ABS(VALOR), 100000), 3)) FROM ZEMAR.NUMEROS GROUP BY MOD(ID, 50) ORDER BY 1";

// The same sums worked out on the digits, in thousandths.
std::vector<Decimal> referenceSums(const std::vector<Row>& rows)
{
    std::vector<__int128> thousandths(50, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        Decimal magnitude = rows[i].value;
        magnitude.negative = false;
        const Decimal cut = cutAt(modOf(magnitude, Decimal{false, "100000", 0}), 3, Cut::Trunc);
        thousandths[i % 50] += wholeOf(cut.coefficient, 3 - cut.scale);
    }
    std::vector<Decimal> sums;
    for (__int128 t : thousandths)
        sums.push_back({false, digitsOf(t), 3});
    return sums;
}

// The rows as INSERT statements of 1000 rows each, in the server's names (zemar.numeros) or the
// embedded engine's (ZEMAR__NUMEROS).
std::vector<std::string> inserts(const std::vector<Row>& rows, const char* table)
{
    std::vector<std::string> statements;
    std::string sql;
    for (size_t i = 0; i < rows.size(); ++i) {
        sql += sql.empty() ? std::string("INSERT INTO ") + table + " VALUES " : std::string(",");
        sql += "(" + std::to_string(i) + "," + rows[i].value.text() + "," + std::to_string(rows[i].places) + ","
               + rows[i].divisor.text() + ")";
        if (i % 1000 == 999 || i + 1 == rows.size()) {
            statements.push_back(sql);
            sql.clear();
        }
    }
    return statements;
}

double numberIn(const db::ResultSet& r, int row, int column)
{
    const db::Cell& cell = r.at(row, column);
    return cell.kind == db::Cell::Kind::Integer ? double(cell.integer) : cell.number;
}

db::ResultSet select(db::Connection& connection, const char* query = kQuery)
{
    db::ResultSet result;
    connection.run(QString::fromLatin1(query), {}, result);
    return result;
}

class NumberProperty : public ::testing::Test {
protected:
    static constexpr int kRows = 100000;
    static constexpr int kFailuresShown = 20;

    void SetUp() override
    {
        rows_ = randomRows(kRows);
        embedded_ = std::make_unique<db::sqlite::SqliteConnection>(
            rtl::StringList{QStringLiteral("SERVER NAME=:memory:"), QStringLiteral("USER NAME=ZEMAR")});
        embedded_->executeRaw(QStringLiteral(
            "CREATE TABLE ZEMAR__NUMEROS (ID NUMBER, VALOR NUMBER, CASAS NUMBER, DIVISOR NUMBER)"));
        embedded_->executeRaw(QStringLiteral("BEGIN"));
        for (const std::string& sql : inserts(rows_, "ZEMAR__NUMEROS"))
            embedded_->executeRaw(QString::fromStdString(sql));
        embedded_->executeRaw(QStringLiteral("COMMIT"));
    }

    std::vector<Row> rows_;
    std::unique_ptr<db::sqlite::SqliteConnection> embedded_;
};

TEST_F(NumberProperty, embeddedEngineCutsTheDecimalOracleHolds)
{
    const db::ResultSet r = select(*embedded_);
    ASSERT_EQ(r.rowCount, kRows);
    int failures = 0;
    for (int i = 0; i < kRows && failures < kFailuresShown; ++i) {
        const Row& row = rows_[size_t(i)];
        const std::string call = "(" + row.value.text() + ", " + std::to_string(row.places) + ")";
        const struct {
            std::string what;
            double expected;
        } numbers[] = {
            {"ROUND" + call, cutAt(row.value, row.places, Cut::Round).value()},
            {"TRUNC" + call, cutAt(row.value, row.places, Cut::Trunc).value()},
            {"FLOOR(" + row.value.text() + ")", cutAt(row.value, 0, Cut::Floor).value()},
            {"CEIL(" + row.value.text() + ")", cutAt(row.value, 0, Cut::Ceil).value()},
            {"MOD(" + row.value.text() + ", " + row.divisor.text() + ")", modOf(row.value, row.divisor).value()},
        };
        for (size_t k = 0; k < std::size(numbers); ++k) {
            const double actual = numberIn(r, i, int(k) + 1);
            if (actual != numbers[k].expected) {
                ++failures;
                ADD_FAILURE() << numbers[k].what << " gave " << QString::number(actual, 'g', 17).toStdString()
                              << ", Oracle gives " << QString::number(numbers[k].expected, 'g', 17).toStdString();
            }
        }
        const std::string texts[] = {fillModeText(row.value), paddedText(row.value)};
        for (int k = 0; k < 2; ++k) {
            const std::string actual = r.text(r.at(i, 6 + k)).toStdString();
            if (actual != texts[k]) {
                ++failures;
                ADD_FAILURE() << "TO_CHAR(" << row.value.text() << ") gave '" << actual << "', Oracle gives '"
                              << texts[k] << "'";
            }
        }
    }
}

TEST_F(NumberProperty, embeddedEngineSumsTheDecimalsOracleHolds)
{
    const db::ResultSet r = select(*embedded_, kSums);
    const std::vector<Decimal> expected = referenceSums(rows_);
    ASSERT_EQ(r.rowCount, int(expected.size()));
    for (int i = 0; i < r.rowCount; ++i)
        EXPECT_EQ(QString::number(numberIn(r, i, 1), 'g', 17).toStdString(),
                  QString::number(expected[size_t(i)].value(), 'g', 17).toStdString())
            << "group " << i << ": Oracle gives " << expected[size_t(i)].text();
}

TEST_F(NumberProperty, serverGivesTheEmbeddedEnginesValues)
{
    PrivatePostgres cluster;
    if (!cluster.Running())
        GTEST_SKIP() << "no private PostgreSQL server: " << cluster.Error().toStdString();
    ASSERT_TRUE(cluster.Execute(QStringLiteral(
        "CREATE SCHEMA zemar; CREATE TABLE zemar.numeros (id numeric, valor numeric, casas numeric, divisor numeric)")))
        << cluster.Error().toStdString();
    // psql takes its script as one argument, which the system limits to 128 KiB.
    std::string script;
    for (const std::string& sql : inserts(rows_, "zemar.numeros")) {
        script += sql + ";\n";
        if (script.size() > 100 * 1024) {
            ASSERT_TRUE(cluster.Execute(QString::fromStdString(script))) << cluster.Error().toStdString();
            script.clear();
        }
    }
    ASSERT_TRUE(script.empty() || cluster.Execute(QString::fromStdString(script))) << cluster.Error().toStdString();
    db::postgres::PostgresConnection server(
        rtl::StringList{QStringLiteral("SERVER NAME=") + cluster.ConnectionString()});

    const db::ResultSet embeddedSums = select(*embedded_, kSums);
    const db::ResultSet serverSums = select(server, kSums);
    ASSERT_EQ(serverSums.rowCount, embeddedSums.rowCount);
    for (int i = 0; i < serverSums.rowCount; ++i)
        EXPECT_EQ(numberIn(serverSums, i, 1), numberIn(embeddedSums, i, 1)) << "sum of group " << i;

    const db::ResultSet expected = select(*embedded_);
    const db::ResultSet actual = select(server);
    ASSERT_EQ(actual.rowCount, kRows);
    int failures = 0;
    for (int i = 0; i < kRows && failures < kFailuresShown; ++i) {
        // The server's to_char drops the sign of a negative value that rounds to zero at the
        // model's decimals ("0.00" where Oracle and the embedded engine print "-0.00"); no
        // statement of the library formats such a value, and the numbers themselves agree.
        const Decimal& value = rows_[size_t(i)].value;
        const bool signOfZero = value.negative && cutAt(value, 2, Cut::Round).coefficient == "0";
        for (int column = 1; column < (signOfZero ? 6 : 8); ++column) {
            const bool text = column >= 6;
            const QString server = text ? actual.text(actual.at(i, column)) : QString::number(numberIn(actual, i, column), 'g', 17);
            const QString engine = text ? expected.text(expected.at(i, column)) : QString::number(numberIn(expected, i, column), 'g', 17);
            if (server != engine) {
                ++failures;
                ADD_FAILURE() << "row " << i << " (" << rows_[size_t(i)].value.text() << ", "
                              << rows_[size_t(i)].places << ", " << rows_[size_t(i)].divisor.text() << "), column "
                              << column << ": server '" << server.toStdString() << "', embedded '"
                              << engine.toStdString() << "'";
            }
        }
    }
}

}  // namespace
