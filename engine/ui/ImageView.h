#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

// One picture. Adapts its size to the picture unless content adaptation is off (the picture
// then fills the widget's size). Touch is off by default.
class ImageView : public Widget {
public:
    ImageView();
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& name, TextureResType type);

    // A name that cannot be loaded leaves the view without a picture.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return _file; }
    Sprite* getRenderer() const { return _sprite; }

    Size getVirtualRendererSize() const override;

protected:
    void onSizeChanged() override;

    Sprite* _sprite = nullptr;
    bool _loaded = false;
    std::string _file;
};

}  // namespace engine::ui
