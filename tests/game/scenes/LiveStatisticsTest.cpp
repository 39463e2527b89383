// The concert's statistics panel on a small layout of its own (five stars, six rows, the totals,
// an entrance per star count and "standby") over the game's shared assets: stars and praise by
// the finished tasks, the rows and totals from the module maps, the level's fans paid once, the
// next cycle started, OK back to the map, and the show ending only once.
#include <algorithm>
#include <string>

#include "../startup/StartupFixture.h"
#include "GameData.h"
#include "IRCManager.h"
#include "LiveScene.h"
#include "LvManager.h"
#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "TodoManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/base/EngineThread.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/events/TouchInput.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using engine::Color4B;

namespace {

// The order is that of the panel's rows: row 1 is index 0. The same names are the keys of both
// GameData maps and the task names in the table.
const char* const kModules[] = {"HairDesignScene", "MakeUpScene", "DressUpScene", "GuitarDiyScene", "StageScene"};

// Builds the panel by joining strings, as the stars, rows and entrances differ only in their
// numbers. The rows repeat the names "fans" and "fans_LoadingBar", so a test has to search inside
// one row's node to reach the right ones.
std::string statisticsLayout() {
    std::string children =
        R"({"kind": "Sprite", "name": "praise", "texture": "stats/praise.png", "position": [320, 820]},)"
        R"({"kind": "Button", "name": "btn_ok", "normal": "stats/ok.png", "position": [320, 120]},)"
        R"({"kind": "Text", "name": "fans_q", "text": "?", "position": [200, 200]},)"
        R"({"kind": "Text", "name": "concert_q", "text": "?", "position": [440, 200]})";
    // The stars stand 80 points apart, from x 160 for the first to 480 for the fifth.
    for (int n = 1; n <= 5; ++n)
        children += R"(,{"kind": "Sprite", "name": "star_)" + std::to_string(n) + R"(", "texture": "stats/star.png", "position": [)" +
                    std::to_string(80 + n * 80) + ", 720]}";
    // Rows go down in steps of 70, from y 580 for row 1 to 230 for row 6.
    for (int row = 1; row <= 6; ++row) {
        children += R"(,{"kind": "Node", "name": "module_)" + std::to_string(row) + R"(", "size": [500, 60], "position": [70, )" +
                    std::to_string(650 - row * 70) + R"(], "children": [
          {"kind": "LoadingBar", "name": "fans_LoadingBar", "texture": "stats/bar.png", "position": [200, 30]},
          {"kind": "Text", "name": "fans", "text": "?", "position": [440, 30]})";
        // The last row belongs to the player's level and has the two extra pictures.
        if (row == 6)
            children += R"(,{"kind": "Sprite", "name": "module6_icon", "texture": "stats/level.png", "position": [30, 30]},
          {"kind": "Sprite", "name": "module6_bg", "texture": "stats/level.png", "position": [30, 30]})";
        children += "]}";
    }
    std::string animations;
    // Each entrance has ten frames of its own, in_1 from 10 to 19 up to in_5 from 50 to 59. No two
    // animations share a range, which is what lets playing name one by its first and last frame.
    for (int n = 1; n <= 5; ++n)
        animations += R"({"name": "in_)" + std::to_string(n) + R"(", "start": )" + std::to_string(n * 10) +
                      R"(, "end": )" + std::to_string(n * 10 + 9) + "},";
    // Comes last without a comma and so closes the list, as each entry from the loop ends with
    // one.
    animations += R"({"name": "standby", "start": 60, "end": 79})";
    return R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "statistics", "size": [640, 960], "children": [)" +
           children + R"(]},
  "timeline": {"frameRate": 60, "duration": 80, "animations": [)" +
           animations + R"(], "tracks": []}})";
}

// The concert layer with the module base only (an empty layout and the fans counter): the panel
// needs nothing of the stage, the band or the clock, and none of them runs here.
class PanelHost : public LiveScene {
public:
    // Gives an autoreleased layer, or null when the small host layout cannot be loaded.
    static PanelHost* create() {
        auto* layer = new PanelHost();
        if (layer->init()) return static_cast<PanelHost*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
    // The qualified call goes to the base below LiveScene and skips LiveScene's own setup. The
    // three overrides that follow do the same for entering and leaving, and they belong together:
    // running just one half of LiveScene's steps would act on parts that were never made.
    bool init() override { return GuitarGameBaseLayer::initWithCSBFile("res/host.csb"); }
    void onEnter() override { GuitarGameBaseLayer::onEnter(); }
    void onEnterTransitionDidFinish() override { GuitarGameBaseLayer::onEnterTransitionDidFinish(); }
    void onExit() override { GuitarGameBaseLayer::onExit(); }
    engine::editor::ActionTimeline* timeline() const { return _statisticsTimeline.get(); }
};

// Prepares tasks, levels, fans and pictures with known numbers, so that the panel's figures can be
// worked out by hand. These managers are singletons, and TearDown clears what a test leaves in
// them.
class LiveStatisticsTest : public StartupFixture {
protected:
    void SetUp() override {
        SetUpView(640, 960);
        rigFramework::DESIGN_SIZE = engine::Size(640, 960);
        rigFramework::SCREEN_SIZE = engine::Size(640, 960);
        rigFramework::DESIGN_OFFSET = engine::Size::ZERO;
        const std::string shared = BS_ASSET_TREE;
        // The shared tree serves what this fixture does not write itself.
        engine::FileUtils::getInstance()->setSearchPaths({shared + "/", shared + "/res/"});
        QVAudioUtil::destroyInstance();
        SceneManager::getInstance()->reset();
        // Starts as the concert scene, so that the change to the map after OK can be seen.
        SceneEnter::getInstance()->setCurrentType(SceneEnter::LIVE);
        SceneEnter::getInstance()->setCounter(1);
        writeText("res/host.csb", R"({"format": "bandstyle-layout", "root": {"kind": "Node", "size": [640, 960]}})");
        writeText(LiveScene::kStatisticsLayout, statisticsLayout());
        for (const char* picture : {"stats/praise.png", "stats/ok.png", "stats/star.png", "stats/bar.png", "stats/level.png"})
            writeSolidPng(picture, 40, 20, Color4B(250, 200, 0, 255));
        writeSolidPng("res/assets_ld/live/statistics/Perfect.png", 90, 30, Color4B(255, 80, 160, 255));
        // One icon per level from 0 to 3, matching the levels the table below can give.
        for (int level = 0; level <= 3; ++level)
            writeSolidPng("res/assets_ld/live/statistics/module6_" + std::to_string(level) + ".png", 20 + level, 20,
                          Color4B(80, 160, 255, 255));
        writeText("particle/pop_up.plist", R"({"maxParticles": 4, "duration": 0.05, "emissionRate": 80, "life": 0.2})");
        // Six tasks, one more than the stars.
        std::string tasks = "taskName,taskInitStatus,taskDescription\r\n";
        // The tasks are listed in row order with LiveScene last, so finishing the first five
        // leaves just that one open.
        for (const char* module : kModules) tasks += std::string(module) + ",1,task\r\n";
        tasks += "LiveScene,1,task\r\n";
        writeText(TodoManager::kTableFile, tasks);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        // Level 0 below 50 fans, then 1, 2, 3; the fans a level pays are the next row's.
        writeText(LvManager::kTableFile,
                  "level,upgradeFansNumber,obtainFansNumber,achievementName\r\n"
                  "1,50,100,a\r\n2,200,200,b\r\n3,500,300,c\r\n");
        // Loaded after the table is written, and before any panel asks for the level.
        LvManager::getInstance()->loadTable(LvManager::kTableFile);
        // A fixed result makes the random share of the fans a constant 10, which appears in each
        // expected sum.
        NodeHelper::getInstance()->setRandomSource([] { return 9; });  // the random 1 to 50 is 10
        GameData::getInstance()->toolUseCounts.clear();
        GameData::getInstance()->moduleProgress.clear();
        scene = runScene();
    }
    void TearDown() override {
        director->reset();
        engine::EngineThread::clear();
        SceneManager::getInstance()->reset();
        NodeHelper::getInstance()->setRandomSource(nullptr);
        GameData::getInstance()->toolUseCounts.clear();
        GameData::getInstance()->moduleProgress.clear();
        // Takes the fans paid during the test away again, since the balance decides the level of
        // the next one.
        IRCManager::getInstance()->clearDatas();
        QVAudioUtil::destroyInstance();
        StartupFixture::TearDown();
    }
    PanelHost* enter() {
        // The result can be null, so callers assert it before use.
        PanelHost* layer = PanelHost::create();
        if (layer) scene->addChild(layer);
        frames(2);
        return layer;
    }
    // The panel built, its entrance played to the end and the flying star arrived.
    PanelHost* showPanel() {
        // The 90 frames are 1.5 s at 60 fps, long enough for the payment and the sounds as well.
        PanelHost* layer = enter();
        if (!layer) return nullptr;
        layer->showWellDone();
        frames(90);
        return layer;
    }
    void finishTasks(int n) {
        // Starts from a fresh list, then marks the first n tasks in table order. The counter
        // advances on each task, finished or not, so an n above the number of tasks simply
        // finishes them all.
        TodoManager::getInstance()->resetTodoList();
        int done = 0;
        for (TodoManager::Task* task : TodoManager::getInstance()->getTodoList())
            if (done++ < n) TodoManager::getInstance()->setTaskFinishedWithName(task->name, true);
    }
    static int balance() { return IRCManager::getInstance()->getTotalVGC(); }
    // The balance can only be changed by adding, so the difference is added. Going from 110 to 60
    // adds -50.
    static void setBalance(int b) { IRCManager::getInstance()->addVGC(b - balance()); }
    // Gives null when the name is absent or the node is not of the wanted type, so a check against
    // null covers both.
    template <typename T>
    static T* view(engine::Node* root, const std::string& name) {
        return NodeHelper::getInstance()->findViewByName<T>(root, name);
    }
    static std::string text(engine::Node* root, const std::string& name) {
        engine::ui::Text* t = view<engine::ui::Text>(root, name);
        return t ? t->getString() : "<none>";
    }
    static int visibleStars(engine::Node* panel) {
        // Adds the visibility flags as 0 or 1. All five stars have to exist in the panel.
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += view<engine::Node>(panel, "star_" + std::to_string(i))->isVisible();
        return n;
    }
    // The layout animation whose frames the timeline plays (or played last).
    static std::string playing(engine::editor::ActionTimeline* t) {
        if (!t) return "<none>";
        for (const auto& info : t->getAnimationInfos())
            if (info.startIndex == t->getStartFrame() && info.endIndex == t->getEndFrame()) return info.name;
        return "";
    }
    static bool shows(engine::Node* sprite, const std::string& picture) {
        // The texture cache gives one object per file, so equal pointers mean the same picture. A
        // node that is not a sprite shows nothing.
        auto* s = dynamic_cast<engine::Sprite*>(sprite);
        return s && s->getTexture() == engine::TextureCache::getInstance()->addImage(picture);
    }
    static int panelsOn(PanelHost* layer) {
        // Counts by the root name given in the layout. A panel that was built twice would make it
        // 2.
        int n = 0;
        for (engine::Node* child : layer->getUILayer()->getChildren()) n += child->getName() == "statistics";
        return n;
    }
    static int effects(const std::string& path) {
        // Needs the whole path to match and counts from the last clearCalls.
        int n = 0;
        for (const engine::AudioCall& call : engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->calls())
            n += call.kind == engine::AudioCallKind::PlayEffect && call.path == path;
        return n;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(LiveStatisticsTest, StarsPraiseAndEntranceByTheFinishedTasks) {
    // The stars follow the finished tasks but stay between 1 and 5: none finished still gives one,
    // and six give five. The better praise picture starts at four.
    const struct {
        int finished;
        int stars;
        bool perfect;
    } cases[] = {{0, 1, false}, {1, 1, false}, {2, 2, false}, {3, 3, false},
                 {4, 4, true},  {5, 5, true},  {6, 5, true}};
    // Keeps counting over all cases, because the number of concerts is stored and not reset when a
    // layer goes.
    int concerts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finished);
        // Needed for each case, since showing the panel starts a new task list.
        finishTasks(c.finished);
        ASSERT_EQ(TodoManager::getInstance()->getFinishedTaskNumber(), c.finished);
        PanelHost* layer = enter();
        ASSERT_NE(layer, nullptr);
        layer->showWellDone();
        engine::Node* panel = layer->getStatisticsPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panelsOn(layer), 1);
        EXPECT_EQ(panel->getLocalZOrder(), LiveScene::kPanelZOrder);
        EXPECT_EQ(panel->getContentSize(), engine::Director::getInstance()->getVisibleSize());
        EXPECT_EQ(visibleStars(panel), c.stars);
        // With the count checked above, this shows that the visible stars are the first ones and
        // not just the right number.
        for (int i = 1; i <= c.stars; ++i) EXPECT_TRUE(view<engine::Node>(panel, "star_" + std::to_string(i))->isVisible());
        EXPECT_EQ(shows(view<engine::Node>(panel, "praise"), "res/assets_ld/live/statistics/Perfect.png"), c.perfect);
        EXPECT_EQ(shows(view<engine::Node>(panel, "praise"), "stats/praise.png"), !c.perfect);
        // The entrance runs once and is chosen by the stars, not by the tasks. Six tasks therefore
        // play in_5.
        EXPECT_EQ(playing(layer->timeline()), "in_" + std::to_string(c.stars));
        EXPECT_FALSE(layer->timeline()->isLooping());
        frames(20);  // past the entrance's ten frames
        EXPECT_EQ(playing(layer->timeline()), "standby");
        EXPECT_TRUE(layer->timeline()->isLooping());
        EXPECT_EQ(text(panel, "concert_q"), std::to_string(++concerts)) << "the raised live count";
        layer->removeFromParent();
    }
    EXPECT_FALSE(engine::log::capturedContains("in_6"));
    // Destroying the store and asking again reads the value from disk, so a number kept only in
    // memory would fail. Seven cases leave it at 7.
    engine::UserDefault::destroyInstance();  // flushed: a fresh store reads it from the file
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(LiveScene::kLiveNumberKey, 0), concerts);
}

TEST_F(LiveStatisticsTest, RowsTotalsAndTheLevelsFansPaid) {
    const struct {
        const char* name;
        // A count gives both figures of a row: ten fans per use, and the ratio cut to a whole
        // percentage. One use is 1 / 6, so the bar shows 16 and the text 10; five uses give 83 and
        // 50.
        std::vector<std::pair<int, int>> counts;  // (row, count) with the module's ratio count / 6
        int balance;
        std::vector<int> bars;  // rows 1 to 5
        std::vector<std::string> texts;
        // The level comes from the balance before the payment. A balance of 60 is past the first
        // 50, so it is level 1, which pays 200 plus the fixed 10. At 600 the last row is passed,
        // nothing follows it, and just the 10 remain.
        int level, levelFans;
    } cases[] = {
        {"first concert, nothing visited", {}, 0, {0, 0, 0, 0, 0}, {"0", "0", "0", "0", "0"}, 0, 100 + 10},
        {"a sixth of the hair salon", {{1, 1}}, 60, {16, 0, 0, 0, 0}, {"10", "0", "0", "0", "0"}, 1, 200 + 10},
        {"every stage category", {{5, 6}}, 60, {0, 0, 0, 0, 100}, {"0", "0", "0", "0", "60"}, 1, 200 + 10},
        // 116 % is shown full.
        {"the stage twice in a cycle", {{5, 7}}, 250, {0, 0, 0, 0, 100}, {"0", "0", "0", "0", "70"}, 2, 300 + 10},
        {"every module", {{1, 3}, {2, 2}, {3, 4}, {4, 5}, {5, 1}}, 600, {50, 33, 66, 83, 16},
         {"30", "20", "40", "50", "10"}, 3, 0 + 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameData* data = GameData::getInstance();
        int total = 0;
        // Only the visited modules get an entry, so the other rows show what the panel makes of an
        // absent key. Entries of an earlier case are gone, as its panel cleared both maps.
        for (auto [row, count] : c.counts) {
            data->toolUseCounts[kModules[row - 1]] = count;
            data->moduleProgress[kModules[row - 1]] = float(count) / 6.f;
            total += count * 10;
        }
        // Set before the panel is shown, as this is what decides the level.
        setBalance(c.balance);
        engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->clearCalls();
        PanelHost* layer = showPanel();
        ASSERT_NE(layer, nullptr);
        engine::Node* panel = layer->getStatisticsPanel();
        ASSERT_NE(panel, nullptr);
        for (int row = 1; row <= 5; ++row) {
            engine::Node* node = view<engine::Node>(panel, "module_" + std::to_string(row));
            EXPECT_EQ(view<engine::ui::LoadingBar>(node, "fans_LoadingBar")->getPercent(), c.bars[row - 1]) << row;
            EXPECT_EQ(text(node, "fans"), c.texts[row - 1]) << row;
        }
        engine::Node* levelRow = view<engine::Node>(panel, "module_6");
        // The level's bar is full at every level, unlike the bars of the modules.
        EXPECT_EQ(view<engine::ui::LoadingBar>(levelRow, "fans_LoadingBar")->getPercent(), 100);
        EXPECT_EQ(text(levelRow, "fans"), std::to_string(c.levelFans));
        EXPECT_TRUE(shows(view<engine::Node>(panel, "module6_icon"),
                          "res/assets_ld/live/statistics/module6_" + std::to_string(c.level) + ".png"));
        // The background picture is hidden at level 0 and appears from level 1 on.
        EXPECT_EQ(view<engine::Node>(panel, "module6_bg")->isVisible(), c.level >= 1);
        // The total shown includes the modules' fans, the payment checked next does not. For one
        // use of the hair salon the panel shows 10 + 210 = 220, while the balance goes from 60 to
        // 270.
        EXPECT_EQ(text(panel, "fans_q"), std::to_string(total + c.levelFans));
        EXPECT_EQ(balance(), c.balance + c.levelFans) << "only the level's fans are paid";
        EXPECT_EQ(effects("sounds/ui/show_score.mp3"), 1);
        EXPECT_EQ(effects("sounds/ui/pop_up_window.mp3"), 1);
        layer->removeFromParent();
    }
}

// Showing the panel closes the cycle by itself, without a press of OK: tasks and module maps are
// reset, while the paid fans and the concert count carry over.
TEST_F(LiveStatisticsTest, ThePanelStartsTheNextCycle) {
    finishTasks(3);
    GameData::getInstance()->toolUseCounts["StageScene"] = 6;
    GameData::getInstance()->moduleProgress["StageScene"] = 1.f;
    PanelHost* first = showPanel();
    ASSERT_NE(first, nullptr);
    // Six uses give 60, and level 0 pays 100 + 10.
    EXPECT_EQ(text(first->getStatisticsPanel(), "fans_q"), std::to_string(60 + 110));
    EXPECT_EQ(TodoManager::getInstance()->getFinishedTaskNumber(), 0);
    // The tasks are open again but still there, all six of them.
    EXPECT_EQ(TodoManager::getInstance()->getTodoList().size(), 6u);
    EXPECT_TRUE(GameData::getInstance()->toolUseCounts.empty());
    EXPECT_TRUE(GameData::getInstance()->moduleProgress.empty());
    // Leaving keeps all of it; the next concert counts from empty maps.
    first->removeFromParent();
    PanelHost* second = showPanel();
    ASSERT_NE(second, nullptr);
    engine::Node* panel = second->getStatisticsPanel();
    EXPECT_EQ(text(view<engine::Node>(panel, "module_5"), "fans"), "0");
    EXPECT_EQ(text(panel, "fans_q"), "210") << "the level fans alone: 110 paid put the player on level 1";
    EXPECT_EQ(text(panel, "concert_q"), "2");
    // No task has been finished in the new cycle, which gives the minimum of one star.
    EXPECT_EQ(visibleStars(panel), 1);
}

TEST_F(LiveStatisticsTest, TheShowEndsOnceAndOkLeavesForTheMap) {
    PanelHost* layer = enter();
    ASSERT_NE(layer, nullptr);
    layer->showWellDone();
    engine::Node* panel = layer->getStatisticsPanel();
    ASSERT_NE(panel, nullptr);
    // The clock's end and the button both end the show: the second end adds nothing.
    layer->showWellDone();
    frames(90);
    // Still the first panel object, so the second call neither replaced it nor stacked another on
    // top.
    EXPECT_EQ(layer->getStatisticsPanel(), panel);
    EXPECT_EQ(panelsOn(layer), 1);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(LiveScene::kLiveNumberKey, 0), 1);
    // Level 0 pays 100 + 10 once. A second payment would show here.
    EXPECT_EQ(balance(), 110);
    EXPECT_EQ(effects("sounds/ui/pop_up_window.mp3"), 1);

    auto* ok = view<engine::ui::Button>(panel, "btn_ok");
    ASSERT_NE(ok, nullptr);
    // Only a completed click may leave, so the other touch phases have to leave the panel
    // standing.
    for (auto phase : {engine::ui::Widget::TouchEventType::BEGAN, engine::ui::Widget::TouchEventType::MOVED,
                       engine::ui::Widget::TouchEventType::CANCELED}) {
        layer->onWellDoneBtnClicked(ok, phase);
        EXPECT_EQ(panelsOn(layer), 1);
    }
    EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::LIVE);
    // A real tap on OK.
    const engine::Vec2 at = ok->getParent()->convertToWorldSpace(ok->getPosition());
    director->getTouchInput()->touchBegan(1, at);
    director->getTouchInput()->touchEnded(1, at);
    frames(1);
    EXPECT_EQ(panelsOn(layer), 0);
    EXPECT_EQ(layer->getStatisticsPanel(), nullptr);
    EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::MAP);
    EXPECT_EQ(effects("sounds/ui/bt_common.mp3"), 1);
    // After OK there is no panel left that could block a second one, so the layer has to remember
    // by itself that the show is over.
    layer->showWellDone();
    EXPECT_EQ(layer->getStatisticsPanel(), nullptr) << "no panel after OK either";
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(LiveScene::kLiveNumberKey, 0), 1);
}

// The bookkeeping must not depend on the picture: without a panel the concert is still counted,
// the 110 fans are paid and the tasks start again.
TEST_F(LiveStatisticsTest, WithABrokenLayoutTheShowIsStillCountedAndPaid) {
    writeText(LiveScene::kStatisticsLayout, "not a layout");
    finishTasks(2);
    // The host layer has a layout of its own, so it is still created and the broken one matters
    // only once the panel is built.
    PanelHost* layer = enter();
    ASSERT_NE(layer, nullptr);
    engine::log::clearCaptured();
    layer->showWellDone();
    frames(90);
    EXPECT_EQ(layer->getStatisticsPanel(), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("no statistics panel"));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(LiveScene::kLiveNumberKey, 0), 1);
    EXPECT_EQ(balance(), 110);
    EXPECT_EQ(TodoManager::getInstance()->getFinishedTaskNumber(), 0);
    EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::LIVE) << "the map button is the way on";
}

TEST_F(LiveStatisticsTest, OnTheGamesOwnPanel) {
    // Points the lookups at the game's own tree, so the panel comes from there and not from the
    // small layout SetUp wrote. It has to happen before the layer is made.
    engine::FileUtils::getInstance()->setResourceRoot(BS_ASSET_TREE);
    engine::FileUtils::getInstance()->setSearchPaths({"ui/", "res/"});
    // Four finished tasks give four stars and the better praise, leaving one star unlit for the
    // pixel check at the end.
    finishTasks(4);
    GameData::getInstance()->toolUseCounts["StageScene"] = 6;
    GameData::getInstance()->moduleProgress["StageScene"] = 1.f;
    engine::log::clearCaptured();
    PanelHost* layer = enter();
    ASSERT_NE(layer, nullptr);
    layer->showWellDone();
    engine::Node* panel = layer->getStatisticsPanel();
    ASSERT_NE(panel, nullptr);
    // Looked up with their types, so a node that kept its name but became another kind fails as
    // well.
    for (const char* name : {"praise", "star_1", "star_2", "star_3", "star_4", "star_5", "module6_icon", "module6_bg"})
        EXPECT_NE(view<engine::Sprite>(panel, name), nullptr) << name;
    for (const char* name : {"fans_q", "concert_q"}) EXPECT_NE(view<engine::ui::Text>(panel, name), nullptr) << name;
    EXPECT_NE(view<engine::ui::Button>(panel, "btn_ok"), nullptr);
    for (int row = 1; row <= 6; ++row) {
        engine::Node* node = view<engine::Node>(panel, "module_" + std::to_string(row));
        ASSERT_NE(node, nullptr) << row;
        EXPECT_NE(view<engine::ui::LoadingBar>(node, "fans_LoadingBar"), nullptr) << row;
        EXPECT_NE(view<engine::ui::Text>(node, "fans"), nullptr) << row;
    }
    EXPECT_TRUE(shows(view<engine::Node>(panel, "praise"), "res/assets_ld/live/statistics/Perfect.png"));
    // The balance is still 0 at this point, hence the icon of level 0.
    EXPECT_TRUE(shows(view<engine::Node>(panel, "module6_icon"), "res/assets_ld/live/statistics/module6_0.png"));
    EXPECT_EQ(playing(layer->timeline()), "in_4");
    frames(150);  // the entrance, then "standby"
    EXPECT_EQ(playing(layer->timeline()), "standby");
    // Neither building nor animating the real panel may log a message that mentions it.
    EXPECT_FALSE(engine::log::capturedContains("statistics"));

    engine::RefPtr<engine::Image> shot;
    // The request is answered during a later frame, so one has to run before the picture can be
    // used. Holding it in a RefPtr keeps it alive after the callback returns.
    director->requestScreenshot([&](engine::Image* image) { shot = image; });
    frames(1);
    ASSERT_NE(shot, nullptr);
    // Saves the picture for a person to look at when the variable names a folder. The checks do
    // not depend on it.
    if (const char* dir = std::getenv("BS_PANEL_SHOTS")) shot->saveToFile(std::string(dir) + "/statistics.png", false);
    // The stars' places on screen (from the bottom left): the four won are gold, the fifth empty.
    const int starX[] = {172, 246, 320, 394, 468}, starY[] = {690, 704, 714, 704, 690};
    // A loose range and not one exact colour, so that shading inside a star still counts.
    auto gold = [](const engine::Color4B& c) { return c.r > 220 && c.g > 170 && c.b < 120; };
    for (int i = 0; i < 5; ++i) {
        int n = 0;
        // Samples 13 x 13 = 169 points around the star's middle. Image rows count from the top and
        // the places from the bottom, so in a picture 960 high, y 690 is row 269.
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                n += gold(shot->getPixel(starX[i] + dx, shot->getHeight() - 1 - (starY[i] + dy)));
        // More than 100 of the 169 points have to be gold for a won star, which leaves room for
        // edges and highlights. The fifth star has to stay at 100 or below.
        EXPECT_EQ(n > 100, i < 4) << "star " << i + 1 << ": " << n;
    }
}
