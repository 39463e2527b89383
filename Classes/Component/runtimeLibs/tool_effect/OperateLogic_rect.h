#pragma once
#include <functional>
#include <map>
#include <string>

#include "ClassBootLoader.h"
#include "OperateLogic.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Armature.h"


// The base of the logics that treat bones as targets: at each refresh it takes the screen
// rectangle of every bone whose name contains the bean's bone-name text (as written: a braced
// list is searched for whole) and answers which of them, first by name, holds a point.
class OperateLogic_rect : public OperateLogic {
public:
    static constexpr const char* kNoRect = "no_rect";

    static OperateLogic_rect* createRuntime();
    bool init() override;
    void dataRefresh() override;

    // The first rectangle by name that holds the world point (edges count), or "no_rect".
    std::string isInRect(const engine::Vec2& point) const;

    engine::Armature* getArmature() const { return _armature.get(); }
    const std::map<std::string, engine::Rect>& getNamedRects() const { return _namedRects; }

    static ClassBootLoader<OperateLogic_rect>* OperateLogic_rectgd;

protected:
    // How a bone's rectangle is taken: false leaves the bone out.
    using RectOfBone = std::function<bool(engine::Armature*, engine::Bone*, engine::Rect&)>;
    // Resolves the armature and takes the matching bones' rectangles anew.
    void takeRects(const RectOfBone& rectOf);
    // The bone's display as it shows on screen; bones without a display are left out.
    static bool displayRect(engine::Armature* armature, engine::Bone* bone, engine::Rect& rect);
    // The display of the named bone when the armature has that bone (null display allowed).
    bool findBone(const std::string& name, engine::Node** display) const;

    engine::RefPtr<engine::Armature> _armature;
    std::map<std::string, engine::Rect> _namedRects;
};
