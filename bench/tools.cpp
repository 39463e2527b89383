// The tool runtime's cost. A drag step through the page bar, the tool manager, the tool, the
// reporting logic (three listeners on its event) and the coverage grid, against the same touch
// delivered to one plain listener that places a sprite and posts one event to three listeners.
// And the frame of an idle bar of three pages of four tools against a plain layer holding the
// same nodes. Headless EGL on llvmpipe; each frame ends with glFinish.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Tool.h"
#include "ToolManager.h"
#include "ToolPageControl.h"
#include "ToolBean.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"
#include "BenchSupport.h"
#include "engine/renderer/Image.h"

using namespace engine;

namespace {

constexpr int kFrameW = 640, kFrameH = 960;

// A headless view and three tool images in a scratch folder, made once.
void setUp() {
    setUpToolImages("bs-bench-tools");
}

std::vector<EventListenerCustom*> listen(const char* event, int count, int* heard) {
    std::vector<EventListenerCustom*> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            event, [heard](EventCustom*) { ++*heard; }));
    return out;
}

void unlisten(const std::vector<EventListenerCustom*>& listeners) {
    for (auto* l : listeners) Director::getInstance()->getEventDispatcher()->removeEventListener(l);
}

// Three pages of four tools on a bar 200 points high; the first tool drives Logic_7 with coverage.
ToolPageControl* toolBar(Scene* scene) {
    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    manager->registerManager(scene, 49);
    ToolPageControl* bar = ToolPageControl::create(200);
    bar->setPosition(Vec2(kFrameW / 2.f, 100));
    bar->setMarginBottom(20);
    scene->addChild(bar, 60);
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < 4; ++i) {
            Tool* t = Tool::create("n.png", "s.png", "u.png");
            t->setToolTag("tool" + std::to_string(p * 4 + i));
            for (auto add : {&ToolManager::addDefaultEffect, &ToolManager::addBeforeEffect,
                             &ToolManager::addUsingEffect, &ToolManager::addAfterEffect, &ToolManager::addClickEffect})
                (void)(manager->*add)("none");
            t->setLogicCode(manager->addLogic("Logic_7"));
            t->setDragPoint(Vec2(0.5f, 0.2f));
            t->setResponsePoint(Vec2(0.5f, 1.f));
            ToolBean bean;
            bean.boneName = "face";
            t->setLogicData(bean);
            bar->addTool(t, p);
            manager->registerTool(t);
        }
    }
    Tool* first = bar->getTool(1, 1);
    first->setPrecentEnable(true);
    first->setPrecentRect(Rect(0, 200, kFrameW, kFrameH - 200));
    first->setPrecentDelegate([](Tool*, float) {});
    return bar;
}

void BM_DragStepThroughTheToolRuntime(benchmark::State& state) {
    setUp();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    ToolPageControl* bar = toolBar(scene);
    director->step(1.f / 60.f);
    int heard = 0;
    auto listeners = listen("logic_move", 3, &heard);
    TouchInput* input = director->getTouchInput();
    // Down on the first tool (centred at x 80 of its page, 20 up from the bar's bottom), pulled
    // up out of the bar so that the use starts, then moved to and fro over the model.
    input->touchBegan(1, Vec2(80, 40));
    input->touchMoved(1, Vec2(80, 60));
    input->touchMoved(1, Vec2(80, 400));
    float x = 80;
    for (auto _ : state) {
        x = x > 500 ? 80 : x + 7;
        input->touchMoved(1, Vec2(x, 500));
    }
    if (!ToolManager::getInstance()->isExecuteMove()) state.SkipWithError("the tool's use did not start");
    state.counters["events"] = benchmark::Counter(double(heard), benchmark::Counter::kAvgIterations);
    input->touchEnded(1, Vec2(x, 500));
    unlisten(listeners);
    (void)bar;
    ToolManager::getInstance()->clear(true);
    director->reset();
}
BENCHMARK(BM_DragStepThroughTheToolRuntime);

// The floor for the step above: one listener that moves a sprite and posts one event to three.
void BM_DragStepToOnePlainListener(benchmark::State& state) {
    setUp();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Sprite* sprite = Sprite::create("u.png");
    scene->addChild(sprite);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [sprite](Touch* t, Event*) {
        sprite->setPosition(sprite->getParent()->convertToNodeSpace(t->getLocation()));
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("plain_move", sprite);
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite);
    director->step(1.f / 60.f);
    int heard = 0;
    auto listeners = listen("plain_move", 3, &heard);
    TouchInput* input = director->getTouchInput();
    input->touchBegan(1, Vec2(80, 40));
    float x = 80;
    for (auto _ : state) {
        x = x > 500 ? 80 : x + 7;
        input->touchMoved(1, Vec2(x, 500));
    }
    state.counters["events"] = benchmark::Counter(double(heard), benchmark::Counter::kAvgIterations);
    input->touchEnded(1, Vec2(x, 500));
    unlisten(listeners);
    director->reset();
}
BENCHMARK(BM_DragStepToOnePlainListener);

void BM_IdleToolBarFrame(benchmark::State& state) {
    setUp();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    ToolPageControl* bar = toolBar(scene);
    bar->setIndicate("s.png", "n.png");
    director->step(1.f / 60.f);
    for (auto _ : state) {
        director->step(1.f / 60.f);
        glFinish();
    }
    ToolManager::getInstance()->clear(true);
    director->reset();
}
BENCHMARK(BM_IdleToolBarFrame)->Unit(benchmark::kMicrosecond);

// The floor: a plain layer with the same nodes (three page layers of four tools of three
// sprites each, three dots with their overlays), nothing scheduled.
void BM_PlainLayerWithTheSameNodes(benchmark::State& state) {
    setUp();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Layer* layer = Layer::create();
    layer->setContentSize(Size(kFrameW, 200));
    scene->addChild(layer, 60);
    for (int p = 0; p < 3; ++p) {
        Layer* page = Layer::create();
        page->setContentSize(Size(kFrameW, 200));
        page->setPosition(Vec2(float(p * kFrameW), 0));
        layer->addChild(page);
        for (int i = 0; i < 4; ++i) {
            Node* tool = Node::create();
            tool->setContentSize(Size(80, 80));
            tool->setPosition(Vec2(80.f + 160.f * float(i), 20));
            page->addChild(tool);
            for (const char* img : {"n.png", "s.png", "u.png"}) {
                Sprite* s = Sprite::create(img);
                s->setPosition(Vec2(40, 40));
                s->setVisible(img[0] == 'n');
                tool->addChild(s);
            }
        }
        Sprite* dot = Sprite::create("s.png");
        dot->setPosition(Vec2(200.f + 100.f * float(p), 40));
        Sprite* overlay = Sprite::create("n.png");
        overlay->setVisible(p == 0);
        dot->addChild(overlay);
        layer->addChild(dot, 100);
    }
    director->step(1.f / 60.f);
    for (auto _ : state) {
        director->step(1.f / 60.f);
        glFinish();
    }
    director->reset();
}
BENCHMARK(BM_PlainLayerWithTheSameNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
