// GCC 12 at -O3 reports moves of the command variant (queue, sort) as reads of uninitialised
// members; every alternative is fully built, so the warning is off for this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"

namespace engine {
namespace {
// Marks a cached GL name as not known, so the first comparison after invalidateStateCache() fails
// and the real GL call is made.
constexpr GLuint kUnknown = ~0u;
// With 65535 vertices the highest index is 65534, so each position fits a uint16_t. batchFor() and
// drawMergedBatches() both hold to this limit.
constexpr size_t kMaxBatchVertices = 65535;  // 16-bit indices

// Applies a column-major matrix on the CPU, which lets draws with different transforms share one
// batch and one projection upload. The bottom row (m[3], m[7], m[11], m[15]) is not used and
// nothing is divided by w, so t has to be affine.
inline void transformInto(V3F_C4B_T2F& out, const V3F_C4B_T2F& in, const Mat4& t) {
    const float* m = t.m;
    const float x = in.vertices.x, y = in.vertices.y, z = in.vertices.z;
    out.vertices.x = m[0] * x + m[4] * y + m[8] * z + m[12];
    out.vertices.y = m[1] * x + m[5] * y + m[9] * z + m[13];
    out.vertices.z = m[2] * x + m[6] * y + m[10] * z + m[14];
    out.colors = in.colors;
    out.texCoords = in.texCoords;
}
}  // namespace

Renderer::Renderer() = default;

// A zero name means drawBatch() never created that buffer. The deletes are GL calls, so the
// context that owns the buffers must still be current.
Renderer::~Renderer() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
}

// Returns the batch that the caller's next vertices belong to: the last queued one if it matches
// in every respect, else a new one. The caller must append its vertices and indices at once and
// then raise the batch's counts. The pointer goes into the queue, so queueing anything else may
// leave it dangling. Null means that nothing was queued.
Renderer::Batch* Renderer::batchFor(const DrawMaterial& material, size_t vertexCount) {
    if (!material.programState || !material.programState->getGLProgram()) return nullptr;
    if (vertexCount > kMaxBatchVertices) return nullptr;
    GLProgram* program = material.programState->getGLProgram();
    auto uniforms = material.programState->snapshot();
    Level& level = _levels.back();
    // Only the very last entry may grow: its vertices then end where _vertices ends, so appending
    // keeps its range contiguous, and no command in between changes places with the new draw. The
    // test against next keeps out entries that have already run.
    if (level.queue.size() > level.next && level.queue.back().globalZ == _globalZ) {
        if (auto* last = std::get_if<Batch>(&level.queue.back().command)) {
            if (last->texture.get() == material.texture && last->program.get() == program &&
                last->uniforms == uniforms && last->blend == material.blend && last->depthTest == material.depthTest &&
                last->vertexCount + vertexCount <= kMaxBatchVertices) {
                return last;
            }
        }
    }
    Batch b;
    b.opaque = opaqueMaterial(material);
    b.texture = material.texture;
    b.program = program;
    b.uniforms = std::move(uniforms);
    b.blend = material.blend;
    b.depthTest = material.depthTest;
    // The starts are offsets and not pointers because both arrays are reallocated as they grow.
    // They also stay right when orderLevel() moves the entries about.
    b.vertexStart = static_cast<uint32_t>(_vertices.size());
    b.indexStart = static_cast<uint32_t>(_indices.size());
    level.queue.push_back(Entry{std::move(b), _globalZ});
    return &std::get<Batch>(level.queue.back().command);
}

// Tells from the material alone whether fragments can come out with full alpha. The add functions
// then lower the flag if a vertex has alpha below 255. The program state is used unchecked, so
// batchFor() tests it first.
bool Renderer::opaqueMaterial(const DrawMaterial& material) {
    switch (material.programState->getGLProgram()->alphaSource) {
        case GLProgram::AlphaSource::Vertex: return true;
        case GLProgram::AlphaSource::VertexTimesTexture: return material.texture && material.texture->isOpaque();
        default: return false;
    }
}

// Transforms the quads and appends them to one or more batches. The limit is 65535 / 4 = 16383
// quads a batch, so a run of 20000 becomes 16383 and then 3617.
void Renderer::addQuads(const DrawMaterial& material, const V3F_C4B_T2F_Quad* quads, size_t count,
                        const Mat4& transform) {
    if (!quads || count == 0) return;
    // The new version tells render() that a record taken earlier by queueMatchesLastFrame() no
    // longer describes the queue.
    ++_queueVersion;
    // Large runs are split so that every batch stays within 16-bit indices.
    const size_t perBatch = kMaxBatchVertices / 4;
    while (count > 0) {
        size_t n = count < perBatch ? count : perBatch;
        Batch* b = batchFor(material, n * 4);
        if (!b) return;
        size_t v0 = _vertices.size();
        _vertices.resize(v0 + n * 4);
        size_t i0 = _indices.size();
        _indices.resize(i0 + n * 6);
        // These pointers are taken after both resizes, which may move the arrays. They hold for
        // this pass of the loop only.
        V3F_C4B_T2F* out = &_vertices[v0];
        uint16_t* idx = &_indices[i0];
        // Indices count from the start of the batch, not of _vertices, because drawBatch() uploads
        // each batch's vertices to offset 0 of the buffer. For a batch that already holds 8
        // vertices the next quad gets 8, 9, 10, 10, 9, 11.
        uint16_t base = static_cast<uint16_t>(b->vertexCount);
        unsigned alpha = 255;
        for (size_t q = 0; q < n; ++q) {
            // The AND of all the alphas stays 255 only if each one is 255: 255 & 254 gives 254,
            // and a cleared bit can never come back.
            alpha &= quads[q].tl.colors.a & quads[q].bl.colors.a & quads[q].tr.colors.a & quads[q].br.colors.a;
            // Vertex order tl, bl, tr, br: two triangles (tl, bl, tr) and (tr, bl, br).
            transformInto(out[0], quads[q].tl, transform);
            transformInto(out[1], quads[q].bl, transform);
            transformInto(out[2], quads[q].tr, transform);
            transformInto(out[3], quads[q].br, transform);
            idx[0] = base;
            idx[1] = static_cast<uint16_t>(base + 1);
            idx[2] = static_cast<uint16_t>(base + 2);
            idx[3] = static_cast<uint16_t>(base + 2);
            idx[4] = static_cast<uint16_t>(base + 1);
            idx[5] = static_cast<uint16_t>(base + 3);
            out += 4;
            idx += 6;
            base = static_cast<uint16_t>(base + 4);
        }
        b->vertexCount += static_cast<uint32_t>(n * 4);
        b->indexCount += static_cast<uint32_t>(n * 6);
        // The flag can only go from true to false here, so one translucent run makes a shared
        // batch blend as a whole.
        b->opaque = b->opaque && alpha == 255;
        quads += n;
        count -= n;
    }
}

// Appends one indexed mesh. Unlike addQuads() it never splits, because its indices may join any
// two vertices, so the whole mesh has to fit one batch.
void Renderer::addTriangles(const DrawMaterial& material, const V3F_C4B_T2F* vertices, size_t vertexCount,
                            const uint16_t* indices, size_t indexCount, const Mat4& transform) {
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return;
    ++_queueVersion;
    Batch* b = batchFor(material, vertexCount);
    if (!b) {
        ENGINE_LOGE("Renderer: %zu vertices do not fit one draw", vertexCount);
        return;
    }
    size_t v0 = _vertices.size();
    _vertices.resize(v0 + vertexCount);
    unsigned alpha = 255;
    for (size_t i = 0; i < vertexCount; ++i) {
        transformInto(_vertices[v0 + i], vertices[i], transform);
        alpha &= vertices[i].colors.a;
    }
    b->opaque = b->opaque && alpha == 255;
    size_t i0 = _indices.size();
    _indices.resize(i0 + indexCount);
    // Read before vertexCount is raised below: it is the place of this mesh's first vertex within
    // the batch. If 100 vertices are there already, index 2 is stored as 102.
    uint32_t base = b->vertexCount;
    for (size_t i = 0; i < indexCount; ++i) {
        uint32_t v = indices[i] < vertexCount ? indices[i] : 0;  // out-of-range indices must not read past the draw
        _indices[i0 + i] = static_cast<uint16_t>(base + v);
    }
    b->vertexCount += static_cast<uint32_t>(vertexCount);
    b->indexCount += static_cast<uint32_t>(indexCount);
}

void Renderer::addCustomCommand(std::function<void()> fn) {
    if (fn) queue(Custom{std::move(fn)});
}

// The state bytes stand for what the function will draw: recordQueue() compares them between
// frames in place of the function, which it cannot inspect. They are copied here, so the caller's
// buffer need not outlive the call. A state larger than c.state is cut to its size, and only the
// part that fits takes part in the comparison.
void Renderer::addCustomCommandWithState(std::function<void()> fn, const void* state, size_t size) {
    if (!fn) return;
    Custom c{std::move(fn)};
    c.hasState = true;
    std::memcpy(c.state, state, size < sizeof c.state ? size : sizeof c.state);
    queue(std::move(c));
}

void Renderer::addClear(GLbitfield mask, const Color4F& color, float depth, int stencil) {
    queue(Clear{mask, color, depth, stencil});
}

// Nothing is bound yet: the switch is a command and takes effect in execute(), in order with the
// draws around it. orderLevel() treats everything up to the matching pop as one item.
void Renderer::pushRenderTarget(const RenderTarget& target) {
    queue(PushTarget{target});
    ++_openTargetGroups;
}

void Renderer::popRenderTarget() {
    queue(PopTarget{});
    // Stops at zero, so a pop without a push does not upset the count for later groups.
    if (_openTargetGroups > 0) --_openTargetGroups;
}

// Binds nothing. The pair only marks a range that sorting by globalZ must keep together.
void Renderer::pushGroup() { queue(BeginGroup{}); }

void Renderer::popGroup() { queue(EndGroup{}); }

// Drops what is queued and returns to the bottom target. It does nothing while a render is
// running, because runLevel() and execute() still work on the levels, vertices and target stack it
// would clear.
void Renderer::discardQueue() {
    if (_renderDepth > 0) return;
    ++_queueVersion;
    _openTargetGroups = 0;
    // Targets left pushed by an unfinished pass are left too.
    while (_stack.size() > 1) {
        _stack.pop_back();
        if (_glView) _glView->popRenderTargetMapping();
        if (!_stackStencil.empty()) _stackStencil.pop_back();
    }
    // Level 0 has to survive, since batchFor() and render() use it without checking.
    _levels.resize(1);
    _levels[0].queue.clear();
    _levels[0].next = 0;
    _vertices.clear();
    _indices.clear();
}

// Describes the bottom target of the stack. With a view, the projection maps the design resolution
// onto the rounded viewport: for a 960 x 640 design, point (0, 0) goes to clip position (-1, -1)
// and (960, 640) to (1, 1). Without a view, whatever framebuffer and viewport GL has at the moment
// are used, with one unit to the pixel.
RenderTarget Renderer::screenTarget() const {
    RenderTarget t;
    if (_glView) {
        t.framebuffer = _glView->getDefaultFramebuffer();
        const Rect& vp = _glView->getViewPortRect();
        t.viewportX = static_cast<int>(std::lround(vp.origin.x));
        t.viewportY = static_cast<int>(std::lround(vp.origin.y));
        t.viewportWidth = static_cast<int>(std::lround(vp.size.width));
        t.viewportHeight = static_cast<int>(std::lround(vp.size.height));
        Size design = _glView->getDesignResolutionSize();
        t.projection = Mat4::orthographic(0, design.width, 0, design.height, -1024, 1024);
        t.pointOrigin = vp.origin;
        t.pointScale = Vec2(_glView->getScaleX(), _glView->getScaleY());
        t.hasStencil = GLView::getGLContextAttrs().stencilBits > 0;
    } else {
        GLint fb = 0, vp[4] = {0, 0, 1, 1};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
        glGetIntegerv(GL_VIEWPORT, vp);
        t.framebuffer = static_cast<GLuint>(fb);
        t.viewportX = vp[0];
        t.viewportY = vp[1];
        t.viewportWidth = vp[2];
        t.viewportHeight = vp[3];
        t.projection = Mat4::orthographic(0, float(vp[2]), 0, float(vp[3]), -1024, 1024);
    }
    return t;
}

// Makes sure there is a bottom target and refreshes it once per outermost render. render() raises
// _renderDepth first, so a depth of 1 means the outermost call. With targets still pushed from an
// earlier render the bottom is left alone.
void Renderer::ensureBottomTarget() {
    if (_stack.empty()) {
        _stack.push_back(ActiveTarget{screenTarget(), ++_projectionCounter, 0});
        return;
    }
    if (_stack.size() == 1 && _renderDepth == 1) {
        // The design resolution may have changed since the last frame.
        RenderTarget t = screenTarget();
        ActiveTarget& bottom = _stack.front();
        // Programs remember the id of the projection they last received. A new id is given only
        // when the matrix differs, so an unchanged screen costs no uploads in the next frame.
        if (!(t.projection == bottom.target.projection)) bottom.projectionId = ++_projectionCounter;
        int layer = bottom.stencilLayer;
        bottom.target = t;
        bottom.stencilLayer = layer;
    }
}

// Creates the bottom target on first use, so the result is valid even before the first render. The
// reference points into _stack and must not be kept across a push or pop of a target.
const RenderTarget& Renderer::getCurrentTarget() {
    if (_stack.empty()) _stack.push_back(ActiveTarget{screenTarget(), ++_projectionCounter, 0});
    return _stack.back().target;
}

// Brings GL in line with the top of the stack just before something is drawn. Pushes and pops do
// not bind by themselves, so a target that is pushed and popped with nothing in between costs no
// framebuffer switch.
void Renderer::bindCurrentTarget() {
    const RenderTarget& t = getCurrentTarget();
    if (_boundFramebuffer != static_cast<long long>(t.framebuffer)) {
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        _boundFramebuffer = t.framebuffer;
        ++_framebufferBinds;
    }
    if (_viewport[0] != t.viewportX || _viewport[1] != t.viewportY || _viewport[2] != t.viewportWidth ||
        _viewport[3] != t.viewportHeight) {
        glViewport(t.viewportX, t.viewportY, t.viewportWidth, t.viewportHeight);
        _viewport[0] = t.viewportX;
        _viewport[1] = t.viewportY;
        _viewport[2] = t.viewportWidth;
        _viewport[3] = t.viewportHeight;
    }
}

// Forgets what GL is believed to hold, so that the next draw sets everything again. It must run
// after any foreign GL code, or a call that is still needed would be skipped as redundant.
void Renderer::invalidateStateCache() {
    _cacheValid = false;
    _boundProgram = kUnknown;
    for (GLuint& t : _boundTextures) t = kUnknown;
    _activeUnit = kUnknown;
    _attribsReady = false;
    // The field is wider than GLuint and signed, so -1 equals no framebuffer name, not even 0.
    _boundFramebuffer = -1;
    for (int& v : _viewport) v = -1;
}

// Writes everything that decides the picture into a flat list of words, so that two frames can be
// compared without running them. It must be called before the queue runs, since runLevel() sorts
// the entries and moves them out. comparable turns true only on the last line: every early return
// leaves a record that matches nothing.
void Renderer::recordQueue(FrameRecord& out) {
    out.words.clear();
    out.comparable = false;
    if (_levels.size() != 1 || _renderDepth > 0) return;
    auto word = [&out](uint64_t w) { out.words.push_back(w); };
    // Floats are recorded by their bits, so equality is exact: 0.0 and -0.0 count as different,
    // and a NaN equals itself if its bits are the same.
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return uint64_t(u);
    };
    const RenderTarget screen = screenTarget();
    for (uint64_t w : {uint64_t(screen.framebuffer), uint64_t(uint32_t(screen.viewportX)), uint64_t(uint32_t(screen.viewportY)),
                       uint64_t(uint32_t(screen.viewportWidth)), uint64_t(uint32_t(screen.viewportHeight))})
        word(w);
    for (float f : screen.projection.m) word(bits(f));
    const Level& level = _levels[0];
    for (size_t i = level.next; i < level.queue.size(); ++i) {
        const Command& command = level.queue[i].command;
        // The kind comes first and, for batches, the number of uniforms precedes their values, so
        // lists of different make-up cannot be mistaken for one another.
        word(command.index());
        word(bits(level.queue[i].globalZ));
        if (const auto* b = std::get_if<Batch>(&command)) {
            // Both the object and its GL name are recorded, so a texture or program whose GL name
            // changed under the same object counts as a difference.
            word(reinterpret_cast<uintptr_t>(b->texture.get()));
            word(b->texture ? b->texture->getName() : 0);
            word(reinterpret_cast<uintptr_t>(b->program.get()));
            word(b->program->getProgram());
            word(b->blend.src);
            word(b->blend.dst);
            word(b->depthTest);
            word(b->vertexStart);
            word(b->vertexCount);
            word(b->indexStart);
            word(b->indexCount);
            const size_t n = b->uniforms ? b->uniforms->values.size() : 0;
            word(n);
            for (size_t u = 0; u < n; ++u) {
                const UniformValue& v = b->uniforms->values[u];
                word(uint64_t(uint32_t(v.location)));
                word(v.type);
                word(uint64_t(v.kind));
                for (float f : v.f) word(bits(f));
                word(uint64_t(uint32_t(v.i)));
                word(v.unit);
                word(v.textureName);
            }
        } else if (const auto* c = std::get_if<Clear>(&command)) {
            word(c->mask);
            for (float f : {c->color.r, c->color.g, c->color.b, c->color.a, c->depth}) word(bits(f));
            word(uint64_t(uint32_t(c->stencil)));
        } else if (const auto* f = std::get_if<Custom>(&command)) {
            if (!f->hasState) return;  // what it does cannot be told
            for (uint64_t w : f->state) word(w);
        } else if (std::holds_alternative<PushTarget>(command) || std::holds_alternative<PopTarget>(command)) {
            return;  // a render-target group
        }
    }
    out.vertices.assign(_vertices.begin(), _vertices.end());
    out.indices.assign(_indices.begin(), _indices.end());
    out.comparable = true;
}

// Tells whether rendering the queue now would repeat the last frame. The record is kept with its
// version so that render() can take it over without building it again.
bool Renderer::queueMatchesLastFrame() {
    recordQueue(_candidate);
    _candidateVersion = _queueVersion;
    const FrameRecord& a = _candidate;
    const FrameRecord& b = _lastFrame;
    // Two records that are not comparable never match, even if both are empty. Vertices are
    // compared as raw bytes, and memcmp is skipped for empty arrays, whose data() may be null.
    return a.comparable && b.comparable && a.words == b.words && a.indices == b.indices &&
           a.vertices.size() == b.vertices.size() &&
           (a.vertices.empty() || std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(V3F_C4B_T2F)) == 0);
}

// Runs the innermost level. Called from within a custom command, it runs only what that function
// has queued so far. The record, the state reset and the final clearing belong to the outermost
// call alone.
void Renderer::render() {
    if (_renderDepth == 0) {
        ++_renderPasses;
        // An equal version means nothing was queued since queueMatchesLastFrame(), so its record
        // becomes the last frame by a swap. Either way the record is taken before runLevel()
        // consumes the queue.
        if (_candidateVersion == _queueVersion) std::swap(_lastFrame, _candidate);
        else recordQueue(_lastFrame);
        // Makes sure a used candidate is not taken for the record of a later queue.
        _candidateVersion = ~0ull;
        // Textures and programs bind themselves when made, so those caches start afresh; the
        // framebuffer and viewport are read back so that passes into one target bind it once.
        invalidateStateCache();
        GLint fb = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
        glGetIntegerv(GL_VIEWPORT, _viewport);
        _boundFramebuffer = fb;
    }
    ++_renderDepth;
    ensureBottomTarget();
    runLevel(_levels.size() - 1);
    --_renderDepth;
    if (_renderDepth == 0) {
        // Cleared only by the outermost call: during a nested one, batches still waiting in outer
        // levels refer to these vertices and indices by offset.
        _levels[0].queue.clear();
        _levels[0].next = 0;
        _vertices.clear();
        _indices.clear();
        ++_queueVersion;
    }
}

// Judges whether a batch paints every pixel that a clear before it would, and whether in one
// colour. Opaque lets the caller drop the colour part of the clear, OneColour lets it drop the
// draw. In doubt the answer is None, which costs only the double painting. colour is written only
// for OneColour.
Renderer::Cover Renderer::coverage(const Batch& b, Color4F* colour) {
    // Four vertices and six indices can be a single quad. Depth testing could reject some of its
    // pixels, so such draws are ruled out.
    if (b.depthTest || !b.opaque || b.vertexCount != 4 || b.indexCount != 6) return Cover::None;
    if (!(b.blend == BlendFunc::DISABLE || b.blend == BlendFunc::ALPHA_PREMULTIPLIED ||
          b.blend == BlendFunc::ALPHA_NON_PREMULTIPLIED))
        return Cover::None;
    // The clear paints the whole screen while the quad paints the viewport: only a viewport
    // over all of the screen will do.
    const RenderTarget& t = getCurrentTarget();
    if (!_glView || t.framebuffer != _glView->getDefaultFramebuffer()) return Cover::None;
    const Size& frame = _glView->getFrameSize();
    // On a 960 x 640 frame a viewport of 800 x 640 at x = 80 fails: the quad would leave an 80
    // pixel bar on each side that only the clear paints.
    if (t.viewportX > 0 || t.viewportY > 0 || float(t.viewportX + t.viewportWidth) < frame.width ||
        float(t.viewportY + t.viewportHeight) < frame.height)
        return Cover::None;
    const Mat4& p = t.projection;
    // With this bottom row w stays 1, so the transformed points are already in clip space and can
    // be compared with -1 and 1 directly.
    if (p.m[3] != 0.f || p.m[7] != 0.f || p.m[11] != 0.f || p.m[15] != 1.f) return Cover::None;
    static const uint16_t kQuadOrder[6] = {0, 1, 2, 2, 1, 3};
    if (std::memcmp(&_indices[b.indexStart], kQuadOrder, sizeof kQuadOrder) != 0) return Cover::None;
    // tl, bl, tr, br of an upright rectangle over all of clip space.
    const V3F_C4B_T2F* v = &_vertices[b.vertexStart];
    Vec3 c[4];
    for (int i = 0; i < 4; ++i) {
        c[i] = p.transformPoint(v[i].vertices);
        // A corner outside this depth range would be clipped away and part of the screen left
        // unpainted.
        if (c[i].z < -1.f || c[i].z > 1.f) return Cover::None;
    }
    // Left and right edges must be exactly vertical, top and bottom exactly horizontal. The tests
    // after this look only at extremes, which a slanted quad could reach without covering the
    // corners.
    if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[2].y || c[1].y != c[3].y) return Cover::None;
    if (std::fmin(c[0].x, c[2].x) > -1.f || std::fmax(c[0].x, c[2].x) < 1.f || std::fmin(c[0].y, c[1].y) > -1.f ||
        std::fmax(c[0].y, c[1].y) < 1.f)
        return Cover::None;
    // Nothing may hold back any of its pixels.
    GLboolean writes[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
    glGetBooleanv(GL_COLOR_WRITEMASK, writes);
    if (glIsEnabled(GL_SCISSOR_TEST) || glIsEnabled(GL_STENCIL_TEST) || !writes[0] || !writes[1] || !writes[2] ||
        !writes[3])
        return Cover::None;
    const bool untextured = b.program->alphaSource == GLProgram::AlphaSource::Vertex;
    const Color4B& first = v[0].colors;
    for (int i = 1; i < 4; ++i) {
        const Color4B& o = v[i].colors;
        // Differing corners blend into a gradient: every pixel is painted, but no single clear
        // colour can stand for it.
        if (o.r != first.r || o.g != first.g || o.b != first.b || o.a != first.a) return Cover::Opaque;
    }
    // A texture may change the colour from pixel to pixel even where the vertices agree.
    if (!untextured) return Cover::Opaque;
    *colour = Color4F(first.r / 255.f, first.g / 255.f, first.b / 255.f, first.a / 255.f);
    return Cover::OneColour;
}

// Runs one level's entries from next to the end, in order of globalZ. Custom commands come back
// here through execute() with a level of their own, so calls nest.
void Renderer::runLevel(size_t level) {
    // Only draws that the order made neighbours can share a draw call that queueing did not give
    // them; in queue order every such pair was joined when queued.
    const bool reordered = orderLevel(_levels[level]);
    // Indices, not references: running a command may add levels and commands.
    while (_levels[level].next < _levels[level].queue.size()) {
        Level& lv = _levels[level];
        if (reordered && std::holds_alternative<Batch>(lv.queue[lv.next].command)) {
            lv.next = drawMergedBatches(lv, lv.next);
            continue;
        }
        // The command is moved out and next is raised before it runs: a custom function may make
        // _levels grow and move, after which lv and anything inside the queue would be dangling.
        Command command = std::move(lv.queue[lv.next].command);
        ++lv.next;
        // A clear followed by a draw that paints every pixel (a background) paints twice: the
        // clear drops its colour, or takes the draw's one colour and the draw goes.
        auto* clear = std::get_if<Clear>(&command);
        if (clear && (clear->mask & GL_COLOR_BUFFER_BIT) && lv.next < lv.queue.size()) {
            if (const auto* b = std::get_if<Batch>(&lv.queue[lv.next].command)) {
                Color4F colour;
                switch (coverage(*b, &colour)) {
                    // The clear takes over the colour and keeps its depth and stencil bits;
                    // raising next skips the draw.
                    case Cover::OneColour:
                        clear->color = colour;
                        ++lv.next;
                        break;
                    // The draw stays, and the clear still does whatever depth or stencil work its
                    // mask asks for.
                    case Cover::Opaque: clear->mask &= ~static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT); break;
                    case Cover::None: break;
                }
            }
        }
        execute(command);
    }
    _levels[level].queue.clear();
    _levels[level].next = 0;
}

bool Renderer::opensGroup(const Command& c) {
    return std::holds_alternative<PushTarget>(c) || std::holds_alternative<BeginGroup>(c);
}

bool Renderer::closesGroup(const Command& c) {
    return std::holds_alternative<PopTarget>(c) || std::holds_alternative<EndGroup>(c);
}

// Sorts the entries still to run by globalZ, with ties in queue order. Returns false if all have
// the same value, as the order is then right already; runLevel() uses the answer to decide whether
// merging is worth trying.
bool Renderer::orderLevel(Level& level) {
    std::vector<Entry>& q = level.queue;
    const size_t begin = level.next, end = q.size();
    bool mixed = false;
    for (size_t i = begin + 1; i < end && !mixed; ++i) mixed = q[i].globalZ != q[begin].globalZ;
    if (!mixed) return false;
    // A close without its open here belongs to a group opened before an earlier render(): it
    // stays in place, and what lies on either side of it is ordered on its own.
    std::vector<Entry> out;
    out.reserve(end - begin);
    size_t from = begin;
    int depth = 0;
    for (size_t i = begin; i < end; ++i) {
        if (opensGroup(q[i].command)) {
            ++depth;
        } else if (closesGroup(q[i].command)) {
            // A close whose open was seen in this range is left for orderGroup(), which takes the
            // pair as one. Only a close at depth 0 splits the range: draws at 5, 1, a close, then
            // 3, 2 become 1, 5, close, 2, 3.
            if (depth > 0) {
                --depth;
                continue;
            }
            orderGroup(q, from, i, out);
            out.push_back(std::move(q[i]));
            from = i + 1;
        }
    }
    orderGroup(q, from, end, out);
    // orderGroup() puts out each entry exactly once, so out fits precisely over the range it came
    // from.
    std::move(out.begin(), out.end(), q.begin() + static_cast<std::ptrdiff_t>(begin));
    return true;
}

// Items of one group: single commands, and nested groups taken whole (their open, what lies
// inside, their close; a group still open at the end of the range runs to its end).
void Renderer::orderGroup(std::vector<Entry>& in, size_t begin, size_t end, std::vector<Entry>& out) {
    struct Item {
        float z;
        size_t first, last;  // [first, last)
        bool group, closed;
    };
    std::vector<Item> items;
    for (size_t i = begin; i < end;) {
        if (!opensGroup(in[i].command)) {
            items.push_back({in[i].globalZ, i, i + 1, false, false});
            ++i;
            continue;
        }
        int depth = 1;
        size_t j = i + 1;
        // Depth counts nested opens, so the loop stops at the close that belongs to entry i and
        // not at the first one it meets.
        for (; j < end; ++j) {
            if (opensGroup(in[j].command)) ++depth;
            else if (closesGroup(in[j].command) && --depth == 0) break;
        }
        const bool closed = j < end;
        const size_t last = closed ? j + 1 : end;
        items.push_back({in[i].globalZ, i, last, true, closed});
        i = last;
    }
    // Must be stable: items of equal z overlap in the order they were queued, and that order
    // decides which is on top.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z < b.z; });
    for (const Item& item : items) {
        out.push_back(std::move(in[item.first]));
        if (!item.group) continue;
        const size_t contentEnd = item.closed ? item.last - 1 : item.last;
        orderGroup(in, item.first + 1, contentEnd, out);
        if (item.closed) out.push_back(std::move(in[item.last - 1]));
    }
}

// Draws the entry at the given place together with the matching batches right after it, and
// returns the index of the first entry not drawn. The entries stay in the queue, and their
// vertices may lie far apart in _vertices, so a merge copies them into scratch arrays.
size_t Renderer::drawMergedBatches(Level& level, size_t at) {
    const Batch& first = std::get<Batch>(level.queue[at].command);
    size_t end = at + 1;
    uint32_t vertices = first.vertexCount;
    while (end < level.queue.size()) {
        const Batch* b = std::get_if<Batch>(&level.queue[end].command);
        if (!b || b->texture.get() != first.texture.get() || b->program.get() != first.program.get() || b->uniforms != first.uniforms ||
            b->blend != first.blend || b->depthTest != first.depthTest || vertices + b->vertexCount > kMaxBatchVertices)
            break;
        vertices += b->vertexCount;
        ++end;
    }
    // A batch with no matching neighbour is drawn from where it lies, without the copy.
    if (end == at + 1) {
        drawBatch(first, &_vertices[first.vertexStart], &_indices[first.indexStart]);
        return end;
    }
    _mergedVertices.clear();
    _mergedIndices.clear();
    Batch merged;
    merged.texture = first.texture;
    merged.program = first.program;
    merged.uniforms = first.uniforms;
    merged.blend = first.blend;
    merged.depthTest = first.depthTest;
    // Starts true and falls with the first batch that is not opaque, because blending is switched
    // for the whole draw.
    merged.opaque = true;
    for (size_t i = at; i < end; ++i) {
        const Batch& b = std::get<Batch>(level.queue[i].command);
        merged.opaque = merged.opaque && b.opaque;
        // Taken before this batch's vertices are added, so its own indices move past those already
        // there. For two quads the second one's 0, 1, 2, 2, 1, 3 become 4, 5, 6, 6, 5, 7.
        const auto base = static_cast<uint16_t>(_mergedVertices.size());
        _mergedVertices.insert(_mergedVertices.end(), _vertices.begin() + b.vertexStart,
                               _vertices.begin() + b.vertexStart + b.vertexCount);
        for (uint32_t k = 0; k < b.indexCount; ++k)
            _mergedIndices.push_back(static_cast<uint16_t>(base + _indices[b.indexStart + k]));
    }
    merged.vertexCount = static_cast<uint32_t>(_mergedVertices.size());
    merged.indexCount = static_cast<uint32_t>(_mergedIndices.size());
    drawBatch(merged, _mergedVertices.data(), _mergedIndices.data());
    return end;
}

// Carries out one command. Group marks match no branch, since they matter only for sorting.
void Renderer::execute(Command& command) {
    if (auto* b = std::get_if<Batch>(&command)) {
        drawBatch(*b, &_vertices[b->vertexStart], &_indices[b->indexStart]);
    } else if (auto* c = std::get_if<Custom>(&command)) {
        // The function finds the current target bound, with its viewport, even if nothing has been
        // drawn into it yet.
        bindCurrentTarget();
        // What the function queues goes to a level of its own and so runs here, before the rest of
        // the outer queue. The raised depth makes a render() inside it count as nested.
        _levels.emplace_back();
        ++_renderDepth;
        c->fn();
        runLevel(_levels.size() - 1);  // what the function queued and did not render itself
        --_renderDepth;
        _levels.pop_back();
        // The function may have changed any GL state; the target binding stays ours.
        long long fb = _boundFramebuffer;
        int vp[4];
        std::memcpy(vp, _viewport, sizeof vp);
        invalidateStateCache();
        _boundFramebuffer = fb;
        std::memcpy(_viewport, vp, sizeof vp);
    } else if (auto* cl = std::get_if<Clear>(&command)) {
        bindCurrentTarget();
        // glClear obeys the scissor box and the write masks, so these are opened first to reach
        // the whole target. The scissor switch and the stencil mask are put back afterwards; the
        // colour and depth masks stay on.
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        if (scissor) glDisable(GL_SCISSOR_TEST);
        GLint stencilMask = 0xFF;
        glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearColor(cl->color.r, cl->color.g, cl->color.b, cl->color.a);
        glClearDepthf(cl->depth);
        glClearStencil(cl->stencil);
        glClear(cl->mask);
        glStencilMask(static_cast<GLuint>(stencilMask));
        if (scissor) glEnable(GL_SCISSOR_TEST);
    } else if (auto* p = std::get_if<PushTarget>(&command)) {
        // The fresh projection id makes each program load this target's matrix before its next
        // draw. After the pop the outer id is on top again and differs from the stored one, so the
        // outer matrix is loaded anew.
        ActiveTarget t{p->target, ++_projectionCounter, 0};
        _stack.push_back(t);
        if (_glView) _glView->pushRenderTargetMapping(p->target.pointOrigin, p->target.pointScale);
        else glDisable(GL_SCISSOR_TEST);
        // Clipping of the outer target must not reach into this one.
        _stackStencil.push_back(glIsEnabled(GL_STENCIL_TEST) == GL_TRUE);
        glDisable(GL_STENCIL_TEST);
    } else if (std::get_if<PopTarget>(&command)) {
        // The bottom target has to stay, because drawBatch() and getCurrentTarget() read the top
        // of the stack.
        if (_stack.size() <= 1) {
            ENGINE_LOGE("Renderer: render target popped without a push");
            return;
        }
        _stack.pop_back();
        if (_glView) _glView->popRenderTargetMapping();
        bool stencil = !_stackStencil.empty() && _stackStencil.back();
        if (!_stackStencil.empty()) _stackStencil.pop_back();
        if (stencil) glEnable(GL_STENCIL_TEST);
    }
}

void Renderer::useProgram(GLProgram* program) {
    if (_boundProgram != program->getProgram()) {
        glUseProgram(program->getProgram());
        _boundProgram = program->getProgram();
    }
}

// Selects the unit only if a bind is really needed. Units from 16 up are ignored, which keeps the
// index within the cache.
void Renderer::bindTexture(GLuint unit, GLuint name) {
    if (unit >= 16) return;
    if (_boundTextures[unit] == name) return;
    if (_activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        _activeUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    _boundTextures[unit] = name;
}

// Needs the program to be current, as glUniform calls act on the program in use; drawBatch() calls
// useProgram() first. A null list leaves the program's values as they are.
void Renderer::applyUniforms(GLProgram* program, const UniformValues* values) {
    if (!values) return;
    // Uniform values live in the program object and outlast a switch to another program, so the id
    // of the last set applied is kept on the program itself.
    if (program->appliedUniforms != values->id) {
        for (const UniformValue& v : values->values) {
            switch (v.type) {
                case GL_FLOAT:
                    // The program's declared type decides the call and the stored value is
                    // converted to suit: an Int of 3 given to a float uniform is sent as 3.0.
                    glUniform1f(v.location, v.kind == UniformValue::Kind::Int ? float(v.i) : v.f[0]);
                    break;
                case GL_INT:
                case GL_BOOL:
                case GL_SAMPLER_2D:
                case GL_SAMPLER_CUBE:
                    if (v.kind == UniformValue::Kind::Texture) glUniform1i(v.location, static_cast<GLint>(v.unit));
                    else glUniform1i(v.location, v.kind == UniformValue::Kind::Int ? v.i : static_cast<int>(v.f[0]));
                    break;
                case GL_FLOAT_VEC2:
                    glUniform2f(v.location, v.f[0], v.f[1]);
                    break;
                case GL_FLOAT_VEC3:
                    glUniform3f(v.location, v.f[0], v.f[1], v.f[2]);
                    break;
                case GL_FLOAT_VEC4:
                    glUniform4f(v.location, v.f[0], v.f[1], v.f[2], v.f[3]);
                    break;
                case GL_INT_VEC2:
                case GL_BOOL_VEC2:
                    glUniform2i(v.location, int(v.f[0]), int(v.f[1]));
                    break;
                case GL_INT_VEC4:
                case GL_BOOL_VEC4:
                    glUniform4i(v.location, int(v.f[0]), int(v.f[1]), int(v.f[2]), int(v.f[3]));
                    break;
                default:
                    break;  // a kind the program does not take: ignored like a missing uniform
            }
        }
        program->appliedUniforms = values->id;
    }
    // Done even if the values were already applied: texture bindings belong to the context, not
    // the program, and another draw may have replaced them.
    for (const UniformValue& v : values->values) {
        if (v.kind == UniformValue::Kind::Texture) bindTexture(v.unit, v.textureName);
    }
}

// Issues one draw call, changing only the GL state that differs from the cache. vertices and
// indices point to the batch's own data, either in the queue's arrays or in the merge scratch.
void Renderer::drawBatch(const Batch& batch, const V3F_C4B_T2F* vertices, const uint16_t* indices) {
    if (batch.indexCount == 0) return;
    bindCurrentTarget();
    // After an invalidation nothing is known of these switches, so they are set once to a fixed
    // base from which the code below works.
    if (!_cacheValid) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(batch.blend.src, batch.blend.dst);
        _blend = batch.blend;
        _blending = true;
        _cacheValid = true;
    }
    GLProgram* program = batch.program.get();
    useProgram(program);
    // bindCurrentTarget() above has made sure that the stack is not empty.
    ActiveTarget& top = _stack.back();
    if (program->appliedProjection != top.projectionId) {
        if (program->getProjectionLocation() >= 0)
            glUniformMatrix4fv(program->getProjectionLocation(), 1, GL_FALSE, top.target.projection.m);
        program->appliedProjection = top.projectionId;
    }
    applyUniforms(program, batch.uniforms.get());
    // Comes after applyUniforms(), so on unit 0 the batch's own texture wins over a texture
    // uniform.
    bindTexture(0, batch.texture ? batch.texture->getName() : 0);
    // Full-alpha fragments over anything come out as themselves under these functions, so such
    // draws (backgrounds, opaque pictures) skip blending, which costs a software rasterizer most.
    const bool blending = !(batch.blend == BlendFunc::DISABLE ||
                            (batch.opaque && (batch.blend == BlendFunc::ALPHA_PREMULTIPLIED ||
                                              batch.blend == BlendFunc::ALPHA_NON_PREMULTIPLIED)));
    if (blending != _blending) {
        if (blending) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        _blending = blending;
    }
    // The function is left alone while blending is off. _blend keeps what GL really holds, so the
    // next blended draw still compares correctly.
    if (blending && _blend != batch.blend) {
        glBlendFunc(batch.blend.src, batch.blend.dst);
        _blend = batch.blend;
    }

    if (!_vbo) glGenBuffers(1, &_vbo);
    if (!_ibo) glGenBuffers(1, &_ibo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Each draw replaces the whole buffer contents, so indices count from 0 and glDrawElements
    // reads from offset 0.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertexCount * sizeof(V3F_C4B_T2F)),
                 vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indexCount * sizeof(uint16_t)),
                 indices, GL_STREAM_DRAW);
    // Attribute pointers remember the buffer bound when they are set, and every draw uses the same
    // _vbo, so setting them once lasts until the cache is invalidated. _vbo must be bound by this
    // point.
    if (!_attribsReady) {
        const GLsizei stride = sizeof(V3F_C4B_T2F);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, vertices)));
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, colors)));
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, texCoords)));
        _attribsReady = true;
    }
    // Depth testing is on only around this one call, so other batches can count on it being off.
    if (batch.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT, nullptr);
    if (batch.depthTest) glDisable(GL_DEPTH_TEST);
    ++_drawCalls;
    _drawnVertices += batch.vertexCount;
}

}  // namespace engine
