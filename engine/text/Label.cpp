/*
 * Turns UTF-8 text into textured quads and draws them, cutting glyphs from a shared font atlas or
 * from a grid picture. Setup picks the glyph source through setFont or initWithCharMap, and both
 * finish in updateContent, which runs layoutText and rebuilds _pages, one quad list per texture
 * page. Setters that affect the layout store their value and call updateContent again, so the
 * content size is current as soon as they return. Colour stays out of that path: draw works out
 * the tint, writes it into the quads only when it has changed, and submits each page to the
 * renderer.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontAtlas.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {
namespace {

// Metrics of an atlas whose letters for the text are prepared.
class AtlasMetrics : public GlyphMetricsSource {
public:
    // Keeps a plain pointer without owning the atlas. updateContent passes a temporary of this
    // class to layoutText, and the label's own reference keeps the atlas alive meanwhile.
    explicit AtlasMetrics(FontAtlas* atlas) : _atlas(atlas) {}
    int advance(char32_t c) const override {
        // A code point the atlas has no letter for still needs a width, so the font is asked
        // directly and the pen keeps moving.
        const FontLetter* l = _atlas->getLetter(c);
        return l ? l->advance : _atlas->getFont()->getAdvance(c);
    }
    int kerning(char32_t a, char32_t b) const override { return _atlas->getFont()->getKerning(a, b); }
    int ascender() const override { return _atlas->getFont()->getAscender(); }
    int lineHeight() const override { return _atlas->getFont()->getLineHeight(); }

private:
    FontAtlas* _atlas;
};

// Metrics for character maps: each character is one cell wide, and the ascender equals the line
// height, so at the default line height a cell fills its line exactly. Kerning is left to the base
// class.
class CellMetrics : public GlyphMetricsSource {
public:
    CellMetrics(int w, int h) : _w(w), _h(h) {}
    int advance(char32_t) const override { return _w; }
    int ascender() const override { return _h; }
    int lineHeight() const override { return _h; }

private:
    int _w, _h;
};

// Builds an upright quad from its lower-left corner (x0, y0), upper-right corner (x1, y1) and the
// matching texture edges, where v0 is the top row of the glyph. White is only a starting colour,
// since draw overwrites all four corners before the quad is submitted.
V3F_C4B_T2F_Quad makeQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    // v grows downwards in the texture (rows top first), y grows upwards on screen.
    V3F_C4B_T2F_Quad q;
    q.bl = {Vec3(x0, y0, 0), Color4B::WHITE, {u0, v1}};
    q.br = {Vec3(x1, y0, 0), Color4B::WHITE, {u1, v1}};
    q.tl = {Vec3(x0, y1, 0), Color4B::WHITE, {u0, v0}};
    q.tr = {Vec3(x1, y1, 0), Color4B::WHITE, {u1, v0}};
    return q;
}

}  // namespace

// Defined here rather than in the header because RefPtr members need the full FontAtlas and
// Texture2D types, which the header only forward-declares.
Label::Label() = default;
Label::~Label() = default;

// new, the given init, autorelease; null when init fails.
template <typename Init>
Label* Label::make(Init&& initialise) {
    auto* label = new Label();
    if (initialise(label)) {
        label->autorelease();
        return label;
    }
    // The label has not been given to the autorelease pool at this point, so it is deleted
    // directly.
    delete label;
    return nullptr;
}

// Having no system font is not a failure here, unlike in createWithSystemFont: the label is
// returned without an atlas, and updateContent then builds nothing until a font is set.
Label* Label::create() {
    return make([](Label* l) {
        if (!l->init()) return false;
        std::string file = FontFreeType::getSystemFontFile();
        if (!file.empty()) l->setFont(LabelType::SYSTEM_FONT, file, l->_systemFontSize);
        return true;
    });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return make([&](Label* l) {
        return l->initWithTTF(TTFConfig(fontFile, fontSize), text, dimensions, hAlignment, vAlignment);
    });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth) {
    return make([&](Label* l) {
        if (!l->initWithTTF(config, text, Size::ZERO, hAlignment, TextVAlignment::TOP)) return false;
        // initWithTTF has already laid the text out without a limit. A width other than 0 causes a
        // second layout, while 0 equals the stored default and returns early.
        l->setMaxLineWidth(maxLineWidth);
        return true;
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return make([&](Label* l) {
        if (!l->init()) return false;
        // The fields are written directly instead of through the setters, so the text is laid out
        // just once, when setFont calls updateContent at the end.
        l->_systemFontName = fontName;
        l->_systemFontSize = fontSize;
        l->_text = text;
        utf8ToUtf32(text, &l->_codePoints);
        l->_dimensions = dimensions;
        l->_hAlignment = hAlignment;
        l->_vAlignment = vAlignment;
        std::string file = FileUtils::getInstance()->isFileExist(fontName) ? fontName : FontFreeType::getSystemFontFile();
        return !file.empty() && l->setFont(LabelType::SYSTEM_FONT, file, fontSize);
    });
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) return nullptr;
    return createWithCharMap(texture, itemWidth, itemHeight, startCharMap);
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
    return make([&](Label* l) { return l->initWithCharMap(texture, itemWidth, itemHeight, startCharMap); });
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Label::initWithTTF(const TTFConfig& config, const std::string& text, const Size& dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!init()) return false;
    _text = text;
    utf8ToUtf32(text, &_codePoints);
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    // Comes last because a successful call lays out the text with the box and alignment stored
    // above.
    return setTTFConfig(config);
}

bool Label::initWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
    if (!init()) return false;
    // The cell sizes must be above 0 because updateContent divides the picture's size by them.
    if (!texture || itemWidth <= 0 || itemHeight <= 0) {
        ENGINE_LOGE("Label: character map needs a picture and cells above 0 (%d x %d)", itemWidth, itemHeight);
        return false;
    }
    _type = LabelType::CHARMAP;
    _charMapTexture = texture;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startCharMap;
    updateContent();
    return true;
}

// Fetches the atlas before changing any member, so a font that cannot be opened leaves the label
// as it was. The type and atlas must both be set before updateContent, which chooses its glyph
// source by _type.
bool Label::setFont(LabelType type, const std::string& fontFile, float fontSize) {
    FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(fontFile, fontSize);
    if (!atlas) return false;
    _type = type;
    _atlas = atlas;
    _charMapTexture.reset();
    updateContent();
    return true;
}

bool Label::setTTFConfig(const TTFConfig& config) {
    if (!setFont(LabelType::TTF, config.fontFilePath, config.fontSize)) return false;
    // Stored only after the font opened, so getTTFConfig keeps reporting the last configuration
    // that worked.
    _ttfConfig = config;
    return true;
}

void Label::setSystemFontName(const std::string& fontName) {
    _systemFontName = fontName;
    // For other label types the name is only remembered, and their current font or picture stays
    // in use.
    if (_type != LabelType::SYSTEM_FONT) return;
    std::string file = FileUtils::getInstance()->isFileExist(fontName) ? fontName : FontFreeType::getSystemFontFile();
    if (!file.empty()) setFont(LabelType::SYSTEM_FONT, file, _systemFontSize);
}

void Label::setSystemFontSize(float fontSize) {
    _systemFontSize = fontSize;
    if (_type != LabelType::SYSTEM_FONT || !_atlas) return;
    // Asks again for the file the current atlas was made from, so a fallback font chosen earlier
    // stays in place when the size changes.
    setFont(LabelType::SYSTEM_FONT, _atlas->getFont()->getFontFile(), fontSize);
}

float Label::getRenderingFontSize() const {
    if (_type == LabelType::CHARMAP) return float(_itemHeight);
    return _atlas ? _atlas->getFont()->getFontSize() : 0.f;
}

void Label::setString(const std::string& text) {
    // Equal text returns early, which avoids a decode and a full layout for callers that set the
    // same string every frame.
    if (text == _text) return;
    _text = text;
    utf8ToUtf32(text, &_codePoints);
    updateContent();
}

void Label::setDimensions(float width, float height) {
    if (width == _dimensions.width && height == _dimensions.height) return;
    _dimensions = Size(width, height);
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    if (width == _maxLineWidth) return;
    _maxLineWidth = width;
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == _hAlignment && vAlignment == _vAlignment) return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    updateContent();
}

void Label::setLineHeight(float height) {
    if (height == _lineHeight) return;
    _lineHeight = height;
    updateContent();
}

// Follows the same order as layoutText: a value above 0 wins, otherwise the glyph source's own
// line height applies.
float Label::getLineHeight() const {
    if (_lineHeight > 0.f) return _lineHeight;
    if (_type == LabelType::CHARMAP) return float(_itemHeight);
    return _atlas ? float(_atlas->getFont()->getLineHeight()) : 0.f;
}

// No layout is needed: draw compares the resulting tint with _quadColor and recolours the quads if
// it differs.
void Label::setTextColor(const Color4B& color) { _textColor = color; }

size_t Label::getQuadCount() const {
    size_t n = 0;
    for (const auto& p : _pages) n += p.quads.size();
    return n;
}

// Rebuilds all quads from _codePoints and the layout settings. With no picture or atlas it returns
// early with _pages empty, so draw has nothing to do.
void Label::updateContent() {
    _pages.clear();
    // New quads start out white, so the remembered tint no longer describes them and draw must
    // write it again.
    _quadColorValid = false;
    TextLayoutOptions options;
    options.dimensions = _dimensions;
    options.maxLineWidth = _dimensions.width > 0.f ? _dimensions.width : _maxLineWidth;
    options.hAlign = _hAlignment;
    options.vAlign = _vAlignment;
    options.lineHeight = _lineHeight;

    // Finds the quad list of a texture page, adding it on first use. The reference holds only
    // until the next call, since adding a page can move the others, so callers append to it at
    // once.
    auto pageFor = [this](int page) -> std::vector<V3F_C4B_T2F_Quad>& {
        for (auto& p : _pages)
            if (p.page == page) return p.quads;
        _pages.push_back({page, {}});
        return _pages.back().quads;
    };

    TextLayoutResult layout;
    if (_type == LabelType::CHARMAP) {
        if (!_charMapTexture) return;
        layout = layoutText(_codePoints, CellMetrics(_itemWidth, _itemHeight), options);
        const int texW = _charMapTexture->getPixelsWide(), texH = _charMapTexture->getPixelsHigh();
        // Integer division ignores partial cells at the right and bottom: a picture 100 pixels
        // wide with 16-pixel cells has 6 columns.
        const int columns = texW / _itemWidth, rows = texH / _itemHeight;
        for (const PlacedGlyph& g : layout.glyphs) {
            // Converted to a signed type before subtracting, so codes below the start become
            // negative instead of wrapping to huge values.
            long index = long(g.codePoint) - _startChar;
            // Testing the column count here also protects the modulo and division below from a
            // picture narrower than one cell.
            if (index < 0 || columns <= 0 || index >= long(columns) * rows) continue;
            // With start code 32 and 16 columns, 'A' (65) has index 33, which is column 1, row 2.
            const float cx = float((index % columns) * _itemWidth), cy = float((index / columns) * _itemHeight);
            pageFor(0).push_back(makeQuad(g.x, g.baseline, g.x + float(_itemWidth), g.baseline + float(_itemHeight),
                                          cx / float(texW), cy / float(texH), (cx + float(_itemWidth)) / float(texW),
                                          (cy + float(_itemHeight)) / float(texH)));
        }
    } else {
        if (!_atlas) return;
        // Must come before the layout, because AtlasMetrics reads its advances from the prepared
        // letters.
        _atlas->prepareLetters(_codePoints);
        layout = layoutText(_codePoints, AtlasMetrics(_atlas), options);
        for (const PlacedGlyph& g : layout.glyphs) {
            const FontLetter* l = _atlas->getLetter(g.codePoint);
            if (!l || !l->drawable) continue;
            // The bearings place the bitmap around the pen. With a baseline of 20, bearingY 14 and
            // height 18, the quad runs from 34 down to 16, so 4 pixels hang below the baseline.
            const float x0 = g.x + float(l->bearingX), y1 = g.baseline + float(l->bearingY);
            float u0, v0, u1, v1;
            _atlas->getTexCoords(*l, &u0, &v0, &u1, &v1);
            pageFor(l->page).push_back(
                makeQuad(x0, y1 - float(l->height), x0 + float(l->width), y1, u0, v0, u1, v1));
        }
    }
    _lineCount = layout.lineCount();
    setContentSize(layout.boxSize);
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || _pages.empty()) return;
    // Done before this label submits any quads, so letters prepared since the last draw are in the
    // textures those quads sample.
    if (_atlas && _atlas->updateTextures()) renderer->invalidateStateCache();

    const Color3B& node = getDisplayedColor();
    // Multiplies two 0 to 255 values as fractions, rounded to nearest: 255 leaves the other value
    // unchanged, and 128 by 128 gives 64.
    auto mul = [](unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127u) / 255u); };
    const Color3B rgb(mul(_textColor.r, node.r), mul(_textColor.g, node.g), mul(_textColor.b, node.b));
    const Color4B color = premultipliedColor(rgb, mul(_textColor.a, getDisplayedOpacity()));
    // Rewriting every vertex is skipped while the tint stays the same, which is the usual case
    // between frames.
    if (!_quadColorValid || color != _quadColor) {
        for (auto& p : _pages)
            for (auto& q : p.quads) q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = color;
        _quadColor = color;
        _quadColorValid = true;
    }
    // With premultiplied blending a zero-alpha quad leaves the target unchanged, so nothing is
    // submitted. Other blend functions may still have an effect and go on.
    if (color.a == 0 && _blend == BlendFunc::ALPHA_PREMULTIPLIED) return;

    // Made here, not at creation: measuring a label needs no GL context.
    if (!_glProgramState)
        setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    if (!_glProgramState) return;
    DrawMaterial material;
    material.programState = _glProgramState.get();
    material.blend = _blend;
    for (auto& p : _pages) {
        // A character map uses page 0 only and takes its picture directly, while each atlas page
        // has a texture of its own and therefore its own addQuads call.
        material.texture = _type == LabelType::CHARMAP ? _charMapTexture.get() : _atlas->getTexture(p.page);
        if (!material.texture || p.quads.empty()) continue;
        renderer->addQuads(material, p.quads.data(), p.quads.size(), transform);
    }
}

}  // namespace engine
