/*
 * Keeps one process-wide 64-bit Mersenne Twister, first seeded from std::random_device, and draws
 * uniform integers from it. Randomize reseeds it from the installed seed source when there is one,
 * otherwise from the high-resolution clock's tick count.
 */
#include "randomgen.h"

#include <chrono>
#include <random>

namespace {

std::mt19937_64 &engine()
{
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}

std::function<quint64()> &seedSource()
{
    static std::function<quint64()> s;
    return s;
}

} // namespace

void Randomize()
{
    const quint64 seed = seedSource()
        ? seedSource()()
        : quint64(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    engine().seed(seed);
}

int Random(int range)
{
    if (range <= 0)
        return 0;
    // Both bounds are inclusive, so range 5 gives dist(0, 4).
    std::uniform_int_distribution<int> dist(0, range - 1);
    return dist(engine());
}

void setRandomSeedSource(std::function<quint64()> source)
{
    seedSource() = std::move(source);
}
