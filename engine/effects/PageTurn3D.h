#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/effects/Grid3D.h"
#include "engine/base/RefPtr.h"

namespace engine {

class NodeGrid;

// An action that deforms the grid of a NodeGrid. Starting it gives the node an active grid of
// the action's size (the node's own when it already has one of that size) over the node's grid
// rectangle. The grid stays active, showing the last frame, after the action ends. On any other
// node the action does nothing (logged).
class Grid3DAction : public ActionInterval {
public:
    bool initWithDuration(float duration, const Size& gridSize);
    void startWithTarget(Node* target) override;

    const Size& getGridSize() const { return _gridSize; }
    Grid3D* getGrid() const { return _grid; }
    Vec3 getVertex(const Vec2& pos) const { return _grid ? _grid->getVertex(pos) : Vec3(); }
    Vec3 getOriginalVertex(const Vec2& pos) const { return _grid ? _grid->getOriginalVertex(pos) : Vec3(); }
    void setVertex(const Vec2& pos, const Vec3& vertex) {
        if (_grid) _grid->setVertex(pos, vertex);
    }

protected:
    Size _gridSize;
    RefPtr<Grid3D> _grid;
};

// A page turned over from its bottom-right corner towards its top-left one: a fold line crosses
// the page diagonally, the part beyond it rolls around a cylinder of radius diagonal / 16 and lies
// back, face down, over the rest. At the end the whole page has turned off its rectangle.
class PageTurn3D : public Grid3DAction {
public:
    static PageTurn3D* create(float duration, const Size& gridSize);
    PageTurn3D* clone() const override;
    void update(float t) override;

    // Where the page's point p (x, y in the grid rectangle) lies at progress t.
    static Vec3 turn(const Rect& page, const Vec2& p, float t);
};

}  // namespace engine
