// The stage design on small fixtures of its own (layout, stage armature, item pictures, a
// catalogue) over the game's shared HUD and fans counter: set-up, the element indices written,
// the category chain with its button, the first pick's reward, badged cells, video outcomes,
// stray clicks and the ways out.
#include <climits>
#include <filesystem>

#include "../startup/StartupFixture.h"
#include "GameData.h"
#include "GridView.h"
#include "IRCAdapter.h"
#include "CSVItem.h"
#include "IRCManager.h"
#include "ModuleSettlementLayer.h"
#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "QVRewardManager.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "ShopLayer.h"
#include "StageScene.h"
#include "TodoManager.h"
#include "UIButtonLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/EngineThread.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureAnimation.h"
#include "engine/editor/Bone.h"
#include "engine/editor/DisplayManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/Button.h"

using engine::Color4B;
using engine::Vec2;

namespace {

// The panel along the bottom; its category picture (60 wide, centred at x 580) bounds the strip.
const char* kLayout = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "stage_root", "size": [640, 960], "children": [
    {"kind": "Node", "name": "stage_table", "size": [640, 140], "position": [0, 60], "children": [
      {"kind": "Sprite", "name": "icon", "texture": "ui/stage/stage_btn/bass.png", "position": [580, 70]},
      {"kind": "Node", "name": "label_Panel", "size": [100, 30], "position": [530, 120]}]}]},
  "timeline": {"frameRate": 60, "duration": 40, "animations": [
    {"name": "stage_in", "start": 0, "end": 20}, {"name": "stage_out", "start": 20, "end": 40}], "tracks": []}
})";

// Builds an export with one armature, "live", and one bone per category. Each bone is named after
// its key plus "_1", the name shown() looks up. The "bj" movement loops with an empty bone list,
// so it carries no tracks that could change what a bone displays.
std::string armature() {
    std::string bones;
    for (const std::string& key : StageScene::categories())
        bones += std::string(bones.empty() ? "" : ",") + R"({"name": ")" + key + R"(_1", "x": 0, "y": 0, "displays": [{"image": "part.png"}]})";
    return R"({"frameRate": 10, "armatures": [{"name": "live", "bones": [)" + bones +
           R"(], "movements": [{"name": "bj", "duration": 10, "loop": true, "durationTo": 0, "bones": {}}]}]})";
}

// Items 1-3 free, 4 by video, 5 for 20 fans, in every category.
std::string catalogue() {
    // The header fixes the column order that the row tails below must match: after the category
    // come type, coin, icon_url and res.
    std::string rows = "id,mode,sort,type,coin,icon_url,res\r\n";
    int id = 1;
    for (const std::string& key : StageScene::categories()) {
        // One tail per item, so the position in this list is the item number the tests tap. The
        // fifth bass row reads "t5,stage,bass,2,-20,,", and the ids run on, so the drum rows start
        // at t6.
        for (const char* row : {",0,,,", ",0,,,", ",0,,,", ",1,,,", ",2,-20,,"})
            rows += "t" + std::to_string(id++) + ",stage," + key + row + "\r\n";
    }
    return rows;
}

// Kept tiny so that a burst is soon spent: 80 a second for 0.05 s gives about 4 particles, which
// is also the maximum.
const char* kParticle = R"({"maxParticles": 4, "duration": 0.05, "emissionRate": 80, "life": 0.2, "startSize": 4})";

// The scene under test, with its unlock flow and badged adapter opened up so that tests can read
// pending requests and cells.
class OpenStage : public StageScene {
public:
    // Creates in two steps: a layer whose init() fails is deleted and gives nullptr. A good one is
    // autoreleased, so it has to be added to a parent or retained before the frames run on.
    static OpenStage* create() {
        auto* layer = new OpenStage();
        if (layer->init()) return static_cast<OpenStage*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
    const ItemUnlockFlow& unlock() const { return _unlock; }
    IRCAdapter* adapter() const { return badgeAdapter(); }
};

// Most of the state here lives in singletons that outlast a test: fans, element indices, tasks,
// scene type and popups. SetUp therefore brings each to a known value before a scene runs, and
// enter() may be called again within a test to make a new visit.
class StageSceneTest : public StartupFixture {
protected:
    void SetUp() override {
        SetUpView(640, 960);
        // Design and screen size are equal and the offset is zero, so positions in the layout can
        // be compared directly with world positions.
        rigFramework::DESIGN_SIZE = engine::Size(640, 960);
        rigFramework::SCREEN_SIZE = engine::Size(640, 960);
        rigFramework::DESIGN_OFFSET = engine::Size::ZERO;
        const std::string shared = BS_ASSET_TREE;
        // The fixture's own folders are listed before the shared tree, so its small stage files
        // come first while the HUD can still come from the built assets.
        engine::FileUtils::getInstance()->setSearchPaths({"res/", "ui/", shared + "/", shared + "/res/", shared + "/ui/"});
        QVAudioUtil::destroyInstance();
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::STAGE);
        SceneEnter::getInstance()->setCounter(1);
        // Tests set and read the stage's task by name, so the task table has to be loaded first.
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        // These files have to be on disk before the first enter(), because the scene loads them as
        // it is created.
        writeText("res/stage.csb", kLayout);
        writeText("RigResources/liverig/live.ExportJson", armature());
        writeSolidPng("RigResources/liverig/part.png", 10, 10, Color4B(200, 200, 200, 255));
        for (const std::string& key : StageScene::categories()) {
            writeSolidPng("ui/stage/stage_btn/" + key + ".png", 60, 60, Color4B(250, 200, 0, 255));
            for (int n = 1; n <= 5; ++n) {
                writeSolidPng("ui/stage/" + key + "/icon/" + std::to_string(n) + ".png", 80, 80, Color4B(90, 90, 250, 255));
                // Item n is 20 + n wide, so a test sees which one is on the stage.
                writeSolidPng("ui/stage/" + key + "/" + std::to_string(n) + ".png", 20 + n, 20, Color4B(250, 90, 90, 255));
            }
        }
        // Particle files for the effects, all with the same short burst.
        for (const char* file : {"particle/dressup_star.plist", "particle/choose_bling.plist", "particle/choose_deco.plist"})
            writeText(file, kParticle);
        writeText("items.csv", catalogue());
        IRCManager::getInstance()->initConfig("items.csv");
        // Adds the difference, so the balance is exactly 100 whatever an earlier test left: a
        // total of 82 gets 18 more, and a total of 130 gets -30.
        IRCManager::getInstance()->addVGC(100 - IRCManager::getInstance()->getTotalVGC());
        // Uses and progress build up across visits, so they are emptied here and not in enter().
        GameData::getInstance()->toolUseCounts.clear();
        GameData::getInstance()->moduleProgress.clear();
        resetElements();
        NodeHelper::getInstance()->setRandomSource([] { return 0; });  // every first pick pays 2 fans
        // Drops callbacks still queued from earlier work, so they don't run during this test's
        // first frames.
        engine::EngineThread::clear();
        scene = runScene();
    }
    // Undoes the global changes. The random source goes back to none, and the static popup
    // pointers are nulled because a test may end with the store open, which the next test would
    // otherwise see as its own. The base class tears down last.
    void TearDown() override {
        NodeHelper::getInstance()->setRandomSource(nullptr);
        ShopLayer::m_pShopLayer = nullptr;
        ModuleSettlementLayer::m_pModuleSettlementLayer = nullptr;
        director->reset();
        engine::EngineThread::clear();
        SceneManager::getInstance()->reset();
        IRCManager::getInstance()->clearDatas();
        QVAudioUtil::destroyInstance();
        StartupFixture::TearDown();
    }
    // On stage, past the opening "stage_in".
    OpenStage* enter() {
        // A second call in one test is a new visit: the old layer leaves and a frame runs before
        // its successor is built. Counts and balance are kept.
        if (layer) {
            layer->removeFromParent();
            frames(1);
        }
        // A failed creation leaves layer null and returns null, so callers assert on the result
        // before using any helper.
        layer = OpenStage::create();
        if (!layer) return nullptr;
        scene->addChild(layer);
        // The opening lasts 20 frames at 60 a second, so 40 frames leave it finished with room to
        // spare.
        frames(40);
        return layer;
    }
    // Every stage element index as a fresh game has it.
    static void resetElements() {
        // Goes through the setters as member pointers. The scene reads the indices when it is
        // created, so call this before enter() if the new stage should look fresh.
        GameData* data = GameData::getInstance();
        for (auto set : {&GameData::setBassIdx, &GameData::setDrumIdx, &GameData::setFloorIdx, &GameData::setMicrophoneIdx,
                         &GameData::setPianoIdx, &GameData::setWallpaperIdx})
            (data->*set)(1);
    }
    // Adding a half rounds to the nearest frame: 1.2 s is 72 frames, even if the float product
    // falls just under 72 and a plain cast would give 71.
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Hands the click straight to the scene, with no touch involved. The index counts from 1,
    // unlike the adapter's getItem(), where item 4 is getItem(3).
    void tap(long index) { layer->itemClick(layer->getGrid(), index); }
    // Calls the HUD's handler with the end of a touch, so hit testing and visibility play no part.
    // A failed assertion here leaves only this helper and the calling test goes on.
    void press(const std::string& name) {
        engine::Node* root = layer->getButtonLayer()->getRootNode();
        auto* button = dynamic_cast<engine::ui::Button*>(root->seekByName(name));
        ASSERT_NE(button, nullptr) << name;
        layer->getButtonLayer()->onButtonClick(button, engine::ui::Widget::TouchEventType::ENDED);
    }
    // Gives nullptr when no button has that name now. The next-category button is renamed at the
    // end of the chain, so look it up by its current name or keep the pointer.
    engine::ui::Button* hudButton(const std::string& name) const {
        return dynamic_cast<engine::ui::Button*>(layer->getButtonLayer()->getRootNode()->seekByName(name));
    }
    // The next category through the button, once the panel has gone out and come back.
    void next() {
        // The panel goes out for 20 frames and comes in for 20, so 60 frames cover both. Helpers
        // that read the strip expect this wait to be over.
        press(StageScene::kNextElementButton);
        seconds(1.f);
    }
    // The width of the picture on the category's bone 1; 0 when hidden or see-through.
    float shown(const std::string& category) const {
        // The result tells the item apart, since item n is 20 + n wide: 23 means item 3. The bone
        // is not checked for null, so the category must be one the armature was built with.
        engine::Bone* bone = layer->getArmature()->getBone(category + "_1");
        if (bone->getDisplayManager()->getCurrentDisplayIndex() == -1) return 0.f;
        engine::Node* picture = bone->getDisplayRenderNode();
        return picture->getDisplayedOpacity() == 0 ? 0.f : picture->getContentSize().width;
    }
    // Builds the map on each call so the values are current. A key outside the six, such as
    // "stool", makes at() throw.
    static int64_t written(const std::string& category) {
        GameData* d = GameData::getInstance();
        const std::map<std::string, int64_t> all = {{"bass", d->getBassIdx()},     {"drum", d->getDrumIdx()},
                                                   {"floor", d->getFloorIdx()},   {"microphone", d->getMicrophoneIdx()},
                                                   {"piano", d->getPianoIdx()},   {"wallpaper", d->getWallpaperIdx()}};
        return all.at(category);
    }
    static int balance() { return IRCManager::getInstance()->getTotalVGC(); }
    // Reading through [] adds an entry of 0 when there is none, so a stage not yet used counts as
    // 0.
    static int uses() { return GameData::getInstance()->toolUseCounts["StageScene"]; }
    // Bursts are direct children of the armature, so its children are counted by type; each match
    // adds 1.
    int bursts() const {
        int n = 0;
        for (engine::Node* child : layer->getArmature()->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        return n;
    }
    // isFree() answers with a code and not a yes or no: 0 is the answer the tests take as owned.
    static bool owned(const std::string& category, long index) { return IRCManager::getInstance()->isFree(category, index) == 0; }

    engine::Scene* scene = nullptr;
    // Not an owner: the scene's child list keeps the layer alive. Set it to null once the layer is
    // gone, or the next enter() would use a dead pointer.
    OpenStage* layer = nullptr;
};

}  // namespace

// Builds the layer by hand instead of through enter(), because half of the checks concern the
// state before the opening has played.
TEST_F(StageSceneTest, EnteringShowsTheIdleStageAndTheBassStripWithNothingChosen) {
    // Has to come before creation, as the floor is put on while the layer is built. Index 3 gives
    // the 23 wide picture expected below.
    GameData::getInstance()->setFloorIdx(3);
    layer = OpenStage::create();
    ASSERT_NE(layer, nullptr);
    engine::Armature* stage = layer->getArmature();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getParent(), layer->getContentLayer());
    EXPECT_EQ(stage->getLocalZOrder(), 50);
    EXPECT_EQ(stage->getPosition(), Vec2(320, 480));
    EXPECT_EQ(stage->getAnimation()->getCurrentMovementID(), "bj");
    // A fresh index of 1 leaves an instrument's bone empty, while the same 1 shows item 1 for the
    // wallpaper.
    for (const char* instrument : {"piano", "bass", "microphone", "drum"}) EXPECT_EQ(shown(instrument), 0.f) << instrument;
    // Floor and wall as the game data holds them: item 1, and the floor picked in an earlier visit.
    EXPECT_EQ(shown("floor"), 23.f);
    EXPECT_EQ(shown("wallpaper"), 21.f);
    // The strip: inside the panel, from x 20 to 20 short of the category picture (its left at 550).
    GridView* strip = layer->getGrid();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getParent()->getName(), "stage_table");
    EXPECT_EQ(strip->getViewSize(), engine::Size(513, 120));
    // The panel stands at y 60, so the strip starts 10 above its lower edge. With 120 of the
    // panel's 140 taken, 10 are left above it.
    EXPECT_EQ(strip->convertToWorldSpace(Vec2::ZERO), Vec2(20, 70));
    EXPECT_FALSE(strip->isVisible()) << "hidden until the panel is in";
    EXPECT_EQ(layer->getAdapter()->getType(), "bass");
    // Cells count from 1, so 0 stands for no choice.
    EXPECT_EQ(layer->adapter()->getChooseIndex(), 0);
    EXPECT_EQ(layer->adapter()->getCount(), 5);
    // The HUD's done button is the next-category button, hidden.
    EXPECT_EQ(hudButton("btn_done"), nullptr);
    ASSERT_NE(hudButton(StageScene::kNextElementButton), nullptr);
    EXPECT_FALSE(hudButton(StageScene::kNextElementButton)->isVisible());

    // From here the layer runs, which lets the opening animation play.
    scene->addChild(layer);
    frames(40);
    EXPECT_TRUE(strip->isVisible()) << "the opening brings the strip in";
    EXPECT_EQ(layer->adapter()->getChooseIndex(), 0);
    // Entering writes nothing: the floor keeps its 3 and the others keep their 1.
    for (const std::string& key : StageScene::categories()) EXPECT_EQ(written(key), key == "floor" ? 3 : 1) << key;
    EXPECT_EQ(uses(), 0);
}

TEST_F(StageSceneTest, APickWritesItsElementIndex) {
    // Two numbering rules meet here. Bass, drum, microphone and piano store the cell plus one,
    // since their 1 means an empty place; floor and wallpaper store the cell itself. So bass cell
    // 3 gives 4 and floor cell 3 gives 3. An unknown category gives 0.
    struct Case {
        const char* category;
        long cell;
        int64_t index;
    } cases[] = {
        {"bass", 3, 4},  {"drum", 1, 2},      {"floor", 3, 3},     {"microphone", 2, 3},
        {"piano", 3, 4}, {"wallpaper", 1, 1}, {"wallpaper", 2, 2}, {"stool", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.cell));
        EXPECT_EQ(StageScene::elementIndexFor(c.category, c.cell), c.index);
    }
    // Through the strip: each category's pick lands in its own index and on its own bone.
    ASSERT_NE(enter(), nullptr);
    for (const Case& c : cases) {
        // The unknown category has no strip to reach, so the loop below would not end for it.
        if (c.index == 0) continue;
        SCOPED_TRACE(c.category);
        // The chain moves forward only, so the cases must be listed in its order. A category
        // passed without a pick needs tap(1), because the button stays hidden until something is
        // chosen.
        while (layer->getAdapter()->getType() != c.category) {
            if (!hudButton(StageScene::kNextElementButton)->isVisible()) tap(1);
            next();
        }
        // For bass cell 3 this should write 4, show a picture 23 wide and mark cell 3 as chosen,
        // so the three checks use three different numbers for one pick.
        tap(c.cell);
        EXPECT_EQ(written(c.category), c.index);
        EXPECT_EQ(shown(c.category), 20.f + c.cell);
        EXPECT_EQ(layer->adapter()->getChooseIndex(), c.cell);
    }
}

TEST_F(StageSceneTest, TheChainOfCategoriesAndItsButton) {
    ASSERT_NE(enter(), nullptr);
    // Fetched once and kept, because its name changes at the last category while the button object
    // stays the same.
    engine::ui::Button* button = hudButton(StageScene::kNextElementButton);
    ASSERT_NE(button, nullptr);
    auto* icon = dynamic_cast<engine::Sprite*>(layer->getRootNode()->seekByName("icon"));
    const std::vector<std::string>& keys = StageScene::categories();
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(layer->getAdapter()->getType(), keys[i]);
        EXPECT_TRUE(layer->getGrid()->isVisible());
        EXPECT_EQ(layer->adapter()->getChooseIndex(), 0) << "a new category starts with nothing chosen";
        // The panel's picture names the category (the layout's own for the bass).
        EXPECT_NE(icon->getTexture()->getPath().find("stage_btn/" + keys[i] + ".png"), std::string::npos);
        EXPECT_FALSE(button->isVisible()) << "hidden until a pick";
        tap(2);
        EXPECT_TRUE(button->isVisible());
        tap(1);  // a second pick changes nothing about the button
        // The last category has no successor; its button is checked after the loop.
        if (i + 1 < keys.size()) {
            EXPECT_EQ(button->getName(), StageScene::kNextElementButton);
            press(StageScene::kNextElementButton);
            // Checked before any frame runs: the press itself hides both button and strip, which
            // leaves no time for a second press or a pick on the way out.
            EXPECT_FALSE(button->isVisible());
            EXPECT_FALSE(layer->getGrid()->isVisible()) << "out with the panel";
            seconds(1.f);
        }
    }
    // After the wallpaper the button is the done button, which only puts the panel away.
    EXPECT_EQ(button->getName(), "btn_done");
    EXPECT_NE(button->getNormalFile().find("btn_done.png"), std::string::npos);
    press("btn_done");
    // Two frames are far fewer than the 20 of "stage_out", so the panel must be hidden without
    // waiting for that animation.
    frames(2);
    EXPECT_FALSE(layer->getGrid()->isVisible());
    EXPECT_FALSE(layer->getRootNode()->seekByName("stage_table")->isVisible());
    EXPECT_FALSE(layer->getRootNode()->seekByName("label_Panel")->isVisible());
    EXPECT_EQ(layer->getAdapter()->getType(), "wallpaper");
    // The end of the chain and an unknown key both map to themselves, so a caller gets a usable
    // name back in each case.
    EXPECT_EQ(StageScene::nextCategory("wallpaper"), "wallpaper");
    EXPECT_EQ(StageScene::nextCategory("stool"), "stool");
}

TEST_F(StageSceneTest, TheFirstPickOfACategoryPaysOnceAVisit) {
    // The draw decides the amount: the lowest and the highest of 2 to 5.
    const struct {
        int draw;
        int fans;
    } draws[] = {{0, 2}, {RAND_MAX, 5}};
    for (const auto& d : draws) {
        SCOPED_TRACE(d.fans);
        // The draw is copied into the lambda, since the source is stored globally and called long
        // after this line.
        NodeHelper::getInstance()->setRandomSource([draw = d.draw] { return draw; });
        // Cleared first, so the later check can show that picks alone don't finish the task.
        TodoManager::getInstance()->setTaskFinishedWithName(StageScene::kModuleName, false);
        // Cleared once per draw and not per visit: the count has to climb to 3 over the two visits
        // below.
        GameData::getInstance()->toolUseCounts.clear();
        ASSERT_NE(enter(), nullptr);
        // Payouts are measured as a difference from here, because the balance carries over from
        // the previous draw.
        int start = balance();
        tap(1);
        seconds(1.2f);
        EXPECT_EQ(balance() - start, d.fans);
        EXPECT_EQ(uses(), 1);
        EXPECT_EQ(layer->getRewardedCategories().count("bass"), 1u);
        // Tries both another item and the very item that was paid for; neither may pay again
        // within this visit.
        tap(2);
        tap(1);
        seconds(1.2f);
        EXPECT_EQ(balance() - start, d.fans) << "a second pick pays nothing";
        EXPECT_EQ(uses(), 1);
        next();
        tap(3);
        seconds(1.2f);
        EXPECT_EQ(balance() - start, 2 * d.fans) << "the next category pays again";
        EXPECT_EQ(uses(), 2);
        EXPECT_FALSE(TodoManager::getInstance()->isFinishedTask(StageScene::kModuleName)) << "only the settlement finishes it";
        // A new visit pays again for the same category; the count goes on.
        ASSERT_NE(enter(), nullptr);
        start = balance();
        tap(1);
        seconds(1.2f);
        EXPECT_EQ(balance() - start, d.fans);
        EXPECT_EQ(uses(), 3);
        // Three uses over six categories is a progress of 0.5, counted by uses although two of
        // them were both for the bass.
        EXPECT_FLOAT_EQ(GameData::getInstance()->moduleProgress["StageScene"], 3.f / 6.f);
    }
}

TEST_F(StageSceneTest, EveryPickPutsABurstAtItsCategorysPlaceOnTheStage) {
    ASSERT_NE(enter(), nullptr);
    for (const std::string& key : StageScene::categories()) {
        SCOPED_TRACE(key);
        // Counted afresh each round, since bursts from earlier categories may or may not still be
        // on the stage.
        const int before = bursts();
        tap(1);
        ASSERT_EQ(bursts(), before + 1);
        // The newest burst is the last child: it has just been added, with a z-order of 100.
        EXPECT_EQ(layer->getArmature()->getChildren().back()->getPosition(), StageScene::burstPosition(key));
        EXPECT_EQ(layer->getArmature()->getChildren().back()->getLocalZOrder(), 100);
        if (key != "wallpaper") next();
    }
    // Positions are in the armature's own coordinates, so a negative x lies left of the stage's
    // origin. An unknown category falls back to that origin.
    EXPECT_EQ(StageScene::burstPosition("bass"), Vec2(-200, 100));
    EXPECT_EQ(StageScene::burstPosition("wallpaper"), Vec2(0, 350));
    EXPECT_EQ(StageScene::burstPosition("stool"), Vec2::ZERO);
}

TEST_F(StageSceneTest, APlainLockOpensTheStoreAndChangesNothing) {
    ASSERT_NE(enter(), nullptr);
    // With no video ready, a video item is badged as plainly locked. The strip has to be refreshed
    // because the cells on show were made under the earlier check.
    layer->adapter()->setRewardReadyCheck([] { return false; });
    layer->getGrid()->refresh();
    ASSERT_NE(layer->adapter()->getItem(3)->getChildByTag(kItemLockLocked), nullptr) << "item 4 waits for a video";
    const int start = balance();
    tap(4);
    seconds(1.2f);
    EXPECT_NE(ShopLayer::m_pShopLayer, nullptr) << "the store popup";
    EXPECT_EQ(written("bass"), 1);
    EXPECT_EQ(shown("bass"), 0.f);
    EXPECT_EQ(balance(), start);
    EXPECT_EQ(uses(), 0);
    // A refused tap must not use up the first pick, or the bass could no longer pay in this visit.
    EXPECT_TRUE(layer->getRewardedCategories().empty());
    EXPECT_FALSE(hudButton(StageScene::kNextElementButton)->isVisible());
    // No video was ready, so no request may be left waiting for an outcome.
    EXPECT_EQ(layer->unlock().pending().kind, ItemUnlockFlow::Kind::None);
}

// Each case plays a list of acts and compares ownership, balance and both indices. The first tap
// on a priced cell only prepares the purchase; a tap on another cell or a change of category
// cancels that.
TEST_F(StageSceneTest, APricedCellIsBoughtBySecondTapInARowInTheSameCategory) {
    enum Act { Tap1, Tap5, Next };
    const struct {
        const char* what;
        int balance;
        std::vector<Act> acts;
        bool bassBought, drumBought;
    } cases[] = {
        {"two taps", 100, {Tap5, Tap5}, true, false},
        {"one tap", 100, {Tap5}, false, false},
        {"a free cell in between", 100, {Tap5, Tap1, Tap5}, false, false},
        {"across a category change", 100, {Tap1, Tap5, Next, Tap5}, false, false},
        {"in the next category, twice", 100, {Tap1, Tap5, Next, Tap5, Tap5}, false, true},
        {"short of fans", 10, {Tap5, Tap5}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Purchases are kept in the shared catalogue, so those of the previous case are taken back
        // first.
        for (const char* key : {"bass", "drum"}) IRCManager::getInstance()->findCSVItem(key, 5)->unPurchase();
        resetElements();
        ASSERT_NE(enter(), nullptr);
        // Set after entering, so each case starts from its exact amount: after a case that ended
        // at 82, a start of 10 adds -72.
        IRCManager::getInstance()->addVGC(c.balance - balance());
        int free = 0;  // fans paid for first picks
        for (Act act : c.acts) {
            const int before = balance();
            switch (act) {
                case Tap1: tap(1); break;
                case Tap5: tap(5); break;
                case Next: next(); break;
            }
            // Lets a payout arrive before the balance is read. It also means the two taps of a
            // purchase are 72 frames apart, and the second still counts.
            seconds(1.2f);
            if (act == Tap1 && balance() > before) free += balance() - before;
        }
        EXPECT_EQ(owned("bass", 5), c.bassBought);
        EXPECT_EQ(owned("drum", 5), c.drumBought);
        // Take the next category bought with two taps: 100 - 20 + 2 for the free bass pick + 2 for
        // the drum's first pick = 84. The bass index is then 2 and the drum index 6, each the cell
        // plus one.
        const int spent = 20 * (c.bassBought + c.drumBought);
        const int paid = 2 * (c.bassBought + c.drumBought);  // a bought item is that category's first pick here
        EXPECT_EQ(balance(), c.balance - spent + free + paid);
        EXPECT_EQ(written("bass"), c.bassBought ? 6 : (free ? 2 : 1));
        EXPECT_EQ(written("drum"), c.drumBought ? 6 : 1);
    }
}

TEST_F(StageSceneTest, OnlyTheScenesOwnVideoRequestIsGranted) {
    ASSERT_NE(enter(), nullptr);
    // With a video ready the same item gets the rewarded badge, and a tap asks for a video instead
    // of opening the store.
    layer->adapter()->setRewardReadyCheck([] { return true; });
    layer->getGrid()->refresh();
    ASSERT_NE(layer->adapter()->getItem(3)->getChildByTag(kItemLockRewarded), nullptr);
    // Nothing asked yet: an outcome naming item 4 grants nothing.
    layer->onRewardAdsPlayed("free", 1, false, "bass", 4, 0);
    EXPECT_FALSE(owned("bass", 4));
    tap(4);
    // The request is not made within the tap itself, so frames run until it is pending, with a
    // limit of 60 so that a missing request fails the test instead of hanging it.
    for (int i = 0; i < 60 && layer->unlock().pending().kind == ItemUnlockFlow::Kind::None; ++i) frames(1);
    ASSERT_EQ(layer->unlock().pending().kind, ItemUnlockFlow::Kind::Item);
    engine::EngineThread::clear();  // the stand-in host's "no video" answer
    // The granted call further down is code 1, not skipped, "bass", 4. Each row changes one of
    // those values, so every refusal has a single cause.
    const struct {
        const char* what;
        int code;
        bool skip;
        const char* name;
        int index;
    } refused[] = {{"skipped", 1, true, "bass", 4}, {"unavailable", 2, false, "bass", 4}, {"another item", 1, false, "bass", 5},
                   {"another category", 1, false, "drum", 4}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        // Asks again each round, because any outcome closes the request, even one that names
        // another item.
        tap(4);
        for (int i = 0; i < 60 && layer->unlock().pending().kind == ItemUnlockFlow::Kind::None; ++i) frames(1);
        engine::EngineThread::clear();
        layer->onRewardAdsPlayed("free", r.code, r.skip, r.name, r.index, 0);
        // Looks at the item the outcome named, so a mismatched name must not unlock that other
        // item either.
        EXPECT_FALSE(owned(r.name, r.index));
        EXPECT_EQ(written("bass"), 1);
        EXPECT_EQ(layer->unlock().pending().kind, ItemUnlockFlow::Kind::None) << "the request is over";
    }
    tap(4);
    for (int i = 0; i < 60 && layer->unlock().pending().kind == ItemUnlockFlow::Kind::None; ++i) frames(1);
    engine::EngineThread::clear();
    layer->onRewardAdsPlayed("free", 1, false, "bass", 4, 0);
    EXPECT_TRUE(owned("bass", 4));
    // Cell 4 is stored as 5, and its picture is 20 + 4 = 24 wide.
    EXPECT_EQ(written("bass"), 5) << "granted: put on and written";
    EXPECT_EQ(shown("bass"), 24.f);
    EXPECT_TRUE(hudButton(StageScene::kNextElementButton)->isVisible());
}

TEST_F(StageSceneTest, StrayClicksChangeNothing) {
    ASSERT_NE(enter(), nullptr);
    const int start = balance();
    const int64_t selected = layer->adapter()->getLastSelected();
    // The strip has cells 1 to 5: 0 and 6 lie just outside either end, -1 and 99 further out.
    for (long index : {0L, -1L, 6L, 99L}) {
        SCOPED_TRACE(index);
        tap(index);
        EXPECT_EQ(layer->adapter()->getLastSelected(), selected);
    }
    // A payout shows up late, so an unwanted one would be missed without this wait.
    seconds(1.2f);
    EXPECT_EQ(written("bass"), 1);
    EXPECT_EQ(balance(), start);
    EXPECT_EQ(uses(), 0);
    EXPECT_EQ(bursts(), 0);
    EXPECT_FALSE(hudButton(StageScene::kNextElementButton)->isVisible());
}

// The three exits differ in what they leave behind: the map button clears the task, the back key
// leaves it as it was, and the settlement sets both the task and the saved flag.
TEST_F(StageSceneTest, WaysOutAndFinishing) {
    enum class Way { MapButton, BackKey, Finish };
    const struct {
        const char* name;
        Way way;
        bool taskAfter;
        bool flag;
    } cases[] = {
        {"map button", Way::MapButton, false, false},
        {"back key", Way::BackKey, true, false},
        {"settlement", Way::Finish, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::STAGE);
        engine::UserDefault::getInstance()->setBoolForKey(StageScene::kFinishedKey, false);
        GameData::getInstance()->setRecentlyFinishedModuleName("");
        // Starts as finished, so that the map button's clearing of it can be seen.
        TodoManager::getInstance()->setTaskFinishedWithName(StageScene::kModuleName, true);
        ASSERT_NE(enter(), nullptr);
        // Leaving replaces the scene, which lets go of the layer. This reference keeps it alive so
        // isRunning() can still be asked afterwards.
        engine::RefPtr<StageScene> held(layer);
        // The click handler goes by the node's name, so a plain node serves as the button.
        engine::RefPtr<engine::Node> heldButton(engine::Node::create());
        switch (c.way) {
            case Way::MapButton:
                heldButton->setName("btn_map");
                layer->uiClick(heldButton.get(), engine::ui::Widget::TouchEventType::ENDED);
                break;
            case Way::BackKey: EXPECT_TRUE(layer->onBackKeyDown()); break;
            case Way::Finish:
                heldButton->setName("btn_next");
                layer->uiClick(heldButton.get(), engine::ui::Widget::TouchEventType::ENDED);
                frames(5);
                ASSERT_NE(ModuleSettlementLayer::m_pModuleSettlementLayer, nullptr);
                EXPECT_TRUE(GameData::getInstance()->getFinishModuleTask());
                EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(StageScene::kFinishedKey, false))
                    << "written by the close only";
                // Put back to unfinished while the popup is open, so a finished task afterwards
                // can only come from the close.
                TodoManager::getInstance()->setTaskFinishedWithName(StageScene::kModuleName, false);
                ModuleSettlementLayer::m_pModuleSettlementLayer->closeModuleSettlementLayer(false);
                frames(5);
                break;
        }
        EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::MAP);
        // The type changes at once but the scene change takes time: wait until the layer has
        // stopped, for at most 300 frames, or 5 s.
        for (int i = 0; i < 300 && layer->isRunning(); ++i) frames(1);
        EXPECT_FALSE(layer->isRunning());
        EXPECT_EQ(TodoManager::getInstance()->isFinishedTask(StageScene::kModuleName), c.taskAfter);
        EXPECT_EQ(GameData::getInstance()->getRecentlyFinishedModuleName(), c.flag ? "StageScene" : "");
        engine::UserDefault::destroyInstance();  // flushed: a fresh store reads it from the file
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey(StageScene::kFinishedKey, false), c.flag);
        // Forget the pointer before the last reference goes, so the next enter() doesn't try to
        // remove a destroyed layer. A new running scene is needed because this one has been left.
        layer = nullptr;
        held.reset();
        director->reset();
        scene = runScene();
    }
}

TEST_F(StageSceneTest, OnTheGamesOwnAssets) {
    // Replaces the fixture's paths and catalogue, so that layout, armature, items and pictures all
    // come from the built assets.
    engine::FileUtils::getInstance()->setResourceRoot(BS_ASSET_TREE);
    engine::FileUtils::getInstance()->setSearchPaths({"res/", "ui/"});
    IRCManager::getInstance()->clearDatas();
    IRCManager::getInstance()->initConfig(IRCManager::kCatalogueFile);
    // Emptied before entering, so the fault check at the end sees messages from this visit only.
    engine::log::clearCaptured();
    ASSERT_NE(enter(), nullptr);
    for (const char* name : {"stage_in", "stage_out"}) EXPECT_TRUE(layer->getActionTimeLine()->IsAnimationInfoExists(name)) << name;
    for (const char* name : {"stage_table", "icon", "label_Panel"}) EXPECT_NE(layer->getRootNode()->seekByName(name), nullptr) << name;
    EXPECT_NE(layer->getArmature()->getAnimation()->getAnimationData()->getMovement("bj"), nullptr);
    for (const std::string& key : StageScene::categories()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(layer->getAdapter()->getType(), key);
        EXPECT_EQ(layer->adapter()->getCount(), 6);
        tap(2);  // free in every category
        engine::Bone* bone = layer->getArmature()->getBone(key + "_1");
        ASSERT_NE(bone, nullptr);
        auto* picture = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTexture()->getPath(), engine::FileUtils::getInstance()->fullPathForFilename("ui/stage/" + key + "/2.png"));
        EXPECT_TRUE(picture->isVisible());
        // The fixture's own item 2 is 22 wide, so a width over 50 also shows that a full-size
        // picture was loaded.
        EXPECT_GT(picture->getContentSize().width, 50.f);
        if (key != "wallpaper") next();
    }
    EXPECT_NE(hudButton("btn_done"), nullptr);
    // Fragments of messages, searched for at the end so that trouble in any category of the walk
    // is caught.
    for (const char* fault : {"no armature", "has no node", "no HUD", "no btn_done"})
        EXPECT_FALSE(engine::log::capturedContains(fault)) << fault;
}
