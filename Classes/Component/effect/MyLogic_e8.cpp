/*
 * Fades bones as Logic_8 does, with its own step count and larger touch rectangles.
 */
#include "MyLogic_e8.h"

MyLogic_e8* MyLogic_e8::createRuntime() { return makeRuntime<MyLogic_e8>(); }

// An inherited member, so it cannot go in the initialiser list.
MyLogic_e8::MyLogic_e8() { _rubsPerStep = kFastRubsPerStep; }

bool MyLogic_e8::init() { return Logic_8::init(); }

void MyLogic_e8::dataRefresh() {
    OperateLogic::dataRefresh();
    takeRects([](engine::Armature* armature, engine::Bone* bone, engine::Rect& rect) {
        if (!displayRect(armature, bone, rect)) return false;
        // The size grows along with the shift: x 100, width 40 becomes x 40, width 140, so the
        // right edge goes from 140 to 180. The top edge stays, since 50 is both subtracted and
        // added.
        rect.origin.x -= 60.f;
        rect.origin.y -= 50.f;
        rect.size.width += 100.f;
        rect.size.height += 50.f;
        return true;
    });
}
