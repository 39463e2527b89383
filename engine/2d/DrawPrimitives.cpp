/*
 * Draws a single coloured line as a thin quad, using a colour and width kept in file-wide state.
 * Both settings stay in force for later calls from anywhere, so callers set them before drawLine
 * when they depend on them. The quad is placed by the model-view matrix that Node::visit loads on
 * the director's stack.
 */
#include "engine/2d/DrawPrimitives.h"

#include <string>

#include "engine/2d/Director.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"

namespace engine::DrawPrimitives {
namespace {
Color4F g_color = Color4F::WHITE;
float g_width = 1.f;

uint8_t channel(float v, float a) {
    // Full red at alpha 0.5 gives 127.5, and the added half rounds it to 128 where the cast alone
    // would cut it to 127.
    float c = std::clamp(v, 0.f, 1.f) * std::clamp(a, 0.f, 1.f);  // premultiplied, like every draw
    return static_cast<uint8_t>(c * 255.f + 0.5f);
}
}  // namespace

void setDrawColor4F(float r, float g, float b, float a) { g_color = Color4F(r, g, b, a); }
// Zero, negative and NaN widths all fail the comparison and fall back to 1.
void setLineWidth(float width) { g_width = width > 0.f ? width : 1.f; }

void drawLine(const Vec2& from, const Vec2& to) {
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    if (!renderer) return;
    Vec2 dir = (to - from).getNormalized();
    if (dir == Vec2::ZERO) return;
    // The key made once: a string built from the name on every draw would allocate each frame.
    static const std::string kProgram = GLProgram::SHADER_NAME_POSITION_COLOR;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(kProgram);
    if (!state) return;
    Vec2 n(-dir.y * g_width * 0.5f, dir.x * g_width * 0.5f);
    Color4B c(channel(g_color.r, g_color.a), channel(g_color.g, g_color.a), channel(g_color.b, g_color.a),
              channel(g_color.a, 1.f));
    Vec2 corners[4] = {from + n, from - n, to - n, to + n};
    V3F_C4B_T2F v[4];
    for (int i = 0; i < 4; ++i) v[i] = {Vec3(corners[i].x, corners[i].y, 0), c, {}};
    // Both triangles reuse corners 0 and 2, the diagonal, so four vertices are enough.
    static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    DrawMaterial m;
    m.programState = state;
    renderer->addTriangles(m, v, 4, indices, 6, director->getMatrix(MatrixStackType::MODELVIEW));
}

}  // namespace engine::DrawPrimitives
