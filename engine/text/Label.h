#pragma once
#include <string>
#include <vector>

#include "engine/2d/GLProgramProtocol.h"
#include "engine/2d/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Types.h"

namespace engine {

class FontAtlas;
class Texture2D;

// A line or block of text. TTF labels rasterise their glyphs through FreeType into a shared
// glyph atlas (one per font file and size); character-map labels cut their glyphs from a
// picture laid out as a grid of equal cells. Either way the text is drawn as textured quads
// through the renderer, tinted by the text colour and the node's colour and opacity.
//
// The content size follows the text at once (no GL needed to measure): with no dimensions it
// is the widest line by the number of lines times the line height; a dimension above 0 fixes
// that side, and a width also wraps the lines. The anchor starts at the middle. Without a
// program of its own a label draws with the stock textured one.
class Label : public Node, public GLProgramProtocol {
public:
    enum class LabelType { TTF, CHARMAP, SYSTEM_FONT };

    struct TTFConfig {
        std::string fontFilePath;
        float fontSize = 12.f;
        TTFConfig() = default;
        TTFConfig(std::string path, float size) : fontFilePath(std::move(path)), fontSize(size) {}
    };

    // An empty label in the system font at size 12.
    static Label* create();
    // Null when the font file is missing or unreadable, or the size is not above 0.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0.f);
    // The font name is used as a file when one of that name exists, else the system font
    // (FontFreeType::getSystemFontFile) is used. Null when there is no font at all.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // Cells of itemWidth x itemHeight pixels, left to right then top to bottom, the first one
    // showing the code startCharMap. Null when the picture is missing or a cell size is not
    // above 0. Characters without a cell take a cell's width and draw nothing.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);

    bool init() override;
    bool initWithTTF(const TTFConfig& config, const std::string& text, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment);
    bool initWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    ~Label() override;

    LabelType getLabelType() const { return _type; }

    // --- text ---------------------------------------------------------------------------
    // UTF-8; malformed bytes show as U+FFFD.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Code points.
    int getStringLength() const { return static_cast<int>(_codePoints.size()); }
    int getStringNumLines() const { return _lineCount; }

    // --- font ---------------------------------------------------------------------------
    // False (and nothing changes) when the font cannot be opened. Makes the label a TTF one.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    // For system-font labels these pick the font and size; a TTF label only keeps them.
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return _systemFontName; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return _systemFontSize; }
    // The size the glyphs are drawn at (the cell height for character maps).
    float getRenderingFontSize() const;

    // --- box and alignment --------------------------------------------------------------
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    // Wraps lines without fixing the width of the box (the dimensions' width wins when set).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    // Baseline to baseline; 0 gives the font's own.
    void setLineHeight(float height);
    float getLineHeight() const;

    // --- colour -------------------------------------------------------------------------
    // Straight alpha; white by default. Multiplied with the node's colour and opacity.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    // --- drawing ------------------------------------------------------------------------
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // Glyph quads the text makes (spaces and unknown characters make none).
    size_t getQuadCount() const;
    FontAtlas* getFontAtlas() const { return _atlas.get(); }

protected:
    Label();
    // Lays the text out again and rebuilds the quads.
    void updateContent();
    bool setFont(LabelType type, const std::string& fontFile, float fontSize);
    template <typename Init>
    static Label* make(Init&& initialise);

    struct PageQuads {
        int page = 0;
        std::vector<V3F_C4B_T2F_Quad> quads;
    };

    LabelType _type = LabelType::SYSTEM_FONT;
    std::string _text;
    std::u32string _codePoints;
    TTFConfig _ttfConfig;
    std::string _systemFontName;
    float _systemFontSize = 12.f;

    RefPtr<FontAtlas> _atlas;
    RefPtr<Texture2D> _charMapTexture;
    int _itemWidth = 0, _itemHeight = 0, _startChar = 0;

    Size _dimensions;
    float _maxLineWidth = 0.f;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    float _lineHeight = 0.f;
    int _lineCount = 0;

    Color4B _textColor = Color4B::WHITE;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;

    std::vector<PageQuads> _pages;
    Color4B _quadColor = Color4B(0, 0, 0, 0);
    bool _quadColorValid = false;
};

}  // namespace engine
