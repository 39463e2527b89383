/*
 * Looks up the rectangle under each move's starting point, shows its bone, and then erases the
 * rectangle so that it can't match again.
 */
#include "Logic_5.h"

#include "LogicEvents.h"

Logic_5* Logic_5::createRuntime() { return makeRuntime<Logic_5>(); }

bool Logic_5::init() { return OperateLogic_rect::init(); }

void Logic_5::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    const std::string name = isInRect(previous);
    if (name == kNoRect) return;
    engine::Node* display = nullptr;
    if (findBone(name, &display)) {
        if (display) display->setOpacity(255);
        LogicEvents::post(LogicEvents::kDone, _tool, name);
    }
    // Erased even when the bone wasn't found, so later moves don't repeat the search.
    _namedRects.erase(name);
}
