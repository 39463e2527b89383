/*
 * Scrolls an inner panel behind a clipping view by changing its position. Jumps, drags, inertia
 * and timed scrolls all go through moveContainerTo, so the scroll bars follow. Touches on the view
 * itself arrive through the onTouch methods and those on child widgets through
 * interceptTouchEvent; both feed beginDrag, dragBy and endDrag. A release may start a timed scroll
 * or inertia, which update then advances, at most one of them per call. The y axis points up, so
 * the top of the content shows at the lowest container y, not at 0.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Layer.h"
#include "engine/events/Touch.h"

namespace engine::ui {

namespace {
// Speed kept per second of inertia, and the speed below which it stops (points per second).
constexpr float kInertiaKeptPerSecond = 0.02f;
constexpr float kInertiaStopSpeed = 10.f;
// A release after the finger rested this long throws nothing.
constexpr float kRestBeforeRelease = 0.1f;
// Only the latest moves decide the release speed, so a slow start of the drag does not weaken the
// throw.
constexpr size_t kMovesKept = 4;
constexpr float kBounceBackSeconds = 0.3f;
constexpr float kBarWidth = 4.f;
const Color4B kBarColor(128, 128, 128, 160);
}  // namespace

ScrollView::ScrollView() = default;

ScrollView* ScrollView::create() { return createObject<ScrollView>(); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    Layout* inner = Layout::create();
    _barV = LayerColor::create(kBarColor, kBarWidth, 0.f);
    _barH = LayerColor::create(kBarColor, 0.f, kBarWidth);
    if (!inner || !_barV || !_barH) return false;
    // Layout::addChild is named outright to attach the container and the bars to the view itself.
    // Once _inner is set, the view's own addChild would put them into the scrolled content.
    Layout::addChild(inner, 0, INVALID_TAG);
    _inner = inner;
    // The bars lie over the content.
    Layout::addChild(_barV, 1 << 28, INVALID_TAG);
    Layout::addChild(_barH, 1 << 28, INVALID_TAG);
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    // The size change made by Layout::init came before the inner container existed, so it is
    // repeated here to size and place it.
    onSizeChanged();
    return true;
}

// --- children -------------------------------------------------------------------------------

void ScrollView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void ScrollView::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    // _inner is still null while Layout::init adds the background renderers through this override;
    // they then become children of the view and do not scroll.
    if (_inner)
        _inner->addChild(child, localZOrder, tag);
    else
        Layout::addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (_inner)
        _inner->addChild(child, localZOrder, name);
    else
        Layout::addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // A node that is not in the inner container is looked for on the view itself.
    if (_inner && child && child->getParent() == _inner)
        _inner->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // The view's own children, such as the bars, the background and the inner container, stay.
    if (_inner) _inner->removeAllChildrenWithCleanup(cleanup);
}

// --- geometry -------------------------------------------------------------------------------

void ScrollView::setDirection(Direction direction) {
    _direction = direction;
    updateScrollBars();
}

const Size& ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }
const Vec2& ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

// A view 300 high over content 1000 high gives -700. Content smaller than the view gives 0, so the
// lower bound never exceeds the upper one, as std::clamp requires.
Vec2 ScrollView::getMinContainerPosition() const {
    const Size& inner = _inner->getContentSize();
    return Vec2(std::min(0.f, _contentSize.width - inner.width), std::min(0.f, _contentSize.height - inner.height));
}

Vec2 ScrollView::clampToRange(const Vec2& position) const {
    const Vec2 lo = getMinContainerPosition();
    return Vec2(std::clamp(position.x, lo.x, 0.f), std::clamp(position.y, lo.y, 0.f));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    if (!_inner) return;
    // Copied, and fitted worked out, before the resize: onSizeChanged passes in the container's
    // own size, which setContentSize changes.
    const Size old = _inner->getContentSize();
    const Size fitted(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    // With height 1000 at y -700 the top edge is at 300. Growing to 1200 moves y to -900, so the
    // top stays at 300 and the content grows downwards.
    const float top = _inner->getPositionY() + old.height;
    _inner->setContentSize(fitted);
    moveContainerTo(clampToRange(Vec2(_inner->getPositionX(), top - fitted.height)));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) { moveContainerTo(position); }

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Null during Layout::init, which already calls this override.
    if (!_inner) return;
    // Keeps the inner container at least as large as the view, top edge in place.
    setInnerContainerSize(_inner->getContentSize());
}

void ScrollView::moveContainerTo(const Vec2& position) {
    _inner->setPosition(position);
    updateScrollBars();
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    _scrollBarEnabled = enabled;
    updateScrollBars();
}

void ScrollView::updateScrollBars() {
    if (!_barV || !_inner) return;
    const Size& view = _contentSize;
    const Size& inner = _inner->getContentSize();
    const Vec2 pos = _inner->getPosition();
    const bool showV = _scrollBarEnabled && scrollsY() && inner.height > view.height;
    const bool showH = _scrollBarEnabled && scrollsX() && inner.width > view.width;
    _barV->setVisible(showV);
    _barH->setVisible(showH);
    if (showV) {
        // The bar's share of the view equals the view's share of the content: 300 over 1000 gives
        // a length of 90. At y -700 it sits at 210 and so touches the top. showV implies a range
        // above 0, so the division is valid.
        const float length = view.height * view.height / inner.height;
        const float range = inner.height - view.height;
        // pos.y runs from view - inner (top shown) to 0 (bottom shown).
        const float shownFromBottom = std::clamp(-pos.y / range, 0.f, 1.f);
        _barV->changeWidthAndHeight(kBarWidth, length);
        _barV->setPosition(view.width - kBarWidth, shownFromBottom * (view.height - length));
    }
    if (showH) {
        const float length = view.width * view.width / inner.width;
        const float range = inner.width - view.width;
        // x runs the other way from what is shown: 0 is the left end and the minimum the right
        // end. The clamp keeps the bar inside the view while the content is pulled past an end.
        const float shownFromLeft = std::clamp(-pos.x / range, 0.f, 1.f);
        _barH->changeWidthAndHeight(length, kBarWidth);
        _barH->setPosition(shownFromLeft * (view.width - length), 0.f);
    }
}

// --- jumps and automatic scrolls ------------------------------------------------------------

void ScrollView::jumpToTop() {
    // Without this, a scroll in progress would move the container away again on the next update.
    stopAutoScroll();
    moveContainerTo(Vec2(_inner->getPositionX(), getMinContainerPosition().y));
}
void ScrollView::jumpToBottom() {
    stopAutoScroll();
    moveContainerTo(Vec2(_inner->getPositionX(), 0.f));
}
void ScrollView::jumpToLeft() {
    stopAutoScroll();
    moveContainerTo(Vec2(0.f, _inner->getPositionY()));
}
void ScrollView::jumpToRight() {
    stopAutoScroll();
    moveContainerTo(Vec2(getMinContainerPosition().x, _inner->getPositionY()));
}
void ScrollView::scrollToTop(float s) { startAutoScroll(Vec2(_inner->getPositionX(), getMinContainerPosition().y), s); }
void ScrollView::scrollToBottom(float s) { startAutoScroll(Vec2(_inner->getPositionX(), 0.f), s); }
void ScrollView::scrollToLeft(float s) { startAutoScroll(Vec2(0.f, _inner->getPositionY()), s); }
void ScrollView::scrollToRight(float s) { startAutoScroll(Vec2(getMinContainerPosition().x, _inner->getPositionY()), s); }

void ScrollView::startAutoScroll(const Vec2& target, float seconds) {
    _inertia = false;
    // Moves at once, which also keeps a zero duration out of the division in update.
    if (seconds <= 0.f) {
        _autoScrolling = false;
        moveContainerTo(target);
        return;
    }
    _autoScrolling = true;
    _autoStart = _inner->getPosition();
    _autoTarget = target;
    _autoElapsed = 0.f;
    _autoDuration = seconds;
}

void ScrollView::stopAutoScroll() {
    _autoScrolling = false;
    _inertia = false;
}

void ScrollView::update(float dt) {
    // Measures the time between touch moves, which dragBy stores with each move and endDrag uses
    // to detect a resting finger.
    if (_dragging) _sinceLastMove += dt;
    if (_autoScrolling) {
        _autoElapsed += dt;
        const float t = std::min(1.f, _autoElapsed / _autoDuration);
        // Fast at first, then slowing: half the time covers 0.75 of the way.
        const float eased = 1.f - (1.f - t) * (1.f - t);
        moveContainerTo(_autoStart + (_autoTarget - _autoStart) * eased);
        if (t >= 1.f) _autoScrolling = false;
        return;
    }
    if (!_inertia) return;
    Vec2 next = _inner->getPosition() + _velocity * dt;
    // The power of dt makes the slowdown independent of the frame rate: after half a second about
    // 0.14 of the speed is left, however many frames that took.
    _velocity = _velocity * std::pow(kInertiaKeptPerSecond, dt);
    const Vec2 clamped = clampToRange(next);
    if (clamped != next) {
        _inertia = false;
        if (_bounceEnabled) {
            // The overshoot comes first, because startAutoScroll takes the current position as the
            // start of the way back.
            moveContainerTo(next);
            startAutoScroll(clamped, kBounceBackSeconds);
        } else {
            moveContainerTo(clamped);
        }
        return;
    }
    moveContainerTo(next);
    if (_velocity.length() < kInertiaStopSpeed) _inertia = false;
}

// --- dragging -------------------------------------------------------------------------------

void ScrollView::beginDrag() {
    // A new touch catches content that is still moving.
    stopAutoScroll();
    _dragging = true;
    _childTakenOver = false;
    _moves.clear();
    _sinceLastMove = 0.f;
}

void ScrollView::dragBy(Touch* touch) {
    // Both points are converted by the view, which stays put while the container moves, so the
    // delta is in the view's units even when the view is scaled.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (!scrollsX()) delta.x = 0.f;
    if (!scrollsY()) delta.y = 0.f;
    _moves.push_back({delta, _sinceLastMove});
    if (_moves.size() > kMovesKept) _moves.pop_front();
    _sinceLastMove = 0.f;

    const Vec2 current = _inner->getPosition();
    Vec2 next = current + delta;
    // The whole move is halved once it would leave the range: from y -10 a move of 30 would reach
    // 20, past the end at 0, so the container goes to 5.
    if (!_bounceEnabled) {
        next = clampToRange(next);
    } else if (isOutOfRange(next)) {
        // Past an end the container follows the finger at half speed.
        next = current + delta * 0.5f;
    }
    moveContainerTo(next);
}

void ScrollView::endDrag() {
    if (!_dragging) return;
    _dragging = false;
    const Vec2 position = _inner->getPosition();
    // Springing back takes precedence over inertia, so a release past an end throws nothing.
    if (isOutOfRange(position)) {
        startAutoScroll(clampToRange(position), kBounceBackSeconds);
        return;
    }
    if (!_inertiaEnabled || _moves.empty() || _sinceLastMove > kRestBeforeRelease) return;
    Vec2 distance;
    float seconds = 0.f;
    for (const Move& m : _moves) {
        distance += m.delta;
        seconds += m.seconds;
    }
    // Moves of one frame arrive without time between them: count one frame.
    seconds = std::max(seconds, 1.f / 60.f);
    // Four moves of 10 points, each 1/60 second apart, give 600 points per second. A single move
    // of 5 with no time measured counts as one frame and gives 300.
    _velocity = distance * (1.f / seconds);
    _inertia = _velocity.length() >= kInertiaStopSpeed;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A touch the panel refuses starts no drag and leaves a running scroll alone.
    if (!Layout::onTouchBegan(touch, event)) return false;
    beginDrag();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    // Holds a reference so that the members read after the base call stay valid even if handling
    // the touch releases the view.
    RefPtr<ScrollView> keep(this);
    Layout::onTouchMoved(touch, event);
    if (_dragging) dragBy(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchEnded(touch, event);
    endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchCancelled(touch, event);
    endDrag();
}

bool ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The view's own touches already drag through the onTouch methods; handling them here too
    // would count them twice.
    if (sender == this) return false;
    switch (type) {
        case TouchEventType::BEGAN: beginDrag(); break;
        case TouchEventType::MOVED: {
            if (!_dragging) break;
            if (!_childTakenOver) {
                const Vec2 travel = touch->getLocation() - touch->getStartLocation();
                // Only travel along the scrolling axis counts. In a vertical view a travel of (30,
                // 8) counts as 8 and stays the child's, while (3, 12) counts as 12 and is taken
                // over. With NONE the result is 0, so the child keeps its touch.
                const float along = _direction == Direction::BOTH ? travel.length()
                                    : scrollsY()                  ? std::fabs(travel.y)
                                    : scrollsX()                  ? std::fabs(travel.x)
                                                                  : 0.f;
                if (along <= kChildCancelDistance) break;
                _childTakenOver = true;
                sender->cancelTouch();
            }
            // Applies just the latest step, not the travel since the start, so the content does
            // not jump by the threshold distance at the takeover.
            dragBy(touch);
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (_childTakenOver)
                endDrag();
            else
                _dragging = false;
            break;
    }
    return true;
}

}  // namespace engine::ui
