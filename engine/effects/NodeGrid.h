#pragma once
#include "engine/effects/Grid3D.h"
#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"

namespace engine {

// A node whose children, and its target, are drawn through a grid while the grid is active:
// first into the grid's texture, then onto the grid's mesh, which grid actions deform. The target
// may be one of its children (drawn once) or any node (drawn as if it were a child). Without an
// active grid everything draws as usual.
class NodeGrid : public Node {
public:
    static NodeGrid* create();
    static NodeGrid* create(const Rect& gridRect);

    void setTarget(Node* target) { _gridTarget = target; }
    Node* getTarget() const { return _gridTarget; }
    void setGrid(Grid3D* grid) { _grid = grid; }
    Grid3D* getGrid() const { return _grid; }
    // The part of the node's space the grid covers: the given rectangle, else the content
    // rectangle, else the window.
    void setGridRect(const Rect& rect) { _gridRect = rect; }
    Rect getGridRect() const;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    RefPtr<Grid3D> _grid;
    RefPtr<Node> _gridTarget;
    Rect _gridRect;
};

}  // namespace engine
