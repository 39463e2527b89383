/*
 * Paints make-up from a picture chosen by type and index. A refresh sets up the canvas with the
 * typed path; a later index rebuilds that path and passes it to the shown canvas.
 */
#include "Logic_10_Type.h"

#include "MakeUpPaint.h"
#include "ToolBean.h"

Logic_10_Type* Logic_10_Type::createRuntime() { return makeRuntime<Logic_10_Type>(); }

bool Logic_10_Type::init() { return true; }

void Logic_10_Type::dataRefresh() {
    // Goes straight to Logic_MakeUp, past Logic_10, because the canvas needs the typed path.
    Logic_MakeUp::dataRefresh();
    if (_data) setUpCanvas(MakeUpPaint::typedPath(_data->targetPath, _type, _index));
}

void Logic_10_Type::touchDown(const engine::Vec2& point) {
    MakeUpPaint::touchDown(this, point);
}

void Logic_10_Type::updateIndex(long index) {
    Logic_MakeUp::updateIndex(index);
    if (!_data) return;
    // With folder "eye", type 1 and index 3 this gives makeup/eye/1/3.png. It is stored before
    // retarget, which reads the logic's path.
    _paintPath = MakeUpPaint::typedPath(_data->targetPath, _type, _index);
    MakeUpPaint::retarget(this);
}
