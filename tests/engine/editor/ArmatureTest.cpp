// Editor armatures without drawing: loading, the bone tree, transforms, display switching and
// movements with their events.
#include <cmath>

#include "ArmatureFixture.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;
using namespace armaturetest;

namespace {

// A display that takes its bone's transform through the hook but places itself.
struct SelfPlaced : Node {
    static SelfPlaced* create() { return createObject<SelfPlaced>(); }
    // Nothing is passed on to Node here, so the base class never applies the matrix. A null
    // hand-over isn't recorded.
    void setAdditionalTransform(const Mat4* m) override {
        if (m) handed.push_back(m->toAffine());
    }
    std::vector<AffineTransform> handed;
};

// Clockwise, in [0, 360).
float rotationOf(const AffineTransform& t) {
    // Negating b, the sine of a counter-clockwise turn, gives the clockwise angle. A quarter turn
    // clockwise has a = 0 and b = -1, so atan2(1, 0) yields 90.
    float d = radiansToDegrees(std::atan2(-t.b, t.a));
    // atan2 answers from -180 to 180, so -90 becomes 270. The tolerance leaves a rounding error
    // such as -0.0005 next to 0; turned into 359.9995 it would fail a near comparison with 0.
    return d < -1e-3f ? d + 360.f : d;
}

}  // namespace

using ArmatureLoad = ArmatureFixture;

// A refused file has to leave no trace in the manager: the add returns false, the path doesn't
// count as loaded, and the log names it.
TEST_F(ArmatureLoad, FilesThatCannotBeReadAreRefusedAndLogged) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
    } cases[] = {
        {"missing", nullptr},
        {"not json", "{\"armatures\": [ {"},
        {"no armature list", R"({"frameRate": 24})"},
        {"wrong kind", R"([1, 2, 3])"},
    };
    auto* manager = ArmatureDataManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, so that only lines logged by the coming call can satisfy the
        // check.
        log::clearCaptured();
        const std::string rel = std::string("bad/") + c.name + ".ExportJson";
        if (c.text) write(rel, c.text);
        EXPECT_FALSE(manager->addArmatureFileInfo(rel));
        EXPECT_FALSE(manager->isFileLoaded(rel));
        EXPECT_TRUE(log::capturedContains(rel));
    }
}

TEST_F(ArmatureLoad, BadEntriesAreSkippedAndOddParentsBecomeTopBones) {
    // One text holds all the oddities: a nameless armature, bone and movement, a child listed
    // ahead of its parent, a parent that doesn't exist, two bones that name each other, and key
    // frames for a bone that isn't there. The load still has to succeed.
    ASSERT_TRUE(load("odd.ExportJson", R"({"armatures": [
        {"bones": []},
        {"name": "odd", "bones": [
            {"x": 1},
            {"name": "child", "parent": "root", "x": 5},
            {"name": "root", "x": 10},
            {"name": "stray", "parent": "nowhere"},
            {"name": "ping", "parent": "pong"}, {"name": "pong", "parent": "ping"}],
         "movements": [{"bones": {}}, {"name": "m", "bones": {"ghost": [{"frame": 3}], "root": [{"frame": 7}]}}]}]})"));
    Armature* a = make("odd");
    ASSERT_NE(a, nullptr);
    // The bone with only an x is dropped; child, root, stray, ping and pong remain.
    EXPECT_EQ(a->getBoneDic().size(), 5u);
    // Listed before its parent, the child still hangs under it.
    ASSERT_NE(a->getBone("child"), nullptr);
    EXPECT_EQ(a->getBone("child")->getParentBone(), a->getBone("root"));
    // Offsets add up along the tree: 10 for the root plus 5 for the child.
    EXPECT_TRUE(near(Vec2(a->getBone("child")->getWorldInfo()->x, 0), Vec2(15, 0)));
    // "ping" and "pong" each claim the other as parent. Taken literally that is a loop no walk
    // from the top could reach, so both end up without a parent, like "stray".
    for (const char* top : {"stray", "ping", "pong"}) EXPECT_EQ(a->getBone(top)->getParentBone(), nullptr) << top;
    EXPECT_EQ(a->getAnimation()->getMovementCount(), 1u);
    // The text gives no duration, so 7 has to come from the key frames: the root's stands at 7,
    // the one of the missing bone at 3.
    EXPECT_EQ(ArmatureDataManager::getInstance()->getAnimationData("odd")->getMovement("m")->duration, 7);
    EXPECT_TRUE(log::capturedContains("ghost"));
    EXPECT_TRUE(log::capturedContains("without a name"));
}

TEST_F(ArmatureLoad, RemovingAFileStopsNewArmaturesButSparesLivingOnes) {
    auto* manager = ArmatureDataManager::getInstance();
    ASSERT_TRUE(load("RigResources/duo/duo.ExportJson", kDuo));
    Armature* living = make("duo");
    ASSERT_NE(living, nullptr);
    manager->removeArmatureFileInfo("RigResources/duo/duo.ExportJson");
    // The name is gone at once for new armatures, while the living one goes on to play "walk"
    // below. Its movement data therefore has to outlive the manager's entry.
    EXPECT_EQ(Armature::create("duo"), nullptr);
    living->getAnimation()->play("walk");
    frames(3, 0.1f);
    EXPECT_TRUE(living->getAnimation()->isPlaying());

    // Removed and added again, the file is read afresh.
    write("RigResources/duo/duo.ExportJson", R"({"armatures": [{"name": "duo", "bones": [{"name": "solo"}]}]})");
    ASSERT_TRUE(manager->addArmatureFileInfo("RigResources/duo/duo.ExportJson"));
    Armature* fresh = Armature::create("duo");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->getBone("solo"), nullptr);
    EXPECT_EQ(fresh->getBone("arm"), nullptr);
    // Adding a loaded file again keeps what is there.
    write("RigResources/duo/duo.ExportJson", kDuo);
    EXPECT_TRUE(manager->addArmatureFileInfo("RigResources/duo/duo.ExportJson"));
    // The file on disk has an arm again, but the manager answers from what it read before: adding
    // a loaded path succeeds without rereading it.
    EXPECT_EQ(Armature::create("duo")->getBone("arm"), nullptr);
}

// Both files define "x" and the later load wins. Removal has to ask which file owns the entry now;
// going by the names listed in a.ExportJson would throw out the armature that came from b.
TEST_F(ArmatureLoad, AFileThatTookANameOverKeepsItWhenTheFirstGoes) {
    auto* manager = ArmatureDataManager::getInstance();
    ASSERT_TRUE(load("a.ExportJson", R"({"armatures": [{"name": "x", "bones": [{"name": "fromA"}]}]})"));
    ASSERT_TRUE(load("b.ExportJson", R"({"armatures": [{"name": "x", "bones": [{"name": "fromB"}]}]})"));
    manager->removeArmatureFileInfo("a.ExportJson");
    ASSERT_NE(Armature::create("x"), nullptr);
    EXPECT_NE(Armature::create("x")->getBone("fromB"), nullptr);
    manager->removeArmatureFileInfo("b.ExportJson");
    EXPECT_EQ(Armature::create("x"), nullptr);
}

// Loads the two-bone armature and records its movement events for the tests below. The pointers
// hold no reference, so a test that removes the armature or a bone mustn't use them afterwards.
class TwoBones : public ArmatureFixture {
protected:
    // A failed ASSERT leaves this function early, and GoogleTest then skips the test body, so the
    // tests can use the three pointers unchecked.
    void SetUp() override {
        ArmatureFixture::SetUp();
        ASSERT_TRUE(load("RigResources/duo/duo.ExportJson", kDuo));
        duo = make("duo");
        ASSERT_NE(duo, nullptr);
        body = duo->getBone("body");
        arm = duo->getBone("arm");
        ASSERT_TRUE(body && arm);
        duo->getAnimation()->setMovementEventCallFunc(
            [this](Armature* a, MovementEventType type, const std::string& name) {
                // Stored as the name and the enum's number: 0 for START, 1 for COMPLETE, 2 for
                // LOOP_COMPLETE. "walk:2" is one wrap of "walk".
                events.push_back(name + ":" + std::to_string(type));
            });
    }
    Armature* duo = nullptr;
    Bone* body = nullptr;
    Bone* arm = nullptr;
    std::vector<std::string> events;
};

TEST_F(TwoBones, BonesFormATreeOfNamedChildren) {
    EXPECT_EQ(duo->getBone("leg"), nullptr);
    EXPECT_EQ(arm->getParentBone(), body);
    ASSERT_EQ(body->getChildBones().size(), 1u);
    std::vector<std::string> names;
    // Collected in iteration order, so the comparison also demands that the dictionary walks its
    // names sorted.
    for (const auto& [name, bone] : duo->getBoneDic()) names.push_back(name + "=" + bone->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"arm=arm", "body=body"}));
    // The bones are the armature's children, found by name like any descendant.
    EXPECT_EQ(scene->seekByName("arm"), arm);
    EXPECT_EQ(arm->getParent(), duo);
    EXPECT_EQ(arm->getLocalZOrder(), 2);
    EXPECT_EQ(arm->getBoneData()->scaleX, 1.f);
    // A plain turn is kept as two opposite skews; unequal amounts would mean a sheared bone.
    EXPECT_FLOAT_EQ(arm->getBoneData()->skewX, -arm->getBoneData()->skewY);
}

TEST_F(TwoBones, BoneAndDisplayPositionsInArmatureAndWorldSpace) {
    duo->setScale(2.f);
    // The arm sits at (20, 10) in the body, which sits at (100, 50).
    EXPECT_TRUE(near(Vec2(arm->getWorldInfo()->x, arm->getWorldInfo()->y), Vec2(120, 60)));
    EXPECT_NEAR(rotationOf(arm->getNodeToArmatureAffineTransform()), 90.f, 1e-3f);
    // Despite its name, getWorldInfo() stops at the armature, where the arm is at (120, 60). Only
    // this conversion adds the armature's scale of 2 and its position (300, 400).
    EXPECT_TRUE(near(arm->convertToWorldSpace(Vec2::ZERO), Vec2(300 + 240, 400 + 120)));
    EXPECT_TRUE(near(duo->convertToWorldSpace(Vec2(120, 60)), Vec2(540, 520)));

    // The arm's first picture sits 5 along the arm, which points down after the turn.
    Node* picture = arm->getDisplayRenderNode();
    ASSERT_NE(picture, nullptr);
    // A display has the armature as its parent but isn't in its child list, so code that walks the
    // children meets the bones and not their pictures.
    EXPECT_FALSE(duo->getChildren().contains(picture));
    EXPECT_EQ(picture->getParent(), duo);
    // Five along the downward arm is (120, 55) in the armature, and doubled that is (240, 110).
    EXPECT_TRUE(near(picture->convertToWorldSpace(Vec2::ZERO), Vec2(300 + 240, 400 + 110)));

    // A custom node keeps its own transform inside the bone's space.
    Node* custom = Node::create();
    custom->setPosition(3, 0);
    // Index -1 appends. The arm already has displays 0 and 1, so the node becomes number 2.
    arm->addDisplay(custom, -1);
    arm->changeDisplayWithIndex(2, true);
    EXPECT_EQ(arm->getDisplayRenderNode(), custom);
    // The bone's turn makes (0, -3) of the node's (3, 0): (120, 57) in the armature, which doubled
    // and moved gives (540, 514).
    EXPECT_TRUE(near(custom->convertToWorldSpace(Vec2::ZERO), Vec2(540, 514)));
    EXPECT_TRUE(near(custom->convertToWorldSpace(Vec2(0, 1)), Vec2(542, 514)));  // the arm's y points right
}

TEST_F(TwoBones, ACustomDisplayIsHandedTheBoneTransformAndMayIgnoreIt) {
    SelfPlaced* canvas = SelfPlaced::create();
    canvas->setPosition(7, 0);
    // Index 0 is taken, so the canvas replaces the first picture instead of being appended.
    arm->addDisplay(canvas, 0);
    arm->changeDisplayWithIndex(0, true);
    ASSERT_FALSE(canvas->handed.empty());
    EXPECT_TRUE(canvas->handed.back() == arm->getNodeToArmatureAffineTransform());
    // It ignored the hand-over: the armature's world transform times its own only.
    EXPECT_TRUE(near(canvas->convertToWorldSpace(Vec2::ZERO), Vec2(307, 400)));
    const size_t before = canvas->handed.size();
    frames(3, 0.1f);
    EXPECT_EQ(canvas->handed.size(), before + 3);  // every update hands it over again
}

TEST_F(TwoBones, SwitchingDisplays) {
    DisplayManager* dm = arm->getDisplayManager();
    Node* first = arm->getDisplayRenderNode();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dm->getCurrentDisplayIndex(), 0);

    // -1 is a valid choice that shows nothing, unlike the 5 below, which is out of range and
    // leaves the hidden state as it was.
    arm->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr);
    arm->changeDisplayWithIndex(5, false);  // no such display: refused
    EXPECT_EQ(dm->getCurrentDisplayIndex(), -1);
    EXPECT_TRUE(log::capturedContains("no display 5"));
    arm->changeDisplayWithIndex(1, false);
    Node* second = arm->getDisplayRenderNode();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    arm->changeDisplayWithIndex(0, false);
    EXPECT_EQ(arm->getDisplayRenderNode(), first);  // the same node comes back, as it was left

    // Replacing the shown display shows the replacement at once; the old node lets go of the armature.
    Node* replacement = Node::create();
    arm->addDisplay(replacement, 0);
    EXPECT_EQ(arm->getDisplayRenderNode(), replacement);
    EXPECT_EQ(first->getParent(), nullptr);
    // The replacement took over slot 0, so the count stays at 2 and the other display keeps its
    // index.
    EXPECT_EQ(dm->getDisplayCount(), 2u);
}

TEST_F(TwoBones, AForcedDisplaySticksUntilAnUnforcedChange) {
    // Passing true pins the display against the movement's key frames.
    arm->changeDisplayWithIndex(0, true);
    duo->getAnimation()->play("wave");
    frames(3, 0.25f);  // frame 5 asks for the second picture
    EXPECT_EQ(arm->getDisplayManager()->getCurrentDisplayIndex(), 0);
    // Display 0 is showing already; what counts is the false, which lifts the pin.
    arm->changeDisplayWithIndex(0, false);
    frames(2, 0.25f);  // the key frame at 10 switches again
    EXPECT_EQ(arm->getDisplayManager()->getCurrentDisplayIndex(), 1);
}

TEST_F(TwoBones, MovementPosesFollowTheKeyFrames) {
    duo->getAnimation()->play("wave");
    // The first step after play() lands on frame 0, and each later 0.25 s moves 2.5 frames. The
    // angle follows the exact frame, 90 + 90 * 2.5 / 10 = 112.5, while the reported index is cut
    // down to 2. Displays jump instead of blending. The repeated last row shows that the end pose
    // is held.
    struct Step {
        float rotation;  // of the arm in the armature, clockwise
        int display;
        int frame;
    } steps[] = {{90, 0, 0}, {112.5f, 0, 2}, {135, 1, 5}, {157.5f, 1, 7}, {180, 1, 10}, {180, 1, 10}};
    for (const Step& s : steps) {
        frames(1, 0.25f);
        SCOPED_TRACE(s.frame);
        EXPECT_NEAR(rotationOf(arm->getNodeToArmatureAffineTransform()), s.rotation, 1e-3f);
        EXPECT_EQ(arm->getDisplayManager()->getCurrentDisplayIndex(), s.display);
        EXPECT_EQ(duo->getAnimation()->getCurrentFrameIndex(), s.frame);
    }
    EXPECT_TRUE(duo->getAnimation()->isComplete());
    EXPECT_FALSE(duo->getAnimation()->isPlaying());
}

TEST_F(TwoBones, PlayBlendsFromThePoseItLeaves) {
    auto* animation = duo->getAnimation();
    animation->play("walk");  // blends in over 2 frames, then 0 → 40 → 0 over 4
    // The blend leads to a first frame equal to the pose it leaves, so the first two rows look
    // alike. Then x climbs by 20 a frame while the opacity falls by 102, and both turn back. The
    // sixth row is the wrap.
    const struct {
        float x;
        int opacity;
    } walk[] = {{100, 255}, {100, 255}, {120, 153}, {140, 51}, {120, 153}, {100, 255}, {120, 153}};
    for (const auto& w : walk) {
        frames(1, 0.1f);
        EXPECT_NEAR(body->getWorldInfo()->x, w.x, 1e-3f);
        EXPECT_EQ(body->getDisplayRenderNode()->getDisplayedOpacity(), w.opacity);
    }
    frames(1, 0.1f);  // at 40 to the right
    animation->play("wave", 4);  // "wave" leaves the body in its setup pose: back over 4 frames
    // From 140 to 100 in 4 frames is 10 a frame. With a blend the first step already counts as one
    // frame, so the list opens with 130 and not 140.
    const float back[] = {130, 120, 110, 100, 100};
    for (float x : back) {
        frames(1, 0.1f);
        EXPECT_NEAR(body->getWorldInfo()->x, x, 1e-3f);
    }
    // Replacing a running movement tells nothing about it: no COMPLETE for "walk" stands before
    // the start of "wave".
    EXPECT_EQ(events, (std::vector<std::string>{"walk:0", "walk:2", "wave:0"}));
}

TEST_F(TwoBones, EventsComeInOrderAndLoopsTellEachWrap) {
    // A loop of -1 leaves the choice to the movement, where "walk" loops and "wave" ends; 0 and 1
    // override it. The first step lands on frame 0, so ten steps of 0.25 s move 9 * 2.5 = 22.5
    // frames, two wraps of the 10-frame "wave". In the last row a single step moves nine frames,
    // and both wraps of the 4-frame "walk" must be told.
    struct Case {
        const char* movement;
        int loop;
        int steps;
        float dt;
        std::vector<std::string> expected;
    } cases[] = {
        {"wave", -1, 6, 0.25f, {"wave:0", "wave:1"}},
        {"wave", 1, 10, 0.25f, {"wave:0", "wave:2", "wave:2"}},
        {"walk", 0, 8, 0.1f, {"walk:0", "walk:1"}},
        {"walk", -1, 2, 0.9f, {"walk:0", "walk:2", "walk:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movement + std::to_string(c.loop));
        events.clear();
        duo->getAnimation()->play(c.movement, 0, c.loop);
        frames(c.steps, c.dt);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(TwoBones, UnknownMovementsChangeNothing) {
    auto* animation = duo->getAnimation();
    animation->play("walk", 0);
    frames(2, 0.1f);
    animation->play("fly");
    animation->playWithIndex(7);
    EXPECT_EQ(animation->getCurrentMovementID(), "walk");
    EXPECT_TRUE(log::capturedContains("fly"));
    // Index 0 is "wave" although "walk" sorts first, so the indexes don't follow the alphabet.
    animation->playWithIndex(0, 0);
    EXPECT_EQ(animation->getCurrentMovementID(), "wave");
}

TEST_F(TwoBones, ACallbackMayReplaceTheMovementOrItselfFromInside) {
    auto* animation = duo->getAnimation();
    int calls = 0;
    animation->setMovementEventCallFunc([&](Armature* a, MovementEventType type, const std::string& name) {
        ++calls;
        events.push_back(name + ":" + std::to_string(type));
        if (name == "wave" && type == COMPLETE) a->getAnimation()->play("walk", 0);
        if (name == "walk" && type == LOOP_COMPLETE) {
            // The second wrap of this very step belonged to "walk": it is not told.
            a->getAnimation()->play("wave", 0);
            // The running function is replaced from inside, so its caller has to keep the old one
            // alive until it returns. The armature pointer is copied because the outer call's
            // parameter is gone when the new function runs.
            a->getAnimation()->setMovementEventCallFunc([&, a](Armature*, MovementEventType t, const std::string& n) {
                events.push_back("second " + n + ":" + std::to_string(t));
                a->getAnimation()->setMovementEventCallFunc(nullptr);
            });
        }
    });
    animation->play("wave");
    frames(5, 0.25f);
    // The fifth step reaches frame 10 and tells COMPLETE, which starts "walk". START goes out with
    // a movement's first step, not from play(), so it isn't in the list yet.
    EXPECT_EQ(events, (std::vector<std::string>{"wave:0", "wave:1"}));
    frames(1, 0.25f);
    EXPECT_EQ(animation->getCurrentMovementID(), "walk");
    frames(1, 0.9f);  // nine frames: two wraps of "walk"
    frames(3, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"wave:0", "wave:1", "walk:0", "walk:2", "second wave:0"}));
    EXPECT_FALSE(animation->getMovementEventCallFunc());
    // Start and end of "wave", then start and first wrap of "walk". The next start went to the
    // second function.
    EXPECT_EQ(calls, 4);
}

TEST_F(TwoBones, ACallbackMayRemoveItsArmature) {
    int told = 0;
    duo->getAnimation()->setMovementEventCallFunc([&](Armature* a, MovementEventType type, const std::string&) {
        ++told;
        if (type == LOOP_COMPLETE) a->removeFromParent();  // the scene held the last reference
    });
    duo->getAnimation()->play("walk", 0);
    frames(1, 0.1f);
    frames(1, 0.9f);  // two wraps in one step: the armature leaves at the first
    frames(2, 0.1f);
    // duo, body and arm point to freed objects by now, so only the scene and the counter are read.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Unlike a replaced movement, a removed armature still tells its second wrap, so the update
    // has to keep it alive to the end of the step.
    EXPECT_EQ(told, 3);  // START, then both wraps of that step
}

TEST_F(TwoBones, SpeedPauseAndJumps) {
    auto* animation = duo->getAnimation();
    animation->play("wave");
    animation->setSpeedScale(2.f);
    frames(3, 0.125f);  // start, then 2.5 frames a step
    EXPECT_EQ(animation->getCurrentFrameIndex(), 5);
    animation->pause();
    frames(4, 0.25f);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 5);
    animation->resume();
    frames(1, 0.125f);
    // Play goes on from frame 5 to 7.5, cut down to 7; the second spent in pause isn't made up
    // for.
    EXPECT_EQ(animation->getCurrentFrameIndex(), 7);
    animation->gotoAndPause(5);
    // The jump poses the bones at once, without waiting for a step.
    EXPECT_NEAR(rotationOf(arm->getNodeToArmatureAffineTransform()), 135.f, 1e-3f);
    frames(2, 0.25f);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 5);
    animation->stop();
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(TwoBones, DisplaysRunOnlyWhenTold) {
    Node* picture = arm->getDisplayRenderNode();
    ASSERT_TRUE(duo->isRunning());
    // Displays don't enter along with their armature, so their actions wait until onEnter() is
    // called by hand.
    EXPECT_FALSE(picture->isRunning());
    picture->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(picture->getPositionX(), 5.f);  // waits
    picture->onEnter();
    frames(2, 0.25f);
    EXPECT_NEAR(picture->getPositionX(), 10.f, 1e-4f);
    picture->onExit();
    frames(2, 0.25f);
    EXPECT_NEAR(picture->getPositionX(), 10.f, 1e-4f);
    picture->onEnter();
    frames(3, 0.25f);
    // The action carries on where it stopped. Half a second of it was left, so it ends within
    // these 0.75 s at 5 + 10.
    EXPECT_NEAR(picture->getPositionX(), 15.f, 1e-4f);
}

TEST_F(TwoBones, OpacityCarriesDownAndADisplayKeepsItsOwn) {
    Node* picture = arm->getDisplayRenderNode();
    duo->setOpacity(128);
    EXPECT_EQ(picture->getDisplayedOpacity(), 128);
    picture->setOpacity(0);
    frames(1, 0.1f);
    // The step in between matters: an update mustn't write over the opacity that the display was
    // given.
    EXPECT_EQ(picture->getDisplayedOpacity(), 0);
    picture->setOpacity(255);
    frames(1, 0.1f);
    EXPECT_EQ(picture->getDisplayedOpacity(), 128);
    duo->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(picture->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(TwoBones, OrdinaryChildrenSortWithTheBones) {
    Node* behind = Node::create();
    Node* between = Node::create();
    Node* front = Node::create();
    duo->addChild(front, 5);
    duo->addChild(between, 1);
    duo->addChild(behind, -1);
    // No sort call comes first, so adding the children has to leave the list in order by itself.
    std::vector<Node*> order(duo->getChildren().begin(), duo->getChildren().end());
    EXPECT_EQ(order, (std::vector<Node*>{behind, body, between, arm, front}));
    body->setLocalZOrder(3);
    // With order 3 the body moves between the arm at 2 and the front node at 5.
    duo->sortAllChildren();
    order.assign(duo->getChildren().begin(), duo->getChildren().end());
    EXPECT_EQ(order, (std::vector<Node*>{behind, between, arm, body, front}));
}

TEST_F(TwoBones, BonesMadeInCodeJoinAndLeaveTheTree) {
    Bone* hand = Bone::create("hand");
    duo->addBone(hand, "arm");
    EXPECT_EQ(hand->getParentBone(), arm);
    frames(1, 0.1f);
    // The hand has no offset of its own, so it takes the arm's place.
    EXPECT_TRUE(near(Vec2(hand->getWorldInfo()->x, hand->getWorldInfo()->y), Vec2(120, 60)));
    duo->addBone(Bone::create("hand"), "");  // taken name: refused
    EXPECT_EQ(duo->getBoneDic().size(), 3u);

    RefPtr<Node> picture = arm->getDisplayRenderNode();  // outlives the bone here
    // Passing true takes the bones below along, so the hand goes with the arm.
    duo->removeBone(arm, true);
    EXPECT_EQ(duo->getBone("arm"), nullptr);
    EXPECT_EQ(duo->getBone("hand"), nullptr);
    EXPECT_EQ(picture->getParent(), nullptr);
    EXPECT_EQ(duo->getChildrenCount(), 1u);
    body->removeFromParent();  // as a plain child
    // A bone has to leave the dictionary even when it is taken out through the plain Node call.
    EXPECT_TRUE(duo->getBoneDic().empty());
    frames(1, 0.1f);
}
