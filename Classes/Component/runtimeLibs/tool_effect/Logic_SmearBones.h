#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ClassBootLoader.h"
#include "OperateLogic.h"
#include "SmearBone.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Armature;
}  // namespace engine

// Paints several bones at once, each with its own target picture: the bean's bone names and
// target paths are braced lists read by position ({eye_l,eye_r} with {l.png,r.png}); one plain
// path serves every bone. A bone that still shows its ordinary picture gets a canvas at the
// first press, filled with its whole target unless the scene turned that off; later presses and
// every move paint all of them.
class Logic_SmearBones : public OperateLogic {
public:
    static Logic_SmearBones* createRuntime();
    bool init() override;
    // The lists are made afresh from the bean: a second refresh lists every bone once still.
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void clearResults() override;

    // Turns filling new canvases off, whatever the argument (the hair scene's call).
    void setShouldDrawSelfAtBegin(bool ignored);

    const std::vector<std::string>& getBoneNames() const { return _boneNames; }
    const std::vector<std::string>& getTargetPaths() const { return _targetPaths; }
    // The canvas recorded for the bone, or null.
    SmearBone* getCanvas(const std::string& boneName) const;
    bool getShouldDrawSelfAtBegin() const { return _drawSelfAtBegin; }
    engine::Armature* getArmature() const { return _armature; }

    static ClassBootLoader<Logic_SmearBones>* Logic_SmearBonesgd;

protected:
    // The canvas the named bone shows now, recorded from here on (the recorded one while the
    // bone still shows it); a canvas taken afresh gets the target and brush. Null without one.
    SmearBone* shownCanvas(size_t position);
    void prepare(SmearBone* canvas, size_t position);
    // Positions the target-path list has an entry for.
    size_t paintedPositions() const { return std::min(_boneNames.size(), _targetPaths.size()); }

    engine::Armature* _armature = nullptr;  // the bean's target; the scene owns it
    std::vector<std::string> _boneNames;
    std::vector<std::string> _targetPaths;
    // Counted: a display the bone replaced must not leave this logic with freed memory.
    std::map<std::string, engine::RefPtr<SmearBone>> _canvases;
    bool _drawSelfAtBegin = true;
    unsigned int _moves = 0;
};
