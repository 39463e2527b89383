/*
 * Replays a brush stroke onto a canvas in two phases, so that the geometry work stays out of the
 * drawing. prepare turns two world points into a Stroke, reading sizes, colour and transform from
 * the canvas's sprites, and draw uploads that Stroke and issues one GL call per stamp. The sprites
 * should not change between the two calls, since the Stroke holds finished positions and offsets.
 * Buffers carries the GL names from one draw to the next.
 */
#pragma once
// The yardstick for smear strokes: the same stamps a canvas makes, drawn with plain GL into the
// canvas's own framebuffer: bound once, the canvas's program with its uniform values set once,
// then per stamp one uniform (the brush position) and one quad. Shared by the benchmark and the
// test that checks both ways give the same bytes.
#include <cstddef>
#include <vector>

#include "SmearNode.h"
#include "engine/2d/Director.h"
#include "engine/base/Mat4.h"
#include "engine/platform/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Types.h"

namespace smearraw {

// For n stamps there are 4n vertices, n offsets and 6n indices, all in stamp order, so draw finds
// a stamp's data from its number alone.
struct Stroke {
    std::vector<engine::V3F_C4B_T2F> vertices;  // tl, bl, tr, br per stamp
    std::vector<engine::Vec2> offsets;          // "v_texCoord_target" per stamp
    std::vector<uint16_t> indices;
};

// The stamps of canvas->draw(from, to), worked out on the processor beforehand.
inline Stroke prepare(SmearNode* canvas, const engine::Vec2& from, const engine::Vec2& to) {
    Stroke stroke;
    engine::Sprite* paint = canvas->getPaint();
    engine::Sprite* target = canvas->getTarget();
    engine::Sprite* display = canvas->getSprite();
    const engine::Rect bounds(engine::Vec2::ZERO, display->getContentSize());
    // The step is a quarter of the scaled brush width, cut to a whole number and at least 1: a 50
    // wide brush at scale 1 gives 12.5, so 12, and a 3 wide one gives 0.75, so 1.
    const float spacing = paint->getContentSize().width * 0.25f * paint->getScaleX();
    // The canvas's real paint sprite is moved to each stamp to obtain its transform; this copy
    // lets it be put back after the loop.
    const engine::Vec2 keep = paint->getPosition();
    for (const engine::Vec2& world : smearMath::interpolate(from, to, float(spacing < 1.f ? 1 : int(spacing)))) {
        const engine::Vec2 p = display->convertToNodeSpace(world);
        // Only the brush centre is tested: a stamp near the edge keeps its whole quad, and one
        // centred outside adds neither vertices nor an offset.
        if (!bounds.containsPoint(p)) continue;
        const engine::Vec2& t = target->getPosition();
        const engine::Size& ts = target->getContentSize();
        const engine::Size& ps = paint->getContentSize();
        // Distance from the target's top left corner to the brush's, with y pointing down and both
        // taken as centred on their positions. A 40 x 40 brush in the middle of a 200 x 200 target
        // gives x = 100 - 20 = 80 and y = 200 - (100 + 20) = 80.
        stroke.offsets.emplace_back(p.x - t.x + ts.width / 2 - ps.width / 2,
                                    ts.height - (p.y - t.y + ts.height / 2 + ps.height / 2));
        paint->setPosition(p);
        const engine::Mat4 m = paint->getNodeToParentTransform();
        const engine::V3F_C4B_T2F_Quad& q = paint->getQuad();
        for (const engine::V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
            // The quad is in the paint's own space, so each corner goes through the column-major
            // matrix here. That leaves the projection as the only matrix draw has to set.
            engine::V3F_C4B_T2F out = *v;
            const float x = v->vertices.x, y = v->vertices.y, z = v->vertices.z;
            out.vertices.x = m.m[0] * x + m.m[4] * y + m.m[8] * z + m.m[12];
            out.vertices.y = m.m[1] * x + m.m[5] * y + m.m[9] * z + m.m[13];
            out.vertices.z = m.m[2] * x + m.m[6] * y + m.m[10] * z + m.m[14];
            out.colors = engine::premultipliedColor(paint->getDisplayedColor(), paint->getDisplayedOpacity());
            stroke.vertices.push_back(out);
        }
    }
    paint->setPosition(keep);
    for (uint16_t i = 0; i < stroke.offsets.size(); ++i) {
        // Stamp 2 starts at vertex 8 and gets the triangles 8, 9, 10 and 10, 9, 11. Indices are 16
        // bits wide, so a stroke has to stay within 16384 stamps (65536 vertices).
        const uint16_t b = static_cast<uint16_t>(i * 4);
        stroke.indices.insert(stroke.indices.end(), {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2),
                                                     uint16_t(b + 1), uint16_t(b + 3)});
    }
    return stroke;
}

// GL objects the loop draws from, made once.
struct Buffers {
    // Zero means not made yet; draw fills the names in on first use. The destructor needs the GL
    // context still current, and a copy would delete the same names twice, so pass this by
    // reference.
    GLuint vbo = 0, ibo = 0;
    ~Buffers() {
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
    }
};

// An empty stroke still sets all the state but draws nothing. The canvas's framebuffer, the
// program and the buffers stay bound on return.
inline void draw(SmearNode* canvas, const Stroke& stroke, Buffers& buffers) {
    engine::Sprite* paint = canvas->getPaint();
    engine::GLProgramState* state = paint->getGLProgramState();
    engine::GLProgram* program = state->getGLProgram();
    auto values = state->snapshot();
    const GLint offsetLocation = program->getUniformLocation("v_texCoord_target");

    glBindFramebuffer(GL_FRAMEBUFFER, canvas->getFramebuffer());
    glViewport(0, 0, canvas->getPixelsWide(), canvas->getPixelsHigh());
    // These switches may be left in any state by earlier drawing, and each of them could drop
    // pixels of a stamp.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(paint->getBlendFunc().src, paint->getBlendFunc().dst);
    program->use();
    // One unit is one canvas pixel with the origin at the bottom left, matching the viewport
    // above.
    const engine::Mat4 projection =
        engine::Mat4::orthographic(0, float(canvas->getPixelsWide()), 0, float(canvas->getPixelsHigh()), -1024, 1024);
    glUniformMatrix4fv(program->getProjectionLocation(), 1, GL_FALSE, projection.m);
    glActiveTexture(GL_TEXTURE0);
    // Bound before the uniform values: a texture among them that uses unit 0 takes this one's
    // place.
    glBindTexture(GL_TEXTURE_2D, paint->getTexture()->getName());
    for (const engine::UniformValue& v : values->values) {
        switch (v.type) {
            case GL_FLOAT:
                // GL rejects an integer call on a float uniform, so the uniform's declared type
                // picks the call and the stored kind only decides the conversion.
                glUniform1f(v.location, v.kind == engine::UniformValue::Kind::Int ? float(v.i) : v.f[0]);
                break;
            case GL_INT:
            case GL_BOOL:
            case GL_SAMPLER_2D:
                if (v.kind == engine::UniformValue::Kind::Texture) {
                    glActiveTexture(GL_TEXTURE0 + v.unit);
                    glBindTexture(GL_TEXTURE_2D, v.textureName);
                    glUniform1i(v.location, GLint(v.unit));
                } else {
                    glUniform1i(v.location, v.kind == engine::UniformValue::Kind::Int ? v.i : int(v.f[0]));
                }
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(v.location, v.f[0], v.f[1]);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(v.location, v.f[0], v.f[1], v.f[2], v.f[3]);
                break;
            default:
                break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
    if (!buffers.vbo) glGenBuffers(1, &buffers.vbo);
    if (!buffers.ibo) glGenBuffers(1, &buffers.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stroke.vertices.size() * sizeof(engine::V3F_C4B_T2F)),
                 stroke.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(stroke.indices.size() * sizeof(uint16_t)), stroke.indices.data(),
                 GL_STREAM_DRAW);
    const GLsizei stride = sizeof(engine::V3F_C4B_T2F);
    glEnableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::V3F_C4B_T2F, vertices)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::V3F_C4B_T2F, colors)));
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::V3F_C4B_T2F, texCoords)));
    for (size_t i = 0; i < stroke.offsets.size(); ++i) {
        // Set after the values above, so the stamp's own offset is the one in force. Stamps
        // overlap and blend, which makes their order part of the result.
        glUniform2f(offsetLocation, stroke.offsets[i].x, stroke.offsets[i].y);
        // The last argument is a byte offset into the bound index buffer: stamp 3 starts at 3 * 6
        // * 2 = 36.
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(i * 6 * sizeof(uint16_t)));
    }
    // The renderer's bookkeeping no longer matches what is bound.
    program->appliedProjection = 0;
    program->appliedUniforms = 0;
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->invalidateStateCache();
}

}  // namespace smearraw
