#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace erp::demo {

/// The demo generator's random numbers: a splitmix64 stream of our own, so that the same seed
/// gives the same data with any compiler and standard library (whose distributions differ).
class DemoRandom {
public:
    /// A stream per seed and topic: each table draws from its own, so a change to one table
    /// leaves the rows of the others as they were.
    DemoRandom(quint64 seed, const QString& topic);

    quint64 next();
    /// A whole number from low to high, both included (low <= high).
    int between(int low, int high);
    /// A number from low up to, not including, high, rounded to decimals places.
    double real(double low, double high, int decimals);
    /// True with the given probability (0 to 1).
    bool chance(double probability);
    /// One element of a non-empty list.
    template <class T>
    const T& pick(const std::vector<T>& list) { return list[size_t(between(0, int(list.size()) - 1))]; }

private:
    quint64 state_;
};

}  // namespace erp::demo
