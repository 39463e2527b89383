// Smear strokes: one stroke of N stamps (N = 16, 64, 256) of a 16 or 64 pixel brush across a
// 512 × 512 canvas through SmearNode::draw(from, to), against plain GL drawing the same stamps
// into the same kind of canvas (framebuffer bound once, the canvas's program, per stamp one
// uniform and one quad). Both are taken in turn in each iteration, so that a passing load weighs
// on both alike; the counters give each one's mean and the ratio (the goal is at most 1.5). Also
// the cost of making one canvas (its program is built for it). Everything runs on llvmpipe
// through headless EGL; each measurement ends with glFinish.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "SmearNode.h"
#include "SmearRawLoop.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/GLViewHeadless.h"

using namespace engine;

namespace {

constexpr int kSide = 512;

GLViewHeadless* view() {
    static GLViewHeadless* v = [] {
        GLViewHeadless* made = GLViewHeadless::create("bench", 640, 960);
        made->retain();
        Director::getInstance()->setOpenGLView(made);
        return made;
    }();
    return v;
}

Texture2D* picture(int side, bool brush) {
    std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * side + x) * 4];
            if (brush) {
                // A soft round brush.
                float dx = (x + 0.5f) / side - 0.5f, dy = (y + 0.5f) / side - 0.5f;
                float d = std::sqrt(dx * dx + dy * dy) * 2.f;
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(d >= 1.f ? 0 : (1.f - d) * 255.f);
            } else {
                p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 160, p[3] = 255;
            }
        }
    auto* t = Texture2D::create();
    t->initWithData(px.data(), px.size(), Texture2D::PixelFormat::RGBA8888, side, side, Size(float(side), float(side)));
    return t;
}

// A canvas whose world points are its pixels, painting anti-aliased (over) with the brush.
SmearNode* canvasWith(Texture2D* target, Texture2D* brush) {
    SmearNode* canvas = SmearNode::create(Sprite::createWithTexture(target), Sprite::createWithTexture(brush));
    canvas->setPosition(kSide / 2.f, kSide / 2.f);
    canvas->setAntiAliasingPaint(true);
    canvas->setPaintType(SmearNode::PAINT);
    return canvas;
}

// Touch segments whose stamps add up to exactly `stamps`: rows across the canvas, each a whole
// number of spacings long.
std::vector<std::pair<Vec2, Vec2>> strokeOf(int stamps, int brush) {
    const int spacing = brush / 4;
    const int perRow = 448 / spacing;
    std::vector<std::pair<Vec2, Vec2>> segments;
    for (int row = 0; stamps > 0; ++row) {
        const int n = stamps < perRow ? stamps : perRow;
        const float y = 32.f + row * 40.f;
        segments.emplace_back(Vec2(32, y), Vec2(32.f + n * spacing, y));
        stamps -= n;
    }
    return segments;
}

void BM_SmearStrokeAgainstPlainGL(benchmark::State& state) {
    view();
    const int stamps = static_cast<int>(state.range(0));
    const int brushSide = static_cast<int>(state.range(1));
    RefPtr<Texture2D> target = picture(kSide, false);
    RefPtr<Texture2D> brush = picture(brushSide, true);
    RefPtr<SmearNode> smear = canvasWith(target, brush);
    RefPtr<SmearNode> plain = canvasWith(target, brush);
    const auto segments = strokeOf(stamps, brushSide);
    smearraw::Stroke stroke;
    for (const auto& s : segments) {
        smearraw::Stroke part = smearraw::prepare(plain, s.first, s.second);
        const uint16_t base = static_cast<uint16_t>(stroke.vertices.size());
        stroke.vertices.insert(stroke.vertices.end(), part.vertices.begin(), part.vertices.end());
        stroke.offsets.insert(stroke.offsets.end(), part.offsets.begin(), part.offsets.end());
        for (uint16_t i : part.indices) stroke.indices.push_back(static_cast<uint16_t>(base + i));
    }
    smearraw::Buffers buffers;
    using clock = std::chrono::steady_clock;
    double smearSeconds = 0, plainSeconds = 0;
    long runs = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        for (const auto& s : segments) smear->draw(s.first, s.second);
        glFinish();
        auto t1 = clock::now();
        smearraw::draw(plain, stroke, buffers);
        glFinish();
        auto t2 = clock::now();
        smearSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++runs;
    }
    if (runs > 0) {
        state.counters["stamps"] = double(stroke.offsets.size());
        state.counters["smear_ms"] = smearSeconds / runs * 1e3;
        state.counters["plain_ms"] = plainSeconds / runs * 1e3;
        state.counters["ratio"] = plainSeconds > 0 ? smearSeconds / plainSeconds : 0;
    }
}
BENCHMARK(BM_SmearStrokeAgainstPlainGL)
    ->ArgsProduct({{16, 64, 256}, {16, 64}})
    ->ArgNames({"stamps", "brush"})
    ->Unit(benchmark::kMillisecond);

void BM_MakeOneCanvas(benchmark::State& state) {
    view();
    RefPtr<Texture2D> target = picture(kSide, false);
    RefPtr<Texture2D> brush = picture(16, true);
    for (auto _ : state) {
        SmearNode* canvas = SmearNode::create(Sprite::createWithTexture(target), Sprite::createWithTexture(brush));
        benchmark::DoNotOptimize(canvas);
        glFinish();
        AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_MakeOneCanvas)->Unit(benchmark::kMillisecond);

}  // namespace
