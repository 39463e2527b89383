#pragma once
// Widgets on a running scene of a headless view, touches injected through the touch input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../renderer/GLTestSupport.h"
#include "engine/events/TouchInput.h"
#include "engine/ui/Widget.h"

namespace uitest {

// Touch phases and clicks as a widget reports them: "began", "moved", "ended", "cancelled", "click".
struct Recorder {
    std::vector<std::string> events;
    void hook(engine::ui::Widget* w) {
        w->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType t) {
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            events.push_back(names[static_cast<int>(t)]);
        });
        w->addClickEventListener([this](engine::Ref*) { events.push_back("click"); });
    }
    std::string joined() const {
        std::string s;
        for (const auto& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

class UITest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUpView(200, 200);
        if (!view) return;
        engine::log::setEcho(false);
        scene = runScene();
    }
    void TearDown() override {
        engine::log::setEcho(true);
        SceneTest::TearDown();
    }

    void down(engine::Vec2 p, int id = 0) { input.touchBegan(id, p); }
    void move(engine::Vec2 p, int id = 0) { input.touchMoved(id, p); }
    void up(engine::Vec2 p, int id = 0) { input.touchEnded(id, p); }
    void cancel(engine::Vec2 p, int id = 0) { input.touchCancelled(id, p); }
    void tap(engine::Vec2 p) {
        down(p);
        up(p);
    }
    // A straight drag in steps, without lifting.
    void dragTo(engine::Vec2 from, engine::Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (float(i) / float(steps)));
    }
    // A widget of a fixed size with its bottom-left corner at the point.
    template <typename W>
    static W* placed(W* w, engine::Vec2 bottomLeft, engine::Size size) {
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(size);
        w->setAnchorPoint(engine::Vec2::ZERO);
        w->setPosition(bottomLeft);
        return w;
    }

    engine::Scene* scene = nullptr;
    engine::TouchInput input;
};

}  // namespace uitest
