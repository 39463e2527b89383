/*
 * Shows one picture through a child sprite. Loading sets the sprite's texture and visibility, then
 * lets the widget adapt its size, and a size change refits the sprite to the content size.
 */
#include "engine/ui/ImageView.h"

#include "engine/2d/Sprite.h"
#include "engine/ui/WidgetSupport.h"

namespace engine::ui {

ImageView::ImageView() = default;

ImageView* ImageView::create() { return createObject<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    return createObject<ImageView>(name, type);
}

bool ImageView::init() { return init("", TextureResType::LOCAL); }

bool ImageView::init(const std::string& name, TextureResType type) {
    if (!Widget::init()) return false;
    _sprite = Sprite::create();
    if (!_sprite) return false;
    addChild(_sprite, kRendererZ);
    // Set before loadTexture, so that the first picture already decides the view's size.
    _ignoreSize = true;
    loadTexture(name, type);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    _file = name;
    _loaded = support::loadSpriteTexture(_sprite, name, type);
    _sprite->setVisible(_loaded);
    updateContentSizeWithRenderer();
}

Size ImageView::getVirtualRendererSize() const { return support::spriteSize(_sprite, _loaded); }

// The sprite is null until init makes it, so earlier size changes do nothing.
void ImageView::onSizeChanged() {
    if (_sprite) support::fitSprite(_sprite, _contentSize, getVirtualRendererSize());
}

}  // namespace engine::ui
