/*
 * Turns one finger's touch into a press on a tool and follows that press to its end.
 * toolTouchBegin picks the tool and arms the hold timer, the timer or a long enough drag calls
 * startUse, and a release, cancel, exit or newer touch-down closes the press. The steps share
 * _currentTool and _touch, _inUse, which gates moves and releases, and _started, which records
 * that the logic is owed a touch-up. Effects and callbacks may re-enter the manager, so steps hold
 * their own references and look at _currentTool again afterwards. registerManager has to come
 * before registerTool.
 */
#include "ToolManager.h"

#include "Effect.h"
#include "OperateLogic.h"
#include "RuntimeFactory.h"
#include "Tool.h"
#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

using engine::RefPtr;
using engine::Touch;

namespace {

ToolManager* s_instance = nullptr;
const char* const kStartKey = "executeMoveEffect";

// Callbacks run from a copy: one may replace itself (or clear them all) while it runs.
void call(const ToolManager::ToolCallback& callback, Tool* tool) {
    if (!callback) return;
    ToolManager::ToolCallback copy = callback;
    copy(tool);
}

}  // namespace

ToolManager* ToolManager::getInstance() {
    if (!s_instance) {
        s_instance = new ToolManager();  // the one reference the run keeps
        s_instance->initManager();
    }
    return s_instance;
}

void ToolManager::releaseManager() {
    if (!s_instance) return;
    ToolManager* m = s_instance;
    if (m->getParent()) m->clear(true);
    m->clearToolfnCall();
    s_instance = nullptr;
    m->release();
}

bool ToolManager::initManager() {
    if (!Node::init()) return false;
    setContentSize(engine::Director::getInstance()->getWinSize());
    return true;
}

// --- attaching -------------------------------------------------------------------------

void ToolManager::registerManager(engine::Node* node, int32_t zOrder) {
    ENGINE_CHECK(!getParent(), "ToolManager 已注册,要重新注册请先调用clear()");
    ENGINE_CHECK(node, "ToolManager: no node to attach to");
    node->addChild(this, zOrder);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, engine::Event* e) { return toolTouchBegin(t, e); };
    listener->onTouchMoved = [this](Touch* t, engine::Event* e) { toolTouchMove(t, e); };
    listener->onTouchEnded = [this](Touch* t, engine::Event* e) { toolTouchEnd(t, e); };
    listener->onTouchCancelled = [this](Touch* t, engine::Event* e) { toolTouchCancel(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    _listener = listener;
}

void ToolManager::unregisterManager() {
    // Detaching drops the parent's reference, so one is held until removeFromParent returns.
    // Tools, name lists and callbacks stay.
    RefPtr<ToolManager> keep(this);
    removeFromParent();
}

void ToolManager::clear(bool forgetTools) {
    RefPtr<ToolManager> keep(this);
    cancelPendingStart();
    // Done before the node is removed: _started is then false, so the onExit set off by
    // removeFromParent sends no second touch-up. If the node isn't on a running stage, the resets
    // at the end drop the press instead.
    if (_currentTool) endStartedPress(_currentTool);
    if (_listener) {
        if (_listener->isRegistered()) getEventDispatcher()->removeEventListener(_listener);
        _listener.reset();
    }
    removeFromParent();
    if (forgetTools) {
        _tools.clear();
        _savedTool.reset();
    }
    _activeTool.reset();
    _currentTool.reset();
    _touch.reset();
}

void ToolManager::onExit() {
    RefPtr<ToolManager> keep(this);
    cancelPendingStart();
    if (_currentTool) {
        endStartedPress(_currentTool);
        restoreZOrder(_currentTool);
        _currentTool.reset();
        _touch.reset();
    }
    Node::onExit();
}

// --- tools -----------------------------------------------------------------------------

void ToolManager::registerTool(Tool* tool) {
    if (!getParent()) {
        ENGINE_LOGE("ToolManager 未注册...");
        return;
    }
    if (!tool || _tools.contains(tool)) return;
    _tools.pushBack(tool);
    tool->refreshLogic(tool->getLogicCode());
    executeEffect(tool, tool->getDefaultState(), _defaultNames, false);
    // Read after the default effect, so a z-order set by that effect counts too. Tools at 3, 7 and
    // 5 leave the base at 7, and a pressed tool is raised to 8.
    if (tool->getLocalZOrder() > _zOrderBase) _zOrderBase = tool->getLocalZOrder();
}

void ToolManager::unregisterTool(Tool* tool) {
    if (!tool || !_tools.contains(tool)) return;
    RefPtr<Tool> keep(tool);
    if (_currentTool.get() == tool) {
        // Its press ends here: no later release or cancel will reach it.
        cancelPendingStart();
        endStartedPress(tool);
        restoreZOrder(tool);
        _currentTool.reset();
        _touch.reset();
    }
    if (_savedTool.get() == tool) _savedTool.reset();
    _tools.eraseObject(tool);
    exitActive();
}

void ToolManager::enterActive(Tool* tool) { _activeTool = tool; }

// Ends the active tool with one touch-up and its after effect, whether or not a use had started;
// without an active tool nothing happens.
void ToolManager::exitActive() {
    RefPtr<Tool> former = _activeTool;
    if (former && _currentTool == former) {
        // The press on the active tool ends with the touch-up below.
        cancelPendingStart();
        _started = false;
        _currentTool.reset();
        _touch.reset();
    }
    // Emptied before the logic and the effect run, so isActive is already false for them and a
    // nested exitActive does nothing.
    _activeTool.reset();
    if (former) {
        former->executeLogicUp();
        executeEffect(former, former->getAfterState(), _afterNames, _fromActive);
    }
}

void ToolManager::clearToolfnCall() {
    _beginCallback = nullptr;
    _moveCallback = nullptr;
    _endCallback = nullptr;
    _clickCallback = nullptr;
    _touchToolPredicate = nullptr;
    _notUseCallback = nullptr;
}

bool ToolManager::isToolCanUse() {
    if (!_touchToolPredicate) return true;
    ToolPredicate predicate = _touchToolPredicate;  // it may replace itself
    return predicate(_currentTool.get());
}

int32_t ToolManager::isContain(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int32_t>(i);
    }
    return -1;
}

// Names are only appended and a repeated name returns its old index, so indexes already handed out
// keep their meaning. Adding a, b and a again gives 0, 1 and 0.
int32_t ToolManager::addName(std::vector<std::string>& names, const std::string& name) {
    int32_t i = isContain(names, name);
    if (i >= 0) return i;
    names.push_back(name);
    return static_cast<int32_t>(names.size() - 1);
}

OperateLogic* ToolManager::getLogic(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= _logicNames.size()) {
        ENGINE_LOGE("无效的逻辑处理下标:%d", index);
        return nullptr;
    }
    return RuntimeFactory::getInstance()->getRuntimeByName<OperateLogic>(_logicNames[static_cast<size_t>(index)]);
}

// A bad index or an unknown name is logged and skipped, and a tool whose action lock is set gets
// no effect.
void ToolManager::executeEffect(Tool* tool, int32_t index, const std::vector<std::string>& names, bool fromActive) {
    if (index < 0 || static_cast<size_t>(index) >= names.size()) {
        ENGINE_LOGE("无效的效果下标:%d", index);
        return;
    }
    const std::string name = names[static_cast<size_t>(index)];  // a copy: the effect may add names
    if (name == kNoEffect) {
        ENGINE_LOGD("无效果");
        return;
    }
    if (!tool || tool->isActionLock()) return;
    RefPtr<Effect> effect = RuntimeFactory::getInstance()->getRuntimeByName<Effect>(name);
    if (!effect) {
        ENGINE_LOGE("没有找到名为%s的效果", name.c_str());
        return;
    }
    RefPtr<Tool> keep(tool);
    effect->execute(tool, fromActive);
}

// --- the touch cycle -------------------------------------------------------------------

bool ToolManager::drivesTouch(Touch* touch) const { return _currentTool && _inUse && touch && touch == _touch.get(); }

void ToolManager::restoreZOrder(Tool* tool) {
    if (tool) tool->setLocalZOrder(_savedZOrder);
}

void ToolManager::cancelPendingStart() { unschedule(kStartKey); }

void ToolManager::endStartedPress(Tool* tool) {
    if (!_started) return;
    // Cleared before the call, so a logic that ends the press again from inside its touch-up
    // doesn't get a second one.
    _started = false;
    if (tool) tool->executeLogicUp();
}

bool ToolManager::toolTouchBegin(Touch* touch, engine::Event* event) {
    if (!getParent()) {
        ENGINE_LOGE("ToolManager 未注册...");
        return false;
    }
    if (_tools.empty()) return false;
    RefPtr<ToolManager> keep(this);
    // The old press is closed before anything of the new one is stored, because _fromActive and
    // _savedZOrder still belong to it. This also clears a tool left behind by toolExitUse, which
    // keeps _currentTool.
    if (RefPtr<Tool> interrupted = _currentTool) {
        // An earlier press was not released (a second finger) or its use was exited.
        cancelPendingStart();
        getEventDispatcher()->dispatchCustomEvent(kCancelEvent, interrupted.get());
        endStartedPress(interrupted);
        restoreZOrder(interrupted);
        executeEffect(interrupted, interrupted->getAfterState(), _afterNames, _fromActive);
        _currentTool.reset();
        _touch.reset();
    }
    engine::Vector<Tool*> tools = _tools;  // a hit test may not change the list, but be safe
    for (Tool* t : tools) {
        if (t->toolTouchBegin(touch, event)) {
            _currentTool = t;
            _savedTool = t;
            break;
        }
    }
    // With saving on, a touch that hits no tool falls to the last one picked up; the active tool
    // is the next fallback.
    if (!_currentTool && _shouldSaveTool) _currentTool = _savedTool;
    _started = false;
    _fromActive = false;
    if (_currentTool && _activeTool && _currentTool != _activeTool) {
        _activeTool->setCurrentTouch(touch);
        exitActive();
    }
    if (!_currentTool && _activeTool) {
        _fromActive = true;
        _currentTool = _activeTool;
    }
    if (!_currentTool) return false;
    RefPtr<Tool> tool = _currentTool;
    _touch = touch;
    _dragDistance = 0.f;
    _inUse = true;
    _savedZOrder = tool->getLocalZOrder();
    tool->setLocalZOrder(_zOrderBase + 1);
    tool->setCurrentTouch(touch);
    // A refused tool still claims the touch, so true is returned. Inside a scrolling bar the press
    // stays open without a hold timer, and toolTouchMove or toolTouchEnd asks the predicate again.
    if (!isToolCanUse()) {
        if (!_toolInScroll) {
            call(_notUseCallback, tool);
            toolExitUse();
        }
    } else {
        executeEffect(tool, tool->getBeforeState(), _beforeNames, _fromActive);
        if (_currentTool == tool) delayToExecuteMoveEffect();
    }
    return true;
}

void ToolManager::delayToExecuteMoveEffect() {
    _started = false;
    scheduleOnce([this](float dt) { executeMoveEffect(dt); }, kStartDelay, kStartKey);
}

void ToolManager::stopExecuteMoveEffect(bool markStarted) {
    cancelPendingStart();
    if (markStarted) _started = true;
}

void ToolManager::executeMoveEffect(float) {
    // Only a press still in use and not yet started: an exited, cancelled or cleared press never
    // starts its logic late.
    if (!_currentTool || !_inUse || _started) return;
    startUse(false);
}

void ToolManager::startUse(bool byDrag) {
    RefPtr<ToolManager> keep(this);
    RefPtr<Tool> tool = _currentTool;
    cancelPendingStart();
    // Set before the touch-down, so a logic that exits the press from inside it still gets its
    // touch-up.
    _started = true;
    tool->executeLogicDown();
    // A drag reports to the begin callback before the using effect, a hold after it. The second
    // step is skipped if the first ended the press.
    if (byDrag) {
        call(_beginCallback, tool);
        if (_currentTool == tool) executeEffect(tool, tool->getUsingState(), _usingNames, _fromActive);
    } else {
        executeEffect(tool, tool->getUsingState(), _usingNames, _fromActive);
        if (_currentTool == tool) call(_beginCallback, tool);
    }
}

void ToolManager::toolTouchMove(Touch* touch, engine::Event* event) {
    if (!drivesTouch(touch)) return;
    RefPtr<ToolManager> keep(this);
    RefPtr<Tool> tool = _currentTool;
    if (_dragDistance > kStartDistance || _started) {
        tool->toolTouchMove(touch, event);
        tool->executeLogicMove(touch);
        if (_currentTool == tool) call(_moveCallback, tool);
        return;
    }
    // Adds up path length, not distance from the start, so shaking counts too. Moves of 4, 5 and 3
    // points make 4, 9 and 12: the third starts the use, and the fourth is the first one passed on
    // to the logic.
    _dragDistance += touch->getDelta().length();
    if (_dragDistance <= kStartDistance) return;
    if (!isToolCanUse()) {
        if (!_toolInScroll) {
            call(_notUseCallback, tool);
            toolExitUse();
        }
        return;
    }
    startUse(true);
}

void ToolManager::toolTouchEnd(Touch* touch, engine::Event* event) {
    if (!drivesTouch(touch)) return;
    RefPtr<ToolManager> keep(this);
    RefPtr<Tool> tool = _currentTool;
    _dragDistance = 0.f;
    restoreZOrder(tool);
    tool->toolTouchEnd(touch, event);
    // A started press ends as a use. One released before the hold delay and within the start
    // distance is a click, unless the predicate refuses the tool.
    if (_started) {
        endStartedPress(tool);
        executeEffect(tool, tool->getAfterState(), _afterNames, _fromActive);
        call(_endCallback, tool);
    } else if (!isToolCanUse()) {
        if (!_toolInScroll) {
            call(_notUseCallback, tool);
            toolExitUse();
        }
    } else {
        cancelPendingStart();
        tool->executeLogicClick();
        call(_clickCallback, tool);
        if (!_currentTool) return;  // the click callback cleared the manager (a scene change)
        executeEffect(tool, tool->getClickState(), _clickNames, _fromActive);
    }
    // A callback may have dropped this press or begun another, which must not be wiped.
    if (_currentTool == tool) {
        _currentTool.reset();
        _touch.reset();
    }
}

void ToolManager::toolTouchCancel(Touch* touch, engine::Event* event) {
    if (!drivesTouch(touch)) return;
    RefPtr<ToolManager> keep(this);
    RefPtr<Tool> tool = _currentTool;
    _dragDistance = 0.f;
    cancelPendingStart();
    // A cancel ends the press with a touch-up whether or not its use had started.
    _started = false;
    tool->executeLogicUp();
    restoreZOrder(tool);
    tool->toolTouchEnd(touch, event);
    executeEffect(tool, tool->getAfterState(), _afterNames, _fromActive);
    // Called even when the use never started, so an end callback can come without a begin callback
    // before it.
    call(_endCallback, tool);
    if (_currentTool == tool) {
        _currentTool.reset();
        _touch.reset();
    }
}

// Suspends the press but keeps _currentTool and _touch. With _inUse false, drivesTouch turns down
// moves and the release until toolEnterUse resumes the press or the next touch-down clears it.
void ToolManager::toolExitUse() {
    RefPtr<ToolManager> keep(this);
    _inUse = false;
    RefPtr<Tool> tool = _currentTool;
    if (!tool) return;
    cancelPendingStart();
    endStartedPress(tool);
    restoreZOrder(tool);
    executeEffect(tool, tool->getAfterState(), _afterNames, _fromActive);
    // Unlocked only after the effect call, so a tool that was locked gets no after effect here.
    tool->setActionLock(false);
}

// Drops the press for good, where toolExitUse only suspends it, and leaves the action lock as it
// was.
void ToolManager::toolExit(bool runAfterEffect) {
    RefPtr<ToolManager> keep(this);
    RefPtr<Tool> tool = _currentTool;
    if (!tool) return;
    _inUse = false;
    cancelPendingStart();
    endStartedPress(tool);
    restoreZOrder(tool);
    if (runAfterEffect) executeEffect(tool, tool->getAfterState(), _afterNames, _fromActive);
    if (_currentTool == tool) {
        _currentTool.reset();
        _touch.reset();
    }
}
