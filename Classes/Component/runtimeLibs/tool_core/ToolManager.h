#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/events/EventListener.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class OperateLogic;
class Tool;

// The owner of the styling tools of the running scene. Attached to one scene node, it takes the
// scene's touches through one swallowing listener, finds the tool a touch-down hits and runs it
// through its cycle: pick-up (before effect), start of use after 0.3 s of holding or past 10
// points of travel (logic down, using effect, begin callback), dragging (logic moves), release as
// a use (logic up, after effect, end callback) or as a click (logic click, click callback, click
// effect), cancel. It also keeps the effect and logic name lists that give meaning to a tool's
// indexes; "none" means no effect at that step. One instance for the whole run.
class ToolManager : public engine::Node {
public:
    using ToolCallback = std::function<void(Tool*)>;
    using ToolPredicate = std::function<bool(Tool*)>;

    static constexpr float kStartDelay = 0.3f;
    static constexpr float kStartDistance = 10.f;
    static constexpr const char* kNoEffect = "none";
    static constexpr const char* kCancelEvent = "cancel_current_tool";

    static ToolManager* getInstance();
    static void releaseManager();

    void registerManager(engine::Node* node, int32_t zOrder);
    void unregisterManager();
    // Detaches the manager and forgets the current and active tools (and, when asked, every tool
    // and the saved one). The name lists and the z-order base stay.
    void clear(bool forgetTools);

    void registerTool(Tool* tool);
    void unregisterTool(Tool* tool);
    const engine::Vector<Tool*>& getTools() const { return _tools; }

    void enterActive(Tool* tool);
    void exitActive();
    bool isActive(const Tool* tool) const { return tool && _activeTool.get() == tool; }
    Tool* getActiveTool() const { return _activeTool.get(); }
    Tool* getCurrentTool() const { return _currentTool.get(); }
    Tool* getSavedTool() const { return _savedTool.get(); }
    void setShouldSavedTool(bool save) { _shouldSaveTool = save; }
    void clearSavedTool() { _savedTool.reset(); }

    void setToolBeginCallback(const ToolCallback& f) { _beginCallback = f; }
    void setToolMoveCallback(const ToolCallback& f) { _moveCallback = f; }
    void setToolEndCallback(const ToolCallback& f) { _endCallback = f; }
    void setToolClickCallback(const ToolCallback& f) { _clickCallback = f; }
    void setToolNotUseCallback(const ToolCallback& f) { _notUseCallback = f; }
    void setTouchToolCallback(const ToolPredicate& f) { _touchToolPredicate = f; }
    void clearToolfnCall();
    bool isToolCanUse();

    int32_t addDefaultEffect(const std::string& name) { return addName(_defaultNames, name); }
    int32_t addBeforeEffect(const std::string& name) { return addName(_beforeNames, name); }
    int32_t addUsingEffect(const std::string& name) { return addName(_usingNames, name); }
    int32_t addAfterEffect(const std::string& name) { return addName(_afterNames, name); }
    int32_t addClickEffect(const std::string& name) { return addName(_clickNames, name); }
    int32_t addLogic(const std::string& name) { return addName(_logicNames, name); }
    static int32_t isContain(const std::vector<std::string>& names, const std::string& name);
    const std::vector<std::string>& getDefaultNames() const { return _defaultNames; }
    const std::vector<std::string>& getBeforeNames() const { return _beforeNames; }
    const std::vector<std::string>& getUsingNames() const { return _usingNames; }
    const std::vector<std::string>& getAfterNames() const { return _afterNames; }
    const std::vector<std::string>& getClickNames() const { return _clickNames; }
    const std::vector<std::string>& getLogicNames() const { return _logicNames; }

    // A new logic of the class named at the index, or null.
    OperateLogic* getLogic(int32_t index);
    void executeEffect(Tool* tool, int32_t index, const std::vector<std::string>& names, bool fromActive);

    bool toolTouchBegin(engine::Touch* touch, engine::Event* event);
    void toolTouchMove(engine::Touch* touch, engine::Event* event);
    void toolTouchEnd(engine::Touch* touch, engine::Event* event);
    void toolTouchCancel(engine::Touch* touch, engine::Event* event);

    void delayToExecuteMoveEffect();
    void stopExecuteMoveEffect(bool markStarted);
    void executeMoveEffect(float elapsed);
    bool isExecuteMove() const { return _started; }
    void setToolInScroll(bool inScroll) { _toolInScroll = inScroll; }
    bool isToolInScroll() const { return _toolInScroll; }
    void toolEnterUse() { _inUse = true; }
    bool isInUse() const { return _inUse; }
    void toolExitUse();
    void toolExit(bool runAfterEffect);

    int32_t getZOrderBase() const { return _zOrderBase; }
    float getDragDistance() const { return _dragDistance; }

    // Leaving the stage ends a press that has started, so its logic gets its touch-up.
    void onExit() override;

private:
    ToolManager() = default;
    bool initManager();
    static int32_t addName(std::vector<std::string>& names, const std::string& name);
    // The one logic touch-up a started press is owed; nothing for a press that never started.
    void endStartedPress(Tool* tool);
    void cancelPendingStart();
    void restoreZOrder(Tool* tool);
    void startUse(bool byDrag);
    bool drivesTouch(engine::Touch* touch) const;

    float _dragDistance = 0.f;
    bool _toolInScroll = false;
    ToolCallback _beginCallback, _moveCallback, _endCallback, _clickCallback;
    ToolPredicate _touchToolPredicate;
    ToolCallback _notUseCallback;
    bool _fromActive = false;
    bool _started = false;
    bool _inUse = true;
    engine::Vector<Tool*> _tools;
    // Held, not borrowed: a callback may clear the manager or change scene in the middle of a step.
    engine::RefPtr<Tool> _activeTool;
    engine::RefPtr<Tool> _currentTool;
    engine::RefPtr<Tool> _savedTool;
    engine::RefPtr<engine::Touch> _touch;  // the touch driving the current tool
    bool _shouldSaveTool = false;
    std::vector<std::string> _defaultNames, _beforeNames, _afterNames, _usingNames, _clickNames;
    std::vector<std::string> _logicNames;
    int32_t _zOrderBase = 0;
    int32_t _savedZOrder = 0;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};
