#pragma once
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSupport.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A one-line text entry drawn as a label: its text, or the placeholder in the placeholder
// colour while the text is empty. A release inside attaches it to the input method (it takes
// the typed text, engine::TextInput, until another field takes it or detachWithIME). Events:
// ATTACH_WITH_IME 0, DETACH_WITH_IME 1, INSERT_TEXT 2, DELETE_BACKWARD 3. With the maximum
// length on, typed text beyond that many characters is refused. Touch is on by default.
class TextField : public Widget, private support::TextFocus::Client {
public:
    TextField();
    enum class EventType { ATTACH_WITH_IME = 0, DETACH_WITH_IME = 1, INSERT_TEXT = 2, DELETE_BACKWARD = 3 };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool init() override;
    virtual bool init(const std::string& placeholder, const std::string& fontName, float fontSize);
    ~TextField() override;

    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const { return _placeholderColor; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // Cut to the maximum length when that is on.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    size_t getStringLength() const;
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }

    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return _attached; }
    // A later listener replaces an earlier one.
    void addEventListener(const Callback& callback) { _eventCallback = callback; }

    Label* getVirtualRenderer() const { return _label; }
    Size getVirtualRendererSize() const override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    void onExit() override;

protected:
    void releaseUpEvent() override;
    void onSizeChanged() override;
    void refreshLabel();
    void fire(EventType type);

    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void focusLost() override;

    Label* _label = nullptr;
    std::string _text, _placeholder, _fontName;
    float _fontSize = 20.f;
    Color4B _textColor = Color4B::WHITE;
    Color4B _placeholderColor = Color4B(166, 166, 166, 255);
    bool _maxLengthEnabled = false;
    int _maxLength = 10;
    bool _attached = false;
    SharedHandler<Ref*, EventType> _eventCallback;
};

}  // namespace engine::ui
