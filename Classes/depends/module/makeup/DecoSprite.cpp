#include "DecoSprite.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

using namespace engine;

bool DecoSprite::isHasDecoSelect = false;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr uint8_t kSelectOpacity = 60;

// One debug line "tag : text".
void note(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void note(const char* tag, const char* format, ...) {
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ENGINE_LOG(Debug, "DecoSprite", "%s : %s", tag, text);
}

}  // namespace

DecoSprite* DecoSprite::create(const std::string& path) {
    auto* sticker = new DecoSprite();
    if (sticker->init(path)) {
        sticker->autorelease();
        return sticker;
    }
    delete sticker;
    return nullptr;
}

DecoSprite::~DecoSprite() { setTouchEnable(false); }

bool DecoSprite::init(const std::string& path) {
    if (!Sprite::initWithFile(path)) {
        ENGINE_LOG(Warn, "DecoSprite", "sticker picture \"%s\" cannot be loaded", path.c_str());
        return false;
    }
    initData(path);
    return true;
}

void DecoSprite::initData(const std::string& path) {
    _selectSprite = Sprite::create(path);
    if (!_selectSprite) return;
    const Size size = _selectSprite->getContentSize();
    _selectSprite->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(_selectSprite);
    _selectSprite->setGlobalZOrder(1.f);
    _selectSprite->setOpacity(kSelectOpacity);
    _selectSprite->setVisible(false);
}

void DecoSprite::setTouchEnable(bool enabled) {
    // The dispatcher forgets the claims of a listener it drops, so their ends would never come.
    dropHeldTouches();
    getEventDispatcher()->removeEventListenersForTarget(this, false);
    _touchListener = nullptr;
    if (!enabled) return;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { touchcancel(t, e); };
    listener->setSwallowTouches(true);
    _touchListener = listener;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void DecoSprite::onEnter() { Sprite::onEnter(); }

void DecoSprite::onExit() {
    Sprite::onExit();
    dropHeldTouches();
}

void DecoSprite::pause() {
    Sprite::pause();
    dropHeldTouches();
}

void DecoSprite::dropHeldTouches() {
    if (_touches.empty()) return;
    _touches.clear();
    isHasDecoSelect = false;
    if (_selectSprite) _selectSprite->setVisible(false);
}

bool DecoSprite::hasInvisibleAncestor() const {
    for (const Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return true;
    return false;
}

Rect DecoSprite::getTouchBox() const {
    // The whole box in world units: under a scaled parent a box kept in the parent's units
    // would cover only part of the picture and misjudge the active rectangle.
    const Rect box = getBoundingBox();
    return getParent() ? getParent()->getNodeToWorldAffineTransform().applyToRect(box) : box;
}

bool DecoSprite::touchBegan(Touch* touch, Event* event) {
    const bool isTouchEvent = event && event->getType() == Event::Type::TOUCH;
    note("touchBegan", "pEventTouch->getTouches().size()%lu",
         static_cast<unsigned long>(isTouchEvent ? static_cast<EventTouch*>(event)->getTouches().size() : 0));
    const size_t held = _touches.size();
    note("touchBegan", "touch point count %ld", static_cast<long>(held));
    if (!touch || hasInvisibleAncestor()) return false;

    bool accepted = false;
    if (held == 0) {
        if (!isHasDecoSelect && getTouchBox().containsPoint(touch->getLocation())) {
            isHasDecoSelect = true;
            _touches.pushBack(touch);
            accepted = true;
            // In front of the stickers beside it, so it is drawn and touched first from now on.
            if (getParent()) getParent()->reorderChild(this, getLocalZOrder());
            if (_selectSprite) _selectSprite->setVisible(true);
            if (event) event->stopPropagation();
        }
    } else if (held == 1) {
        // The held sticker's second finger may land anywhere.
        if (!_touches.contains(touch)) _touches.pushBack(touch);
        accepted = true;
    }

    if (_touches.size() == 1) {
        achorMagic(touch->getLocation());
    } else if (_touches.size() == 2) {
        // Also for a refused third finger: the pinch goes on from the fingers as they are now.
        takePinchStart();
    }
    note("touchBegan", "return valeue %d", accepted ? 1 : 0);
    return accepted;
}

void DecoSprite::takePinchStart() {
    const Vec2 first = _touches.at(0)->getLocation();
    const Vec2 second = _touches.at(1)->getLocation();
    _startDistance = first.distance(second);
    _startScale = getScale();
    _startRotation = getRotation();
    _startAngle = (second - first).getAngle();
}

void DecoSprite::touchMoved(Touch* touch, Event* event) {
    if (!touch) return;
    if (_touches.size() == 1) {
        // Through the parent's space, so the sticker follows the finger under a scaled parent.
        Vec2 delta = touch->getDelta();
        if (Node* parent = getParent())
            delta = parent->convertToNodeSpace(touch->getLocation()) -
                    parent->convertToNodeSpace(touch->getPreviousLocation());
        setPosition(getPosition() + delta);
    } else if (_touches.size() == 2) {
        const Vec2 first = _touches.at(0)->getLocation();
        const Vec2 second = _touches.at(1)->getLocation();
        const float distance = first.distance(second);
        // Fingers (nearly) on one point have no usable distance or angle: the pinch begins from
        // where they are once they part.
        if (distance < kMinPinchDistance) return;
        if (_startDistance < kMinPinchDistance) {
            takePinchStart();
            return;
        }
        float scale = _startScale * distance / _startDistance;
        if (scale < _minScale) scale = _minScale;
        if (scale > _maxScale) scale = _maxScale;
        setScale(scale);
        const float angle = (second - first).getAngle();
        note("touchMoved", "%f,%f,%f", _startRotation, angle * kDegreesPerRadian, _startAngle);
        setRotation(_startRotation - angle * kDegreesPerRadian + _startAngle * kDegreesPerRadian);
    }
}

void DecoSprite::touchEnded(Touch* touch, Event* event) {
    if (!touch || !_touches.contains(touch)) return;
    _touches.eraseObject(touch);
    if (!_touches.empty()) return;
    isHasDecoSelect = false;
    if (_selectSprite) _selectSprite->setVisible(false);
    // Rectangles that only share an edge intersect: such a sticker stays.
    if (!_activeRect.intersectsRect(getTouchBox()) && _deleteCallback) {
        RefPtr<DecoSprite> keep(this);
        _deleteCallback(this);
    }
}

void DecoSprite::touchcancel(Touch* touch, Event* event) {
    if (!touch || !_touches.contains(touch)) return;
    _touches.eraseObject(touch);
    // The overlay stays as it is, and a cancelled sticker is never deleted.
    if (_touches.empty()) isHasDecoSelect = false;
}

void DecoSprite::achorMagic(const Vec2& point) {
    const Vec2 p = convertToNodeSpace(point);
    note("achorMagic", "%f,%f", p.x, p.y);
    const Size size = getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) return;
    setAnchorPoint(Vec2(p.x / size.width, p.y / size.height));
    setPosition(getParent() ? getParent()->convertToNodeSpace(point) : point);
}

Rect DecoSprite::getViewRect() {
    Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    float sx = getScaleX(), sy = getScaleY();
    for (const Node* n = getParent(); n; n = n->getParent()) {
        sx *= n->getScaleX();
        sy *= n->getScaleY();
    }
    const Size size = getContentSize();
    if (sx < 0.f) {
        origin.x += size.width * sx;
        sx = -sx;
    }
    if (sy < 0.f) {
        origin.y += size.height * sy;
        sy = -sy;
    }
    const Rect box = getBoundingBox();
    note("getViewRect", "%f,%f,%f,%f", box.origin.x, box.origin.y, box.size.width, box.size.height);
    return Rect(origin.x, origin.y, size.width * sx, size.height * sy);
}
