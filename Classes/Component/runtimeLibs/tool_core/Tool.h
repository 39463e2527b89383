#pragma once
#include <bitset>
#include <functional>
#include <map>
#include <string>

#include "ToolBean.h"
#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

class OperateLogic;

// One draggable instrument of a styling module (brush, sponge, comb, lipstick): three images of
// itself (resting, picked up, in use at z 10, 20 and 30), the points on the in-use image where the
// finger holds it, where it acts and where its particle shows, the indexes of its five effects and
// its logic in the tool manager's name lists, the logic itself with its bean, the remaining table
// columns, and a 10 x 10 coverage grid over a rectangle. The tool manager drives it; it handles no
// touches itself.
class Tool : public engine::Node {
public:
    using PrecentDelegate = std::function<void(Tool*, float)>;

    static constexpr int kNormalZOrder = 10;
    static constexpr int kSelectZOrder = 20;
    static constexpr int kUseZOrder = 30;
    static constexpr int kTopZOrder = 1000;  // hit-testable children at or above never take part
    static constexpr int kGridSide = 10;
    static constexpr int kCellCount = kGridSide * kGridSide;
    static constexpr float kMoveUseDuration = 0.3f;

    static Tool* create(const std::string& normal, const std::string& select, const std::string& use);
    ~Tool() override;
    bool initTool(const std::string& normal, const std::string& select, const std::string& use);

    // --- images ------------------------------------------------------------------------
    void updateNormalImg(const std::string& path);
    void updateUseImg(const std::string& path);
    engine::Sprite* getNormalSprite() const { return _normalSprite; }
    engine::Sprite* getSelectSprite() const { return _selectSprite; }
    engine::Sprite* getUseSprite() const { return _useSprite; }
    void saveOriginPos();
    const engine::Vec2& getOriginDefault() const { return _originDefault; }
    const engine::Vec2& getOriginSelect() const { return _originSelect; }
    const engine::Vec2& getOriginUse() const { return _originUse; }
    // Stops every action of the tool and its sprites; an effect stopped this way never clears its
    // lock, so the lock is released here.
    void stopToolAction();
    // Leaving the scene stops the tool's animations: their end calls never run on a tool that went.
    void onExit() override;
    void moveUseToTouchPos(bool animated);
    void addSlefChild(engine::Node* node, bool hitTestable);
    const engine::Vector<engine::Node*>& getHitTestableChildren() const { return _selfChildren; }
    void onPressStateChangedToPressed();
    void onPressStateChangedToNormal();

    // --- points ------------------------------------------------------------------------
    void setDragPoint(const engine::Vec2& point);
    const engine::Vec2& getDragPoint() const { return _dragPoint; }
    void setResponsePoint(const engine::Vec2& point);
    const engine::Vec2& getResponsePoint() const { return _responsePoint; }
    const engine::Vec2& getResponseOffset() const { return _responseOffset; }
    engine::Vec2 getUseOffset(const engine::Vec2& point) const;
    void setActionPoint(const engine::Vec2& point);
    const engine::Vec2& getActionPoint() const { return _actionPoint; }
    engine::Vec2 getReponsePos() const;
    engine::Vec2 getActionPos() const;

    // --- tag, state, logic, data -------------------------------------------------------
    void setToolTag(const std::string& tag);
    std::string getToolTag() const { return _toolTag; }
    void setDefaultState(int32_t i) { _defaultState = i; }
    void setBeforeState(int32_t i) { _beforeState = i; }
    void setUsingState(int32_t i) { _usingState = i; }
    void setAfterState(int32_t i) { _afterState = i; }
    void setClickState(int32_t i) { _clickState = i; }
    void setLogicCode(int32_t i) { _logicCode = i; }
    int32_t getDefaultState() const { return _defaultState; }
    int32_t getBeforeState() const { return _beforeState; }
    int32_t getUsingState() const { return _usingState; }
    int32_t getAfterState() const { return _afterState; }
    int32_t getClickState() const { return _clickState; }
    int32_t getLogicCode() const { return _logicCode; }
    void setEnable(bool enabled) { _enabled = enabled; }
    bool isEnable() const { return _enabled; }
    void setActionLock(bool locked) { _actionLock = locked; }
    bool isActionLock() const { return _actionLock; }
    void setCurrentTouch(engine::Touch* touch);
    engine::Touch* getCurrentTouch() const { return _currentTouch.get(); }
    engine::Node* getHitNode() const { return _hitNode.get(); }
    void refreshLogic(int32_t index);
    OperateLogic* getLogic() const { return _logic.get(); }
    void setLogicData(const ToolBean& bean);
    ToolBean* getToolBean() { return &_bean; }
    std::string getBoneName() const { return _bean.boneName; }
    void insertConfigData(const std::string& name, const std::string& value) { _config[name] = value; }
    std::string getConfigData(const std::string& name) const;
    bool isContainConfigData(const std::string& name) const { return _config.count(name) != 0; }
    const std::map<std::string, std::string>& getConfigMap() const { return _config; }

    // --- touch and logic relays (the tool manager calls them) ---------------------------
    bool toolTouchBegin(engine::Touch* touch, engine::Event* event);
    void toolTouchMove(engine::Touch* touch, engine::Event* event);
    void toolTouchEnd(engine::Touch* touch, engine::Event* event);
    bool isTouchTool(engine::Touch* touch);
    engine::Node* isTouchSelfChildren(const engine::Vec2& point, int lowZ, int highZ) const;
    static bool isInNode(const engine::Node* node, const engine::Vec2& point);
    void executeLogicDown();
    void executeLogicMove(engine::Touch* touch);
    void executeLogicUp();
    void executeLogicClick();

    // --- coverage ----------------------------------------------------------------------
    // Resets the cells, not the count: a scene may move the rectangle during one use.
    void setPrecentRect(const engine::Rect& rect);
    const engine::Rect& getPrecentRect() const { return _precentRect; }
    void precentDown() {}
    void precentMove();
    void precentEnd();
    virtual bool getPrecentEnable() const { return _precentEnable; }
    virtual void setPrecentEnable(bool enabled) { _precentEnable = enabled; }
    virtual int32_t getPrecentCount() const { return _precentCount; }
    virtual void setPrecentCount(int32_t count) { _precentCount = count; }
    virtual engine::Size getPerCellSize() const { return _perCellSize; }
    virtual void setPerCellSize(const engine::Size& size) { _perCellSize = size; }
    virtual PrecentDelegate getPrecentDelegate() const { return _precentDelegate; }
    virtual void setPrecentDelegate(const PrecentDelegate& d) { _precentDelegate = d; }
    virtual engine::Vec2 getPositionAfterAnimation() const { return _positionAfterAnimation; }
    virtual void setPositionAfterAnimation(const engine::Vec2& p) { _positionAfterAnimation = p; }

protected:
    Tool();

private:
    engine::Vec2 useSpritePointToWorld(const engine::Vec2& fraction) const;
    void placeUseAt(const engine::Vec2& worldLocation);

    engine::Sprite* _normalSprite = nullptr;  // children: the tool keeps them
    engine::Sprite* _selectSprite = nullptr;
    engine::Sprite* _useSprite = nullptr;
    engine::Vec2 _originDefault, _originSelect, _originUse;
    engine::Vector<engine::Node*> _selfChildren;
    engine::RefPtr<engine::Node> _hitNode;
    // Held: the engine's touch input drops a touch when its finger lifts, while the tool keeps it
    // as the last driving touch.
    engine::RefPtr<engine::Touch> _currentTouch;
    bool _enabled = true;
    bool _actionLock = false;
    engine::Vec2 _dragPoint;
    engine::Vec2 _responsePoint{0.5f, 0.5f};
    engine::Vec2 _actionPoint;
    std::string _toolTag;
    engine::Vec2 _responseOffset;
    int32_t _defaultState = 0, _beforeState = 0, _usingState = 0, _afterState = 0, _clickState = 0;
    int32_t _logicCode = 0;
    engine::RefPtr<OperateLogic> _logic;
    ToolBean _bean;
    std::map<std::string, std::string> _config;
    engine::Rect _precentRect;
    std::bitset<kCellCount> _cells;
    bool _hasCells = false;
    bool _precentEnable = false;
    int32_t _precentCount = 0;
    engine::Size _perCellSize;
    PrecentDelegate _precentDelegate;
    engine::Vec2 _positionAfterAnimation;
};
