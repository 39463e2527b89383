#pragma once
#include <cstddef>

#include "FoamMaker.h"

// The sponge's foam: bubbles over the opaque part of a bone's picture as the bone draws it (its
// own scale from the model's data applied), one on every move while fewer than 200 are held and
// from then on at most one per 0.02 s, without an upper bound.
class MyLogic_1 : public FoamMaker {
public:
    static constexpr size_t kSlowFrom = 200;
    static constexpr float kSlowSeconds = 0.02f;

    static MyLogic_1* createRuntime();
    bool init() override;
    void createBubbles(const engine::Vec2& point) override;

    static ClassBootLoader<MyLogic_1>* MyLogic_1gd;

protected:
    void capture(engine::Sprite* sprite) override;
    // The sprite's frame at its content size times the scales.
    void readSpritePixels(engine::Sprite* sprite, float scaleX, float scaleY);
};
