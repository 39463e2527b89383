#pragma once
#include <cstdint>
#include <functional>

#include "engine/events/EventListener.h"
#include "engine/2d/Layer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

class Adapter;

// The scrolling strip of item cells beside the model: an engine layer that clips its content to
// its own rectangle, lays the items out in rows and columns along one scroll direction, scrolls
// by dragging with inertia and a spring back at the ends, can snap to pages, scrolls itself to
// either end on request, and turns touches on items into press, release, cancel, long-press and
// click notifications. Items come from an adapter, which also decorates them.
class GridView : public engine::Layer {
public:
    enum Direction : int32_t { HORIZONTAL = 0, VERTICAL = 1 };
    enum LayoutType : int32_t { LEFT_TO_RIGHT = 0, RIGHT_TO_LEFT = 1 };
    enum ScrollState : int32_t {
        DRAG_BEGAN = 0,
        AUTO_SCROLL_BEGAN = 1,
        AUTO_SCROLLING = 2,
        DRAGGING = 3,
        AUTO_SCROLL_ENDED = 4,
        RELEASED = 5,
    };
    using ItemClickCallback = std::function<void(GridView*, long)>;  // 1-based index
    using ScrollCallback = std::function<void(ScrollState, float)>;

    // A touch is a drag once it has travelled more than this in total.
    static constexpr float kClickDistance = 10.f;
    static constexpr float kLongPressDelay = 0.5f;
    static constexpr float kSpringTime = 0.3f;
    static constexpr float kDeceleration = 0.9f;

    static GridView* create(const engine::Size& viewSize);
    ~GridView() override;

    virtual bool initWithSize(const engine::Size& viewSize);
    virtual bool touchBegin(engine::Touch* touch, engine::Event* event);
    virtual void touchMove(engine::Touch* touch, engine::Event* event);
    virtual void touchEnd(engine::Touch* touch, engine::Event* event);
    virtual void touchCancel(engine::Touch* touch, engine::Event* event);
    virtual void handleMoveLogic(engine::Touch* touch);
    virtual void handleReleaseLogic(engine::Touch* touch);

    using engine::Layer::visit;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void update(float dt) override;
    // Lays the items out when they changed: a scroll may start before the grid is first drawn.
    void onEnter() override;
    void onExit() override;

    // Horizontal: count rows; vertical (and anything else): count columns.
    void setDirection(Direction direction, int count);
    Direction getDirection() const { return _direction; }
    void setMarginLeft(float margin);
    void setMarginRight(float margin);
    void setHSpace(float space);
    void setVSpace(float space);
    void setItemLayoutType(LayoutType type);
    void setOnItemClick(const ItemClickCallback& callback) { _clickCallback = callback; }
    void setScrollCallback(const ScrollCallback& callback) { _scrollCallback = callback; }
    // Retains the new adapter before letting go of the old one.
    void setAdapter(Adapter* adapter);
    Adapter* getAdapter() const { return _adapter; }

    void addGridChild(engine::Node* node);
    void addGridChildren(const engine::Vector<engine::Node*>& nodes);
    void removeItem(engine::Node* node);
    engine::Node* getItemNode(long index) const;  // 1-based; null outside 1 ... count
    const engine::Vector<engine::Node*>& getItems() const { return _items; }
    void refresh();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchListener != nullptr; }

    // Recorded and started a frame or two later (a later request replaces a pending one).
    void scrollToLeftAndTop(float time, bool fromFarEnd);
    void scrollToRightAndBottom(float time, bool fromFarEnd);
    // Start the recorded scroll now.
    void scrollToLeftAndTop();
    void scrollToRightAndBottom();

    // Every scroll lays the items out first, so that it goes by their current extent.
    void setContentOffset(float offset);
    float getContentOffset() const;
    // The far end of the layout as last done.
    float getMaxOffset() const;
    // The visible window in world coordinates.
    engine::Rect getViewRect() const;
    engine::Node* getTouchNode(engine::Touch* touch) const;

    engine::Layer* getContainer() const { return _container; }
    const engine::Size& getViewSize() const { return _viewSize; }
    float getUpperOffsetLimit() const { return _upperLimit; }
    float getLowerOffsetLimit() const { return _lowerLimit; }
    int64_t getRows() const { return _rows; }
    int64_t getColumns() const { return _columns; }
    bool isAutoScrolling() const { return _autoScrolling; }
    bool isDecelerating() const;
    engine::Node* getTouchedItem() const { return _touchedItem; }

    // Switches that keep their first values in the game.
    void setInertiaEnabled(bool on) { _inertia = on; }
    void setPageEnabled(bool on) { _pageEnabled = on; }
    void setDraggable(bool on) { _draggable = on; }

protected:
    GridView() = default;

    void moveContainer(const engine::Vec2& delta);
    void decelerateScrolling(float dt);
    bool isOutOfOffset() const;
    void countAdjustDistance();
    float getAdjustDistance() const;
    void startAutoScroll(float rest, float time);
    void autoScroll(float dt);
    void scrollCallback(ScrollState state);
    void scrollContentOffset();
    void updateClickStatus(float dt);
    void clearTouchedItem();
    void doLayout();
    // The layout, when the items or the settings changed since it was last done.
    void layoutIfDirty();
    void updateAllItemsPosition();
    void countRowAndCol();
    float getTotalWidth() const;
    float getTotalHeight() const;
    void horizontalLayout(float totalHeight, float totalWidth);
    void verticalLayout(float totalHeight);
    void onBeforeDraw(const engine::Rect& box);
    void onAfterDraw();
    bool isShownOnScreen() const;
    float axisOf(const engine::Vec2& v) const { return _direction == HORIZONTAL ? v.x : v.y; }

    float _dragDistance = 0.f;
    engine::RefPtr<engine::Node> _touchedItem;
    ItemClickCallback _clickCallback;
    bool _scissorPushed = false;
    bool _autoScrolling = false;
    float _autoScrollRest = 0.f;
    int _pageSize = 0;
    float _autoScrollSpeed = 0.f;
    float _autoScrollTarget = 0.f;  // where the container lands along the axis
    engine::Vec2 _velocity;
    engine::Vec2 _dragStart;
    bool _inertia = true;
    bool _pageEnabled = false;
    bool _draggable = true;
    bool _dragging = false;
    bool _requestPending = false;
    int _requestFrames = 0;
    float _requestTime = 0.f;
    bool _requestFromFarEnd = false;
    int _requestTarget = 0;
    ScrollCallback _scrollCallback;
    bool _layoutDirty = false;
    int64_t _rows = 1;
    int64_t _columns = 1;
    float _upperLimit = 0.f;
    float _lowerLimit = 0.f;
    float _marginTop = 0.f;
    float _marginLeft = 0.f;
    float _marginRight = 0.f;
    float _marginBottom = 0.f;
    float _hSpace = 0.f;
    float _vSpace = 0.f;
    engine::RefPtr<Adapter> _adapter;
    engine::Size _viewSize;
    engine::Layer* _container = nullptr;
    engine::Vector<engine::Node*> _items;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    Direction _direction = VERTICAL;
    LayoutType _layoutType = LEFT_TO_RIGHT;
    bool _longPressFired = false;
    // The one touch the grid follows; -1 while none is down.
    int _activeTouchId = -1;

    // Shared by every grid: set while no automatic scroll of any grid has reported its start.
    static bool s_autoScrollStart;
};
