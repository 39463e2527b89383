/*
 * Removes nodes in timed steps for as long as a touch is held. Touch down starts the repeating
 * check, moves only update the point it reads, and touch end stops it, so nodes go even while the
 * finger rests. addNode supplies the nodes and sets the count that isLogicFinished divides by.
 */
#include "Logic_VerticallyErase.h"

#include "LogicNodes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"

using engine::Vec2;

namespace {
constexpr const char* kSweepKey = "checkBubbles";
}

Logic_VerticallyErase* Logic_VerticallyErase::createRuntime() { return makeRuntime<Logic_VerticallyErase>(); }

bool Logic_VerticallyErase::init() { return OperateLogic::init(); }

void Logic_VerticallyErase::touchDown(const Vec2& point) {
    OperateLogic::touchDown(point);
    _sweepPoint = point;
    LogicNodes::scheduleRepeating(this, kSweepKey, kInterval, [this](float dt) { checkBubbles(dt); });
}

void Logic_VerticallyErase::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    _sweepPoint = current;
}

void Logic_VerticallyErase::touchEnd(const Vec2& point) {
    OperateLogic::touchEnd(point);
    LogicNodes::unschedule(this, kSweepKey);
}

void Logic_VerticallyErase::checkBubbles(float) {
    LogicNodes::sweep(_results, kMostPerStep, 0.2f, [this](engine::Node* n) { return isCrossRect(n, _sweepPoint); });
}

bool Logic_VerticallyErase::isCrossRect(engine::Node* node, const Vec2& point) const {
    engine::Sprite* use = _tool ? _tool->getUseSprite() : nullptr;
    const float width = use ? use->getContentSize().width : 0.f;
    // With an image 200 wide and the point at (500, 800), the band runs from x 400 to 600 and from
    // y 500 to 800. Without a tool or an in-use image the width is 0.
    const engine::Rect band(point.x - width / 2, point.y - kDepth, width, kDepth);
    return band.containsPoint(node->convertToWorldSpace(node->getAnchorPointInPoints()));
}

void Logic_VerticallyErase::addNode(const engine::Vector<engine::Node*>& nodes) {
    _initialCount = static_cast<int64_t>(nodes.size());
    LogicNodes::appendNew(_results, nodes);
}

bool Logic_VerticallyErase::isLogicFinished() const {
    if (_initialCount <= 0) return false;
    const float left = static_cast<float>(_results.size()) / static_cast<float>(_initialCount);
    // With 50 nodes handed in, 20 left give 0.4 and the work goes on; 19 left give 0.38 and it is
    // finished.
    if (!(left < kFinishedBelow)) return false;
    ENGINE_LOGI("%f", static_cast<double>(left));
    return true;
}

void Logic_VerticallyErase::clearResults() { LogicNodes::fadeAway(_results, 0.2f); }
