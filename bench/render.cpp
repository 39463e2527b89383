// Rendering: a frame of 2,000 sprites of one texture against plain GL drawing the same quads in
// one call, and brush stamps into a render texture in one pass against one pass per stamp.
// Everything runs on llvmpipe through headless EGL; each iteration ends with glFinish so that
// the GPU work is inside the measured time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Shaders.h"

using namespace engine;

namespace {

// With four vertices a quad, 2,000 sprites need 8,000 vertex numbers, which fit the 16-bit indices
// PlainGL builds. Those indices reach 65,535, so the count may rise to 16,384 sprites before they
// wrap.
constexpr int kSprites = 2000;
constexpr int kFrameW = 640, kFrameH = 960;

// Every benchmark here calls this before it touches a texture, a shader program or the renderer,
// because those need the GL context that comes with the view. The view is made on the first call
// only, and retain() holds a reference for the static pointer, so it outlasts the
// director->reset() calls.
GLViewHeadless* view() {
    static GLViewHeadless* v = [] {
        GLViewHeadless* made = GLViewHeadless::create("bench", kFrameW, kFrameH);
        made->retain();
        Director::getInstance()->setOpenGLView(made);
        return made;
    }();
    return v;
}

// Alpha falls in a straight line from the middle to zero at the inscribed circle, while the colour
// stays the same. For size 16, pixel (8, 8) has d of about 0.088 and gets alpha 232; pixel (0, 0)
// has d of about 1.33 and gets 0.
Texture2D* brushTexture(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // A soft round brush.
            float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
            // Distance from the middle in units of the radius: 1 on the inscribed circle, more
            // than 1 in the corners.
            float d = std::sqrt(dx * dx + dy * dy) * 2.f;
            // Beyond the circle 1 - d is negative, and converting an out-of-range float to uint8_t
            // is undefined, hence the test first.
            uint8_t a = static_cast<uint8_t>(d >= 1.f ? 0 : (1.f - d) * 255.f);
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = 255, p[1] = 200, p[2] = 120, p[3] = a;
        }
    auto* t = Texture2D::create();
    t->initWithData(px.data(), px.size(), Texture2D::PixelFormat::RGBA8888, size, size, Size(float(size), float(size)));
    return t;
}

// The same placement for both sides of the comparison.
std::vector<Vec2> spritePositions() {
    // Seeding again on each call restarts the same sequence, so the scene and PlainGL get
    // identical positions. Without it the second caller would carry on from where the first
    // stopped, and the two sides would overlap and clip differently.
    Random::seed(1234);
    std::vector<Vec2> out;
    for (int i = 0; i < kSprites; ++i)
        out.emplace_back(float(Random::intInRange(0, kFrameW)), float(Random::intInRange(0, kFrameH)));
    return out;
}

void BM_SceneOf2000Sprites(benchmark::State& state) {
    view();
    Director* director = Director::getInstance();
    RefPtr<Texture2D> texture = brushTexture(16);
    Scene* scene = Scene::create();
    for (const Vec2& p : spritePositions()) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(p);
        scene->addChild(s);
    }
    director->runWithScene(scene);
    director->setSkipUnchangedFrames(false);  // the scene stands still: draw it every frame
    // One frame before the loop keeps the costs of a first frame out of the measurement.
    director->step(1.f / 60.f);
    Renderer* renderer = director->getRenderer();
    unsigned long long calls = 0, frames = 0;
    for (auto _ : state) {
        // Cleared before each frame, so the count read after it belongs to that frame alone.
        renderer->resetStatistics();
        director->step(1.f / 60.f);
        glFinish();
        calls = renderer->getDrawCallCount();
        ++frames;
    }
    // Checks that sprites sharing a texture are batched. calls is overwritten in each iteration,
    // so this judges the last frame.
    if (calls > 2) state.SkipWithError("more than 2 draw calls for one texture");
    state.counters["draw_calls"] = double(calls);
    director->reset();
}
BENCHMARK(BM_SceneOf2000Sprites)->Unit(benchmark::kMillisecond);

// The same scene left to stand: each frame still updates and visits it and compares what it
// queues with the last frame drawn, but draws nothing.
void BM_StillSceneOf2000SpritesSkipped(benchmark::State& state) {
    view();
    Director* director = Director::getInstance();
    RefPtr<Texture2D> texture = brushTexture(16);
    Scene* scene = Scene::create();
    for (const Vec2& p : spritePositions()) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(p);
        scene->addChild(s);
    }
    director->runWithScene(scene);
    // Draws the scene once, as the frame the later ones are compared with. Skipping has to be on
    // at this point, although the benchmark above switches it off for itself; otherwise the check
    // after the loop reports an error.
    director->step(1.f / 60.f);
    // Taken after the first drawn frame, so any later rise means that a standing frame was drawn
    // after all.
    const uint64_t drawn = director->getDrawnFrames();
    for (auto _ : state) {
        director->step(1.f / 60.f);
        glFinish();
    }
    if (director->getDrawnFrames() != drawn) state.SkipWithError("a still frame was drawn");
    director->reset();
}
BENCHMARK(BM_StillSceneOf2000SpritesSkipped)->Unit(benchmark::kMillisecond);

// The floor: the same 2,000 quads, already in world space, uploaded and drawn in one call.
struct PlainGL {
    // The texture and the program are set up by these initialisers, before the constructor body
    // runs, so view() must have been called before a PlainGL is made.
    RefPtr<Texture2D> texture = brushTexture(16);
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    std::vector<V3F_C4B_T2F> vertices;
    std::vector<uint16_t> indices;
    GLuint buffers[2] = {0, 0};
    // One unit is one pixel, with the origin at the bottom left, so sprite positions serve as
    // vertex positions unchanged.
    Mat4 projection = Mat4::orthographic(0, kFrameW, 0, kFrameH, -1024, 1024);

    PlainGL() {
        Color4B white(255, 255, 255, 255);
        for (const Vec2& p : spritePositions()) {
            // Half of the 16-pixel texture on each side of the position.
            float x1 = p.x - 8, y1 = p.y - 8, x2 = p.x + 8, y2 = p.y + 8;
            // Number of the quad's first vertex. The second quad has base 4 and adds indices 4, 5,
            // 6 and 6, 5, 7: two triangles sharing the edge from bottom left to top right.
            uint16_t base = static_cast<uint16_t>(vertices.size());
            vertices.push_back({Vec3(x1, y2, 0), white, {0, 0}});
            vertices.push_back({Vec3(x1, y1, 0), white, {0, 1}});
            vertices.push_back({Vec3(x2, y2, 0), white, {1, 0}});
            vertices.push_back({Vec3(x2, y1, 0), white, {1, 1}});
            for (uint16_t k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + k));
        }
        glGenBuffers(2, buffers);
    }
    // In BM_SceneAgainstPlainGL this runs after director->reset(), so it relies on the context
    // still being there.
    ~PlainGL() { glDeleteBuffers(2, buffers); }

    // Sets all the state it depends on in every frame, since in BM_SceneAgainstPlainGL the
    // engine's renderer draws in the same context between two calls. Both buffers are uploaded
    // again each time, so the upload is part of the measured floor.
    void frame() {
        glBindFramebuffer(GL_FRAMEBUFFER, view()->getDefaultFramebuffer());
        glViewport(0, 0, kFrameW, kFrameH);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(program->getProgram());
        glUniformMatrix4fv(program->getProjectionLocation(), 1, GL_FALSE, projection.m);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->getName());
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Must stay bound until the attribute pointers are set: each glVertexAttribPointer call
        // records the buffer bound at that moment.
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(V3F_C4B_T2F)), vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STREAM_DRAW);
        const GLsizei stride = sizeof(V3F_C4B_T2F);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        // GL_TRUE scales the colour bytes from 0..255 to 0..1, so white reaches the shader as 1.0.
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, colors)));
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, texCoords)));
        // The null pointer is an offset of 0 into the bound index buffer; 2,000 quads make 12,000
        // indices.
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFlush();
        glFinish();
    }
};

void BM_PlainGL2000Quads(benchmark::State& state) {
    view();
    PlainGL plain;
    for (auto _ : state) plain.frame();
    state.counters["draw_calls"] = 1;
}
BENCHMARK(BM_PlainGL2000Quads)->Unit(benchmark::kMillisecond);

// Both frames taken in turn, so that a load that comes and goes weighs on both alike; the
// counters give each one's mean and the ratio (the goal is at most 1.3).
void BM_SceneAgainstPlainGL(benchmark::State& state) {
    view();
    Director* director = Director::getInstance();
    RefPtr<Texture2D> texture = brushTexture(16);
    Scene* scene = Scene::create();
    for (const Vec2& p : spritePositions()) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(p);
        scene->addChild(s);
    }
    director->runWithScene(scene);
    director->setSkipUnchangedFrames(false);  // the scene stands still: draw it every frame
    director->step(1.f / 60.f);
    PlainGL plain;
    using clock = std::chrono::steady_clock;
    double sceneSeconds = 0, plainSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        director->step(1.f / 60.f);
        glFinish();
        // Ends the scene's share and starts the plain one. The glFinish before it keeps the
        // scene's GPU work from being charged to the plain frame, which ends with a glFinish of
        // its own.
        auto t1 = clock::now();
        plain.frame();
        auto t2 = clock::now();
        sceneSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    if (frames > 0) {
        state.counters["scene_ms"] = sceneSeconds / frames * 1e3;
        state.counters["plain_ms"] = plainSeconds / frames * 1e3;
        // A ratio of total times, so long frames weigh more than in a mean of per-frame ratios:
        // 120 ms against 100 ms gives 1.2. The benchmark's own time covers both frames together,
        // so only the counters tell them apart.
        state.counters["ratio"] = plainSeconds > 0 ? sceneSeconds / plainSeconds : 0;
    }
    director->reset();
}
BENCHMARK(BM_SceneAgainstPlainGL)->Unit(benchmark::kMillisecond);

constexpr int kStamps = 100;

// 100 stamps of a 32 x 32 brush along a diagonal of a 512 x 512 canvas.
void stamps(benchmark::State& state, bool onePass) {
    view();
    RefPtr<RenderTexture> canvas = RenderTexture::create(512, 512);
    RefPtr<Texture2D> texture = brushTexture(32);
    RefPtr<Sprite> brush = Sprite::createWithTexture(texture);
    Renderer* renderer = Director::getInstance()->getRenderer();
    unsigned long long binds = 0, calls = 0;
    for (auto _ : state) {
        renderer->resetStatistics();
        if (onePass) {
            canvas->begin();
            for (int i = 0; i < kStamps; ++i) {
                // Stamps run from 16 to 16 + 99 * 4.8 = 491.2, so the 32-pixel brush covers 0 to
                // 507.2 and stays inside the canvas. One sprite is moved for all the stamps, so
                // each visit has to use the position it finds at that moment.
                brush->setPosition(16.f + i * 4.8f, 16.f + i * 4.8f);
                brush->visit();
            }
            canvas->end();
        } else {
            for (int i = 0; i < kStamps; ++i) {
                brush->setPosition(16.f + i * 4.8f, 16.f + i * 4.8f);
                // Beginning and ending around each stamp is the cost under test; the target_binds
                // counter shows it beside the draw calls.
                canvas->begin();
                brush->visit();
                canvas->end();
            }
        }
        glFinish();
        // Both counts are those of the last iteration, as the statistics are cleared at the start
        // of each one.
        binds = renderer->getFramebufferBindCount();
        calls = renderer->getDrawCallCount();
    }
    state.counters["draw_calls"] = double(calls);
    state.counters["target_binds"] = double(binds);
}
void BM_100StampsOnePass(benchmark::State& state) { stamps(state, true); }
void BM_100StampsSeparatePasses(benchmark::State& state) { stamps(state, false); }
BENCHMARK(BM_100StampsOnePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_100StampsSeparatePasses)->Unit(benchmark::kMillisecond);

}  // namespace
