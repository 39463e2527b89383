#pragma once
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an inner action over the same duration with its progress reshaped by an easing curve.
// Every curve gives 0 at 0 and 1 at 1; between them the back and elastic curves leave [0, 1].
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);

    ActionInterval* getInnerAction() const { return _inner.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The curve itself: eased progress for a linear progress.
    virtual float ease(float t) const = 0;

protected:
    RefPtr<ActionInterval> _inner;
};

// Ease with a rate (the exponent of the curve).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return _rate; }

protected:
    float _rate = 2.f;
};

// t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionInterval* reverse() const override;  // an EaseOut of the reversed action
    float ease(float t) const override;
};

// t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionInterval* reverse() const override;  // an EaseIn of the reversed action
    float ease(float t) const override;
};

// EaseIn over the first half, mirrored over the second.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    ActionInterval* reverse() const override;
    float ease(float t) const override;
};

// Pulls back below 0 before moving in.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionInterval* reverse() const override;  // an EaseBackOut
    float ease(float t) const override;
};

// Overshoots 1 before settling.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionInterval* reverse() const override;  // an EaseBackIn
    float ease(float t) const override;
};

// Bounces against the end like a dropped ball (four arcs).
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
    ActionInterval* reverse() const override;  // an EaseBounceIn
    float ease(float t) const override;
    static float bounce(float t);
};

// The bounces at the start, mirrored.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    EaseBounceIn* clone() const override;
    ActionInterval* reverse() const override;  // an EaseBounceOut
    float ease(float t) const override;
};

// A decaying spring around the end; the period (in units of the duration) sets the wobble.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    bool initWithAction(ActionInterval* action, float period);
    EaseElasticOut* clone() const override;
    float ease(float t) const override;
    float getPeriod() const { return _period; }

private:
    float _period = 0.3f;
};

// Exponential start: (2^(10t) - 1) / 1023.
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    EaseExponentialIn* clone() const override;
    ActionInterval* reverse() const override;  // an EaseExponentialOut
    float ease(float t) const override;
};

// Exponential finish: the mirror of EaseExponentialIn.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;
    ActionInterval* reverse() const override;  // an EaseExponentialIn
    float ease(float t) const override;
};

}  // namespace engine
