#pragma once
#include <string>
#include <vector>

#include "ClassBootLoader.h"
#include "OperateLogic.h"
#include "SmearBone.h"
#include "engine/base/Vector.h"

namespace engine {
class Armature;
}  // namespace engine

// Wipes the canvases that a list of bones already shows ({a,b}); a listed bone that shows no
// canvas yet stays pending and is tried again at each press. Posts "logic_begin" on touch-down
// and "logic_done" on touch-up, with the bean's bone-name text.
class Logic_11 : public OperateLogic {
public:
    static Logic_11* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;

    // Takes the canvases of the pending bones, last to first; a bone that shows none stays
    // pending.
    void addScibbleNodeByName();
    // Keeps the canvas unless it is kept already.
    void addScibbleNode(SmearBone* canvas);

    const engine::Vector<SmearBone*>& getScribbleNodes() const { return _scribbles; }
    const std::vector<std::string>& getPendingBoneNames() const { return _pending; }
    engine::Armature* getArmature() const { return _armature; }

    static ClassBootLoader<Logic_11>* Logic_11gd;

protected:
    // Appends the names that are not pending already: a second refresh lists each once.
    void addPending(const std::vector<std::string>& names);
    // Canvases their bones no longer show are let go; their bones' names become pending again,
    // so the canvas the bone shows now is taken instead.
    void dropUnshownScribbles();
    // The brush of the bean in erase mode on every kept canvas.
    void eraseWithBeanBrush();

    engine::Armature* _armature = nullptr;  // the bean's target; the scene owns it
    engine::Vector<SmearBone*> _scribbles;  // retained
    std::vector<std::string> _pending;
    std::vector<std::string> _scribbleBones;  // the bone of each kept canvas, by position
};
