#pragma once

#include <cstdint>
#include <string>

namespace db::sqlite {

/// A number as Oracle's decimal NUMBER holds it, read from one of the embedded engine's binary
/// doubles: sign, a whole coefficient of at most 15 digits (what a double carries reliably) and
/// a power of ten. The functions that cut a number (ROUND, TRUNC, FLOOR, CEIL, MOD, TO_CHAR's
/// number models) decide on this value with whole-number arithmetic, never on the binary
/// expansion, so 5.115 rounds to 5.12 as it does on Oracle although the double is 5.11499...
class OracleNumber {
public:
    /// How cut() drops the digits right of its place: half away from zero (ROUND), toward zero
    /// (TRUNC), toward minus infinity (FLOOR), toward plus infinity (CEIL).
    enum class Cut { HalfAwayFromZero, TowardZero, Down, Up };

    /// The decimal x stands for: x taken at 15 significant digits (0.57 * 100, which is
    /// 56.99999999999999 in binary, is 57). x must be finite.
    static OracleNumber fromDouble(double x);

    /// The value cut at `decimals` places after the point (a negative count cuts left of it:
    /// -2 gives hundreds).
    OracleNumber cut(int decimals, Cut how) const;
    /// Oracle's MOD: m - n * TRUNC(m / n), exact, with the dividend's sign; m when n is 0.
    static OracleNumber mod(const OracleNumber& m, const OracleNumber& n);

    /// The double nearest to the value.
    double toDouble() const;
    /// The magnitude's digits with exactly `decimals` places after a '.' ("1234.50", "0.05"),
    /// rounded half away from zero at that place first. decimals >= 0.
    std::string fixedDigits(int decimals) const;

    bool isNegative() const { return negative_; }

private:
    OracleNumber(bool negative, std::int64_t coefficient, int exponent);

    bool negative_ = false;
    std::int64_t coefficient_ = 0;  // the value is (negative_ ? -1 : 1) * coefficient_ * 10^exponent_
    int exponent_ = 0;
};

}  // namespace db::sqlite
