#include "erp/demo/DemoRandom.h"

#include <cmath>

namespace erp::demo {

DemoRandom::DemoRandom(quint64 seed, const QString& topic)
    : state_(seed)
{
    // FNV-1a of the topic mixed into the seed: stable across runs, unlike qHash.
    quint64 hash = 14695981039346656037ull;
    for (const QChar c : topic) {
        hash ^= c.unicode();
        hash *= 1099511628211ull;
    }
    state_ ^= hash;
}

quint64 DemoRandom::next()
{
    quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int DemoRandom::between(int low, int high)
{
    const quint64 span = quint64(qint64(high) - qint64(low) + 1);
    return int(qint64(low) + qint64(next() % span));
}

double DemoRandom::real(double low, double high, int decimals)
{
    const double unit = double(next() >> 11) / double(1ull << 53);
    const double factor = std::pow(10.0, decimals);
    return std::round((low + unit * (high - low)) * factor) / factor;
}

bool DemoRandom::chance(double probability)
{
    return double(next() >> 11) / double(1ull << 53) < probability;
}

}  // namespace erp::demo
