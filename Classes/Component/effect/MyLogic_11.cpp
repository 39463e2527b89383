/*
 * Ends each stroke by setting the erasing brush again before the done event is posted.
 */
#include "MyLogic_11.h"

#include "LogicEvents.h"

MyLogic_11* MyLogic_11::createRuntime() { return makeRuntime<MyLogic_11>(); }

bool MyLogic_11::init() { return true; }

void MyLogic_11::touchEnd(const engine::Vec2& point) {
    // Calls OperateLogic's release directly, past Logic_11's.
    OperateLogic::touchEnd(point);
    eraseWithBeanBrush();
    LogicEvents::postBeanName(LogicEvents::kDone, _tool, _data);
}
