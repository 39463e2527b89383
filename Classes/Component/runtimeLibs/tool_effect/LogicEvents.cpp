/*
 * Wraps a tool and a name in a local LogicData and hands its address to the director's dispatcher,
 * so listeners must not keep the pointer.
 */
#include "LogicEvents.h"

#include "LogicData.h"
#include "ToolBean.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"

void LogicEvents::post(const std::string& event, Tool* tool, const std::string& name) {
    LogicData data(tool, name);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, &data);
}

void LogicEvents::postBeanName(const std::string& event, Tool* tool, const ToolBean* bean) {
    post(event, tool, bean ? bean->boneName : std::string());
}
