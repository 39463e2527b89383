/*
 * Checks the base of the game's layout screens against real layout files and the shared game data.
 * A small subclass makes layers from a path, and the tests then look at the fans counter, the use
 * counts per module and the finish that leads to the map. Counts, progress, the latest finished
 * module, the to-do tasks and the stored flags live in singletons, so they outlast a layer and
 * have to be reset between tests or cases. The finish test also drops the user store and reads it
 * again, to tell a value written to the file from one held in memory.
 */
#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "GameData.h"
#include "GuitarGameBaseLayer.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "TodoManager.h"
#include "VirtualCurrencyLayer.h"
#include "engine/platform/UserDefault.h"

namespace {

// Layout text written to res/fans.csb, with one panel named "fans" on a 640 x 960 root.
const char* kFans = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "fans_root", "size": [640, 960], "children": [
    {"kind": "Panel", "name": "fans", "position": [400, 880], "size": [200, 60]}]}})";
// The plain screen the layers are made from. The name of its only button plays no part in the
// tests.
const char* kScreen = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "screen_root", "size": [640, 960], "children": [
    {"kind": "Button", "name": "btn_a", "position": [100, 100], "size": [80, 80]}]}})";

// Adds a create function and, through the using declaration, makes finishToMap callable from the
// tests.
class BaseLayer : public GuitarGameBaseLayer {
public:
    using GuitarGameBaseLayer::finishToMap;
    // The init result decides ownership: a layer that is ready goes to the autorelease pool, a
    // failed one is deleted and null is returned.
    static BaseLayer* create(const std::string& path) {
        auto* layer = new BaseLayer();
        if (layer->initWithCSBFile(path)) return static_cast<BaseLayer*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
};

class GuitarGameBaseLayerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Both layouts are on disk before a test makes its first layer.
        writeText("res/fans.csb", kFans);
        writeText("res/screen.csb", kScreen);
        // GameData is a singleton, so counts left by an earlier test would make the exact numbers
        // below wrong.
        GameData::getInstance()->toolUseCounts.clear();
        GameData::getInstance()->moduleProgress.clear();
    }
    void TearDown() override {
        GameData::getInstance()->toolUseCounts.clear();
        GameData::getInstance()->moduleProgress.clear();
        UiFixture::TearDown();
    }
};

TEST_F(GuitarGameBaseLayerTest, FansCounterSitsAboveTheLayout) {
    // The second path has no file behind it. The layer must still come up with its counter, only
    // without a root node.
    for (const char* path : {"res/screen.csb", "res/missing.csb"}) {
        SCOPED_TRACE(path);
        BaseLayer* layer = BaseLayer::create(path);
        ASSERT_NE(layer, nullptr);
        VirtualCurrencyLayer* counter = layer->getFansCounter();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->getParent(), layer->getUILayer());
        EXPECT_EQ(counter->getLocalZOrder(), GuitarGameBaseLayer::kFansZOrder);
        EXPECT_EQ(counter->getTag(), 0);
        // Null for the path without a layout, so the order of the two nodes is compared only where
        // both are there.
        if (layer->getRootNode()) {
            EXPECT_EQ(layer->getRootNode()->getParent(), layer->getUILayer());
            // Both have the same parent, the UI layer, so the higher local order is what puts the
            // counter in front.
            EXPECT_LT(layer->getRootNode()->getLocalZOrder(), counter->getLocalZOrder());
        }
    }
}

TEST_F(GuitarGameBaseLayerTest, CountsPerModuleWithoutClamping) {
    BaseLayer* layer = BaseLayer::create("res/screen.csb");
    ASSERT_NE(layer, nullptr);
    GameData* data = GameData::getInstance();
    // The second argument is the number of uses that makes the module complete: one use of 15
    // gives a progress of 1/15.
    layer->increaseToolUseCountByMouldeName("MakeUpScene", 15);
    EXPECT_EQ(data->toolUseCounts["MakeUpScene"], 1);
    EXPECT_FLOAT_EQ(data->moduleProgress["MakeUpScene"], 1.f / 15.f);
    // Fifteen more uses make 16, one past the total. Neither the count nor the progress stops
    // there, and 16/15 is a little over 1, so code that reads the progress has to expect values
    // above 1.
    for (int i = 0; i < 15; ++i) layer->increaseToolUseCountByMouldeName("MakeUpScene", 15);
    EXPECT_EQ(data->toolUseCounts["MakeUpScene"], 16);
    EXPECT_FLOAT_EQ(data->moduleProgress["MakeUpScene"], 16.f / 15.f);

    layer->increaseToolUseCountByMouldeName("StageScene", 6);
    // Same letters in another case: names are compared exactly, so this opens an entry of its own
    // and leaves "MakeUpScene" at 16.
    layer->increaseToolUseCountByMouldeName("makeupscene", 15);
    EXPECT_EQ(data->toolUseCounts["MakeUpScene"], 16);
    EXPECT_EQ(data->toolUseCounts["StageScene"], 1);
    EXPECT_EQ(data->toolUseCounts["makeupscene"], 1);
    EXPECT_FLOAT_EQ(data->moduleProgress["StageScene"], 1.f / 6.f);

    // A later screen of the same run continues the count.
    BaseLayer* again = BaseLayer::create("res/screen.csb");
    ASSERT_NE(again, nullptr);
    again->increaseToolUseCountByMouldeName("MakeUpScene", 15);
    // 16 + 1. The count is kept in GameData and not in the layer, so a new layer goes on from
    // where the first one stopped.
    EXPECT_EQ(data->toolUseCounts["MakeUpScene"], 17);
}

// A module's finish enters the map; it is the map's latest finish only with its to-do task done,
// and the flag is written through to the file only where the module keeps one.
TEST_F(GuitarGameBaseLayerTest, FinishingEntersTheMapWithTheLatestFinishAndTheFlag) {
    // The table has to hold the module's row before setTaskFinishedWithName can mark it in the
    // loop.
    writeText(TodoManager::kTableFile, "taskName,taskInitStatus,taskDescription\r\nMakeUpScene,1,Make-up\r\n");
    TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
    const char* const kKey = "isFinishMakeup";
    const struct {
        const char* name;
        bool taskDone;
        // Null stands for a module without a flag of its own, in which case nothing may be
        // written.
        const char* key;
        const char* latest;
        bool flag;
    } cases[] = {
        {"task done", true, kKey, "MakeUpScene", true},
        {"task still open", false, kKey, "", true},
        {"no flag kept", true, nullptr, "MakeUpScene", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::getInstance()->reset();
        // Starts away from the map, so that finding MAP afterwards proves the finish made the
        // change.
        SceneEnter::getInstance()->setCurrentType(SceneEnter::MAKEUP);
        GameData::getInstance()->setRecentlyFinishedModuleName("");
        // Put back and flushed because the case before left the flag true in the file. The last
        // case expects to read false from that same file.
        engine::UserDefault::getInstance()->setBoolForKey(kKey, false);
        engine::UserDefault::getInstance()->flush();
        TodoManager::getInstance()->setTaskFinishedWithName("MakeUpScene", c.taskDone);
        BaseLayer* layer = BaseLayer::create("res/screen.csb");
        ASSERT_NE(layer, nullptr);
        layer->finishToMap("MakeUpScene", c.key);
        EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::MAP);
        // With the task still open the name stays empty, although the map is entered and the flag
        // is written all the same.
        EXPECT_EQ(GameData::getInstance()->getRecentlyFinishedModuleName(), c.latest);
        // The finish only reads the task's state; it must not mark the task as done.
        EXPECT_EQ(TodoManager::getInstance()->isFinishedTask("MakeUpScene"), c.taskDone);
        engine::UserDefault::destroyInstance();  // a fresh store reads the file
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey(kKey, false), c.flag);
    }
    // Leaves no scene of the last case behind for the next test.
    SceneManager::getInstance()->reset();
}

}  // namespace
