#pragma once
#include "OperateLogic_rect.h"

// Hides bones while the tool's in-use image overlaps them: on every such move the bone's
// display turns transparent and "logic_done" is posted with its name. A bone's rectangle is its
// own box (content size around its position), with or without a display.
class Logic_6 : public OperateLogic_rect {
public:
    static Logic_6* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    // The first rectangle by name that the in-use image's screen box meets, or "no_rect"; the
    // point is not used.
    std::string isInRect(const engine::Vec2& point) const;

    static ClassBootLoader<Logic_6>* Logic_6gd;

private:
    static bool boneRect(engine::Armature* armature, engine::Bone* bone, engine::Rect& rect);
};
