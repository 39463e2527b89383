// The game logics' cost. A drawn frame with 200, 1,000 and 5,000 foam bubbles in one container
// (the soap's bubbles, 24 x 24, spread over the stage), one shower check over as many bubbles
// with none under the tool (every bubble examined, none removed), and a touch reporter's move
// over a table of 100 bone rectangles, inside the last one by name (one "logic_done" to one
// listener) and inside none. Headless EGL on llvmpipe; each frame ends with glFinish.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FoamBubbles.h"
#include "LogicEvents.h"
#include "MyLogic_3.h"
#include "MyLogic_e4.h"
#include "RuntimeFactory.h"
#include "ToolBean.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Ref.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"
#include "BenchSupport.h"
#include "engine/renderer/Image.h"

using namespace engine;

namespace {

constexpr int kFrameW = 640, kFrameH = 960;

// A headless view, the bubble and a bone picture, and a model of 100 bones in a scratch folder.
void setUp() {
    static bool done = [] {
        GLViewHeadless* view = GLViewHeadless::create("bench", kFrameW, kFrameH);
        view->retain();
        Director::getInstance()->setOpenGLView(view);
        std::string dir = (std::filesystem::temp_directory_path() / "bs-bench-gamelogics").string();
        std::filesystem::create_directories(dir);
        writeImage(dir, "bubble.png", 24, 24, Color4B(200, 230, 255, 200));
        writeImage(dir, "spot.png", 30, 30, Color4B(120, 80, 40, 255));
        // Bones b000 .. b099 on a 10 x 10 grid 40 points apart.
        std::ofstream json(dir + "/spots.ExportJson");
        json << R"({"armatures": [{"name": "spots", "bones": [)";
        for (int i = 0; i < 100; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "b%03d", i);
            json << (i ? "," : "") << R"({"name": ")" << name << R"(", "x": )" << (i % 10) * 40 << R"(, "y": )"
                 << (i / 10) * 40 << R"(, "displays": [{"image": "spot.png"}]})";
        }
        json << "]}]}";
        json.close();
        FileUtils::getInstance()->setResourceRoot(dir);
        ArmatureDataManager::getInstance()->addArmatureFileInfo("spots.ExportJson");
        return true;
    }();
    (void)done;
}

// N bubbles spread over the stage on a fixed pattern, named as foam, in the scene.
void addFoam(Scene* scene, int n) {
    for (int i = 0; i < n; ++i) {
        Sprite* bubble = Sprite::create("bubble.png");
        bubble->setPosition(Vec2(float((i * 37) % kFrameW), float(200 + (i * 53) % (kFrameH - 200))));
        bubble->setScale(0.5f + float(i % 10) / 10.f);
        FoamBubbles::markFoam(bubble);
        scene->addChild(bubble, -1);
    }
}

void BM_FrameWithFoam(benchmark::State& state) {
    setUp();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    addFoam(scene, int(state.range(0)));
    director->step(1.f / 60.f);
    for (auto _ : state) {
        director->redrawNextFrame();  // a still scene's frame would be skipped
        director->step(1.f / 60.f);
        glFinish();
    }
    director->reset();
}
BENCHMARK(BM_FrameWithFoam)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_ShowerCheckOverFoam(benchmark::State& state) {
    setUp();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    addFoam(scene, int(state.range(0)));
    RefPtr<MyLogic_e4> shower(RuntimeFactory::getInstance()->getRuntimeByName<MyLogic_e4>("MyLogic_e4"));
    ToolBean bean;
    shower->setToolAndNode(nullptr, scene);
    shower->setData(&bean);
    shower->touchDown(Vec2(-500, -500));  // takes the foam; nothing under the tool
    if (shower->getLogicResults().size() != size_t(state.range(0))) state.SkipWithError("the foam was not taken");
    for (auto _ : state) shower->checkFoam(0.1f);
    shower->touchEnd(Vec2(-500, -500));
    director->reset();
}
BENCHMARK(BM_ShowerCheckOverFoam)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TouchReporterMoveOver100Bones(benchmark::State& state) {
    setUp();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Armature* spots = Armature::create("spots");
    spots->setPosition(Vec2(100, 200));
    scene->addChild(spots);
    director->step(1.f / 60.f);
    ToolBean bean;
    bean.target = spots;
    bean.boneName = "{";
    for (int i = 0; i < 100; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "b%03d", i);
        bean.boneName += (i ? "," : "") + std::string(name);
    }
    bean.boneName += "}";
    RefPtr<MyLogic_3> reporter(RuntimeFactory::getInstance()->getRuntimeByName<MyLogic_3>("MyLogic_3"));
    reporter->setToolAndNode(nullptr, scene);
    reporter->setData(&bean);
    if (reporter->getNamedRects().size() != 100) state.SkipWithError("the table is not full");
    int heard = 0;
    EventListenerCustom* listener = director->getEventDispatcher()->addCustomEventListener(
        LogicEvents::kDone, [&heard](EventCustom*) { ++heard; });
    const bool inside = state.range(0) != 0;
    const Vec2 point = inside ? Vec2(100 + 9 * 40, 200 + 9 * 40) : Vec2(20, 20);  // b099's centre, or off the grid
    for (auto _ : state) reporter->touchMove(point, point);
    if (inside && heard == 0) state.SkipWithError("no event");
    state.counters["events"] = benchmark::Counter(double(heard), benchmark::Counter::kAvgIterations);
    director->getEventDispatcher()->removeEventListener(listener);
    director->reset();
}
BENCHMARK(BM_TouchReporterMoveOver100Bones)->ArgName("inside")->Arg(1)->Arg(0);

}  // namespace
