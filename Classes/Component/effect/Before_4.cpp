/*
 * Makes its own Touch from the current one's id and view position, and sends the event only after
 * every guard has passed.
 */
#include "Before_4.h"

#include "EffectShapes.h"
#include "LogicData.h"
#include "Tool.h"
#include "engine/2d/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

Before_4* Before_4::createRuntime() { return makeRuntime<Before_4>(); }

void Before_4::execute(Tool* tool, bool fromActive) {
    engine::Touch* current = tool->getCurrentTouch();
    if (!current) return;
    // adoptRef takes over the reference that new created, so each return path below releases the
    // Touch.
    engine::RefPtr<engine::Touch> touch(new engine::Touch(), engine::adoptRef);
    const engine::Vec2 view = current->getLocationInView();
    touch->setTouchInfo(current->getId(), view.x, view.y);
    if (!fromActive) return;
    if (tool->isTouchTool(touch.get())) return;
    if (!EffectShapes::isActive(tool)) return;
    // Nobody listens; the event is delivered and that is all.
    LogicData data(tool, "false");
    // data is a local, so the pointer passed here is good only until this method returns.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("test", &data);
}
