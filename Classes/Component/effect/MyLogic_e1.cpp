/*
 * Wraps Logic_1's painting so that a running fade is finished before a press or another clear.
 */
#include "MyLogic_e1.h"

#include "LogicCanvas.h"

MyLogic_e1* MyLogic_e1::createRuntime() { return makeRuntime<MyLogic_e1>(); }

bool MyLogic_e1::init() { return true; }

void MyLogic_e1::touchDown(const engine::Vec2& point) {
    LogicCanvas::finishFade(_canvas.get());
    Logic_1::touchDown(point);
}

void MyLogic_e1::touchEnd(const engine::Vec2& point) {
    // OperateLogic's release is called directly, past Logic_1's; the clear then starts the wipe.
    OperateLogic::touchEnd(point);
    clearResults();
}

void MyLogic_e1::clearResults() {
    LogicCanvas::finishFade(_canvas.get());
    Logic_1::clearResults();
}
