#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

// A bar picture shown in part: the percent (0 to 100) of its width from the left (or, with
// the RIGHT direction, from the right). Adapts its size to the picture unless content
// adaptation is off. Touch is off by default.
class LoadingBar : public Widget {
public:
    LoadingBar();
    enum class Direction { LEFT = 0, RIGHT = 1 };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 0.f);
    static LoadingBar* create(const std::string& name, TextureResType type, float percent = 0.f);
    bool init() override;
    virtual bool init(const std::string& name, TextureResType type, float percent);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return _file; }
    // Clamped to 0..100; NaN counts as 0.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    Sprite* getRenderer() const { return _sprite; }
    Size getVirtualRendererSize() const override;

protected:
    void onSizeChanged() override;
    void updateBar();

    Sprite* _sprite = nullptr;
    bool _loaded = false;
    Rect _fullRect;
    std::string _file;
    float _percent = 0.f;
    Direction _direction = Direction::LEFT;
};

}  // namespace engine::ui
