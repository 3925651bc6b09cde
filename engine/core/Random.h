// The one seeded random source of the game.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Random {
public:
    static void seed(std::uint64_t s);

    /// Whole number with a included and b excluded; a when a == b; between the bounds when a > b.
    static int range(int a, int b);
    /// Float in [a, b] (either order).
    static float range(float a, float b);
    /// Float in [0, 1].
    static float value();
    /// Index of a uniform choice among n (n > 0).
    static int choice(int n) { return range(0, n); }

private:
    static std::mt19937_64& gen();
};

}  // namespace engine
