#include "LogicEvents.h"

#include "LogicData.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"

void LogicEvents::post(const std::string& event, Tool* tool, const std::string& name) {
    LogicData data(tool, name);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, &data);
}
