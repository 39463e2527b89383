/*
 * Keeps the entered text apart from what the label shows: refreshLabel picks the text or the
 * placeholder and then resizes the widget. A release inside leads to attachWithIME, which takes
 * the shared text focus; typed input then arrives through insertText and deleteBackward. Losing
 * the focus, detaching or leaving the scene ends in focusLost. Events are fired after the state
 * has changed, and setString fires none.
 */
#include "engine/ui/TextField.h"

#include "engine/text/Label.h"

namespace engine::ui {

TextField::TextField() = default;

// Gives up the focus so that it does not keep referring to a destroyed field.
TextField::~TextField() { support::TextFocus::release(this); }

TextField* TextField::create() { return createObject<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    return createObject<TextField>(placeholder, fontName, fontSize);
}

bool TextField::init() { return init("", "", 20.f); }

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    _placeholder = placeholder;
    _fontName = fontName;
    _fontSize = fontSize;
    _ignoreSize = true;
    setTouchEnabled(true);
    // Makes the label, so the font size and placeholder have to be stored before it. This is also
    // why setFontName does not return early on an unchanged name.
    setFontName(fontName);
    return true;
}

void TextField::setFontName(const std::string& fontName) {
    _fontName = fontName;
    if (_label) _label->removeFromParent();
    _label = support::makeLabel("", _fontName, _fontSize);
    if (_label) addChild(_label, kRendererZ);
    refreshLabel();
}

void TextField::setFontSize(float size) {
    _fontSize = size;
    if (_label) _label->setSystemFontSize(size);
    refreshLabel();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    _placeholder = placeholder;
    refreshLabel();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    _placeholderColor = color;
    refreshLabel();
}

void TextField::setTextColor(const Color4B& color) {
    _textColor = color;
    refreshLabel();
}

void TextField::setString(const std::string& text) {
    // A negative maximum counts as 0. With a maximum of 3, "hello" is stored as "hel".
    _text = _maxLengthEnabled ? support::utf8Prefix(text, static_cast<size_t>(std::max(0, _maxLength))) : text;
    refreshLabel();
}

size_t TextField::getStringLength() const { return support::utf8Length(_text); }

void TextField::setMaxLengthEnabled(bool enabled) {
    _maxLengthEnabled = enabled;
    // Cuts the present text when the limit comes on. Switching it off does not bring back
    // characters already cut.
    setString(_text);
}

void TextField::setMaxLength(int length) {
    _maxLength = length;
    setString(_text);
}

void TextField::refreshLabel() {
    if (_label) {
        const bool empty = _text.empty();
        _label->setString(empty ? _placeholder : _text);
        _label->setTextColor(empty ? _placeholderColor : _textColor);
        // Unboxed before setContentSize measures it, so the widget takes the natural extent of
        // whichever string is shown, the placeholder included.
        if (_ignoreSize) _label->setDimensions(0.f, 0.f);
    }
    Widget::setContentSize(_customSize);
}

void TextField::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    refreshLabel();
}

Size TextField::getVirtualRendererSize() const { return _label ? _label->getContentSize() : Size::ZERO; }

void TextField::onSizeChanged() {
    if (!_label) return;
    if (!_ignoreSize) _label->setDimensions(_contentSize.width, _contentSize.height);
    _label->setPosition(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
}

void TextField::fire(EventType type) {
    if (!_eventCallback) return;
    RefPtr<TextField> keep(this);
    _eventCallback(this, type);
}

void TextField::releaseUpEvent() {
    // The touch and click callbacks run inside the base call and may release the field, which is
    // still needed for attaching.
    RefPtr<TextField> keep(this);
    Widget::releaseUpEvent();
    attachWithIME();
}

void TextField::attachWithIME() {
    if (_attached) return;
    // Set before the focus is taken, so a nested call from there or from the event's callback
    // returns at once.
    _attached = true;
    support::TextFocus::acquire(this);
    fire(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!_attached) return;
    support::TextFocus::release(this);
    // focusLost checks _attached itself, so the detach event is fired once even if releasing the
    // focus has already led there.
    focusLost();
}

void TextField::focusLost() {
    if (!_attached) return;
    _attached = false;
    fire(EventType::DETACH_WITH_IME);
}

void TextField::onExit() {
    detachWithIME();
    Widget::onExit();
}

void TextField::insertText(const std::string& utf8) {
    std::string next = _text + utf8;
    // The joined text is cut, not the insertion refused whole: with a maximum of 5, "abc" plus
    // "defg" becomes "abcde". When the field is already full nothing changes and no event is
    // fired.
    if (_maxLengthEnabled) next = support::utf8Prefix(next, static_cast<size_t>(std::max(0, _maxLength)));
    if (next == _text) return;
    _text = next;
    refreshLabel();
    fire(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    // With nothing to remove there is neither a redraw nor an event.
    if (!support::utf8PopBack(_text)) return;
    refreshLabel();
    fire(EventType::DELETE_BACKWARD);
}

}  // namespace engine::ui
