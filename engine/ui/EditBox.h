#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSupport.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace engine::ui {

class EditBox;

// Told what happens in an edit box. Every handler does nothing by default.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) {}
    virtual void editBoxEditingDidEnd(EditBox* editBox) {}
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {}
    virtual void editBoxReturn(EditBox* editBox) {}
};

// A text entry box of a fixed size with an optional background picture stretched over it and
// room for children (a cursor, say). A release inside starts editing: typed text
// (engine::TextInput: SDL text input and the desktop program's "text" command) is appended up
// to the maximum length, counted in characters, and each change is told to the delegate; a line
// feed or carriage return in the typed text is the return key: the delegate hears
// editBoxReturn and editing ends. setText from code tells nothing. Anchor in the middle.
class EditBox : public Widget, private support::TextFocus::Client {
public:
    EditBox();
    static EditBox* create(const Size& size, const std::string& background = "",
                           TextureResType type = TextureResType::LOCAL);
    virtual bool init(const Size& size, const std::string& background, TextureResType type);
    ~EditBox() override;

    // Cut to the maximum length.
    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return _placeholder; }
    // 0 or below: no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    void setFontName(const std::string& fontName);
    void setFontSize(int size);
    int getFontSize() const { return _fontSize; }
    void setFontColor(const Color4B& color);
    void setPlaceholderFontColor(const Color4B& color);

    // Not owned: the delegate outlives the box or clears itself.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return _editing; }

    Label* getTextRenderer() const { return _label; }
    void onExit() override;

protected:
    void releaseUpEvent() override;
    void onSizeChanged() override;
    void refreshLabel();
    void rebuildLabel();

    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void focusLost() override;

    Sprite* _background = nullptr;
    bool _hasBackground = false;
    Label* _label = nullptr;
    std::string _text, _placeholder, _fontName;
    int _fontSize = 20;
    Color4B _fontColor = Color4B::WHITE;
    Color4B _placeholderColor = Color4B(166, 166, 166, 255);
    int _maxLength = 0;
    bool _editing = false;
    EditBoxDelegate* _delegate = nullptr;
};

}  // namespace engine::ui
