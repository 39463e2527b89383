#pragma once
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A text in a TTF font file (or the system font when no file of that name exists). With
// content adaptation (the default) its size follows the text; without it the text is laid out
// in the widget's size, wrapped at its width, with the alignments given. Touch is off by
// default.
class Text : public Widget {
public:
    Text();
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    virtual bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Code points.
    size_t getStringLength() const;
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return _hAlignment; }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return _vAlignment; }
    // The same as switching content adaptation off and sizing the widget.
    void setTextAreaSize(const Size& size);

    // Null when no font could be opened.
    Label* getVirtualRenderer() const { return _label; }
    Size getVirtualRendererSize() const override;
    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    void onSizeChanged() override;
    void rebuildLabel();
    void layoutLabel();
    // The label showing the text (null when none can be made).
    virtual Label* makeLabel();

    Label* _label = nullptr;
    std::string _text;
    std::string _fontName;
    float _fontSize = 10.f;
    Color4B _textColor = Color4B::WHITE;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
};

// A text drawn from a character map: a picture of equal cells, left to right and top to
// bottom, the first showing the start character. A Text in every other respect (the font name
// and size do not apply).
class TextAtlas : public Text {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap);
    bool init() override;

    // The start character is the first character of its text. A picture that cannot be
    // loaded (or cells not above 0) leaves the widget without a label, which it logs.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    const std::string& getCharMapFile() const { return _charMapFile; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }

protected:
    Label* makeLabel() override;

    std::string _charMapFile;
    int _itemWidth = 0, _itemHeight = 0;
    char32_t _startChar = U'0';
};

}  // namespace engine::ui
