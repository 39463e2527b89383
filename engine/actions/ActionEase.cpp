/*
 * Wraps an interval action and bends its progress. The wrapper keeps the time: the inherited step
 * works out linear progress and calls update, which passes ease(t) to the inner action's update,
 * so the inner action is started and stopped here but not stepped. Each curve class supplies its
 * ease function and builds its clone around a clone of the inner action, its reverse around the
 * inner action's reverse.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Passes the extra arguments to the initWithAction of T, so a curve can check its own parameters;
// a refusal there, or a null action, gives null.
template <typename T, typename... Args>
T* makeEase(ActionInterval* action, Args... args) {
    T* ease = new T();
    if (ease->initWithAction(action, args...)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

// T is the curve for the way back, since the reversed inner action runs from the old end to the
// old start. An inner action without a reverse makes the whole ease irreversible, hence null.
template <typename T, typename... Args>
ActionInterval* reversedAs(const ActionInterval* inner, Args... args) {
    ActionInterval* r = inner->reverse();
    return r ? static_cast<ActionInterval*>(T::create(r, args...)) : nullptr;
}

// Makes the back curves pass their range by about 10%: EaseBackIn dips to about -0.1 near t =
// 0.42.
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    _inner = action;
    // The duration is copied now; changing the inner action's duration later does not alter the
    // ease.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // After stop the target is null and updates are ignored. The eased value may lie outside [0,
    // 1], so the inner action has to cope with that.
    if (_target) _inner->update(ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    _rate = rate;
    return ActionEase::initWithAction(action);
}

// --- rate curves ---------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return makeEase<EaseIn>(action, rate); }
// The inner action is cloned as well, because it holds a target and state of its own that two
// eases must not share.
EaseIn* EaseIn::clone() const { return EaseIn::create(_inner->clone(), _rate); }
ActionInterval* EaseIn::reverse() const { return reversedAs<EaseOut>(_inner.get(), _rate); }
// Outside [0, 1] (an outer curve overshooting) the rate curves go on in a straight line.
float EaseIn::ease(float t) const { return t <= 0.f || t >= 1.f ? t : std::pow(t, _rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return makeEase<EaseOut>(action, rate); }
EaseOut* EaseOut::clone() const { return EaseOut::create(_inner->clone(), _rate); }
ActionInterval* EaseOut::reverse() const { return reversedAs<EaseIn>(_inner.get(), _rate); }
// The inverse function of EaseIn: with rate 2, 0.25 becomes 0.5 here, and EaseIn turns 0.5 back
// into 0.25.
float EaseOut::ease(float t) const { return t <= 0.f || t >= 1.f ? t : std::pow(t, 1.f / _rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return makeEase<EaseInOut>(action, rate); }
EaseInOut* EaseInOut::clone() const { return EaseInOut::create(_inner->clone(), _rate); }
ActionInterval* EaseInOut::reverse() const { return reversedAs<EaseInOut>(_inner.get(), _rate); }
float EaseInOut::ease(float t) const {
    if (t <= 0.f || t >= 1.f) return t;
    // Each half is a rate curve scaled to half size, the second one mirrored, and they meet at
    // 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    const float u = t * 2.f;
    if (u < 1.f) return 0.5f * std::pow(u, _rate);
    return 1.f - 0.5f * std::pow(2.f - u, _rate);
}

// --- back ---------------------------------------------------------------------------------

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return makeEase<EaseBackIn>(action); }
EaseBackIn* EaseBackIn::clone() const { return EaseBackIn::create(_inner->clone()); }
ActionInterval* EaseBackIn::reverse() const { return reversedAs<EaseBackOut>(_inner.get()); }
float EaseBackIn::ease(float t) const {
    // Returned directly, so that rounding in the polynomial cannot leave the action just off its
    // end.
    if (t == 1.f) return 1.f;
    return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return makeEase<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const { return EaseBackOut::create(_inner->clone()); }
ActionInterval* EaseBackOut::reverse() const { return reversedAs<EaseBackIn>(_inner.get()); }
float EaseBackOut::ease(float t) const {
    if (t == 1.f) return 1.f;
    // The same cubic seen from the end: u runs from -1 to 0, and the result equals 1 -
    // EaseBackIn(1 - t), an exact mirror.
    const float u = t - 1.f;
    return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
}

// --- bounce -------------------------------------------------------------------------------

float EaseBounceOut::bounce(float t) {
    // Four parabolic arcs of shrinking height; they meet 1 at each landing.
    constexpr float k = 7.5625f;
    // k is 2.75 squared, so this arc reaches 1 exactly at t = 1 / 2.75.
    if (t < 1.f / 2.75f) return k * t * t;
    if (t < 2.f / 2.75f) {
        // Moves t to the middle of the arc. At its edges t is 0.5 / 2.75 away, which adds 0.25 to
        // the low point of 0.75; the later arcs add 0.0625 and 0.015625 in the same way.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    // Without this, a t above 1 from an outer curve would climb on along the last parabola.
    if (t >= 1.f) return 1.f;
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return makeEase<EaseBounceOut>(action); }
EaseBounceOut* EaseBounceOut::clone() const { return EaseBounceOut::create(_inner->clone()); }
ActionInterval* EaseBounceOut::reverse() const { return reversedAs<EaseBounceIn>(_inner.get()); }
float EaseBounceOut::ease(float t) const { return bounce(t); }

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) { return makeEase<EaseBounceIn>(action); }
EaseBounceIn* EaseBounceIn::clone() const { return EaseBounceIn::create(_inner->clone()); }
ActionInterval* EaseBounceIn::reverse() const { return reversedAs<EaseBounceOut>(_inner.get()); }
// The bounce turned round in both time and value: t = 0.8 gives 1 - bounce(0.2) = 1 - 0.3025 =
// 0.6975.
float EaseBounceIn::ease(float t) const { return 1.f - EaseBounceOut::bounce(1.f - t); }

// --- elastic ------------------------------------------------------------------------------

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return makeEase<EaseElasticOut>(action, period);
}

bool EaseElasticOut::initWithAction(ActionInterval* action, float period) {
    // The period is a divisor in ease; zero, negative and NaN values are refused.
    if (!(period > 0.f)) return false;
    _period = period;
    return ActionEase::initWithAction(action);
}

EaseElasticOut* EaseElasticOut::clone() const { return EaseElasticOut::create(_inner->clone(), _period); }

float EaseElasticOut::ease(float t) const {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    // A quarter period of shift starts the sine at -1, so the curve leaves from 0. With period 0.3
    // it first crosses 1 at t = 0.075 and swings to about 1.35 at t = 0.15, then the power of two
    // damps it.
    const float s = _period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * std::numbers::pi_v<float> / _period) + 1.f;
}

// --- exponential --------------------------------------------------------------------------

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) { return makeEase<EaseExponentialIn>(action); }
EaseExponentialIn* EaseExponentialIn::clone() const { return EaseExponentialIn::create(_inner->clone()); }
ActionInterval* EaseExponentialIn::reverse() const { return reversedAs<EaseExponentialOut>(_inner.get()); }
float EaseExponentialIn::ease(float t) const {
    // Held at the end values outside the range, where the rate curves would go on.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    // Subtracting 1 and dividing by 1023 (2^10 - 1) makes the curve run from exactly 0 to 1; t =
    // 0.5 gives 31 / 1023, about 0.03.
    return (std::exp2(10.f * t) - 1.f) / 1023.f;
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return makeEase<EaseExponentialOut>(action);
}
EaseExponentialOut* EaseExponentialOut::clone() const { return EaseExponentialOut::create(_inner->clone()); }
ActionInterval* EaseExponentialOut::reverse() const { return reversedAs<EaseExponentialIn>(_inner.get()); }
float EaseExponentialOut::ease(float t) const {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    // 1 - 2^-10 is 1023 / 1024, so the factor stretches the end to 1. At t = 0.5 the result is
    // about 0.97, the mirror of EaseExponentialIn.
    return (1.f - std::exp2(-10.f * t)) * (1024.f / 1023.f);
}

}  // namespace engine
