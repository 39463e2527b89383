#pragma once
#include <vector>

#include "engine/2d/GLProgramProtocol.h"
#include "engine/2d/Node.h"
#include "engine/base/Color.h"
#include "engine/renderer/Types.h"

namespace engine {

// Lines, polygons and dots in the node's space, filled with flat colours (straight alpha given,
// premultiplied when drawn, and faded by the displayed opacity). Polygons are filled as fans
// from their first vertex, so they are meant to be convex.
class DrawNode : public Node, public GLProgramProtocol {
public:
    static DrawNode* create();
    bool init() override;

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // A line of the given half-width with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A line one point wide.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPoly(const Vec2* vertices, size_t count, bool closed, const Color4F& color);
    void drawSolidPoly(const Vec2* vertices, size_t count, const Color4F& color);
    // Filled polygon with an outline of borderWidth (0: none) centred on its edges.
    void drawPolygon(const Vec2* vertices, size_t count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
    void clear();

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    size_t getTriangleCount() const { return _vertices.size() / 3; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    DrawNode();
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color);

    std::vector<V3F_C4B_T2F> _vertices;  // three per triangle
    std::vector<V3F_C4B_T2F> _scratch;
    std::vector<uint16_t> _indices;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
