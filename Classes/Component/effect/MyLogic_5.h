#pragma once
#include "FoamMaker.h"

// The soap's foam: a bubble on every move whose previous point lies over the opaque part of the
// bone's picture (its frame at content size), without gate or bound.
class MyLogic_5 : public FoamMaker {
public:
    static MyLogic_5* createRuntime();
    bool init() override;
    void createBubbles(const engine::Vec2& point) override;

    static ClassBootLoader<MyLogic_5>* MyLogic_5gd;

protected:
    void capture(engine::Sprite* sprite) override;
};
