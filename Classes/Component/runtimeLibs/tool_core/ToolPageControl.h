#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/events/EventListener.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

class Tool;

// The horizontal tool bar of the make-up modules: a full-width transparent strip whose tools are
// grouped into pages of its width, with a row of indicator dots, page turns by a horizontal swipe
// and a short automatic scroll, and the rule that tells, for a finger landing on a tool, whether
// it turns pages or pulls the tool out. Touches go on to the tool manager, which runs the tool's
// cycle; the bar steers it with the manager's scroll flag and use switches.
// Pages are 1-based in the public operations, except addTool(tool, index), which is 0-based.
class ToolPageControl : public engine::LayerColor {
public:
    using PageCallback = std::function<void(int)>;

    static constexpr float kDragThreshold = 10.f;  // points of travel before a touch is decided
    static constexpr float kSwipeAngle = 45.f;     // degrees: at or below, a move is a swipe
    static constexpr float kPullBack = 30.f;       // points of upward pull that bring the tool back
    static constexpr float kTurnFraction = 0.1f;   // of the width, to turn a page on release
    static constexpr float kScrollTime = 0.2f;
    static constexpr float kDotGap = 20.f;
    static constexpr int kDotZOrder = 100;
    static constexpr int kSelectedDotTag = 1001;

    static ToolPageControl* create(float height);
    ~ToolPageControl() override;

    void addTool(Tool* tool, int32_t pageIndex);
    void addTool(Tool* tool);
    Tool* getTool(int page, int position) const;
    Tool* getTool(int page, const std::string& tag) const;
    Tool* getTool(const std::string& tag) const;
    engine::Vec2 getPageIndexByTool(const Tool* tool) const;
    int getPageCount() const { return static_cast<int>(_pages.size()); }
    int getCurPageIndex() const { return static_cast<int>(_currentPage) + 1; }
    const engine::Vector<engine::Layer*>& getPages() const { return _pages; }
    const engine::Vector<engine::Sprite*>& getDots() const { return _dots; }
    float getPositionXByIndex(int32_t index) const;
    void setPage(int page);
    void scrollToPage(int page, bool fireCallback);
    void scrollToPage(int page, float duration, const PageCallback& callback);
    bool isAutoScrolling() const { return _autoScrolling; }

    void setIndicate(const std::string& normal, const std::string& selected);
    void setMarginBottom(float margin) { _marginBottom = margin; }
    void setPageChaneCallback(const PageCallback& callback) { _pageCallback = callback; }
    void setTouchLock(bool locked) { _touchLock = locked; }
    bool canDragTool(const engine::Vec2& delta) const;

    virtual bool scrollPages(float delta);
    virtual void handleMoveLogic(engine::Touch* touch);
    virtual void handleReleaseLogic(engine::Touch* touch, bool isRelease);
    virtual void doLayout();

    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void update(float dt) override;

    bool maskTouchBegin(engine::Touch* touch, engine::Event* event);
    void maskTouchMove(engine::Touch* touch, engine::Event* event);
    void maskTouchEnd(engine::Touch* touch, engine::Event* event);
    void maskTouchCancel(engine::Touch* touch, engine::Event* event);

protected:
    ToolPageControl() = default;
    bool initPages(float height);

private:
    engine::Layer* createPage();
    void addDot();
    void addToolToPage(Tool* tool, size_t page);
    void setSelected(size_t index);
    void moveAllPages(float dx);
    void autoScroll(float dt);
    void startScroll(size_t page, float duration);
    static float leftEdge(const engine::Node* page);

    engine::Vector<engine::Sprite*> _dots;
    std::string _normalDot, _selectedDot;
    float _dotWidth = 0.f, _dotHeight = 0.f;
    bool _indicatorSet = false;
    bool _severalPages = false;
    float _marginBottom = 0.f;
    float _dragDistance = 0.f;
    bool _touchLock = false;
    bool _toolTouched = false;
    bool _decided = false;
    engine::Vector<engine::Layer*> _pages;
    engine::Vector<Tool*> _allTools;
    std::vector<std::vector<Tool*>> _pageTools;  // the tools are held by _allTools
    float _verticalPull = 0.f;
    PageCallback _pageCallback;
    bool _autoScrolling = false;
    float _remaining = 0.f;
    float _speed = 0.f;
    int32_t _direction = 0;  // 0: pages move left; 1: right
    int64_t _currentPage = 0;
    int32_t _fingerDirection = 0;  // 0 left, 1 right
    engine::Layer* _firstPage = nullptr;  // pages are held by _pages
    engine::Layer* _lastPage = nullptr;
    float _leftLimit = 0.f, _rightLimit = 0.f;
    bool _layoutDirty = false;
    engine::RefPtr<engine::Touch> _touch;  // the touch the bar follows; others are refused
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};
