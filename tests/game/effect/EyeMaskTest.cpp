// The eye-mask tools driven by injected touches: a mask put on a bare eye by a drag and taken off
// by a tap on it, the eye record and its hit nodes belonging to one scene, eye boxes wherever the
// model and the tool manager stand.
#include <fstream>

#include "../runtimelibs/CanvasFixture.h"
#include "LogicEyeMask_1.h"
#include "engine/editor/Skin.h"

using namespace canvastest;

namespace {
// Bone a of the doll is the first eye: world [68, 132] x [168, 232]; bone b the second:
// [168, 232] x [168, 232].
const Vec2 kEyeA(100, 200);
const Vec2 kEyeB(200, 200);
// The shelf points lie well above the eye boxes, whose top edge is y = 232, so a drag has to
// travel to reach an eye.
const Vec2 kShelf1(40, 400);
const Vec2 kShelf2(260, 400);
// Two eyes 40 apart: their boxes overlap in world x [108, 132].
const char* kPair = R"({
  "frameRate": 10,
  "armatures": [{
    "name": "pair",
    "bones": [
      {"name": "l", "displays": [{"image": "a.png"}]},
      {"name": "r", "x": 40, "displays": [{"image": "b.png"}]}
    ],
    "movements": [{"name": "idle", "duration": 2, "bones": {}}]
  }]
})";
}  // namespace

// Fixture for tools that run LogicEyeMask_1. An eye counts as bare while its skin has opacity 0
// and as masked at 255, so the tests read the result of a drag or tap from the skin's opacity and
// name.
class EyeMaskTest : public CanvasFixture {
public:
    void SetUp() override {
        CanvasFixture::SetUp();
        // The eye record is static and outlives a test, so it is reset on both sides of each one;
        // otherwise a test could start with the eyes and owners of the one before.
        LogicEyeMask_1::resetEyeRecord();
        bareEyes(doll);
    }
    void TearDown() override {
        LogicEyeMask_1::resetEyeRecord();
        CanvasFixture::TearDown();
    }
    // Makes the model ready to take masks: a drop on an eye that already shows something is
    // refused. A newly created model needs this call before its first drag.
    static void bareEyes(engine::Armature* model) {
        for (auto& entry : model->getBoneDic()) {
            // The cast gives null for a display that is not a Skin, and such bones are passed
            // over.
            if (auto* skin = dynamic_cast<engine::Skin*>(entry.second->getDisplayRenderNode())) skin->setOpacity(0);
        }
    }
    // The bone must exist, since the result of getBone is dereferenced; a display that is not a
    // Skin comes back as null.
    engine::Skin* skin(engine::Armature* model, const char* name) const {
        return dynamic_cast<engine::Skin*>(model->getBone(name)->getDisplayRenderNode());
    }
    // An eye-mask tool named after its mask picture, on the shelf, its bean naming the eyes.
    Tool* maskTool(const std::string& tag, Vec2 at, const std::string& eyes = "{a,b}", engine::Armature* model = nullptr,
                   engine::Node* parent = nullptr) {
        Tool* t = makeTool(tag, at, false, parent);
        // The name travels with the mask: a drop writes it to the eye's skin, and a tap gives it
        // back from the skin to the tool.
        t->setName("mask_" + tag);
        t->setLogicCode(manager->addLogic("LogicEyeMask_1"));
        ToolBean b = bean(eyes);
        // The target has to be in the bean before setLogicData, because the logic finds the eyes
        // and builds their boxes from that model.
        b.target = model ? model : doll;
        t->setLogicData(b);
        manager->registerTool(t);
        return t;
    }
    // A drag from the point until the tool's response point (the centre of its 20 x 60 use
    // picture, held at its corner) is on the target, in small steps; two moves end there so the
    // previous point lies there too; then the release.
    void drag(Vec2 from, Vec2 target, int id = 1) {
        // The finger stops half a picture short of the target, at its lower left. For kEyeA (100,
        // 200) it ends at (90, 170), and the picture's centre, 10 right and 30 up, is then on the
        // eye.
        const Vec2 to = target - Vec2(10, 30);
        input()->touchBegan(id, from);
        frame();
        for (int i = 1; i <= 6; ++i) {
            // Dividing by 6.f keeps the fraction; from (40, 400) to (90, 170) each step is about
            // (8.3, -38.3).
            input()->touchMoved(id, from + (to - from) * (i / 6.f));
            frame();
        }
        input()->touchMoved(id, to + Vec2(1, 0));
        frame();
        input()->touchEnded(id, to + Vec2(1, 0));
        frame();
    }
    // Touch id 7 keeps a tap apart from a drag's default id 1. No move is sent between press and
    // release, even when the two points differ.
    void tap(Vec2 at, Vec2 end) {
        input()->touchBegan(7, at);
        frame();
        input()->touchEnded(7, end);
        frame();
    }
    void tap(Vec2 at) { tap(at, at); }
    // Counts over the whole events log, which clearing toolEvents() does not touch, so the
    // expected numbers add up through a test.
    int count(const std::string& entry) const { return static_cast<int>(std::count(events.begin(), events.end(), entry)); }
    // Looks at direct children alone and tells a hit node by its z order; each comparison adds 0
    // or 1.
    static int hitNodes(engine::Node* parent) {
        int n = 0;
        for (engine::Node* child : parent->getChildren()) n += child->getLocalZOrder() == LogicEyeMask_1::kHitZOrder;
        return n;
    }
};

TEST_F(EyeMaskTest, ADragPutsTheMaskOnABareEyeAndATapTakesItBack) {
    Tool* star = maskTool("star", kShelf1);
    // Held by reference, so the checks further down see what the drags and taps change in the
    // record.
    const LogicEyeMask_1::EyeRecord& eyes = LogicEyeMask_1::eyeRecord();
    EXPECT_EQ(eyes._leftBoneName, "a");
    EXPECT_EQ(eyes._rightBoneName, "b");
    EXPECT_EQ(hitNodes(manager), 2);
    // The eye's picture is 64 x 64 and centred at x = 100, so its left edge is 100 - 32 = 68.
    EXPECT_FLOAT_EQ(eyes._leftBoundingBox.getMinX(), 68.f);
    EXPECT_FLOAT_EQ(eyes._leftBoundingBox.size.height, 64.f);

    drag(kShelf1, kEyeA);
    EXPECT_EQ(skin(doll, "a")->getOpacity(), 255);
    EXPECT_EQ(skin(doll, "a")->getName(), "mask_star");
    EXPECT_EQ(star->getUseSprite()->getOpacity(), 0);
    EXPECT_EQ(eyes._leftTool.get(), star);
    EXPECT_EQ(count("logic_done a"), 1);

    // Its use sprite is blank now: dragged over the other eye it changes nothing.
    drag(kShelf1, kEyeB);
    EXPECT_EQ(skin(doll, "b")->getOpacity(), 0);
    EXPECT_EQ(eyes._rightTool.get(), nullptr);

    toolEvents().clear();
    // With a different name on the tool, the check after the tap can pass only if the name comes
    // back from the skin.
    star->setName("renamed meanwhile");
    // This is (120, 180): off the centre but inside the box, so the whole eye answers and not just
    // its middle.
    tap(kEyeA + Vec2(20, -20));
    EXPECT_EQ(skin(doll, "a")->getOpacity(), 0);
    EXPECT_EQ(star->getName(), "mask_star") << "the tool takes the skin's name back";
    EXPECT_EQ(star->getUseSprite()->getOpacity(), 255);
    // The use sprite's position is in the tool's space; it is converted to compare it with the
    // eye's place in the world.
    const Vec2 over = star->convertToWorldSpace(star->getUseSprite()->getPosition());
    EXPECT_NEAR(over.x, kEyeA.x, 0.01f);
    EXPECT_NEAR(over.y, kEyeA.y, 0.01f);
    EXPECT_EQ(toolEvents(), std::vector<std::string>{"RecReturn star"}) << "the after effect ran";
    // One from the drop and one from the tap.
    EXPECT_EQ(count("logic_done a"), 2);
    EXPECT_EQ(eyes._leftTool.get(), nullptr) << "the eye's tool is cleared with its mask";

    tap(kEyeA);
    EXPECT_EQ(count("logic_done a"), 2) << "a bare eye's tap does nothing";
}

TEST_F(EyeMaskTest, ASecondToolCannotCoverAMaskedEyeAndOnlyTheOwnerTakesItOff) {
    Tool* star = maskTool("star", kShelf1);
    Tool* heart = maskTool("heart", kShelf2);
    drag(kShelf1, kEyeA);
    drag(kShelf2, kEyeA);
    EXPECT_EQ(skin(doll, "a")->getName(), "mask_star");
    EXPECT_EQ(heart->getUseSprite()->getOpacity(), 255) << "refused: the eye shows a mask";
    drag(kShelf2, kEyeB);
    EXPECT_EQ(skin(doll, "b")->getName(), "mask_heart");
    EXPECT_EQ(LogicEyeMask_1::eyeRecord()._rightTool.get(), heart);

    toolEvents().clear();
    // Both tools have a logic that could answer this tap; the owner kept in the record, here
    // heart, decides which one does.
    tap(kEyeB);
    EXPECT_EQ(toolEvents(), std::vector<std::string>{"RecReturn heart"}) << "one logic acts on the tap";
    EXPECT_EQ(heart->getUseSprite()->getOpacity(), 255);
    EXPECT_EQ(star->getUseSprite()->getOpacity(), 0);
    EXPECT_EQ(skin(doll, "a")->getOpacity(), 255);
    EXPECT_EQ(count("logic_done b"), 2);
}

TEST_F(EyeMaskTest, ATapBegunOnAnEyeAndEndedOffItPostsNothing) {
    maskTool("star", kShelf1);
    drag(kShelf1, kEyeA);
    int clicks = 0;
    // Listens for the click event itself, so a tap that posts nothing is told apart from one that
    // is posted and then ignored.
    auto* listener = director->getEventDispatcher()->addCustomEventListener(
        LogicEyeMask_1::kMaskClickEvent, [&clicks](engine::EventCustom*) { ++clicks; });
    // The release is at (100, 260), above the box's top edge at 232.
    tap(kEyeA, kEyeA + Vec2(0, 60));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(skin(doll, "a")->getOpacity(), 255);
    tap(kEyeA + Vec2(0, 60), kEyeA);
    EXPECT_EQ(clicks, 0) << "nor one begun off it";
    // Exactly the corner (132, 232) of the box.
    tap(kEyeA + Vec2(32, 32));
    EXPECT_EQ(clicks, 1) << "edges count";
    // The listener refers to the local counter, so it has to be gone before the test returns.
    director->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(EyeMaskTest, WhereTheBoxesOverlapTheFirstEyeTakesTheMask) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the next line loads it.
    std::ofstream(temp.file("pair.ExportJson")) << kPair;
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("pair.ExportJson"));
    auto* pair = engine::Armature::create("pair");
    // Here l covers x from 68 to 132 and r from 108 to 172, so 120 lies in both and 160 in r
    // alone.
    pair->setPosition(Vec2(100, 200));
    scene->addChild(pair);
    bareEyes(pair);
    maskTool("star", kShelf1, "{l,r}", pair);
    EXPECT_EQ(LogicEyeMask_1::isInRect(Vec2(120, 200)), "l");
    EXPECT_EQ(LogicEyeMask_1::isInRect(Vec2(160, 200)), "r");
    EXPECT_EQ(LogicEyeMask_1::isInRect(Vec2(10, 10)), LogicEyeMask_1::kNoRect);
    drag(kShelf1, Vec2(120, 200));
    EXPECT_EQ(skin(pair, "l")->getOpacity(), 255);
    EXPECT_EQ(skin(pair, "r")->getOpacity(), 0);
}

TEST_F(EyeMaskTest, EyeBoxesFollowTheModelsScaleAndTheManagersPlace) {
    struct Case {
        const char* what;
        float modelScale;
        Vec2 managerAt;
        Vec2 inside, outside;
    };
    // At half scale the box is x 84 to 116, so 125 is outside though the full-size box would hold
    // it. With the manager moved, the box must stay at 68 to 132; one left in the manager's space
    // would be 18 to 82, taking 60 and missing 130.
    for (const Case& c : {Case{"model at half scale", 0.5f, Vec2(), Vec2(114, 200), Vec2(125, 200)},
                          Case{"manager off the origin", 1.f, Vec2(50, 30), Vec2(130, 200), Vec2(60, 200)}}) {
        SCOPED_TRACE(c.what);
        manager->clear(true);  // the record goes with the hit nodes
        EXPECT_EQ(LogicEyeMask_1::eyeRecord()._leftBoneName, "");
        manager->setPosition(c.managerAt);
        manager->registerManager(scene, 49);
        // A fresh model: a mask taken off leaves the eye's skin with the mask's frame.
        doll->removeFromParent();
        doll = engine::Armature::create("doll");
        doll->setPosition(Vec2(100, 200));
        scene->addChild(doll);
        doll->setScale(c.modelScale);
        bareEyes(doll);
        frame();
        Tool* star = maskTool(std::string("star") + c.what[0], kShelf1);
        EXPECT_EQ(LogicEyeMask_1::isInRect(c.inside), "a");
        EXPECT_EQ(LogicEyeMask_1::isInRect(c.outside), LogicEyeMask_1::kNoRect);
        // The miss goes first: a refused drop leaves the mask on the tool, so the same tool can
        // then be dropped on the eye.
        drag(kShelf1, c.outside);
        EXPECT_EQ(skin(doll, "a")->getOpacity(), 0);
        drag(kShelf1, c.inside);
        EXPECT_EQ(skin(doll, "a")->getOpacity(), 255);
        // The taps test the hit node's place, which has to follow the scale and the manager just
        // as the box does.
        tap(c.outside);
        EXPECT_EQ(skin(doll, "a")->getOpacity(), 255);
        tap(c.inside);
        EXPECT_EQ(skin(doll, "a")->getOpacity(), 0);
        EXPECT_EQ(star->getUseSprite()->getOpacity(), 255);
        // Each round puts its tool at the same shelf point, so this one is taken away before the
        // next is made.
        manager->unregisterTool(star);
        star->removeFromParent();
    }
}

TEST_F(EyeMaskTest, ALaterSceneBuildsTheRecordFromItsOwnModel) {
    Tool* star = maskTool("star", kShelf1);
    drag(kShelf1, kEyeA);
    // Without an owner here, the checks for a cleared record below would prove nothing.
    ASSERT_EQ(LogicEyeMask_1::eyeRecord()._leftTool.get(), star);

    engine::Scene* later = engine::Scene::create();
    director->replaceScene(later);
    // The replaced scene goes with the next frame, so the record is read after it.
    frame();
    doll = nullptr;  // went with its scene
    const LogicEyeMask_1::EyeRecord& eyes = LogicEyeMask_1::eyeRecord();
    EXPECT_EQ(eyes._leftBoneName, "") << "reset when the scene went";
    EXPECT_EQ(eyes._leftTool.get(), nullptr);
    EXPECT_EQ(hitNodes(manager), 0) << "the hit nodes went with it";

    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(later, 49);
    engine::Armature* model = engine::Armature::create("doll");
    model->setPosition(Vec2(160, 100));  // eye a at world [128, 192] x [68, 132]
    later->addChild(model);
    bareEyes(model);
    frame();
    // The fixture's doll is null by now, so the model and the parent are both passed in.
    maskTool("heart", kShelf1, "{a,b}", model, later);
    EXPECT_EQ(hitNodes(manager), 2);
    EXPECT_FLOAT_EQ(eyes._leftBoundingBox.getMinX(), 128.f);
    EXPECT_EQ(LogicEyeMask_1::isInRect(kEyeA), LogicEyeMask_1::kNoRect) << "the old place is no eye now";
    drag(kShelf1, Vec2(160, 100));
    EXPECT_EQ(skin(model, "a")->getName(), "mask_heart");
    tap(Vec2(160, 100));
    EXPECT_EQ(skin(model, "a")->getOpacity(), 0);
}

TEST_F(EyeMaskTest, WithoutAModelOrWithOneEyeNamedTheOtherSideStaysUnset) {
    ToolBean b = bean("{a,b}");
    b.target = scene;  // no armature
    // The logic is still created when its target is no armature; it just finds no eyes and adds no
    // hit nodes.
    auto* lost = logic<LogicEyeMask_1>("LogicEyeMask_1", b);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(LogicEyeMask_1::eyeRecord()._leftBoneName, "");
    EXPECT_EQ(hitNodes(manager), 0);

    // A bone name that is not found leaves its own side empty and does not stop the other eye from
    // being set up.
    maskTool("star", kShelf1, "{nose,b}");
    EXPECT_EQ(LogicEyeMask_1::eyeRecord()._leftBoneName, "");
    EXPECT_EQ(LogicEyeMask_1::eyeRecord()._rightBoneName, "b");
    drag(kShelf1, kEyeB);
    EXPECT_EQ(skin(doll, "b")->getOpacity(), 255);
}

// Under the sanitizers: nothing is used after its logic, tool or scene went.
TEST_F(EyeMaskTest, ALogicReplacedOrASceneLeftMidDragLeavesNothingBehind) {
    Tool* star = maskTool("star", kShelf1);
    drag(kShelf1, kEyeA);
    input()->touchBegan(1, kShelf1);
    frame();
    // Moves the tool away from the shelf first, so the logic is replaced during a drag and not
    // merely during a press.
    input()->touchMoved(1, kShelf1 + Vec2(0, -40));
    frame();
    star->refreshLogic(manager->addLogic("LogicEyeMask_1"));  // the old logic goes mid-drag
    input()->touchMoved(1, kEyeB);
    frame();
    input()->touchEnded(1, kEyeB);
    wait(0.5f);
    // The mask was put on under the old logic. The record names the tool as owner, so the tap
    // still finds it after the change of logic.
    tap(kEyeA);
    EXPECT_EQ(skin(doll, "a")->getOpacity(), 0) << "the tool's new logic takes its mask off";

    drag(kShelf1, kEyeA);
    input()->touchBegan(1, kShelf1);
    frame();
    input()->touchMoved(1, kShelf1 + Vec2(0, -40));
    frame();
    manager->unregisterTool(star);
    star->removeFromParent();
    // Drops references still waiting in the autorelease pool, so the tool is really gone before
    // the scene changes and the touches go on.
    engine::AutoreleasePool::getInstance()->clear();
    director->replaceScene(engine::Scene::create());
    wait(0.5f);
    doll = nullptr;  // went with its scene
    // The rest of touch 1, whose tool and scene no longer exist.
    input()->touchMoved(1, kEyeA);
    input()->touchEnded(1, kEyeA);
    tap(kEyeA);
    wait(0.5f);
    EXPECT_EQ(LogicEyeMask_1::eyeRecord()._leftTool.get(), nullptr);
}

TEST_F(EyeMaskTest, ARefreshKeepsOneListenerAndAToolThatWentLeavesItsEyeUnowned) {
    Tool* star = maskTool("star", kShelf1);
    // A copy, so that what goes into setLogicData is not the tool's own bean.
    const ToolBean same = *star->getToolBean();
    star->setLogicData(same);  // a second refresh of the same logic
    drag(kShelf1, kEyeA);
    toolEvents().clear();
    // A second listener left by the refresh would show here as a repeated after effect or a third
    // logic_done.
    tap(kEyeA);
    EXPECT_EQ(toolEvents(), std::vector<std::string>{"RecReturn star"}) << "handled once";
    EXPECT_EQ(count("logic_done a"), 2);

    Tool* heart = maskTool("heart", kShelf2);
    drag(kShelf2, kEyeB);
    ASSERT_EQ(LogicEyeMask_1::eyeRecord()._rightTool.get(), heart);
    manager->unregisterTool(heart);
    heart->removeFromParent();
    engine::AutoreleasePool::getInstance()->clear();
    // The record's pointer does not keep the tool alive; it reads null once the tool is destroyed.
    EXPECT_EQ(LogicEyeMask_1::eyeRecord()._rightTool.get(), nullptr) << "cleared when its tool goes";
    // Star's logic is still there to hear this tap, but it does not own the second eye, so the
    // mask stays and the count remains at the one from the drop.
    tap(kEyeB);
    EXPECT_EQ(skin(doll, "b")->getOpacity(), 255) << "nobody owns that mask now";
    EXPECT_EQ(count("logic_done b"), 1);
}
