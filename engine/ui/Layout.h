#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
class Renderer;
class Sprite;
}  // namespace engine

namespace engine::ui {

// A panel: a rectangle of its own size with an optional background colour (with its own
// opacity) and an optional background picture stretched over it, that may clip its children to
// its rectangle. Anchor bottom-left. Touch is off by default: a panel that is not touch enabled
// lets touches through to what lies beneath; one that is swallows the touches that begin on it.
class Layout : public Widget {
public:
    Layout();
    enum class BackGroundColorType { NONE = 0, SOLID = 1 };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _backGroundOpacity; }

    // An empty name (or one that cannot be loaded) removes the picture.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage() { setBackGroundImage(""); }
    const std::string& getBackGroundImageFile() const { return _backGroundImageFile; }

    // Children draw only inside the rectangle (an axis-aligned scissor box in world space) and
    // touches outside it do not reach them.
    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const override { return _clippingEnabled; }
    // A clipping panel keeps its children's global z-orders inside its box.
    bool isDrawOrderGroup() const override { return _clippingEnabled; }

    using Node::visit;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    void onSizeChanged() override;

    LayerColor* _colorRender = nullptr;
    Sprite* _backGroundImage = nullptr;
    bool _hasBackGroundImage = false;
    std::string _backGroundImageFile;
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backGroundColor = Color3B::WHITE;
    uint8_t _backGroundOpacity = 255;
    bool _clippingEnabled = false;
};

}  // namespace engine::ui
