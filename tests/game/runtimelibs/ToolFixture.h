#pragma once
// A running headless scene with the tool manager attached, a recording audio backend, and a logic
// and five effects that write down what the tool cycle asks of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/renderer/GLTestSupport.h"
#include "Effect.h"
#include "OperateLogic.h"
#include "QVAudioUtil.h"
#include "Tool.h"
#include "ToolManager.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchInput.h"

// What the recording logic and effects saw, in order ("down sponge", "RecUse sponge*", ...; a
// star marks an effect run for the active tool).
std::vector<std::string>& toolEvents();

// Writes "down", "move", "up" and "click" with the tool's tag, after the base's sound and particle.
class RecLogic : public OperateLogic {
public:
    static RecLogic* createRuntime() { return makeRuntime<RecLogic>(); }
    void touchDown(const engine::Vec2& p) override {
        OperateLogic::touchDown(p);
        note("down");
    }
    void touchMove(const engine::Vec2& a, const engine::Vec2& b) override {
        OperateLogic::touchMove(a, b);
        note("move");
    }
    void touchEnd(const engine::Vec2& p) override {
        OperateLogic::touchEnd(p);
        note("up");
    }
    void touchClick(const engine::Vec2& p) override {
        OperateLogic::touchClick(p);
        note("click");
    }

private:
    void note(const char* what) { toolEvents().push_back(std::string(what) + " " + (_tool ? _tool->getToolTag() : "?")); }
};

// One effect class per phase; each run writes its name and the tool's tag.
template <int Phase>
class RecEffect : public Effect {
public:
    static const char* phaseName();
    static RecEffect* createRuntime() { return makeRuntime<RecEffect>(); }
    void execute(Tool* tool, bool fromActive) override {
        toolEvents().push_back(std::string(phaseName()) + " " + tool->getToolTag() + (fromActive ? "*" : ""));
    }
};

class ToolFixture : public enginetest::SceneTest {
public:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        engine::log::setEcho(false);
        engine::log::startCapture();
        engine::log::clearCaptured();
        SetUpView(320, 480);
        // 40 x 40 resting and picked-up images, a 20 x 60 in-use image.
        writePng("n.png", 40, 40, std::vector<engine::Color4B>(1600, engine::Color4B(255, 0, 0, 255)));
        writePng("s.png", 40, 40, std::vector<engine::Color4B>(1600, engine::Color4B(0, 255, 0, 255)));
        writePng("u.png", 20, 60, std::vector<engine::Color4B>(1200, engine::Color4B(0, 0, 255, 255)));
        QVAudioUtil::destroyInstance();
        engine::SimpleAudioEngine::useBackend(engine::AudioBackendKind::Recording);
        engine::SimpleAudioEngine::end();
        scene = runScene();
        toolEvents().clear();
        manager = ToolManager::getInstance();
        manager->clear(true);
        manager->clearToolfnCall();
        manager->setShouldSavedTool(false);
        manager->setToolInScroll(false);
        manager->registerManager(scene, 49);
        cancelListener = director->getEventDispatcher()->addCustomEventListener(
            ToolManager::kCancelEvent, [](engine::EventCustom* e) {
                toolEvents().push_back("cancel " + static_cast<Tool*>(e->getUserData())->getToolTag());
            });
    }
    void TearDown() override {
        director->getEventDispatcher()->removeEventListener(cancelListener);
        ToolManager::releaseManager();
        QVAudioUtil::destroyInstance();
        engine::SimpleAudioEngine::end();
        engine::SimpleAudioEngine::useBackendFromEnvironment();
        engine::log::stopCapture();
        engine::log::setEcho(true);
        SceneTest::TearDown();
    }

    // The six callbacks, written down as "begin t", "drag t", "end t", "tap t", "refused t".
    void recordCallbacks() {
        auto rec = [](const char* what) {
            return [what](Tool* t) { toolEvents().push_back(std::string(what) + " " + t->getToolTag()); };
        };
        manager->setToolBeginCallback(rec("begin"));
        manager->setToolMoveCallback(rec("drag"));
        manager->setToolEndCallback(rec("end"));
        manager->setToolClickCallback(rec("tap"));
        manager->setToolNotUseCallback(rec("refused"));
    }

    // A tool centred at the point, with the recording effects and logic; registered unless asked.
    Tool* makeTool(const std::string& tag, engine::Vec2 at, bool registered = true, engine::Node* parent = nullptr) {
        Tool* t = Tool::create("n.png", "s.png", "u.png");
        t->setToolTag(tag);
        t->setDefaultState(manager->addDefaultEffect("RecRest"));
        t->setBeforeState(manager->addBeforeEffect("RecLift"));
        t->setUsingState(manager->addUsingEffect("RecUse"));
        t->setAfterState(manager->addAfterEffect("RecReturn"));
        t->setClickState(manager->addClickEffect("RecClick"));
        t->setLogicCode(manager->addLogic("RecLogic"));
        t->setPosition(at);
        (parent ? parent : scene)->addChild(t);
        if (registered) manager->registerTool(t);
        return t;
    }

    engine::TouchInput* input() { return director->getTouchInput(); }
    void frame() { director->step(kDt); }
    void wait(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) frame();
    }
    engine::AudioBackendRecording* audio() {
        return engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
    }

    engine::Scene* scene = nullptr;
    ToolManager* manager = nullptr;
    engine::EventListenerCustom* cancelListener = nullptr;
};
