#pragma once
#include <memory>
#include <functional>
#include <limits>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Ref;
using SEL_SCHEDULE = void (Ref::*)(float);
#define schedule_selector(_SELECTOR) static_cast<::engine::SEL_SCHEDULE>(&_SELECTOR)

constexpr unsigned int kRepeatForever = std::numeric_limits<unsigned int>::max() - 1;

// Per-frame updates and timers. A target is any pointer (a node, a plain reference-counted
// object, any object); the scheduler neither retains nor dereferences it except to call a
// member-function selector. Scheduling an existing key (or selector) on the same target replaces
// that timer and restarts its delay. A timer whose interval is shorter than the frame fires once
// per elapsed interval. Callbacks may schedule and unschedule anything, themselves included.
class Scheduler : public Ref {
public:
    static constexpr int PRIORITY_SYSTEM = std::numeric_limits<int>::min();
    static constexpr int PRIORITY_NON_SYSTEM_MIN = PRIORITY_SYSTEM + 1;

    Scheduler();
    ~Scheduler() override;

    void update(float dt);

    // interval 0 means every frame; repeat kRepeatForever means until unscheduled;
    // otherwise the timer fires repeat + 1 times. The first fire comes after the delay, or
    // after one interval when there is no delay. Paused is a state of the target: it applies
    // when the target has nothing scheduled yet, otherwise the target keeps its state.
    void schedule(const std::function<void(float)>& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const std::function<void(float)>& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);

    // Per-frame update with priority (lower runs first); for nodes it calls update(dt).
    void scheduleUpdate(const std::function<void(float)>& callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    void unschedule(const std::string& key, void* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unscheduleAllForTarget(void* target);
    // Everything but system-priority updates (the action manager belongs to the engine).
    void unscheduleAll();

    bool isScheduled(const std::string& key, const void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Timer callbacks run by update() so far (per-frame updates are not counted): a frame in
    // which a timer fired is drawn.
    unsigned long long getFireCount() const;

    // Scales every dt given to timers and updates (1 by default).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    float _timeScale = 1.f;
};

}  // namespace engine
