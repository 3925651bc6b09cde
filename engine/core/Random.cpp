// Random draws from one 64-bit Mersenne Twister, implemented without library
// distributions so that results are the same with every standard library.
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::gen() {
    static std::mt19937_64 g(1);
    return g;
}

void Random::seed(std::uint64_t s) {
    gen().seed(s);
}

int Random::range(int a, int b) {
    if (a == b) return a;
    // a > b draws between the bounds: (b, a] mirrors [a, b) of the ordinary case.
    bool reversed = a > b;
    std::int64_t lo = reversed ? b : a, hi = reversed ? a : b;
    std::uint64_t span = static_cast<std::uint64_t>(hi - lo);
    std::uint64_t r = gen()() % span;
    return reversed ? static_cast<int>(hi - static_cast<std::int64_t>(r)) : static_cast<int>(lo + static_cast<std::int64_t>(r));
}

float Random::value() {
    return static_cast<float>(static_cast<double>(gen()() >> 11) / static_cast<double>((1ULL << 53) - 1));
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

}  // namespace engine
