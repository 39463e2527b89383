#pragma once
#include <string>

#include "engine/base/Geometry.h"

class Logic_10;

// What the make-up painting logics share over the index-driven painting base: the picture paths
// they build and the press that sets the bean's brush again. The canvas is shared by every tool
// that paints its bone, so another tool (a remover) may have left another brush or erase mode.
class MakeUpPaint {
public:
    static constexpr const char* kGuitarMaterials = "ui/guitar/color_material";

    // makeup/<folder>/<type>/<index>.png.
    static std::string typedPath(const std::string& folder, int type, long index);
    // ui/guitar/color_material/<index>.png.
    static std::string materialPath(long index);

    // The family's press: a running fade ends first, then the base's press, then the canvas gets
    // the bean's brush in paint mode again.
    static void touchDown(Logic_10* logic, const engine::Vec2& point);
    // The canvas the bone shows takes the logic's current picture at once (mid-stroke too).
    static void retarget(Logic_10* logic);
};
