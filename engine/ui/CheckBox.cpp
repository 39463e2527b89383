/*
 * Holds five sprites in an array indexed by Part, with a parallel array telling which of them have
 * a picture. Loading goes through loadPart, and loads, press-state changes and selection changes
 * lead to updateLook, which shows one background and, while selected, one cross over it. The size
 * comes from the plain background alone. A touch release flips the selection and then tells the
 * listener.
 */
#include "engine/ui/CheckBox.h"

#include "engine/2d/Sprite.h"
#include "engine/ui/WidgetSupport.h"

namespace engine::ui {

CheckBox::CheckBox() = default;

CheckBox* CheckBox::create() { return createObject<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
    return createObject<CheckBox>(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
}

bool CheckBox::init() { return init("", "", "", "", "", TextureResType::LOCAL); }

bool CheckBox::init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                    const std::string& backgroundDisabled, const std::string& crossDisabled, TextureResType type) {
    if (!Widget::init()) return false;
    for (int i = 0; i < PART_COUNT; ++i) {
        _parts[i] = Sprite::create();
        if (!_parts[i]) return false;
        // The crosses lie over the backgrounds.
        addChild(_parts[i], kRendererZ + (i == CROSS || i == CROSS_DISABLED ? 1 : 0));
    }
    _ignoreSize = true;
    setTouchEnabled(true);
    // All five sprites have to exist by now, because each load refits or redraws the whole set.
    loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    loadPart(BACKGROUND, background, type);
    loadPart(BACKGROUND_SELECTED, backgroundSelected, type);
    loadPart(CROSS, cross, type);
    loadPart(BACKGROUND_DISABLED, backgroundDisabled, type);
    loadPart(CROSS_DISABLED, crossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& n, TextureResType t) { loadPart(BACKGROUND, n, t); }
void CheckBox::loadTextureBackGroundSelected(const std::string& n, TextureResType t) {
    loadPart(BACKGROUND_SELECTED, n, t);
}
void CheckBox::loadTextureFrontCross(const std::string& n, TextureResType t) { loadPart(CROSS, n, t); }
void CheckBox::loadTextureBackGroundDisabled(const std::string& n, TextureResType t) {
    loadPart(BACKGROUND_DISABLED, n, t);
}
void CheckBox::loadTextureFrontCrossDisabled(const std::string& n, TextureResType t) { loadPart(CROSS_DISABLED, n, t); }

void CheckBox::loadPart(Part part, const std::string& name, TextureResType type) {
    // Recorded before the size update below, since getVirtualRendererSize and updateLook both read
    // this flag.
    _loaded[part] = support::loadSpriteTexture(_parts[part], name, type);
    if (part == BACKGROUND)
        updateContentSizeWithRenderer();
    else
        onSizeChanged();
}

Size CheckBox::getVirtualRendererSize() const { return support::spriteSize(_parts[BACKGROUND], _loaded[BACKGROUND]); }

void CheckBox::setSelected(bool selected) {
    // Setting the same state again changes nothing, so the sprites are left alone.
    if (_selected == selected) return;
    _selected = selected;
    updateLook();
}

void CheckBox::releaseUpEvent() {
    // The touch handlers run by the base class and the callback below may drop the last outside
    // reference to the box; this one keeps it alive until the method returns.
    RefPtr<CheckBox> keep(this);
    Widget::releaseUpEvent();
    // The state flips before the callback, so a listener calling isSelected already sees the new
    // value.
    setSelected(!_selected);
    if (!_eventCallback) return;
    _eventCallback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
}

void CheckBox::onSizeChanged() {
    // Resizes can arrive from Widget::init, before the sprites are created.
    if (!_parts[0]) return;
    for (int i = 0; i < PART_COUNT; ++i)
        support::fitSprite(_parts[i], _contentSize, support::spriteSize(_parts[i], _loaded[i]));
    updateLook();
}

// Picks one background and one cross, falling back to the plain ones where a state has no picture
// of its own. For example, a disabled, selected box with a disabled background but no disabled
// cross shows BACKGROUND_DISABLED with CROSS. There is no pressed cross, so the normal one stays
// during a touch.
void CheckBox::updateLook() {
    if (!_parts[0]) return;
    const bool disabled = _brightStyle == BrightStyle::DISABLED;
    const bool pressed = _brightStyle == BrightStyle::HIGHLIGHT;
    Part background = BACKGROUND;
    if (disabled && _loaded[BACKGROUND_DISABLED]) background = BACKGROUND_DISABLED;
    else if (pressed && _loaded[BACKGROUND_SELECTED]) background = BACKGROUND_SELECTED;
    Part cross = (disabled && _loaded[CROSS_DISABLED]) ? CROSS_DISABLED : CROSS;
    for (int i = 0; i < PART_COUNT; ++i) {
        // A part without a picture stays hidden even when chosen, so a box with no pictures shows
        // nothing.
        const bool shown = _loaded[i] && (i == background || (_selected && i == cross));
        _parts[i]->setVisible(shown);
    }
}

}  // namespace engine::ui
