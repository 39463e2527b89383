// The make-up scene on the built asset tree, without Java. A 100-point stroke of the eye-shadow
// brush in 5-point moves through the page bar, the tool manager, the tool, its painting logic and
// the scene's tool callbacks, against the same segments drawn straight into a canvas with the
// same target and brush (both taken in turn in each iteration; the counters give each one's cost
// per move and the ratio, the goal is at most 1.5). Also the scene's set-up to its first frame,
// the face capture taken on every exit, and a category's first display in the grid (its icons
// read and the grid filled). Headless EGL on llvmpipe; each measurement ends with glFinish.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "GameData.h"
#include "GridView.h"
#include "IRCManager.h"
#include "LogicCanvas.h"
#include "MakeUpScene.h"
#include "RigResolution.h"
#include "SmearBone.h"
#include "SmearNode.h"
#include "TodoManager.h"
#include "Tool.h"
#include "ToolBean.h"
#include "ToolManager.h"
#include "ToolPageControl.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Armature.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"

using namespace engine;

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kMovesPerStroke = 20;  // 100 points in 5-point moves

void setUp() {
    static bool done = [] {
        GLViewHeadless* view = GLViewHeadless::create("bench", 640, 960);
        view->retain();
        Director::getInstance()->setOpenGLView(view);
        rigFramework::DESIGN_SIZE = Size(640, 960);
        rigFramework::SCREEN_SIZE = Size(640, 960);
        rigFramework::DESIGN_OFFSET = Size::ZERO;
        rigFramework::DESIGN_SCALE = 1.f;
        FileUtils* files = FileUtils::getInstance();
        files->setResourceRoot(BS_ASSET_TREE);
        files->setSearchPaths({"ui/", "res/"});
        files->setWritablePath((std::filesystem::temp_directory_path() / "bs-bench-makeup").string());
        SimpleAudioEngine::useBackend(AudioBackendKind::Recording);
        log::setEcho(false);
        IRCManager::getInstance()->initConfig(IRCManager::kCatalogueFile);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        return true;
    }();
    (void)done;
}

// A new visit of the scene, stepped to its first frames; null when it cannot be made.
MakeUpScene* enter() {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    MakeUpScene* layer = MakeUpScene::create();
    if (!layer) return nullptr;
    scene->addChild(layer);
    director->runWithScene(scene);
    director->step(kStep);
    return layer;
}

void leave() {
    ToolManager::getInstance()->clear(true);
    Director::getInstance()->reset();
    AutoreleasePool::getInstance()->clear();
}

void BM_StrokeThroughTheSceneAgainstTheBareCanvas(benchmark::State& state) {
    setUp();
    MakeUpScene* layer = enter();
    Tool* brush = layer && layer->getToolBar() ? layer->getToolBar()->getTool(3, 2) : nullptr;
    if (!brush) {
        state.SkipWithError("no scene or no eye-shadow tool on page 3");
        leave();
        return;
    }
    Director* director = Director::getInstance();
    layer->getToolBar()->setPage(3);
    for (int i = 0; i < 30; ++i) director->step(kStep);
    TouchInput* input = director->getTouchInput();
    const Vec2 grip = brush->convertToWorldSpaceAR(Vec2::ZERO);
    input->touchBegan(1, grip);
    input->touchMoved(1, grip + Vec2(0, 20));
    input->touchMoved(1, Vec2(260, 560));
    for (int i = 0; i < 30; ++i) director->step(kStep);
    if (!ToolManager::getInstance()->isExecuteMove()) {
        state.SkipWithError("the brush's use did not start");
        leave();
        return;
    }
    input->touchMoved(1, Vec2(262, 560));  // the canvas is in place once painting has begun
    SmearBone* painted = LogicCanvas::shownOn<SmearBone>(layer->getMakeUpModel(), brush->getBoneName());
    if (!painted || !painted->getTarget()) {
        state.SkipWithError("the brush paints no canvas");
        leave();
        return;
    }
    // The stroke passes through the canvas's middle: the touch is offset from where the tool paints.
    const Size paintedSize = painted->getSprite()->getContentSize();
    const Vec2 middle = painted->getSprite()->convertToWorldSpace(Vec2(paintedSize.width / 2, paintedSize.height / 2));
    const Vec2 offset = Vec2(262, 560) - brush->getReponsePos();
    const Vec2 sceneStart = middle + offset - Vec2(50, 0);
    input->touchMoved(1, sceneStart);
    // The bare canvas: the same target and brush.
    RefPtr<SmearNode> bare = SmearNode::create(Sprite::createWithTexture(painted->getTarget()->getTexture()),
                                               Sprite::create(brush->getToolBean()->brushPath));
    bare->setPaintType(SmearNode::PAINT);
    bare->setPosition(320, 480);
    const Size bareSize = bare->getSprite()->getContentSize();
    const Vec2 bareStart = bare->getSprite()->convertToWorldSpace(Vec2(bareSize.width / 2, bareSize.height / 2)) - Vec2(50, 0);

    using clock = std::chrono::steady_clock;
    double sceneSeconds = 0, bareSeconds = 0;
    long strokes = 0;
    bool back = false;
    for (auto _ : state) {
        // To and fro: 100 points right, then 100 points left.
        auto at = [back](const Vec2& start, int i) { return start + Vec2(5.f * (back ? kMovesPerStroke - i : i), 0); };
        auto t0 = clock::now();
        for (int i = 1; i <= kMovesPerStroke; ++i) input->touchMoved(1, at(sceneStart, i));
        glFinish();
        auto t1 = clock::now();
        for (int i = 1; i <= kMovesPerStroke; ++i) bare->draw(at(bareStart, i - 1), at(bareStart, i));
        glFinish();
        auto t2 = clock::now();
        sceneSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++strokes;
        back = !back;
    }
    if (strokes > 0) {
        const double moves = double(strokes) * kMovesPerStroke;
        state.counters["scene_us_per_move"] = sceneSeconds / moves * 1e6;
        state.counters["bare_us_per_move"] = bareSeconds / moves * 1e6;
        state.counters["ratio"] = bareSeconds > 0 ? sceneSeconds / bareSeconds : 0;
        state.counters["canvas_w"] = paintedSize.width;
    }
    input->touchEnded(1, Vec2(260, 560));
    leave();
}
BENCHMARK(BM_StrokeThroughTheSceneAgainstTheBareCanvas)->Unit(benchmark::kMillisecond);

void BM_SetUpToFirstFrame(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        MakeUpScene* layer = enter();
        glFinish();
        if (!layer) state.SkipWithError("no scene");
        state.PauseTiming();
        leave();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetUpToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ExitCapture(benchmark::State& state) {
    setUp();
    MakeUpScene* layer = enter();
    if (!layer) {
        state.SkipWithError("no scene");
        return;
    }
    for (auto _ : state) {
        // What leaving the stage stores for the dress-up model.
        GameData::getInstance()->setMakeUpSprite(layer->saveMakeUpSprite(0.f, MakeUpScene::kCaptureY));
        glFinish();
        AutoreleasePool::getInstance()->clear();
    }
    leave();
    GameData::getInstance()->setMakeUpSprite(nullptr);
}
BENCHMARK(BM_ExitCapture)->Unit(benchmark::kMillisecond);

void BM_CategoryFirstDisplay(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        state.PauseTiming();
        MakeUpScene* layer = enter();
        Tool* comb = layer && layer->getToolBar() ? layer->getToolBar()->getTool(1, 1) : nullptr;
        state.ResumeTiming();
        if (!comb) {
            state.SkipWithError("no comb on page 1");
            break;
        }
        layer->toolClick(comb);  // the hair grid: icons read, the grid filled and slid in
        Director::getInstance()->step(kStep);
        glFinish();
        state.PauseTiming();
        if (!layer->getGrid() || !layer->getGrid()->isVisible()) state.SkipWithError("the grid did not show");
        leave();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CategoryFirstDisplay)->Unit(benchmark::kMillisecond);

}  // namespace
