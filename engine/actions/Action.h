#pragma once
#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts an action on its target
// (startWithTarget), steps it every frame with the frame's delta until it reports done, then
// stops it. update(t) applies the action at progress t (0 at the start, 1 at the end; eases may
// pass values outside that range). Removing an action from the manager does not stop it: the
// node keeps whatever state the action had reached.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, unstarted copy (autoreleased).
    virtual Action* clone() const = 0;
    // The action that undoes this one (autoreleased), or null when that has no meaning.
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt);
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    // The node the action was started on; inner actions of a composite share it.
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* target) { _originalTarget = target; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

// An action with a known duration in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float _duration = 0.f;
};

// An action that runs over its duration. step() accumulates the frame deltas and calls
// update(elapsed / duration), clamped to [0, 1]; a zero duration completes on the first step.
// The first step after a start already advances by its delta, so a one-second action ends on
// the frame at which one second has passed.
class ActionInterval : public FiniteTimeAction {
public:
    // Frame deltas are floats; sixty of 1/60 s may sum to a hair under one second, which must
    // not cost a whole extra frame: times this close to an end count as the end.
    static constexpr double kTimeEpsilon = 1e-6;

    bool initWithDuration(float duration);

    float getElapsed() const { return static_cast<float>(_elapsed); }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

    // Progress for an elapsed time in seconds, clamped to [0, 1].
    float progressAt(double elapsed) const;

protected:
    double _elapsed = 0.0;
};

// An action that happens all at once: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    bool _done = false;
};

}  // namespace engine
