/*
 * Draws closed polygon outlines through a replaceable line function and, separately, measures the
 * world-space box of a node tree. The installed line function is shared by all polygons.
 */
#include "Polygon.h"

#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/2d/DrawPrimitives.h"

namespace rigFramework {

engine::Vec2 Polygon::getVectAt(int index) const {
    ENGINE_CHECK(index >= 0 && index < getVecNum(), "Polygon::getVectAt ==> index out of range", engine::Vec2());
    return _points[static_cast<size_t>(index)];
}

namespace {
Polygon::LineDrawer& lineDrawer() {
    // Initialised on first use, so it is ready even for calls made during static initialisation.
    static Polygon::LineDrawer drawer = engine::DrawPrimitives::drawLine;
    return drawer;
}
}  // namespace

void Polygon::setLineDrawer(LineDrawer drawLine) {
    lineDrawer() = drawLine ? std::move(drawLine) : LineDrawer(engine::DrawPrimitives::drawLine);
}

void Polygon::draw() const { drawWith(lineDrawer()); }

void Polygon::drawWith(const LineDrawer& drawLine) const {
    if (_points.size() < 2 || !drawLine) return;
    // The closing edge comes first: points 0, 1, 2 give 2-0, 0-1, 1-2. Two points give the same
    // segment in both directions.
    drawLine(_points.back(), _points.front());
    for (size_t i = 0; i + 1 < _points.size(); ++i) drawLine(_points[i], _points[i + 1]);
}

}  // namespace rigFramework

engine::Rect GameUtils::getNodeTextureBoundingBox(engine::Node* node) {
    ENGINE_CHECK(node != nullptr, "GameUtils::getNodeTextureSize ==> node cannot be nullptr", engine::Rect::ZERO);
    engine::Rect box = node->getBoundingBox();
    box.origin = node->convertToWorldSpace(engine::Vec2::ZERO);
    const bool isLayer = dynamic_cast<engine::Layer*>(node) != nullptr;
    for (engine::Node* child : node->getChildren()) {
        engine::Rect childBox = getNodeTextureBoundingBox(child);
        // A full-screen layer does not count with its own size.
        if (isLayer && box.size == engine::Director::getInstance()->getWinSize()) box.size = engine::Size::ZERO;
        // An empty box takes the child's origin first; otherwise the union could stretch to the
        // node's own position, where nothing is covered.
        if (box.size == engine::Size::ZERO) box.origin = childBox.origin;
        box = box.unionWithRect(childBox);
    }
    return box;
}
