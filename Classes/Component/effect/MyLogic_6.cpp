/*
 * Paints with guitar colour materials, whose path depends on the index alone.
 */
#include "MyLogic_6.h"

#include "MakeUpPaint.h"
#include "ToolBean.h"

MyLogic_6* MyLogic_6::createRuntime() { return makeRuntime<MyLogic_6>(); }

bool MyLogic_6::init() { return true; }

void MyLogic_6::touchDown(const engine::Vec2& point) { MakeUpPaint::touchDown(this, point); }

void MyLogic_6::dataRefresh() {
    Logic_MakeUp::dataRefresh();
    // Index 4 gives ui/guitar/color_material/4.png; the bean is checked, though the path takes
    // nothing from it.
    if (_data) setUpCanvas(MakeUpPaint::materialPath(_index));
}

void MyLogic_6::updateIndex(long index) {
    Logic_MakeUp::updateIndex(index);
    // Needs no bean, so the path follows the index even before one is set.
    _paintPath = MakeUpPaint::materialPath(_index);
}
