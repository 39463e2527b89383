#pragma once
#include "ClassBootLoader.h"
#include "OperateLogic.h"
#include "SmearBone.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Armature;
}  // namespace engine

// Wipes one bone's picture off with a soft brush that keeps working while the finger rests, as
// the make-up remover sponge does. Every refresh shows the whole target picture on the bone again
// (a canvas holding it); a press erases the last segment of the stroke every 0.05 s until the
// release. Posts "logic_begin" on touch-down and "logic_done" on touch-up, with the bean's
// bone-name text.
class Logic_2 : public OperateLogic {
public:
    static constexpr float kStepInterval = 0.05f;
    static constexpr float kHardness = 0.08f;
    static constexpr int kParticleZOrder = 150;  // above the canvases it wipes

    static Logic_2* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;

    // The timer step: the stored segment drawn into the canvas (the point itself while the
    // finger has not moved).
    void schdulePaint(float elapsed);

    SmearBone* getCanvas() const { return _canvas.get(); }
    engine::Armature* getArmature() const { return _armature; }

    static ClassBootLoader<Logic_2>* Logic_2gd;

protected:
    // The canvas the bone shows now, held from here on (null when it shows none): the held one
    // while the bone still shows it.
    SmearBone* shownCanvas();

    engine::Vec2 _previous;
    engine::Vec2 _current;
    engine::Armature* _armature = nullptr;  // the bean's target; the scene owns it
    // Counted: a display the bone replaced must not leave this logic with freed memory.
    engine::RefPtr<SmearBone> _canvas;
};
