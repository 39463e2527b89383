// The reporting logic: which logic events a press and a tap post, with which tool and name.
#include "LogicData.h"
#include "LogicEvents.h"
#include "Logic_7.h"
#include "ToolFixture.h"

using engine::Vec2;

// Records which logic events a tool with Logic_7 posts while touches are played through the input.
// Each listener appends the event name and the data's name to one shared list, and checks that the
// data points at the tool. The cases then compare that list, order included, with the expected
// one.
class Logic7Test : public ToolFixture {
protected:
    void SetUp() override {
        // The base comes first, since the tool, the manager and the director used below belong to
        // it.
        ToolFixture::SetUp();
        tool = makeTool("sponge", Vec2(100, 100), false);
        tool->setLogicCode(manager->addLogic("Logic_7"));
        ToolBean bean;
        bean.boneName = "{face,cheek_l}";
        tool->setLogicData(bean);
        manager->registerTool(tool);
        for (const char* name : {LogicEvents::kBegin, LogicEvents::kMove, LogicEvents::kDone, LogicEvents::kClick}) {
            // The name is captured by value because the lambda outlives the loop variable.
            listeners.push_back(director->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::EventCustom* e) {
                    // The cast is unchecked, so only events that carry a LogicData may be added to
                    // the loop above.
                    auto* data = static_cast<LogicData*>(e->getUserData());
                    EXPECT_EQ(data->tool, tool);
                    events.push_back(std::string(name) + " " + data->name);
                }));
        }
    }
    void TearDown() override {
        // The listeners capture this test object, so they are removed before the base is torn
        // down.
        for (auto* l : listeners) director->getEventDispatcher()->removeEventListener(l);
        ToolFixture::TearDown();
    }
    Tool* tool = nullptr;
    std::vector<engine::EventListenerCustom*> listeners;
    std::vector<std::string> events;
};

TEST_F(Logic7Test, IsRegisteredAndTheToolHoldsOne) {
    EXPECT_NE(dynamic_cast<Logic_7*>(tool->getLogic()), nullptr);
    EXPECT_NE(RuntimeFactory::getInstance()->getRuntimeByName<Logic_7>("Logic_7"), nullptr);
}

TEST_F(Logic7Test, PressAndTapSequences) {
    struct Case {
        const char* name;
        std::function<void(Logic7Test*)> play;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a held press",
         [](Logic7Test* t) {
             t->input()->touchBegan(1, Vec2(100, 100));
             t->wait(0.35f);
             t->input()->touchMoved(1, Vec2(104, 100));
             t->input()->touchMoved(1, Vec2(108, 100));
             t->input()->touchEnded(1, Vec2(108, 100));
         },
         {"logic_begin {face,cheek_l}", "logic_move {face,cheek_l}", "logic_move {face,cheek_l}",
          "logic_done {face,cheek_l}"}},
        {"a drag",
         [](Logic7Test* t) {
             // There is no wait here: the first 15 units of travel start the use, and only the
             // next 15 are reported as a move.
             t->input()->touchBegan(1, Vec2(100, 100));
             t->input()->touchMoved(1, Vec2(115, 100));  // starts, does not move
             t->input()->touchMoved(1, Vec2(130, 100));
             t->input()->touchEnded(1, Vec2(130, 100));
         },
         {"logic_begin {face,cheek_l}", "logic_move {face,cheek_l}", "logic_done {face,cheek_l}"}},
        {"a tap",
         [](Logic7Test* t) {
             t->input()->touchBegan(1, Vec2(100, 100));
             t->input()->touchEnded(1, Vec2(100, 100));
         },
         {"logic_click {face,cheek_l}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        c.play(this);
        // Longer than the 0.35 s hold, so an event posted late, for example after the tap, would
        // still be caught as a surplus entry.
        wait(0.5f);
        EXPECT_EQ(events, c.expected);
    }
}
