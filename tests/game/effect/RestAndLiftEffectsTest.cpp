// The default, before and eye-mask effects, a row per member, on the fixture tool: box 40 × 30,
// select 24 × 16 anchored (0.25, 0.75), use 12 × 36 anchored (0.3, 0.1), all three built at the
// box's centre (20, 15).
#include "EffectFixture.h"
#include "engine/actions/ActionInterval.h"

using namespace fx;
using engine::Vec2;

namespace {

// Concatenates the parts in the order given, which lets a row mix helpers that yield one, two or
// more checks.
std::vector<Check> join(std::initializer_list<std::vector<Check>> parts) {
    std::vector<Check> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
// n, s and u stand for the normal, select and use sprites. 1 expects the sprite shown and 0
// expects it hidden; a negative value adds no check at all, so look(T0, 0, 1, -1) gives two checks
// and says nothing about the use sprite.
std::vector<Check> look(When w, int n, int s, int u) {  // visibility; −1: not checked
    std::vector<Check> c;
    if (n >= 0) c.push_back({w, On::Normal, Is::Visible, float(n)});
    if (s >= 0) c.push_back({w, On::Select, Is::Visible, float(s)});
    if (u >= 0) c.push_back({w, On::Use, Is::Visible, float(u)});
    return c;
}
std::vector<Check> at(When w, On on, float x, float y) { return {{w, on, Is::X, x}, {w, on, Is::Y, y}}; }
// Anchor and origin checks are tied to T0, so a row built from these helpers says nothing about a
// change of either later in the animation.
std::vector<Check> anchor(On on, float x, float y) { return {{T0, on, Is::AnchorX, x}, {T0, on, Is::AnchorY, y}}; }
std::vector<Check> origin(On on, float x, float y) { return {{T0, on, Is::OriginX, x}, {T0, on, Is::OriginY, y}}; }
// A single check still comes back as a vector so that join can take it beside the others.
std::vector<Check> is(When w, On on, Is what, float v) { return {{w, on, what, v}}; }
// The origins of a tool whose sprites stayed where they were built.
std::vector<Check> builtOrigins() { return join({origin(On::Normal, 20, 15), origin(On::Select, 20, 15), origin(On::Use, 20, 15)}); }

// (7, 9) lies away from the built centre (20, 15), so a row can tell a sprite placed from the
// select sprite's current position from one left where it was built.
void moveSelect(EffectFixture&, Tool* t) { t->getSelectSprite()->setPosition(Vec2(7, 9)); }
// Starts a one-second fade to 0 before the member runs. If the member leaves it alone, the opacity
// is about 128 at 0.5 s and 0 at 1 s, which is what the BeforeEffect_None row expects.
void fadeNormal(EffectFixture&, Tool* t) { t->getNormalSprite()->runAction(engine::FadeTo::create(1.f, 0)); }
// Puts the tool in the state a return starts from. The touch has to be set before UsingEyeMask_1
// runs, because without one that member picks up no mask; x = 5 is left of the half-way line at
// 20, so the left mask is taken.
void grabLeftMask(EffectFixture& f, Tool* t) {
    EffectFixture::touchAt(t, EffectFixture::toScene(t, Vec2(5, 10)));
    EffectFixture::run(t, "UsingEyeMask_1");
}

// In the tool's space, 10 right of and 10 below the built centre, so a sprite half-way there
// stands at (25, 10).
const Vec2 kTouch(30, 5);

// Each row gives the member under test, the rest effect the tool starts from, the touch, the
// from-active flag, the Mid and End times in seconds and the checks. An optional hook changes the
// tool before the member runs, so its changes already show at T0. The table is built anew on each
// call, always in the same order, which is what allows a row to be found by its index.
std::vector<Row> rows() {
    std::vector<Row> r;
    // --- rest looks ----------------------------------------------------------------------
    r.push_back(row("Default_1", "Default_1", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 0, 0), at(T0, On::Normal, 20, 15), at(T0, On::Select, 20, 15),
                       at(T0, On::Use, 20, 15), builtOrigins()})));
    // The anchor sits on the box's right edge, x = 40, and the sprite's foot on the box's bottom:
    // 0.1 × 36 = 3.6. The origin follows the new place.
    r.push_back(row("Default_2", "Default_2", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 0, 1), at(T0, On::Use, 40, 3.6f), origin(On::Use, 40, 3.6f),
                       origin(On::Normal, 20, 15), origin(On::Select, 20, 15)})));
    // The sprite stands 5 clear of the box's right edge: 40 + 5 + 0.3 × 12 = 48.6.
    r.push_back(row("Default_3", "Default_3", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 0, 1), at(T0, On::Use, 48.6f, 3.6f), origin(On::Use, 48.6f, 3.6f)})));
    // Centred across the box, with the foot 3 below it: x = 20 − 6 + 3.6 = 17.6 and y = −3 + 3.6 =
    // 0.6.
    r.push_back(row("Default_4", "Default_4", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 0, 1), at(T0, On::Use, 17.6f, 0.6f), origin(On::Use, 17.6f, 0.6f)})));
    r.push_back(row("DefaultShadow_1", "DefaultShadow_1", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 1, 0), builtOrigins()})));
    // (14, 19) centres the select sprite itself, not its anchor, in the box: 20 − 12 + 0.25 × 24 =
    // 14 and 15 − 8 + 0.75 × 16 = 19.
    r.push_back(row("DefaultShadow_3", "DefaultShadow_3", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 1, 1), at(T0, On::Select, 14, 19), at(T0, On::Use, 17.6f, 0.6f),
                       origin(On::Select, 14, 19), origin(On::Use, 17.6f, 0.6f)})));
    // The use sprite takes the select sprite's place, keeping its own anchor point.
    r.push_back(row("DefaultShadow_4", "Default_1", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 1, 0), at(T0, On::Use, 7, 9), anchor(On::Use, 0.3f, 0.1f),
                       origin(On::Use, 7, 9), origin(On::Select, 7, 9)}),
                 false, moveSelect));
    // The use sprite's foot is 6 below the box: −6 + 3.6 = −2.4. The select sprite takes both its
    // position and its anchor point.
    r.push_back(row("DefaultShadow_6", "DefaultShadow_6", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 1, 1), at(T0, On::Use, 17.6f, -2.4f), at(T0, On::Select, 17.6f, -2.4f),
                       anchor(On::Select, 0.3f, 0.1f), origin(On::Select, 17.6f, -2.4f), origin(On::Use, 17.6f, -2.4f)})));
    // The select sprite's top meets the box's top, 30 − 0.25 × 16 = 26, and the use sprite's foot
    // meets the bottom.
    r.push_back(row("DefaultShadow_7", "DefaultShadow_7", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 1, 1), at(T0, On::Select, 14, 26), at(T0, On::Use, 17.6f, 3.6f),
                       origin(On::Select, 14, 26), origin(On::Use, 17.6f, 3.6f)})));
    // Mid falls where the pulse reaches its low of 25, and End after one whole cycle, when the
    // sprite is opaque again.
    r.push_back(row("DefaultNext", "DefaultNext", {kNoTouch, kNoTouch}, false, 1.1f, 2.2f,
                 join({look(T0, 1, 0, 0), is(T0, On::Normal, Is::Opacity, 255), is(Mid, On::Normal, Is::Opacity, 25),
                       is(End, On::Normal, Is::Opacity, 255), builtOrigins()}),
                 true));
    r.push_back(row("DefaultShadow_2", "DefaultShadow_2", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 1, 1), at(T0, On::Use, 40, 3.6f), at(T0, On::Select, 40, 3.6f),
                       anchor(On::Select, 0.3f, 0.1f), origin(On::Select, 40, 3.6f), origin(On::Use, 40, 3.6f)})));
    r.push_back(row("DefaultNext_Ext", "DefaultNext_Ext", {kNoTouch, kNoTouch}, false, 0.7f, 1.4f,
                 join({look(T0, 1, 0, 0), is(Mid, On::Normal, Is::Opacity, 125), is(End, On::Normal, Is::Opacity, 255)}),
                 true));
    r.push_back(row("Default_Shower", "Default_1", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 1, 0), at(T0, On::Normal, 20, 15), at(T0, On::Select, 20, 15),
                       anchor(On::Select, 0.25f, 0.75f), origin(On::Normal, 20, 15), origin(On::Select, 20, 15)}),
                 false, [](EffectFixture&, Tool* t) {
                     // The hook spoils both positions and shows the use sprite, so the checks pass
                     // only if the member itself puts the two sprites back at the centre and hides
                     // the third.
                     t->getNormalSprite()->setPosition(Vec2(1, 2));
                     t->getSelectSprite()->setPosition(Vec2(3, 4));
                     t->getUseSprite()->setVisible(true);
                 }));
    // Unlike DefaultShadow_4, the use sprite is shown and takes the select sprite's anchor point
    // as well as its place.
    r.push_back(row("Default_Oil", "Default_1", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 1, 1), at(T0, On::Use, 7, 9), anchor(On::Use, 0.25f, 0.75f), origin(On::Use, 7, 9)}),
                 false, moveSelect));
    r.push_back(row("DefaultLipGross", "DefaultLipGross", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 1, 1), at(T0, On::Select, 14, 19), at(T0, On::Use, 17.6f, 0.6f),
                       is(T0, On::Select, Is::Z, 5), is(T0, On::Use, Is::Z, 10), is(T0, On::Normal, Is::Z, 15),
                       origin(On::Select, 14, 19), origin(On::Use, 17.6f, 0.6f)})));
    // --- pick-up ---------------------------------------------------------------------------
    // Stops nothing: the normal sprite's fade goes on.
    r.push_back(row("BeforeEffect_None", "Default_1", kTouch, false, 0.5f, 1.f,
                 join({look(T0, 1, 0, 0), is(Mid, On::Normal, Is::Opacity, 128), is(End, On::Normal, Is::Opacity, 0),
                       at(End, On::Use, 20, 15)}),
                 false, fadeNormal));
    // Mid is 0.15 s: the lift has done 20 × 0.15 / 0.5 = 6, so y = 21, and the glide is half-way
    // at (25, 10). Rotation is still 0 there because the sway waits for the lift to end.
    for (const char* lift : {"Before_1", "Before_2"}) {
        // Lifts 20 over 0.5 s, then sways (15° at 1.5 s); the use sprite glides to the touch in 0.3 s.
        r.push_back(row(lift, "Default_1", kTouch, false, 0.15f, 1.5f,
                     join({look(T0, 0, 1, 1), is(T0, On::Normal, Is::Opacity, 255), at(Mid, On::Select, 20, 21),
                           at(Mid, On::Use, 25, 10), is(Mid, On::Select, Is::Rotation, 0), at(End, On::Select, 20, 35),
                           is(End, On::Select, Is::Rotation, 15), at(End, On::Use, 30, 5)}),
                     true, fadeNormal));
        // With no touch the select sprite lifts just the same, but the use sprite has nowhere to
        // glide and stays at the centre.
        r.push_back(row(lift, "Default_1", {kNoTouch, kNoTouch}, false, 0.15f, 1.5f,
                     join({look(T0, 0, 1, 1), at(Mid, On::Use, 20, 15), at(End, On::Select, 20, 35),
                           at(End, On::Use, 20, 15)}),
                     true));
    }
    // Mid catches the use sprite 30 above its place, and by End it is back. Its x stays 20, so the
    // touch at x = 30 does not draw it sideways.
    r.push_back(row("BeforeEffect_3", "Default_1", kTouch, false, 0.125f, 0.6f,
                 join({look(T0, 0, 1, 1), at(Mid, On::Use, 20, 45), at(End, On::Use, 20, 15)})));
    // Dims on the tool's own touch; the stop ends the rest pulse either way.
    r.push_back(row("Before_3", "DefaultNext", kTouch, false, 1.1f, 2.f,
                 join({look(T0, 1, 0, 0), is(T0, On::Normal, Is::Opacity, 150), is(Mid, On::Normal, Is::Opacity, 150),
                       is(End, On::Normal, Is::Opacity, 150)})));
    // From active there is no dimming. 255 at 1.1 s shows the pulse has ended, since a running one
    // would be at 25 by then.
    r.push_back(row("Before_3", "DefaultNext", kTouch, true, 1.1f, 2.f,
                 join({look(T0, 1, 0, 0), is(T0, On::Normal, Is::Opacity, 255), is(Mid, On::Normal, Is::Opacity, 255)})));
    r.push_back(row("Before_4", "Default_1", {-50, -50}, true, 0.1f, 1.f,
                 join({look(T0, 1, 0, 0), at(End, On::Use, 20, 15), is(End, On::Normal, Is::Opacity, 255)})));
    // The pulse stops where it stood (about 160 after 0.6 s), hidden under the dimmed select sprite.
    r.push_back(row("BeforeNext", "DefaultNext", kTouch, false, 0.5f, 1.f,
                 join({look(T0, 0, 1, -1), is(T0, On::Select, Is::Opacity, 160), is(T0, On::Normal, Is::Opacity, 160),
                       is(End, On::Normal, Is::Opacity, 160), is(End, On::Select, Is::Opacity, 160)}),
                 false, [](EffectFixture& f, Tool*) { f.advance(0.6f); }));
    // --- eye masks -------------------------------------------------------------------------
    r.push_back(row("DefaultEyeMask_1", "DefaultEyeMask_1", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 0, 0), is(T0, On::Select, Is::Opacity, 0), is(T0, On::Use, Is::Opacity, 0),
                       is(T0, On::Normal, Is::Opacity, 255), at(T0, On::LeftMask, 12, 15), at(T0, On::RightMask, 28, 15),
                       is(T0, On::LeftMask, Is::Z, 10), is(T0, On::RightMask, Is::Z, 10),
                       is(T0, On::LeftMask, Is::Opacity, 255), is(T0, On::RightMask, Is::Opacity, 255), builtOrigins()})));
    // The use sprite stands in for the touched mask: it appears at the touch while that mask turns
    // transparent, and the other mask keeps its look.
    r.push_back(row("UsingEyeMask_1", "DefaultEyeMask_1", {5, 10}, false, 0.1f, 1.f,
                 join({look(T0, 1, 0, 1), is(T0, On::Use, Is::Opacity, 255), at(T0, On::Use, 5, 10),
                       is(T0, On::LeftMask, Is::Opacity, 0), is(T0, On::RightMask, Is::Opacity, 255)})));
    // Exactly half-way belongs to the right mask.
    r.push_back(row("UsingEyeMask_1", "DefaultEyeMask_1", {20, 10}, false, 0.1f, 1.f,
                 join({look(T0, 1, 0, 1), at(T0, On::Use, 20, 10), is(T0, On::LeftMask, Is::Opacity, 255),
                       is(T0, On::RightMask, Is::Opacity, 0)})));
    r.push_back(row("UsingEyeMask_1", "DefaultEyeMask_1", {kNoTouch, kNoTouch}, false, 0.1f, 1.f,
                 join({look(T0, 1, 0, 0), is(T0, On::Use, Is::Opacity, 0), at(T0, On::Use, 20, 15),
                       is(T0, On::LeftMask, Is::Opacity, 255), is(T0, On::RightMask, Is::Opacity, 255)})));
    // Only the right mask hops, 30 up at Mid and back by End with no action left on it.
    r.push_back(row("ClickEyeMask_1", "DefaultEyeMask_1", {kNoTouch, kNoTouch}, false, 0.125f, 0.6f,
                 join({at(Mid, On::RightMask, 28, 45), at(Mid, On::LeftMask, 12, 15), at(End, On::RightMask, 28, 15),
                       is(End, On::RightMask, Is::Running, 0)})));
    // A carried left mask: it drops 10 and fades in 0.35 s, back on its origin; its copy fades in.
    r.push_back(row("AfterEyeMask_1", "DefaultEyeMask_1", {kNoTouch, kNoTouch}, false, 0.175f, 0.4f,
                 join({is(T0, On::LeftMask, Is::Opacity, 0), is(T0, On::LeftMask, Is::Visible, 1),
                       at(Mid, On::Use, 5, 5), is(Mid, On::Use, Is::Opacity, 128), is(Mid, On::LeftMask, Is::Opacity, 128),
                       at(End, On::Use, 20, 15), is(End, On::Use, Is::Opacity, 0), is(End, On::LeftMask, Is::Opacity, 255),
                       is(End, On::LeftMask, Is::Running, 0), is(End, On::RightMask, Is::Opacity, 255)}),
                 false, grabLeftMask));
    // Nothing carried: nothing moves.
    r.push_back(row("AfterEyeMask_1", "DefaultEyeMask_1", {kNoTouch, kNoTouch}, false, 0.175f, 0.4f,
                 join({is(T0, On::Use, Is::Opacity, 0), at(End, On::Use, 20, 15), is(End, On::LeftMask, Is::Opacity, 255),
                       is(End, On::LeftMask, Is::Running, 0)})));
    return r;
}

// The parameter is a row's index in the table, not the row itself.
class RestAndLiftEffects : public EffectFixture, public ::testing::WithParamInterface<size_t> {};

TEST_P(RestAndLiftEffects, LeaveTheToolAsTheirRowSays) { play(rows()[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(Table, RestAndLiftEffects, ::testing::Range<size_t>(0, rows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // Copied, because the vector rows() returns is gone at the end of
                             // this statement and a reference into it would dangle.
                             const Row row = rows()[info.param];
                             // The index keeps the names unique, as Before_1, UsingEyeMask_1 and
                             // others have several rows. A row added in the middle renumbers the
                             // tests after it.
                             return row.member + "_" + std::to_string(info.param);
                         });

}  // namespace
