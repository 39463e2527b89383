#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one process-wide random generator. Seeded once at start-up (from the clock, or a fixed
// seed in tests); the C library's rand() is seeded from the same seed at the same moment.
class Random {
public:
    static void seed(uint32_t seed);
    static void seedFromClock();
    static uint32_t currentSeed();
    static std::mt19937& generator();
    // Uniform integer in [lo, hi] (inclusive); lo when hi < lo.
    static int intInRange(int lo, int hi);
    // Uniform float in [0, 1).
    static float unit();
};

}  // namespace engine
