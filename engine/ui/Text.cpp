/*
 * Shows a string through one child label and keeps the label's box and the widget's size in step.
 * Setters that affect the extent store their value, update or rebuild the label and end in
 * layoutLabel, which calls Widget::setContentSize and so comes back to onSizeChanged. TextAtlas
 * uses the same path and swaps in its own makeLabel.
 */
#include "engine/ui/Text.h"

#include "engine/text/Label.h"
#include "engine/text/TextLayout.h"
#include "engine/base/Log.h"
#include "engine/ui/WidgetSupport.h"

namespace engine::ui {

Text::Text() = default;

Text* Text::create() { return createObject<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createObject<Text>(text, fontName, fontSize);
}

bool Text::init() { return init("", "", 10.f); }

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    _text = text;
    _fontName = fontName;
    _fontSize = fontSize;
    _ignoreSize = true;
    rebuildLabel();
    return true;
}

void Text::rebuildLabel() {
    if (_label) {
        _label->removeFromParent();
        // Cleared at once because makeLabel may give null, and the other methods take a non-null
        // _label for a live child.
        _label = nullptr;
    }
    _label = makeLabel();
    if (_label) addChild(_label, kRendererZ);
    // Also gives the new label the stored colour and alignments, which it was not created with.
    layoutLabel();
}

Label* Text::makeLabel() { return support::makeLabel(_text, _fontName, _fontSize); }

size_t Text::getStringLength() const { return utf8Length(_text); }

void Text::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    if (_label) _label->setString(text);
    layoutLabel();
}

void Text::setFontName(const std::string& fontName) {
    // The same name is let through while there is no label, so the call can try again to make one.
    if (fontName == _fontName && _label) return;
    _fontName = fontName;
    rebuildLabel();
}

void Text::setFontSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size;
    if (_label) _label->setSystemFontSize(size);
    layoutLabel();
}

void Text::setTextColor(const Color4B& color) {
    _textColor = color;
    if (_label) _label->setTextColor(color);
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    _hAlignment = alignment;
    layoutLabel();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    _vAlignment = alignment;
    layoutLabel();
}

void Text::setTextAreaSize(const Size& size) {
    // Must be cleared first: setContentSize reads it to choose between the size given and the
    // label's extent.
    _ignoreSize = false;
    setContentSize(size);
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    layoutLabel();
}

Size Text::getVirtualRendererSize() const { return _label ? _label->getContentSize() : Size::ZERO; }

void Text::onSizeChanged() {
    if (!_label) return;
    // Only a fixed size is pushed into the label. While adapting, the widget takes its size from
    // the label, and pushing it back would make the text wrap at its own old extent.
    if (!_ignoreSize) _label->setDimensions(_contentSize.width, _contentSize.height);
    _label->setPosition(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
}

// The label's box: its own extent while adapting, else the widget's size (which wraps).
void Text::layoutLabel() {
    if (_label) {
        _label->setTextColor(_textColor);
        _label->setAlignment(_hAlignment, _vAlignment);
        // The box is removed before the call below measures the label; otherwise the old wrapping
        // width would still shape the result.
        if (_ignoreSize) _label->setDimensions(0.f, 0.f);
    }
    // Passing the stored size keeps it for later. With 200 x 50 stored and a text of 80 x 20, the
    // widget is 80 x 20 while adapting and 200 x 50 once that is off.
    Widget::setContentSize(_customSize);
}

// --- character-map text -----------------------------------------------------------------------

TextAtlas* TextAtlas::create() { return createObject<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap) {
    TextAtlas* t = create();
    if (t) t->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return t;
}

// No map yet: no label until setProperty gives one.
bool TextAtlas::init() { return Text::init("", "", 10.f); }

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startCharMap) {
    _text = text;
    _charMapFile = charMapFile;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    std::u32string start;
    utf8ToUtf32(startCharMap, &start);
    // Only the first code point counts, so "AB" starts the map at A; when the conversion yields
    // nothing, '0' is used.
    _startChar = start.empty() ? U'0' : start.front();
    // Comes last because makeLabel reads the fields set above.
    rebuildLabel();
}

Label* TextAtlas::makeLabel() {
    // Text::init reaches this through rebuildLabel before setProperty has named a map, so having
    // no label is a normal state here and is not logged.
    if (_charMapFile.empty()) return nullptr;
    Label* label = Label::createWithCharMap(_charMapFile, _itemWidth, _itemHeight, static_cast<int>(_startChar));
    if (label) label->setString(_text);
    else ENGINE_LOGE("ui: no character map from %s (%d x %d)", _charMapFile.c_str(), _itemWidth, _itemHeight);
    return label;
}

}  // namespace engine::ui
