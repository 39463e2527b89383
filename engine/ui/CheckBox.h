#pragma once
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

// A two-state box: a background (normal, pressed while touched, disabled) with a cross on top
// while selected (normal or disabled). A release inside toggles the state and reports it after
// the ENDED touch event: SELECTED (0) or UNSELECTED (1). setSelected from code reports nothing.
// Touch is on by default.
class CheckBox : public Widget {
public:
    CheckBox();
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled, TextureResType type);

    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // A later listener replaces an earlier one.
    void addEventListener(const Callback& callback) { _eventCallback = callback; }

    Size getVirtualRendererSize() const override;

protected:
    void releaseUpEvent() override;
    void onPressStateChangedToNormal() override { updateLook(); }
    void onPressStateChangedToPressed() override { updateLook(); }
    void onPressStateChangedToDisabled() override { updateLook(); }
    void onSizeChanged() override;
    void updateLook();

    enum Part { BACKGROUND, BACKGROUND_SELECTED, CROSS, BACKGROUND_DISABLED, CROSS_DISABLED, PART_COUNT };
    void loadPart(Part part, const std::string& name, TextureResType type);

    Sprite* _parts[PART_COUNT] = {};
    bool _loaded[PART_COUNT] = {};
    bool _selected = false;
    SharedHandler<Ref*, EventType> _eventCallback;
};

}  // namespace engine::ui
