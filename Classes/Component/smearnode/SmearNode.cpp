/*
 * A canvas painted by stamping a brush sprite into a render texture, which reveals a target
 * picture or colour or erases what is there. _paint carries the brush and, through its program
 * state, the uniforms; _target is not drawn itself but supplies the texture, size and position
 * bound to that state. Draw calls turn strokes into world points, and stampPoints maps them onto
 * the canvas, updates the coverage grid and renders the brush once per accepted point. init must
 * succeed first, since the setters and strokes need the render texture, the two sprites and the
 * program it creates.
 */
#include "SmearNode.h"

#include <algorithm>
#include <cmath>

#include "GLProgramUtility.h"
#include "SmearShaders.h"
#include "engine/2d/Director.h"
#include "engine/2d/GLProgramProtocol.h"
#include "engine/base/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Shaders.h"
#include "engine/renderer/TextureCache.h"
#include "engine/renderer/Types.h"

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Texture2D;
using engine::Vec2;

namespace {
const char* const kTag = "smear";
const int kGridSide = 5;
const int kGridCells = kGridSide * kGridSide;
}  // namespace

namespace smearMath {

// Points run from the start towards the end, without the end itself: (0,0) to (25,0) with step 10
// gives x = 0, 10 and 20. A distance below 1 gives an empty list, so the division by distance is
// not reached with zero.
std::vector<Vec2> interpolate(const Vec2& from, const Vec2& to, float step) {
    std::vector<Vec2> points;
    const float distance = from.distance(to);
    const int whole = static_cast<int>(distance);
    // A step that truncates to 0 would never advance.
    const int advance = std::max(1, static_cast<int>(step));
    for (int i = 0; i < whole; i += advance) points.push_back(from + (to - from) * (static_cast<float>(i) / distance));
    return points;
}

}  // namespace smearMath

SmearNode::SmearNode() = default;

SmearNode::~SmearNode() {
    // The program under this canvas's key is this canvas's alone; a later canvas at the same
    // address must start from a program and state of its own.
    if (!_programKey.empty()) {
        engine::GLProgramCache* cache = engine::GLProgramCache::getInstance();
        // Removes the cache entry while it still holds this canvas's program; an entry that was
        // replaced under the same key is left alone.
        if (_programState && cache->getGLProgram(_programKey) == _programState->getGLProgram())
            cache->removeGLProgram(_programKey);
    }
}

SmearNode* SmearNode::create(Sprite* target, Sprite* paint) {
    auto* node = new SmearNode();
    if (node->init(target, paint)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// On failure the reason is logged and out stays untouched. The RefPtr keeps the first sprite alive
// while the caller loads the second and builds the canvas.
bool SmearNode::loadSprite(const std::string& path, const char* role, engine::RefPtr<Sprite>* out) {
    Sprite* sprite = path.empty() ? nullptr : Sprite::create(path);
    if (!sprite) {
        ENGINE_LOG(Error, kTag, "smear canvas: cannot load the %s picture \"%s\"", role, path.c_str());
        return false;
    }
    *out = sprite;
    return true;
}

SmearNode* SmearNode::create(const std::string& targetPath, const std::string& paintPath) {
    engine::RefPtr<Sprite> target, paint;
    if (!loadSprite(targetPath, "target", &target) || !loadSprite(paintPath, "brush", &paint)) return nullptr;
    return create(target, paint);
}

bool SmearNode::init(Sprite* target, Sprite* paint) {
    if (!target || !paint) {
        ENGINE_LOG(Error, kTag, "smear canvas: no %s sprite", target ? "brush" : "target");
        return false;
    }
    if (!target->getTexture()) {
        ENGINE_LOG(Error, kTag, "smear canvas: the target sprite shows no picture");
        return false;
    }
    const Size size = target->getContentSize();
    // The render texture takes whole pixels, so a fractional target size is cut down here, while
    // _canvaSize keeps the exact value.
    if (!initWithWidthAndHeight(static_cast<int>(size.width), static_cast<int>(size.height),
                                Texture2D::PixelFormat::RGBA8888, 0))
        return false;
    _target = Sprite::create();
    _paint = Sprite::create();
    setCanvaSize(size);
    // The brush sprite must exist before this call, because the program is attached to it, and the
    // setters below need the program to bind their uniforms. initShader returns nothing, so a
    // failure shows as a missing _programState.
    initShader();
    if (!_programState) return false;  // logged by the build
    setPaint(paint->getTexture(), PAINT);
    setTarget(target->getTexture());
    setPercentRect(Rect(0, 0, size.width, size.height));
    return true;
}

void SmearNode::onEnter() { RenderTexture::onEnter(); }

void SmearNode::onExit() { RenderTexture::onExit(); }

// --- program and uniforms ---------------------------------------------------------------------

void SmearNode::initShader() { applyProgram("SmearShaderName", smearPositonTextureColor_frag); }

bool SmearNode::applyProgram(const char* name, const char* fragmentSource) {
    const std::string key = GLProgramUtility::generatedUniqueGLProgramKey(name, this);
    engine::GLProgram* program =
        GLProgramUtility::loadGLProgram(engine::shaders::positionTextureColorVert, fragmentSource, key);
    if (!program) {
        ENGINE_LOG(Error, kTag, "smear canvas: no program, the canvas cannot paint");
        return false;
    }
    // The brush already runs this program, so its state and the uniforms bound so far are kept.
    if (program == _paint->getGLProgram()) return true;
    if (!_programKey.empty() && _programKey != key) engine::GLProgramCache::getInstance()->removeGLProgram(_programKey);
    _programKey = key;
    // A state of the canvas's own (not the program's shared one) leaves with the canvas.
    _programState = engine::GLProgramState::create(program);
    // Attached before the binds below, because they reach the uniforms through _paint. A fresh
    // state has none of the earlier values, so the defaults are bound again.
    engine::setGLProgramStateRecursively(_paint, _programState);
    bindPaintAlphaValue(0.f);
    bindTargetAlphaValue(0.f);
    setPaintHardness(1.f);
    bindPaintTexture();
    return true;
}

void SmearNode::setGLProgram(engine::Node* node, engine::GLProgram* program) {
    engine::setGLProgramRecursively(node, program);
}

void SmearNode::bindPaintAlphaValue(float value) {
    ENGINE_ASSERT(value >= 0.f && value <= 1.f, "Apha value must in [0.0,1.0]");
    GLProgramUtility::bindUniformFloat(_paint, "f_alpha_value_paint", value);
}

void SmearNode::bindTargetAlphaValue(float value) {
    ENGINE_ASSERT(value >= 0.f && value <= 1.f, "Apha value must in [0.0,1.0]");
    GLProgramUtility::bindUniformFloat(_paint, "f_alpha_value_target", value);
}

void SmearNode::bindAntiAliasingPaint(bool enabled) {
    // The flag is kept as well as bound because setPaintType picks the blend function from it;
    // enable anti-aliasing before setting the type or brush.
    _antiAliasingPaint = enabled;
    GLProgramUtility::bindUniformInt(_paint, "b_paint_anti_aliasing", enabled ? 1 : 0);
}

void SmearNode::bindPaintTexture() {
    GLProgramUtility::bindUniformTexture(_paint, "s_texture_paint", _paint->getTexture());
    const Size& size = _paint->getContentSize();
    GLProgramUtility::bindUniformVec2(_paint, "v_texSize_paint", Vec2(size.width, size.height));
}

void SmearNode::bindTargetTexture() {
    GLProgramUtility::bindUniformTexture(_paint, "s_texture_target", _target->getTexture());
    const Size& size = _target->getContentSize();
    GLProgramUtility::bindUniformVec2(_paint, "v_texSize_target", Vec2(size.width, size.height));
}

void SmearNode::bindSolidEnable() {
    // Erasing clears by (1 − hardness) whatever the hardness; only painting writes the target.
    if (_paintType == PAINT) GLProgramUtility::bindUniformInt(_paint, "b_solid_enable", 1);
    else if (_paintType == ERASE) GLProgramUtility::bindUniformInt(_paint, "b_solid_enable", 0);
}

// --- brush, target, mode ----------------------------------------------------------------------

void SmearNode::setPaint(const std::string& path, PaintType type) {
    Texture2D* texture = path.empty() ? nullptr : engine::TextureCache::getInstance()->addImage(path);
    setPaint(texture, type);
}

void SmearNode::setPaint(Texture2D* texture, PaintType type) {
    // A picture that could not be loaded leaves the old brush and the old mode in place.
    if (!texture) return;
    _paint->setTexture(texture);
    // The rect sets the content size, which bindPaintTexture sends to the shader, so it has to
    // come first.
    _paint->setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    bindPaintTexture();
    setPaintType(type);
}

Sprite* SmearNode::getPaint() { return _paint; }

void SmearNode::setTarget(const std::string& path) {
    Texture2D* texture = path.empty() ? nullptr : engine::TextureCache::getInstance()->addImage(path);
    setTarget(texture);
}

void SmearNode::setTarget(const engine::Color4B& color) {
    GLProgramUtility::bindUniformInt(_paint, "b_color_enable", 1);
    // Everything drawn is premultiplied: a half-transparent colour must not come out brighter.
    const float a = color.a / 255.f;
    // Half-transparent red (255, 0, 0, 128) gives a = 0.502 and is bound as (0.502, 0, 0, 0.502).
    // The target texture stays bound, ready for useTargetPicture.
    GLProgramUtility::bindUniformVec4(_paint, "v_color_target",
                                      engine::Vec4(color.r / 255.f * a, color.g / 255.f * a, color.b / 255.f * a, a));
}

void SmearNode::setTarget(Texture2D* texture) {
    // The same texture returns early and leaves a colour target switched on; useTargetPicture
    // switches back to the picture.
    if (!texture || texture == _target->getTexture()) return;
    _target->setTexture(texture);
    _target->setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    const Size& display = getSprite()->getContentSize();
    // Centred on the canvas; bindPaintPosition works from this position, so a target of another
    // size still lines up by its middle.
    _target->setPosition(display.width / 2, display.height / 2);
    bindTargetTexture();
    GLProgramUtility::bindUniformInt(_paint, "b_color_enable", 0);
}

void SmearNode::useTargetPicture() { GLProgramUtility::bindUniformInt(_paint, "b_color_enable", 0); }

Sprite* SmearNode::getTarget() { return _target; }

void SmearNode::setPaintType(PaintType type) {
    _paintType = type;
    switch (type) {
        // Without anti-aliasing a stamp replaces the pixels under it, transparent parts included;
        // with it the premultiplied stamp is laid over them.
        case PAINT:
            _paint->setBlendFunc(_antiAliasingPaint ? engine::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}
                                                    : engine::BlendFunc{GL_ONE, GL_ZERO});
            break;
        case ERASE:
            // Nothing of the stamp's colour is added; the canvas is multiplied by the stamp's
            // alpha. Alpha 0 clears a pixel, 0.25 leaves a quarter of it and 1 leaves it as it
            // was.
            _paint->setBlendFunc(engine::BlendFunc{GL_ZERO, GL_SRC_ALPHA});
            break;
        default:
            // Another value is stored, but the blend function and the solid switch stay as they
            // were.
            return;
    }
    bindSolidEnable();
}

SmearNode::PaintType SmearNode::getPaintType() { return _paintType; }

void SmearNode::setPaintHardness(float hardness) {
    ENGINE_ASSERT(hardness >= 0.f && hardness <= 1.f, "Hard value must in [0.0,1.0]");
    _hardness = hardness;
    bindSolidEnable();
    // The shader gets the complement: hardness 1 binds 0, hardness 0.75 binds 0.25.
    GLProgramUtility::bindUniformFloat(_paint, "f_solid_rate", 1.f - hardness);
}

float SmearNode::getPaintHardness() { return _hardness; }

// Sets the filtering of the canvas's own texture when it is shown scaled or turned;
// setAntiAliasingPaint is about the stamps instead.
void SmearNode::antiAliasing() {
    if (Texture2D* texture = getSprite() ? getSprite()->getTexture() : nullptr) texture->setAntiAliasTexParameters();
}

void SmearNode::disAntiAliasing() {
    if (Texture2D* texture = getSprite() ? getSprite()->getTexture() : nullptr) texture->setAliasTexParameters();
}

void SmearNode::setAntiAliasingPaint(bool enabled) { bindAntiAliasingPaint(enabled); }

// --- stamping -----------------------------------------------------------------------------------

int SmearNode::strokeSpacing() const {
    // At least one point: a tiny or shrunken brush must still move along the stroke.
    const float spacing = _paint->getContentSize().width * 0.25f * _paint->getScaleX();
    return std::max(1, static_cast<int>(spacing));
}

void SmearNode::draw(const Vec2& point) { stampPoints({point}); }

void SmearNode::draw(const Vec2& from, const Vec2& to) {
    stampPoints(smearMath::interpolate(from, to, static_cast<float>(strokeSpacing())));
}

void SmearNode::draw(const std::vector<Vec2>& points) { stampPoints(points); }

// Binds where the stamp's top left corner lies in the target picture, counted from the picture's
// top left; y is flipped because node space grows upwards. For a 200x100 target at (100, 50), a
// 20x20 brush and the point (100, 50), x is 100 - 100 + 100 - 10 = 90 and y is 100 - (0 + 50 + 10)
// = 40.
void SmearNode::bindPaintPosition(const Vec2& point) {
    const Vec2& t = _target->getPosition();
    const Size& ts = _target->getContentSize();
    const Size& ps = _paint->getContentSize();
    GLProgramUtility::bindUniformVec2(
        _paint, "v_texCoord_target",
        Vec2(point.x - t.x + ts.width / 2 - ps.width / 2, ts.height - (point.y - t.y + ts.height / 2 + ps.height / 2)));
}

void SmearNode::stampPoints(const std::vector<Vec2>& points) {
    if (points.empty()) return;
    if (!_paint->getTexture()) {
        // Nothing to stamp with until a brush is set.
        if (!_reportedNoBrush) ENGINE_LOG(Warn, kTag, "smear canvas: stroke without a brush skipped");
        _reportedNoBrush = true;
        return;
    }
    if (!engine::Director::getInstance()->getRenderer()) {
        ENGINE_LOG(Error, kTag, "smear canvas: no renderer to stamp with");
        return;
    }
    Sprite* display = getSprite();
    const Rect bounds(Vec2::ZERO, display->getContentSize());
    for (const Vec2& world : points) {
        const Vec2 local = display->convertToNodeSpace(world);
        // The stamp's centre decides: a point outside the canvas is skipped even if the brush
        // would reach over the edge.
        if (!bounds.containsPoint(local)) continue;
        // Coverage is counted before the stamp is rendered, so the delegate runs before this stamp
        // is on the canvas.
        if (_percentEnable) updateDrawStatus(local);
        bindPaintPosition(local);
        _paint->setPosition(local);
        begin();
        _paint->visit();
        end();
    }
}

// Paints the whole target in one stamp by using it as its own brush at full hardness, then puts
// the brush, mode and hardness back. Without a target picture it returns before changing anything.
void SmearNode::drawSelf() {
    // Holds the old brush texture, which _paint lets go of when the target takes its place.
    engine::RefPtr<Texture2D> texture = _paint->getTexture();
    const float hardness = _hardness;
    const PaintType type = _paintType;
    Texture2D* target = _target->getTexture();
    if (!target) return;
    setPaint(target, PAINT);
    setPaintHardness(1.f);
    const Size& ts = _target->getContentSize();
    // The world point is mapped straight back by stampPoints, so the canvas's placement cancels
    // out. The qualified call goes past overrides such as SmearBone's.
    SmearNode::draw(getSprite()->convertToWorldSpace(Vec2(ts.width / 2, ts.height / 2)));
    // setPaint ignores a null texture, so the empty brush has to be restored by hand.
    if (texture) {
        setPaint(texture, type);
    } else {
        // A canvas that had no brush gets none back (its strokes stay skipped).
        _paint->setTexture(static_cast<Texture2D*>(nullptr));
        _paint->setTextureRect(Rect::ZERO);
        setPaintType(type);
    }
    setPaintHardness(hardness);
}

void SmearNode::clearSelf() {
    // A tint or fade left on the display sprite would also show on later strokes, so it is reset
    // along with the pixels. The coverage cells and count are not touched.
    getSprite()->setOpacity(255);
    getSprite()->setColor(engine::Color3B::WHITE);
    clear(0, 0, 0, 0);
}

// --- coverage -----------------------------------------------------------------------------------

void SmearNode::setPercentRect(const Rect& r) {
    _percentRect = r;
    _perCellSize = Size(r.size.width / kGridSide, r.size.height / kGridSide);
    _cellFlags.assign(kGridCells, false);
}

// Marks the cell under a canvas point and reports the covered share the first time that cell is
// hit. With 100x60 cells from the origin, (250, 130) is column 2, row 2, index 2 * 5 + 2 = 12; as
// the first hit it reports 1/25 = 0.04.
void SmearNode::updateDrawStatus(const Vec2& point) {
    if (!_percentRect.containsPoint(point)) return;
    // An empty rect can still contain its own corner, and the divisions below need a size above
    // zero.
    if (_perCellSize.width <= 0.f || _perCellSize.height <= 0.f) return;
    // The right edge belongs to the last column; the top edge (row 5) counts nothing.
    const int column =
        std::clamp(static_cast<int>((point.x - _percentRect.getMinX()) / _perCellSize.width), 0, kGridSide - 1);
    const int row = static_cast<int>((point.y - _percentRect.getMinY()) / _perCellSize.height);
    const size_t index = static_cast<size_t>(row * kGridSide + column);
    if (index >= _cellFlags.size() || _cellFlags[index]) return;
    _cellFlags[index] = true;
    ++_percentCount;
    // Capped because setPrecentCount can put the counter at any value, beyond the 25 cells too.
    if (_percentDelegate) _percentDelegate(std::min(1.f, static_cast<float>(_percentCount) / kGridCells));
}

bool SmearNode::getPrecentEnable() { return _percentEnable; }
// While this is off, strokes paint without marking cells, and switching it on later does not count
// them.
void SmearNode::setPrecentEnable(bool enabled) { _percentEnable = enabled; }
int SmearNode::getPrecentCount() { return _percentCount; }
void SmearNode::setPrecentCount(int count) { _percentCount = count; }
Size SmearNode::getPerCellSize() { return _perCellSize; }
// Lasts until the next setPercentRect computes the size again. With smaller cells, columns beyond
// the grid fall into the last one and rows beyond it count nothing.
void SmearNode::setPerCellSize(const Size& size) { _perCellSize = size; }
SmearNode::PercentDelegate SmearNode::getPercentDelegate() { return _percentDelegate; }
void SmearNode::setPercentDelegate(const PercentDelegate& delegate) { _percentDelegate = delegate; }
Size SmearNode::getCanvaSize() { return _canvaSize; }
// Stores the size without resizing the render texture; the clipping canvases pass it on when they
// place their stencil.
void SmearNode::setCanvaSize(const Size& size) { _canvaSize = size; }
