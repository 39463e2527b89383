// The demo scene's layout-built card: its timelines and its button, in-process on a headless view.
#include <gtest/gtest.h>

#include "../engine/renderer/GLTestSupport.h"
#include "DemoLayout.h"
#include "engine/events/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

class DemoLayout : public enginetest::SceneTest {
protected:
    void SetUp() override { SceneTest::SetUpView(640, 960); }
};

TEST_F(DemoLayout, CardComesInIdlesAndAnswersItsButton) {
    Scene* scene = runScene();
    Node* root = desktop::createDemoLayout();
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    Node* card = root->seekByName("card");
    auto* button = dynamic_cast<ui::Button*>(root->seekByName("btn_play"));
    auto* count = dynamic_cast<ui::Text*>(root->seekByName("count"));
    ASSERT_TRUE(card && button && count);

    frame();
    EXPECT_LT(card->getScaleX(), 0.5f);  // coming in
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(card->getScaleX(), 1.f);
    EXPECT_EQ(card->getOpacity(), 255);
    // The button's own picture, left of its title, on screen.
    EXPECT_TRUE(enginetest::colorNear(pixel(515, 490), Color4B(232, 64, 120, 255), 2));

    TouchInput input;
    for (int taps = 1; taps <= 2; ++taps) {
        input.touchBegan(0, Vec2(565, 490));
        input.touchEnded(0, Vec2(565, 490));
        EXPECT_EQ(count->getString(), "taps: " + std::to_string(taps));
        for (int i = 0; i < 7; ++i) frame();
        EXPECT_GT(button->getScaleX(), 1.2f);  // the click animation
        for (int i = 0; i < 20; ++i) frame();
        EXPECT_FLOAT_EQ(button->getScaleX(), 1.f);
    }
    // Back to idling: the title sways.
    const float before = root->seekByName("title")->getRotation();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_NE(root->seekByName("title")->getRotation(), before);
}
