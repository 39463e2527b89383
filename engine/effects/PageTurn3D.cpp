/*
 * Deforms the grid of a NodeGrid as an action runs. Starting the action picks or makes the grid,
 * and each update then computes the vertices from their original places, so the result depends on
 * the progress alone and errors do not add up.
 */
#include "engine/effects/PageTurn3D.h"

#include <cmath>

#include "engine/effects/NodeGrid.h"
#include "engine/base/Log.h"

namespace engine {

bool Grid3DAction::initWithDuration(float duration, const Size& gridSize) {
    _gridSize = gridSize;
    return ActionInterval::initWithDuration(duration);
}

void Grid3DAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* node = dynamic_cast<NodeGrid*>(target);
    if (!node) {
        ENGINE_LOGW("Grid3DAction: the target is no grid node");
        _grid = nullptr;
        return;
    }
    Grid3D* grid = node->getGrid();
    // The grid stores whole tile counts, so the wanted size is floored before comparing: 15.5
    // matches a grid of 15. A size beyond the grid's limits, such as 300, never matches and gets a
    // new grid at every start.
    if (grid && grid->getGridSize() == Size(std::floor(_gridSize.width), std::floor(_gridSize.height)) &&
        grid->getGridRect() == node->getGridRect()) {
        grid->reset();
    } else {
        grid = Grid3D::create(_gridSize, node->getGridRect());
        node->setGrid(grid);
    }
    _grid = grid;
    if (grid) grid->setActive(true);
}

PageTurn3D* PageTurn3D::create(float duration, const Size& gridSize) {
    auto* action = new PageTurn3D();
    if (action->initWithDuration(duration, gridSize)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

PageTurn3D* PageTurn3D::clone() const { return PageTurn3D::create(_duration, _gridSize); }

// Measures the point along n, the direction across the fold, and moves it along n only, so its
// place along the fold line is kept.
Vec3 PageTurn3D::turn(const Rect& page, const Vec2& p, float t) {
    constexpr float kPi = 3.14159265f;
    const float w = page.size.width, h = page.size.height;
    const float diagonal = std::sqrt(w * w + h * h);
    const Vec2 n(w / diagonal, -h / diagonal);  // across the fold, towards the bottom-right corner
    const float radius = diagonal / 16.f;
    const Vec2 local = p - page.origin;
    const float uMax = w * n.x, uMin = h * n.y;  // the bottom-right and top-left corners
    // The extra half circumference lets the top-left corner finish its roll too. A 300 × 400 page
    // at the origin has diagonal 500 and radius 31.25, so the fold runs from 180 at t = 0 to about
    // −418 at t = 1.
    const float fold = uMax - t * (uMax - uMin + kPi * radius);
    const float u = local.dot(n);
    if (u <= fold) return Vec3(p.x, p.y, 0.f);
    const float arc = u - fold;
    float turned, z;
    // On the cylinder: a quarter of the way round, the point is one radius past the fold and one
    // radius high.
    if (arc <= kPi * radius) {
        const float angle = arc / radius;
        turned = fold + radius * std::sin(angle);
        z = radius * (1.f - std::cos(angle));
    } else {
        // Past the half circle the paper lies flat at the height of the cylinder's top and runs
        // back over the page.
        turned = fold - (arc - kPi * radius);
        z = 2.f * radius;
    }
    const Vec2 q = p + n * (turned - u);
    return Vec3(q.x, q.y, z);
}

void PageTurn3D::update(float t) {
    if (!_grid) return;
    const Rect page = _grid->getGridRect();
    const Size size = _grid->getGridSize();
    for (int i = 0; i <= static_cast<int>(size.width); ++i)
        for (int j = 0; j <= static_cast<int>(size.height); ++j) {
            const Vec2 at{static_cast<float>(i), static_cast<float>(j)};
            const Vec3 o = _grid->getOriginalVertex(at);
            _grid->setVertex(at, turn(page, Vec2(o.x, o.y), t));
        }
}

}  // namespace engine
