/*
 * Builds picture paths and prepares the bone's canvas for the painting logics, which call in from
 * their own press and index handlers.
 */
#include "MakeUpPaint.h"

#include "LogicCanvas.h"
#include "Logic_10.h"
#include "SmearBone.h"
#include "ToolBean.h"

std::string MakeUpPaint::typedPath(const std::string& folder, int type, long index) {
    return "makeup/" + folder + "/" + std::to_string(type) + "/" + std::to_string(index) + ".png";
}

std::string MakeUpPaint::materialPath(long index) {
    return std::string(kGuitarMaterials) + "/" + std::to_string(index) + ".png";
}

void MakeUpPaint::touchDown(Logic_10* logic, const engine::Vec2& point) {
    LogicCanvas::finishFade(logic->getCanvas());
    // The qualified call bypasses virtual dispatch: the logics' overrides call this function, so a
    // virtual call would recurse without end.
    logic->Logic_10::touchDown(point);
    // Fetched after the base's press, so the brush goes to the canvas the logic holds by then.
    SmearBone* canvas = logic->getCanvas();
    if (canvas && logic->getData()) canvas->setPaint(logic->getData()->brushPath, SmearNode::PAINT);
}

void MakeUpPaint::retarget(Logic_10* logic) {
    SmearBone* canvas = logic->getCanvas();
    if (LogicCanvas::isShown(canvas)) canvas->setTarget(logic->getPaintPath());
}
