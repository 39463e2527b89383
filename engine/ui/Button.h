#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace engine::ui {

// A picture button: normal, pressed and disabled pictures (any may be empty: an empty pressed
// or disabled picture shows the normal one), an optional title, and an optional zoom while
// pressed. It adapts its size to the normal picture unless content adaptation is switched off,
// in which case the pictures are stretched to its size. Touch is on by default.
class Button : public Widget {
public:
    Button();
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    // A name that cannot be loaded leaves that state without a picture.
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // The names last asked for (also when they failed to load).
    const std::string& getNormalFile() const { return _normalFile; }
    const std::string& getPressedFile() const { return _pressedFile; }
    const std::string& getDisabledFile() const { return _disabledFile; }

    // Zoom while pressed: the pictures and title grow by the zoom scale (0.1 is 10 %).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return _titleText; }
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return _titleColor; }
    // Null until a title is set.
    Label* getTitleRenderer() const { return _title; }

    // The sprite showing the current state's picture (null when that state has none).
    Sprite* getCurrentRenderer() const;

    Size getVirtualRendererSize() const override;

protected:
    void onPressStateChangedToNormal() override { updateLook(); }
    void onPressStateChangedToPressed() override { updateLook(); }
    void onPressStateChangedToDisabled() override { updateLook(); }
    void onSizeChanged() override;
    void updateLook();
    void rebuildTitle();

    Sprite* _normal = nullptr;
    Sprite* _pressed = nullptr;
    Sprite* _disabled = nullptr;
    bool _hasNormal = false, _hasPressed = false, _hasDisabled = false;
    std::string _normalFile, _pressedFile, _disabledFile;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;

    Label* _title = nullptr;
    std::string _titleText;
    std::string _titleFontName;
    float _titleFontSize = 14.f;
    Color3B _titleColor = Color3B::WHITE;
};

}  // namespace engine::ui
