/*
 * Provides the touch handling, look state, sizing and placement that the widgets build on. A
 * dispatcher listener feeds the four touch handlers, which keep _touching and the highlight up to
 * date, offer the touch to ancestor widgets and then run the callbacks. refreshBrightStyle folds
 * the enabled, bright and highlighted flags into one style and calls a hook when it changes. Sizes
 * pass through setContentSize to onSizeChanged, while LayoutParameter works out size and position
 * from the parent's size. Ancestors and callbacks may end a touch midway, so _touching is checked
 * again after they run.
 */
#include "engine/ui/Widget.h"

#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine::ui {

// --- layout parameter ---------------------------------------------------------------------

LayoutParameter* LayoutParameter::create() { return createObject<LayoutParameter>(); }

// Copies field by field into a new object, so a field added to the parameter has to be added here
// too.
LayoutParameter* LayoutParameter::clone() const {
    LayoutParameter* p = create();
    p->_margin = _margin;
    p->_positionType = _positionType;
    p->_positionPercent = _positionPercent;
    p->_sizeType = _sizeType;
    p->_sizePercent = _sizePercent;
    p->_horizontal = _horizontal;
    p->_vertical = _vertical;
    return p;
}

// Settles the size first and the position second, because right and top placement depend on the
// final size.
void LayoutParameter::apply(Node* node, const Size& parentSize) const {
    if (!node) return;
    Size size = node->getContentSize();
    bool resize = false;
    if (_sizeType == SizeType::PERCENT) {
        // Percents are fractions: 0.5 of a parent 400 wide gives 200. A stretch below replaces the
        // result on its own axis.
        size = Size(parentSize.width * _sizePercent.x, parentSize.height * _sizePercent.y);
        resize = true;
    }
    if (_horizontal == Horizontal::STRETCH) {
        // Margins of 10 and 20 in a parent 300 wide leave 270; margins wider than the parent give
        // 0, not a negative width.
        size.width = std::max(0.f, parentSize.width - _margin.left - _margin.right);
        resize = true;
    }
    if (_vertical == Vertical::STRETCH) {
        size.height = std::max(0.f, parentSize.height - _margin.top - _margin.bottom);
        resize = true;
    }
    if (resize) node->setContentSize(size);
    // Read back because a widget that adapts to its content may not take the size it was given.
    size = node->getContentSize();

    Vec2 pos = node->getPosition();
    if (_positionType == PositionType::PERCENT)
        pos = Vec2(parentSize.width * _positionPercent.x, parentSize.height * _positionPercent.y);
    // A node that ignores its anchor is positioned by its lower left corner, which is the same as
    // an anchor of zero.
    const Vec2 anchor = node->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : node->getAnchorPoint();
    // The absolute scale is used because a mirrored node covers the same extent.
    const float w = size.width * std::fabs(node->getScaleX());
    const float h = size.height * std::fabs(node->getScaleY());
    switch (_horizontal) {
        case Horizontal::LEFT:
        case Horizontal::STRETCH: pos.x = _margin.left + anchor.x * w; break;
        // Parent 300, right margin 10, width 100 and anchor 0.5 give 300 - 10 - 50 = 240, so the
        // right edge lies at 290. An edge setting replaces a percent position on its axis.
        case Horizontal::RIGHT: pos.x = parentSize.width - _margin.right - (1.f - anchor.x) * w; break;
        case Horizontal::NONE: break;
    }
    switch (_vertical) {
        case Vertical::BOTTOM:
        case Vertical::STRETCH: pos.y = _margin.bottom + anchor.y * h; break;
        case Vertical::TOP: pos.y = parentSize.height - _margin.top - (1.f - anchor.y) * h; break;
        case Vertical::NONE: break;
    }
    if (pos != node->getPosition()) node->setPosition(pos);
}

LayoutComponent* LayoutComponent::create() { return createObject<LayoutComponent>(); }

bool LayoutComponent::init() {
    // bind looks the component up by this name, so it must be set for a second bind to find the
    // first one's component.
    setName(NAME);
    _parameter = LayoutParameter::create();
    return true;
}

LayoutComponent* LayoutComponent::bind(Node* node) {
    if (!node) return nullptr;
    // Binding again returns the component already there, with its settings kept.
    if (auto* c = dynamic_cast<LayoutComponent*>(node->getComponent(NAME))) return c;
    LayoutComponent* c = create();
    node->addComponent(c);
    return c;
}

// --- widget -------------------------------------------------------------------------------

Widget::Widget() = default;

// The listener's functions hold a plain pointer to this widget, so it must be gone before the
// widget is.
Widget::~Widget() { unregisterTouchListener(); }

Widget* Widget::create() { return createObject<Widget>(); }

bool Widget::init() {
    if (!Node::init()) return false;
    // Created up front because the percent and type setters use it without a null check.
    _layoutParameter = LayoutParameter::create();
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Editor layouts fade and tint whole panels: widgets pass colour and opacity on.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else {
        unregisterTouchListener();
        // The touch in progress goes with the listener; nothing more is reported of it.
        _touching = false;
        if (_highlighted) setHighlighted(false);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    // Stored as well as passed on, since registerTouchListener makes a new listener and gives it
    // this value.
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

void Widget::registerTouchListener() {
    if (_touchListener && _touchListener->isRegistered()) return;
    // A listener removed by a cleanup cannot come back: a removal is final.
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(_swallowTouches);
    // The handlers are virtual, so these calls reach a derived widget's overrides, such as the
    // slider's.
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Widget::unregisterTouchListener() {
    if (!_touchListener) return;
    // A cleanup may already have removed the listener, in which case only the reference is
    // dropped.
    if (_touchListener->isRegistered()) getEventDispatcher()->removeEventListener(_touchListener.get());
    _touchListener.reset();
}

void Widget::onEnter() {
    // A cleanup (removal from a parent with cleanup) drops listeners; a widget that comes back
    // keeps taking touches.
    if (_touchEnabled) registerTouchListener();
    Node::onEnter();
}

void Widget::onExit() {
    // Leaving the scene ends the touch silently: no cancel callback is run.
    _touching = false;
    if (_highlighted) setHighlighted(false);
    Node::onExit();
}

void Widget::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Drops the touch in progress without a cancel callback; when its end arrives, onTouchEnded
    // finds _touching false and returns before the release.
    if (!enabled) _touching = false;
    refreshBrightStyle();
}

void Widget::setBright(bool bright) {
    if (_bright == bright) return;
    _bright = bright;
    refreshBrightStyle();
}

void Widget::setHighlighted(bool highlighted) {
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    refreshBrightStyle();
}

void Widget::refreshBrightStyle() {
    // Disabled wins over highlighted, so pressing a widget that is enabled but not bright leaves
    // its look unchanged.
    BrightStyle style = (!_enabled || !_bright) ? BrightStyle::DISABLED
                        : _highlighted         ? BrightStyle::HIGHLIGHT
                                               : BrightStyle::NORMAL;
    if (style == _brightStyle) return;
    // Stored before the hook is called, because hooks read it to choose a picture.
    _brightStyle = style;
    switch (style) {
        case BrightStyle::NORMAL: onPressStateChangedToNormal(); break;
        case BrightStyle::HIGHLIGHT: onPressStateChangedToPressed(); break;
        case BrightStyle::DISABLED: onPressStateChangedToDisabled(); break;
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space accounts for its position, scale and rotation. Points
    // exactly on the edges count as inside.
    const Vec2 p = convertToNodeSpace(worldPoint);
    return p.x >= 0.f && p.y >= 0.f && p.x <= _contentSize.width && p.y <= _contentSize.height;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<const Widget*>(n);
        // Plain nodes and widgets that do not clip are passed over and the climb goes on; one
        // clipping ancestor that misses the point is enough for false.
        if (!w || !w->isClippingEnabled()) continue;
        const Vec2 p = w->convertToNodeSpace(worldPoint);
        const Size& s = w->getContentSize();
        if (p.x < 0.f || p.y < 0.f || p.x > s.width || p.y > s.height) return false;
    }
    return true;
}

bool Widget::isAncestorsVisible(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (!w) continue;
        // Holds the ancestor through its own handler, since the loop still needs it to find the
        // next parent.
        RefPtr<Widget> keep(w);
        // An ancestor that returns true keeps the touch from those above it.
        if (w->interceptTouchEvent(type, this, touch)) break;
    }
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!_enabled || !isAncestorsVisible(this)) return false;
    const Vec2 p = touch->getLocation();
    if (!isInside(p)) return false;
    RefPtr<Widget> keep(this);
    _touchBeganPosition = _touchMovePosition = p;
    // Set before the ancestors are told, so that one of them can end the touch; pushDownEvent is
    // then skipped, though the touch stays claimed.
    _touching = true;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    if (_touching) pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    _touchMovePosition = touch->getLocation();
    // The highlight goes off when the finger leaves and comes back when it returns. Move events
    // are sent in both cases.
    if (_touching) setHighlighted(isInside(_touchMovePosition));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    if (_touching) moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // If an ancestor has just cancelled the touch, the cancel callback has already run and no
    // release may follow it.
    if (!_touching) return;
    _touching = false;
    // Decided before setHighlighted, whose hook may change the widget. A release outside, or on a
    // widget disabled or hidden meanwhile, is reported as cancelled.
    const bool inside = _enabled && isAncestorsVisible(this) && isInside(_touchEndPosition);
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    if (!_touching) return;
    _touching = false;
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::cancelTouch() {
    if (!_touching) return;
    RefPtr<Widget> keep(this);
    // With the flag cleared, later moves and the end of this touch still go to the ancestors but
    // run no callback here, so the cancel is reported once.
    _touching = false;
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (!_touchCallback) return;
    RefPtr<Widget> keep(this);
    _touchCallback(this, type);
}

void Widget::pushDownEvent() { fireTouchEvent(TouchEventType::BEGAN); }
void Widget::moveEvent() { fireTouchEvent(TouchEventType::MOVED); }
void Widget::cancelUpEvent() { fireTouchEvent(TouchEventType::CANCELED); }

void Widget::releaseUpEvent() {
    // Held across both callbacks: the first may drop the last reference, and the click still needs
    // the widget.
    RefPtr<Widget> keep(this);
    fireTouchEvent(TouchEventType::ENDED);
    _clickCallback(this);
}

// --- size and layout ------------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    // The requested size is remembered even while the content decides. With 200 x 50 requested and
    // content of 80 x 20, the widget is 80 x 20 now and 200 x 50 after adaptation is switched off.
    _customSize = size;
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    setContentSize(_customSize);
}

void Widget::updateContentSizeWithRenderer() {
    if (_ignoreSize) Node::setContentSize(getVirtualRendererSize());
    // Called even when the size stays the same, so that a new picture is fitted to the widget.
    onSizeChanged();
}

void Widget::applyLayoutToParent() {
    // Without a parent nothing is placed; the settings stay in the parameter until it is next
    // applied.
    if (_parent) _layoutParameter->apply(this, _parent->getContentSize());
}

void Widget::setPositionPercent(const Vec2& percent) {
    _layoutParameter->setPositionPercent(percent);
    // The percent is stored in either mode but moves the widget only in percent mode; switching
    // the type later puts it to use.
    if (getPositionType() == PositionType::PERCENT) applyLayoutToParent();
}

void Widget::setPositionType(PositionType type) {
    _layoutParameter->setPositionType(type);
    // Going back from percent leaves the widget where the percent last put it.
    if (type == PositionType::PERCENT) applyLayoutToParent();
}

void Widget::setSizePercent(const Vec2& percent) {
    _layoutParameter->setSizePercent(percent);
    if (getSizeType() == SizeType::PERCENT) applyLayoutToParent();
}

void Widget::setSizeType(SizeType type) {
    _layoutParameter->setSizeType(type);
    if (type == SizeType::PERCENT) applyLayoutToParent();
}

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    // Null is ignored, which keeps the parameter non-null for the setters. A new parameter takes
    // effect when it is next applied, not here.
    if (parameter) _layoutParameter = parameter;
}

}  // namespace engine::ui
