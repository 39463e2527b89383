// The canvas logics' cost over the smear canvases they drive. A Logic_1 move against
// SmearBone::draw on the same segments (the logic's own share: finding the canvas the bone shows,
// the base's particle step; goal within 1.2x): both sides run in turn in each iteration, so a
// passing load weighs on both alike, and the counters give each one's mean and the ratio.
// Logic_SmearBones moves on two bones against one (goal within 2.2x), also after a second refresh
// of the same bean, which must not list the bones twice, with the canvases' own draws as the
// floor. The two bones lie on top of each other, so every stamp lands on both canvases. Headless
// EGL on llvmpipe; each measurement ends with glFinish.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Logic_1.h"
#include "Logic_SmearBones.h"
#include "RuntimeFactory.h"
#include "SmearBone.h"
#include "ToolBean.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/renderer/Image.h"

using namespace engine;

namespace {

constexpr int kSide = 256;
constexpr int kBrush = 32;

// "pair": two 256 × 256 bones on top of each other at the armature's origin.
const char* kPair = R"({
  "frameRate": 10,
  "armatures": [{
    "name": "pair",
    "bones": [
      {"name": "l", "displays": [{"image": "skin.png"}]},
      {"name": "r", "displays": [{"image": "skin.png"}]},
      {"name": "plain", "displays": [{"image": "skin.png"}]}
    ],
    "movements": [{"name": "idle", "duration": 2, "bones": {}}]
  }]
})";

void writeImage(const std::string& path, int side, bool brush) {
    std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * side + x) * 4];
            if (brush) {
                const float dx = (x + 0.5f) / side - 0.5f, dy = (y + 0.5f) / side - 0.5f;
                const float d = std::sqrt(dx * dx + dy * dy) * 2.f;
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(d >= 1.f ? 0 : (1.f - d) * 255.f);
            } else {
                p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 160, p[3] = 255;
            }
        }
    RefPtr<Image> image = Image::create();
    image->initWithRawData(px.data(), px.size(), side, side);
    image->saveToFile(path, false);
}

// A headless view, the pictures and the armature's export in a scratch folder, made once; a
// fresh scene with the armature at (320, 480) for each benchmark.
Armature* setUp() {
    static bool done = [] {
        GLViewHeadless* view = GLViewHeadless::create("bench", 640, 960);
        view->retain();
        Director::getInstance()->setOpenGLView(view);
        const std::string dir = (std::filesystem::temp_directory_path() / "bs-bench-logics").string();
        std::filesystem::create_directories(dir);
        writeImage(dir + "/skin.png", kSide, false);
        writeImage(dir + "/target.png", kSide, false);
        writeImage(dir + "/brush.png", kBrush, true);
        std::ofstream(dir + "/pair.ExportJson") << kPair;
        FileUtils::getInstance()->setResourceRoot(dir);
        ArmatureDataManager::getInstance()->addArmatureFileInfo("pair.ExportJson");
        return true;
    }();
    (void)done;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Armature* armature = Armature::create("pair");
    armature->setPosition(Vec2(320, 480));
    scene->addChild(armature);
    director->step(1.f / 60.f);
    return armature;
}

// Rows of world segments across the bones, each a whole number of stamp spacings long.
std::vector<std::pair<Vec2, Vec2>> segments() {
    std::vector<std::pair<Vec2, Vec2>> out;
    for (int row = 0; row < 6; ++row) {
        const float y = 480.f - 100.f + row * 40.f;
        for (float x = 220.f; x < 400.f; x += 40.f) out.emplace_back(Vec2(x, y), Vec2(x + 40.f, y));
    }
    return out;
}

template <typename T>
T* logicFor(const ToolBean& bean) {
    T* logic = RuntimeFactory::getInstance()->getRuntimeByName<T>(
        std::is_same_v<T, Logic_1> ? "Logic_1" : "Logic_SmearBones");
    logic->retain();
    logic->setToolAndNode(nullptr, nullptr);
    logic->setData(const_cast<ToolBean*>(&bean));
    return logic;
}

ToolBean beanFor(Armature* armature, const std::string& bones, const std::string& targets) {
    ToolBean bean;
    bean.target = armature;
    bean.boneName = bones;
    bean.targetPath = targets;
    bean.brushPath = "brush.png";
    return bean;
}

using Clock = std::chrono::steady_clock;

double seconds(const Clock::time_point& from, const Clock::time_point& to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_Logic1MoveAgainstCanvasDraw(benchmark::State& state) {
    Armature* armature = setUp();
    const ToolBean bean = beanFor(armature, "l", "target.png");
    RefPtr<Logic_1> logic;
    logic = logicFor<Logic_1>(bean);
    logic->release();
    logic->touchDown(Vec2(320, 480));  // makes the canvas
    logic->touchDown(Vec2(320, 480));  // a press as every later one: target, brush, results
    RefPtr<SmearBone> plain = SmearBone::createWithBone(armature->getBone("plain"), "target.png", "brush.png");
    plain->antiAliasing();
    const auto segs = segments();
    double logicSeconds = 0, drawSeconds = 0;
    long runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const auto& s : segs) logic->touchMove(s.first, s.second);
        glFinish();
        const auto t1 = Clock::now();
        for (const auto& s : segs) plain->draw(s.first, s.second);
        glFinish();
        const auto t2 = Clock::now();
        logicSeconds += seconds(t0, t1);
        drawSeconds += seconds(t1, t2);
        ++runs;
    }
    if (runs > 0) {
        state.counters["logic_ms"] = logicSeconds / runs * 1e3;
        state.counters["draw_ms"] = drawSeconds / runs * 1e3;
        state.counters["ratio"] = drawSeconds > 0 ? logicSeconds / drawSeconds : 0;
    }
    logic->touchEnd(Vec2(320, 480));
    logic.reset();
    Director::getInstance()->reset();
}
BENCHMARK(BM_Logic1MoveAgainstCanvasDraw)->Unit(benchmark::kMillisecond);

// One configuration a run, in a steady state: the cost of a move with two canvases depends on
// what the GPU did just before (a change of render target flushes its queued work), so the
// configurations are not interleaved. Modes: 0 the logic on one bone, 1 on two bones, 2 on two
// bones after a second refresh, 3 the canvas's own draw on one canvas, 4 on two canvases in a
// fixed order each move, 5 all of one canvas's segments before the other's (no change of render
// target between moves).
void BM_SmearBonesMove(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    Armature* armature = setUp();
    const ToolBean bean =
        mode == 0 ? beanFor(armature, "{l}", "{target.png}") : beanFor(armature, "{l,r}", "{target.png,target.png}");
    RefPtr<Logic_SmearBones> logic;
    logic = logicFor<Logic_SmearBones>(bean);
    logic->release();
    if (mode == 2) logic->setData(const_cast<ToolBean*>(&bean));  // a second refresh of the same bean
    logic->touchDown(Vec2(320, 480));  // makes the canvases
    logic->touchDown(Vec2(320, 480));  // a press as every later one
    SmearBone* canvasL = logic->getCanvas("l");
    SmearBone* canvasR = mode == 0 ? canvasL : logic->getCanvas("r");
    const auto segs = segments();
    for (auto _ : state) {
        switch (mode) {
            case 0:
            case 1:
            case 2:
                for (const auto& s : segs) logic->touchMove(s.first, s.second);
                break;
            case 3:
                for (const auto& s : segs) canvasL->draw(s.first, s.second);
                break;
            case 4:
                for (const auto& s : segs) {
                    canvasL->draw(s.first, s.second);
                    canvasR->draw(s.first, s.second);
                }
                break;
            default:
                for (SmearBone* canvas : {canvasL, canvasR})
                    for (const auto& s : segs) canvas->draw(s.first, s.second);
        }
        glFinish();
    }
    state.counters["bones"] = static_cast<double>(logic->getBoneNames().size());
    logic.reset();
    Director::getInstance()->reset();
}
BENCHMARK(BM_SmearBonesMove)->DenseRange(0, 5)->ArgName("mode")->Unit(benchmark::kMillisecond);

}  // namespace
