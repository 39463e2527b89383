#include "UITestSupport.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::ScrollView;

// A vertical list 100 x 100 over an inner container 100 x 300, top shown: the container sits at
// y = -200 and may go up to 0. A button of the list covers (10..50, 0..40) on screen.
class ScrollViewTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        if (!scene) return;
        list = ScrollView::create();
        list->setContentSize(Size(100, 100));
        list->setInnerContainerSize(Size(100, 300));
        list->setInertiaScrollEnabled(false);
        scene->addChild(list);
        button = placed(Button::create(), Vec2(10, 200), Size(40, 40));
        button->setName("item");
        list->addChild(button);
        rec.hook(button);
    }
    float y() const { return list->getInnerContainerPosition().y; }

    ScrollView* list = nullptr;
    Button* button = nullptr;
    uitest::Recorder rec;
};

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainerWhichStartsAtTheTop) {
    EXPECT_EQ(button->getParent(), list->getInnerContainer());
    EXPECT_EQ(list->seekByName("item"), button);
    EXPECT_FLOAT_EQ(y(), -200.f);
    EXPECT_EQ(list->getMinContainerPosition(), Vec2(0, -200));
    // Smaller than the view: the view's size; the top edge stays in place.
    list->setInnerContainerSize(Size(50, 50));
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 100));
    EXPECT_FLOAT_EQ(y(), 0.f);
    list->removeChild(button);
    EXPECT_EQ(list->seekByName("item"), nullptr);
}

TEST_F(ScrollViewTest, ADragPastTheThresholdCancelsTheChildAndScrolls) {
    struct Case {
        const char* name;
        std::vector<float> moves;  // finger heights after the press at y = 20
        const char* expected;
        float containerY;
    };
    const Case cases[] = {
        {"a small wobble stays a tap", {24, 28, 30}, "began moved moved moved ended click", -200},
        {"exactly the threshold stays a tap", {25, 30}, "began moved moved ended click", -200},
        // At 32 the travel is 12: the button is cancelled and that move (4) scrolls, then 20 more.
        {"a drag scrolls", {24, 28, 32, 52}, "began moved moved cancelled", -176},
        {"dragged down at the top end stops there", {15, 5, -20, -60}, "began moved cancelled", -200},
    };
    for (const Case& c : cases) {
        list->jumpToTop();
        rec.events.clear();
        down(Vec2(30, 20));
        float last = 20;
        for (float m : c.moves) move(Vec2(30, last = m));
        up(Vec2(30, last));
        EXPECT_EQ(rec.joined(), c.expected) << c.name;
        EXPECT_FLOAT_EQ(y(), c.containerY) << c.name;
        EXPECT_FALSE(button->isHighlighted()) << c.name;
    }
}

TEST_F(ScrollViewTest, TouchesOnTheListOutsideTheViewDoNotReachItsChildren) {
    // The button moves below the view's bottom edge: clipped away, so not touchable.
    list->setInnerContainerPosition(Vec2(0, -230));
    tap(Vec2(30, -5));
    EXPECT_EQ(rec.joined(), "");
    tap(Vec2(30, 5));
    EXPECT_EQ(rec.joined(), "began ended click");
}

TEST_F(ScrollViewTest, BounceSpringsBackAndNoBounceStopsAtTheEnd) {
    for (bool bounce : {false, true}) {
        list->setBounceEnabled(bounce);
        list->jumpToBottom();  // container at 0, its upper end
        down(Vec2(80, 20));    // empty part of the list
        move(Vec2(80, 40));    // 20 further up
        EXPECT_FLOAT_EQ(y(), bounce ? 10.f : 0.f) << bounce;  // half speed past the end
        up(Vec2(80, 40));
        for (int i = 0; i < 30; ++i) frame();  // 0.5 s: the spring takes 0.3 s
        EXPECT_FLOAT_EQ(y(), 0.f) << bounce;
        EXPECT_FALSE(list->isAutoScrolling());
    }
}

TEST_F(ScrollViewTest, InertiaCarriesARelease) {
    list->setInertiaScrollEnabled(true);
    down(Vec2(80, 20));
    for (int i = 1; i <= 3; ++i) {
        frame();
        move(Vec2(80, 20 + 10.f * i));
    }
    up(Vec2(80, 50));
    const float released = y();
    EXPECT_FLOAT_EQ(released, -170.f);
    EXPECT_TRUE(list->isAutoScrolling());
    frame();
    EXPECT_GT(y(), released);
    for (int i = 0; i < 300 && list->isAutoScrolling(); ++i) frame();
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_GT(y(), released + 20.f);
    EXPECT_LE(y(), 0.f);

    // A release after the finger rested throws nothing.
    const float rest = y();
    down(Vec2(80, 20));
    frame();
    move(Vec2(80, 30));
    for (int i = 0; i < 12; ++i) frame();
    up(Vec2(80, 30));
    frame();
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_FLOAT_EQ(y(), std::min(0.f, rest + 10.f));
}

TEST_F(ScrollViewTest, ActionsMayMoveTheInnerContainerWithoutItSnappingBack) {
    list->getInnerContainer()->runAction(MoveBy::create(0.1f, Vec2(0, -500)));
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(y(), -700.f);
    list->scrollToTop(0.2f);
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_FLOAT_EQ(y(), -200.f);
}
