// The salon's twelve steps on the game's own table, export and pictures at 640 x 960: the
// thresholds each step is judged by, the drier's cross-fade, coverage per stroke, the shower
// with nothing to rinse, the canvas coverage after the model moved, bad input, and a walk
// through all twelve steps with injected touches.
#include <algorithm>
#include <cmath>
#include <functional>

#include "HairDesignFixture.h"
#include "IRCManager.h"
#include "LogicData.h"
#include "Logic_Eraser.h"
#include "Logic_VerticallyErase.h"
#include "SmearBone.h"
#include "SmearNode.h"
#include "engine/editor/Skin.h"
#include "engine/events/TouchInput.h"

using engine::Vec2;

namespace {

Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
}

// The content rectangle of a node on the screen (unturned nodes).
engine::Rect worldRect(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2::ZERO);
    const Vec2 b = node->convertToWorldSpace(Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// The centres of the first `rows` rows of an n x n grid over the rectangle, `columns` cells of
// each, the rows walked back and forth: a stroke through them visits exactly those cells.
std::vector<Vec2> cellCentres(const engine::Rect& r, int n, int columns, int rows) {
    std::vector<Vec2> points;
    const float w = r.size.width / n, h = r.size.height / n;
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < columns; ++c) {
            const int k = row % 2 == 0 ? c : columns - 1 - c;
            points.emplace_back(r.getMinX() + (k + 0.5f) * w, r.getMinY() + (row + 0.5f) * h);
        }
    return points;
}

// A canvas's n x n cell centres on the screen.
std::vector<Vec2> canvasCells(SmearNode* canvas, int columns, int rows) {
    engine::Sprite* shown = canvas->getSprite();
    std::vector<Vec2> points;
    for (const Vec2& local : cellCentres(engine::Rect(Vec2::ZERO, shown->getContentSize()), 5, columns, rows))
        points.push_back(shown->convertToWorldSpace(local));
    return points;
}

int loggedLines(const std::string& text) {
    int n = 0;
    for (const engine::LogRecord& r : engine::log::captured()) n += r.message.find(text) != std::string::npos;
    return n;
}

class HairStepsTest : public HairDesignFixture {
protected:
    void SetUp() override {
        HairDesignFixture::SetUp();
        GameData::getInstance()->toolUseCounts.clear();
    }
    void TearDown() override {
        layer = nullptr;
        GameData::getInstance()->toolUseCounts.clear();
        HairDesignFixture::TearDown();
    }

    // The salon on the stage, its first tool (the neckerchief) arrived; the hook runs between
    // the set-up and the stage.
    OpenHairDesignScene* enterSalon(const std::function<void()>& beforeStage = nullptr) {
        layer = OpenHairDesignScene::create();
        if (!layer) return nullptr;
        if (beforeStage) beforeStage();
        scene->addChild(layer);
        arrive();
        return layer;
    }
    // Frames of 0.05 s until the time has passed.
    void pass(float seconds) { advance(seconds, kFrame); }
    // The 1 s slide of the tool coming in, and a little more.
    void arrive() { pass(1.1f); }
    // A finished tool's 0.5 s exit, then the next one's arrival; the next tool's tag.
    std::string next() {
        pass(1.65f);
        return layer->getCurrentTool() ? layer->getCurrentTool()->getToolTag() : "";
    }
    // Brings the tool of the given tag in at once, skipping the steps before it.
    Tool* skipTo(const std::string& tag) {
        for (int i = 0; i < 12 && (!layer->getCurrentTool() || layer->getCurrentTool()->getToolTag() != tag); ++i) {
            layer->loadNextTool();
            arrive();
        }
        Tool* t = layer->getCurrentTool();
        return t && t->getToolTag() == tag ? t : nullptr;
    }
    engine::Node* display(const std::string& bone) { return HairDesignFixture::display(layer, bone); }
    int opacity(const std::string& bone) { return HairDesignFixture::opacity(layer, bone); }
    bool shows(const std::string& bone, const std::string& picture) {
        return HairDesignFixture::shows(layer, bone, picture);
    }
    int fans() { return IRCManager::getInstance()->getTotalVGC(); }
    int payments() {
        auto it = GameData::getInstance()->toolUseCounts.find(HairDesignScene::kModuleName);
        return it == GameData::getInstance()->toolUseCounts.end() ? 0 : it->second;
    }

    // --- touches -------------------------------------------------------------------------
    engine::TouchInput* input() { return director->getTouchInput(); }
    // Picks the tool up from where it rests and drags until its use has started and the in-hand
    // picture has caught up with the finger.
    void pickUp(Tool* t) {
        // The tool's return from an earlier use locks it until it is home.
        for (int i = 0; i < 40 && t->isActionLock(); ++i) frames(1, kFrame);
        finger = centreOf(t->getNormalSprite());
        input()->touchBegan(1, finger);
        frames(1, kFrame);
        finger += Vec2(0.f, 12.f);
        input()->touchMoved(1, finger);
        pass(0.35f);
    }
    // Moves the finger so that the tool's response point lands on the point; `hold` frames
    // there. The finger must stay on the screen: the table's points must make it reachable.
    void reach(Tool* t, const Vec2& point, int hold = 1) {
        for (int round = 0; round < 2; ++round) {
            const Vec2 offset = t->getReponsePos() - finger;
            finger = point - offset;
            EXPECT_TRUE(finger.x >= 0.f && finger.x <= 640.f && finger.y >= 0.f && finger.y <= 960.f)
                << t->getToolTag() << " cannot reach (" << point.x << ", " << point.y << "): the finger would be at ("
                << finger.x << ", " << finger.y << ")";
            input()->touchMoved(1, finger);
            frames(round == 0 ? 1 : hold, kFrame);
        }
    }
    void release() {
        input()->touchEnded(1, finger);
        frames(1, kFrame);
    }
    void strokeThrough(Tool* t, const std::vector<Vec2>& points, int hold = 1) {
        pickUp(t);
        for (const Vec2& p : points) reach(t, p, hold);
        release();
    }
    // Holds the tool down for the time (its use starts after the first 0.3 s).
    void hold(Tool* t, float seconds) {
        finger = centreOf(t->getNormalSprite());
        for (int i = 0; i < 40 && t->isActionLock(); ++i) frames(1, kFrame);
        input()->touchBegan(1, finger);
        pass(seconds);
        input()->touchEnded(1, finger);
        frames(1, kFrame);
    }

    static constexpr float kFrame = 0.05f;
    OpenHairDesignScene* layer = nullptr;
    Vec2 finger;
};

}  // namespace

TEST_F(HairStepsTest, TheNeckerchiefGoesOnCloserThan200PointsToThePointItsHintShows) {
    // The picture sits 150 points right of its bone: the hint and the drop still aim at one
    // point, the picture's centre.
    Vec2 boneOrigin;
    ASSERT_NE(enterSalon([&] {
                  auto* skin = dynamic_cast<engine::Skin*>(display("neckerchief"));
                  ASSERT_NE(skin, nullptr);
                  engine::BaseData moved = skin->getSkinData();
                  moved.x += 150.f;
                  skin->setSkinData(moved);
              }),
              nullptr);
    Tool* necker = layer->getCurrentTool();
    ASSERT_NE(necker, nullptr);
    ASSERT_EQ(necker->getToolTag(), "neckerchief");
    const Vec2 aim = centreOf(display("neckerchief"));
    engine::Node* hint = layer->getContentLayer()->getChildByName(HairDesignScene::kNeckerHintName);
    ASSERT_NE(hint, nullptr);
    float nearest = 1e9f;
    for (int i = 0; i < 75; ++i) {
        frames(1);
        nearest = std::min(nearest, hint->getParent()->convertToWorldSpace(hint->getPosition()).distance(aim));
    }
    EXPECT_LT(nearest, 10.f);

    // Released at exactly 200 points: nothing happens and it may be tried again; at 199.9 it is on.
    engine::Sprite* use = necker->getUseSprite();
    for (float distance : {200.f, 250.f, 199.9f}) {
        SCOPED_TRACE(distance);
        use->setPosition(necker->convertToNodeSpace(aim + Vec2(distance, 0.f)));
        ASSERT_FLOAT_EQ(necker->getReponsePos().distance(aim), distance);
        layer->toolEnd(necker);
        const bool on = distance < 200.f;
        EXPECT_EQ(necker->isEnable(), !on);
        EXPECT_EQ(opacity("neckerchief"), on ? 255 : 0);
        EXPECT_EQ(payments(), on ? 1 : 0);
        EXPECT_EQ(layer->getContentLayer()->getChildByName(HairDesignScene::kNeckerHintName) == nullptr, on);
        EXPECT_EQ(layer->getCurrentToolIndex(), on ? 1 : 0);
    }
    // The neckerchief left the scene at once, the shampoo comes in.
    EXPECT_EQ(necker->getParent(), nullptr);
    arrive();
    ASSERT_NE(layer->getCurrentTool(), nullptr);
    EXPECT_EQ(layer->getCurrentTool()->getToolTag(), "shampoo");
}

TEST_F(HairStepsTest, ShampooOnTheHandFinishesOnlyAbove0Point3) {
    ASSERT_NE(enterSalon(), nullptr);
    Tool* shampoo = skipTo("shampoo");
    ASSERT_NE(shampoo, nullptr);
    SmearNode* canvas = layer->getShampooCanvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(layer->getShampooHand(), nullptr);
    // The canvas counts in its own space, over its whole picture, wherever the hand is.
    EXPECT_EQ(canvas->getPercentRect(), engine::Rect(Vec2::ZERO, canvas->getSprite()->getContentSize()));
    canvas->getPercentDelegate()(0.3f);
    layer->toolEnd(shampoo);
    EXPECT_NE(layer->getShampooHand(), nullptr);
    EXPECT_TRUE(shampoo->isEnable());
    EXPECT_EQ(payments(), 0);
    canvas->getPercentDelegate()(0.31f);
    layer->toolEnd(shampoo);
    EXPECT_EQ(layer->getShampooHand(), nullptr);
    EXPECT_EQ(layer->getShampooCanvas(), nullptr);
    EXPECT_FALSE(shampoo->isEnable());
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(next(), "shampooHand");
}

TEST_F(HairStepsTest, CoverageAbove0Point3SetsTheStepDoneForGood) {
    ASSERT_NE(enterSalon(), nullptr);
    Tool* necker = layer->getCurrentTool();
    ASSERT_NE(necker, nullptr);
    layer->toolUseProgress(necker, 0.3f);
    EXPECT_FALSE(layer->isStepDone());
    layer->toolUseProgress(necker, 0.31f);
    EXPECT_TRUE(layer->isStepDone());
    layer->toolUseProgress(necker, 0.1f);
    EXPECT_TRUE(layer->isStepDone());
    // The next tool starts its step afresh.
    layer->loadNextTool();
    arrive();
    EXPECT_FALSE(layer->isStepDone());
}

TEST_F(HairStepsTest, EightDrierTicksBringTheHairTo175AndTheDriedLookTo240) {
    ASSERT_NE(enterSalon(), nullptr);
    Tool* drier = skipTo("drier");
    ASSERT_NE(drier, nullptr);
    ASSERT_EQ(opacity("hair_state_2_1"), 255);
    // A first short use: one tick, released early; the cross-fade stays where it is.
    layer->toolBegin(drier);
    EXPECT_EQ(opacity("hair_state_2_2"), 0);
    EXPECT_TRUE(shows("hair_state_2_2", "HairDesign/hair_state_3.png"));
    frames(1, 0.1f);
    EXPECT_EQ(opacity("hair_state_2_1"), 245);
    EXPECT_EQ(opacity("hair_state_2_2"), 30);
    layer->toolEnd(drier);
    frames(3, 0.1f);
    EXPECT_EQ(opacity("hair_state_2_1"), 245);
    EXPECT_EQ(opacity("hair_state_2_2"), 30);
    EXPECT_EQ(payments(), 0);
    // The next use hides the dried look until its first tick; seven more ticks (eight in all).
    layer->toolBegin(drier);
    EXPECT_EQ(opacity("hair_state_2_2"), 0);
    EXPECT_EQ(opacity("hair_state_2_1"), 245);
    frames(7, 0.1f);
    EXPECT_EQ(opacity("hair_state_2_1"), 175);
    EXPECT_EQ(opacity("hair_state_2_2"), 240);
    // The rule 3 x (255 - a), at most 255: the ninth tick would make it fully opaque.
    EXPECT_EQ(HairDesignScene::crossFadeOpacity(255), 0);
    EXPECT_EQ(HairDesignScene::crossFadeOpacity(171), 252);
    EXPECT_EQ(HairDesignScene::crossFadeOpacity(170), 255);
    EXPECT_EQ(HairDesignScene::crossFadeOpacity(165), 255);
    EXPECT_EQ(HairDesignScene::crossFadeOpacity(0), 255);
    // 240 > 230: the release finishes drying.
    layer->toolEnd(drier);
    EXPECT_EQ(payments(), 1);
    EXPECT_FALSE(drier->isEnable());
    EXPECT_EQ(opacity("hair_state_2_1"), 255);
    EXPECT_EQ(opacity("hair_state_2_2"), 0);
    EXPECT_TRUE(shows("hair_state_2_1", "HairDesign/hair_state_3.png"));
    EXPECT_TRUE(shows("hair_state_2_2", "HairDesign/hair_state_5.png"));
    EXPECT_EQ(next(), "comb1");
}

TEST_F(HairStepsTest, TwoStrokesOf20CellsDoNotFinishAStepOneOf31Does) {
    ASSERT_NE(enterSalon(), nullptr);
    Tool* lather = skipTo("shampooHand");
    ASSERT_NE(lather, nullptr);
    ASSERT_TRUE(lather->getPrecentEnable());
    const engine::Rect rect = lather->getPrecentRect();
    ASSERT_GT(rect.size.width, 0.f);
    // Each stroke counts from zero: 20 and 20 more cells are not 40.
    for (int stroke = 0; stroke < 2; ++stroke) {
        strokeThrough(lather, cellCentres(rect, 10, 10, 2), 2);
        EXPECT_FALSE(layer->isStepDone());
        EXPECT_TRUE(lather->isEnable());
    }
    EXPECT_EQ(payments(), 0);
    std::vector<Vec2> longer = cellCentres(rect, 10, 10, 4);
    longer.resize(31);
    strokeThrough(lather, longer, 2);
    EXPECT_TRUE(layer->isStepDone());
    EXPECT_FALSE(lather->isEnable());
    EXPECT_EQ(payments(), 1);
    EXPECT_FALSE(layer->getEraseList().empty());
    EXPECT_EQ(next(), "shower");
}

TEST_F(HairStepsTest, AShowerWithNothingToRinseFinishesAtItsFirstRelease) {
    ASSERT_NE(enterSalon(), nullptr);
    // No lather made: the erase list is empty when the shower comes.
    Tool* shower = skipTo("shower");
    ASSERT_NE(shower, nullptr);
    ASSERT_TRUE(layer->getEraseList().empty());
    ASSERT_NE(dynamic_cast<Logic_VerticallyErase*>(shower->getLogic()), nullptr);
    hold(shower, 0.6f);
    EXPECT_FALSE(shower->isEnable());
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(opacity("hair_state_1"), 255);
    EXPECT_EQ(opacity("water_1"), 0);
    EXPECT_EQ(next(), "drier");
}

TEST_F(HairStepsTest, ABoneCanvasCountsInItsOwnSpaceAfterTheModelMovedAndScaled) {
    ASSERT_NE(enterSalon([&] {
                  layer->getModel()->setPosition(layer->getModel()->getPosition() + Vec2(40.f, -30.f));
                  layer->getModel()->setScale(0.8f);
              }),
              nullptr);
    Tool* scissors = skipTo("scissors1");
    ASSERT_NE(scissors, nullptr);
    auto* canvas = dynamic_cast<SmearBone*>(display("hair_state_4"));
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->getPrecentEnable());
    EXPECT_EQ(canvas->getPercentRect(), engine::Rect(Vec2::ZERO, canvas->getSprite()->getContentSize()));
    // Stamps given in world points are counted in the canvas's cells: one row of its five is
    // 0.2, not done; a second row makes 0.4.
    const std::vector<Vec2> cells = canvasCells(canvas, 5, 2);
    canvas->draw(std::vector<Vec2>(cells.begin(), cells.begin() + 5));
    EXPECT_EQ(canvas->getPrecentCount(), 5);
    EXPECT_FALSE(layer->isStepDone());
    canvas->draw(std::vector<Vec2>(cells.begin() + 5, cells.end()));
    EXPECT_EQ(canvas->getPrecentCount(), 10);
    EXPECT_TRUE(layer->isStepDone());
    layer->toolEnd(scissors);
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(next(), "comb2");
    EXPECT_EQ(opacity("hair_state_4"), 0);
}

TEST_F(HairStepsTest, BadInputLogsOneLineAndSkipsWhatNeedsIt) {
    // The neckerchief aimed at a bone the model lacks; the shower and a comb given another logic.
    ASSERT_NE(enterSalon([&] {
                  ToolManager* manager = ToolManager::getInstance();
                  for (Tool* t : layer->getTools()) {
                      if (t->getToolTag() == "neckerchief") t->getToolBean()->boneName = "no_such_bone";
                      if (t->getToolTag() == "shower" || t->getToolTag() == "comb1")
                          t->setLogicCode(manager->addLogic("Logic_7"));
                  }
              }),
              nullptr);
    Tool* necker = layer->getCurrentTool();
    ASSERT_NE(necker, nullptr);
    EXPECT_EQ(loggedLines("no_such_bone"), 1);
    EXPECT_EQ(layer->getContentLayer()->getChildByName(HairDesignScene::kNeckerHintName), nullptr);
    EXPECT_FALSE(necker->getPrecentEnable());
    layer->toolEnd(necker);  // nothing to drop it on
    EXPECT_TRUE(necker->isEnable());
    EXPECT_EQ(payments(), 0);

    Tool* shower = skipTo("shower");
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(loggedLines("no vertical-erase logic"), 1);
    // Judged by coverage instead.
    layer->toolUseProgress(shower, 0.3f);
    EXPECT_FALSE(layer->isStepDone());
    layer->toolUseProgress(shower, 0.31f);
    layer->toolEnd(shower);
    EXPECT_FALSE(shower->isEnable());
    EXPECT_EQ(payments(), 1);

    Tool* comb = skipTo("comb1");
    ASSERT_NE(comb, nullptr);
    EXPECT_EQ(loggedLines("comb1 has no distance logic"), 1);
    layer->toolEnd(comb);  // never finishes
    EXPECT_TRUE(comb->isEnable());
    EXPECT_EQ(payments(), 1);
}

TEST_F(HairStepsTest, TheTwelveStepsPlayedWithTouches) {
    const int fansBefore = fans();
    ASSERT_NE(enterSalon(), nullptr);
    const auto is = [&](const char* tag) {
        Tool* t = layer->getCurrentTool();
        EXPECT_TRUE(t && t->getToolTag() == tag) << (t ? t->getToolTag() : "no tool") << " instead of " << tag;
        return t && t->getToolTag() == tag ? t : nullptr;
    };
    // Up and down over the rectangle's middle rows, far enough for a comb (5000 points).
    const auto combing = [](const engine::Rect& r) {
        std::vector<Vec2> points;
        for (int pass = 0; pass < 16; ++pass) {
            const float y = r.getMinY() + r.size.height * (0.2f + 0.075f * (pass % 9));
            for (int k = 0; k <= 10; ++k) {
                const float t = pass % 2 == 0 ? k / 10.f : 1.f - k / 10.f;
                points.emplace_back(r.getMinX() + r.size.width * (0.05f + 0.9f * t), y);
            }
        }
        return points;
    };

    // 1. The neckerchief onto the neck.
    Tool* t = is("neckerchief");
    ASSERT_NE(t, nullptr);
    strokeThrough(t, {centreOf(display("neckerchief"))});
    EXPECT_EQ(opacity("neckerchief"), 255);
    EXPECT_EQ(payments(), 1);
    arrive();

    // 2. Shampoo rubbed onto the hand: two rows of its five.
    t = is("shampoo");
    ASSERT_NE(t, nullptr);
    SmearNode* canvas = layer->getShampooCanvas();
    ASSERT_NE(canvas, nullptr);
    strokeThrough(t, canvasCells(canvas, 5, 2), 2);
    EXPECT_GT(layer->getShampooCoverage(), 0.3f);
    EXPECT_EQ(layer->getShampooHand(), nullptr);
    EXPECT_EQ(payments(), 2);

    // 3. The hair lathered: 40 cells of the hair in one stroke.
    ASSERT_EQ(next(), "shampooHand");
    t = layer->getCurrentTool();
    strokeThrough(t, cellCentres(t->getPrecentRect(), 10, 10, 4), 2);
    EXPECT_EQ(payments(), 3);
    const size_t bubbles = layer->getEraseList().size();
    EXPECT_GT(bubbles, 10u);

    // 4. Rinsed: the water band swept over the bubbles, top row and then lower down.
    ASSERT_EQ(next(), "shower");
    t = layer->getCurrentTool();
    auto* erase = dynamic_cast<Logic_VerticallyErase*>(t->getLogic());
    ASSERT_NE(erase, nullptr);
    EXPECT_EQ(erase->getInitialCount(), static_cast<int64_t>(bubbles));
    {
        const engine::Rect hair = worldRect(display("hair_state_2_1"));
        std::vector<Vec2> sweep;
        for (float y : {hair.getMaxY(), hair.getMaxY() - 280.f})
            for (float x = hair.getMinX(); x <= hair.getMaxX() + 1.f; x += 60.f) sweep.emplace_back(x, y);
        pickUp(t);
        EXPECT_EQ(opacity("water_1"), 255);
        EXPECT_EQ(opacity("hair_state_1"), 0);
        EXPECT_TRUE(shows("hair_state_2_1", "HairDesign/hair_state_2_1.png"));
        for (const Vec2& p : sweep) reach(t, p, 7);
        EXPECT_TRUE(erase->isLogicFinished());
        release();
    }
    EXPECT_EQ(payments(), 4);
    EXPECT_EQ(opacity("hair_state_1"), 255);
    EXPECT_EQ(opacity("water_1"), 0);
    EXPECT_TRUE(layer->getEraseList().empty());

    // 5. Dried: held for 1.3 s.
    ASSERT_EQ(next(), "drier");
    hold(layer->getCurrentTool(), 1.3f);
    EXPECT_EQ(payments(), 5);
    EXPECT_EQ(opacity("hair_state_2_1"), 255);
    EXPECT_TRUE(shows("hair_state_2_1", "HairDesign/hair_state_3.png"));
    EXPECT_EQ(opacity("hair_state_2_2"), 0);
    EXPECT_TRUE(shows("hair_state_2_2", "HairDesign/hair_state_5.png"));

    // A comb's stroke: half way the incoming bones show the cross-fade against the fading hair.
    const auto comb = [&](std::vector<std::string> incoming, int paid) {
        Tool* c = layer->getCurrentTool();
        const std::vector<Vec2> points = combing(worldRect(display("hair_state_2_1")));
        pickUp(c);
        for (size_t i = 0; i < points.size(); ++i) {
            reach(c, points[i]);
            if (i == points.size() / 4) {
                const int main = opacity("hair_state_2_1");
                EXPECT_LT(main, 255);
                for (const std::string& bone : incoming)
                    EXPECT_EQ(opacity(bone), HairDesignScene::crossFadeOpacity(static_cast<uint8_t>(main))) << bone;
            }
        }
        release();
        EXPECT_EQ(payments(), paid);
    };
    // A cut: two rows of the canvas's five.
    const auto cut = [&](const std::string& bone, int paid) {
        auto* canvas = dynamic_cast<SmearBone*>(display(bone));
        ASSERT_NE(canvas, nullptr) << bone;
        strokeThrough(layer->getCurrentTool(), canvasCells(canvas, 5, 2), 2);
        EXPECT_EQ(payments(), paid);
    };

    // 6. Combed: the first style fades in as the wet hair fades out.
    ASSERT_EQ(next(), "comb1");
    comb({"hair_state_2_2", "hair_state_4"}, 6);
    ASSERT_EQ(next(), "scissors1");
    EXPECT_EQ(opacity("hair_state_2_1"), 255);
    EXPECT_TRUE(shows("hair_state_2_1", "HairDesign/hair_state_5.png"));
    EXPECT_EQ(opacity("hair_state_2_2"), 0);
    EXPECT_EQ(opacity("hair_state_4"), 255);

    // 7. The split ends cut.
    cut("hair_state_4", 7);
    ASSERT_EQ(next(), "comb2");
    EXPECT_EQ(opacity("hair_state_4"), 0);
    EXPECT_TRUE(shows("hair_state_2_2", "HairDesign/hair_state_7.png"));
    EXPECT_EQ(opacity("hair_state_2_2"), 0);

    // 8. Combed again.
    comb({"hair_state_2_2", "hair_state_6"}, 8);
    ASSERT_EQ(next(), "scissors2");
    EXPECT_EQ(opacity("hair_state_2_1"), 255);
    EXPECT_TRUE(shows("hair_state_2_1", "HairDesign/hair_state_7.png"));
    EXPECT_EQ(opacity("hair_state_2_2"), 0);
    EXPECT_EQ(opacity("hair_state_6"), 255);

    // 9. The fringe cut.
    cut("hair_state_6", 9);
    ASSERT_EQ(next(), "comb3");
    EXPECT_EQ(opacity("hair_state_6"), 0);

    // 10. Combed into the final style; the colour grid opens.
    comb({"hair_state_8"}, 10);
    ASSERT_EQ(next(), "haircolorbrush");
    for (const char* gone : {"hair_state_2_1", "hair_state_6", "hair_state_2_2"}) EXPECT_EQ(opacity(gone), 0) << gone;
    EXPECT_EQ(opacity("hair_state_8"), 255);
    ASSERT_NE(layer->getGridPanel(), nullptr);
    auto* nextButton = layer->getButtonLayer()->findViewByName<engine::ui::Button>(
        layer->getButtonLayer()->getRootNode(), HairDesignScene::kNextButton);
    ASSERT_NE(nextButton, nullptr);
    EXPECT_TRUE(nextButton->isVisible());
    EXPECT_TRUE(nextButton->isTouchEnabled());

    // 11. Colour painted; the grid hides while painting and comes back.
    t = layer->getCurrentTool();
    EXPECT_EQ(t->getToolBean()->targetPath, "{HairDesign/haircolor/1.png,HairDesign/hair_state_c/1.png}");
    pickUp(t);
    reach(t, centreOf(display("hair_state_8")), 12);
    EXPECT_FALSE(layer->getGridPanel()->isVisible());
    release();
    pass(0.6f);
    EXPECT_TRUE(layer->getGridPanel()->isVisible());
    layer->uiClick(nextButton, engine::ui::Widget::TouchEventType::ENDED);
    arrive();

    // 12. Highlights painted; nothing more is paid.
    t = is("hairlightsbrush");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getToolBean()->targetPath, "HairDesign/highlights/1.png");
    strokeThrough(t, {centreOf(display("hair_state_8"))});
    pass(1.f);
    EXPECT_EQ(payments(), 10);
    EXPECT_GE(fans() - fansBefore, 20);
    EXPECT_LE(fans() - fansBefore, 50);
}

TEST_F(HairStepsTest, MissingPicturesSkipTheHintAndTheHandWithoutHoldingTheStepsUp) {
    // Unreadable copies in front of the asset tree.
    writeText("res/assets_ld/public/hand.png", "not a picture");
    writeText("ui/hair/hand_1.png", "not a picture");
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(temp.path());
    files->setSearchPaths({BS_ASSET_TREE});
    ASSERT_NE(enterSalon(), nullptr);
    Tool* necker = layer->getCurrentTool();
    ASSERT_NE(necker, nullptr);
    EXPECT_EQ(loggedLines("the hint picture res/assets_ld/public/hand.png is missing"), 1);
    EXPECT_EQ(layer->getContentLayer()->getChildByName(HairDesignScene::kNeckerHintName), nullptr);
    // The neckerchief still goes on.
    strokeThrough(necker, {centreOf(display("neckerchief"))});
    EXPECT_EQ(payments(), 1);
    arrive();
    // No hand to lather: the shampoo's first use ends its step.
    Tool* shampoo = layer->getCurrentTool();
    ASSERT_TRUE(shampoo && shampoo->getToolTag() == "shampoo");
    EXPECT_EQ(layer->getShampooHand(), nullptr);
    EXPECT_EQ(layer->getShampooCanvas(), nullptr);
    EXPECT_EQ(loggedLines("the hand ui/hair/hand_1.png is missing"), 1);
    hold(shampoo, 0.5f);
    EXPECT_EQ(payments(), 2);
    EXPECT_EQ(next(), "shampooHand");
    files->setSearchPaths({});
}

TEST_F(HairStepsTest, EachScissorsUseStartsItsBladesAtTheFirstFrame) {
    ASSERT_NE(enterSalon(), nullptr);
    Tool* scissors = skipTo("scissors1");
    ASSERT_NE(scissors, nullptr);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const auto frame = [&](int n) { return cache->addImage("ui/hair/scissors_d/" + std::to_string(n) + ".png"); };
    layer->toolBegin(scissors);
    frames(3, 0.1f);
    EXPECT_EQ(scissors->getUseSprite()->getTexture(), frame(3));
    frames(9, 0.1f);  // the twelfth tick shows frame 2: ten frames in turn
    EXPECT_EQ(scissors->getUseSprite()->getTexture(), frame(2));
    // Released: the blades stop; the next use begins at frame 1 again.
    layer->toolEnd(scissors);
    frames(3, 0.1f);
    EXPECT_EQ(scissors->getUseSprite()->getTexture(), frame(2));
    layer->toolBegin(scissors);
    frames(1, 0.1f);
    EXPECT_EQ(scissors->getUseSprite()->getTexture(), frame(1));
    layer->toolEnd(scissors);
}
