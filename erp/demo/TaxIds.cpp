#include "erp/demo/TaxIds.h"

#include "erp/demo/DemoRandom.h"

#include <algorithm>
#include <vector>

namespace erp::demo {

namespace {

// The check digit for digits weighted by weights (one weight per digit).
int checkDigit(const std::vector<int>& digits, const std::vector<int>& weights)
{
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i)
        sum += digits[i] * weights[i];
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

QString text(const std::vector<int>& digits)
{
    QString result;
    for (const int d : digits)
        result += QChar(u'0' + d);
    return result;
}

}  // namespace

QString makeCnpj(DemoRandom& random)
{
    std::vector<int> digits;
    for (int i = 0; i < 8; ++i)
        digits.push_back(random.between(0, 9));
    const int branch = random.chance(0.8) ? 1 : random.between(2, 40);
    for (const int d : {branch / 1000, branch / 100 % 10, branch / 10 % 10, branch % 10})
        digits.push_back(d);
    digits.push_back(checkDigit(digits, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    digits.push_back(checkDigit(digits, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return text(digits);
}

QString makeCpf(DemoRandom& random)
{
    std::vector<int> digits;
    for (int i = 0; i < 9; ++i)
        digits.push_back(random.between(0, 9));
    // Numbers of nine equal digits pass the check but the revenue never issues them.
    if (std::all_of(digits.begin(), digits.end(), [&](int d) { return d == digits[0]; }))
        digits[8] = (digits[8] + 1) % 10;
    digits.push_back(checkDigit(digits, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    digits.push_back(checkDigit(digits, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return text(digits);
}

}  // namespace erp::demo
