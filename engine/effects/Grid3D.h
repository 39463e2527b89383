#pragma once
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Renderer;
class RenderTexture;

// A mesh of gridSize.width × gridSize.height tiles over a rectangle of its node's space, and the
// off-screen texture that what the node draws goes into first. Vertex (i, j), i ≤ width and
// j ≤ height, starts at the rectangle's origin + (i · w / width, j · h / height, 0); actions move
// vertices, z towards the viewer. The mesh is drawn with the depth test, so folded parts cover
// what lies below them.
class Grid3D : public Ref {
public:
    // Sizes are clamped to 1..200 tiles a side. Null when the texture cannot be made.
    static Grid3D* create(const Size& gridSize, const Rect& rect);
    bool init(const Size& gridSize, const Rect& rect);
    ~Grid3D() override;

    const Size& getGridSize() const { return _gridSize; }
    const Rect& getGridRect() const { return _rect; }
    bool isActive() const { return _active; }
    void setActive(bool active) { _active = active; }

    // Integer grid coordinates; a position off the grid reads zero and writes nothing.
    Vec3 getVertex(const Vec2& pos) const;
    Vec3 getOriginalVertex(const Vec2& pos) const;
    void setVertex(const Vec2& pos, const Vec3& vertex);
    // Puts every vertex back where it started.
    void reset();

    // For the node: what it draws between the two goes into the texture, then the mesh shows it
    // with the node's model-view. Both only queue commands.
    void beforeDraw(Renderer* renderer, const Mat4& nodeToWorld);
    void afterDraw(Renderer* renderer, const Mat4& nodeToWorld);

private:
    int index(const Vec2& pos) const;

    Size _gridSize;
    Rect _rect;
    int _columns = 0, _rows = 0;
    bool _active = false;
    std::vector<Vec3> _vertices;
    std::vector<Vec3> _originalVertices;
    std::vector<uint16_t> _indices;
    RefPtr<RenderTexture> _target;
};

}  // namespace engine
