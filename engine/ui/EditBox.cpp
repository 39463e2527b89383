/*
 * Shows either the entered text or the placeholder in a single label over an optional background,
 * and collects typed text while it holds the text focus. A release inside calls openKeyboard,
 * which takes the focus; insertText and deleteBackward then edit _text, refresh the label and tell
 * the delegate. Editing ends through focusLost, whether the box closes itself or loses the focus.
 */
#include "engine/ui/EditBox.h"

#include "engine/text/Label.h"
#include "engine/2d/Sprite.h"

namespace engine::ui {

EditBox::EditBox() = default;

// Gives up the focus so that no pointer to a destroyed box stays behind; the delegate is not told.
EditBox::~EditBox() { support::TextFocus::release(this); }

EditBox* EditBox::create(const Size& size, const std::string& background, TextureResType type) {
    return createObject<EditBox>(size, background, type);
}

bool EditBox::init(const Size& size, const std::string& background, TextureResType type) {
    if (!Widget::init()) return false;
    _background = Sprite::create();
    if (!_background) return false;
    addChild(_background, kRendererZ);
    _hasBackground = support::loadSpriteTexture(_background, background, type);
    _background->setVisible(_hasBackground);
    _ignoreSize = false;
    setTouchEnabled(true);
    rebuildLabel();
    // Comes last so that both the background and the label exist when the size is applied.
    setContentSize(size);
    return true;
}

void EditBox::rebuildLabel() {
    if (_label) _label->removeFromParent();
    // The label starts empty; refreshLabel then fills in text and colour, and onSizeChanged places
    // it at the left edge, halfway up.
    _label = support::makeLabel("", _fontName, static_cast<float>(_fontSize));
    if (_label) {
        _label->setAnchorPoint(Vec2(0.f, 0.5f));
        addChild(_label, kRendererZ + 1);
    }
    refreshLabel();
    onSizeChanged();
}

void EditBox::setText(const std::string& text) {
    _text = _maxLength > 0 ? support::utf8Prefix(text, static_cast<size_t>(_maxLength)) : text;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& placeholder) {
    _placeholder = placeholder;
    refreshLabel();
}

void EditBox::setMaxLength(int length) {
    _maxLength = length;
    // Cuts the present text to the new limit. Raising the limit later does not bring back what was
    // cut.
    setText(_text);
}

void EditBox::setFontName(const std::string& fontName) {
    _fontName = fontName;
    rebuildLabel();
}

void EditBox::setFontSize(int size) {
    _fontSize = size;
    if (_label) _label->setSystemFontSize(static_cast<float>(size));
}

void EditBox::setFontColor(const Color4B& color) {
    _fontColor = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    _placeholderColor = color;
    refreshLabel();
}

void EditBox::refreshLabel() {
    if (!_label) return;
    const bool empty = _text.empty();
    _label->setString(empty ? _placeholder : _text);
    _label->setTextColor(empty ? _placeholderColor : _fontColor);
}

void EditBox::onSizeChanged() {
    if (!_background) return;
    support::fitSprite(_background, _contentSize, support::spriteSize(_background, _hasBackground));
    if (_label) _label->setPosition(0.f, _contentSize.height * 0.5f);
}

void EditBox::releaseUpEvent() {
    RefPtr<EditBox> keep(this);
    Widget::releaseUpEvent();
    openKeyboard();
}

void EditBox::openKeyboard() {
    if (_editing) return;
    RefPtr<EditBox> keep(this);
    _editing = true;
    support::TextFocus::acquire(this);
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (!_editing) return;
    support::TextFocus::release(this);
    // Does nothing if the editing flag is already cleared, so the delegate hears one end for each
    // start.
    focusLost();
}

void EditBox::focusLost() {
    if (!_editing) return;
    RefPtr<EditBox> keep(this);
    // Cleared before the delegate is told, so its handler may call closeKeyboard harmlessly or
    // start editing again.
    _editing = false;
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
}

void EditBox::onExit() {
    closeKeyboard();
    Widget::onExit();
}

// Takes the text up to the first line break and drops the rest. With "x" in the box and a limit of
// 2, "ab\ncd" gives "xab", cut to "xa"; the delegate hears the change, then the return, then the
// end of editing.
void EditBox::insertText(const std::string& utf8) {
    RefPtr<EditBox> keep(this);
    const size_t cut = utf8.find_first_of("\r\n");
    std::string next = _text + utf8.substr(0, cut);
    if (_maxLength > 0) next = support::utf8Prefix(next, static_cast<size_t>(_maxLength));
    if (next != _text) {
        _text = next;
        refreshLabel();
        if (_delegate) _delegate->editBoxTextChanged(this, _text);
    }
    // The change handler may already have closed the keyboard, in which case no return is
    // reported.
    if (cut != std::string::npos && _editing) {
        if (_delegate) _delegate->editBoxReturn(this);
        closeKeyboard();
    }
}

void EditBox::deleteBackward() {
    RefPtr<EditBox> keep(this);
    if (!support::utf8PopBack(_text)) return;
    refreshLabel();
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

}  // namespace engine::ui
