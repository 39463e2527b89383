// What each action does to a node over time, frame by frame with a fixed delta.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"

using namespace engine;

namespace {

// The order must match the strings in name(), which uses the value as an index.
enum class Prop { X, Y, ScaleX, ScaleY, Rotation, Opacity, Visible, Red, Green, Blue, Running };

// Turns each property into a float so that one table column can hold them all: visibility becomes
// 1 or 0, opacity and colours keep their 0 to 255 scale, and Running is the number of actions the
// manager has for this node.
float read(const Node* n, const ActionManager& m, Prop p) {
    switch (p) {
        case Prop::X: return n->getPositionX();
        case Prop::Y: return n->getPositionY();
        case Prop::ScaleX: return n->getScaleX();
        case Prop::ScaleY: return n->getScaleY();
        case Prop::Rotation: return n->getRotation();
        case Prop::Opacity: return n->getOpacity();
        case Prop::Visible: return n->isVisible() ? 1.f : 0.f;
        case Prop::Red: return n->getColor().r;
        case Prop::Green: return n->getColor().g;
        case Prop::Blue: return n->getColor().b;
        case Prop::Running: return static_cast<float>(m.getNumberOfRunningActionsInTarget(n));
    }
    // Reached only by a value with no case above. NaN is not near any number, so such a sample
    // fails instead of passing by chance.
    return NAN;
}

// Used in failure messages only. A new property needs its string at the same position, or the
// index picks a wrong name or runs past the end.
const char* name(Prop p) {
    static const char* names[] = {"x", "y", "scaleX", "scaleY", "rotation", "opacity", "visible",
                                  "red", "green", "blue", "running"};
    return names[static_cast<int>(p)];
}

// One expected value at one moment. Frame 0 reads the node after the action was added but before
// any update.
struct Sample {
    int frame;  // after this many updates
    Prop prop;
    float expected;
};

// One row of the table. The action is given as a function because the table is built while the
// tests are being registered, whereas actions live in the autorelease pool, which is cleared after
// each test; each test therefore makes its own.
struct Case {
    std::string name;
    // Runs before the action is added, so relative actions start from the state it leaves.
    std::function<void(Node*)> setup;
    std::function<Action*()> make;
    float dt;
    // Must be in rising frame order, since the test only steps forward. Several samples may share
    // a frame.
    std::vector<Sample> samples;
};

// For rows that start from a new node: position (0, 0), scale 1, no rotation, white, visible and
// fully opaque.
void noSetup(Node*) {}

// dt 0.125 s (exact in binary) unless a row says otherwise: frame 4 is 0.5 s, frame 8 is 1 s.
const std::vector<Case>& cases() {
    // Bytes are expected rounded to the nearest value: TintTo takes red from 255 to 0, so halfway
    // is 127.5, read as 128. In the row with steps of 0.2 s, frame 3 is 0.6 s, which is one whole
    // turn of 0.5 s and 0.1 s of the next: 90 + 18 = 108 degrees. Had the repeat dropped the
    // excess, it would read 90. RotateTo from 350 to 10 adds 20 degrees and ends at 370, because
    // the angle is not wrapped.
    static const std::vector<Case> table = {
        {"MoveTo", noSetup, [] { return MoveTo::create(1.f, Vec2(100, 50)); }, 0.125f,
         {{1, Prop::X, 12.5f}, {4, Prop::X, 50}, {4, Prop::Y, 25}, {7, Prop::Running, 1}, {8, Prop::X, 100},
          {8, Prop::Y, 50}, {8, Prop::Running, 0}}},
        {"MoveBy from a start", [](Node* n) { n->setPosition(10, 10); },
         [] { return MoveBy::create(1.f, Vec2(40, -20)); }, 0.125f,
         {{2, Prop::X, 20}, {2, Prop::Y, 5}, {8, Prop::X, 50}, {8, Prop::Y, -10}, {12, Prop::X, 50}}},
        {"zero-second MoveTo applies on the first update", noSetup, [] { return MoveTo::create(0.f, Vec2(7, 8)); },
         0.125f, {{0, Prop::X, 0}, {1, Prop::X, 7}, {1, Prop::Y, 8}, {1, Prop::Running, 0}}},
        {"zero-second MoveTo first in a sequence", noSetup,
         [] { return Sequence::create(MoveTo::create(0.f, Vec2(7, 8)), MoveBy::create(1.f, Vec2(8, 0)), nullptr); },
         0.125f, {{1, Prop::X, 8}, {1, Prop::Y, 8}, {8, Prop::X, 15}}},
        {"ScaleTo uniform", noSetup, [] { return ScaleTo::create(1.f, 3.f); }, 0.125f,
         {{4, Prop::ScaleX, 2}, {4, Prop::ScaleY, 2}, {8, Prop::ScaleX, 3}}},
        {"ScaleTo per axis, negative allowed", noSetup, [] { return ScaleTo::create(1.f, -1.f, 0.5f); }, 0.125f,
         {{4, Prop::ScaleX, 0}, {4, Prop::ScaleY, 0.75f}, {8, Prop::ScaleX, -1}, {8, Prop::ScaleY, 0.5f}}},
        {"ScaleBy multiplies the start", [](Node* n) { n->setScale(1.5f); }, [] { return ScaleBy::create(1.f, 2.f); },
         0.125f, {{4, Prop::ScaleX, 2.25f}, {8, Prop::ScaleX, 3}, {8, Prop::ScaleY, 3}}},
        {"RotateTo", noSetup, [] { return RotateTo::create(1.f, 90.f); }, 0.125f,
         {{4, Prop::Rotation, 45}, {8, Prop::Rotation, 90}}},
        {"RotateTo takes the short way across 0", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1.f, 10.f); }, 0.125f, {{4, Prop::Rotation, 360}, {8, Prop::Rotation, 370}}},
        {"RotateTo counter-clockwise", noSetup, [] { return RotateTo::create(1.f, -90.f); }, 0.125f,
         {{4, Prop::Rotation, -45}, {8, Prop::Rotation, -90}}},
        {"RotateTo an angle already reached modulo 360", [](Node* n) { n->setRotation(720); },
         [] { return RotateTo::create(1.f, 0.f); }, 0.125f,
         {{1, Prop::Rotation, 720}, {4, Prop::Rotation, 720}, {8, Prop::Rotation, 720}}},
        {"RotateBy several turns", noSetup, [] { return RotateBy::create(1.f, 720.f); }, 0.125f,
         {{4, Prop::Rotation, 360}, {8, Prop::Rotation, 720}}},
        {"FadeTo", noSetup, [] { return FadeTo::create(1.f, 55); }, 0.125f,
         {{4, Prop::Opacity, 155}, {8, Prop::Opacity, 55}}},
        {"FadeIn rounds to the nearest step", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1.f); },
         0.125f, {{2, Prop::Opacity, 64}, {8, Prop::Opacity, 255}}},
        {"FadeOut", noSetup, [] { return FadeOut::create(0.5f); }, 0.125f,
         {{2, Prop::Opacity, 128}, {4, Prop::Opacity, 0}}},
        {"TintTo", noSetup, [] { return TintTo::create(1.f, 0, 100, 255); }, 0.125f,
         {{4, Prop::Red, 128}, {4, Prop::Green, 178}, {4, Prop::Blue, 255}, {8, Prop::Red, 0}, {8, Prop::Green, 100}}},
        {"TintBy clamps each channel", [](Node* n) { n->setColor(Color3B(200, 100, 100)); },
         [] { return TintBy::create(1.f, -100, 200, 50); }, 0.125f,
         {{4, Prop::Red, 150}, {4, Prop::Green, 200}, {4, Prop::Blue, 125}, {8, Prop::Red, 100},
          {8, Prop::Green, 255}, {8, Prop::Blue, 150}}},
        {"JumpBy two hops", noSetup, [] { return JumpBy::create(1.f, Vec2(100, 0), 40.f, 2); }, 0.125f,
         {{2, Prop::X, 25}, {2, Prop::Y, 40}, {4, Prop::Y, 0}, {6, Prop::Y, 40}, {8, Prop::X, 100}, {8, Prop::Y, 0}}},
        {"JumpTo with a negative height ends on the target", noSetup,
         [] { return JumpTo::create(1.f, Vec2(30.3f, 20.7f), -40.f, 1); }, 0.125f,
         {{4, Prop::X, 15.15f}, {4, Prop::Y, 10.35f - 40.f}, {8, Prop::X, 30.3f}, {8, Prop::Y, 20.7f}}},
        {"JumpBy with a negative height", [](Node* n) { n->setPosition(5, 5); },
         [] { return JumpBy::create(0.5f, Vec2(0, 10), -20.f, 1); }, 0.125f,
         {{2, Prop::Y, 10 - 20}, {4, Prop::X, 5}, {4, Prop::Y, 15}}},
        {"JumpBy (0, 0) hops in place and comes back", [](Node* n) { n->setPosition(5, 5); },
         [] { return JumpBy::create(1.f, Vec2::ZERO, 30.f, 2); }, 0.125f,
         {{2, Prop::X, 5}, {2, Prop::Y, 35}, {4, Prop::Y, 5}, {6, Prop::Y, 35}, {8, Prop::X, 5}, {8, Prop::Y, 5}}},
        {"Blink hides then shows, and restores at the end", noSetup, [] { return Blink::create(1.f, 2); }, 0.125f,
         {{1, Prop::Visible, 0}, {3, Prop::Visible, 1}, {5, Prop::Visible, 0}, {7, Prop::Visible, 1},
          {8, Prop::Visible, 1}, {8, Prop::Running, 0}}},
        {"Blink on a hidden node leaves it hidden", [](Node* n) { n->setVisible(false); },
         [] { return Blink::create(1.f, 2); }, 0.125f, {{3, Prop::Visible, 1}, {8, Prop::Visible, 0}}},
        {"Blink then Hide ends hidden", noSetup,
         [] { return Sequence::create(Blink::create(0.5f, 1), Hide::create(), nullptr); }, 0.125f,
         {{3, Prop::Visible, 1}, {4, Prop::Visible, 0}, {4, Prop::Running, 0}}},
        {"DelayTime then a move", noSetup,
         [] { return Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, Vec2(10, 0)), nullptr); },
         0.125f, {{4, Prop::X, 0}, {6, Prop::X, 5}, {8, Prop::X, 10}, {8, Prop::Running, 0}}},
        {"Sequence of instants and moves", noSetup,
         [] {
             // The first move ends at (10, 0) on frame 4, and the instants behind it run in that
             // same frame: the node is hidden and placed at (0, 30). The second move takes its
             // start from there, so y is 35 on frame 6 and 40 on frame 8, where Show also runs.
             return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), Hide::create(), Place::create(Vec2(0, 30)),
                                     MoveBy::create(0.5f, Vec2(0, 10)), Show::create(), nullptr);
         },
         0.125f,
         {{3, Prop::Visible, 1}, {4, Prop::Visible, 0}, {4, Prop::Y, 30}, {4, Prop::X, 0}, {6, Prop::Y, 35},
          {7, Prop::Visible, 0}, {8, Prop::Visible, 1}, {8, Prop::Y, 40}}},
        {"Spawn: instants at once, as long as its longest member", noSetup,
         [] {
             // The members share one clock. After 0.125 s the half-second scale is a quarter done,
             // 1.25, while the move is an eighth done, 12.5. The scale then holds 2 from frame 4
             // until the move ends the spawn on frame 8.
             return Spawn::create(MoveBy::create(1.f, Vec2(100, 0)), ScaleTo::create(0.5f, 2.f), Hide::create(),
                                  nullptr);
         },
         0.125f,
         {{1, Prop::Visible, 0}, {1, Prop::ScaleX, 1.25f}, {1, Prop::X, 12.5f}, {4, Prop::ScaleX, 2},
          {6, Prop::ScaleX, 2}, {6, Prop::X, 75}, {7, Prop::Running, 1}, {8, Prop::X, 100}, {8, Prop::Running, 0}}},
        {"Repeat", noSetup, [] { return Repeat::create(MoveBy::create(0.5f, Vec2(10, 0)), 3); }, 0.125f,
         {{2, Prop::X, 5}, {6, Prop::X, 15}, {11, Prop::X, 27.5f}, {11, Prop::Running, 1}, {12, Prop::X, 30},
          {12, Prop::Running, 0}}},
        {"RepeatForever carries the time over", noSetup,
         [] { return RepeatForever::create(RotateBy::create(0.5f, 90.f)); }, 0.2f,
         {{2, Prop::Rotation, 72}, {3, Prop::Rotation, 108}, {10, Prop::Rotation, 360}, {10, Prop::Running, 1}}},
        {"RepeatForever of a back-and-forth", noSetup,
         [] {
             // One round lasts 1 s and returns to 0. Frame 10 is 0.25 s into the second round, so
             // x is 5 again; the second round must start both moves afresh for this to hold.
             return RepeatForever::create(
                 Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0)), nullptr));
         },
         0.125f, {{2, Prop::X, 5}, {4, Prop::X, 10}, {6, Prop::X, 5}, {8, Prop::X, 0}, {10, Prop::X, 5}}},
        {"EaseBackIn pulls back before moving", noSetup,
         [] { return EaseBackIn::create(MoveTo::create(1.f, Vec2(100, 0))); }, 0.125f,
         {{4, Prop::X, -8.76975f}, {8, Prop::X, 100}}},
        {"EaseBackOut over a sequence overshoots its last member, then settles", noSetup,
         [] {
             // On frame 5 the eased time is about 1.0968, past the end. The second member covers
             // 0.5 to 1, so it gets (1.0968 - 0.5) / 0.5, about 1.1936, and y reaches 11.936. The
             // first member stays at its end, which keeps x at 10.
             return EaseBackOut::create(
                 Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10)), nullptr));
         },
         0.125f, {{5, Prop::X, 10}, {5, Prop::Y, 11.93637f}, {8, Prop::X, 10}, {8, Prop::Y, 10}}},
        {"EaseElasticOut swings a sequence back across a boundary without replaying it", noSetup,
         [] {
             // The split lies at 0.95. On frame 1 the eased time is about 1.3641, so the second
             // member gets (1.3641 - 0.95) / 0.05, about 8.282, and y is 82.82. On frame 2 it
             // falls to about 0.9116, back inside the first member: y must return to 0 and x
             // becomes 10 * 0.9116 / 0.95, about 9.596. Starting the first member again from the
             // current position would add a second move on top.
             return EaseElasticOut::create(
                 Sequence::create(MoveBy::create(0.95f, Vec2(10, 0)), MoveBy::create(0.05f, Vec2(0, 10)), nullptr));
         },
         0.125f,
         {{1, Prop::X, 10}, {1, Prop::Y, 82.82377f}, {2, Prop::X, 9.59591f}, {2, Prop::Y, 0}, {8, Prop::X, 10},
          {8, Prop::Y, 10}}},
        {"EaseOut on a move", noSetup, [] { return EaseOut::create(MoveBy::create(1.f, Vec2(100, 0)), 2.f); },
         0.125f, {{2, Prop::X, 50}, {8, Prop::X, 100}}},
        {"EaseExponentialOut on a long turn ends on the angle", noSetup,
         [] { return EaseExponentialOut::create(RotateBy::create(6.f, 2880.f + 45.f)); }, 0.25f,
         {{12, Prop::Rotation, 2925.f * 0.96969697f}, {24, Prop::Rotation, 2925.f}}},
    };
    return table;
}

// The parameter is an index into cases(), so gtest handles a plain number and not a row full of
// functions.
class ActionTiming : public ::testing::TestWithParam<size_t> {
protected:
    // Releases the pooled node and actions of this row, so that nothing carries over to the next.
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

// Each row gets its own manager and node, with no director or scene: the manager is stepped
// directly, so a frame here is exactly one update.
TEST_P(ActionTiming, ValuesAtChosenFrames) {
    const Case& c = cases()[GetParam()];
    RefPtr<ActionManager> manager(new ActionManager());
    // new gave one reference and the RefPtr took another. Dropping the first leaves the RefPtr as
    // sole owner, so the manager goes at the end of the test.
    manager->release();
    RefPtr<Node> node = Node::create();
    c.setup(node);
    Action* action = c.make();
    ASSERT_NE(action, nullptr);
    manager->addAction(action, node, false);

    // Kept across samples, so each one steps only the frames still missing. For the first row,
    // samples at 1, 4, 4, 7 and 8 need 1, 3, 0, 3 and 1 updates.
    int frame = 0;
    for (const Sample& s : c.samples) {
        for (; frame < s.frame; ++frame) manager->update(c.dt);
        // The tolerance is 0.001 for values up to 1000 and one millionth of the value beyond that,
        // because float steps grow with size: 2925 may be off by about 0.0029.
        EXPECT_NEAR(read(node, *manager, s.prop), s.expected, std::max(1e-3f, std::fabs(s.expected) * 1e-6f))
            << c.name << ": " << name(s.prop) << " after " << s.frame << " frames";
    }
}

// The range excludes its end, so the indices run from 0 to the last row, and a new row becomes a
// test without further changes.
INSTANTIATE_TEST_SUITE_P(Table, ActionTiming, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string n;
                             // gtest accepts only letters, digits and underscores in these names,
                             // so "MoveBy from a start" becomes MoveBy_from_a_start. Two rows must
                             // still differ after this, since duplicate names are refused. The
                             // cast matters because isalnum is undefined for negative char values.
                             for (char ch : cases()[info.param].name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

// Each curve at its start, middle and end.
TEST(Eases, CurveValues) {
    AutoreleasePool::getInstance()->clear();
    // A new action for each ease, so no two curves wrap the same one. Its movement is irrelevant
    // here: the test calls ease() directly and nothing is ever run.
    auto inner = [] { return MoveBy::create(1.f, Vec2(1, 0)); };
    struct Row {
        const char* name;
        // Not owned. The pool keeps these alive, so it must not be cleared before the last row has
        // been checked.
        ActionEase* ease;
        // The curve's value at half time. For a power curve this is 0.5 raised to the rate, 0.125
        // for In 3, or to its inverse for Out, 0.7071 for rate 2. The exponential pair is scaled
        // by 2^10 - 1 = 1023: (2^5 - 1) / 1023 on the way in, and 1 minus that on the way out.
        float mid;
    } rows[] = {
        {"In 2", EaseIn::create(inner(), 2.f), 0.25f},
        {"In 3", EaseIn::create(inner(), 3.f), 0.125f},
        {"Out 2", EaseOut::create(inner(), 2.f), 0.70710678f},
        {"InOut 2", EaseInOut::create(inner(), 2.f), 0.5f},
        {"BackIn", EaseBackIn::create(inner()), -0.0876975f},
        {"BackOut", EaseBackOut::create(inner()), 1.0876975f},
        {"BounceIn", EaseBounceIn::create(inner()), 0.234375f},
        {"BounceOut", EaseBounceOut::create(inner()), 0.765625f},
        {"ElasticOut 0.3", EaseElasticOut::create(inner()), 1.015625f},
        {"ElasticOut 0.45", EaseElasticOut::create(inner(), 0.45f),
         1.f + std::pow(2.f, -5.f) * std::sin((0.5f - 0.1125f) * 2.f * 3.14159265f / 0.45f)},
        {"ExponentialIn", EaseExponentialIn::create(inner()), 31.f / 1023.f},
        {"ExponentialOut", EaseExponentialOut::create(inner()), 992.f / 1023.f},
    };
    for (const Row& r : rows) {
        ASSERT_NE(r.ease, nullptr) << r.name;
        // The start and end must be met closely whatever the curve does between them, or an eased
        // action would jump at its start or miss its target.
        EXPECT_FLOAT_EQ(r.ease->ease(0.f), 0.f) << r.name;
        EXPECT_NEAR(r.ease->ease(0.5f), r.mid, 1e-5f) << r.name;
        EXPECT_FLOAT_EQ(r.ease->ease(1.f), 1.f) << r.name;
        // Easing bends time but does not stretch it, so the ease lasts as long as the action
        // inside.
        EXPECT_EQ(r.ease->getDuration(), 1.f) << r.name;
    }
    // InOut is symmetric about the middle.
    auto* inOut = EaseInOut::create(inner(), 3.f);
    EXPECT_NEAR(inOut->ease(0.25f) + inOut->ease(0.75f), 1.f, 1e-6f);
    AutoreleasePool::getInstance()->clear();
}

// Sixty frames of 1/60 s make one second, not a frame more, although the float deltas do not
// add up to exactly one.
TEST(ActionTimingEdges, OneSecondAtSixtyFramesEndsOnFrameSixty) {
    RefPtr<ActionManager> manager(new ActionManager());
    manager->release();
    RefPtr<Node> node = Node::create();
    int calls = 0;
    manager->addAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([&] { ++calls; }), nullptr), node,
                       false);
    // Reaches about 0.983 s, so the callback must not have run yet. The delay then ends in the
    // 60th update, and the instant behind it runs in that same update.
    for (int frame = 1; frame <= 59; ++frame) manager->update(1.f / 60.f);
    EXPECT_EQ(calls, 0);
    manager->update(1.f / 60.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    AutoreleasePool::getInstance()->clear();
}

// The "to" actions land exactly on their target, whatever rounding the path had.
TEST(ActionTimingEdges, ToActionsEndExactlyOnTheTarget) {
    RefPtr<ActionManager> manager(new ActionManager());
    manager->release();
    RefPtr<Node> a = Node::create(), b = Node::create(), c = Node::create();
    // Neither the start nor the target has an exact binary form, so a path computed as start plus
    // difference could miss the target by a rounding step.
    for (Node* n : {a.get(), b.get(), c.get()}) n->setPosition(0.1f, -7.3f);
    const Vec2 end(123.456f, -0.789f);
    manager->addAction(MoveTo::create(0.7f, end), a, false);
    manager->addAction(JumpTo::create(0.7f, end, -33.3f, 3), b, false);
    // The ease drives the same jump with bent time, so the exact landing has to hold through a
    // wrapper as well.
    manager->addAction(EaseBounceOut::create(JumpTo::create(0.7f, end, 12.f, 2)), c, false);
    // 42 steps of 1/60 s make the 0.7 s that all three actions last.
    for (int i = 0; i < 42; ++i) manager->update(1.f / 60.f);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    // Plain equality, unlike the fuzzy comparison used for reversed moves below.
    EXPECT_EQ(a->getPosition(), end);
    EXPECT_EQ(b->getPosition(), end);
    EXPECT_EQ(c->getPosition(), end);
    AutoreleasePool::getInstance()->clear();
}

// Actions of no length could be run too often or never: a counted repeat does all its runs in one
// update, an endless one does a single run per update, and a spawn fires its instant only at the
// start.
TEST(ActionTimingEdges, InstantRunsHappenOnceEach) {
    RefPtr<ActionManager> manager(new ActionManager());
    manager->release();
    RefPtr<Node> node = Node::create();
    int repeated = 0, forever = 0, spawned = 0;
    manager->addAction(Repeat::create(CallFunc::create([&] { ++repeated; }), 3), node, false);
    manager->addAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++forever; }), nullptr)), node,
                       false);
    manager->addAction(Spawn::create(CallFunc::create([&] { ++spawned; }), DelayTime::create(0.5f), nullptr), node,
                       false);
    manager->update(0.125f);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(forever, 1);
    EXPECT_EQ(spawned, 1);
    // Brings the total to 0.625 s, past the spawn's 0.5 s delay, so the endless repeat is the only
    // action left at the end.
    for (int i = 0; i < 4; ++i) manager->update(0.125f);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(forever, 5);  // a zero-length body runs once per frame, not in a loop
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 1u);
    AutoreleasePool::getInstance()->clear();
}

// Runs a sequence of relative actions forward, then its reverse, then its clone, on the same node,
// and checks where each leaves it.
TEST(ActionConstruction, ReverseAndCloneReplayTheSameChange) {
    RefPtr<ActionManager> manager(new ActionManager());
    manager->release();
    RefPtr<Node> node = Node::create();
    node->setPosition(10, 10);
    auto* forward = Sequence::create(MoveBy::create(0.5f, Vec2(20, 0)), ScaleBy::create(0.5f, 2.f),
                                     RotateBy::create(0.5f, 30.f), TintBy::create(0.5f, -50, 0, 0),
                                     JumpBy::create(0.5f, Vec2(0, 8), 5.f, 1), nullptr);
    // Both are taken before the original has run and held in RefPtr until their turn comes.
    RefPtr<FiniteTimeAction> copy = forward->clone();
    RefPtr<FiniteTimeAction> back = forward->reverse();
    ASSERT_NE(back.get(), nullptr);
    // Five members of 0.5 s each.
    EXPECT_FLOAT_EQ(back->getDuration(), 2.5f);

    manager->addAction(forward, node, false);
    // 20 steps of 0.125 s cover the whole 2.5 s. The move adds 20 to x and the jump adds 8 to y;
    // its height of 5 is gone again on landing. Red drops from 255 to 205.
    for (int i = 0; i < 20; ++i) manager->update(0.125f);
    EXPECT_EQ(node->getPosition(), Vec2(30, 18));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(node->getRotation(), 30.f);
    EXPECT_EQ(node->getColor(), Color3B(205, 255, 255));

    // The same members undone from last to first. Positions are compared loosely because
    // subtracting the steps again may leave a rounding error.
    manager->addAction(back, node, false);
    for (int i = 0; i < 20; ++i) manager->update(0.125f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(10, 10), 1e-4f));
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(node->getRotation(), 0.f);
    EXPECT_EQ(node->getColor(), Color3B::WHITE);

    manager->addAction(copy, node, false);  // a clone starts afresh from where the node is
    for (int i = 0; i < 20; ++i) manager->update(0.125f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(30, 18), 1e-4f));

    // Absolute actions have no reverse, and neither has a composite holding one.
    EXPECT_EQ(MoveTo::create(1.f, Vec2())->reverse(), nullptr);
    // The first member alone could be reversed; the FadeTo, which does not know what opacity it
    // started from, makes the whole sequence refuse.
    EXPECT_EQ(Sequence::create(MoveBy::create(1.f, Vec2()), FadeTo::create(1.f, 0), nullptr)->reverse(), nullptr);
    // dynamic_cast of a null pointer gives null, so these checks fail both when there is no
    // reverse and when it has the wrong type.
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1.f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackOut*>(EaseBackIn::create(MoveBy::create(1.f, Vec2()))->reverse()), nullptr);
    AutoreleasePool::getInstance()->clear();
}

// Bad input gives a null pointer from the factory, so callers have to check the result before
// using it. This covers negative, NaN and infinite durations, missing inner actions, a zero
// period, and negative jump and blink counts.
TEST(ActionConstruction, RefusedArgumentsGiveNull) {
    AutoreleasePool::getInstance()->clear();
    // Shared by several composites below, which works because none of them is run.
    MoveBy* move = MoveBy::create(1.f, Vec2());
    EXPECT_EQ(MoveTo::create(-1.f, Vec2()), nullptr);
    EXPECT_EQ(MoveTo::create(NAN, Vec2()), nullptr);
    EXPECT_EQ(DelayTime::create(INFINITY), nullptr);
    EXPECT_EQ(Sequence::createWithTwoActions(move, nullptr), nullptr);
    EXPECT_EQ(Spawn::createWithTwoActions(nullptr, move), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.f), nullptr);
    EXPECT_EQ(EaseElasticOut::create(move, 0.f), nullptr);
    EXPECT_EQ(JumpBy::create(1.f, Vec2(), 10.f, -1), nullptr);
    EXPECT_EQ(Blink::create(1.f, -1), nullptr);
    // Scaling by 0 can be created; only its reverse is refused, as no factor brings a size back
    // from 0.
    EXPECT_EQ(ScaleBy::create(1.f, 0.f)->reverse(), nullptr);
    // The list forms end at the first null, NULL or 0.
    EXPECT_EQ(Sequence::create(move, DelayTime::create(2.f), nullptr, DelayTime::create(5.f))->getDuration(), 3.f);
    // A spawn lasts as long as its longest member, so 1 s beside 2 s gives 2 s, where the sequence
    // above adds them up to 3 s.
    EXPECT_EQ(Spawn::create(move, DelayTime::create(2.f), 0)->getDuration(), 2.f);
    Vector<FiniteTimeAction*> list;
    list.pushBack(move);
    list.pushBack(FadeOut::create(0.25f));
    // The list overloads follow the same rule: 1 + 0.25 for the sequence, and the longer of the
    // two, 1, for the spawn.
    EXPECT_EQ(Sequence::create(list)->getDuration(), 1.25f);
    EXPECT_EQ(Spawn::create(list)->getDuration(), 1.f);
    AutoreleasePool::getInstance()->clear();
}

}  // namespace
