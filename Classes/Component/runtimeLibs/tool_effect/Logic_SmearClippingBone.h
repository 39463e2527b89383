#pragma once
#include <string>

#include "ClassBootLoader.h"
#include "OperateLogic.h"
#include "SmearClippingBone.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

// Paints one bone inside a stencil's outline, as the guitar finish is rolled on: the bone shows a
// clipped canvas from the refresh on (the default guitar outline unless the scene hands another
// stencil), filled with the bean's target; strokes lay down either a target picture or, once the
// scene chose one, a flat colour.
class Logic_SmearClippingBone : public OperateLogic {
public:
    static constexpr const char* kDefaultStencil = "ui/guitar/guitar_shape/1_3.png";

    static Logic_SmearClippingBone* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void clearResults() override;

    // Back to the target picture unless a flat colour is chosen (the index itself is not used).
    virtual void updateIndex(long index);
    void setStencil(engine::Sprite* stencil);
    // The picture becomes the target; flat-colour mode ends.
    void setTarget(const std::string& path);
    // Flat-colour mode: strokes lay down this colour until a picture is set again.
    void setTarget(const engine::Color4B& color);

    SmearClippingBone* getCanvas() const { return _canvas.get(); }
    const std::string& getTargetPath() const { return _targetPath; }
    bool isColorMode() const { return _colorMode; }
    engine::Armature* getArmature() const { return _armature; }

    static ClassBootLoader<Logic_SmearClippingBone>* Logic_SmearClippingBonegd;

protected:
    // The clipped canvas the bone shows now, held from here on; when asked, a bone that shows
    // none gets one as at the refresh. A canvas taken afresh gets this logic's target and brush.
    SmearClippingBone* shownCanvas(bool makeWhenNone);
    // The current target (picture or colour) on the canvas.
    void applyTarget(SmearClippingBone* canvas);

    engine::Armature* _armature = nullptr;  // the bean's target; the scene owns it
    // Counted: a display the bone replaced must not leave this logic with freed memory.
    engine::RefPtr<SmearClippingBone> _canvas;
    std::string _targetPath;
    bool _colorMode = false;
    engine::Color4B _color;  // the flat colour while in colour mode
};
