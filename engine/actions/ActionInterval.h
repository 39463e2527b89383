#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

namespace engine {

namespace detail {
// A composite's bookkeeping for one member: started once per run of the composite, an instant
// member applied once, an interval member updated when its progress changes.
struct CompositeMember {
    bool instant = false;
    bool started = false;
    bool updated = false;
    float last = 0.f;
};

// Lets the list forms take any action pointers and end at nullptr (or a literal 0/NULL).
template <typename T>
FiniteTimeAction* asFiniteAction(T p) {
    if constexpr (std::is_pointer_v<T>) return static_cast<FiniteTimeAction*>(p);
    else return nullptr;  // nullptr, NULL or 0
}
}  // namespace detail

// Runs its members one after the other. A member of zero duration (an instant action, a
// zero-second move) is applied in the step that reaches it, so a sequence that starts with
// one applies it on its first step. Each member starts when the sequence reaches it; an ease
// that swings the progress back and forth moves members back and forth without restarting
// them, and instant members run only once per run of the sequence. Members are retained.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr): the list ends at the first null.
    template <typename... Actions>
    static Sequence* create(Actions... actions) {
        return createWithList({detail::asFiniteAction(actions)...});
    }
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    bool init(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    Sequence* reverse() const override;  // null when a member cannot be reversed
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const Vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    static Sequence* createWithList(std::initializer_list<FiniteTimeAction*> list);
    static constexpr size_t kNone = static_cast<size_t>(-1);

    Vector<FiniteTimeAction*> _actions;
    std::vector<double> _ends;  // cumulative end time of each member, seconds
    std::vector<detail::CompositeMember> _members;
    size_t _current = kNone;    // member the last update fell in
};

// Runs its members together; it lasts as long as its longest member. Instant members are
// applied on its first step; shorter members hold their end state until the spawn ends.
class Spawn : public ActionInterval {
public:
    template <typename... Actions>
    static Spawn* create(Actions... actions) {
        return createWithList({detail::asFiniteAction(actions)...});
    }
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const Vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    static Spawn* createWithList(std::initializer_list<FiniteTimeAction*> list);

    Vector<FiniteTimeAction*> _actions;
    std::vector<detail::CompositeMember> _members;
};

// Runs an action a number of times in a row (0 times: does nothing for no time).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }
    unsigned int getTimes() const { return _times; }

private:
    RefPtr<FiniteTimeAction> _inner;
    unsigned int _times = 0;
    unsigned int _loop = 0;     // loops finished since the start
    bool _innerRan = false;     // an instant inner action already ran in this loop
    bool _instant = false;
};

// Runs an action again and again, carrying the time left over at the end of each run into the
// next one; never done. An inner action of zero duration runs once per step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<ActionInterval> _inner;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
};

// Moves by a distance. Moves stack: a change of position made meanwhile (by another action or
// by the game) shifts the path by the same amount.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta;
    Vec2 _origin;    // position at the start
    Vec2 _start;     // origin shifted by the moves made meanwhile
    Vec2 _previous;  // position this action set last
};

// Moves to a position, ending exactly on it.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _end;
};

// Scales x and y from their values at the start to the given ones.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _startX = 1.f, _startY = 1.f;
    float _endX = 1.f, _endY = 1.f;
    float _deltaX = 0.f, _deltaY = 0.f;
};

// Multiplies the scale at the start by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;  // null when a factor is 0
    void startWithTarget(Node* target) override;

private:
    float _byX = 1.f, _byY = 1.f;
};

// Turns to an angle (degrees, clockwise) the shortest way; an angle already reached (also
// modulo 360) means no turn at all.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    static RotateTo* create(float duration, float angleX, float angleY);
    bool initWithDuration(float duration, float angleX, float angleY, bool separate);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _dstX = 0.f, _dstY = 0.f;
    float _startX = 0.f, _startY = 0.f;
    float _diffX = 0.f, _diffY = 0.f;
    bool _separate = false;
};

// Turns by an angle (degrees, clockwise); any size of turn, several full turns included.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);
    static RotateBy* create(float duration, float angleX, float angleY);
    bool initWithDuration(float duration, float angleX, float angleY, bool separate);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _byX = 0.f, _byY = 0.f;
    float _startX = 0.f, _startY = 0.f;
    bool _separate = false;
};

// Opacity from its value at the start to the given one (rounded to the nearest step).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _to = 255;
    uint8_t _from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a FadeOut
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a FadeIn
};

// Colour (Node::setColor) from its value at the start to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _to;
    Color3B _from;
};

// Colour changed by signed amounts per channel (each channel kept within 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t _dr = 0, _dg = 0, _db = 0;
    Color3B _from;
};

// Hops by a distance: `jumps` arcs of the given height (negative: arcs downwards), ending
// exactly at start + delta. Stacks with other moves like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta;
    float _height = 0.f;
    int _jumps = 1;
    Vec2 _origin;
    Vec2 _start;
    Vec2 _previous;
};

// Hops to a position, ending exactly on it.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _end;
};

// Hides and shows the target `blinks` times over its duration; at the end the visibility it
// had at the start comes back. Stopped before the end, it leaves the visibility as it is.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int _blinks = 0;
    bool _originalVisible = true;
};

}  // namespace engine
