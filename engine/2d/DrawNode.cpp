/*
 * Turns each shape into flat-coloured triangles held on the node until clear. The draw calls
 * reduce to a few primitives: outlines go through drawLine, bordered edges through drawSegment and
 * its round dots, and all of them end in addTriangle, which appends three vertices with an already
 * premultiplied colour. When the scene is visited, draw fades a copy of the list by the displayed
 * opacity and hands it to the renderer in batches. The shapes stay between frames, so a caller
 * that redraws a changing figure has to call clear first.
 */
#include "engine/2d/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/Renderer.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// Radius 10 gives ceil(7.5) + 8 = 16 segments; from radius 117 on the result stays at 96, which
// bounds the triangles one dot can add.
unsigned segmentsFor(float radius) {
    // Enough that the chord never strays far from the circle.
    unsigned n = static_cast<unsigned>(std::ceil(radius * 0.75f)) + 8;
    return n > 96 ? 96 : n;
}
}  // namespace

DrawNode::DrawNode() = default;

DrawNode* DrawNode::create() {
    auto* d = new DrawNode();
    if (d->init()) {
        d->autorelease();
        return d;
    }
    // A failed init deletes directly, because the object has not been given to the autorelease
    // pool yet.
    delete d;
    return nullptr;
}

bool DrawNode::init() {
    if (!Node::init()) return false;
    setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR));
    return true;
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    _vertices.push_back({Vec3(a.x, a.y, 0), color, {}});
    _vertices.push_back({Vec3(b.x, b.y, 0), color, {}});
    _vertices.push_back({Vec3(c.x, c.y, 0), color, {}});
}

// Corners must run around the outline in order, since the two triangles share the diagonal from a
// to c.
void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color) {
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

void DrawNode::drawDot(const Vec2& p, float radius, const Color4F& color) {
    if (radius <= 0.f) return;
    drawSolidCircle(p, radius, 0.f, segmentsFor(radius), color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0.f) return;
    Color4B c = premultipliedColor(color);
    Vec2 dir = (to - from).getNormalized();
    // With both ends equal there is no direction to build a normal from, so the segment shrinks to
    // a single dot.
    if (dir == Vec2::ZERO) {
        drawDot(from, radius, color);
        return;
    }
    // The direction turned a quarter and scaled to the half-width. From (0,0) to (10,0) with
    // radius 2, n is (0,2) and the quad spans y from -2 to 2.
    Vec2 n(-dir.y * radius, dir.x * radius);
    addQuad(from + n, from - n, to - n, to + n, c);
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    Color4B c = premultipliedColor(color);
    Vec2 dir = (to - from).getNormalized();
    if (dir == Vec2::ZERO) return;
    // Half a point to each side of the line gives the width of one.
    Vec2 n(-dir.y * 0.5f, dir.x * 0.5f);
    addQuad(from + n, from - n, to - n, to + n, c);
}

void DrawNode::drawRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    Vec2 v[4] = {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)};
    drawPoly(v, 4, true, color);
}

void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    Vec2 v[4] = {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)};
    drawSolidPoly(v, 4, color);
}

void DrawNode::drawPoly(const Vec2* v, size_t count, bool closed, const Color4F& color) {
    if (!v || count < 2) return;
    // Four points make four edges when closed and three when open; the modulo below leads the last
    // closed edge back to v[0].
    size_t edges = closed ? count : count - 1;
    for (size_t i = 0; i < edges; ++i) drawLine(v[i], v[(i + 1) % count], color);
}

void DrawNode::drawSolidPoly(const Vec2* v, size_t count, const Color4F& color) {
    drawPolygon(v, count, color, 0.f, Color4F(0, 0, 0, 0));
}

void DrawNode::drawPolygon(const Vec2* v, size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!v || count < 3) return;
    Color4B c = premultipliedColor(fill);
    // A fan of count - 2 triangles around v[0]: five points give (0,1,2), (0,2,3) and (0,3,4).
    for (size_t i = 1; i + 1 < count; ++i) addTriangle(v[0], v[i], v[i + 1], c);
    if (borderWidth > 0.f) {
        // The round ends of neighbouring segments overlap at each vertex, which fills the outer
        // corner of the border.
        for (size_t i = 0; i < count; ++i) drawSegment(v[i], v[(i + 1) % count], borderWidth * 0.5f, borderColor);
    }
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    addTriangle(p1, p2, p3, premultipliedColor(color));
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool lineToCenter,
                          const Color4F& color) {
    if (segments < 3 || radius <= 0.f) return;
    std::vector<Vec2> v(segments);
    for (unsigned i = 0; i < segments; ++i) {
        // Angles are in radians, and the start angle decides where v[0] lies, hence where the line
        // to the centre ends.
        float a = angle + 2.f * kPi * float(i) / float(segments);
        v[i] = center + Vec2(std::cos(a), std::sin(a)) * radius;
    }
    drawPoly(v.data(), v.size(), true, color);
    if (lineToCenter) drawLine(center, v[0], color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    if (segments < 3 || radius <= 0.f) return;
    Color4B c = premultipliedColor(color);
    Vec2 prev = center + Vec2(std::cos(angle), std::sin(angle)) * radius;
    // Runs up to and including segments, so the last step comes back round to the starting angle
    // and closes the disc.
    for (unsigned i = 1; i <= segments; ++i) {
        float a = angle + 2.f * kPi * float(i) / float(segments);
        Vec2 next = center + Vec2(std::cos(a), std::sin(a)) * radius;
        addTriangle(center, prev, next, c);
        prev = next;
    }
}

void DrawNode::clear() { _vertices.clear(); }

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || !_glProgramState || _vertices.empty()) return;
    // Premultiplied colours fade as a whole with the displayed opacity.
    _scratch = _vertices;
    // The fade works on the copy: applied to _vertices it would compound, darkening the shapes
    // further with each frame.
    if (_displayedOpacity != 255) {
        for (V3F_C4B_T2F& v : _scratch) {
            v.colors.r = premultiply(v.colors.r, _displayedOpacity);
            v.colors.g = premultiply(v.colors.g, _displayedOpacity);
            v.colors.b = premultiply(v.colors.b, _displayedOpacity);
            v.colors.a = premultiply(v.colors.a, _displayedOpacity);
        }
    }
    DrawMaterial m;
    m.programState = _glProgramState.get();
    m.blend = _blendFunc;
    // Whole triangles per draw, within 16-bit indices.
    const size_t perDraw = 65535 / 3 * 3;
    // Vertices are not shared, so the indices simply count 0, 1, 2 and so on. The table only grows
    // and is reused by later frames.
    if (_indices.size() < std::min(perDraw, _scratch.size())) {
        _indices.resize(std::min(perDraw, _scratch.size()));
        for (size_t i = 0; i < _indices.size(); ++i) _indices[i] = static_cast<uint16_t>(i);
    }
    for (size_t start = 0; start < _scratch.size(); start += perDraw) {
        // With 90000 vertices the first batch takes 65535 and the second 24465, both multiples of
        // three. Indices restart at zero for each batch because the vertex pointer moves on with
        // start.
        size_t n = std::min(perDraw, _scratch.size() - start);
        renderer->addTriangles(m, &_scratch[start], n, _indices.data(), n, transform);
    }
}

}  // namespace engine
