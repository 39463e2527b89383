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

class EyeMaskTest : public CanvasFixture {
public:
    void SetUp() override {
        CanvasFixture::SetUp();
        LogicEyeMask_1::resetEyeRecord();
        bareEyes(doll);
    }
    void TearDown() override {
        LogicEyeMask_1::resetEyeRecord();
        CanvasFixture::TearDown();
    }
    static void bareEyes(engine::Armature* model) {
        for (auto& entry : model->getBoneDic()) {
            if (auto* skin = dynamic_cast<engine::Skin*>(entry.second->getDisplayRenderNode())) skin->setOpacity(0);
        }
    }
    engine::Skin* skin(engine::Armature* model, const char* name) const {
        return dynamic_cast<engine::Skin*>(model->getBone(name)->getDisplayRenderNode());
    }
    // An eye-mask tool named after its mask picture, on the shelf, its bean naming the eyes.
    Tool* maskTool(const std::string& tag, Vec2 at, const std::string& eyes = "{a,b}", engine::Armature* model = nullptr,
                   engine::Node* parent = nullptr) {
        Tool* t = makeTool(tag, at, false, parent);
        t->setName("mask_" + tag);
        t->setLogicCode(manager->addLogic("LogicEyeMask_1"));
        ToolBean b = bean(eyes);
        b.target = model ? model : doll;
        t->setLogicData(b);
        manager->registerTool(t);
        return t;
    }
    // A drag from the point to the target in small steps, two moves ending on the target so the
    // previous point lies there too, then the release.
    void drag(Vec2 from, Vec2 to, int id = 1) {
        input()->touchBegan(id, from);
        frame();
        for (int i = 1; i <= 6; ++i) {
            input()->touchMoved(id, from + (to - from) * (i / 6.f));
            frame();
        }
        input()->touchMoved(id, to + Vec2(1, 0));
        frame();
        input()->touchEnded(id, to + Vec2(1, 0));
        frame();
    }
    void tap(Vec2 at, Vec2 end) {
        input()->touchBegan(7, at);
        frame();
        input()->touchEnded(7, end);
        frame();
    }
    void tap(Vec2 at) { tap(at, at); }
    int count(const std::string& entry) const { return static_cast<int>(std::count(events.begin(), events.end(), entry)); }
    static int hitNodes(engine::Node* parent) {
        int n = 0;
        for (engine::Node* child : parent->getChildren()) n += child->getLocalZOrder() == LogicEyeMask_1::kHitZOrder;
        return n;
    }
};

TEST_F(EyeMaskTest, ADragPutsTheMaskOnABareEyeAndATapTakesItBack) {
    Tool* star = maskTool("star", kShelf1);
    const LogicEyeMask_1::EyeRecord& eyes = LogicEyeMask_1::eyeRecord();
    EXPECT_EQ(eyes._leftBoneName, "a");
    EXPECT_EQ(eyes._rightBoneName, "b");
    EXPECT_EQ(hitNodes(manager), 2);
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
    star->setName("renamed meanwhile");
    tap(kEyeA + Vec2(20, -20));
    EXPECT_EQ(skin(doll, "a")->getOpacity(), 0);
    EXPECT_EQ(star->getName(), "mask_star") << "the tool takes the skin's name back";
    EXPECT_EQ(star->getUseSprite()->getOpacity(), 255);
    const Vec2 over = star->convertToWorldSpace(star->getUseSprite()->getPosition());
    EXPECT_NEAR(over.x, kEyeA.x, 0.01f);
    EXPECT_NEAR(over.y, kEyeA.y, 0.01f);
    EXPECT_EQ(toolEvents(), std::vector<std::string>{"RecReturn star"}) << "the after effect ran";
    EXPECT_EQ(count("logic_done a"), 2);
    EXPECT_EQ(eyes._leftTool.get(), nullptr) << "the eye's tool is cleared with its mask";

    tap(kEyeA);
    EXPECT_EQ(count("logic_done a"), 2) << "a bare eye's tap does nothing";
}
