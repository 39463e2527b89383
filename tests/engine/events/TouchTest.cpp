// Touches in view coordinates (pixels from the top-left) beside world coordinates.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../renderer/GLTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"

using namespace engine;

namespace {

// A frame of 100 x 200 pixels showing a design of 50 x 100: two pixels a point, y flipped.
class TouchViewTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SetUpView(100, 200);
        ASSERT_NE(view.get(), nullptr);
        view->setDesignResolutionSize(50, 100, ResolutionPolicy::SHOW_ALL);
        scene = runScene();
    }
    Scene* scene = nullptr;
};

struct Seen {
    Vec2 location, previous, start, inView, previousInView, startInView;
    bool operator==(const Seen& o) const {
        return location == o.location && previous == o.previous && start == o.start && inView == o.inView &&
               previousInView == o.previousInView && startInView == o.startInView;
    }
};
Seen seen(const Touch& t) {
    return {t.getLocation(),       t.getPreviousLocation(),       t.getStartLocation(),
            t.getLocationInView(), t.getPreviousLocationInView(), t.getStartLocationInView()};
}
void PrintTo(const Seen& s, std::ostream* os) {
    auto p = [os](const Vec2& v) { *os << "(" << v.x << ", " << v.y << ") "; };
    for (const Vec2* v : {&s.location, &s.previous, &s.start, &s.inView, &s.previousInView, &s.startInView}) p(*v);
}

}  // namespace

TEST_F(TouchViewTest, ATouchMadeFromViewCoordinatesKnowsBothLocations) {
    RefPtr<Touch> touch(new Touch(), adoptRef);
    touch->setTouchInfo(7, 20.f, 40.f);
    EXPECT_EQ(touch->getId(), 7);
    EXPECT_EQ(seen(*touch), (Seen{{10, 80}, {10, 80}, {10, 80}, {20, 40}, {20, 40}, {20, 40}}));
    // Moved by a world point: the view location follows through the view.
    touch->moveTo(Vec2(15, 70));
    EXPECT_EQ(seen(*touch), (Seen{{15, 70}, {10, 80}, {10, 80}, {30, 60}, {20, 40}, {20, 40}}));
    touch->moveTo(Vec2(16, 71), Vec2(33, 57));  // both given: kept as given
    EXPECT_EQ(seen(*touch), (Seen{{16, 71}, {15, 70}, {10, 80}, {33, 57}, {30, 60}, {20, 40}}));
    // A world start finds its view location the same way.
    touch->setTouchInfo(8, Vec2(25, 50));
    EXPECT_EQ(touch->getLocationInView(), Vec2(50, 100));

    // Without a view the two are one point.
    director->setOpenGLView(nullptr);
    touch->setTouchInfo(9, 5.f, 6.f);
    EXPECT_EQ(seen(*touch), (Seen{{5, 6}, {5, 6}, {5, 6}, {5, 6}, {5, 6}, {5, 6}}));
}

TEST_F(TouchViewTest, TouchesFromTheViewCarryTheirViewLocations) {
    std::vector<Seen> calls;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        calls.push_back(seen(*t));
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { calls.push_back(seen(*t)); };
    l->onTouchEnded = [&](Touch* t, Event*) { calls.push_back(seen(*t)); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);

    const intptr_t id[] = {4};
    auto at = [&](float x, float y, void (GLView::*phase)(int, const intptr_t[], const float[], const float[])) {
        const float xs[] = {x}, ys[] = {y};
        (view.get()->*phase)(1, id, xs, ys);
    };
    // Odd pixels land between points: the view location is the pixel as given.
    at(21, 41, &GLView::handleTouchesBegin);
    at(31, 61, &GLView::handleTouchesMove);
    at(31, 61, &GLView::handleTouchesEnd);
    const std::vector<Seen> expected = {
        {{10.5f, 79.5f}, {10.5f, 79.5f}, {10.5f, 79.5f}, {21, 41}, {21, 41}, {21, 41}},
        {{15.5f, 69.5f}, {10.5f, 79.5f}, {10.5f, 79.5f}, {31, 61}, {21, 41}, {21, 41}},
        {{15.5f, 69.5f}, {15.5f, 69.5f}, {10.5f, 79.5f}, {31, 61}, {31, 61}, {21, 41}},
    };
    EXPECT_EQ(calls, expected);

    // Touches handed to the touch input in world coordinates get theirs through the view.
    calls.clear();
    director->getTouchInput()->touchBegan(5, Vec2(10, 80));
    director->getTouchInput()->touchEnded(5, Vec2(10, 80));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].inView, Vec2(20, 40));
}
