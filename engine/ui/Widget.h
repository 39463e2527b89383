#pragma once
#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/base/SharedHandler.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace engine::ui {

// The base of the UI widgets: a node that takes touches through its own one-by-one listener and
// reports them to one touch handler (sender, phase) and one click handler.
//
// Touch rules:
// - a touch is claimed when it begins inside the widget's box (its content rectangle in world
//   space), inside every clipping ancestor, while the widget is enabled and it and all its
//   ancestors are visible; a claimed touch is swallowed unless setSwallowTouches(false);
// - phases: BEGAN when claimed, MOVED for each move, then ENDED when released inside the box
//   or CANCELED when released outside, when the platform cancels it, or when an ancestor scroll
//   view takes the touch over for a drag; the click handler follows ENDED;
// - while its handlers run the widget holds a reference to itself, so a handler may remove or
//   replace the widget that is reporting; a handler also stays alive through its own call, so it
//   may replace or clear itself. A later handler replaces an earlier one.
// Look: a widget that is disabled (setEnabled(false)) or not bright shows its disabled state;
// a disabled widget takes no touch. A pressed widget is highlighted while the touch is inside.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    // LOCAL: picture files; PLIST: sprite frame names of the sprite frame cache.
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    enum class BrightStyle { NORMAL, HIGHLIGHT, DISABLED };
    using PositionType = LayoutParameter::PositionType;
    using SizeType = LayoutParameter::SizeType;

    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    Widget();
    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- touches ------------------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    void addTouchEventListener(const TouchCallback& callback) { _touchCallback = callback; }
    void addClickEventListener(const ClickCallback& callback) { _clickCallback = callback; }
    bool hasTouchEventListener() const { return static_cast<bool>(_touchCallback); }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    virtual void setBright(bool bright);
    bool isBright() const { return _bright; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    BrightStyle getBrightStyle() const { return _brightStyle; }

    // The world point lies in the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // The world point lies inside every ancestor that clips its children.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The node and every ancestor are visible.
    static bool isAncestorsVisible(const Node* node);
    // Whether this widget clips its children (layouts with clipping on).
    virtual bool isClippingEnabled() const { return false; }

    // True between a claimed BEGAN and its ENDED or CANCELED.
    bool isTouching() const { return _touching; }
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }
    // Ends the touch in progress as CANCELED (the widget hears nothing more of it).
    void cancelTouch();

    // Offered every phase of a touch claimed by a descendant widget, nearest ancestor first,
    // before the descendant reports it; answering true stops the offer there.
    virtual bool interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) { return false; }

    // --- size and layout ----------------------------------------------------------------
    // With content adaptation (the default for widgets that show a picture or a text) the
    // content size follows the picture or text and the size asked for is only kept; without it
    // the widget takes the size asked for and fits its picture to it.
    void setContentSize(const Size& size) override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    const Size& getCustomSize() const { return _customSize; }
    // The natural size of what the widget shows.
    virtual Size getVirtualRendererSize() const { return _customSize; }

    // Percent values are fractions of the parent's size (0.5 is the middle); with a parent
    // they take effect at once, and again at every layout pass.
    void setPositionPercent(const Vec2& percent);
    const Vec2& getPositionPercent() const { return _layoutParameter->getPositionPercent(); }
    void setPositionType(PositionType type);
    PositionType getPositionType() const { return _layoutParameter->getPositionType(); }
    void setSizePercent(const Vec2& percent);
    const Vec2& getSizePercent() const { return _layoutParameter->getSizePercent(); }
    void setSizeType(SizeType type);
    SizeType getSizeType() const { return _layoutParameter->getSizeType(); }
    // Never null: every widget has one. Null is refused.
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const { return _layoutParameter.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void onSizeChanged() {}

    // Reports of a claimed touch: BEGAN; MOVED; ENDED then the click; CANCELED.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    void fireTouchEvent(TouchEventType type);

    // Call when what the widget shows changed its natural size.
    void updateContentSizeWithRenderer();
    // Applies the percent layout against the parent, when there is one.
    void applyLayoutToParent();
    void refreshBrightStyle();
    // Offers the phase to the ancestors (interceptTouchEvent).
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    bool isInside(const Vec2& worldPoint) const { return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint); }

    void registerTouchListener();
    void unregisterTouchListener();

    // Children that draw the widget itself sit at this z and below, under any child a layout
    // or the game adds; they have no name, so searches by name never meet them.
    static constexpr int kRendererZ = -(1 << 28);

    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _touching = false;
    bool _ignoreSize = false;
    BrightStyle _brightStyle = BrightStyle::NORMAL;
    Size _customSize;
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
    SharedHandler<Ref*, TouchEventType> _touchCallback;
    SharedHandler<Ref*> _clickCallback;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    RefPtr<LayoutParameter> _layoutParameter;
};

}  // namespace engine::ui
