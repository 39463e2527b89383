#pragma once
#include <deque>

#include "engine/ui/Layout.h"

namespace engine {
class LayerColor;
}

namespace engine::ui {

// A clipping panel (the view) over a larger inner container that scrolls. Children added to
// the scroll view go into the inner container. The container's position runs from
// (view − inner) to 0 on each scrolling axis and starts with its top edge at the view's top.
//
// Dragging moves the container with the finger along the scrolling axes; with bounce on it may
// go past the ends and springs back on release, with bounce off it stops at them. With inertia
// on, a release while moving carries on and slows down. A touch that began on a child widget
// (a button in the list) stays the child's until it has moved more than 10 points along the
// scrolling axes: then the child's touch is cancelled and the drag scrolls the container.
// Nothing moves the container on its own outside those cases, so actions may move it freely.
// Touch is on by default; clipping is on.
class ScrollView : public Layout {
public:
    ScrollView();
    enum class Direction { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };
    // Distance a touch on a child travels before the scroll view takes it over.
    static constexpr float kChildCancelDistance = 10.f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _inner; }
    // At least the view's size on each axis; the top edge stays where it was, then the
    // position is brought back within its range.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Taken as given (no range check).
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Automatic scrolls over the given time, slowing towards the end.
    void scrollToTop(float seconds);
    void scrollToBottom(float seconds);
    void scrollToLeft(float seconds);
    void scrollToRight(float seconds);
    // True while a release carries on (inertia), springs back or an automatic scroll runs.
    bool isAutoScrolling() const { return _autoScrolling || _inertia; }

    // The range of the container's position on each axis.
    Vec2 getMinContainerPosition() const;
    Vec2 getMaxContainerPosition() const { return Vec2::ZERO; }

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onSizeChanged() override;

    bool scrollsX() const { return _direction == Direction::HORIZONTAL || _direction == Direction::BOTH; }
    bool scrollsY() const { return _direction == Direction::VERTICAL || _direction == Direction::BOTH; }
    Vec2 clampToRange(const Vec2& position) const;
    bool isOutOfRange(const Vec2& position) const { return clampToRange(position) != position; }
    void beginDrag();
    void dragBy(Touch* touch);
    void endDrag();
    void startAutoScroll(const Vec2& target, float seconds);
    void stopAutoScroll();
    void moveContainerTo(const Vec2& position);
    void updateScrollBars();

    Layout* _inner = nullptr;
    LayerColor* _barV = nullptr;
    LayerColor* _barH = nullptr;
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    bool _scrollBarEnabled = true;

    // The drag in progress.
    bool _dragging = false;
    bool _childTakenOver = false;
    struct Move {
        Vec2 delta;
        float seconds;
    };
    std::deque<Move> _moves;  // the last few moves, for the release speed
    float _sinceLastMove = 0.f;

    bool _inertia = false;
    Vec2 _velocity;  // points per second
    bool _autoScrolling = false;
    Vec2 _autoStart, _autoTarget;
    float _autoElapsed = 0.f, _autoDuration = 0.f;
};

}  // namespace engine::ui
