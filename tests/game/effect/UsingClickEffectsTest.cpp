// The using and click effects against their member tables: each row runs its effect on the
// fixture tool (from a picked-up state with a leftover action on the tool node), with and without
// a current touch and with fromActive false and true, and compares every sprite at the start,
// mid-animation and past the end; then touch cycles through the real manager and scenes left
// mid-animation.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "ClickShadow_1.h"
#include "ClickShadow_2.h"
#include "ClickShadow_3.h"
#include "Click_1.h"
#include "Click_2.h"
#include "Click_3.h"
#include "Click_4.h"
#include "EffectFixture.h"
#include "EffectUnits.h"
#include "UsingShadow_10.h"
#include "UsingShadow_11.h"
#include "UsingShadow_12.h"
#include "UsingShadow_13.h"
#include "UsingShadow_3.h"
#include "UsingShadow_4.h"
#include "UsingShadow_5.h"
#include "UsingShadow_6.h"
#include "UsingShadow_7.h"
#include "UsingShadow_8.h"
#include "UsingShadow_9.h"
#include "Using_1.h"
#include "Using_2.h"
#include "Using_3.h"
#include "Using_4.h"
#include "Using_5.h"
#include "Using_6.h"
#include "Using_RotateNegative45.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/Touch.h"

using engine::Vec2;

namespace {

// Where a sprite is, in the tool's space: the point `from`, moved fraction f toward `to`, plus
// `off`. Finger is the current touch in the tool's space; without a touch every member leaves
// the sprite where it was, so it reads as Start there.
enum Where { Start, OriginN, OriginS, OriginU, Finger, Centre };
struct P {
    Where from;
    Where to;
    float f;
    Vec2 off;
};
P at(Where w, Vec2 off = Vec2::ZERO) { return {w, w, 0.f, off}; }
P toward(Where from, Where to, float f, Vec2 off = Vec2::ZERO) { return {from, to, f, off}; }

constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();  // the rotation it had
constexpr float kSway = 1000.f;                                   // somewhere inside the sway
constexpr int K = -1;                                             // visibility or opacity it had

// One sprite at one moment.
struct S {
    int visible;
    float opacity;
    P pos;
    float rotation = kKeep;
};
// The three sprites and the lock at one moment.
struct Moment {
    S normal, select, use;
    bool locked;
};
struct Row {
    const char* name;
    bool useShown;  // the use sprite is on show before the effect (it is hidden otherwise)
    float mid;      // seconds to the middle moment
    Moment start, middle, end;
    bool activates = false;  // the tool is the active tool past the end
    bool sways = false;      // the select sprite keeps one endless sway
    bool stops = true;       // the leftover action on the tool node ends
};

// The picked-up state every row starts from: offsets from the origins, rotations and opacities
// that every member's settings visibly change.
const Vec2 kNormalOff(3, 4), kSelectOff(5, -6), kUseOff(7, 8);
constexpr float kUseTurn = 10.f;
constexpr int kNormalAlpha = 100, kSelectAlpha = 200, kUseAlpha = 150;
// Past every finite animation of the family.
constexpr float kPastEnd = 1.5f;

const std::vector<Row>& rows() {
    const P n0 = at(Start), s0 = at(Start), u0 = at(Start);
    // A finger glide at fraction f (the use sprite's start toward the finger).
    auto glide = [](float f) { return toward(Start, Finger, f); };
    // Hops over 2 jumps, a quarter through: the first hop's peak.
    auto hopPeak = [](Where to, float h) { return toward(Start, to, 0.25f, Vec2(0, h)); };
    static const std::vector<Row> table = {
        // --- using ---------------------------------------------------------------------------
        {"Using_1",
         false,
         0.15f,
         {{0, K, n0}, {0, K, s0}, {1, K, u0}, false},
         {{0, K, n0}, {0, K, s0}, {1, K, glide(0.5f)}, false},
         {{0, K, n0}, {0, K, s0}, {1, K, at(Finger)}, false}},
        {"Using_2",
         false,
         0.15f,
         {{1, 255, n0}, {0, K, s0}, {1, K, u0}, false},
         {{1, 255, n0}, {0, K, s0}, {1, K, glide(0.5f)}, false},
         {{1, 255, n0}, {0, K, s0}, {1, K, at(Finger)}, false},
         false,
         false,
         /*stops*/ false},
        {"Using_3",
         false,
         0.25f,
         {{0, K, n0}, {1, K, s0, 0.f}, {1, K, u0}, false},
         // The sway waits for the end of the rise.
         {{0, K, n0}, {1, K, toward(Start, OriginS, 0.5f, Vec2(0, 10)), 0.f}, {1, K, glide(0.25f / 0.3f)}, false},
         {{0, K, n0}, {1, K, at(OriginS, Vec2(0, 20)), kSway}, {1, K, at(Finger)}, false},
         /*activates*/ true,
         /*sways*/ true},
        {"Using_4",
         false,
         0.15f,
         {{0, 255, n0}, {1, K, s0}, {0, K, u0, kUseTurn}, false},
         {{0, 255, n0}, {1, K, s0}, {0, K, glide(0.5f), -40.f}, false},
         {{0, 255, n0}, {1, K, s0}, {0, K, at(Finger), -90.f}, false}},
        {"Using_5",
         false,
         0.15f,
         {{0, 255, n0}, {1, K, s0}, {0, K, u0, kUseTurn}, false},
         {{0, 255, n0}, {1, K, s0}, {0, K, glide(0.5f), -17.5f}, false},
         {{0, 255, n0}, {1, K, s0}, {0, K, at(Finger), -45.f}, false}},
        {"Using_6",
         false,
         0.15f,
         {{0, K, n0}, {0, K, s0}, {1, K, u0, kUseTurn}, false},
         {{0, K, n0}, {0, K, s0}, {1, K, glide(0.5f), -17.5f}, false},
         {{0, K, n0}, {0, K, s0}, {1, K, at(Finger), -45.f}, false}},
        {"Using_RotateNegative45",
         false,
         0.15f,
         {{0, K, n0}, {0, K, s0}, {1, K, u0, -45.f}, false},
         {{0, K, n0}, {0, K, s0}, {1, K, glide(0.5f), -45.f}, false},
         {{0, K, n0}, {0, K, s0}, {1, K, at(Finger), -45.f}, false}},
        {"UsingShadow_3",
         false,
         0.075f,
         {{1, K, n0}, {1, 200, s0}, {1, K, u0, kUseTurn}, false},
         {{1, K, n0}, {1, 100, s0}, {1, K, glide(0.5f), -17.5f}, false},
         {{1, K, n0}, {1, 0, s0}, {1, K, at(Finger), -45.f}, false}},
        {"UsingShadow_4",
         false,
         0.15f,
         {{0, 100, n0}, {0, K, s0}, {1, 255, u0, kUseTurn}, false},
         {{0, 50, n0}, {0, K, s0}, {1, 255, glide(0.5f), kUseTurn}, false},
         {{0, 0, n0}, {0, K, s0}, {1, 255, at(Finger), kUseTurn}, false}},
        {"UsingShadow_5",
         false,
         0.075f,
         {{1, K, n0}, {1, 200, s0}, {1, 255, at(Finger), kUseTurn}, false},
         {{1, K, n0}, {1, 100, s0}, {1, 255, at(Finger), kUseTurn}, false},
         {{1, K, n0}, {1, 0, s0}, {1, 255, at(Finger), kUseTurn}, false}},
        {"UsingShadow_6",
         false,
         0.075f,
         {{1, K, n0}, {1, 200, s0}, {1, K, u0, kUseTurn}, false},
         {{1, K, n0}, {1, 150, s0}, {1, K, glide(0.5f), 27.5f}, false},
         {{1, K, n0}, {1, 0, s0}, {1, K, at(Finger), 45.f}, false}},
        {"UsingShadow_7",
         false,
         0.075f,
         {{1, 100, n0}, {0, K, s0}, {1, K, u0, kUseTurn}, false},
         {{1, 50, n0}, {0, K, s0}, {1, K, glide(0.5f), -17.5f}, false},
         {{1, 0, n0}, {0, K, s0}, {1, K, at(Finger), -45.f}, false}},
        {"UsingShadow_8",
         false,
         0.075f,
         {{1, 100, n0}, {0, K, s0}, {1, K, u0, kUseTurn}, false},
         {{1, 50, n0}, {0, K, s0}, {1, K, glide(0.5f), 38.5f}, false},
         {{1, 0, n0}, {0, K, s0}, {1, K, at(Finger), 67.f}, false}},
        {"UsingShadow_9",
         false,
         0.125f,
         {{1, 100, n0}, {0, K, s0}, {1, K, u0, kUseTurn}, false},
         {{1, 100 - 100 * 0.125f / 0.3f, n0}, {0, K, s0}, {1, K, glide(0.5f), -55.f}, false},
         {{1, 0, n0}, {0, K, s0}, {1, K, at(Finger), -120.f}, false}},
        {"UsingShadow_10",
         false,
         0.2f,
         {{0, 100, n0, 0.f}, {1, K, s0, 0.f}, {1, K, at(Centre)}, false},
         // The sway starts with the rise.
         {{0, 100 - 100 * 0.2f / 0.6f, toward(Start, OriginN, 0.25f, Vec2(0, -5 * 0.25f))},
          {1, K, toward(Start, OriginS, 0.5f, Vec2(0, 20)), kSway},
          {1, K, at(Centre)},
          false},
         {{0, 0, at(OriginN, Vec2(0, -5))}, {1, K, at(OriginS, Vec2(0, 40)), kSway}, {1, K, at(Centre)}, false},
         true,
         true},
        {"UsingShadow_11",
         false,
         0.075f,
         {{1, K, n0}, {1, 200, s0}, {1, K, u0, kUseTurn}, false},
         {{1, K, n0}, {1, 100, s0}, {1, K, glide(0.5f), -6.f}, false},
         {{1, K, n0}, {1, 0, s0}, {1, K, at(Finger), -22.f}, false}},
        {"UsingShadow_12",
         false,
         0.075f,
         {{1, K, n0}, {1, 200, s0}, {1, 255, u0, kUseTurn}, false},
         {{1, K, n0}, {1, 100, s0}, {1, 255, glide(0.5f), -40.f}, false},
         {{1, K, n0}, {1, 0, s0}, {1, 255, at(Finger), -90.f}, false}},
        // --- click ---------------------------------------------------------------------------
        {"Click_1",
         false,
         0.125f,  // a hidden use sprite: no hop, no lock
         {{0, 255, n0}, {1, K, s0}, {0, K, u0}, false},
         {{0, 255, n0}, {1, K, s0}, {0, K, u0}, false},
         {{0, 255, n0}, {1, K, s0}, {0, K, u0}, false}},
        {"Click_1",
         true,
         0.125f,
         {{0, 255, n0}, {1, K, s0}, {1, K, u0}, true},
         {{0, 255, n0}, {1, K, s0}, {1, K, hopPeak(OriginU, 30)}, true},
         {{0, 255, n0}, {1, K, s0}, {1, K, at(OriginU)}, false}},
        {"Click_2",
         false,
         0.125f,
         {{0, 255, n0}, {1, K, s0}, {0, K, u0}, true},
         {{0, 255, n0}, {1, K, hopPeak(OriginU, 30)}, {0, K, u0}, true},
         {{1, 255, n0}, {0, K, at(OriginU)}, {0, K, u0}, false}},
        {"Click_3",
         true,
         0.125f,
         {{0, 255, n0}, {1, K, s0}, {1, K, u0}, false},
         {{0, 255, n0}, {1, K, s0}, {1, K, u0}, false},
         {{0, 255, n0}, {1, K, s0}, {1, K, u0}, false}},
        {"ClickShadow_1",
         false,
         0.175f,
         {{1, 255, n0}, {1, K, s0}, {0, K, u0}, false},
         // The dip's bottom and the blink's dark point.
         {{1, 0, toward(Start, OriginU, 0.5f, Vec2(0, -40))}, {1, K, hopPeak(OriginU, 40)}, {0, K, u0}, false},
         {{1, 255, at(OriginU)}, {1, K, at(OriginU)}, {0, K, u0}, false}},
        {"ClickShadow_2",
         false,
         0.175f,
         {{0, 255, n0}, {1, K, s0}, {0, K, u0}, false},
         {{0, 255, n0}, {1, K, s0}, {0, K, u0}, false},
         {{0, 255, n0}, {1, K, s0}, {0, K, u0}, false}},
        {"ClickShadow_2",
         true,
         0.175f,
         {{0, 255, n0}, {1, K, s0}, {1, K, u0}, false},
         {{0, 255, n0}, {1, 0, toward(Start, OriginS, 0.5f, Vec2(0, -40))}, {1, K, hopPeak(OriginU, 40)}, false},
         {{0, 255, n0}, {1, 255, at(OriginS)}, {1, K, at(OriginU)}, false}},
        {"ClickShadow_3",
         false,
         0.125f,
         {{1, 255, n0}, {1, K, s0}, {0, K, u0}, true},
         {{1, 255, n0}, {1, K, hopPeak(OriginU, 30)}, {0, K, u0}, true},
         {{1, 255, n0}, {1, K, at(OriginU)}, {0, K, u0}, false}},
    };
    // The twin names behave as the members they copy, row for row.
    static const std::vector<Row> withTwins = [] {
        std::vector<Row> all;
        for (const Row& row : table) {
            all.push_back(row);
            const std::string name = row.name;
            if (name == "UsingShadow_10" || name == "Click_1") {
                all.push_back(row);
                all.back().name = name == "Click_1" ? "Click_4" : "UsingShadow_13";
            }
        }
        return all;
    }();
    return withTwins;
}

size_t actionsOn(const engine::Node* node) {
    return engine::Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(node);
}

}  // namespace

class UsingClickEffectsTest : public EffectFixture {
protected:
    // The fixture tool, its three sprites apart at their rest places.
    Tool* makeEffectTool() {
        Tool* t = makeFxTool("RecRest", "RecLift", "RecUse", "RecClick", "RecReturn", false);
        t->getNormalSprite()->setPosition(Vec2(20, 15));
        t->getSelectSprite()->setPosition(Vec2(14, 31));
        t->getUseSprite()->setPosition(Vec2(22, 4));
        t->saveOriginPos();
        return t;
    }
    void dropEffectTool(Tool* t) {
        if (manager->isActive(t)) manager->exitActive();
        t->removeFromParent();
    }

    struct Before {
        Vec2 pos;
        float rotation;
        int opacity;
        bool visible;
    };

    // The picked-up state: every sprite off its origin, turned, part-transparent; the normal
    // sprite hidden, the select sprite shown, the use sprite as the row asks; a leftover endless
    // action on the tool node.
    void pickUp(Tool* t, bool useShown) {
        auto set = [](engine::Sprite* s, Vec2 pos, float rot, int alpha, bool shown) {
            s->setPosition(pos);
            s->setRotation(rot);
            s->setOpacity(static_cast<uint8_t>(alpha));
            s->setVisible(shown);
        };
        set(t->getNormalSprite(), t->getOriginDefault() + kNormalOff, 0.f, kNormalAlpha, false);
        set(t->getSelectSprite(), t->getOriginSelect() + kSelectOff, 0.f, kSelectAlpha, true);
        set(t->getUseSprite(), t->getOriginUse() + kUseOff, kUseTurn, kUseAlpha, useShown);
        t->runAction(engine::RepeatForever::create(engine::DelayTime::create(1.f)));
        t->setActionLock(false);
    }

    Vec2 where(Tool* t, Where w, const Before& start, bool touched) {
        switch (w) {
            case Start: return start.pos;
            case OriginN: return t->getOriginDefault();
            case OriginS: return t->getOriginSelect();
            case OriginU: return t->getOriginUse();
            case Finger: return touched ? t->convertToNodeSpace(kFinger) : start.pos;
            case Centre: {
                const engine::Size win = director->getWinSize();
                return t->convertToNodeSpace(Vec2(win.width * 0.5f, win.height * 0.5f));
            }
        }
        return Vec2::ZERO;
    }

    void expectSprite(Tool* t, engine::Sprite* s, const S& want, const Before& start, int z, bool touched,
                      const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(s->isVisible(), want.visible == K ? start.visible : want.visible == 1);
        EXPECT_NEAR(s->getOpacity(), want.opacity == K ? start.opacity : want.opacity, 2);
        Vec2 a = where(t, want.pos.from, start, touched), b = where(t, want.pos.to, start, touched);
        Vec2 p = a + (b - a) * want.pos.f + want.pos.off;
        EXPECT_NEAR(s->getPosition().x, p.x, 0.05f);
        EXPECT_NEAR(s->getPosition().y, p.y, 0.05f);
        if (want.rotation == kSway) {
            EXPECT_NE(s->getRotation(), 0.f);
            EXPECT_LE(std::fabs(s->getRotation()), 20.f);
        } else {
            EXPECT_NEAR(s->getRotation(), std::isnan(want.rotation) ? start.rotation : want.rotation, 0.05f);
        }
        EXPECT_EQ(s->getScaleX(), 1.f);
        EXPECT_EQ(s->getScaleY(), 1.f);
        EXPECT_EQ(s->getLocalZOrder(), z);
    }

    void expectMoment(Tool* t, const Moment& m, const Before (&start)[3], bool touched, const char* when) {
        SCOPED_TRACE(when);
        expectSprite(t, t->getNormalSprite(), m.normal, start[0], Tool::kNormalZOrder, touched, "normal");
        expectSprite(t, t->getSelectSprite(), m.select, start[1], Tool::kSelectZOrder, touched, "select");
        expectSprite(t, t->getUseSprite(), m.use, start[2], Tool::kUseZOrder, touched, "use");
        EXPECT_EQ(t->isActionLock(), m.locked);
    }

    static inline const Vec2 kFinger{250, 300};
};

TEST_F(UsingClickEffectsTest, EveryMemberFollowsItsTable) {
    for (const Row& row : rows()) {
        for (bool touched : {false, true}) {
            for (bool fromActive : {false, true}) {
                SCOPED_TRACE(std::string(row.name) + (row.useShown ? " use shown" : "") +
                             (touched ? " touched" : " untouched") + (fromActive ? " fromActive" : ""));
                Tool* t = makeEffectTool();
                const Vec2 originN = t->getOriginDefault(), originS = t->getOriginSelect(), originU = t->getOriginUse();
                pickUp(t, row.useShown);
                if (touched) touchAt(t, kFinger);
                Before start[3];
                engine::Sprite* sprites[3] = {t->getNormalSprite(), t->getSelectSprite(), t->getUseSprite()};
                for (int i = 0; i < 3; ++i)
                    start[i] = {sprites[i]->getPosition(), sprites[i]->getRotation(), sprites[i]->getOpacity(),
                                sprites[i]->isVisible()};

                run(t, row.name, fromActive);
                expectMoment(t, row.start, start, touched, "at once");
                advance(row.mid);
                expectMoment(t, row.middle, start, touched, "mid-animation");
                advance(kPastEnd - row.mid);
                expectMoment(t, row.end, start, touched, "past the end");

                EXPECT_EQ(manager->getActiveTool(), row.activates ? t : nullptr);
                // Only the sways are endless; the leftover on the tool node ends unless the
                // member never stops.
                EXPECT_EQ(actionsOn(t), row.stops ? 0u : 1u);
                EXPECT_EQ(actionsOn(t->getNormalSprite()), 0u);
                EXPECT_EQ(actionsOn(t->getSelectSprite()), row.sways ? 1u : 0u);
                EXPECT_EQ(actionsOn(t->getUseSprite()), 0u);
                EXPECT_EQ(t->getOriginDefault(), originN);
                EXPECT_EQ(t->getOriginSelect(), originS);
                EXPECT_EQ(t->getOriginUse(), originU);
                dropEffectTool(t);
            }
        }
    }
}

// --- touch cycles through the real manager --------------------------------------------------

namespace {
const Vec2 kTool(100, 100);
const Vec2 kMiss(50, 400);
}  // namespace

class UsingClickCycleTest : public UsingClickEffectsTest {
protected:
    // A registered tool of the recording fixture, with the member under test in one phase.
    Tool* tool(const char* tag) {
        Tool* t = makeTool(tag, kTool);
        t->saveOriginPos();
        return t;
    }
    void tap(Vec2 at) {
        input()->touchBegan(0, at);
        frame();
        input()->touchEnded(0, at);
        frame();
    }
    void hold(Vec2 at) {
        input()->touchBegan(0, at);
        wait(0.35f);
    }
    size_t count(const std::string& event) const {
        return static_cast<size_t>(std::count(toolEvents().begin(), toolEvents().end(), event));
    }
};

// A locked hop refuses the press that comes during it; the press after the landing is taken.
TEST_F(UsingClickCycleTest, ALockedHopRefusesTouchesUntilItLands) {
    for (const char* name : {"Click_1", "Click_2", "Click_4", "ClickShadow_3"}) {
        SCOPED_TRACE(name);
        Tool* t = tool(name);
        t->setClickState(manager->addClickEffect(name));
        // Click_1 and Click_4 hop only a use sprite on show.
        t->getUseSprite()->setVisible(true);
        toolEvents().clear();
        tap(kTool);
        EXPECT_TRUE(t->isActionLock());
        if (std::string(name) == "Click_2") {
            EXPECT_FALSE(t->getNormalSprite()->isVisible());
        }
        const size_t lifts = count(std::string("RecLift ") + name);
        input()->touchBegan(0, kTool);
        frame();
        EXPECT_EQ(manager->getCurrentTool(), nullptr);
        EXPECT_EQ(count(std::string("RecLift ") + name), lifts);
        input()->touchEnded(0, kTool);
        wait(0.5f);
        EXPECT_FALSE(t->isActionLock());
        EXPECT_TRUE(t->getNormalSprite()->isVisible());
        input()->touchBegan(0, kTool);
        frame();
        EXPECT_EQ(manager->getCurrentTool(), t);
        EXPECT_EQ(count(std::string("RecLift ") + name), lifts + 1);
        input()->touchEnded(0, kTool);
        frame();
        manager->unregisterTool(t);
        t->removeFromParent();
    }
}

// Active-tool toggle: the first use makes the tool active; presses elsewhere drive it without
// changing its look; a tap on it is a click and keeps it; using it again ends the active state
// and runs its after effect.
TEST_F(UsingClickCycleTest, TheToggleMembersKeepTheToolActiveUntilItIsUsedAgain) {
    for (const char* name : {"Using_3", "UsingShadow_10", "UsingShadow_13"}) {
        SCOPED_TRACE(name);
        Tool* t = tool(name);
        t->setUsingState(manager->addUsingEffect(name));
        toolEvents().clear();
        hold(kTool);
        EXPECT_TRUE(manager->isActive(t));
        input()->touchEnded(0, kTool);
        wait(1.f);
        engine::Sprite* select = t->getSelectSprite();
        const Vec2 risen = select->getPosition();
        EXPECT_EQ(actionsOn(select), 1u);  // the sway

        // A press that hits no tool drives it: its using effect leaves it alone.
        hold(kMiss);
        EXPECT_EQ(count(std::string("RecLift ") + name + "*"), 1u);
        EXPECT_TRUE(manager->isActive(t));
        EXPECT_EQ(actionsOn(select), 1u);
        EXPECT_EQ(select->getPosition(), risen);
        input()->touchEnded(0, kMiss);
        frame();

        // A tap on the tool itself (its risen select sprite) is a click.
        const Vec2 onTool = select->convertToWorldSpace(Vec2(20, 20));
        tap(onTool);
        EXPECT_EQ(count(std::string("RecClick ") + name), 1u);
        EXPECT_TRUE(manager->isActive(t));

        // Using it again ends the active state: the logic's touch-up and the after effect.
        const size_t ups = count(std::string("up ") + name), afters = count(std::string("RecReturn ") + name);
        hold(onTool);
        EXPECT_FALSE(manager->isActive(t));
        EXPECT_EQ(count(std::string("up ") + name), ups + 1);
        EXPECT_EQ(count(std::string("RecReturn ") + name), afters + 1);
        input()->touchEnded(0, kTool);
        frame();
        manager->unregisterTool(t);
        t->removeFromParent();
    }
}

// Unlocked hops are cut short by the next press: its pick-up stops them where they are, the
// blinking sprite at the opacity it had reached, and their end call never runs.
TEST_F(UsingClickCycleTest, AnUnlockedHopIsCutShortByTheNextPress) {
    for (const char* name : {"ClickShadow_1", "ClickShadow_2"}) {
        SCOPED_TRACE(name);
        Tool* t = tool(name);
        t->setClickState(manager->addClickEffect(name));
        // The next pick-up stops the tool's actions.
        t->setBeforeState(manager->addBeforeEffect("Before_1"));
        t->getUseSprite()->setVisible(true);
        const bool selectBlinks = std::string(name) == "ClickShadow_2";
        engine::Sprite* blinking = selectBlinks ? t->getSelectSprite() : t->getNormalSprite();
        tap(kTool);
        EXPECT_FALSE(t->isActionLock());
        advance(0.175f - 2 * kDt);  // near the dark point of the first blink
        const int reached = blinking->getOpacity();
        EXPECT_LT(reached, 60);
        // A press on the use sprite that turns into use: the pick-up stops the hop.
        engine::Sprite* use = t->getUseSprite();
        const Vec2 onUse =
            use->convertToWorldSpace(Vec2(use->getContentSize().width / 2, use->getContentSize().height / 2));
        input()->touchBegan(0, onUse);
        EXPECT_EQ(manager->getCurrentTool(), t);
        // The pick-up hides the normal sprite; ClickShadow_1's end call would show it again.
        EXPECT_FALSE(t->getNormalSprite()->isVisible());
        wait(0.35f);
        input()->touchEnded(0, onUse);
        wait(1.f);
        EXPECT_EQ(blinking->getOpacity(), reached);
        EXPECT_FALSE(t->getNormalSprite()->isVisible());
        manager->unregisterTool(t);
        t->removeFromParent();
    }
}

// --- leaving the scene mid-animation -------------------------------------------------------

// The scene goes (kept on the stack, or dropped with the tool) while a member's animation runs:
// every action of the tool and its sprites stops at once, the lock goes with them, and no end
// call runs later on the tool, whether it is still there or gone.
TEST_F(UsingClickEffectsTest, LeavingTheSceneStopsTheAnimationAndItsEndCall) {
    const char* members[] = {"Click_1",       "Click_2", "Click_4",        "ClickShadow_1", "ClickShadow_2",
                             "ClickShadow_3", "Using_3", "UsingShadow_10", "UsingShadow_13"};
    for (const char* name : members) {
        for (bool kept : {true, false}) {
            SCOPED_TRACE(std::string(name) + (kept ? " kept" : " dropped"));
            Tool* t = makeEffectTool();
            engine::RefPtr<Tool> hold(t);
            pickUp(t, true);
            run(t, name, false);
            advance(0.1f);
            engine::Scene* next = engine::Scene::create();
            if (kept) {
                director->pushScene(next);
            } else {
                director->replaceScene(next);
            }
            frame();
            EXPECT_FALSE(t->isActionLock());
            for (engine::Node* n :
                 std::initializer_list<engine::Node*>{t, t->getNormalSprite(), t->getSelectSprite(), t->getUseSprite()})
                EXPECT_EQ(actionsOn(n), 0u);
            const bool normalShown = t->getNormalSprite()->isVisible();
            const bool selectShown = t->getSelectSprite()->isVisible();
            if (!kept) {
                if (manager->isActive(t)) manager->exitActive();
                hold.reset();  // the tool goes with its scene
            }
            advance(kPastEnd);
            if (kept) {
                director->popScene();
                advance(kPastEnd);
                EXPECT_FALSE(t->isActionLock());
                EXPECT_EQ(t->getNormalSprite()->isVisible(), normalShown);
                EXPECT_EQ(t->getSelectSprite()->isVisible(), selectShown);
                dropEffectTool(t);
            } else {
                // Back to a scene for the next member.
                scene = engine::Scene::create();
                director->replaceScene(scene);
                frame();
                manager->clear(true);
                manager->registerManager(scene, 49);
                parent = engine::Node::create();
                parent->setPosition(kParentAt);
                scene->addChild(parent);
            }
        }
    }
}

// --- registration ----------------------------------------------------------------------------

namespace {
template <typename T>
std::pair<std::string, const std::type_info*> entry(const char* name) {
    return {name, &typeid(T)};
}
}  // namespace

// The unit lists its 25 names in table order, and each name makes a fresh object of its own class
// (the twins too: Click_4 and UsingShadow_13 are classes of their own).
TEST(UsingClickUnit, RegistersItsNamesInOrderEachToItsOwnClass) {
    const std::vector<std::pair<std::string, const std::type_info*>> table = {
        entry<Using_1>("Using_1"),
        entry<Using_2>("Using_2"),
        entry<Using_3>("Using_3"),
        entry<Using_4>("Using_4"),
        entry<Using_5>("Using_5"),
        entry<Using_6>("Using_6"),
        entry<Using_RotateNegative45>("Using_RotateNegative45"),
        entry<UsingShadow_3>("UsingShadow_3"),
        entry<UsingShadow_4>("UsingShadow_4"),
        entry<UsingShadow_5>("UsingShadow_5"),
        entry<UsingShadow_6>("UsingShadow_6"),
        entry<UsingShadow_7>("UsingShadow_7"),
        entry<UsingShadow_8>("UsingShadow_8"),
        entry<UsingShadow_9>("UsingShadow_9"),
        entry<UsingShadow_10>("UsingShadow_10"),
        entry<UsingShadow_11>("UsingShadow_11"),
        entry<UsingShadow_12>("UsingShadow_12"),
        entry<UsingShadow_13>("UsingShadow_13"),
        entry<Click_1>("Click_1"),
        entry<Click_2>("Click_2"),
        entry<Click_3>("Click_3"),
        entry<Click_4>("Click_4"),
        entry<ClickShadow_1>("ClickShadow_1"),
        entry<ClickShadow_2>("ClickShadow_2"),
        entry<ClickShadow_3>("ClickShadow_3"),
    };
    const std::vector<std::string>& listed = EffectUnits::names(EffectUnits::UsingClick);
    ASSERT_EQ(listed.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(listed[i], table[i].first);
        engine::Ref* made = RuntimeFactory::getInstance()->getRuntimeByName(table[i].first);
        ASSERT_NE(made, nullptr) << table[i].first;
        EXPECT_EQ(typeid(*made), *table[i].second) << table[i].first;
        EXPECT_NE(made, RuntimeFactory::getInstance()->getRuntimeByName(table[i].first));
    }
    engine::AutoreleasePool::getInstance()->clear();
}
