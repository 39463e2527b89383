#pragma once
// A small tool for the effect tests: three sprites of distinct sizes and anchor points, the tool's
// parent off the origin (so scene and tool spaces differ), effects run by name on a manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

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
    engine::Vec2 anchor;
};

// A row of an effect table: set the tool up, run the member once, then compare what it left at
// t = 0 (no frame yet), at `mid` and at `end` (seconds after the run).
class EffectFixture;
namespace fx {
enum class On { Normal, Select, Use, LeftMask, RightMask, Tool };
enum class Is { Visible, Opacity, X, Y, Rotation, Scale, Z, AnchorX, AnchorY, OriginX, OriginY, Lock, Active, Running };
enum When { T0, Mid, End };
struct Check {
    When when;
    On on;
    Is is;
    float value;
};
constexpr float kNoTouch = NAN;
struct Row {
    std::string member;
    std::string rest = "Default_1";          // the tool's default effect (run at registration)
    engine::Vec2 touch{kNoTouch, kNoTouch};  // the current touch, in the tool's space
    bool fromActive = false;
    float mid = 0.1f, end = 1.f;
    std::vector<Check> checks;
    bool endless = false;                    // leaves a pulse or a sway running
    std::function<void(EffectFixture&, Tool*)> prepare;  // after registration, before the member
};
inline Row row(std::string member, std::string rest, engine::Vec2 touch, bool fromActive, float mid, float end,
               std::vector<Check> checks, bool endless = false,
               std::function<void(EffectFixture&, Tool*)> prepare = {}) {
    Row r;
    r.member = std::move(member);
    r.rest = std::move(rest);
    r.touch = touch;
    r.fromActive = fromActive;
    r.mid = mid;
    r.end = end;
    r.checks = std::move(checks);
    r.endless = endless;
    r.prepare = std::move(prepare);
    return r;
}
}  // namespace fx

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
        return {s->isVisible(), s->getOpacity(), s->getPosition(), s->getRotation(), s->getScale(),
                s->getLocalZOrder(), s->getAnchorPoint()};
    }

    static const engine::Node* node(const Tool* t, fx::On on) {
        switch (on) {
            case fx::On::Normal: return t->getNormalSprite();
            case fx::On::Select: return t->getSelectSprite();
            case fx::On::Use: return t->getUseSprite();
            case fx::On::LeftMask: return t->getChildByName("LeftEyeMask");
            case fx::On::RightMask: return t->getChildByName("RightEyeMask");
            case fx::On::Tool: return t;
        }
        return nullptr;
    }
    static engine::Vec2 origin(const Tool* t, fx::On on) {
        return on == fx::On::Normal ? t->getOriginDefault() : on == fx::On::Select ? t->getOriginSelect() : t->getOriginUse();
    }
    float read(const Tool* t, fx::On on, fx::Is is) const {
        const engine::Node* n = node(t, on);
        if (!n) return NAN;
        switch (is) {
            case fx::Is::Visible: return n->isVisible() ? 1.f : 0.f;
            case fx::Is::Opacity: return n->getOpacity();
            case fx::Is::X: return n->getPositionX();
            case fx::Is::Y: return n->getPositionY();
            case fx::Is::Rotation: return n->getRotation();
            case fx::Is::Scale: return n->getScale();
            case fx::Is::Z: return static_cast<float>(n->getLocalZOrder());
            case fx::Is::AnchorX: return n->getAnchorPoint().x;
            case fx::Is::AnchorY: return n->getAnchorPoint().y;
            case fx::Is::OriginX: return origin(t, on).x;
            case fx::Is::OriginY: return origin(t, on).y;
            case fx::Is::Lock: return t->isActionLock() ? 1.f : 0.f;
            case fx::Is::Active: return manager->isActive(t) ? 1.f : 0.f;
            case fx::Is::Running: return static_cast<float>(n->getNumberOfRunningActions());
        }
        return NAN;
    }
    // Every action still running on the tool and its sprites.
    static size_t running(const Tool* t) {
        return t->getNumberOfRunningActions() + t->getNormalSprite()->getNumberOfRunningActions() +
               t->getSelectSprite()->getNumberOfRunningActions() + t->getUseSprite()->getNumberOfRunningActions();
    }

    // Plays the row. Opacities are compared to within 2 steps, the rest to a thousandth. Unless
    // the row checks them, the lock and the active tool are expected clear throughout, and at the
    // end only endless rows leave actions running.
    void play(const fx::Row& row) {
        SCOPED_TRACE(row.member + (std::isnan(row.touch.x) ? " without a touch" : " with a touch") +
                     (row.fromActive ? ", from the active tool" : ""));
        Tool* t = makeFxTool(row.rest);
        if (row.prepare) row.prepare(*this, t);
        if (!std::isnan(row.touch.x)) touchAt(t, toScene(t, row.touch));
        if (row.member != row.rest) run(t, row.member, row.fromActive);
        bool checksLock = false, checksActive = false;
        for (const fx::Check& c : row.checks) {
            checksLock |= c.is == fx::Is::Lock;
            checksActive |= c.is == fx::Is::Active;
        }
        const float at[] = {0.f, row.mid, row.end};
        for (int w = fx::T0; w <= fx::End; ++w) {
            if (w > fx::T0) advance(at[w] - at[w - 1]);
            const char* whenName[] = {"t = 0", "mid", "end"};
            for (const fx::Check& c : row.checks) {
                if (c.when != w) continue;
                float got = read(t, c.on, c.is);
                // A sway started by a call runs from the next frame on: angles within that frame.
                float tolerance = c.is == fx::Is::Opacity ? 2.f : c.is == fx::Is::Rotation ? 0.3f : 1e-3f;
                EXPECT_NEAR(got, c.value, tolerance) << whenName[w] << ", sprite " << static_cast<int>(c.on)
                                                     << ", field " << static_cast<int>(c.is);
            }
            if (!checksLock) {
                EXPECT_FALSE(t->isActionLock()) << whenName[w];
            }
            if (!checksActive) {
                EXPECT_FALSE(manager->isActive(t)) << whenName[w];
            }
        }
        if (row.endless) {
            EXPECT_GT(running(t), 0u) << "an endless action runs";
        } else {
            EXPECT_EQ(running(t), 0u) << "finite actions are over";
        }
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
