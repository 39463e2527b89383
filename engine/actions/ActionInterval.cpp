/*
 * Implements the timed actions: composites that run other actions, and leaf actions that move,
 * scale, rotate, colour or blink a node. Factories return an autoreleased object, or null when the
 * arguments are refused. startWithTarget reads the node's present state and update(t) computes a
 * value from it for progress t, so the start must come first. Sequence and Spawn share per-member
 * records and the helpers that drive and stop members; Repeat and RepeatForever restart one inner
 * action instead. A member's update may run a callback that stops the whole composite, so _target
 * is tested again between members or runs.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Node.h"

namespace engine {

namespace {

// Same unit as the durations. A boundary nearer than this counts as reached, which absorbs the
// rounding in t * duration.
constexpr double kEps = ActionInterval::kTimeEpsilon;

// new, initWithDuration(args...), autorelease; null when the arguments are refused.
template <typename T, typename... Args>
T* make(Args... args) {
    T* action = new T();
    if (action->initWithDuration(args...)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

// For factories that run their own init: ok is its result, and a refused object is deleted here
// because no one else holds it yet.
template <typename T>
T* autoreleased(T* action, bool ok) {
    if (ok) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

// Works in double, rounds to nearest and clamps, because easing curves can push t outside [0, 1]
// and TintBy passes ends outside a byte. From 200 to 255 at t = 1.1 gives 261, held at 255; a bare
// cast would wrap it to 5.
uint8_t lerpByte(int from, int to, float t) {
    const double v = from + (to - from) * static_cast<double>(t);
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Takes the members before the first null, so {a, nullptr, b} yields just a. The Vector factories
// differ: there init refuses a null member.
std::vector<FiniteTimeAction*> untilNull(std::initializer_list<FiniteTimeAction*> list) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : list) {
        if (!a) break;
        out.push_back(a);
    }
    return out;
}

// Turn from `from` to `to` the short way, in (-180, 180]; none when already there modulo 360.
float shortestTurn(float from, float to) {
    // fmod keeps the sign of the difference and leaves it within (-360, 360), so one correction is
    // enough. From 350 to 10: -340 becomes +20. From 180 to 0: -180 becomes +180, so a half turn
    // goes the positive way.
    float diff = std::fmod(to - from, 360.f);
    if (diff > 180.f) diff -= 360.f;
    if (diff <= -180.f) diff += 360.f;
    return diff;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sequence

namespace {

// Builds fresh records for a new run. Whether a member is instant is settled here, from its
// duration, and not asked again while running.
std::vector<detail::CompositeMember> membersFor(const Vector<FiniteTimeAction*>& actions) {
    std::vector<detail::CompositeMember> members(actions.size());
    for (size_t i = 0; i < members.size(); ++i) members[i].instant = actions.at(i)->getDuration() <= 0.f;
    return members;
}

// Brings a member to progress p, starting it first when needed.
void drive(FiniteTimeAction* action, detail::CompositeMember& m, float p, Node* target) {
    if (!target) return;  // a member's callback stopped the composite
    if (!m.started) {
        m.started = true;
        m.updated = false;
        action->startWithTarget(target);
    }
    // An instant member waits for progress 1 and is then applied once per start; going back
    // neither undoes it nor arms it again.
    if (m.instant) {
        if (p < 1.f || m.updated) return;
        m.updated = true;
        action->update(1.f);
        return;
    }
    // Repeating the same progress is skipped, so a member holding its end does not overwrite what
    // others do to the node afterwards. The record is written before update, since a callback in
    // there may stop the composite; nothing is touched after it returns.
    if (m.updated && m.last == p) return;
    m.updated = true;
    m.last = p;
    action->update(p);
}

void stopMembers(const Vector<FiniteTimeAction*>& actions, std::vector<detail::CompositeMember>& members) {
    for (size_t i = 0; i < members.size(); ++i) {
        if (!members[i].started) continue;
        // Cleared before stop() is called, so a nested stop of the composite does not stop this
        // member twice.
        members[i].started = false;
        actions.at(i)->stop();
    }
}

}  // namespace

Sequence* Sequence::createWithList(std::initializer_list<FiniteTimeAction*> list) {
    auto* s = new Sequence();
    return autoreleased(s, s->init(untilNull(list)));
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    return autoreleased(s, s->init(actions.data()));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    // Both are required here; going through untilNull, a null second action would silently give a
    // sequence of one.
    if (!first || !second) return nullptr;
    auto* s = new Sequence();
    return autoreleased(s, s->init({first, second}));
}

// Stores each member's end as a running sum: durations 1, 0 and 3 give ends 1, 1 and 4. The sum is
// kept in double and narrowed to float just for the duration, so _duration can differ slightly
// from the last end. Negative durations count as 0, which keeps the ends from decreasing.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions.clear();
    _ends.clear();
    double total = 0.0;
    for (FiniteTimeAction* a : actions) {
        if (!a) return false;
        _actions.pushBack(a);
        total += std::max(0.f, a->getDuration());
        _ends.push_back(total);
    }
    _members = membersFor(_actions);
    _current = kNone;
    return initWithDuration(static_cast<float>(total));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : _actions) copies.push_back(a->clone());
    auto* s = new Sequence();
    return autoreleased(s, s->init(copies));
}

// Reverses the order as well as each member. One member without a reverse, such as a ScaleBy with
// a zero factor, makes the whole result null.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (size_t i = _actions.size(); i-- > 0;) {
        FiniteTimeAction* r = _actions.at(i)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    auto* s = new Sequence();
    return autoreleased(s, s->init(reversed));
}

// Members are not started here but by drive, when their turn comes, so a relative move begins
// where the member before it left the node.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _members = membersFor(_actions);
    _current = kNone;
}

void Sequence::stop() {
    // Members that were passed over are still marked started, so their stop() comes here, in list
    // order, and not at the moment each one ends.
    stopMembers(_actions, _members);
    ActionInterval::stop();
}

// Finds the member k that holds the current time, brings the members between the old and new
// position to their end, then drives k to its local progress. With ends 1, 1 and 4 and t = 0.5,
// the time is 2: k is 2, members 0 and 1 are completed first, and member 2 gets (2 - 1) / 3.
void Sequence::update(float t) {
    const size_t n = _actions.size();
    if (n == 0 || !_target) return;
    const double time = static_cast<double>(t) * _duration;

    // The member the time falls in; zero-length members are passed over (and so applied).
    size_t k = n - 1;
    if (t < 1.f) {
        k = 0;
        while (k + 1 < n && time + kEps >= _ends[k]) ++k;
    }

    // Members passed over since the last update reach their end (or, going back, their start).
    if (_current == kNone || k > _current) {
        // Begins at _current itself, whose last update may have fallen short of its end. A long
        // frame thus still starts and completes every skipped member in order.
        for (size_t i = _current == kNone ? 0 : _current; i < k && _target; ++i)
            drive(_actions.at(i), _members[i], 1.f, _target);
    } else {
        // An easing curve can move t backwards. Members are then rewound last to first, so each
        // one undoes its change from the state it had produced.
        for (size_t i = _current; i > k && _target; --i) drive(_actions.at(i), _members[i], 0.f, _target);
    }
    _current = k;

    const double begin = k == 0 ? 0.0 : _ends[k - 1];
    const double length = _ends[k] - begin;
    // A zero-length last member has no span to divide by and counts as complete.
    double local = length > 0.0 ? (time - begin) / length : 1.0;
    // Rounding must not leave the last member just short of its end, as no later member would
    // complete it. Values above 1 are kept, so an overshooting curve carries the last member past
    // its end.
    if ((t >= 1.f && local < 1.0) || (t < 1.f && time + kEps >= _ends[k])) local = 1.0;
    drive(_actions.at(k), _members[k], static_cast<float>(local), _target);
}

// ---------------------------------------------------------------------------------------------
// Spawn

Spawn* Spawn::createWithList(std::initializer_list<FiniteTimeAction*> list) {
    auto* s = new Spawn();
    return autoreleased(s, s->init(untilNull(list)));
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    return autoreleased(s, s->init(actions.data()));
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) return nullptr;
    auto* s = new Spawn();
    return autoreleased(s, s->init({first, second}));
}

// The spawn lasts as long as its longest member; with no members it lasts 0.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions.clear();
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) return false;
        _actions.pushBack(a);
        longest = std::max(longest, a->getDuration());
    }
    _members = membersFor(_actions);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : _actions) copies.push_back(a->clone());
    auto* s = new Spawn();
    return autoreleased(s, s->init(copies));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : _actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    auto* s = new Spawn();
    return autoreleased(s, s->init(reversed));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _members = membersFor(_actions);
    // All members start with the spawn, so each sees the target as it was at that moment.
    for (size_t i = 0; i < _members.size(); ++i) {
        // Marked as started so that drive does not start the member a second time.
        _members[i].started = true;
        _actions.at(i)->startWithTarget(target);
    }
}

void Spawn::stop() {
    stopMembers(_actions, _members);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = static_cast<double>(t) * _duration;
    // With members of 2 and 4 and t = 0.25, the time is 1: the first gets 0.5 and the second 0.25.
    // At t = 1.1 the first holds 1 while the second receives 1.1.
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        FiniteTimeAction* a = _actions.at(i);
        const float d = a->getDuration();
        float p = 1.f;  // instant members: applied on the first step
        if (_members[i].instant) p = 1.f;
        else if (d >= _duration) p = t;  // the longest follow the spawn's own progress, overshoot included
        else if (time + kEps < d) p = static_cast<float>(time / d);  // shorter ones then hold their end
        drive(a, _members[i], p, _target);
    }
}

// ---------------------------------------------------------------------------------------------
// Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* r = new Repeat();
    return autoreleased(r, r->init(action, times));
}

// The whole lasts times runs of the action. A count of 0 is accepted and gives an action of
// duration 0 that never starts its inner action.
bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    _inner = action;
    _times = times;
    _instant = action->getDuration() <= 0.f;
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat* Repeat::clone() const { return Repeat::create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = _inner->reverse();
    return r ? Repeat::create(r, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _loop = 0;
    _innerRan = false;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    // Stops the inner action just when a run is open: with a count of 0 none was started, and
    // after the last instant run it is already stopped.
    if (_times > 0 && _loop < _times) _inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (_times == 0 || !_target) return;
    if (_instant) {  // every run happens at once, when the (zero) time has come
        while (t >= 1.f && _loop < _times && _target) {
            if (!_innerRan) _inner->update(1.f);
            _inner->stop();
            ++_loop;
            _innerRan = false;
            if (_loop < _times && _target) _inner->startWithTarget(_target);
        }
        return;
    }
    const double d = _inner->getDuration();
    const double total = static_cast<double>(t) * _times;  // in runs
    const double eps = kEps / d;
    // Closes each run whose end has passed, so a long frame skips none. With 3 runs and t going
    // from 0 to 0.9, total is 2.7: two runs are completed and the third gets 0.7. Restarting makes
    // the inner action read the node again, so a relative move adds up from run to run.
    while (_loop + 1 < _times && total + eps >= _loop + 1.0) {
        _inner->update(1.f);
        _inner->stop();
        ++_loop;
        if (!_target) return;  // the run's callback stopped this repeat
        _inner->startWithTarget(_target);
    }
    if (_loop >= _times) return;
    // The last run stays open and unclamped, so an overshoot reaches it. Closed runs are not
    // reopened: if t falls back across a boundary, say total 1.9 with _loop at 2, the open run
    // gets -0.1.
    double local = total - _loop;
    if (_loop + 1 < _times && local + eps >= 1.0) local = 1.0;
    _inner->update(static_cast<float>(local));
}

// ---------------------------------------------------------------------------------------------
// RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = new RepeatForever();
    return autoreleased(r, r->init(action));
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    _inner = action;
    return initWithDuration(action->getDuration());
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = _inner->reverse();
    return r ? RepeatForever::create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

// Passes real time to the inner action instead of a progress, then restarts it as often as the
// frame requires. The surplus is read before the stop and restart and handed to the next run, so
// cycles do not drift: an inner duration of 1 that reaches 1.05 begins its next run with 0.05.
void RepeatForever::step(float dt) {
    if (!_target) return;
    _elapsed += std::max(0.f, dt);
    _inner->step(dt);
    // A huge frame over a tiny inner action would otherwise spin for long: runs beyond this
    // many in one frame are dropped.
    constexpr int kMaxRunsPerStep = 1000;
    for (int runs = 0; _target && _inner->isDone(); ++runs) {
        const float over = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        if (!_target) return;
        _inner->startWithTarget(_target);
        // Comes after the restart, so the inner action is left running for the next frame. A
        // zero-length inner action would be done again at once, hence one run per step.
        if (_inner->getDuration() <= 0.f || runs >= kMaxRunsPerStep) break;
        _inner->step(std::max(0.f, over));
    }
}

// ---------------------------------------------------------------------------------------------
// DelayTime

DelayTime* DelayTime::create(float duration) {
    auto* d = new DelayTime();
    return autoreleased(d, d->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }

// Waiting is the same in both directions.
DelayTime* DelayTime::reverse() const { return DelayTime::create(_duration); }

// ---------------------------------------------------------------------------------------------
// Moves

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return make<MoveBy>(duration, delta); }

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    _delta = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(_duration, _delta); }

MoveBy* MoveBy::reverse() const { return MoveBy::create(_duration, -_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _origin = _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Whatever moved the node since the last update is added to the start, so simultaneous moves
    // add up. With a delta of 100 from 0, the node is at 50 at t = 0.5; if something else pushes
    // it to 60, the update at t = 0.6 gives 10 + 60 = 70.
    _start += _target->getPosition() - _previous;
    const Vec2 p = _start + _delta * t;
    _target->setPosition(p);
    _previous = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return make<MoveTo>(duration, position); }

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    _end = position;
    return ActionInterval::initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return MoveTo::create(_duration, _end); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the _origin that the base start has just read; the distance is therefore worked out
    // anew at each start.
    _delta = _end - _origin;
}

void MoveTo::update(float t) {
    if (!_target) return;
    // Just an exact 1 takes the branch below, which avoids the rounding of start + (end - start).
    // An overshoot above 1 is an ordinary step.
    if (t != 1.f) return MoveBy::update(t);
    _start += _target->getPosition() - _previous;
    // _end itself when nothing else moved the target meanwhile.
    const Vec2 p = _end + (_start - _origin);
    _target->setPosition(p);
    _previous = p;
}

// ---------------------------------------------------------------------------------------------
// Scales

ScaleTo* ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(_duration, _endX, _endY); }

// Reads the scale at the start and not at creation, so one action can be run again from whatever
// scale the node has by then.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float t) {
    if (!_target) return;
    // Sets the stored end itself, since start + delta can miss it by a rounding error.
    if (t == 1.f) _target->setScale(_endX, _endY);
    else _target->setScale(_startX + _deltaX * t, _startY + _deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return ScaleBy::create(duration, scale, scale); }

// The factors are kept apart in _byX and _byY, because the end fields set by initWithDuration are
// overwritten at each start.
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* s = new ScaleBy();
    s->_byX = scaleX;
    s->_byY = scaleY;
    return autoreleased(s, s->initWithDuration(duration, scaleX, scaleY));
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(_duration, _byX, _byY); }

// The inverse factor undoes the scaling: 2 becomes 0.5. Zero has no inverse, so there is no
// reverse.
ScaleBy* ScaleBy::reverse() const {
    if (_byX == 0.f || _byY == 0.f) return nullptr;
    return ScaleBy::create(_duration, 1.f / _byX, 1.f / _byY);
}

// Turns the factors into an absolute end: a start of 1.5 with factor 2 ends at 3, a delta of 1.5.
// It bypasses ScaleTo's start, which would take the end as already fixed.
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _endX = _startX * _byX;
    _endY = _startY * _byY;
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

// ---------------------------------------------------------------------------------------------
// Rotations

RotateTo* RotateTo::create(float duration, float angle) { return make<RotateTo>(duration, angle, angle, false); }

RotateTo* RotateTo::create(float duration, float angleX, float angleY) {
    return make<RotateTo>(duration, angleX, angleY, true);
}

// With separate false, both axes turn as one through setRotation; with it true, each axis has its
// own start and turn.
bool RotateTo::initWithDuration(float duration, float angleX, float angleY, bool separate) {
    _dstX = angleX;
    _dstY = angleY;
    _separate = separate;
    return ActionInterval::initWithDuration(duration);
}

// Goes through make and not create, as the create with two angles would turn a uniform rotation
// into a separate one.
RotateTo* RotateTo::clone() const { return make<RotateTo>(_duration, _dstX, _dstY, _separate); }

// Takes the short way round, so the node ends at the requested angle modulo 360: from 350 to 10 it
// turns +20 and finishes at 370. A uniform rotation uses the X angle as the start for both axes.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getRotationSkewX();
    _startY = _separate ? target->getRotationSkewY() : _startX;
    _diffX = shortestTurn(_startX, _dstX);
    _diffY = _separate ? shortestTurn(_startY, _dstY) : _diffX;
}

void RotateTo::update(float t) {
    if (!_target) return;
    if (_separate) {
        _target->setRotationSkewX(_startX + _diffX * t);
        _target->setRotationSkewY(_startY + _diffY * t);
    } else {
        _target->setRotation(_startX + _diffX * t);
    }
}

RotateBy* RotateBy::create(float duration, float angle) { return make<RotateBy>(duration, angle, angle, false); }

RotateBy* RotateBy::create(float duration, float angleX, float angleY) {
    return make<RotateBy>(duration, angleX, angleY, true);
}

bool RotateBy::initWithDuration(float duration, float angleX, float angleY, bool separate) {
    _byX = angleX;
    _byY = angleY;
    _separate = separate;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return make<RotateBy>(_duration, _byX, _byY, _separate); }

RotateBy* RotateBy::reverse() const { return make<RotateBy>(_duration, -_byX, -_byY, _separate); }

// The angles are used in full, without shortening, so 720 makes two whole turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getRotationSkewX();
    _startY = _separate ? target->getRotationSkewY() : _startX;
}

void RotateBy::update(float t) {
    if (!_target) return;
    if (_separate) {
        _target->setRotationSkewX(_startX + _byX * t);
        _target->setRotationSkewY(_startY + _byY * t);
    } else {
        _target->setRotation(_startX + _byX * t);
    }
}

// ---------------------------------------------------------------------------------------------
// Opacity and colour

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    _to = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return FadeTo::create(_duration, _to); }

// The fade begins at the opacity the node has now, so FadeIn does not jump to 0 first.
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpByte(_from, _to, t));
}

FadeIn* FadeIn::create(float duration) { return make<FadeIn>(duration, uint8_t{255}); }

FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }

// Fades to 0, not back to the opacity the node had before the fade in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) { return make<FadeOut>(duration, uint8_t{0}); }

FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return make<TintTo>(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return make<TintTo>(duration, color); }

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    _to = color;
    return ActionInterval::initWithDuration(duration);
}

TintTo* TintTo::clone() const { return TintTo::create(_duration, _to); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    _target->setColor(Color3B(lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t), lerpByte(_from.b, _to.b, t)));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return make<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    _dr = deltaRed;
    _dg = deltaGreen;
    _db = deltaBlue;
    return ActionInterval::initWithDuration(duration);
}

TintBy* TintBy::clone() const { return TintBy::create(_duration, _dr, _dg, _db); }

// Negates the deltas, not the clamped result: red 200 with +100 stops at 255, and the reverse then
// leads to 155.
TintBy* TintBy::reverse() const {
    return TintBy::create(_duration, static_cast<int16_t>(-_dr), static_cast<int16_t>(-_dg),
                          static_cast<int16_t>(-_db));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

// The end may lie outside a byte, and the clamp applies to each step rather than to the end. Red
// 200 with +100 shows 250 at t = 0.5 and stays at 255 from about t = 0.55 on.
void TintBy::update(float t) {
    if (!_target) return;
    _target->setColor(Color3B(lerpByte(_from.r, _from.r + _dr, t), lerpByte(_from.g, _from.g + _dg, t),
                              lerpByte(_from.b, _from.b + _db, t)));
}

// ---------------------------------------------------------------------------------------------
// Jumps

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    // Zero jumps are allowed: the hop fraction is then 0 throughout and the node moves in a
    // straight line.
    if (jumps < 0) return false;
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return ActionInterval::initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return JumpBy::create(_duration, _delta, _height, _jumps); }

// The height keeps its sign, since each arc looks the same played backwards.
JumpBy* JumpBy::reverse() const { return JumpBy::create(_duration, -_delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _origin = _start = _previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    _start += _target->getPosition() - _previous;
    // Each hop is a parabola over its share of the time; it is 0 at every hop's end, so the
    // last frame lands on start + delta whatever the sign of the height.
    const float frac = std::fmod(t * static_cast<float>(_jumps), 1.f);
    // The factor 4 makes the peak equal to the height, as frac * (1 - frac) is at most 0.25. With
    // 2 jumps and height 40, t = 0.125 gives frac 0.25 and a lift of 30, and t = 0.25 gives the
    // full 40.
    const float lift = _height * 4.f * frac * (1.f - frac);
    const Vec2 p = t == 1.f ? _start + _delta : _start + Vec2(_delta.x * t, _delta.y * t + lift);
    _target->setPosition(p);
    _previous = p;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return make<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    _end = position;
    // The delta is a placeholder until the start, when the node's position is known.
    return JumpBy::initWithDuration(duration, Vec2::ZERO, height, jumps);
}

JumpTo* JumpTo::clone() const { return JumpTo::create(_duration, _end, _height, _jumps); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _end - _origin;
}

void JumpTo::update(float t) {
    if (!_target) return;
    if (t != 1.f) return JumpBy::update(t);
    _start += _target->getPosition() - _previous;
    // _start - _origin is the total shift that others gave the node during the jump; it is kept on
    // top of the end position.
    const Vec2 p = _end + (_start - _origin);
    _target->setPosition(p);
    _previous = p;
}

// ---------------------------------------------------------------------------------------------
// Blink

Blink* Blink::create(float duration, int blinks) { return make<Blink>(duration, blinks); }

bool Blink::initWithDuration(float duration, int blinks) {
    if (blinks < 0) return false;
    _blinks = blinks;
    return ActionInterval::initWithDuration(duration);
}

Blink* Blink::clone() const { return Blink::create(_duration, _blinks); }

Blink* Blink::reverse() const { return Blink::create(_duration, _blinks); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!_target) return;
    // Restores the visibility found at the start, so a node that was hidden ends hidden. Catching
    // 0 blinks here also keeps the division below from dividing by zero.
    if (t >= 1.f || _blinks == 0) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Each blink is a hidden half followed by a shown half.
    const float slice = 1.f / static_cast<float>(_blinks);
    // With 2 blinks a slice is 0.5: t = 0.1 is hidden, t = 0.3 is past 0.25 and shown, and t = 0.6
    // leaves 0.1, hidden again.
    const float m = std::fmod(t, slice);
    _target->setVisible(m > slice * 0.5f);
}

}  // namespace engine
