/*
 * Gives actions their clock: step adds up frame deltas, progressAt turns the sum into progress,
 * and update receives it for subclasses to apply.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    // Written as a negated comparison so that NaN fails too.
    if (!(duration >= 0.f) || std::isinf(duration)) return false;
    _duration = duration;
    _elapsed = 0.0;
    return true;
}

bool ActionInterval::isDone() const { return _elapsed + kTimeEpsilon >= _duration; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
}

float ActionInterval::progressAt(double elapsed) const {
    // Tested first, so a zero duration gives 1 and is never divided by.
    if (elapsed + kTimeEpsilon >= _duration) return 1.f;
    if (elapsed <= 0.0) return 0.f;
    return static_cast<float>(elapsed / _duration);
}

void ActionInterval::step(float dt) {
    // A negative delta counts as 0; time never runs back.
    _elapsed += std::max(0.f, dt);
    update(progressAt(_elapsed));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1.f);
}

}  // namespace engine
