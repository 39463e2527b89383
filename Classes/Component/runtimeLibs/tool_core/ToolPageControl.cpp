/*
 * Lays tools out on side-by-side pages as wide as the bar and decides for each touch whether it
 * swipes the pages or works a tool. Adding a page, dot or tool marks the layout dirty, and
 * doLayout puts pages and dots in place before the next draw or scroll. The mask touch handlers
 * pass the touch to ToolManager and, past a small distance, choose between the two uses. A swipe
 * ends in scrollToPage, after which update moves the pages step by step. _currentPage counts from
 * zero, while setPage, getTool and scrollToPage take pages counted from one.
 */
#include "ToolPageControl.h"

#include <cmath>

#include "Tool.h"
#include "ToolManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {
const char* const kScrollDoneKey = "pageScrollDone";
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

ToolPageControl* ToolPageControl::create(float height) {
    auto* bar = new ToolPageControl();
    if (!bar->initPages(height)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

ToolPageControl::~ToolPageControl() = default;

bool ToolPageControl::initPages(float height) {
    if (!initWithColor(engine::Color4B(255, 255, 0, 0))) return false;
    setContentSize(Size(engine::Director::getInstance()->getVisibleSize().width, height));
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return maskTouchBegin(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { maskTouchMove(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { maskTouchEnd(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { maskTouchCancel(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    _listener = listener;
    return true;
}

void ToolPageControl::onEnter() {
    LayerColor::onEnter();
    scheduleUpdate();
}

void ToolPageControl::onExit() {
    unscheduleUpdate();
    _touch.reset();  // its end will not reach a bar off the stage
    _toolTouched = false;
    LayerColor::onExit();
}

// --- pages and tools -------------------------------------------------------------------

engine::Layer* ToolPageControl::createPage() {
    engine::Layer* page = engine::Layer::create();
    page->setContentSize(getContentSize());
    // Pages are placed by their left edge.
    page->setAnchorPoint(Vec2::ZERO);
    addChild(page);
    _pages.pushBack(page);
    // _pages and _pageTools share their index, so both must grow together; addToolToPage and the
    // lookups rely on it.
    _pageTools.emplace_back();
    addDot();
    _layoutDirty = true;
    return page;
}

// The index counts from zero here. A negative one means the first page, and one past the end adds
// a single page and uses that: index 5 with two pages puts the tool on a new third page.
void ToolPageControl::addTool(Tool* tool, int32_t pageIndex) {
    if (!tool) return;
    if (pageIndex < 0) pageIndex = 0;
    if (_pages.empty() || static_cast<size_t>(pageIndex) >= _pages.size()) {
        createPage();
        pageIndex = static_cast<int32_t>(_pages.size() - 1);
    }
    addToolToPage(tool, static_cast<size_t>(pageIndex));
}

void ToolPageControl::addTool(Tool* tool) {
    if (!tool) return;
    createPage();
    addToolToPage(tool, _pages.size() - 1);
}

void ToolPageControl::addToolToPage(Tool* tool, size_t index) {
    engine::Layer* page = _pages.at(index);
    page->addChild(tool);
    _allTools.pushBack(tool);
    _pageTools[index].push_back(tool);
    const auto& children = page->getChildren();
    const float w = page->getContentSize().width;
    const float n = static_cast<float>(children.size());
    float i = 0.f;
    // Each child gets the middle of an equal slice, and all are placed again because the count has
    // changed. With a width of 600 and three children the centres are 100, 300 and 500.
    for (Node* child : children) {
        child->setIgnoreAnchorPointForPosition(false);
        child->setAnchorPoint(Vec2(0.5f, 0.f));
        child->setPosition(Vec2((2.f * i + 1.f) * w / (2.f * n), _marginBottom));
        i += 1.f;
    }
    if (_pages.size() > 1) _severalPages = true;
    _layoutDirty = true;
}

Tool* ToolPageControl::getTool(int page, int position) const {
    if (page < 1 || static_cast<size_t>(page) > _pageTools.size()) return nullptr;
    const auto& tools = _pageTools[static_cast<size_t>(page - 1)];
    if (position < 1 || static_cast<size_t>(position) > tools.size()) return nullptr;
    return tools[static_cast<size_t>(position - 1)];
}

Tool* ToolPageControl::getTool(int page, const std::string& tag) const {
    if (page < 1 || static_cast<size_t>(page) > _pageTools.size()) return nullptr;
    for (Tool* t : _pageTools[static_cast<size_t>(page - 1)])
        if (t->getToolTag() == tag) return t;
    return nullptr;
}

Tool* ToolPageControl::getTool(const std::string& tag) const {
    for (size_t p = 0; p < _pageTools.size(); ++p)
        if (Tool* t = getTool(static_cast<int>(p + 1), tag)) return t;
    return nullptr;
}

// Gives page and position, both counted from one as getTool takes them: the second tool of the
// third page is (3, 2). Zero can't be a real place, so it means not found.
Vec2 ToolPageControl::getPageIndexByTool(const Tool* tool) const {
    for (size_t p = 0; p < _pageTools.size(); ++p) {
        const auto& tools = _pageTools[p];
        for (size_t i = 0; i < tools.size(); ++i)
            if (tools[i] == tool) return Vec2(static_cast<float>(p + 1), static_cast<float>(i + 1));
    }
    return Vec2::ZERO;
}

float ToolPageControl::getPositionXByIndex(int32_t index) const {
    return getContentSize().width * static_cast<float>(index - _currentPage);
}

void ToolPageControl::setPage(int page) {
    if (page < 1 || page > getPageCount()) return;
    _currentPage = page - 1;
    _layoutDirty = true;
}

// --- layout ----------------------------------------------------------------------------

void ToolPageControl::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    doLayout();
    LayerColor::visit(renderer, parentTransform, parentFlags);
}

// Puts the pages at rest around the current one: with a width of 640 and the second of three pages
// current, they stand at -640, 0 and 640. It acts only when marked dirty, so drawing during a
// swipe or scroll leaves the moved pages alone.
void ToolPageControl::doLayout() {
    if (!_layoutDirty) return;
    const Size size = getContentSize();
    if (_pages.empty()) {
        _currentPage = 0;
    } else {
        if (_currentPage >= static_cast<int64_t>(_pages.size())) _currentPage = static_cast<int64_t>(_pages.size()) - 1;
        for (size_t i = 0; i < _pages.size(); ++i)
            _pages.at(i)->setPosition(Vec2(static_cast<float>(static_cast<int64_t>(i) - _currentPage) * size.width, 0));
    }
    for (engine::Layer* page : _pages) page->setContentSize(size);
    _firstPage = _pages.front();
    _lastPage = _pages.back();
    const float n = static_cast<float>(_dots.size());
    // Centres the row of dots and starts at the middle of the first. In a bar of 640, three dots
    // 20 wide with a gap of, say, 10 make a row of 80, with centres at 290, 320 and 350.
    float x = (size.width - (_dotWidth * n + kDotGap * (n - 1.f))) / 2.f + _dotWidth / 2.f;
    for (engine::Sprite* dot : _dots) {
        dot->setPosition(Vec2(x, _dotHeight / 2.f));
        x += _dotWidth + kDotGap;
    }
    setSelected(static_cast<size_t>(_currentPage));
    _layoutDirty = false;
}

// --- dots ------------------------------------------------------------------------------

void ToolPageControl::setIndicate(const std::string& normal, const std::string& selected) {
    engine::Sprite* probe = engine::Sprite::create(normal);
    if (!probe) {
        ENGINE_LOGE("not found img:%s", normal.c_str());
        return;
    }
    // A second call replaces the row: the old dots go.
    for (engine::Sprite* dot : _dots) dot->removeFromParent();
    _dots.clear();
    _normalDot = normal;
    _selectedDot = selected;
    _dotWidth = probe->getContentSize().width;
    _dotHeight = probe->getContentSize().height;
    _indicatorSet = true;
    for (size_t i = 0; i < _pages.size(); ++i) addDot();
    _layoutDirty = true;
}

void ToolPageControl::addDot() {
    if (!_indicatorSet) return;
    engine::Sprite* dot = engine::Sprite::create(_normalDot);
    if (!dot) return;
    addChild(dot, kDotZOrder);
    engine::Sprite* overlay = engine::Sprite::create(_selectedDot);
    if (!overlay) {
        // An empty sprite stands in, so the dot still has a child with the tag that setSelected
        // looks for.
        overlay = engine::Sprite::create();
        ENGINE_LOGE("not found img:%s", _selectedDot.c_str());
    }
    overlay->setPosition(Vec2(_dotWidth / 2.f, _dotHeight / 2.f));
    dot->addChild(overlay, 0, kSelectedDotTag);
    _dots.pushBack(dot);
    _layoutDirty = true;
}

void ToolPageControl::setSelected(size_t index) {
    for (size_t i = 0; i < _dots.size(); ++i) {
        if (Node* overlay = _dots.at(i)->getChildByTag(kSelectedDotTag)) overlay->setVisible(i == index);
    }
}

// --- moving the pages ------------------------------------------------------------------

float ToolPageControl::leftEdge(const Node* page) {
    return page->getPositionX() - page->getAnchorPoint().x * page->getContentSize().width;
}

void ToolPageControl::moveAllPages(float dx) {
    for (engine::Layer* page : _pages) page->setPositionX(page->getPositionX() + dx);
}

// Direction 0 keeps the last page's right edge from passing _rightLimit, direction 1 the first
// page's left edge from passing _leftLimit. A move that would reach the limit is cut to end on it
// and returns false: a right edge at 700, a limit of, say, 640 and a delta of -100 move the pages
// by -60.
bool ToolPageControl::scrollPages(float delta) {
    if (_pages.empty() || !_firstPage || !_lastPage) return false;
    if (_fingerDirection == 0) {
        float right = leftEdge(_lastPage) + _lastPage->getContentSize().width;
        if (right + delta <= _rightLimit) {
            moveAllPages(_rightLimit - right);
            return false;
        }
    } else {
        float left = leftEdge(_firstPage);
        if (left + delta >= _leftLimit) {
            moveAllPages(_leftLimit - left);
            return false;
        }
    }
    moveAllPages(delta);
    return true;
}

void ToolPageControl::handleMoveLogic(engine::Touch* touch) {
    float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    if (dx < 0) _fingerDirection = 0;
    if (dx > 0) _fingerDirection = 1;
    scrollPages(dx);
}

// Picks the page to come to rest on. scrollToPage counts from one and current from zero, so
// current + 2 is the next page, current the one before and current + 1 the same page. At either
// end of the row, after too short a drag or without a real release, the pages slide back and no
// callback is asked for.
void ToolPageControl::handleReleaseLogic(engine::Touch*, bool isRelease) {
    if (_pages.empty()) return;
    doLayout();  // the page list may have grown since the last draw
    const int current = static_cast<int>(_currentPage);
    const float x = _pages.at(static_cast<size_t>(current))->getPositionX();
    const float w = getContentSize().width;
    if (isRelease && x <= -w * kTurnFraction) {
        if (current + 1 < getPageCount()) {
            scrollToPage(current + 2, true);
        } else {
            scrollToPage(current + 1, false);
        }
    } else if (isRelease && x >= w * kTurnFraction) {
        if (current > 0) {
            scrollToPage(current, true);
        } else {
            scrollToPage(current + 1, false);
        }
    } else {
        scrollToPage(current + 1, false);
    }
}

// The target's own offset is the way left to go: after a drag of 200 to the left in a bar of 640
// the next page stands at 440, so _remaining is -440 and _direction 0. The duration is a divisor,
// so it must not be zero.
void ToolPageControl::startScroll(size_t page, float duration) {
    _currentPage = static_cast<int64_t>(page);
    _remaining = -_pages.at(page)->getPositionX();
    _speed = std::fabs(_remaining) / duration;
    _direction = _remaining > 0 ? 1 : 0;
    _autoScrolling = true;
}

void ToolPageControl::scrollToPage(int page, bool fireCallback) {
    if (page < 1 || page > getPageCount()) return;
    // A page added since the last draw has no place yet, and startScroll reads its position.
    doLayout();
    startScroll(static_cast<size_t>(page - 1), kScrollTime);
    // The callback runs as the scroll starts, not on arrival, and from a copy so that it may
    // replace itself.
    if (fireCallback && _pageCallback) {
        PageCallback callback = _pageCallback;
        callback(page);
    }
}

void ToolPageControl::scrollToPage(int page, float duration, const PageCallback& callback) {
    if (page < 1 || page > getPageCount() || duration < 0.f) return;
    // Zero jumps without a scroll and calls back at once; startScroll would divide by it.
    if (duration == 0.f) {
        _autoScrolling = false;
        setPage(page);
        doLayout();
        if (callback) callback(page);
        return;
    }
    doLayout();
    startScroll(static_cast<size_t>(page - 1), duration);
    // Drops the waiting callback of an earlier timed scroll, which this one replaces, even when no
    // new callback is given.
    unschedule(kScrollDoneKey);
    if (callback) scheduleOnce([callback, page](float) { callback(page); }, duration, kScrollDoneKey);
}

void ToolPageControl::update(float dt) {
    if (_autoScrolling) autoScroll(dt);
}

// _remaining keeps its sign and shrinks towards zero, and the last step moves just what is left,
// so the page doesn't overshoot. With -30 left and a step of 50 the pages move by -30 and the
// scroll ends. If there is nothing left to go, the first update ends it.
void ToolPageControl::autoScroll(float dt) {
    const float step = _speed * dt;
    bool done = false;
    if (_direction == 0) {
        if (_remaining + step < 0) {
            _remaining += step;
            scrollPages(-step);
        } else {
            scrollPages(_remaining);
            done = true;
        }
    } else {
        if (_remaining - step > 0) {
            _remaining -= step;
            scrollPages(step);
        } else {
            scrollPages(_remaining);
            done = true;
        }
    }
    if (done) {
        _remaining = 0.f;
        _autoScrolling = false;
        setSelected(static_cast<size_t>(_currentPage));
    }
}

// --- touches ---------------------------------------------------------------------------

bool ToolPageControl::maskTouchBegin(engine::Touch* touch, engine::Event* event) {
    if (_touch) return false;  // one finger at a time; the manager hears the others
    if (!isVisible() || _touchLock) return false;
    for (Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!Rect(Vec2::ZERO, getContentSize()).containsPoint(p)) return false;
    _touch = touch;
    _decided = false;
    _verticalPull = 0.f;
    _dragDistance = 0.f;
    ToolManager* manager = ToolManager::getInstance();
    // Set before the manager sees the touch, so a refused tool doesn't set off the not-use
    // callback while the touch may still be a swipe.
    manager->setToolInScroll(true);
    _toolTouched = manager->toolTouchBegin(touch, event);
    return true;
}

void ToolPageControl::maskTouchMove(engine::Touch* touch, engine::Event* event) {
    if (touch != _touch.get()) return;
    ToolManager* manager = ToolManager::getInstance();
    if (!_toolTouched) {
        manager->setToolInScroll(false);
        if (_severalPages) handleMoveLogic(touch);
        return;
    }
    const Vec2 delta = touch->getDelta();
    if (_dragDistance > kDragThreshold) {
        manager->toolTouchMove(touch, event);
        // Undecided past the threshold means a swipe: toolExitUse has taken the tool out of use,
        // so the manager ignored the move just passed to it.
        if (_severalPages && !_decided) {
            handleMoveLogic(touch);
            _verticalPull += delta.y;
            if (_verticalPull >= kPullBack) {
                // Pulled up out of the bar: the tool comes back into use and the pages settle.
                _decided = true;
                manager->setToolInScroll(false);
                manager->toolEnterUse();
                handleReleaseLogic(touch, false);
            }
        }
        return;
    }
    _dragDistance += delta.length();
    if (_dragDistance <= kDragThreshold) {
        manager->toolTouchMove(touch, event);
        return;
    }
    // Decided on the move that crosses the threshold. A use already started by holding keeps the
    // tool; otherwise a steep move drags it, and a flat one suspends it and leaves the touch to
    // the pages.
    if (manager->isExecuteMove() || canDragTool(delta)) {
        _decided = true;
        manager->setToolInScroll(false);
        manager->toolTouchMove(touch, event);
    } else {
        _decided = false;
        manager->toolExitUse();
    }
    manager->stopExecuteMoveEffect(false);
}

void ToolPageControl::maskTouchEnd(engine::Touch* touch, engine::Event* event) {
    if (touch != _touch.get()) return;
    engine::RefPtr<ToolPageControl> keep(this);
    ToolManager* manager = ToolManager::getInstance();
    // Cleared before the manager gets the release, so a tap on a refused tool now reaches the
    // not-use callback.
    manager->setToolInScroll(false);
    if (!_toolTouched) {
        handleReleaseLogic(touch, true);
    } else {
        manager->toolTouchEnd(touch, event);
        _toolTouched = false;
        if (!_decided) handleReleaseLogic(touch, true);
    }
    _touch.reset();
}

void ToolPageControl::maskTouchCancel(engine::Touch* touch, engine::Event* event) {
    if (touch != _touch.get()) return;
    engine::RefPtr<ToolPageControl> keep(this);
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolInScroll(false);
    // A cancelled touch is no tap and no swipe: the tool's use ends, the pages settle back.
    if (_toolTouched) manager->toolTouchCancel(touch, event);
    _toolTouched = false;
    handleReleaseLogic(touch, false);
    _touch.reset();
}

// Only steepness counts, not which way the finger goes: (3, 4) and (-3, -4) both give about 53
// degrees, which is compared with kSwipeAngle. Without several pages there is nothing to swipe, so
// the tool gets the move. A straight up or down move returns early, as the division would be by
// zero.
bool ToolPageControl::canDragTool(const Vec2& delta) const {
    if (!_severalPages) return true;
    if (delta.x == 0.f) return true;
    float degrees = std::fabs(std::atan(delta.y / delta.x)) * kDegreesPerRadian;
    return degrees > kSwipeAngle;
}
