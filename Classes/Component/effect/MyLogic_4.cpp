/*
 * Paints make-up through the shared press and passes a new index on to the shown canvas.
 */
#include "MyLogic_4.h"

#include "MakeUpPaint.h"
#include "ToolBean.h"

MyLogic_4* MyLogic_4::createRuntime() { return makeRuntime<MyLogic_4>(); }

bool MyLogic_4::init() { return true; }

void MyLogic_4::touchDown(const engine::Vec2& point) { MakeUpPaint::touchDown(this, point); }

void MyLogic_4::updateIndex(long index) {
    // Runs first so that retarget reads the new index's picture.
    Logic_10::updateIndex(index);
    MakeUpPaint::retarget(this);
}
