/*
 * Adds up the length of moves that start over a rectangle and turns the share still left into the
 * opacity of the bone under the tool.
 */
#include "Logic_CalcDistance.h"

#include "LogicEvents.h"
#include "ToolBean.h"

Logic_CalcDistance* Logic_CalcDistance::createRuntime() { return makeRuntime<Logic_CalcDistance>(); }

bool Logic_CalcDistance::init() { return OperateLogic_rect::init(); }

void Logic_CalcDistance::dataRefresh() {
    OperateLogic_rect::dataRefresh();
    if (!_data) return;
    _distance = 0.f;
    // Zero means not set; a distance set before the refresh is kept.
    if (_monitorDistance == 0) _monitorDistance = kDefaultMonitorDistance;
}

void Logic_CalcDistance::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    const std::string name = isInRect(previous);
    if (name == kNoRect) return;
    // One sum serves all rectangles, and a move counts in full even if it ends outside.
    _distance += previous.distance(current);
    engine::Node* display = nullptr;
    if (!findBone(name, &display) || !display) return;
    if (isLogicDone()) {
        display->setOpacity(0);
        return;
    }
    // The check above keeps this above 0 and at most 1, so the product fits uint8_t: 1000 of 5000
    // leaves 0.8, an opacity of 204.
    const double left = 1.0 - static_cast<double>(_distance) / _monitorDistance;
    display->setOpacity(static_cast<uint8_t>(left * 255));
    LogicEvents::postBeanName(LogicEvents::kMove, _tool, _data);
}
