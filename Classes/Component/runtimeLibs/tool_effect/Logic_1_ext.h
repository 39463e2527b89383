#pragma once
#include "Logic_3.h"

// A bubble maker without the 0.02 s gate: a bubble on every move over the opaque part of the
// bone's picture (any sprite), drawn at the bone's own scale, while it holds at most 150 bubbles
// (so up to 151); clearing, or a sweeper taking bubbles away, lets it start again. Bubbles sit behind the container's other
// children and grow to a random 0.5 .. 1.4 over 0.1 s.
class Logic_1_ext : public Logic_3 {
public:
    static constexpr size_t kMostHeld = 150;

    static Logic_1_ext* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    virtual void createBubbles(const engine::Vec2& point);

    static ClassBootLoader<Logic_1_ext>* Logic_1_extgd;

protected:
    // The sprite's frame at its content size times the bone's scales.
    void readSpritePixels(engine::Sprite* sprite, float scaleX, float scaleY);
};
