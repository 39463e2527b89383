/*
 * Paints make-up through the shared press; an index given as an int also reaches the shown canvas
 * at once.
 */
#include "MyLogic_4_s_alpha.h"

#include "MakeUpPaint.h"
#include "ToolBean.h"

MyLogic_4_s_alpha* MyLogic_4_s_alpha::createRuntime() { return makeRuntime<MyLogic_4_s_alpha>(); }

bool MyLogic_4_s_alpha::init() { return true; }

void MyLogic_4_s_alpha::touchDown(const engine::Vec2& point) { MakeUpPaint::touchDown(this, point); }

void MyLogic_4_s_alpha::updateIndex(int index) {
    // The base stores the index before the canvas is retargeted.
    Logic_10::updateIndex(static_cast<long>(index));
    MakeUpPaint::retarget(this);
}
