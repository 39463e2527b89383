// The bone-rectangle logics: which bones the bean's name picks, which rectangle answers for a
// point, and what revealing, hiding, rubbing and measuring do to the bone under the tool.
#include "BoneLogicFixture.h"
#include "LogicNodes.h"
#include "Logic_5.h"
#include "Logic_6.h"
#include "Logic_8.h"
#include "Logic_CalcDistance.h"
#include "OperateLogic_rect.h"
#include "engine/2d/Sprite.h"

using engine::Vec2;

namespace {
// At (160, 240): hair_1 spans x 150 .. 170, hair_2 160 .. 180, back_hair_3 250 .. 270, hair1
// 50 .. 70, all y 230 .. 250.
const char* kHairdo = R"({"armatures": [{"name": "hairdo", "bones": [
  {"name": "hair_1", "displays": [{"image": "h.png"}]},
  {"name": "hair_2", "x": 10, "displays": [{"image": "h.png"}]},
  {"name": "back_hair_3", "x": 100, "displays": [{"image": "h.png"}]},
  {"name": "hair1", "x": -100, "displays": [{"image": "h.png"}]}]}]})";
}  // namespace

// Runs the logics that work on bone rectangles against a model of four small bones, three of which
// the bean's name picks. Each test makes its logic from the shared bean, sends it touches, then
// reads the opacity of the bone's display node and the events the fixture collected. The
// rectangles are worked out when the logic takes its data, so a test that changes the bean or the
// model calls setData again before it looks.
class RectLogicsTest : public BoneLogicFixture {
protected:
    void SetUp() override {
        BoneLogicFixture::SetUp();
        picture("h.png", 20, 20, [](int, int) { return engine::Color4B(120, 60, 20, 255); });
        hairdo = model("hairdo", kHairdo, Vec2(160, 240));
        ASSERT_NE(hairdo, nullptr);
        bean.target = hairdo;
        bean.boneName = "hair_";
    }
    // The bone has to be one of the names in kHairdo, as the lookup is used without a check.
    engine::Node* display(const char* bone) { return hairdo->getBone(bone)->getDisplayRenderNode(); }
    engine::Armature* hairdo = nullptr;
    // x 175 lies within hair_2 (160 .. 180) and past the end of hair_1 (150 .. 170), so just one
    // bone can answer.
    const Vec2 onHair2Only{175, 240};
};

TEST_F(RectLogicsTest, TheBeanNamePicksBonesAndTheFirstNameAnswers) {
    auto* rects = logic<OperateLogic_rect>("OperateLogic_rect");
    std::vector<std::string> names;
    for (const auto& [name, rect] : rects->getNamedRects()) names.push_back(name);
    // The rectangles come in name order, not in the model's order: back_hair_3 is third in the
    // model and first here. That order also settles which bone answers where two overlap.
    EXPECT_EQ(names, (std::vector<std::string>{"back_hair_3", "hair_1", "hair_2"}));
    // The bone's place is 160 + 10 = 170, and half of the 20 point picture to each side gives 160
    // .. 180.
    EXPECT_EQ(rects->getNamedRects().at("hair_2"), engine::Rect(160, 230, 20, 20));
    EXPECT_EQ(rects->isInRect(Vec2(165, 240)), "hair_1");  // in both: the first name
    EXPECT_EQ(rects->isInRect(Vec2(180, 250)), "hair_2");  // edges count
    EXPECT_EQ(rects->isInRect(Vec2(60, 240)), "no_rect");  // hair1 does not contain "hair_"
    EXPECT_EQ(rects->isInRect(Vec2(10, 10)), "no_rect");

    hairdo->setScale(0.5f);  // rectangles are where the bones show
    rects->setData(&bean);
    // At half scale the picture is 10 points wide, so it starts at 160 - 5 = 155 and 240 - 5 =
    // 235.
    EXPECT_EQ(rects->getNamedRects().at("hair_1"), engine::Rect(155, 235, 10, 10));

    bean.boneName = "{hair_1,hair_2}";  // searched for as written
    rects->setData(&bean);
    EXPECT_TRUE(rects->getNamedRects().empty());
    bean.target = engine::Sprite::create("h.png");
    bean.boneName = "hair_";
    rects->setData(&bean);
    EXPECT_TRUE(rects->getNamedRects().empty());
    EXPECT_EQ(rects->isInRect(Vec2(165, 240)), "no_rect");
}

TEST_F(RectLogicsTest, Logic5RevealsEachBoneOncePerRefresh) {
    // Starts hidden, so the 255 below can come from the reveal alone.
    display("hair_2")->setOpacity(0);
    auto* reveal = logic<Logic_5>("Logic_5");
    reveal->touchMove(onHair2Only, onHair2Only + Vec2(1, 0));
    EXPECT_EQ(display("hair_2")->getOpacity(), 255);
    reveal->touchMove(onHair2Only, onHair2Only);
    EXPECT_EQ(events, (std::vector<std::string>{"logic_done hair_2"}));
    // Taking the data again forgets which bones were already revealed, so the next move reports
    // hair_2 a second time.
    reveal->setData(&bean);
    reveal->touchMove(onHair2Only, onHair2Only);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(RectLogicsTest, Logic6HidesOnEveryOverlappingMove) {
    auto* hide = logic<Logic_6>("Logic_6");
    // Bone rectangles sit on the bones' places: hair_1 at (160, 240), hair_2 at (170, 240).
    const engine::Rect use = LogicNodes::worldBox(tool->getUseSprite());
    // Shifts the tool by the gap between its picture's centre and (175, 240), which puts the
    // centre there however the picture sits on the tool. The span 165 .. 185 holds hair_2's place
    // at 170 and misses hair_1's at 160.
    tool->setPosition(tool->getPosition() + Vec2(175, 240) - Vec2(use.getMidX(), use.getMidY()));  // x 165 .. 185
    // The touch points are nowhere near the bones: it is the tool's picture that decides. The bone
    // is reported on each of the three moves, even once it is hidden.
    for (int i = 0; i < 3; ++i) hide->touchMove(Vec2(0, 0), Vec2(1, 0));
    EXPECT_EQ(display("hair_2")->getOpacity(), 0);
    EXPECT_EQ(display("hair_1")->getOpacity(), 255);
    EXPECT_EQ(events, (std::vector<std::string>(3, "logic_done hair_2")));
    tool->setPosition(Vec2(20, 20));
    hide->touchMove(Vec2(0, 0), Vec2(1, 0));
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(RectLogicsTest, Logic8FadesEvery42ndRub) {
    write("burst.plist", R"({"maxParticles": 4, "duration": 0.1, "life": 0.1, "emissionRate": 40})");
    bean.particle = "burst.plist";
    auto* rub = logic<Logic_8>("Logic_8");
    rub->touchDown(onHair2Only);
    // Noted before the tool is moved away, to show later that neither the move nor the bursts
    // carry the tool's particle along.
    const Vec2 pressedAt = rub->getParticle()->getPosition();
    tool->setPosition(Vec2(250, 50));
    const size_t inScene = scene->getChildrenCount();
    auto rubs = [&](int n) {
        for (int i = 0; i < n; ++i) rub->touchMove(onHair2Only, onHair2Only);
    };
    rubs(41);
    EXPECT_EQ(display("hair_2")->getOpacity(), 255);
    EXPECT_TRUE(events.empty());
    rubs(1);
    // One fade takes 51 off the opacity: 255 - 51 = 204, then 153, 102, 51 and 0.
    EXPECT_EQ(display("hair_2")->getOpacity(), 204);
    EXPECT_EQ(events, (std::vector<std::string>{"logic_done hair_2"}));
    EXPECT_EQ(scene->getChildrenCount(), inScene + 1);  // one burst
    EXPECT_EQ(rub->getParticle()->getPosition(), pressedAt);  // the tool's particle stays put
    for (int opacity : {153, 102, 51, 0}) {
        rubs(42);
        EXPECT_EQ(display("hair_2")->getOpacity(), opacity);
    }
    rubs(42);  // 0 is not above 50: nothing more
    // Six rounds of 42 rubs give five events, because the last round finds the bone already at 0.
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(display("hair_2")->getOpacity(), 0);
    // A burst emits for 0.1 s and its particles live 0.1 s, so 0.5 s is ample for it to end.
    wait(0.5f);
    EXPECT_EQ(scene->getChildrenCount(), inScene);  // the bursts removed themselves
    rub->touchEnd(onHair2Only);
}

TEST_F(RectLogicsTest, LogicCalcDistanceFadesByTheDistanceTravelled) {
    auto* comb = logic<Logic_CalcDistance>("Logic_CalcDistance");
    EXPECT_EQ(comb->getMonitorDistance(), 5000);
    comb->touchMove(onHair2Only, onHair2Only + Vec2(2500, 0));
    // 2500 of 5000 points is half the way: 255 * 0.5 = 127.5, cut to 127.
    EXPECT_EQ(display("hair_2")->getOpacity(), 127);
    EXPECT_FALSE(comb->isLogicDone());
    // Straight up this time: the length counts, whatever the direction. The total reaches 5000,
    // which ends the logic.
    comb->touchMove(onHair2Only, onHair2Only + Vec2(0, 2500));
    EXPECT_EQ(display("hair_2")->getOpacity(), 0);
    EXPECT_TRUE(comb->isLogicDone());
    // The event carries the bean's name, hair_, and not the bone's. The two long moves leave one
    // event, while the ten short ones below add one each.
    EXPECT_EQ(events, (std::vector<std::string>{"logic_move hair_"}));

    // A slow stroke: half-point moves add up.
    comb->setData(&bean);
    display("hair_2")->setOpacity(255);
    // Cut to whole points, each of these moves would count as 0. Kept as fractions they make 5,
    // and 255 * (1 - 5 / 5000) = 254.7 is cut to 254.
    for (int i = 0; i < 10; ++i) comb->touchMove(onHair2Only, onHair2Only + Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(comb->getDistance(), 5.f);
    EXPECT_EQ(display("hair_2")->getOpacity(), 254);
    EXPECT_EQ(events.size(), 11u);
    comb->touchMove(Vec2(10, 10), Vec2(500, 10));  // off the rectangles: not counted
    EXPECT_FLOAT_EQ(comb->getDistance(), 5.f);

    // A distance set by hand survives setData, while the distance travelled goes back to 0. A
    // setting of 0 is not kept: the next setData puts 5000 back.
    comb->setMonitorDistance(300);
    comb->setData(&bean);
    EXPECT_EQ(comb->getMonitorDistance(), 300);
    EXPECT_EQ(comb->getDistance(), 0.f);
    comb->setMonitorDistance(0);
    comb->setData(&bean);
    EXPECT_EQ(comb->getMonitorDistance(), 5000);
}
