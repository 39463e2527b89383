/*
 * Plays scripted touches on buttons, check boxes, panels and sliders in a headless-style scene and
 * compares the callbacks they fire with expected text. The fixture's gesture helpers feed the
 * dispatcher, widget listeners append words to a list or a recorder, and the joined words are
 * checked in order. Table-driven tests share one scene across their cases, so each case builds its
 * own widgets and empties the scene before the next.
 */
#include <functional>

#include "UITestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::CheckBox;
using engine::ui::Layout;
using engine::ui::Slider;
using engine::ui::Widget;

namespace {
// Buttons here are placed at (50, 50) with size 40 x 40 and so span 50 to 90 on both axes: 70 is
// the centre, (74, 66) is a second point inside, and 150 is clear of the button.
const Vec2 kIn(70, 70), kInToo(74, 66), kOut(150, 150);
}

class WidgetTouchTest : public uitest::UITest {
protected:
    // A listener behind everything that claims every touch it is offered.
    bool* watchBeneath() {
        // Scene graph priority offers a touch to what is drawn in front first, so with z order -10
        // this node's listener hears only touches that nothing above it swallowed.
        auto* floor = Node::create();
        scene->addChild(floor, -10);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch*, Event*) {
            // Nothing here sets the flag back, so a caller running several gestures must clear it
            // before each one.
            beneath = true;
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, floor);
        return &beneath;
    }
    bool beneath = false;
};

// Each row pairs a widget state and a gesture with the exact callback sequence, and with whether
// the touch got past the button to the listener behind it.
TEST_F(WidgetTouchTest, ButtonTouchSequences) {
    struct Case {
        const char* name;
        // Runs once the button is already under its parent, so a row can alter either of them
        // before the gesture starts.
        std::function<void(Button*, Layout* parent)> setup;
        std::function<void()> gesture;
        const char* expected;
        bool reachesBeneath;
    };
    auto none = [](Button*, Layout*) {};
    // The clipping rows depend on the touch at 70: a 60 x 60 parent cuts that point off although
    // the button reaches to 90, while an 80 x 80 parent still shows it.
    const Case cases[] = {
        {"release inside", none, [&] { tap(kIn); }, "began ended click", false},
        {"move inside, release inside", none, [&] { down(kIn); move(kInToo); up(kInToo); }, "began moved ended click", false},
        {"release outside", none, [&] { down(kIn); move(kOut); up(kOut); }, "began moved cancelled", false},
        {"out and back in", none, [&] { down(kIn); move(kOut); move(kIn); up(kIn); }, "began moved moved ended click", false},
        {"lifted outside without a move", none, [&] { down(kIn); up(kOut); }, "began cancelled", false},
        {"cancelled by the platform", none, [&] { down(kIn); cancel(kIn); }, "began cancelled", false},
        {"begins outside", none, [&] { down(kOut); move(kIn); up(kIn); }, "", true},
        {"disabled", [](Button* b, Layout*) { b->setEnabled(false); }, [&] { tap(kIn); }, "", true},
        {"not bright (a look only)", [](Button* b, Layout*) { b->setBright(false); }, [&] { tap(kIn); }, "began ended click", false},
        {"touch off", [](Button* b, Layout*) { b->setTouchEnabled(false); }, [&] { tap(kIn); }, "", true},
        {"hidden ancestor", [](Button*, Layout* p) { p->setVisible(false); }, [&] { tap(kIn); }, "", true},
        {"hidden itself", [](Button* b, Layout*) { b->setVisible(false); }, [&] { tap(kIn); }, "", true},
        {"outside a clipping parent",
         [](Button*, Layout* p) { p->setClippingEnabled(true); p->setContentSize(Size(60, 60)); },
         [&] { tap(kIn); }, "", true},
        {"inside a clipping parent",
         [](Button*, Layout* p) { p->setClippingEnabled(true); p->setContentSize(Size(80, 80)); },
         [&] { tap(kIn); }, "began ended click", false},
        {"not swallowing", [](Button* b, Layout*) { b->setSwallowTouches(false); }, [&] { tap(kIn); },
         "began ended click", true},
    };
    for (const Case& c : cases) {
        beneath = false;
        // Called for every case because removeAllChildren at the end of the previous one took the
        // floor node away too.
        watchBeneath();
        Layout* parent = Layout::create();
        // Large enough to contain kOut as well, so only the rows that shrink the parent bring
        // clipping into play.
        parent->setContentSize(Size(200, 200));
        scene->addChild(parent);
        Button* b = placed(Button::create(), Vec2(50, 50), Size(40, 40));
        parent->addChild(b);
        uitest::Recorder rec;
        rec.hook(b);
        c.setup(b, parent);
        c.gesture();
        EXPECT_EQ(rec.joined(), c.expected) << c.name;
        EXPECT_EQ(beneath, c.reachesBeneath) << c.name;
        // Holds for all rows: a cancelled or outside release must drop the pressed look just as a
        // click does.
        EXPECT_FALSE(b->isHighlighted()) << c.name;
        scene->removeAllChildren();
    }
}

// The handler takes its button out of the scene in the middle of a touch. Removal on release must
// still deliver the click that follows; removal on press must end the sequence, with no later
// release or click.
TEST_F(WidgetTouchTest, AHandlerMayRemoveOrReplaceItsOwnButton) {
    struct Case {
        const char* name;
        Widget::TouchEventType phase;
        bool replace;
        const char* expectedFirst;
    };
    using T = ui::Widget::TouchEventType;
    const Case cases[] = {
        {"removed on release", T::ENDED, false, "ended click"},
        {"replaced on release", T::ENDED, true, "ended click"},
        {"removed on press", T::BEGAN, false, "began"},
        {"replaced on press", T::BEGAN, true, "began"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> events;
        Button* replacement = nullptr;
        {
            Button* b = placed(Button::create(), Vec2(50, 50), Size(40, 40));
            b->setName("btn");
            scene->addChild(b);
            b->addTouchEventListener([&, phase = c.phase, replace = c.replace](Ref* sender, Widget::TouchEventType t) {
                static const char* names[] = {"began", "moved", "ended", "cancelled"};
                // Moves and cancels are left out, so the expected text covers only press, release
                // and click.
                if (t == T::BEGAN || t == T::ENDED) events.push_back(names[int(t)]);
                if (t != phase) return;
                auto* self = static_cast<Button*>(sender);
                // Read before the removal, since afterwards the button no longer has a parent to
                // give the replacement to.
                Node* parent = self->getParent();
                self->removeFromParent();
                if (replace) {
                    // Covers the same area as the old button, so the finger still down is over it;
                    // the tap further on checks that it works normally for a new touch.
                    replacement = placed(Button::create(), Vec2(50, 50), Size(40, 40));
                    parent->addChild(replacement);
                }
            });
            b->addClickEventListener([&](Ref* sender) {
                // Still alive and answering after leaving the scene.
                events.push_back(static_cast<Button*>(sender)->getName().empty() ? "?" : "click");
            });
        }
        down(kIn);
        move(kInToo);
        up(kInToo);
        frame();  // the pool lets go of the removed button
        std::string got;
        for (const auto& e : events) got += (got.empty() ? "" : " ") + e;
        // The press rows already expect just "began"; the release rows get it put in front, so
        // "ended click" becomes "began ended click".
        const std::string expected = c.phase == T::BEGAN ? c.expectedFirst : std::string("began ") + c.expectedFirst;
        EXPECT_EQ(got, expected) << c.name;
        // The replacement is never given this name, so a null result shows that the original is
        // gone in the replaced rows too.
        EXPECT_EQ(scene->getChildByName("btn"), nullptr) << c.name;
        if (replacement) {
            uitest::Recorder rec;
            rec.hook(replacement);
            tap(kIn);
            EXPECT_EQ(rec.joined(), "began ended click") << c.name;
        }
        scene->removeAllChildren();
    }
}

// A tap reports the touch's end first and the new state second, while setSelected changes the
// state silently.
TEST_F(WidgetTouchTest, CheckBoxTogglesOnReleaseAndFiresNothingWhenSetFromCode) {
    CheckBox* box = placed(CheckBox::create(), Vec2(50, 50), Size(40, 40));
    scene->addChild(box);
    std::vector<std::string> events;
    box->addTouchEventListener([&](Ref*, Widget::TouchEventType t) {
        if (t == Widget::TouchEventType::ENDED) events.push_back("ended");
    });
    box->addEventListener([&](Ref* sender, CheckBox::EventType t) {
        EXPECT_EQ(sender, box);
        events.push_back(t == CheckBox::EventType::SELECTED ? "selected" : "unselected");
    });

    tap(kIn);
    EXPECT_TRUE(box->isSelected());
    tap(kIn);
    EXPECT_FALSE(box->isSelected());
    down(kIn);
    up(kOut);  // released outside: no toggle
    EXPECT_FALSE(box->isSelected());
    // Two taps give two pairs; the release outside adds neither word.
    EXPECT_EQ(events, (std::vector<std::string>{"ended", "selected", "ended", "unselected"}));

    events.clear();
    box->setSelected(true);
    box->setSelected(false);
    // Leaves the box selected, so a toggle by the tap on the disabled box below would show as
    // unselected.
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(events.empty());

    box->setEnabled(false);
    tap(kIn);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(events.empty());
}

// A solid background alone does not block touches: the panel in front lets the button click until
// touch is enabled on it.
TEST_F(WidgetTouchTest, FullScreenPanelPassesTouchesOnlyWhenNotTouchEnabled) {
    Button* b = placed(Button::create(), Vec2(50, 50), Size(40, 40));
    scene->addChild(b);
    uitest::Recorder rec;
    rec.hook(b);
    Layout* panel = Layout::create();
    panel->setContentSize(Size(200, 200));
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    scene->addChild(panel, 10);  // over the button

    tap(kIn);
    EXPECT_EQ(rec.joined(), "began ended click");

    rec.events.clear();
    panel->setTouchEnabled(true);
    tap(kIn);
    EXPECT_EQ(rec.joined(), "");
}

TEST_F(WidgetTouchTest, SliderFollowsTheTouchAndReportsChangesMadeByIt) {
    // The track is 100 wide from x = 0 and the starting maximum is 100, so a touch's x equals the
    // percent it sets; y = 60 is the middle of its height.
    Slider* s = placed(Slider::create(), Vec2(0, 50), Size(100, 20));
    scene->addChild(s);
    std::vector<std::string> events;
    s->addEventListener([&](Ref*, Slider::EventType t) {
        static const char* names[] = {"changed", "down", "up", "cancel"};
        // Reads the value at the moment of the callback, so "down:0" followed by "changed:53"
        // shows that the press is reported before the value moves.
        events.push_back(std::string(names[int(t)]) + ":" + std::to_string(s->getPercent()));
    });

    tap(Vec2(53, 60));
    EXPECT_EQ(events, (std::vector<std::string>{"down:0", "changed:53", "up:53"}));

    events.clear();
    down(Vec2(53, 60));   // same value: no change reported
    move(Vec2(80, 60));
    move(Vec2(250, 60));  // past the end: clamped
    cancel(Vec2(250, 60));
    // The cancel keeps the value reached, 100, and does not go back to the 53 held at the press.
    EXPECT_EQ(events, (std::vector<std::string>{"down:53", "changed:80", "changed:100", "cancel:100"}));

    events.clear();
    s->setPercent(10);
    EXPECT_EQ(s->getPercent(), 10);
    // Values set from code are clamped to the range as well, 150 to 100 and -3 to 0, and fire no
    // event.
    s->setPercent(150);
    EXPECT_EQ(s->getPercent(), 100);
    s->setPercent(-3);
    EXPECT_EQ(s->getPercent(), 0);
    EXPECT_TRUE(events.empty());

    s->setMaxPercent(200);
    // x = 25 is a quarter of the track, and a quarter of the new maximum of 200 is 50.
    tap(Vec2(25, 60));
    EXPECT_EQ(s->getPercent(), 50);
}

TEST_F(WidgetTouchTest, HandlersKeepTheirStateAndMayReplaceThemselves) {
    Button* b = placed(Button::create(), Vec2(50, 50), Size(40, 40));
    scene->addChild(b);
    std::vector<std::string> calls;
    // The counter lives inside the closure, so reaching "count 2" needs the same stored handler to
    // be run on both taps; a fresh copy for each call would say "count 1" twice.
    b->addClickEventListener([&calls, n = 0](Ref*) mutable { calls.push_back("count " + std::to_string(++n)); });
    tap(kIn);
    tap(kIn);
    b->addClickEventListener([&calls, b](Ref*) {
        calls.push_back("first");
        // Replaced while it runs: the rest of this call still runs on the old handler.
        b->addClickEventListener([&calls](Ref*) { calls.push_back("second"); });
        // Uses the old closure's own capture after the replacement, so the button must keep that
        // closure alive until the call returns.
        calls.push_back("first again");
    });
    tap(kIn);
    tap(kIn);
    // No "count 3" appears, because setting a click listener replaces the previous one; "second"
    // comes only with the next tap.
    EXPECT_EQ(calls, (std::vector<std::string>{"count 1", "count 2", "first", "first again", "second"}));
}
