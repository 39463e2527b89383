/*
 * Keeps one generator and its seed in a state built on first use, from which all draws are made.
 */
#include "engine/base/Random.h"

#include <cstdlib>

#include "engine/base/Clock.h"

namespace engine {
namespace {
struct RandomState {
    std::mt19937 gen{5489u};
    // Matches the generator's initial seed, so currentSeed is right even before seeding.
    uint32_t seed = 5489u;
    bool seeded = false;
};
RandomState& state() {
    static RandomState s;
    return s;
}
}  // namespace

void Random::seed(uint32_t seed) {
    RandomState& s = state();
    s.gen.seed(seed);
    s.seed = seed;
    s.seeded = true;
    std::srand(seed);
}

void Random::seedFromClock() {
    // An earlier explicit seed also counts, so a fixed seed survives this call.
    if (state().seeded) return;  // once per process
    seed(static_cast<uint32_t>(Clock::get()->wallSeconds() * 1000.0));
}

uint32_t Random::currentSeed() { return state().seed; }
std::mt19937& Random::generator() { return state().gen; }

int Random::intInRange(int lo, int hi) {
    // The distribution requires lo <= hi. (5, 3) gives 5, and no number is drawn.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(state().gen);
}

float Random::unit() { return std::uniform_real_distribution<float>(0.f, 1.f)(state().gen); }

}  // namespace engine
