/*
 * Moves a mask picture between a tool's use sprite and an eye's skin, with opacity telling on both
 * sides who shows it: 0 is blank, 255 is shown. dataRefresh fills the shared eye record and adds
 * the hit nodes, and touchMove puts a mask on and records its tool. A tap on a hit node posts the
 * click event with the recorded tool; every listening instance gets it, and the one whose own tool
 * matches takes the mask off in maskClicked.
 */
#include "LogicEyeMask_1.h"

#include <vector>

#include "LogicData.h"
#include "LogicEvents.h"
#include "LogicTarget.h"
#include "StringHelper.h"
#include "Tool.h"
#include "ToolBean.h"
#include "ToolManager.h"
#include "engine/2d/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Bone.h"
#include "engine/editor/Skin.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

using engine::Rect;
using engine::Vec2;

namespace {

// An eye's invisible hit node. Leaving the stage means its scene (or the tool manager) went: the
// record it belongs to is reset and both hit nodes go, so they never claim a later scene's
// touches and the record never names that scene's tools.
class EyeHitNode : public engine::Node {
public:
    static EyeHitNode* create() {
        auto* node = new EyeHitNode();
        node->autorelease();
        return node;
    }
    void onExit() override {
        // The reset below removes this node from its parent, which could free it while onExit is
        // still running.
        engine::RefPtr<engine::Node> keep(this);
        engine::Node::onExit();
        const LogicEyeMask_1::EyeRecord& eyes = LogicEyeMask_1::eyeRecord();
        // A node no longer in the record does nothing here. The reset empties the record before it
        // removes the nodes, so the onExit calls it causes end at this test.
        if (eyes._leftHitNode.get() == this || eyes._rightHitNode.get() == this) LogicEyeMask_1::resetEyeRecord();
    }
};

// The node's content rectangle in the space of another node (through world space): every scale,
// turn and anchor of both chains applied.
Rect boxIn(const engine::Node* node, const engine::Node* space) {
    const engine::Size size = node->getContentSize();
    const Vec2 corners[] = {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // All four corners are needed because a turned box can have its extremes at any of them: 100 x
    // 40 turned by 90 degrees becomes 40 x 100.
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = space->convertToNodeSpace(node->convertToWorldSpace(corners[i]));
        // The first corner seeds all four bounds. Starting from 0 instead, a box from x = 50 to 90
        // would come out as 0 to 90.
        if (i == 0 || p.x < minX) minX = p.x;
        if (i == 0 || p.y < minY) minY = p.y;
        if (i == 0 || p.x > maxX) maxX = p.x;
        if (i == 0 || p.y > maxY) maxY = p.y;
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool holds(const Rect& rect, const Vec2& p) {
    return p.x >= rect.getMinX() && p.x <= rect.getMaxX() && p.y >= rect.getMinY() && p.y <= rect.getMaxY();
}

}  // namespace

LogicEyeMask_1* LogicEyeMask_1::createRuntime() { return makeRuntime<LogicEyeMask_1>(); }

LogicEyeMask_1::~LogicEyeMask_1() { removeMaskListener(); }

bool LogicEyeMask_1::init() { return true; }

LogicEyeMask_1::EyeRecord& LogicEyeMask_1::eyeRecord() {
    static EyeRecord record;
    return record;
}

void LogicEyeMask_1::resetEyeRecord() {
    EyeRecord& eyes = eyeRecord();
    // Taken out first: removing a hit node from the stage resets the record again.
    engine::RefPtr<engine::Node> left(eyes._leftHitNode.get());
    engine::RefPtr<engine::Node> right(eyes._rightHitNode.get());
    // Both eyes are cleared together, even when only one hit node has gone.
    eyes = EyeRecord();
    if (left) left->removeFromParent();
    if (right) right->removeFromParent();
}

void LogicEyeMask_1::removeMaskListener() {
    if (!_maskListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_maskListener);
    _maskListener = nullptr;
}

void LogicEyeMask_1::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!_data) return;
    _armature = LogicTarget::resolveArmature(_data, false);
    if (_armature) {
        std::vector<std::string> names;
        StringHelper::splitWithForm(_data->boneName, names);
        EyeRecord& eyes = eyeRecord();
        // A record whose hit nodes went with their manager is stale: built again here.
        if (!eyes._leftBoneName.empty() && !eyes._leftHitNode.get()) resetEyeRecord();
        if (!eyes._rightBoneName.empty() && !eyes._rightHitNode.get()) resetEyeRecord();
        for (int side = 0; side < 2; ++side) {
            const bool isLeft = side == 0;
            std::string& name = isLeft ? eyes._leftBoneName : eyes._rightBoneName;
            // An eye that an earlier instance recorded is kept, so only one hit node is made for
            // it. With a single bone name the right eye stays unset.
            if (!name.empty() || names.size() <= static_cast<size_t>(side)) continue;
            engine::Bone* bone = _armature->getBone(names[side]);
            // The name is stored only after this test, so an eye without a display stays unset and
            // a later refresh can try again.
            if (!bone || !bone->getDisplayRenderNode()) continue;
            name = names[side];
            (isLeft ? eyes._leftBoundingBox : eyes._rightBoundingBox) = getBoundingBox(bone, isLeft);
        }
    }
    // Without this, a second refresh would leave two listeners and each tap would be handled
    // twice.
    removeMaskListener();
    _maskListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kMaskClickEvent, [this](engine::EventCustom* event) { maskClicked(event); });
}

Rect LogicEyeMask_1::getBoundingBox(engine::Bone* bone, bool isLeft) {
    engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    ToolManager* manager = ToolManager::getInstance();
    if (!display) return Rect();
    // The eye as it shows on screen, whatever the armature's scale or the manager's place.
    const Rect box = boxIn(display, manager);
    EyeHitNode* node = EyeHitNode::create();
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setContentSize(box.size);
    node->setPosition(Vec2(box.getMidX(), box.getMidY()));
    // The manager owns the node from here on; the record holds it only weakly, which lets
    // dataRefresh notice that it has gone.
    manager->addChild(node, kHitZOrder);
    (isLeft ? eyeRecord()._leftHitNode : eyeRecord()._rightHitNode) = node;
    registerEvent(node, node->getBoundingBox(), isLeft);
    return node->getBoundingBox();
}

void LogicEyeMask_1::registerEvent(engine::Node* node, const Rect& rect, bool isLeft) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A claimed touch still goes on to other listeners, so an eye's hit node does not block what
    // lies beneath it.
    listener->setSwallowTouches(false);
    engine::WeakPtr<engine::Node> weak(node);
    // The rectangle is a copy in the parent's space. Converting the touch into that space at each
    // test follows a move of the manager, but not a later move of the eye.
    auto inside = [weak, rect](engine::Touch* touch) {
        engine::Node* hit = weak.get();
        engine::Node* parent = hit ? hit->getParent() : nullptr;
        return parent && holds(rect, parent->convertToNodeSpace(touch->getLocation()));
    };
    listener->onTouchBegan = [inside](engine::Touch* touch, engine::Event*) { return inside(touch); };
    listener->onTouchEnded = [inside, isLeft](engine::Touch* touch, engine::Event*) {
        if (!inside(touch)) return;
        const EyeRecord& eyes = eyeRecord();
        // The tool is looked up when the touch ends, not when the listener is made, so it is the
        // one on the eye at that moment. For a bare eye it is null, and maskClicked ignores the
        // event.
        LogicData data(isLeft ? eyes._leftTool.get() : eyes._rightTool.get(),
                       isLeft ? eyes._leftBoneName : eyes._rightBoneName);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kMaskClickEvent, &data);
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

std::string LogicEyeMask_1::isInRect(const Vec2& worldPoint) {
    const EyeRecord& eyes = eyeRecord();
    // The rectangles are in the hit nodes' parent space (the tool manager's).
    auto test = [&worldPoint](const engine::WeakPtr<engine::Node>& hit, const Rect& rect) {
        engine::Node* node = hit.get();
        engine::Node* parent = node ? node->getParent() : nullptr;
        return parent && holds(rect, parent->convertToNodeSpace(worldPoint));
    };
    if (!eyes._leftBoneName.empty() && test(eyes._leftHitNode, eyes._leftBoundingBox)) return eyes._leftBoneName;
    if (!eyes._rightBoneName.empty() && test(eyes._rightHitNode, eyes._rightBoundingBox)) return eyes._rightBoneName;
    return kNoRect;
}

void LogicEyeMask_1::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (!_tool || !_armature) return;
    const std::string name = isInRect(previous);
    engine::Sprite* use = _tool->getUseSprite();
    if (name == kNoRect || !use || use->getOpacity() == 0) return;  // its mask is on an eye already
    engine::Bone* bone = _armature->getBone(name);
    auto* skin = bone ? dynamic_cast<engine::Skin*>(bone->getDisplayRenderNode()) : nullptr;
    // Only a fully blank skin takes a mask, so an eye that already wears one is not overwritten.
    if (!skin || skin->getOpacity() != 0) return;  // not a bare eye
    // The skin carries the tool's name along with the picture; maskClicked gives it back to the
    // tool from there.
    skin->setName(_tool->getName());
    if (engine::SpriteFrame* frame = use->getSpriteFrame()) skin->setSpriteFrame(frame);
    skin->setOpacity(255);
    // This also ends the drag's work: the opacity test above turns away later moves until the mask
    // is off again.
    use->setOpacity(0);
    EyeRecord& eyes = eyeRecord();
    if (name == eyes._leftBoneName)
        eyes._leftTool = _tool;
    else if (name == eyes._rightBoneName)
        eyes._rightTool = _tool;
    // Posted last, so listeners find the skin, the use sprite and the record already updated.
    LogicEvents::post(LogicEvents::kDone, _tool, name);
}

void LogicEyeMask_1::maskClicked(engine::EventCustom* event) {
    const auto* data = event ? static_cast<const LogicData*>(event->getUserData()) : nullptr;
    if (!data || data->name == kNoRect || !data->tool || data->tool != _tool || !_armature) return;
    const std::string name = data->name;  // the record may change while the after effect runs
    // Keeps the tool alive through the after effect, which may drop other references to it. Past
    // that call only locals are used, no members of this logic.
    engine::RefPtr<Tool> tool(_tool);
    engine::Bone* bone = _armature->getBone(name);
    auto* skin = bone ? dynamic_cast<engine::Skin*>(bone->getDisplayRenderNode()) : nullptr;
    if (!skin || skin->getOpacity() != 255) return;  // not a masked eye
    const engine::Size size = skin->getContentSize();
    // The skin's centre goes through world space into the tool's space, since skin and tool sit in
    // different node chains. A skin of 80 x 40 starts from the point (40, 20).
    const Vec2 over = tool->convertToNodeSpace(skin->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    skin->setOpacity(0);
    tool->setName(skin->getName());
    if (engine::Sprite* use = tool->getUseSprite()) {
        use->setPosition(over);
        use->setOpacity(255);
    }
    EyeRecord& eyes = eyeRecord();
    // Cleared only while the record still names this tool, so another tool's entry is left alone,
    // and before the after effect runs, which thus finds the eye free.
    if (name == eyes._leftBoneName && eyes._leftTool.get() == tool.get()) eyes._leftTool.reset();
    if (name == eyes._rightBoneName && eyes._rightTool.get() == tool.get()) eyes._rightTool.reset();
    ToolManager* manager = ToolManager::getInstance();
    manager->executeEffect(tool.get(), tool->getAfterState(), manager->getAfterNames(), manager->isActive(tool.get()));
    LogicEvents::post(LogicEvents::kDone, tool.get(), name);
}
