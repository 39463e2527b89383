// What the game logics post, as one table of (logic, action) → events with their names, each
// carrying the tool; the record itself.
#include "../runtimelibs/CanvasFixture.h"

using namespace canvastest;

// A plain TEST with no canvas fixture, since the record needs neither a director nor pictures.
TEST(LogicDataRecord, StartsWithNoToolAndNoName) {
    LogicData data;
    EXPECT_EQ(data.tool, nullptr);
    EXPECT_TRUE(data.name.empty());
}

class GameLogicEventsTest : public CanvasFixture {
public:
    // The order matters: the pictures exist before a logic asks for them, and the listeners join
    // after the painters' presses, so toolsSeen starts empty.
    void SetUp() override {
        CanvasFixture::SetUp();
        png("makeup/lash/1/1.png", kRed);
        png("ui/guitar/color_material/1.png", kBlue);
        // Canvases on both bones, for the erasers to rub.
        for (const char* boneName : {"a", "b"}) {
            // These painters only prepare the bones. They are not under test, and nothing of
            // theirs is checked.
            auto* painter = logic<OperateLogic>("Logic_1", bean(boneName));
            painter->touchDown(Vec2());
        }
        // All four event names are heard, so a post under an unexpected name shows up as an extra
        // tool.
        for (const char* name : {LogicEvents::kBegin, LogicEvents::kMove, LogicEvents::kDone, LogicEvents::kClick})
            listeners.push_back(director->getEventDispatcher()->addCustomEventListener(
                name, [this](engine::EventCustom* e) {
                    // Only the tool pointer is kept, not the record, so nothing here relies on the
                    // record outliving the dispatch.
                    toolsSeen.push_back(static_cast<LogicData*>(e->getUserData())->tool);
                }));
        // Drops whatever the set-up itself posted.
        events.clear();
    }
    // One entry for each post heard, in order, to be held against the events list.
    std::vector<Tool*> toolsSeen;
};

// Each row runs one logic through press, move, release and click, and each action has its own
// expected list. Many rows expect silence, which is checked as strictly as a post.
TEST_F(GameLogicEventsTest, EachActionPostsItsEventsWithTheBeansBoneText) {
    struct Row {
        const char* logic;
        const char* bones;
        const char* folder;
        std::vector<std::string> down, move, up, click;
    };
    const std::vector<std::string> none;
    // For a braced list the whole text is the name, posted once and not once per bone: "{a,b}"
    // gives a single "logic_begin {a,b}". The "{a,nose}" row shows the text is passed on unchanged
    // although the set-up gives nose no canvas.
    const Row rows[] = {
        {"MyLogic_4", "a", "lips", none, none, none, none},
        {"Logic_10_Type", "a", "lash", none, none, none, none},
        {"MyLogic_6", "a", "", none, none, none, none},
        {"MyLogic_4_s", "a", "lips", none, none, none, none},
        {"MyLogic_4_s_alpha", "a", "lips", none, none, none, none},
        {"MyLogic_e1", "a", "x.png", none, none, none, none},
        // The foam family; the rectangle logics' hits are told in their own tests.
        {"MyLogic_1", "a", "x.png", none, none, {"logic_done a"}, none},
        {"MyLogic_5", "a", "x.png", none, none, {"logic_done a"}, none},
        {"MyLogic_2", "a", "x.png", {"logic_begin a"}, none, {"logic_done a"}, none},
        {"MyLogic_e4", "a", "x.png", none, none, none, none},
        {"MyLogic_e8", "a", "", none, none, none, none},
        {"MyLogic_11", "{a,b}", "", {"logic_begin {a,b}"}, none, {"logic_done {a,b}"}, none},
        {"Logic_11_Remover", "{a,b}", "", {"logic_begin {a,b}"}, none, {"logic_done {a,b}"}, none},
        {"MyLogic_11", "{a,nose}", "", {"logic_begin {a,nose}"}, none, {"logic_done {a,nose}"}, none},
    };
    Tool* tool = makeTool("t", Vec2(300, 400), false);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.logic) + " " + row.bones);
        auto* made = logic<OperateLogic>(row.logic, bean(row.bones, row.folder));
        ASSERT_NE(made, nullptr);
        // The tool must be set before the first action, because each event is expected to carry
        // it.
        made->setToolAndNode(tool, scene);
        // The actions run in this order on one object, so the release follows a real press. The
        // pointers lead into the row, which outlives the inner loop.
        const std::pair<std::function<void()>, const std::vector<std::string>*> actions[] = {
            {[&] { made->touchDown(onA(8, 20)); }, &row.down},
            {[&] { made->touchMove(onA(8, 20), onB(56, 20)); }, &row.move},
            {[&] { made->touchEnd(onB(56, 20)); }, &row.up},
            {[&] { made->touchClick(onA(8, 20)); }, &row.click},
        };
        for (const auto& [act, expected] : actions) {
            // Both lists are emptied before each action, so a post counts for the action that
            // caused it.
            events.clear();
            toolsSeen.clear();
            act();
            EXPECT_EQ(events, *expected);
            // The parentheses build as many copies of the tool as there are expected events: one
            // for {"logic_done a"}, an empty list for none.
            EXPECT_EQ(toolsSeen, std::vector<Tool*>(expected->size(), tool));
        }
    }
}
