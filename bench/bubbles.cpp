// The bubble makers and sweepers: Logic_5_ext making 1000 and 5000 bubbles (the cost per bubble
// should not grow with the count), one Logic_4 sweep step over 150, 1000 and 5000 held nodes
// that the tool does not cross (each is examined), and Logic_3's capture of a square picture of
// 256, 512 and 1024 pixels at its refresh. Headless EGL on llvmpipe.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Logic_3.h"
#include "Logic_4.h"
#include "Logic_5_ext.h"
#include "NodeHelper.h"
#include "RuntimeFactory.h"
#include "ToolBean.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Ref.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/renderer/Image.h"

using namespace engine;

namespace {

std::string scratch() { return (std::filesystem::temp_directory_path() / "bs-bench-bubbles").string(); }

// Fills a w x h picture with one colour, four bytes a pixel in the order r, g, b, a, and saves it
// in the scratch folder, which has to exist by then.
void writeImage(const std::string& name, int w, int h, Color4B c) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    RefPtr<Image> img = Image::create();
    img->initWithRawData(px.data(), px.size(), w, h);
    img->saveToFile(scratch() + "/" + name, false);
}

// A headless view, a running scene, a bubble picture and a model "bust" with one bone per
// picture size ("face_256", ...), each showing an opaque square of that side. Made once.
Scene* setUp() {
    // The static's initialiser runs on the first call only; later calls, from whichever benchmark,
    // get the same scene back.
    static Scene* scene = [] {
        GLViewHeadless* view = GLViewHeadless::create("bench", 640, 960);
        view->retain();
        Director* director = Director::getInstance();
        director->setOpenGLView(view);
        std::filesystem::create_directories(scratch());
        FileUtils::getInstance()->setResourceRoot(scratch());
        writeImage("bubble.png", 16, 16, Color4B(200, 230, 255, 200));
        std::string bones;
        // Side 64 serves the bubble-making benchmark, the other three the capture benchmark, which
        // builds the bone's name from its argument.
        for (int side : {64, 256, 512, 1024}) {
            const std::string name = "face_" + std::to_string(side);
            writeImage(name + ".png", side, side, Color4B(250, 220, 200, 255));
            bones += std::string(bones.empty() ? "" : ",") + R"({"name": ")" + name + R"(", "displays": [{"image": ")" +
                     name + R"(.png"}]})";
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the next one loads it.
        std::ofstream(scratch() + "/bust.ExportJson") << R"({"armatures": [{"name": "bust", "bones": [)" << bones
                                                       << "]}]}";
        ArmatureDataManager::getInstance()->addArmatureFileInfo("bust.ExportJson");
        Scene* s = Scene::create();
        s->retain();
        director->runWithScene(s);
        Armature* bust = Armature::create("bust");
        bust->setPosition(Vec2(320, 480));
        s->addChild(bust);
        director->step(1.f / 60.f);
        // A constant in place of random numbers keeps the work the same from run to run.
        NodeHelper::getInstance()->setRandomSource([] { return 3; });
        return s;
    }();
    return scene;
}

// Relies on the model being the scene's last child, so call it before adding a container to the
// scene or after removing it.
Armature* bust() { return static_cast<Armature*>(setUp()->getChildren().back()); }

// Makes a logic by its registered name and gives it the container first, then the data. There is
// no tool, and the container may be null. Callers declare the bean ahead of the logic, so it is
// destroyed after it.
template <typename T>
RefPtr<T> makeLogic(const char* name, ToolBean& bean, Node* container) {
    RefPtr<T> logic(RuntimeFactory::getInstance()->getRuntimeByName<T>(name));
    logic->setToolAndNode(nullptr, container);
    logic->setData(&bean);
    return logic;
}

// Each iteration starts with a fresh container and logic, so the count always grows from zero. All
// moves are at the model's own position, on its 64 pixel face.
void BM_Logic5ExtBubbles(benchmark::State& state) {
    Scene* scene = setUp();
    ToolBean bean;
    bean.target = bust();
    bean.boneName = "face_64";
    bean.targetPath = "bubble.png";
    const int count = static_cast<int>(state.range(0));
    const Vec2 p(320, 480);
    for (auto _ : state) {
        state.PauseTiming();
        Node* container = Node::create();
        scene->addChild(container);
        RefPtr<Logic_5_ext> logic = makeLogic<Logic_5_ext>("Logic_5_ext", bean, container);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) logic->touchMove(p, p);
        // Teardown is untimed too. A count other than one bubble per move marks the run as failed,
        // since its time would be for different work.
        state.PauseTiming();
        if (logic->getLogicResults().size() != static_cast<size_t>(count)) state.SkipWithError("bubbles missing");
        container->removeFromParent();
        logic.reset();
        // No director frame runs inside this loop, so the pool is drained by hand to keep released
        // objects from piling up over the iterations.
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Logic5ExtBubbles)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Setup happens once, before the timed loop: as nothing gets swept, every step meets the same
// nodes.
void BM_Logic4CheckBubbles(benchmark::State& state) {
    Scene* scene = setUp();
    ToolBean bean;
    Node* container = Node::create();
    scene->addChild(container);
    RefPtr<Logic_4> logic = makeLogic<Logic_4>("Logic_4", bean, container);
    Vector<Node*> nodes;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Node* n = Node::create();
        n->setContentSize(Size(16, 16));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Rows of 40, 15 apart across and 3 apart upwards: node 85 is at x = 5 * 15 = 75, y = 500
        // + 2 * 3 = 506. The lowest row is at 500, far above the touch at 100.
        n->setPosition(Vec2(static_cast<float>(i % 40) * 15.f, 500.f + static_cast<float>(i / 40) * 3.f));
        container->addChild(n);
        nodes.pushBack(n);
    }
    logic->addNode(nodes);
    logic->touchDown(Vec2(320, 100));  // below them all: nothing is crossed
    for (auto _ : state) logic->checkBubbles(0.3f);
    // A smaller result list would mean later steps examined fewer nodes than the argument says.
    if (logic->getLogicResults().size() != nodes.size()) state.SkipWithError("a node was swept");
    logic->touchEnd(Vec2(320, 100));
    container->removeFromParent();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Logic4CheckBubbles)->Arg(150)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// makeLogic already sets the data once, so the timed calls are all repeats on a logic that has its
// picture.
void BM_Logic3Capture(benchmark::State& state) {
    setUp();
    ToolBean bean;
    bean.target = bust();
    bean.boneName = "face_" + std::to_string(state.range(0));
    bean.targetPath = "bubble.png";
    RefPtr<Logic_3> logic = makeLogic<Logic_3>("Logic_3", bean, nullptr);
    for (auto _ : state) logic->setData(&bean);  // a refresh captures the picture
    // The captured width has to equal the side asked for; this catches a missing bone or a failed
    // capture.
    if (logic->getPixelWidth() != state.range(0)) state.SkipWithError("no capture");
    AutoreleasePool::getInstance()->clear();
}
// Each size needs a bone made in setUp. Doubling the side makes four times the pixels: 65,536,
// then 262,144, then 1,048,576.
BENCHMARK(BM_Logic3Capture)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
