#include "Logic_11_Remover.h"

#include "LogicEvents.h"
#include "ToolBean.h"

Logic_11_Remover* Logic_11_Remover::createRuntime() { return makeRuntime<Logic_11_Remover>(); }

bool Logic_11_Remover::init() { return true; }

void Logic_11_Remover::brushWithPaintType() {
    if (!_data) return;
    for (SmearBone* canvas : _scribbles) canvas->setPaint(_data->brushPath, _paintType);
}

void Logic_11_Remover::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    dropUnshownScribbles();
    addScibbleNodeByName();
    brushWithPaintType();
    LogicEvents::postBeanName(LogicEvents::kBegin, _tool, _data);
}

void Logic_11_Remover::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    // A canvas its bone replaced since the press is swapped here with the remover's own brush;
    // the base would take the new one erasing, whatever the paint type.
    const size_t kept = _scribbles.size();
    dropUnshownScribbles();
    if (_scribbles.size() != kept) {
        addScibbleNodeByName();
        brushWithPaintType();
    }
    Logic_11::touchMove(previous, current);
}

void Logic_11_Remover::clearScribbleNodes() {
    _scribbles.clear();
    _scribbleBones.clear();
}

void Logic_11_Remover::setPendingBoneNames(const std::vector<std::string>& names) {
    _pending.clear();
    addPending(names);
}
