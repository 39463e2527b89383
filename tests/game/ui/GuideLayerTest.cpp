/*
 * Drives a guide overlay by taps and checks what the player would see. The fixture writes the tip
 * panel and hand layouts plus a half transparent mask, then builds a scene with a parent node on a
 * white layer. A test shows the guide in that parent, taps at world points, and reads back the tip
 * text, the hand child, the clipping node and the stored first-guide flag. With words to show, the
 * tips come first and the hand after them; without any, the hand comes at once. A clipping node
 * among the parent's children is the sign that the guide is still open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuideLayer.h"
#include "UiFixture.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using engine::Vec2;

namespace {

// "Text_1" starts empty, so any text a test reads was put there by the guide. "skip_ScrollView" is
// visible by default, which makes the guide's hiding of it observable.
const char* kPanel = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "map_guide_root", "size": [640, 960], "children": [
    {"kind": "Text", "name": "Text_1", "position": [320, 150], "text": ""},
    {"kind": "Button", "name": "btn_skip", "position": [560, 900], "size": [120, 60]},
    {"kind": "ScrollView", "name": "skip_ScrollView", "size": [10, 10]}
  ]},
  "timeline": {"duration": 40, "animations": [{"name": "in", "start": 0, "end": 20}, {"name": "standby", "start": 21, "end": 40}],
               "tracks": []}
})";
// The hand needs no picture here: the tests look for it by name and position, not by pixels.
const char* kHand = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "click_root"},
  "timeline": {"duration": 10, "animations": [{"name": "click", "start": 0, "end": 10}], "tracks": []}
})";

class GuideTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        writeText("res/map_guide.csb", kPanel);
        writeText("res/click.csb", kHand);
        // A 40 x 40 mask: the left half fully transparent, the right half opaque.
        std::vector<engine::Color4B> px(40 * 40);
        // Rows are stored one after another: (20, 0) is index 20, the first opaque pixel, and (0,
        // 1) is index 40, transparent again.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) px[y * 40 + x] = x < 20 ? engine::Color4B(0, 0, 0, 0) : engine::Color4B(255, 0, 0, 255);
        writePng("mask.png", 40, 40, px);
        // A white screen with the parent the guide is shown in.
        scene->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 640, 960));
        // Added after the white layer at the same z order, so the parent and the guide inside it
        // draw over the white.
        parent = engine::Node::create();
        scene->addChild(parent);
    }
    // A spy button under the guide at a point of the parent.
    engine::ui::Button* spy(const Vec2& at, int* clicks) {
        auto* button = engine::ui::Button::create();
        // Has to be off for the 40 x 40 size below to hold; otherwise a button sizes itself from
        // its content, and this one has no picture.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(engine::Size(40, 40));
        button->setPosition(at);
        // The listener keeps the caller's pointer, so the counter must outlive the last tap. Call
        // this before guide(), so the overlay is added later than the button.
        button->addClickEventListener([clicks](engine::Ref*) { ++*clicks; });
        parent->addChild(button);
        return button;
    }
    // `maskAt` is in the parent's coordinates, not the world's. An empty `words` gives a guide
    // without a tip panel.
    GuideLayer* guide(const Vec2& maskAt, const std::vector<std::string>& words) {
        engine::Sprite* mask = engine::Sprite::create("mask.png");
        mask->setPosition(maskAt);
        GuideLayer* overlay = GuideLayer::showGuideWithMaskNodeWithTipWords(parent, mask, words);
        frame();
        return overlay;
    }
    // Looks at direct children only and gives null when there is none, which the tests read as
    // "closed".
    engine::ClippingNode* clipping() {
        for (engine::Node* child : parent->getChildren())
            if (auto* c = dynamic_cast<engine::ClippingNode*>(child)) return c;
        return nullptr;
    }
    // Call only while the tip panel is open: neither the panel nor "Text_1" is checked for null.
    std::string tipText(GuideLayer* g) {
        return static_cast<engine::ui::Text*>(g->getTipPanel()->seekByName("Text_1"))->getString();
    }
    engine::Node* parent = nullptr;
};

}  // namespace

// Three words take three taps: two change the text, and the third removes the panel and brings the
// hand.
TEST_F(GuideTest, TipsAreTappedThroughThenTheHandShows) {
    GuideLayer* g = guide(Vec2(300, 500), {"one", "two", "three"});
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->getTipPanel(), nullptr);
    EXPECT_EQ(g->getTipPanel()->getParent(), parent);
    EXPECT_FALSE(g->getTipPanel()->seekByName("skip_ScrollView")->isVisible());
    EXPECT_EQ(tipText(g), "one");
    tap(Vec2(100, 100));
    EXPECT_EQ(tipText(g), "two");
    tap(Vec2(300, 500));  // on the highlight too: the panel takes it
    EXPECT_EQ(tipText(g), "three");
    // The last word is on screen but not yet tapped away, so the flag must still be unset.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(GuideLayer::kFirstGuideKey, false));
    tap(Vec2(100, 100));
    EXPECT_EQ(g->getTipPanel(), nullptr);
    engine::Node* hand = parent->getChildByName(GuideLayer::kHandName);
    ASSERT_NE(hand, nullptr);
    // The hand stands where the mask was placed, in the same parent coordinates.
    EXPECT_EQ(hand->getPosition(), Vec2(300, 500));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(GuideLayer::kFirstGuideKey, false));
}

TEST_F(GuideTest, SkipGoesStraightToTheHandAndMissingTipsShowItAtOnce) {
    GuideLayer* g = guide(Vec2(300, 500), {"one", "two"});
    // Drops the sounds recorded so far, so the skip sound found below comes from the tap.
    played();
    tap(Vec2(560, 900));
    EXPECT_EQ(g->getTipPanel(), nullptr);
    EXPECT_NE(parent->getChildByName(GuideLayer::kHandName), nullptr);
    EXPECT_TRUE(playedSound(GuideLayer::kSkipSound));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(GuideLayer::kFirstGuideKey, false));
    // Clears away the first guide and its hand; otherwise the hand checks in the cases below would
    // pass on the old one.
    parent->removeAllChildren();

    // The order matters: the last case deletes the panel layout, which would leave any case after
    // it without a panel too. The layout is written again after the loop.
    struct Case {
        const char* what;
        std::function<GuideLayer*()> show;
    } cases[] = {
        {"no words", [&] { return guide(Vec2(300, 500), {}); }},
        {"a header-only table",
         [&] {
             // Only the column title and no row, so the table yields no words.
             writeText("tips.csv", "value\r\n");
             return GuideLayer::showGuideWithMaskNodeWithTipConfig(parent, engine::Sprite::create("mask.png"), "tips.csv");
         }},
        {"an unreadable table",
         [&] { return GuideLayer::showGuideWithMaskNodeWithTipConfig(parent, engine::Sprite::create("mask.png"), "none.csv"); }},
        {"no tip panel",
         [&] {
             // Here there is a word but no panel to show it in, and the guide still has to reach
             // the hand.
             std::filesystem::remove(temp.file("res/map_guide.csb"));
             return guide(Vec2(300, 500), {"one"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuideLayer* shown = c.show();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getTipPanel(), nullptr);
        EXPECT_NE(parent->getChildByName(GuideLayer::kHandName), nullptr);
        parent->removeAllChildren();
    }
    // A table's "value" cells are the words, in order.
    writeText("res/map_guide.csb", kPanel);
    writeText("tips.csv", "value\r\nfirst\r\nsecond\r\n");
    GuideLayer* fromTable =
        GuideLayer::showGuideWithMaskNodeWithTipConfig(parent, engine::Sprite::create("mask.png"), "tips.csv");
    // The title row is not a word: the first tip is the cell below it.
    EXPECT_EQ(tipText(fromTable), "first");
}

TEST_F(GuideTest, ATapInTheHoleReachesWhatIsBelowAndClosesOutsideIsSwallowed) {
    int inHole = 0, outside = 0;
    spy(Vec2(300, 500), &inHole);
    spy(Vec2(100, 100), &outside);
    GuideLayer* g = guide(Vec2(300, 500), {});
    // Holds a reference, so the guide object outlives its own closing during the second tap.
    engine::RefPtr<GuideLayer> keep(g);
    // The 40 x 40 mask around (300, 500) spans x 280..320 and y 480..520, so this point lies
    // outside the hole.
    tap(Vec2(100, 100));
    EXPECT_EQ(outside, 0) << "swallowed";
    EXPECT_NE(clipping(), nullptr);
    tap(Vec2(300, 500));
    EXPECT_EQ(inHole, 1);
    EXPECT_EQ(clipping(), nullptr) << "closed";
    EXPECT_EQ(parent->getChildByName(GuideLayer::kHandName), nullptr);
    tap(Vec2(100, 100));
    EXPECT_EQ(outside, 1) << "gone: touches reach the screen again";
}

TEST_F(GuideTest, SwallowingComesBackAfterATouchThatBeganInTheHoleEndsOutsideOrIsCancelled) {
    int outside = 0;
    spy(Vec2(100, 100), &outside);
    GuideLayer* g = guide(Vec2(300, 500), {});
    engine::TouchInput* input = director->getTouchInput();
    // Both rounds use the same guide, so the second also shows that the first left it in working
    // order.
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        input->touchBegan(1, Vec2(300, 500));
        EXPECT_FALSE(g->isSwallowing());
        // Left of the hole's edge at x 280, so the touch finishes outside it.
        input->touchMoved(1, Vec2(200, 300));
        if (cancel) input->touchCancelled(1, Vec2(200, 300));
        else input->touchEnded(1, Vec2(200, 300));
        EXPECT_TRUE(g->isSwallowing());
        EXPECT_NE(clipping(), nullptr) << "still open";
        // Checks swallowing by its effect, not only by the flag.
        tap(Vec2(100, 100));
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(GuideTest, TheHoleFollowsTheParentOffTheOrigin) {
    parent->setPosition(Vec2(100, 50));
    int inHole = 0;
    spy(Vec2(300, 500), &inHole);
    GuideLayer* g = guide(Vec2(300, 500), {});
    // The rectangle is in world space: (100, 50) + (300, 500) puts the centre at (400, 550), and
    // half of 40 taken off each way gives (380, 530).
    EXPECT_EQ(g->getHoleRect(), engine::Rect(380, 530, 40, 40));
    tap(Vec2(400, 550));
    EXPECT_EQ(inHole, 1);
    EXPECT_EQ(clipping(), nullptr);
}

TEST_F(GuideTest, OnlyTheMasksFullyTransparentPixelsAndTheRestOfTheScreenAreDimmed) {
    parent->setPosition(Vec2(100, 50));
    guide(Vec2(300, 500), {});
    frame();
    // The mask covers world x 380..420, y 530..570; its right half is opaque.
    const engine::Color4B dimmed = pixel(100, 100);
    // The screen below is white, 255, so less than 120 means it lost over half its brightness.
    EXPECT_LT(dimmed.r, 120);
    EXPECT_TRUE(enginetest::colorNear(pixel(410, 550), engine::Color4B(255, 255, 255, 255), 2)) << "the opaque half is the hole";
    // World x 390 is mask column 10, below 20 and so transparent; x 410 above is column 30,
    // opaque. The next check, x 430, is past the mask's right edge at 420.
    EXPECT_TRUE(enginetest::colorNear(pixel(390, 550), dimmed, 2)) << "transparent mask pixels are dimmed";
    EXPECT_TRUE(enginetest::colorNear(pixel(430, 550), dimmed, 2));
}
