#pragma once
// A small tool for the effect tests: three sprites of distinct sizes and anchor points, the tool's
// parent off the origin (so scene and tool spaces differ), effects run by name on a manual clock.
#include <gtest/gtest.h>

#include <string>

#include "../runtimelibs/ToolFixture.h"
#include "RuntimeFactory.h"
#include "engine/2d/Sprite.h"
#include "engine/events/Touch.h"

// What an effect may change on one sprite.
struct SpriteLook {
    bool visible = false;
    int opacity = 0;
    engine::Vec2 pos;
    float rotation = 0;
    float scale = 1;
    int z = 0;
};

class EffectFixture : public ToolFixture {
public:
    static constexpr float kW = 40, kH = 30;              // the tool's box: the normal image
    static constexpr float kSelW = 24, kSelH = 16;        // select image
    static constexpr float kUseW = 12, kUseH = 36;        // use image
    static inline const engine::Vec2 kSelAnchor{0.25f, 0.75f};
    static inline const engine::Vec2 kUseAnchor{0.3f, 0.1f};
    static inline const engine::Vec2 kParentAt{37, 53};   // the parent, in the scene
    static inline const engine::Vec2 kToolAt{100, 120};   // the tool's centre, in the parent

    void SetUp() override {
        ToolFixture::SetUp();
        writePng("fn.png", 40, 30, std::vector<engine::Color4B>(1200, engine::Color4B(255, 0, 0, 255)));
        writePng("fs.png", 24, 16, std::vector<engine::Color4B>(384, engine::Color4B(0, 255, 0, 255)));
        writePng("fu.png", 12, 36, std::vector<engine::Color4B>(432, engine::Color4B(0, 0, 255, 255)));
        parent = engine::Node::create();
        parent->setPosition(kParentAt);
        scene->addChild(parent);
    }

    // A tool under the parent with its five effects named (unnamed phases get the recording
    // effects); registered unless asked, which runs its default effect.
    Tool* makeFxTool(const std::string& rest, const std::string& lift = "RecLift", const std::string& use = "RecUse",
                     const std::string& click = "RecClick", const std::string& ret = "RecReturn",
                     bool registered = true) {
        Tool* t = Tool::create("fn.png", "fs.png", "fu.png");
        t->setToolTag("fx");
        t->getSelectSprite()->setAnchorPoint(kSelAnchor);
        t->getUseSprite()->setAnchorPoint(kUseAnchor);
        t->setDefaultState(manager->addDefaultEffect(rest));
        t->setBeforeState(manager->addBeforeEffect(lift));
        t->setUsingState(manager->addUsingEffect(use));
        t->setClickState(manager->addClickEffect(click));
        t->setAfterState(manager->addAfterEffect(ret));
        t->setLogicCode(manager->addLogic("RecLogic"));
        t->setPosition(kToolAt);
        parent->addChild(t);
        if (registered) manager->registerTool(t);
        return t;
    }

    // Runs the named effect once, as the manager does but without its checks.
    static void run(Tool* tool, const std::string& name, bool fromActive = false) {
        engine::Ref* made = RuntimeFactory::getInstance()->getRuntimeByName(name);
        auto* effect = dynamic_cast<Effect*>(made);
        ASSERT_NE(effect, nullptr) << name;
        effect->execute(tool, fromActive);
    }

    // Gives the tool a current touch at a scene point (null point: none).
    static void touchAt(Tool* tool, const engine::Vec2& scenePoint, int id = 7) {
        engine::RefPtr<engine::Touch> t(new engine::Touch(), engine::adoptRef);
        t->setTouchInfo(id, scenePoint);
        tool->setCurrentTouch(t.get());
    }
    // A scene point given in the tool's own space.
    static engine::Vec2 toScene(const Tool* tool, const engine::Vec2& p) { return tool->convertToWorldSpace(p); }

    static SpriteLook look(const engine::Node* s) {
        return {s->isVisible(), s->getOpacity(), s->getPosition(), s->getRotation(), s->getScale(), s->getLocalZOrder()};
    }

    // Steps the clock by exactly `seconds`: whole frames, then the rest.
    void advance(float seconds) {
        while (seconds > kDt + 1e-6f) {
            director->step(kDt);
            seconds -= kDt;
        }
        if (seconds > 1e-6f) director->step(seconds);
    }

    engine::Node* parent = nullptr;
};

// Position comparisons to a thousandth of a point.
inline void expectNear(const engine::Vec2& got, const engine::Vec2& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}
