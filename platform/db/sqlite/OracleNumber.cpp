#include "db/sqlite/OracleNumber.h"

#include <cstdio>
#include <cstdlib>

namespace db::sqlite {

namespace {

// 10^k for 0 <= k <= 18, the powers an int64 holds.
std::int64_t powerOfTen(int k)
{
    std::int64_t p = 1;
    while (k-- > 0)
        p *= 10;
    return p;
}

}  // namespace

OracleNumber::OracleNumber(bool negative, std::int64_t coefficient, int exponent)
    : negative_(negative && coefficient != 0), coefficient_(coefficient), exponent_(coefficient ? exponent : 0)
{
    while (coefficient_ != 0 && coefficient_ % 10 == 0) {
        coefficient_ /= 10;
        ++exponent_;
    }
}

OracleNumber OracleNumber::fromDouble(double x)
{
    if (x == 0)
        return OracleNumber(false, 0, 0);
    // "-d.dddddddddddddde+XX": the 15 significant digits, correctly rounded from the double.
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", x);
    const bool negative = text[0] == '-';
    std::int64_t coefficient = 0;
    const char* c = text + (negative ? 1 : 0);
    for (; *c != 'e'; ++c)
        if (*c != '.')
            coefficient = coefficient * 10 + (*c - '0');
    return OracleNumber(negative, coefficient, std::atoi(c + 1) - 14);
}

OracleNumber OracleNumber::cut(int decimals, Cut how) const
{
    const int dropped = -decimals - exponent_;  // digits of the coefficient right of the place
    if (coefficient_ == 0 || dropped <= 0)
        return *this;
    std::int64_t kept = 0;
    bool restNonZero = true;
    bool restAtLeastHalf = false;  // a coefficient below 10^15 is under half of 10^16 and more
    if (dropped <= 18) {
        const std::int64_t unit = powerOfTen(dropped);
        kept = coefficient_ / unit;
        const std::int64_t rest = coefficient_ % unit;
        restNonZero = rest != 0;
        restAtLeastHalf = rest >= unit / 2;
    }
    bool awayFromZero = false;
    switch (how) {
    case Cut::HalfAwayFromZero: awayFromZero = restAtLeastHalf; break;
    case Cut::TowardZero: break;
    case Cut::Down: awayFromZero = negative_ && restNonZero; break;
    case Cut::Up: awayFromZero = !negative_ && restNonZero; break;
    }
    return OracleNumber(negative_, kept + (awayFromZero ? 1 : 0), -decimals);
}

OracleNumber OracleNumber::mod(const OracleNumber& m, const OracleNumber& n)
{
    if (n.coefficient_ == 0)
        return m;
    // Both magnitudes as whole numbers of the smaller power of ten; the remainder's magnitude
    // is that of |m| by |n|, its sign the dividend's.
    if (m.exponent_ >= n.exponent_) {
        // |m| = A * 10^s units of 10^en: (A mod B) * 10^s mod B, one factor of ten at a time,
        // so that no product passes 10^16.
        std::int64_t rest = m.coefficient_ % n.coefficient_;
        for (int s = m.exponent_ - n.exponent_; s > 0 && rest != 0; --s)
            rest = rest * 10 % n.coefficient_;
        return OracleNumber(m.negative_, rest, n.exponent_);
    }
    const int shift = n.exponent_ - m.exponent_;
    if (shift >= 16)  // |n| in units of 10^em is at least 10^16, more than |m|'s coefficient
        return m;
    __int128 divisor = n.coefficient_;
    for (int s = 0; s < shift; ++s)
        divisor *= 10;
    return OracleNumber(m.negative_, std::int64_t(m.coefficient_ % divisor), m.exponent_);
}

double OracleNumber::toDouble() const
{
    char text[40];
    std::snprintf(text, sizeof text, "%s%llde%d", negative_ ? "-" : "", static_cast<long long>(coefficient_),
                  exponent_);
    return std::strtod(text, nullptr);
}

std::string OracleNumber::fixedDigits(int decimals) const
{
    const OracleNumber r = cut(decimals, Cut::HalfAwayFromZero);
    std::string digits = std::to_string(r.coefficient_);
    if (r.exponent_ >= 0)
        digits.append(size_t(r.exponent_), '0');
    const size_t places = r.exponent_ < 0 ? size_t(-r.exponent_) : 0;
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    const std::string whole = digits.substr(0, digits.size() - places);
    if (decimals == 0)
        return whole;
    return whole + '.' + digits.substr(digits.size() - places) + std::string(size_t(decimals) - places, '0');
}

}  // namespace db::sqlite
