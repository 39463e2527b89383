/*
 * Visits a node's children, its own drawing and an extra target, wrapped in the grid's beforeDraw
 * and afterDraw when the grid is active. The transform is worked out once and shared by everything
 * drawn and by both grid calls.
 */
#include "engine/effects/NodeGrid.h"

#include "engine/2d/Director.h"

namespace engine {

NodeGrid* NodeGrid::create() { return createObject<NodeGrid>(); }

NodeGrid* NodeGrid::create(const Rect& gridRect) {
    NodeGrid* node = createObject<NodeGrid>();
    if (node) node->setGridRect(gridRect);
    return node;
}

Rect NodeGrid::getGridRect() const {
    // A rectangle with a zero or negative side counts as not given.
    if (_gridRect.size.width > 0.f && _gridRect.size.height > 0.f) return _gridRect;
    if (_contentSize.width > 0.f && _contentSize.height > 0.f) return Rect(Vec2::ZERO, _contentSize);
    return Rect(Vec2::ZERO, Director::getInstance()->getWinSize());
}

void NodeGrid::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    RefPtr<Grid3D> grid = _grid;  // a child's draw may replace the grid
    // Decided once, so that afterDraw matches beforeDraw even if a child switches the grid off
    // while drawing.
    const bool throughGrid = renderer && grid && grid->isActive();
    const Mat4 world = _modelViewTransform;
    if (throughGrid) grid->beforeDraw(renderer, world);

    sortAllChildren();
    Director* director = Director::getInstance();
    director->pushMatrix(MatrixStackType::MODELVIEW);
    director->loadMatrix(MatrixStackType::MODELVIEW, world);
    size_t i = 0;
    // Children with negative order go behind the node's own drawing; the second loop carries on
    // from the same index.
    for (; i < _children.size(); ++i) {
        Node* child = _children.data()[i];
        if (child->getLocalZOrder() >= 0) break;
        child->visit(renderer, world, flags);
    }
    if (renderer) draw(renderer, world, flags);
    for (; i < _children.size(); ++i) _children.data()[i]->visit(renderer, world, flags);
    // A target that is a child was already visited in the loops above.
    if (_gridTarget && _gridTarget->getParent() != this) _gridTarget->visit(renderer, world, flags);
    director->popMatrix(MatrixStackType::MODELVIEW);

    if (throughGrid) grid->afterDraw(renderer, world);
}

}  // namespace engine
