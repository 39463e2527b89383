// The after effects and the tool-specific effects, one table row per member: each runs on a tool
// caught mid-use (sprites moved, turned, scaled and faded), with and without a current touch, and
// the three sprites, the origins, the lock and the active tool are compared with the row's look at
// t = 0, mid-animation and past the end. Then touch cycles through the real tool manager, and
// tools that leave their scene mid-animation.
#include <algorithm>
#include <cmath>
#include <functional>

#include "EffectFixture.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/WeakPtr.h"

using engine::Sprite;
using engine::Vec2;

namespace {

struct Look {
    SpriteLook n, s, u;  // normal, select, use
    Vec2 on, os, ou;     // the origins
    bool lock = false;
    bool active = false;
};

// What a row's look may depend on: the origins, the start look, the touch point and the window
// centre in the tool's space.
struct Ctx {
    Look start;
    bool touch = false;
    Vec2 tp;      // touch point
    Vec2 centre;  // window centre
};

float k(float t, float t0, float d) { return std::clamp((t - t0) / d, 0.f, 1.f); }
float mix(float a, float b, float f) { return a + (b - a) * f; }
Vec2 mix(Vec2 a, Vec2 b, float f) { return a + (b - a) * f; }
int fade(int a, int b, float f) {
    return static_cast<int>(std::lround(mix(static_cast<float>(a), static_cast<float>(b), f)));
}
// A jump from a to b with the given height and hop count at fraction f (a hop is a parabola
// over its share of the time).
Vec2 jump(Vec2 a, Vec2 b, float height, int hops, float f) {
    float frac = std::fmod(f * hops, 1.f);
    return mix(a, b, f) + Vec2(0, f >= 1.f ? 0.f : height * 4 * frac * (1 - frac));
}

using LookAt = std::function<void(Look&, const Ctx&, float)>;

struct Row {
    const char* name;
    int midFrames, pastFrames;
    LookAt at;                                // applied to the start look: the look at time t
    std::function<void(Look&)> prepare = {};  // changes to the start look for this row
    bool guarded = false;                     // nothing at all on the active tool
    bool toggle = false;                      // the active-tool toggle: reads fromActive
    bool endless = false;                     // leaves a pulse or a sway running
};

constexpr float kDt = ToolFixture::kDt;

// The shared returns.
void useHome(Look& l, const Ctx& c, float t, float move, float turn) {
    l.u.pos = mix(c.start.u.pos, l.ou, k(t, 0, move));
    l.u.rotation = mix(c.start.u.rotation, 0, k(t, 0, turn));
}
// Locked for 0.5 s, the normal sprite opaque: the use sprite home over 0.5 s, upright over
// `turn`; hidden behind the shown normal sprite at the end when asked.
void lockedHomeUpright(Look& l, const Ctx& c, float t, float turn, bool hide) {
    l.lock = t < 0.5f;
    l.n.opacity = 255;
    useHome(l, c, t, 0.5f, turn);
    if (hide && t >= 0.5f) l.u.visible = false, l.n.visible = true;
}
void selectHomeThenNormal(Look& l, const Ctx& c, float t) {
    l.u.visible = false;
    l.u.pos = mix(c.start.u.pos, l.ou, k(t, 0, 0.3f));
    l.s.rotation = mix(c.start.s.rotation, 0, k(t, 0, 0.3f));
    l.s.pos = mix(c.start.s.pos, l.os, k(t, 0.3f, 0.5f));
    if (t >= 0.8f) l.s.visible = false, l.n.visible = true;
}
void leaveActiveLook(Look& l, const Ctx& c, float t, bool useShown) {
    l.u.visible = useShown;
    l.s.rotation = mix(c.start.s.rotation, 0, k(t, 0, 0.2f));
    l.s.pos = mix(c.start.s.pos, l.os, k(t, 0.2f, 0.2f));
    l.u.pos = mix(c.start.u.pos, l.ou, k(t, 0, 0.2f));
    l.n.pos = mix(c.start.n.pos, l.on, k(t, 0, 0.5f));
    l.n.opacity = fade(c.start.n.opacity, 255, k(t, 0, 0.9f));
}
// A move to the touch point together with a turn to `angle` over d; without a touch the turn to
// `bare` alone.
void glide(Look& l, const Ctx& c, float t, float d, float angle, float bare) {
    if (c.touch) l.u.pos = mix(c.start.u.pos, c.tp, k(t, 0, d));
    l.u.rotation = mix(c.start.u.rotation, c.touch ? angle : bare, k(t, 0, d));
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        // --- the after unit ---------------------------------------------------------------
        {"After_1", 33, 60,
         [](Look& l, const Ctx& c, float t) {
             l.lock = t < 0.8f;
             selectHomeThenNormal(l, c, t);
         }},
        {"After_2", 15, 60,
         [](Look& l, const Ctx& c, float t) {
             l.lock = t < 0.5f;
             l.u.pos = mix(c.start.u.pos, l.ou, k(t, 0, 0.5f));
             if (t >= 0.5f) l.u.visible = false, l.n.visible = true;
             l.s.opacity = fade(c.start.s.opacity, 255, k(t, 0.5f, 0.15f));
         }},
        {"After_3", 15, 60,
         [](Look& l, const Ctx& c, float t) {
             l.n.opacity = 255;
             l.u.pos = mix(c.start.u.pos, l.ou, k(t, 0, 0.5f));
         }},
        {"After_4", 33, 60, [](Look& l, const Ctx& c, float t) { selectHomeThenNormal(l, c, t); }, {}, true},
        {"After_5", 12, 60, [](Look& l, const Ctx& c, float t) { lockedHomeUpright(l, c, t, 0.3f, false); }},
        {"After_6", 12, 60, [](Look& l, const Ctx& c, float t) { lockedHomeUpright(l, c, t, 0.3f, true); }},
        // Holds its lock for the whole return.
        {"After_RotateNegative45", 12, 60,
         [](Look& l, const Ctx& c, float t) { lockedHomeUpright(l, c, t, 0.5f, true); }},
        {"AfterShadow_1", 9, 40,
         [](Look& l, const Ctx& c, float t) {
             l.lock = t < 0.3f;
             l.n.opacity = fade(c.start.n.opacity, 255, k(t, 0, 0.3f));
             useHome(l, c, t, 0.3f, 0.3f);
             if (t >= 0.3f) {
                 l.u.visible = false;
                 l.n.pos = l.on, l.s.pos = l.os;
                 l.n.visible = l.s.visible = true;
                 l.s.opacity = 255;
             }
         }},
        {"AfterShadow_2", 18, 60, [](Look& l, const Ctx& c, float t) { leaveActiveLook(l, c, t, false); }, {}, true},
        {"AfterShadow_4", 12, 60,
         [](Look& l, const Ctx& c, float t) {
             l.lock = t < 0.5f;
             l.n.opacity = 255;
             l.s.opacity = fade(c.start.s.opacity, 255, k(t, 0, 0.3f));
             useHome(l, c, t, 0.5f, 0.3f);
         }},
        {"AfterShadow_5", 18, 60, [](Look& l, const Ctx& c, float t) { leaveActiveLook(l, c, t, true); }, {}, true},
        // The pulse: 255 for 0.25 s, down to 25 over 0.85 s, 25 for 0.25 s, back over 0.85 s.
        {"AfterNext",
         33,
         72,
         [](Look& l, const Ctx&, float t) {
             l.n.visible = true, l.s.visible = false;
             l.s.opacity = 255;
             float c = std::fmod(t, 2.2f);
             l.n.opacity = c < 1.35f ? fade(255, 25, k(c, 0.25f, 0.85f)) : fade(25, 255, k(c, 1.35f, 0.85f));
         },
         {},
         false,
         false,
         true},
        // --- the tool-specific unit: using ------------------------------------------------
        {"Using_Painting",
         5,
         30,
         [](Look& l, const Ctx& c, float t) {
             l.n.visible = l.u.visible = true;
             glide(l, c, t, 0.15f, -45, -45);
         },
         {},
         true},
        {"Using_Blusher", 5, 30,
         [](Look& l, const Ctx& c, float t) {
             l.n.visible = l.u.visible = true;
             l.s.opacity = fade(c.start.s.opacity, 0, k(t, 0, 0.15f));
             glide(l, c, t, 0.15f, 10, 10);
         }},
        {"UsingShadow_Stone", 5, 30,
         [](Look& l, const Ctx& c, float) {
             l.u.opacity = 255;
             l.u.visible = l.n.visible = true;
             if (c.touch) l.u.pos = c.tp;
         }},
        {"UsingShadow_Oil", 5, 30,
         [](Look& l, const Ctx& c, float t) {
             l.u.opacity = 255;
             l.u.visible = l.n.visible = true;
             glide(l, c, t, 0.15f, 100, 100);
         }},
        {"UsingShadow_6_Ext", 3, 30,
         [](Look& l, const Ctx& c, float t) {
             l.n.visible = l.u.visible = true;
             l.s.opacity = fade(c.start.s.opacity, 0, k(t, 0, 0.2f));
             glide(l, c, t, 0.1f, 45, -45);
             if (c.touch) l.u.scale = mix(c.start.u.scale, 1.3f, k(t, 0, 0.2f));
         }},
        {"UsingLipGross", 5, 30,
         [](Look& l, const Ctx& c, float t) {
             l.n.visible = l.u.visible = true;
             l.s.opacity = fade(c.start.s.opacity, 0, k(t, 0, 0.15f));
             glide(l, c, t, 0.15f, 135, -135);
         }},
        {"UsingShadow_5_Lashes", 5, 30,
         [](Look& l, const Ctx& c, float t) {
             l.u.scale = 1.5f, l.u.opacity = 255;
             l.u.visible = l.n.visible = true;
             l.s.opacity = fade(c.start.s.opacity, 0, k(t, 0, 0.15f));
             if (c.touch) l.u.pos = c.tp;
         }},
        // Right of the centre, then two wiggles; the select sprite rises while its sway starts
        // (on the frame after the group starts), the normal sprite sinks and fades.
        {"UsingShadow_10_Ext",
         40,
         102,
         [](Look& l, const Ctx& c, float t) {
             l.active = true;
             l.s.visible = l.u.visible = true;
             l.u.pos = mix(c.start.u.pos, c.centre + Vec2(200, 0), k(t, 0, 0.15f));
             float w = std::fmod(std::max(0.f, t - 0.15f), 0.6f);
             float wiggle = t >= 1.35f  ? 0.f
                            : w < 0.15f ? 15 * k(w, 0, 0.15f)
                            : w < 0.45f ? 15 - 30 * k(w, 0.15f, 0.3f)
                                        : -15 + 15 * k(w, 0.45f, 0.15f);
             l.u.rotation = c.start.u.rotation + wiggle;
             l.s.pos = mix(c.start.s.pos, l.os + Vec2(0, 40), k(t, 0, 0.4f));
             float sw = std::fmod(std::max(0.f, t - kDt), 2.f);
             float from = t - kDt < 2.f ? c.start.s.rotation : 0.f;
             l.s.rotation = sw < 0.5f   ? mix(from, 20, k(sw, 0, 0.5f))
                            : sw < 1.5f ? mix(20, -20, k(sw, 0.5f, 1.f))
                                        : mix(-20, 0, k(sw, 1.5f, 0.5f));
             l.n.pos = mix(c.start.n.pos, l.on - Vec2(0, 5), k(t, 0, 0.8f));
             l.n.opacity = fade(c.start.n.opacity, 0, k(t, 0, 0.6f));
         },
         {},
         false,
         true,
         true},
        // --- the tool-specific unit: click ------------------------------------------------
        {"Click_Shower",
         11,
         60,
         [](Look& l, const Ctx& c, float t) {
             l.lock = t < 0.7f;
             l.n.visible = l.s.visible = true, l.u.visible = false;
             l.s.pos = jump(c.start.s.pos, l.ou, 40, 2, k(t, 0, 0.7f));
             l.n.pos = t < 0.35f ? jump(c.start.n.pos, l.ou, -40, 1, k(t, 0, 0.35f))
                                 : jump(l.ou, l.ou, -40, 1, k(t, 0.35f, 0.35f));
             float b = std::fmod(std::min(t, 0.7f), 0.35f);
             l.n.opacity = t >= 0.7f    ? 255
                           : b < 0.175f ? fade(255, 0, k(b, 0, 0.175f))
                                        : fade(0, 255, k(b, 0.175f, 0.175f));
         },
         {},
         true},
        {"Click_Painting",
         8,
         60,
         [](Look& l, const Ctx& c, float t) {
             l.lock = t < 0.5f;
             l.n.opacity = 255;
             l.u.pos = jump(c.start.u.pos, l.ou, 30, 2, k(t, 0, 0.5f));
         },
         {},
         true},
        // A hidden brush stays where it is and the lock is free at once.
        {"Click_Painting", 8, 60, [](Look& l, const Ctx&, float) { l.n.opacity = 255; },
         [](Look& l) { l.u.visible = false; }, true},
        {"Click_Oil", 11, 60,
         [](Look& l, const Ctx& c, float t) {
             l.lock = t < 0.7f;
             l.n.opacity = 255;
             l.n.visible = l.s.visible = true;
             l.u.pos = jump(c.start.u.pos, l.ou, 40, 2, k(t, 0, 0.7f));
         }},
        // --- the tool-specific unit: after ------------------------------------------------
        {"After_Shower", 27, 60,
         [](Look& l, const Ctx& c, float t) {
             l.lock = t < 0.5f;
             l.n.visible = true;
             l.n.opacity = fade(0, 255, k(t, 0.4f, 0.5f));
             l.u.pos = mix(c.start.u.pos, l.ou, k(t, 0, 0.5f));
             if (t >= 0.5f) l.u.visible = false, l.s.visible = true;
         }},
        {"After_Oil", 9, 40,
         [](Look& l, const Ctx& c, float t) {
             l.lock = t < 0.3f;
             l.n.opacity = fade(c.start.n.opacity, 255, k(t, 0, 0.3f));
             useHome(l, c, t, 0.3f, 0.3f);
             if (t >= 0.3f) {
                 l.u.visible = l.n.visible = l.s.visible = true;
                 l.u.opacity = l.s.opacity = 255;
             }
         }},
        {"AfterShadow_4_Ext", 6, 40,
         [](Look& l, const Ctx& c, float t) {
             l.lock = t < 0.2f;
             l.s.opacity = fade(c.start.s.opacity, 255, k(t, 0, 0.3f));
             l.n.opacity = 255;
             useHome(l, c, t, 0.2f, 0.2f);
             l.u.scale = mix(c.start.u.scale, 1, k(t, 0, 0.2f));
         }},
        {"AfterShadow_delay",
         15,
         60,
         [](Look& l, const Ctx& c, float t) {
             l.u.pos = mix(c.start.u.pos, l.ou, k(t, 0, 0.5f));
             l.u.scale = mix(c.start.u.scale, 1, k(t, 0, 0.5f));
             if (t >= 0.5f) l.s.visible = false, l.n.visible = true;
         },
         {},
         true},
        // A use sprite hidden at the end of the move shows again 1.5 s later.
        {"AfterShadow_delay", 90, 125,
         [](Look& l, const Ctx& c, float t) {
             l.u.pos = mix(c.start.u.pos, l.ou, k(t, 0, 0.5f));
             l.u.scale = mix(c.start.u.scale, 1, k(t, 0, 0.5f));
             if (t >= 0.5f) l.s.visible = false, l.n.visible = true;
             l.u.visible = t > 2.0f + kDt / 2;
         },
         [](Look& l) { l.u.visible = false; }, true},
    };
    return table;
}

}  // namespace

class ReturnAndToolEffectsTest : public EffectFixture {
public:
    // A tool at rest under the off-origin parent: its select sprite top-centred and its use sprite
    // bottom-centred in the box (DefaultShadow_7), the origins saved; the given using and after
    // effects, the recording ones elsewhere. Not registered with the manager.
    Tool* restingTool(const std::string& use = "RecUse", const std::string& ret = "RecReturn",
                      const std::string& rest = "DefaultShadow_7") {
        Tool* t = makeFxTool(rest, "RecLift", use, "RecClick", ret, false);
        run(t, rest);
        return t;
    }

    // The look of a tool caught in use: every sprite away from its origin, turned, scaled or
    // faded; the normal sprite hidden, the select and use sprites shown.
    static Look midUse(Tool* t) {
        Look l;
        l.on = t->getOriginDefault(), l.os = t->getOriginSelect(), l.ou = t->getOriginUse();
        l.n = {false, 100, l.on + Vec2(3, -4), 0, 1, Tool::kNormalZOrder, t->getNormalSprite()->getAnchorPoint()};
        l.s = {true, 120, l.os + Vec2(10, 20), 20, 1, Tool::kSelectZOrder, t->getSelectSprite()->getAnchorPoint()};
        l.u = {true, 90, l.ou + Vec2(30, -20), -30, 1.1f, Tool::kUseZOrder, t->getUseSprite()->getAnchorPoint()};
        return l;
    }
    static void apply(Sprite* s, const SpriteLook& l) {
        s->setVisible(l.visible);
        s->setOpacity(static_cast<uint8_t>(l.opacity));
        s->setPosition(l.pos);
        s->setRotation(l.rotation);
        s->setScale(l.scale);
    }
    Look read(Tool* t) const {
        Look l;
        l.n = look(t->getNormalSprite()), l.s = look(t->getSelectSprite()), l.u = look(t->getUseSprite());
        l.on = t->getOriginDefault(), l.os = t->getOriginSelect(), l.ou = t->getOriginUse();
        l.lock = t->isActionLock();
        l.active = manager->isActive(t);
        return l;
    }
    static void expectSprite(const char* which, const SpriteLook& got, const SpriteLook& want) {
        SCOPED_TRACE(which);
        EXPECT_EQ(got.visible, want.visible);
        EXPECT_NEAR(got.opacity, want.opacity, 1.5);
        EXPECT_NEAR(got.pos.x, want.pos.x, 0.05);
        EXPECT_NEAR(got.pos.y, want.pos.y, 0.05);
        EXPECT_NEAR(got.rotation, want.rotation, 0.05);
        EXPECT_NEAR(got.scale, want.scale, 1e-3);
        EXPECT_EQ(got.z, want.z);
        EXPECT_EQ(got.anchor, want.anchor);
    }
    static void expectLook(const Look& got, const Look& want) {
        expectSprite("normal", got.n, want.n);
        expectSprite("select", got.s, want.s);
        expectSprite("use", got.u, want.u);
        EXPECT_EQ(got.on, want.on);
        EXPECT_EQ(got.os, want.os);
        EXPECT_EQ(got.ou, want.ou);
        EXPECT_EQ(got.lock, want.lock);
        EXPECT_EQ(got.active, want.active);
    }
    // The touch's scene point in the tool's space, worked out from the layout: the box's lower
    // left corner is the parent's position plus the tool's, less half the box.
    static Vec2 inTool(Vec2 scenePoint) { return scenePoint - (kParentAt + kToolAt - Vec2(kW / 2, kH / 2)); }
};

TEST_F(ReturnAndToolEffectsTest, EachMemberGivesItsLookAtTheStartMidAnimationAndPastTheEnd) {
    const Vec2 finger(200, 260);
    for (const Row& row : rows()) {
        for (bool touch : {true, false}) {
            for (int variant = 0; variant < 4; ++variant) {
                bool onActive = variant & 1, fromActive = variant & 2;
                if (onActive && !row.guarded && !row.toggle) continue;
                if (fromActive && !row.toggle) continue;
                SCOPED_TRACE(std::string(row.name) + (touch ? " with a touch" : " without a touch") +
                             (onActive ? " on the active tool" : "") + (fromActive ? " from active" : ""));
                Tool* t = restingTool();
                Look start = midUse(t);
                if (row.prepare) row.prepare(start);
                apply(t->getNormalSprite(), start.n);
                apply(t->getSelectSprite(), start.s);
                apply(t->getUseSprite(), start.u);
                if (touch) touchAt(t, finger);
                if (onActive) manager->enterActive(t);
                start.active = onActive;
                Ctx c{start, touch, inTool(finger), inTool(Vec2(160, 240))};

                run(t, row.name, fromActive);
                int frames = 0;
                for (int sample : {0, row.midFrames, row.pastFrames}) {
                    for (; frames < sample; ++frames) frame();
                    SCOPED_TRACE("t = " + std::to_string(frames) + " frames");
                    Look want = start;
                    // The active tool keeps its look: the guarded members leave it alone, and the
                    // toggle ends the active state when the tool itself was touched (its after
                    // effect here is "none").
                    if (!onActive) row.at(want, c, frames * kDt);
                    if (onActive && row.toggle && !fromActive) want.active = false;
                    expectLook(read(t), want);
                }
                EXPECT_FALSE(t->isActionLock()) << "the lock outlived the animation";
                // Only the pulse and the sway outlast the rows' times (and only when they start).
                bool endless = row.endless && !(onActive && (row.toggle || row.guarded));
                EXPECT_EQ(running(t) > 0, endless);
                if (manager->isActive(t)) manager->exitActive();
                t->removeFromParent();
            }
        }
    }
}

// --- touch cycles through the tool manager -----------------------------------------------------

namespace {
// The tool's box in the scene: [117, 157] x [158, 188].
const Vec2 kOnTool(137, 173);
const Vec2 kElsewhere(280, 420);
}  // namespace

class ReturnAndToolCyclesTest : public ReturnAndToolEffectsTest {
public:
    void press(Vec2 at, float hold) {
        input()->touchBegan(1, at);
        wait(hold);
        input()->touchEnded(1, at);
    }
};

// The tool enters the active state at its use; the guarded after effect leaves the active look
// at that release and at the releases of touches that drive the tool from elsewhere, and runs in
// full when the active state ends.
TEST_F(ReturnAndToolCyclesTest, GuardedAfterEffectsWaitForTheActiveStateToEnd) {
    for (const char* after : {"After_4", "AfterShadow_2", "AfterShadow_5", "AfterShadow_delay"}) {
        SCOPED_TRACE(after);
        Tool* t = restingTool("UsingShadow_10_Ext", after);
        manager->registerTool(t);
        Tool* other = restingTool();
        other->setPosition(Vec2(200, 300));
        manager->registerTool(other);

        press(kOnTool, 0.4f);
        ASSERT_TRUE(manager->isActive(t));
        wait(1.f);
        // The active look: the normal sprite sunk and faded, the select sprite raised.
        EXPECT_EQ(t->getNormalSprite()->getOpacity(), 0);
        EXPECT_EQ(t->getSelectSprite()->getPosition(), t->getOriginSelect() + Vec2(0, 40));
        // A touch elsewhere drives the active tool and leaves it as it is.
        press(kElsewhere, 0.4f);
        wait(0.2f);
        EXPECT_TRUE(manager->isActive(t));
        EXPECT_EQ(t->getNormalSprite()->getOpacity(), 0);
        EXPECT_EQ(t->getSelectSprite()->getPosition(), t->getOriginSelect() + Vec2(0, 40));

        // Another tool's touch ends the active state: the return runs in full.
        press(kParentAt + Vec2(200, 300), 0.1f);
        EXPECT_FALSE(manager->isActive(t));
        wait(1.2f);
        const std::string name(after);
        EXPECT_EQ(t->getUseSprite()->getPosition(), t->getOriginUse());
        EXPECT_TRUE(t->getNormalSprite()->isVisible());
        EXPECT_FALSE(t->isActionLock());
        // The delayed return only brings the use sprite home and hides the select sprite.
        if (name == "AfterShadow_delay") {
            EXPECT_FALSE(t->getSelectSprite()->isVisible());
        } else {
            EXPECT_EQ(t->getSelectSprite()->getPosition(), t->getOriginSelect());
        }
        if (name == "AfterShadow_2" || name == "AfterShadow_5") {
            EXPECT_EQ(t->getNormalSprite()->getPosition(), t->getOriginDefault());
            EXPECT_EQ(t->getNormalSprite()->getOpacity(), 255);
            EXPECT_EQ(t->getSelectSprite()->getRotation(), 0);
        }
        manager->unregisterTool(t);
        manager->unregisterTool(other);
        t->removeFromParent();
        other->removeFromParent();
    }
}

// A second touch on the toggle's tool ends the active state through its own using effect.
TEST_F(ReturnAndToolCyclesTest, TouchingTheToggledToolAgainEndsItsActiveState) {
    Tool* t = restingTool("UsingShadow_10_Ext", "AfterShadow_2");
    manager->registerTool(t);
    press(kOnTool, 0.4f);
    ASSERT_TRUE(manager->isActive(t));
    wait(1.f);
    // The use sprite is off to the right of the centre: the tool is hit on its select sprite.
    press(t->getSelectSprite()->convertToWorldSpace(Vec2(12, 8)), 0.4f);
    EXPECT_FALSE(manager->isActive(t));
    wait(1.f);
    EXPECT_EQ(t->getNormalSprite()->getOpacity(), 255);
    EXPECT_EQ(t->getSelectSprite()->getPosition(), t->getOriginSelect());
}

TEST_F(ReturnAndToolCyclesTest, ATouchDuringALockedReturnIsRefusedAndTheToolIsFreeAtItsEnd) {
    Tool* t = restingTool("Using_Painting", "After_1");
    manager->registerTool(t);
    recordCallbacks();
    press(kOnTool, 0.4f);
    ASSERT_TRUE(t->isActionLock());
    toolEvents().clear();
    // The select sprite is on its way home; the tool takes no touch until its end call.
    input()->touchBegan(1, kOnTool);
    EXPECT_EQ(manager->getCurrentTool(), nullptr);
    wait(0.4f);
    input()->touchEnded(1, kOnTool);
    EXPECT_TRUE(toolEvents().empty());
    wait(0.5f);
    EXPECT_FALSE(t->isActionLock());
    EXPECT_TRUE(t->getNormalSprite()->isVisible());
    press(kOnTool, 0.4f);
    EXPECT_NE(std::find(toolEvents().begin(), toolEvents().end(), "begin fx"), toolEvents().end());
}

// When the scene refuses the tool, the manager frees the lock as soon as the return has started;
// the return still plays out.
TEST_F(ReturnAndToolCyclesTest, ARefusedToolReturnsUnlocked) {
    Tool* t = restingTool("Using_Painting", "After_6");
    manager->registerTool(t);
    bool allow = true;
    manager->setTouchToolCallback([&allow](Tool*) { return allow; });
    input()->touchBegan(1, kOnTool);
    wait(0.4f);
    input()->touchMoved(1, kOnTool + Vec2(30, 30));
    input()->touchEnded(1, kOnTool + Vec2(30, 30));
    wait(1.f);
    allow = false;
    t->getUseSprite()->setPosition(t->getOriginUse() + Vec2(30, 0));
    input()->touchBegan(1, kOnTool);
    EXPECT_FALSE(t->isActionLock());
    wait(0.25f);
    EXPECT_GT(t->getUseSprite()->getPosition().x, t->getOriginUse().x);
    EXPECT_LT(t->getUseSprite()->getPosition().x, t->getOriginUse().x + 30);
    wait(0.4f);
    EXPECT_EQ(t->getUseSprite()->getPosition(), t->getOriginUse());
    EXPECT_FALSE(t->getUseSprite()->isVisible());
    EXPECT_FALSE(t->isActionLock());
    input()->touchEnded(1, kOnTool);
}

// A tool whose use sprite was never shown in the cycle gets it back 1.5 s after its return.
TEST_F(ReturnAndToolCyclesTest, AfterShadowDelayShowsAHiddenUseSpriteAgainAfterOneAndAHalfSeconds) {
    Tool* t = restingTool("none", "AfterShadow_delay", "Default_1");
    manager->registerTool(t);
    press(kOnTool, 0.4f);
    ASSERT_FALSE(t->getUseSprite()->isVisible());
    wait(0.5f + 1.4f);
    EXPECT_FALSE(t->getUseSprite()->isVisible());
    wait(0.2f);
    EXPECT_TRUE(t->getUseSprite()->isVisible());
}

// --- leaving the scene mid-animation ------------------------------------------------------------

namespace {
const char* const kHeldMembers[] = {
    "After_1",       "After_2",       "After_5",           "After_6",          "After_RotateNegative45",
    "AfterShadow_1", "AfterShadow_4", "Click_Shower",      "Click_Painting",   "Click_Oil",
    "After_Shower",  "After_Oil",     "AfterShadow_4_Ext", "AfterShadow_delay"};
}  // namespace

// A tool taken out of its scene mid-animation stops every action of its node and its sprites (the
// 1.5 s wait of AfterShadow_delay included) and frees its lock; a tool that goes with its scene
// leaves nothing that steps afterwards.
TEST_F(ReturnAndToolEffectsTest, AToolThatLeavesItsSceneMidAnimationLeavesNothingRunning) {
    engine::ActionManager* actions = director->getActionManager();
    for (const char* name : kHeldMembers) {
        SCOPED_TRACE(name);
        // Taken out and dropped, without the engine's cleanup.
        engine::WeakPtr<Tool> gone;
        {
            Tool* t = restingTool();
            apply(t->getUseSprite(), midUse(t).u);
            if (std::string(name) == "AfterShadow_delay") t->getUseSprite()->setVisible(false);
            run(t, name);
            wait(std::string(name) == "AfterShadow_delay" ? 0.6f : 0.1f);
            engine::RefPtr<Tool> keep(t);
            t->removeFromParentAndCleanup(false);
            EXPECT_FALSE(t->isActionLock());
            EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(t), 0u);
            for (Sprite* s : {t->getNormalSprite(), t->getSelectSprite(), t->getUseSprite()})
                EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(s), 0u);
            gone = t;
        }
        wait(2.5f);
        EXPECT_EQ(gone.get(), nullptr);

        // Gone with its scene.
        Tool* t = restingTool();
        apply(t->getUseSprite(), midUse(t).u);
        run(t, name);
        wait(0.1f);
        engine::WeakPtr<Tool> left(t);
        engine::Scene* next = engine::Scene::create();
        director->replaceScene(next);
        frame();
        wait(2.5f);
        EXPECT_EQ(left.get(), nullptr);
        scene = next;
        parent = engine::Node::create();
        parent->setPosition(kParentAt);
        scene->addChild(parent);
        manager->clear(true);
        manager->registerManager(scene, 49);
    }
}
