#pragma once
#include "ClassBootLoader.h"
#include "OperateLogic.h"
#include "SmearBone.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Armature;
}  // namespace engine

// Paints the bean's target picture onto one bone along the tool's path, through the canvas the
// bone shows. The first press on a bone that still shows its ordinary picture puts a canvas in
// its place filled with the whole target; a canvas an earlier logic left there is taken over
// with its painting. Later presses set the target and brush again and list the canvas among the
// results; clearing fades the painting out and empties the canvas.
class Logic_1 : public OperateLogic {
public:
    static Logic_1* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void clearResults() override;

    SmearBone* getCanvas() const { return _canvas.get(); }
    engine::Armature* getArmature() const { return _armature; }

    static ClassBootLoader<Logic_1>* Logic_1gd;

protected:
    // The canvas the bone shows now (the held one while the bone still shows it); a display
    // taken afresh gets the bean's target and brush. Null when the bone shows no canvas.
    SmearBone* shownCanvas();
    // Target and brush of the bean, paint mode, and the canvas among the results.
    void prepare(SmearBone* canvas);

    engine::Armature* _armature = nullptr;  // the bean's target; the scene owns it
    // Counted: a display the bone replaced must not leave this logic with freed memory.
    engine::RefPtr<SmearBone> _canvas;
};
