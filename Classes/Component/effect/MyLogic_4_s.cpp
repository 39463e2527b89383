/*
 * Adds an int form of the index update that also retargets the shown canvas.
 */
#include "MyLogic_4_s.h"

#include "MakeUpPaint.h"
#include "ToolBean.h"

MyLogic_4_s* MyLogic_4_s::createRuntime() { return makeRuntime<MyLogic_4_s>(); }

bool MyLogic_4_s::init() { return true; }

void MyLogic_4_s::touchDown(const engine::Vec2& point) { MakeUpPaint::touchDown(this, point); }

// An overload, not an override: updateIndex(3) lands here, updateIndex(3L) in the base.
void MyLogic_4_s::updateIndex(int index) {
    Logic_10::updateIndex(static_cast<long>(index));
    MakeUpPaint::retarget(this);
}
