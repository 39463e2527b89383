#include "Polygon.h"

#include "engine/base/Log.h"

namespace rigFramework {

engine::Vec2 Polygon::getVectAt(int index) const {
    if (index < 0 || index >= getVecNum()) {
        ENGINE_ASSERT(false, "Polygon::getVectAt ==> index out of range");
        return engine::Vec2();
    }
    return _points[static_cast<size_t>(index)];
}

void Polygon::drawWith(const LineDrawer& drawLine) const {
    if (_points.size() < 2 || !drawLine) return;
    drawLine(_points.back(), _points.front());
    for (size_t i = 0; i + 1 < _points.size(); ++i) drawLine(_points[i], _points[i + 1]);
}

}  // namespace rigFramework
