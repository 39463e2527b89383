/*
 * Provides a window-sized container node and a variant that fills its content rectangle with one
 * colour. The colour is split on creation: red, green and blue become the node's colour and alpha
 * its opacity, so the cascading in Node tints and fades the fill like other nodes. At draw time
 * the displayed values are joined again into one premultiplied quad.
 */
#include "engine/2d/Layer.h"

#include <string>

#include "engine/2d/Director.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"

namespace engine {

Layer::Layer() {
    // The position places the bottom-left corner, while the middle anchor still serves as the
    // pivot for scaling and rotation.
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
}

Layer* Layer::create() {
    auto* object = new Layer();
    if (object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor::LayerColor() = default;

LayerColor* LayerColor::create() {
    auto* object = new LayerColor();
    if (object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Transparent black by default, as a plain colour layer is meant to be filled in later.
bool LayerColor::init() {
    const Size& win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size& win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a virtual init would reach LayerColor::init, which calls back
    // into this method without end.
    if (!Layer::init()) return false;
    // Real and displayed values are set together, since a layer being created has no parent whose
    // tint could enter into them.
    _displayedColor = _realColor = Color3B(color.r, color.g, color.b);
    _displayedOpacity = _realOpacity = color.a;
    // Has to follow Layer::init, which sets the size to the whole window.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

Color4B LayerColor::getDisplayedColor4B() const { return Color4B(_displayedColor, _displayedOpacity); }

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || _contentSize.width <= 0.f || _contentSize.height <= 0.f) return;
    // Fully transparent: the premultiplied quad would add nothing (invisible bars and hit areas).
    if (_displayedOpacity == 0) return;
    // The key made once: a string built from the name on every draw would allocate each frame.
    static const std::string kProgram = GLProgram::SHADER_NAME_POSITION_COLOR;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(kProgram);
    if (!state) return;
    Color4B c = premultipliedColor(_displayedColor, _displayedOpacity);
    V3F_C4B_T2F_Quad q;
    // Corners are in the node's own space with the origin at the bottom left; the transform passed
    // to addQuads carries position, scale and rotation.
    q.bl = {Vec3(0, 0, 0), c, {}};
    q.br = {Vec3(_contentSize.width, 0, 0), c, {}};
    q.tl = {Vec3(0, _contentSize.height, 0), c, {}};
    q.tr = {Vec3(_contentSize.width, _contentSize.height, 0), c, {}};
    DrawMaterial m;
    m.programState = state;
    renderer->addQuads(m, &q, 1, transform);
}

}  // namespace engine
