/*
 * Supplies the process-wide time source through an atomic pointer, so it can be swapped without a
 * lock. Only the pointer is kept: an installed clock must outlive its use or be replaced first.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {
SystemClock g_systemClock;
std::atomic<Clock*> g_clock{&g_systemClock};
}  // namespace

double SystemClock::steadySeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::wallSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

Clock* Clock::get() { return g_clock.load(); }
void Clock::install(Clock* clock) { g_clock.store(clock ? clock : &g_systemClock); }

}  // namespace engine
