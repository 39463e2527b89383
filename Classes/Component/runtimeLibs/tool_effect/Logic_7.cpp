/*
 * Forwards each touch phase to the base class and then posts the matching event through one
 * helper. The base goes first, so its own handling is finished by the time the event goes out.
 */
#include "Logic_7.h"

#include "LogicEvents.h"
#include "ToolBean.h"

Logic_7* Logic_7::createRuntime() { return makeRuntime<Logic_7>(); }

bool Logic_7::init() { return OperateLogic::init(); }

void Logic_7::post(const char* event) { LogicEvents::postBeanName(event, _tool, _data); }

void Logic_7::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    post(LogicEvents::kBegin);
}

void Logic_7::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    post(LogicEvents::kMove);
}

void Logic_7::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    post(LogicEvents::kDone);
}

void Logic_7::touchClick(const engine::Vec2& point) {
    OperateLogic::touchClick(point);
    post(LogicEvents::kClick);
}
