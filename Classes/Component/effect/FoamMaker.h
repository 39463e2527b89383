#pragma once
#include "Logic_3.h"

// What the two foam makers of the bath tools share over the bubble maker: a bubble where the
// previous point of a move lies on an opaque pixel of the bone's picture, behind the container's
// other children, growing to a random 0.5 .. 1.4 over 0.1 s and named as foam for the rinsing
// tools. A missing bubble image is reported once per refresh and not looked for again; the
// re-enable timer ends with the press and with the logic.
class FoamMaker : public Logic_3 {
public:
    static constexpr int kZOrder = -1;
    static constexpr float kGrowSeconds = 0.1f;
    static constexpr float kFadeSeconds = 0.3f;

    ~FoamMaker() override;
    void dataRefresh() override;
    // A new press counts only the bubbles still on show (rinsed ones leave the results) and may
    // make a bubble at once.
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    // Also cancels a pending re-enable: creation stays off until the next press.
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

    virtual void createBubbles(const engine::Vec2& point) = 0;

protected:
    // The picture of the bone, captured as each maker draws it.
    virtual void capture(engine::Sprite* sprite) = 0;
    // One foam bubble at the point; false when none could be made.
    bool makeFoam(const engine::Vec2& point);
    // Creation opens again after the delay, once.
    void reopenAfter(float seconds);
    void cancelReopen();

    bool _imageMissing = false;
};
