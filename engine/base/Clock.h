#pragma once
#include <cstdint>

namespace engine {

// Time sources. The engine runs on steady time; the game asks for wall time (days, dates).
// Tests install a ManualClock so that every timing is exact.
class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since an arbitrary origin.
    virtual double steadySeconds() const = 0;
    // Seconds since the Unix epoch (UTC), with fractions.
    virtual double wallSeconds() const = 0;

    // The process clock (the system clock unless a test installed another one).
    static Clock* get();
    // Installs a clock (not owned); null restores the system clock.
    static void install(Clock* clock);
};

class SystemClock : public Clock {
public:
    double steadySeconds() const override;
    double wallSeconds() const override;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(double steady = 0.0, double wall = 1767225600.0 /* 2026-01-01 UTC */)
        : _steady(steady), _wall(wall) {}
    double steadySeconds() const override { return _steady; }
    double wallSeconds() const override { return _wall; }
    // Advances both clocks.
    void advance(double seconds) { _steady += seconds; _wall += seconds; }
    void setWall(double seconds) { _wall = seconds; }
    void setSteady(double seconds) { _steady = seconds; }

private:
    double _steady;
    double _wall;
};

}  // namespace engine
