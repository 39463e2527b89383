/*
 * Arranges item nodes in rows and columns on a container and scrolls that container behind a
 * clipped window of the view's size. Changes to items or spacing only mark the layout dirty;
 * drawing, entering the stage and the scroll code call layoutIfDirty before they rely on sizes. A
 * touch picks an item, then becomes a click, a long press or a drag, and its release may spring
 * back, snap to a page or coast. update runs recorded scroll requests and the timed scroll.
 * _lowerLimit and _upperLimit, set by doLayout, bound the container's position along the scroll
 * axis.
 */
#include "GridView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Adapter.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Renderer.h"

namespace {
// The keys under which the two callbacks are scheduled; unschedule and isScheduled must use the
// same ones to find them.
const char* const kClickStatusKey = "GridView::updateClickStatus";
const char* const kDecelerateKey = "GridView::decelerateScrolling";
}  // namespace

// True when the next step of a timed scroll has to report AUTO_SCROLL_BEGAN first. It is static,
// so the grids share it.
bool GridView::s_autoScrollStart = true;

GridView* GridView::create(const engine::Size& viewSize) {
    auto* grid = new GridView();
    if (grid->initWithSize(viewSize)) {
        grid->autorelease();
        return grid;
    }
    delete grid;
    return nullptr;
}

GridView::~GridView() {
    // The listener's functions hold a plain pointer to this grid, so it must not outlive the grid
    // in the dispatcher.
    if (_touchListener && _touchListener->isRegistered()) getEventDispatcher()->removeEventListener(_touchListener);
    // The adapter may live on elsewhere and only points back at the grid, so it has to forget the
    // pointer now.
    if (_adapter) _adapter->detachGrid(this);
}

bool GridView::initWithSize(const engine::Size& viewSize) {
    if (!engine::Layer::init()) return false;
    _viewSize = viewSize;
    setContentSize(viewSize);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _container = engine::Layer::create();
    if (!_container) return false;
    _container->setContentSize(viewSize);
    _container->setIgnoreAnchorPointForPosition(false);
    // The container hangs by its top left corner from the window's top left corner. Content that
    // grows therefore extends right and down, and y = view height is the position that shows the
    // top.
    _container->setAnchorPoint(engine::Vec2(0.f, 1.f));
    _container->setPosition(0.f, viewSize.height);
    addChild(_container, 1);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

// --- settings ------------------------------------------------------------------------------

void GridView::setDirection(Direction direction, int count) {
    // A value other than HORIZONTAL counts as VERTICAL. The count fixes the rows of a horizontal
    // grid or the columns of a vertical one; countRowAndCol works out the other number from the
    // items. A page is one window length along the scroll axis, cut to a whole number.
    _direction = direction == HORIZONTAL ? HORIZONTAL : VERTICAL;
    if (_direction == HORIZONTAL) {
        _rows = count;
        _pageSize = static_cast<int>(_viewSize.width);
    } else {
        _columns = count;
        _pageSize = static_cast<int>(_viewSize.height);
    }
}

void GridView::setMarginLeft(float margin) {
    _marginLeft = margin;
    // Only marks the layout, so several settings changed in a row cost a single doLayout.
    _layoutDirty = true;
}
void GridView::setMarginRight(float margin) {
    _marginRight = margin;
    _layoutDirty = true;
}
void GridView::setHSpace(float space) {
    _hSpace = space;
    _layoutDirty = true;
}
void GridView::setVSpace(float space) {
    _vSpace = space;
    _layoutDirty = true;
}
void GridView::setItemLayoutType(LayoutType type) {
    _layoutType = type;
    _layoutDirty = true;
}

void GridView::setAdapter(Adapter* adapter) {
    if (adapter == _adapter.get()) return;
    // Holds the old adapter until detachGrid has run, since the assignment below may drop its last
    // other reference. Items it put into the grid stay there.
    engine::RefPtr<Adapter> old = _adapter;
    _adapter = adapter;  // retains the new one first
    if (old) old->detachGrid(this);
}

// --- items ---------------------------------------------------------------------------------

void GridView::addGridChild(engine::Node* node) {
    // A node already in the grid is skipped, so it takes one cell only. The order of adding is the
    // order of the cells and of the 1-based indexes.
    if (!node || _items.contains(node)) return;
    _items.pushBack(node);
    _container->addChild(node);
    _layoutDirty = true;
}

void GridView::addGridChildren(const engine::Vector<engine::Node*>& nodes) {
    engine::Vector<engine::Node*> copy = nodes;
    for (engine::Node* node : copy) addGridChild(node);
}

void GridView::removeItem(engine::Node* node) {
    if (!node || !_items.contains(node)) return;
    // The container and _items may hold the last references; the node must still exist for
    // eraseObject after it has left its parent.
    engine::RefPtr<engine::Node> keep(node);
    // The item under the finger is gone: no release, click or long press will come for it.
    if (node == _touchedItem.get()) clearTouchedItem();
    node->removeFromParentAndCleanup(true);
    _items.eraseObject(node);
    _layoutDirty = true;
}

engine::Node* GridView::getItemNode(long index) const {
    // Indexes match those given to the click callback: with 5 items, 1 to 5 give a node, 0 and 6
    // give null.
    if (index < 1 || index > static_cast<long>(_items.size())) return nullptr;
    return _items.at(static_cast<size_t>(index - 1));
}

void GridView::refresh() {
    _layoutDirty = true;
    if (_adapter) {
        // Keeps the adapter alive if its own refresh puts another one in its place.
        engine::RefPtr<Adapter> adapter = _adapter;
        adapter->refresh();
    }
}

void GridView::clearTouchedItem() {
    // The long press timer goes together with the item, or it could fire for a touch that no
    // longer has one.
    unschedule(kClickStatusKey);
    _touchedItem.reset();
}

// --- touches -------------------------------------------------------------------------------

void GridView::setTouchEnabled(bool enabled) {
    // The old listener goes first, so enabling twice does not leave two of them handling the same
    // touch.
    if (_touchListener) {
        if (_touchListener->isRegistered()) getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    _activeTouchId = -1;
    if (!enabled) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return touchBegin(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
        // The id also filters out the rest of a touch that onExit has already given up.
        if (t->getId() == _activeTouchId) touchMove(t, e);
    };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        if (t->getId() != _activeTouchId) return;
        // Cleared before the handler runs, so an onExit set off by the click finds no touch in
        // progress and cancels nothing.
        _activeTouchId = -1;
        touchEnd(t, e);
    };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        if (t->getId() != _activeTouchId) return;
        _activeTouchId = -1;
        touchCancel(t, e);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
}

bool GridView::isShownOnScreen() const {
    for (const engine::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool GridView::touchBegin(engine::Touch* touch, engine::Event*) {
    _longPressFired = false;
    // One finger at a time; a grid in a hidden panel is not there for touches.
    if (_activeTouchId != -1 || !isShownOnScreen()) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    _activeTouchId = touch->getId();
    // A finger on the grid stops a timed scroll where it is.
    _autoScrolling = false;
    _touchedItem = getTouchNode(touch);
    _dragDistance = 0.f;
    // This also brakes a coasting grid: with no velocity the next decelerateScrolling step moves
    // nothing and unschedules itself.
    _velocity = engine::Vec2::ZERO;
    // Paging measures from here how far the drag has gone.
    _dragStart = _container->getPosition();
    if (_adapter && _touchedItem) _adapter->itemDown(_touchedItem);
    scheduleOnce([this](float dt) { updateClickStatus(dt); }, kLongPressDelay, kClickStatusKey);
    return true;
}

void GridView::updateClickStatus(float) {
    // Without an adapter no long press is recorded, and a long hold still ends as a click.
    if (!_adapter || !_touchedItem) return;
    engine::RefPtr<GridView> keep(this);
    // Tells touchEnd to leave out the click; itemUp is still called there.
    _longPressFired = true;
    _adapter->itemLongClick(_touchedItem);
}

void GridView::touchMove(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<GridView> keep(this);
    const engine::Vec2 delta = touch->getDelta();
    // The velocity is the last move's distance along the scroll axis, in points per move.
    // decelerateScrolling goes on from it in points per step.
    _velocity = _direction == HORIZONTAL ? engine::Vec2(delta.x, 0.f) : engine::Vec2(0.f, delta.y);
    // A finger that leaves the window counts as a release for scrolling: the container springs
    // back or snaps while the touch itself goes on.
    if (getViewRect().containsPoint(touch->getLocation()))
        handleMoveLogic(touch);
    else
        handleReleaseLogic(touch);
    // Adds up the path, not the distance from the start: 3 points right and 3 back make 6. Beyond
    // kClickDistance the touch is a drag for good, so the item loses its pressed look and neither
    // click nor long press can follow.
    if (_dragDistance <= kClickDistance) {
        _dragDistance += delta.length();
        if (_dragDistance > kClickDistance) {
            if (_adapter && _touchedItem) _adapter->itemCancel(_touchedItem);
            clearTouchedItem();
        }
    }
}

void GridView::handleMoveLogic(engine::Touch* touch) {
    const engine::Vec2 delta = touch->getDelta();
    // The container may be pulled past its limits here; countAdjustDistance brings it back on
    // release. The drag states are reported even when the grid is not draggable.
    if (_draggable)
        moveContainer(_direction == HORIZONTAL ? engine::Vec2(delta.x, 0.f) : engine::Vec2(0.f, delta.y));
    if (!_dragging) {
        _dragging = true;
        scrollCallback(DRAG_BEGAN);
    } else {
        scrollCallback(DRAGGING);
    }
}

void GridView::handleReleaseLogic(engine::Touch*) {
    // After this the next move inside the window reports DRAG_BEGAN again.
    _dragging = false;
    countAdjustDistance();
}

void GridView::touchEnd(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<GridView> keep(this);  // the click may take the grid off the stage
    scrollCallback(RELEASED);
    handleReleaseLogic(touch);
    unschedule(kClickStatusKey);
    _dragDistance = 0.f;
    // Takes the item out of the member before outside code runs, so a new touch or a removal
    // inside a callback does not disturb this release.
    engine::RefPtr<engine::Node> item = _touchedItem;
    _touchedItem.reset();
    const bool longPress = _longPressFired;
    _longPressFired = false;
    // Coasting starts from the velocity of the last move and runs beside update under its own key.
    if (_inertia) schedule([this](float dt) { decelerateScrolling(dt); }, kDecelerateKey);
    if (item) {
        if (_adapter) {
            engine::RefPtr<Adapter> adapter = _adapter;
            adapter->itemUp(item);
        }
        // Looked up after itemUp, which may have removed the item; the index is then -1 and no
        // click is reported.
        const long index = _items.getIndex(item);
        if (_clickCallback && !longPress && index >= 0) {
            // Called through a copy, so the callback may set another one while it runs.
            ItemClickCallback callback = _clickCallback;
            callback(this, index + 1);
        }
    }
}

// Ends the touch like a release, with spring-back or paging, but gives no click and does not
// coast.
void GridView::touchCancel(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<GridView> keep(this);
    scrollCallback(RELEASED);
    unschedule(kClickStatusKey);
    handleReleaseLogic(touch);
    if (_adapter && _touchedItem) _adapter->itemCancel(_touchedItem);
    _touchedItem.reset();
    _longPressFired = false;
}

void GridView::onEnter() {
    engine::Layer::onEnter();
    // Frames run before the grid is first drawn (the first half of a fade into its scene draws
    // only the scene being left): a recorded scroll starting then needs the items' extent.
    layoutIfDirty();
}

void GridView::onExit() {
    // A touch that was down when the grid left will never end here.
    if (_activeTouchId != -1 && _touchedItem && _adapter) _adapter->itemCancel(_touchedItem);
    _activeTouchId = -1;
    clearTouchedItem();
    _dragging = false;
    engine::Layer::onExit();
}

engine::Node* GridView::getTouchNode(engine::Touch* touch) const {
    const engine::Vec2 p = touch->getLocation();
    // The first match wins and the edges belong to the box, so a touch on the border shared by two
    // items goes to the earlier one. Items scrolled out of the window need no check, because
    // touchBegin has already tested the window.
    for (engine::Node* item : _items) {
        // In the item's own space: a parent that scales the grid scales its items' boxes too.
        const engine::Vec2 local = item->convertToNodeSpace(p);
        const engine::Size size = item->getContentSize();
        if (local.x >= 0.f && local.y >= 0.f && local.x <= size.width && local.y <= size.height) return item;
    }
    return nullptr;
}

engine::Rect GridView::getViewRect() const {
    engine::Vec2 origin = convertToWorldSpace(engine::Vec2::ZERO);
    float sx = 1.f, sy = 1.f;
    // The window's size on screen is its own size times the scales of the grid and its parents.
    // Rotation does not enter into it.
    for (const engine::Node* n = this; n; n = n->getParent()) {
        sx *= n->getScaleX();
        sy *= n->getScaleY();
    }
    // In a mirrored grid the origin lies on the right, and the box needs its left edge. Width 200
    // at scale -1 with origin x = 300 gives x = 100 and a width of 200.
    if (sx < 0) {
        origin.x += _viewSize.width * sx;
        sx = -sx;
    }
    if (sy < 0) {
        origin.y += _viewSize.height * sy;
        sy = -sy;
    }
    return engine::Rect(origin.x, origin.y, _viewSize.width * sx, _viewSize.height * sy);
}

// --- scrolling -----------------------------------------------------------------------------

void GridView::moveContainer(const engine::Vec2& delta) { _container->setPosition(_container->getPosition() + delta); }

bool GridView::isDecelerating() const { return isScheduled(kDecelerateKey); }

void GridView::decelerateScrolling(float) {
    // Applied once per step whatever the frame time, so the way covered depends on the number of
    // steps.
    _velocity = _velocity * kDeceleration;
    moveContainer(_velocity);
    // Coasting ends when a step is down to one point or the container has passed a limit;
    // countAdjustDistance then springs it back or snaps it to a page.
    if ((std::fabs(_velocity.x) <= 1.f && std::fabs(_velocity.y) <= 1.f) || isOutOfOffset()) {
        unschedule(kDecelerateKey);
        countAdjustDistance();
    }
}

bool GridView::isOutOfOffset() const {
    const float p = axisOf(_container->getPosition());
    return p < _lowerLimit || p > _upperLimit;
}

void GridView::countAdjustDistance() {
    // The ends are those of the items as they are now (they may have changed under the finger).
    layoutIfDirty();
    const float p = axisOf(_container->getPosition());
    // With a window 400 high and content of 1000 the limits are 400 and 1000: at 1050 the
    // container scrolls by -50, at 350 by +50. Between the limits it moves only if paging is on.
    if (p > _upperLimit) {
        startAutoScroll(_upperLimit - p, kSpringTime);
    } else if (p < _lowerLimit) {
        startAutoScroll(_lowerLimit - p, kSpringTime);
    } else if (_pageEnabled) {
        startAutoScroll(getAdjustDistance(), kSpringTime);
    }
}

float GridView::getAdjustDistance() const {
    const int d = static_cast<int>(axisOf(_container->getPosition() - _dragStart));
    const int magnitude = std::abs(d);
    // Example with a page of 300: a drag of -100 leaves r = 100, under half, and returns +100,
    // back to the start; a drag of -200 returns -100, on to the next page; 700 returns -100 and
    // ends at 600. A page size of 0 avoids the division and leads back to the start.
    const int r = _pageSize == 0 ? magnitude : magnitude % _pageSize;
    if (r == 0) return 0.f;
    const int sign = d < 0 ? -1 : 1;
    if (r < _pageSize / 2) return static_cast<float>(-r * sign);
    return static_cast<float>((_pageSize - r) * sign);
}

void GridView::startAutoScroll(float rest, float time) {
    if (time <= 0.f) {
        // No time to travel: the container is there at once.
        moveContainer(_direction == HORIZONTAL ? engine::Vec2(rest, 0.f) : engine::Vec2(0.f, rest));
        _autoScrolling = false;
        return;
    }
    // Replaces a scroll under way. The rest carries the direction in its sign, and so does the
    // speed; the target is kept as an absolute position for an exact landing.
    _autoScrollRest = rest;
    _autoScrollSpeed = rest / time;
    _autoScrollTarget = axisOf(_container->getPosition()) + rest;
    _autoScrolling = true;
}

void GridView::autoScroll(float dt) {
    if (s_autoScrollStart) {
        s_autoScrollStart = false;
        scrollCallback(AUTO_SCROLL_BEGAN);
    }
    float step = _autoScrollSpeed * dt;
    const float oldRest = _autoScrollRest;
    _autoScrollRest -= step;
    // The scroll ends when the rest reaches or crosses zero. With 50 to go and steps of 30 the
    // rest is 20, then -10: the second step ends the scroll and is cut to the 20 that were left. A
    // rest of 0 ends at its first step.
    const bool ended = (step <= 0.f && _autoScrollRest >= 0.f) || (step > 0.f && _autoScrollRest <= 0.f);
    if (ended) {
        // Cleared before the last callback, so a handler of AUTO_SCROLL_ENDED can start a new
        // scroll that lasts.
        _autoScrolling = false;
        s_autoScrollStart = true;
        step = oldRest;
    }
    moveContainer(_direction == HORIZONTAL ? engine::Vec2(step, 0.f) : engine::Vec2(0.f, step));
    if (ended) {
        // Lands exactly, whatever the rounding of the steps on the way.
        engine::Vec2 p = _container->getPosition();
        (_direction == HORIZONTAL ? p.x : p.y) = _autoScrollTarget;
        _container->setPosition(p);
        layoutIfDirty();
    }
    scrollCallback(ended ? AUTO_SCROLL_ENDED : AUTO_SCROLLING);
}

void GridView::scrollCallback(ScrollState state) {
    if (!_scrollCallback) return;
    // The copy lets the handler replace the callback while it is being called.
    ScrollCallback callback = _scrollCallback;
    callback(state, getContentOffset());
}

void GridView::scrollToLeftAndTop(float time, bool fromFarEnd) {
    // Only records the request; update carries it out through the overload without arguments. A
    // later request replaces one that is still waiting.
    _requestTime = time;
    _requestFromFarEnd = fromFarEnd;
    _requestTarget = 0;
    _requestPending = true;
}

void GridView::scrollToRightAndBottom(float time, bool fromFarEnd) {
    _requestTime = time;
    _requestFromFarEnd = fromFarEnd;
    _requestTarget = 1;
    _requestPending = true;
}

void GridView::scrollToLeftAndTop() {
    layoutIfDirty();
    // Jumps to the far end first, so the scroll runs over the whole length of the content.
    if (_requestFromFarEnd) setContentOffset(getMaxOffset());
    const engine::Vec2 p = _container->getPosition();
    // Clamped so the scroll goes towards the start only: x = -300 gives +300, and in a 400 high
    // window y = 700 gives -300.
    const float rest = _direction == HORIZONTAL ? std::max(0.f, -p.x) : std::min(0.f, _viewSize.height - p.y);
    startAutoScroll(rest, _requestTime);
}

void GridView::scrollToRightAndBottom() {
    layoutIfDirty();
    if (_requestFromFarEnd) setContentOffset(0.f);
    const engine::Vec2 p = _container->getPosition();
    const engine::Size content = _container->getContentSize();
    // The way to the last item: a 400 wide window with 1000 of content at x = 0 gives -600. The
    // vertical case has the opposite sign, as the container moves up to show its lower part.
    const float rest = _direction == HORIZONTAL ? std::min(0.f, (_viewSize.width - content.width) - p.x)
                                                : std::max(0.f, content.height - p.y);
    startAutoScroll(rest, _requestTime);
}

void GridView::scrollContentOffset() {
    if (_requestTarget == 0)
        scrollToLeftAndTop();
    else
        scrollToRightAndBottom();
}

void GridView::setContentOffset(float offset) {
    layoutIfDirty();
    // Offset 0 shows the start. Towards the end horizontal offsets fall below zero and vertical
    // ones rise above it; the value is not clamped here.
    if (_direction == HORIZONTAL)
        _container->setPosition(offset, _viewSize.height);
    else
        _container->setPosition(0.f, _viewSize.height + offset);
}

float GridView::getContentOffset() const {
    const engine::Vec2 p = _container->getPosition();
    return _direction == HORIZONTAL ? p.x : p.y - _viewSize.height;
}

float GridView::getMaxOffset() const {
    // The offset that shows the end, for a window of 400 and content of 1000: -600 horizontal,
    // +600 vertical. It is 0 when the content fits. It rests on the limits of the last layout, so
    // the layout has to be current.
    return _direction == HORIZONTAL ? _lowerLimit : _upperLimit - _viewSize.height;
}

void GridView::update(float dt) {
    if (_requestPending) {
        // The counter stands at 1 after a request has run, so the next one is passed over in its
        // first update (1 becomes 2) and carried out in the second.
        if (_requestFrames > 1) {
            _requestPending = false;
            _requestFrames = 0;
            scrollContentOffset();
        }
        ++_requestFrames;
    }
    // Comes after the request, so a scroll started just above takes its first step in the same
    // frame.
    if (_autoScrolling) autoScroll(dt);
}

// --- layout --------------------------------------------------------------------------------

void GridView::countRowAndCol() {
    const int64_t n = static_cast<int64_t>(_items.size());
    auto ceilDiv = [n](int64_t d) -> int64_t {
        // No fixed count to divide by: one line if there are items, otherwise none.
        if (d <= 0) return n > 0 ? 1 : 0;
        // Rounds up, so a partly filled line counts: 7 items in 3 columns make (7 + 2) / 3 = 3
        // rows.
        return (n + d - 1) / d;
    };
    if (_direction == HORIZONTAL)
        _columns = ceilDiv(_rows);
    else
        _rows = ceilDiv(_columns);
}

// Column c / row r of item i in the current placement.
namespace {
struct Cell {
    int64_t row, column;
};
// A horizontal grid fills column by column, a vertical one row by row. Item 7 (counted from 0)
// lands in row 1, column 2 with 3 rows, and in row 2, column 1 with 3 columns.
Cell cellOf(GridView::Direction direction, int64_t i, int64_t rows, int64_t columns) {
    if (direction == GridView::HORIZONTAL) return {rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0};
    return {columns > 0 ? i / columns : 0, columns > 0 ? i % columns : 0};
}
}  // namespace

float GridView::getTotalWidth() const {
    // One entry per column for its widest item; the sum of these is room enough for the rows,
    // however the widths are mixed.
    std::vector<float> widest(static_cast<size_t>(std::max<int64_t>(_columns, 0)), 0.f);
    for (size_t i = 0; i < _items.size(); ++i) {
        const Cell cell = cellOf(_direction, static_cast<int64_t>(i), _rows, _columns);
        if (cell.column < 0 || cell.column >= _columns) continue;
        widest[static_cast<size_t>(cell.column)] =
            std::max(widest[static_cast<size_t>(cell.column)], _items.at(i)->getContentSize().width);
    }
    float w = _marginLeft + _marginRight;
    for (float c : widest) w += c;
    if (_columns > 1) w += _hSpace * static_cast<float>(_columns - 1);
    // At least the window's width, so the lower limit of a horizontal grid cannot rise above the
    // upper one.
    return std::max(w, _viewSize.width);
}

float GridView::getTotalHeight() const {
    std::vector<float> tallest(static_cast<size_t>(std::max<int64_t>(_rows, 0)), 0.f);
    for (size_t i = 0; i < _items.size(); ++i) {
        const Cell cell = cellOf(_direction, static_cast<int64_t>(i), _rows, _columns);
        if (cell.row < 0 || cell.row >= _rows) continue;
        tallest[static_cast<size_t>(cell.row)] =
            std::max(tallest[static_cast<size_t>(cell.row)], _items.at(i)->getContentSize().height);
    }
    float h = _marginTop + _marginBottom;
    for (float r : tallest) h += r;
    if (_rows > 1) h += _vSpace * static_cast<float>(_rows - 1);
    // At least the window's height, which keeps the vertical limits in order and short content at
    // the top of the window.
    return std::max(h, _viewSize.height);
}

void GridView::doLayout() {
    // The order matters: the totals need the row and column counts, and the limits and item
    // positions need the totals.
    countRowAndCol();
    const float w = getTotalWidth();
    const float h = getTotalHeight();
    // The container keeps its top left corner in place, but item positions count from its bottom.
    // A new height therefore means placing the items again.
    _container->setContentSize(engine::Size(w, h));
    if (_direction == HORIZONTAL) {
        // The position is the container's left edge: a window of 400 and content of 1000 allow
        // -600 to 0.
        _upperLimit = 0.f;
        _lowerLimit = _viewSize.width - w;
        horizontalLayout(h, w);
    } else {
        // Here the position is the container's top edge, which runs from the window height at the
        // start to the content height at the end.
        _upperLimit = h;
        _lowerLimit = _viewSize.height;
        verticalLayout(h);
    }
}

void GridView::layoutIfDirty() {
    if (!_layoutDirty) return;
    doLayout();
    _layoutDirty = false;
}

// Works even when nothing is marked dirty, for example after an item has changed its own size,
// which does not set the flag.
void GridView::updateAllItemsPosition() { doLayout(); }

void GridView::horizontalLayout(float totalHeight, float totalWidth) {
    const bool fromRight = _layoutType == RIGHT_TO_LEFT;
    // x is the edge where a column begins, on its right side when columns run from right to left.
    float x = fromRight ? totalWidth - _marginRight : _marginLeft;
    for (int64_t c = 0; c < _columns; ++c) {
        float y = totalHeight - _marginTop;
        float columnWidth = 0.f;
        for (int64_t r = 0; r < _rows; ++r) {
            const int64_t i = c * _rows + r;
            // The last column may be only partly filled.
            if (i >= static_cast<int64_t>(_items.size())) break;
            engine::Node* item = _items.at(static_cast<size_t>(i));
            const engine::Size s = item->getContentSize();
            item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // y is the item's top before this line and its centre after it. From a top of 390 with
            // height 100 and _vSpace 5 the centre is 340 and the next top 285.
            y -= s.height / 2;
            item->setPosition(fromRight ? x - s.width / 2 : x + s.width / 2, y);
            y -= s.height / 2 + _vSpace;
            columnWidth = std::max(columnWidth, s.width);
            ENGINE_LOGD("x = %f,y = %f", item->getPositionX(), item->getPositionY());
        }
        // The widest item decides where the next column begins, so narrower ones do not pull it
        // closer.
        x += fromRight ? -(_hSpace + columnWidth) : _hSpace + columnWidth;
    }
}

void GridView::verticalLayout(float totalHeight) {
    // y is the top of the current row. Items hang from it: at 390, heights of 100 and 60 put the
    // centres at 340 and 360, and with _vSpace 5 the next row starts at 285.
    float y = totalHeight - _marginTop;
    for (int64_t r = 0; r < _rows; ++r) {
        float x = _marginLeft;
        float rowHeight = 0.f;
        for (int64_t c = 0; c < _columns; ++c) {
            const int64_t i = r * _columns + c;
            if (i >= static_cast<int64_t>(_items.size())) break;
            engine::Node* item = _items.at(static_cast<size_t>(i));
            const engine::Size s = item->getContentSize();
            item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // Each row is packed by its own widths, so items of unequal width do not line up in
            // columns.
            x += s.width / 2;
            item->setPosition(x, y - s.height / 2);
            x += s.width / 2 + _hSpace;
            rowHeight = std::max(rowHeight, s.height);
        }
        y -= _vSpace + rowHeight;
    }
}

// --- drawing -------------------------------------------------------------------------------

void GridView::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    // A hidden grid skips the layout too; the dirty flag waits until it is shown or something else
    // asks for the layout.
    if (!_visible) return;
    layoutIfDirty();
    if (!renderer) {
        engine::Layer::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The box where this visit draws the window, in points of the target being drawn (the
    // screen, or a render texture when the grid is captured).
    const engine::Mat4 transform = parentTransform * getNodeToParentTransform();
    // All four corners are needed, because a rotated or mirrored parent can make any of them the
    // outermost; the box is the upright rectangle around them.
    const engine::Vec2 corners[4] = {transform.transformPoint(engine::Vec2(0.f, 0.f)),
                                     transform.transformPoint(engine::Vec2(_viewSize.width, 0.f)),
                                     transform.transformPoint(engine::Vec2(0.f, _viewSize.height)),
                                     transform.transformPoint(engine::Vec2(_viewSize.width, _viewSize.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const engine::Rect box(minX, minY, maxX - minX, maxY - minY);
    // The commands run later, when the renderer draws; the captured reference keeps the grid alive
    // until then.
    engine::RefPtr<GridView> self(this);
    // Queued before the children and matched by the one after them, so the clipping encloses what
    // they draw.
    renderer->addCustomCommand([self, box] { self->onBeforeDraw(box); }, box);
    engine::Layer::visit(renderer, parentTransform, parentFlags);
    renderer->addCustomCommand([self] { self->onAfterDraw(); }, box);
}

void GridView::onBeforeDraw(const engine::Rect& box) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Remembers whether a box was pushed, so onAfterDraw pops only what was pushed here and leaves
    // an outer grid's clipping in force.
    _scissorPushed = view != nullptr;
    // Cut to the box in force: a box outside it clips everything.
    if (view) view->pushScissor(box);
}

void GridView::onAfterDraw() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (_scissorPushed && view) view->popScissor();
    _scissorPushed = false;
}
