#pragma once
#include "Logic_3.h"

// A bubble maker without gate or limit: a bubble on every move over the opaque part of the
// bone's picture (any sprite), behind the container's other children, growing to a random
// 0.5 .. 1.4 over 0.1 s.
class Logic_5_ext : public Logic_3 {
public:
    static Logic_5_ext* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    virtual void createBubbles(const engine::Vec2& point);

    static ClassBootLoader<Logic_5_ext>* Logic_5_extgd;
};
