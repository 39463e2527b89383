// The boutique on the game's own assets (model, layout, icons, catalogue): the model kept for
// the run, the starting look, the outfit rules, badged items and video outcomes, the first-choice
// payment per category and visit, the category panel, and the ways out.
#include <cstdlib>
#include <filesystem>

#include "../startup/StartupFixture.h"
#include "DressUpScene.h"
#include "GameData.h"
#include "GridView.h"
#include "IRCAdapter.h"
#include "IRCManager.h"
#include "LogicCanvas.h"
#include "MakeUpScene.h"
#include "ModuleSettlementLayer.h"
#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "QVRewardManager.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "SmearBone.h"
#include "SpineUtils.h"
#include "TodoManager.h"
#include "Tool.h"
#include "ToolManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/base/EngineThread.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"

using engine::Vec2;
using Touch = engine::ui::Widget::TouchEventType;

namespace {

// The catalogue of the game: items 1 and 2 free, 3 and 5 by video, 4 and 6 for 20 and 30 fans.
constexpr long kFree = 2, kVideo = 3, kPriced = 4;
// The price of item kPriced in fans. PricedItemsTable takes one less, 19, as the balance that is
// just too small.
constexpr int kPrice = 20;

// The scene as a plain layer the tests can put in their own running scene. A failed init deletes
// the object and gives null, which enter() passes on for the test to assert.
class OpenDressUp : public DressUpScene {
public:
    static OpenDressUp* create() {
        auto* layer = new OpenDressUp();
        // The caller gets no reference of its own, so the layer has to be added to a parent, as
        // enter() does, or be held in a RefPtr.
        if (layer->init()) return static_cast<OpenDressUp*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
};

class DressUpSceneTest : public StartupFixture {
protected:
    void SetUp() override {
        SetUpView(640, 960);
        // Design, screen and view size are the same and the offset is zero, so positions in the
        // tests need no scaling.
        rigFramework::DESIGN_SIZE = engine::Size(640, 960);
        rigFramework::SCREEN_SIZE = engine::Size(640, 960);
        rigFramework::DESIGN_OFFSET = engine::Size::ZERO;
        const std::string shared = BS_ASSET_TREE;
        // The relative paths come before the shipped tree, so a file a test writes itself, such as
        // res/dress.csb or the guitar picture, is found ahead of the game's own.
        engine::FileUtils::getInstance()->setSearchPaths({"", "res/", "ui/", shared + "/", shared + "/res/", shared + "/ui/"});
        QVAudioUtil::destroyInstance();
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::DRESSUP);
        SceneEnter::getInstance()->setCounter(1);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        IRCManager::getInstance()->initConfig(IRCManager::kCatalogueFile);
        GameData* data = GameData::getInstance();
        // Without a kept model the next scene has to build one, which is the path of a first
        // visit.
        data->setDressModel(nullptr);  // a fresh run
        data->clearMakeUpSprite();
        data->clearIndexData();
        data->setModeId(1);
        // A fixed seed makes whatever is drawn from std::rand the same on each run.
        std::srand(7);
        // Comes last, once paths, tables and records are in place.
        scene = runScene();
    }
    // Undoes SetUp in order of dependence: first the scene, then the work still queued for the
    // engine thread, then the singletons' hold on model, face and textures, and at the end the
    // base fixture.
    void TearDown() override {
        // This static pointer would outlast the scene the layer belongs to, and a later test would
        // take it for an open settlement layer.
        if (ModuleSettlementLayer::m_pModuleSettlementLayer) ModuleSettlementLayer::m_pModuleSettlementLayer = nullptr;
        director->reset();
        // Tasks still queued could refer to nodes the director has just let go.
        engine::EngineThread::clear();
        SceneManager::getInstance()->reset();
        GameData::getInstance()->setDressModel(nullptr);
        GameData::getInstance()->clearMakeUpSprite();
        GameData::getInstance()->clearIndexData();
        SpineUtils::clearDisplayTexs();  // before their context goes
        IRCManager::getInstance()->clearDatas();
        QVAudioUtil::destroyInstance();
        StartupFixture::TearDown();
    }
    // The texture drawn upright at the frame's lower-left corner for one frame, to read its
    // pixels; the caller removes the sprite.
    engine::Sprite* drawUpright(engine::Texture2D* texture) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        // A render target stores its rows from the bottom. Flipping such a texture makes a larger
        // y in pixel() mean higher up in the picture for both kinds.
        sprite->setFlippedY(texture->isBottomUp());
        sprite->setAnchorPoint(Vec2::ZERO);
        scene->addChild(sprite);
        // The pixels exist only after a frame has been drawn with the sprite in it.
        frames(1);
        return sprite;
    }
    // On stage, past the entering.
    OpenDressUp* enter() {
        // Null is returned before anything is added, so a failed init leaves the scene as it was.
        OpenDressUp* layer = OpenDressUp::create();
        if (!layer) return nullptr;
        scene->addChild(layer);
        wait(1.f);
        return layer;
    }
    // Time passes in tenths of a second (a frame drawn each).
    void wait(float seconds) { frames(int(seconds * 10.f + 0.5f), 0.1f); }
    void leave(DressUpScene* layer) {
        layer->removeFromParent();
        frames(1);
    }
    // Null when the layout has no such node or the node is not a check box.
    static engine::ui::CheckBox* box(DressUpScene* layer, const std::string& name) {
        return dynamic_cast<engine::ui::CheckBox*>(layer->getRootNode()->seekByName(name));
    }
    // A tap on a category box: it toggles, then reports.
    static void tapBox(DressUpScene* layer, const std::string& name) {
        engine::ui::CheckBox* b = box(layer, name);
        ASSERT_NE(b, nullptr) << name;
        b->setSelected(!b->isSelected());
        layer->onCheckBoxClick(b, b->isSelected() ? engine::ui::CheckBox::EventType::SELECTED
                                                  : engine::ui::CheckBox::EventType::UNSELECTED);
    }
    // The category shown, the grid settled.
    void show(DressUpScene* layer, const std::string& category) {
        // Tapping the picked box again would close the panel, so the tap is left out when the
        // category is already shown with its box selected.
        if (layer->getAdapter()->getType() != category || !box(layer, category)->isSelected()) tapBox(layer, category);
        // Lets the grid's slide finish, so that the items clicked next belong to this category.
        wait(0.7f);
    }
    static void press(DressUpScene* layer, const std::string& name) {
        // A bare node with a name: uiClick must find out from the name alone which button was
        // pressed.
        engine::RefPtr<engine::Node> button(engine::Node::create());
        button->setName(name);
        layer->uiClick(button.get(), Touch::ENDED);
    }
    static float alpha(DressUpScene* layer, const std::string& slot) {
        engine::spSlot* s = layer->getSkeleton()->findSlot(slot);
        // A missing slot gives -1, which matches neither the 0 nor the 1 the tests expect, so a
        // misspelt slot name fails instead of passing as hidden.
        return s ? s->color.a : -1.f;
    }
    // The timeline reports frames, not names. The name is that of the first animation whose start
    // and end frame equal the current range, or empty if none does.
    static std::string timeline(DressUpScene* layer) {
        engine::editor::ActionTimeline* t = layer->getActionTimeLine();
        for (const auto& info : t->getAnimationInfos())
            if (info.startIndex == t->getStartFrame() && info.endIndex == t->getEndFrame()) return info.name;
        return "";
    }
    // Looks at the skeleton's direct children, where the category sparkles are attached.
    static int particles(DressUpScene* layer) {
        int n = 0;
        for (engine::Node* child : layer->getSkeleton()->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        return n;
    }
    // Counts the recorded play calls whose path contains the given text. The record is never
    // cleared here, so compare a count taken before with one taken after.
    static int effects(const std::string& path) {
        int n = 0;
        for (const engine::AudioCall& call : engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->calls())
            n += call.kind == engine::AudioCallKind::PlayEffect && call.path.find(path) != std::string::npos;
        return n;
    }
    // The 1-based number of the first cell with a visible marker, which is the same number
    // itemClick takes; 0 means no cell is marked.
    static int markerAt(DressUpScene* layer) {
        const auto& cells = layer->getAdapter()->getDatas();
        for (size_t i = 0; i < cells.size(); ++i) {
            engine::Node* marker = cells.at(i)->getChildByTag(IAPAdapter::kMarkerTag);
            if (marker && marker->isVisible()) return int(i) + 1;
        }
        return 0;
    }
    // The lock is a tagged node on the running scene. With no running scene the answer is false.
    static bool screenLocked() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && running->getChildByTag(NodeHelper::kLockScreenTag) != nullptr;
    }
    // A video asked for the item, its request waiting (the host's "no video" answer dropped).
    static bool askVideo(DressUpScene* layer, long index, engine::Scene* scene, StartupFixture* fixture) {
        layer->itemClick(layer->getGrid(), index);
        // Gives the request up to 60 frames of 0.1 s, six seconds, to reach the pending state, and
        // goes on as soon as it does.
        for (int i = 0; i < 60 && layer->getUnlockFlow().pending().kind == ItemUnlockFlow::Kind::None; ++i)
            static_cast<DressUpSceneTest*>(fixture)->frames(1, 0.1f);
        engine::EngineThread::clear();
        (void)scene;
        // True only for a request about an item, so a wait that ran out fails the caller's
        // assertion.
        return layer->getUnlockFlow().pending().kind == ItemUnlockFlow::Kind::Item;
    }
    static int32_t fans() { return IRCManager::getInstance()->getTotalVGC(); }
    // Nothing owned, no fans: the store file goes.
    static void freshStore() {
        // The order matters: the path has to be read while the instance exists, and the instance
        // has to go before the file does. The next getInstance() then starts from nothing instead
        // of from values held in memory.
        const std::string path = engine::UserDefault::getInstance()->getFilePath();
        engine::UserDefault::destroyInstance();
        if (!path.empty()) std::filesystem::remove(path);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace

// GameData holds the model, so it survives the removal of the first layer. The second visit must
// put that same object under its own content layer, at the same place, with the item chosen before
// still recorded, saved and marked.
TEST_F(DressUpSceneTest, TheModelIsMadeOnceARunAndDressedAgainEachVisit) {
    OpenDressUp* first = enter();
    ASSERT_NE(first, nullptr);
    engine::SkeletonAnimation* model = first->getSkeleton();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(GameData::getInstance()->getDressModel(), model);
    EXPECT_EQ(model->getParent(), first->getContentLayer());
    EXPECT_FLOAT_EQ(model->getScaleX(), 1.15f);
    EXPECT_EQ(model->getPosition(), Vec2(250, 0)) << "320, moved 70 to the left";
    EXPECT_NE(model->getCurrent(0), nullptr) << "the idle loop";
    ASSERT_NE(first->getGrid(), nullptr);
    EXPECT_EQ(first->getGrid()->getParent()->getName(), "dress_table_bg2");
    EXPECT_EQ(first->getAdapter()->getType(), "top");
    EXPECT_TRUE(box(first, "top")->isSelected());
    EXPECT_TRUE(first->isPanelOpen());
    EXPECT_FALSE(first->isFirstEntry());
    // The starting look: no make-up yet, so the brow shows; the guitar hidden.
    for (const char* slot : {"top_2", "dress_2", "dress_5", "guitar_1", "guitar_2", "guitar_3", "guitardiy"})
        EXPECT_EQ(alpha(first, slot), 0.f) << slot;
    EXPECT_EQ(alpha(first, "brow"), 1.f);
    // Leaves a choice behind for the second visit to find: top 2 in place of the starting top.
    first->itemClick(first->getGrid(), kFree);
    leave(first);

    // The next visit takes the same model, already wearing top 2.
    OpenDressUp* second = enter();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getSkeleton(), model);
    EXPECT_EQ(model->getParent(), second->getContentLayer());
    EXPECT_EQ(model->getPosition(), Vec2(250, 0));
    EXPECT_EQ(GameData::getInstance()->getIndexByType("top"), kFree);
    EXPECT_EQ(second->getSavedTop(), kFree);
    EXPECT_EQ(markerAt(second), kFree);
}

// Loads the default clothes before the scene opens and compares them with the slots afterwards.
// Index 0 means nothing chosen. While the scene opens, no message may say that something was not
// found.
TEST_F(DressUpSceneTest, AFreshRunsVisitWearsTheDefaultsAndAsksForNoMissingPicture) {
    GameData* data = GameData::getInstance();
    data->initConfig(GameData::kDefaultClothesFile);
    // A copy, so that what the scene records while opening does not change what is expected.
    const GameData::IndexMap worn = data->getCurModelIndexMap();
    ASSERT_EQ(worn.at("top"), 1);
    ASSERT_EQ(worn.at("coat"), 0);
    // Drops the messages of the set-up, since the search below is meant for those of the scene.
    engine::log::clearCaptured();
    OpenDressUp* layer = enter();
    ASSERT_NE(layer, nullptr);
    for (const engine::LogRecord& record : engine::log::captured())
        EXPECT_EQ(record.message.find("not found"), std::string::npos) << record.message;
    // A chosen item shows on its first part; a category with nothing chosen has every part hidden.
    for (const auto& [type, index] : worn) {
        SCOPED_TRACE(type);
        if (type == "guitar") continue;  // hung only once picked (the first test)
        if (index != 0) {
            EXPECT_EQ(alpha(layer, type + "_1"), 1.f);
            continue;
        }
        // Parts are numbered from 1 without a gap, so the loop ends at the first slot that does
        // not exist.
        int parts = 0;
        for (; layer->getSkeleton()->findSlot(type + "_" + std::to_string(parts + 1)); ++parts)
            EXPECT_EQ(alpha(layer, type + "_" + std::to_string(parts + 1)), 0.f) << parts + 1;
        // Guards against a loop that never ran: a type with no slots at all would otherwise pass
        // without a single check.
        EXPECT_GT(parts, 0);
    }
}

// Plays one sequence of clicks on a single layer. A dress takes off top and bottoms, and either
// half takes off the dress and brings back the other half as it was last worn. The slots and the
// records in GameData must show the same outfit after each click.
TEST_F(DressUpSceneTest, OutfitClickTable) {
    struct Click {
        const char* category;
        long index;
        // afterwards: alpha of top_1, bottoms_1, dress_1; recorded top, bottoms, dress
        float top, bottoms, dress;
        int64_t recTop, recBottoms, recDress;
    };
    // Recorded before the scene opens, so these are the halves it starts from.
    GameData::getInstance()->insertIndexData("top", 1);
    GameData::getInstance()->insertIndexData("bottoms", 1);
    // The rows build on each other. Dress 1 clears top 1 and bottoms 1, then top 2 brings bottoms
    // 1 back. Bottoms 2 is then worn with top 2, and dress 2 clears both. Bottoms 1 at the end
    // brings back top 2, the last top worn, not the top 1 of the start.
    const std::vector<Click> clicks = {
        {"dress", 1, 0.f, 0.f, 1.f, 0, 0, 1},
        {"top", 2, 1.f, 1.f, 0.f, 2, 1, 0},  // the bottoms worn before the dress come back
        {"bottoms", 2, 1.f, 1.f, 0.f, 2, 2, 0},
        {"dress", 2, 0.f, 0.f, 1.f, 0, 0, 2},
        {"bottoms", 1, 1.f, 1.f, 0.f, 2, 1, 0},  // and the top with them
    };
    OpenDressUp* layer = enter();
    ASSERT_NE(layer, nullptr);
    GameData* data = GameData::getInstance();
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.index));
        show(layer, c.category);
        layer->itemClick(layer->getGrid(), c.index);
        EXPECT_EQ(alpha(layer, "top_1"), c.top);
        EXPECT_EQ(alpha(layer, "bottoms_1"), c.bottoms);
        EXPECT_EQ(alpha(layer, "dress_1"), c.dress);
        EXPECT_EQ(data->getIndexByType("top"), c.recTop);
        EXPECT_EQ(data->getIndexByType("bottoms"), c.recBottoms);
        EXPECT_EQ(data->getIndexByType("dress"), c.recDress);
    }
}

// The saved halves are what a dress is later exchanged for. They must come from the records at
// entry: with bottoms 5 recorded, dress 1 and then top 1 gives bottoms 5 again; with none
// recorded, the bottoms stay off.
TEST_F(DressUpSceneTest, OnAFreshRunTheSavedHalvesAreTheRecordedOnes) {
    struct Case {
        const char* name;
        int64_t top, bottoms;  // recorded before the visit; 0 none
    };
    for (const Case& c : {Case{"nothing recorded", 0, 0}, Case{"top 3, bottoms 5", 3, 5}}) {
        SCOPED_TRACE(c.name);
        GameData::getInstance()->clearIndexData();
        // For 0 nothing is inserted, so the category is absent from the records instead of being
        // stored as 0.
        if (c.top) GameData::getInstance()->insertIndexData("top", c.top);
        if (c.bottoms) GameData::getInstance()->insertIndexData("bottoms", c.bottoms);
        OpenDressUp* layer = enter();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getSavedTop(), c.top);
        EXPECT_EQ(layer->getSavedBottoms(), c.bottoms);
        // After a dress, a top re-applies the saved bottoms; none stay hidden.
        show(layer, "dress");
        layer->itemClick(layer->getGrid(), 1);
        show(layer, "top");
        layer->itemClick(layer->getGrid(), 1);
        EXPECT_EQ(alpha(layer, "bottoms_1"), c.bottoms ? 1.f : 0.f);
        EXPECT_EQ(GameData::getInstance()->getIndexByType("bottoms"), c.bottoms);
        leave(layer);
    }
}

// Buying takes two taps in a row on the same priced cell. The first shows the price and marks the
// cell; the second pays if the fans suffice. A tap on another cell in between starts the count
// afresh, so priced, free, priced buys nothing and one more priced tap does.
TEST_F(DressUpSceneTest, PricedItemsTable) {
    struct Case {
        const char* name;
        int32_t balance;
        std::vector<long> taps;  // on the coat's cells
        bool bought;
        int64_t worn;  // the coat recorded afterwards
    };
    const std::vector<Case> cases = {
        {"two taps, enough fans", 100, {kPriced, kPriced}, true, kPriced},
        {"one tap only shows the price", 100, {kPriced}, false, 1},
        {"two taps, too few fans", kPrice - 1, {kPriced, kPriced}, false, 1},
        {"another cell between the taps", 100, {kPriced, kFree, kPriced}, false, kFree},
        {"and a tap more in a row then buys", 100, {kPriced, kFree, kPriced, kPriced}, true, kPriced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A purchase is kept in the store, so without a new one the item bought in the first case
        // would be owned in all the others.
        freshStore();
        GameData::getInstance()->clearIndexData();
        OpenDressUp* layer = enter();
        ASSERT_NE(layer, nullptr);
        show(layer, "coat");
        // Also fixes the coat worn before the taps: item 1, which is what the cases without a
        // purchase expect to find recorded.
        layer->itemClick(layer->getGrid(), 1);  // the coat's first-choice fans, out of the way
        wait(2.f);
        // Adds the difference, which may be negative, so the balance is exactly the case's number
        // whatever the first choice paid.
        IRCManager::getInstance()->addVGC(c.balance - fans());
        for (long index : c.taps) layer->itemClick(layer->getGrid(), index);
        frames(1);
        // isFree gives 0 once an item can be worn without paying, so the comparison with 0 asks
        // whether it is owned.
        EXPECT_EQ(IRCManager::getInstance()->isFree("coat", kPriced) == 0, c.bought);
        // A purchase takes the price once: 100 leaves 80. A refused one takes nothing.
        EXPECT_EQ(fans(), c.bought ? c.balance - kPrice : c.balance);
        EXPECT_EQ(GameData::getInstance()->getIndexByType("coat"), c.worn);
        // Holds for the tap that was only a first one and for the purchase that failed for lack of
        // fans; the cell stays marked in both.
        if (!c.bought && c.taps.back() == kPriced) {
            EXPECT_EQ(markerAt(layer), kPriced) << "a first tap marks the cell";
        }
        leave(layer);
    }
}

// Reports the end of a video straight to the scene and checks who gets the item. It is granted
// only if a request is waiting, the code is one of success, the video was not skipped, and
// placement and item are those asked for.
TEST_F(DressUpSceneTest, VideoOutcomeTable) {
    struct Case {
        const char* name;
        bool pending;
        int code;
        bool skipped;
        const char* placement;
        long index;  // the reward's index
        bool granted;
    };
    // Codes 1 and 5 grant the item, 2 and 3 do not. The cases after these keep code 1 and spoil
    // one other condition at a time.
    const std::vector<Case> cases = {
        {"watched", true, 1, false, "free", kVideo, true},
        {"watched, code 5", true, 5, false, "free", kVideo, true},
        {"skipped", true, 1, true, "free", kVideo, false},
        {"no video", true, 2, false, "free", kVideo, false},
        {"no network", true, 3, false, "free", kVideo, false},
        {"another placement", true, 1, false, "freeFans", kVideo, false},
        {"another item", true, 1, false, "free", 5, false},
        {"nothing asked (a fresh run)", false, 1, false, "free", kVideo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A granted item stays owned in the store, so each case needs its own empty one.
        freshStore();
        GameData::getInstance()->clearIndexData();
        OpenDressUp* layer = enter();
        ASSERT_NE(layer, nullptr);
        show(layer, "shoes");
        // Stands in for the advertising side, so that video items count as ready on any machine.
        static_cast<IRCAdapter*>(layer->getAdapter())->setRewardReadyCheck([] { return true; });
        // The cells were built before the check was replaced, so they have to ask again.
        layer->getGrid()->refresh();
        if (c.pending) {
            ASSERT_TRUE(askVideo(layer, kVideo, scene, this));
            // The screen stays locked while the request waits, and every outcome below has to
            // release it.
            EXPECT_TRUE(screenLocked());
        }
        layer->onRewardAdsPlayed(c.placement, c.code, c.skipped, "shoes", int(c.index), 0);
        EXPECT_EQ(IRCManager::getInstance()->isFree("shoes", kVideo) == 0, c.granted);
        EXPECT_EQ(GameData::getInstance()->getIndexByType("shoes") == kVideo, c.granted);
        // Also required when the outcome is for another placement or item: a request left waiting
        // would keep the screen locked.
        EXPECT_EQ(layer->getUnlockFlow().pending().kind, ItemUnlockFlow::Kind::None) << "the request ends";
        EXPECT_FALSE(screenLocked());
        // A repeated outcome grants nothing more.
        layer->onRewardAdsPlayed("free", 1, false, "shoes", 5, 0);
        // Item 5 needs a video too. With the request over, a success for it must not unlock it, or
        // one video could pay for two items.
        EXPECT_NE(IRCManager::getInstance()->isFree("shoes", 5), 0);
        leave(layer);
    }
}

// The first item chosen in a category pays fans, later ones in the same category do not. What has
// been paid is remembered by the layer, so a second visit pays again, while the use count in
// GameData runs on over both visits.
TEST_F(DressUpSceneTest, TheFirstChoiceOfEachCategoryPaysOnceAVisit) {
    TodoManager* todo = TodoManager::getInstance();
    // Cleared so that the choices made in the first visit have to finish the task themselves.
    todo->setTaskFinishedWithName(DressUpScene::kModuleName, false);
    struct Step {
        const char* category;
        long index;
        bool pays;
    };
    // Five clicks in three categories: the first top, the first shoes and the first earings pay,
    // the second top and the second shoes do not.
    const std::vector<Step> visit = {
        {"top", 1, true}, {"top", 2, false}, {"shoes", 1, true}, {"earings", 2, true}, {"shoes", 2, false},
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first visit" : "after re-entry");
        OpenDressUp* layer = enter();
        ASSERT_NE(layer, nullptr);
        // The count may already stand above 0 from elsewhere, so what is checked is how much this
        // visit adds.
        const int counted = GameData::getInstance()->toolUseCounts[DressUpScene::kModuleName];
        int paid = 0;
        for (const Step& s : visit) {
            SCOPED_TRACE(std::string(s.category) + " " + std::to_string(s.index));
            show(layer, s.category);
            const int32_t before = fans();
            layer->itemClick(layer->getGrid(), s.index);
            wait(2.f);  // the fans fly to the counter
            const int32_t got = fans() - before;
            if (s.pays) {
                // The amount is drawn at random, so a range from 2 to 4 is accepted.
                EXPECT_GE(got, 2);
                EXPECT_LE(got, 4);
                ++paid;
            } else {
                EXPECT_EQ(got, 0);
            }
        }
        // Counted once per payment, not per click: 3 more for the five clicks of a visit.
        EXPECT_EQ(GameData::getInstance()->toolUseCounts[DressUpScene::kModuleName], counted + paid);
        EXPECT_EQ(layer->getRewardedCategories().size(), 3u);
        EXPECT_TRUE(todo->isFinishedTask(DressUpScene::kModuleName));
        leave(layer);
    }
    // The progress is the use count divided by 12, so the two visits with 3 payments each add half
    // of the whole.
    EXPECT_FLOAT_EQ(GameData::getInstance()->moduleProgress[DressUpScene::kModuleName],
                    GameData::getInstance()->toolUseCounts[DressUpScene::kModuleName] / 12.f);
}

// Sparkles are attached to the model, which is kept for the whole run, so any that stayed behind
// would pile up from visit to visit. Hair gets one, earings two, and the guitar none.
TEST_F(DressUpSceneTest, CategoryParticlesPlayAndLeaveTheModel) {
    OpenDressUp* layer = enter();
    ASSERT_NE(layer, nullptr);
    const struct {
        const char* category;
        int particles;
    } cases[] = {{"hair", 1}, {"earings", 2}, {"guitar", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        show(layer, c.category);
        layer->itemClick(layer->getGrid(), 1);
        EXPECT_EQ(particles(layer), c.particles);
        wait(5.f);
        EXPECT_EQ(particles(layer), 0) << "finished particles remove themselves";
    }
}

TEST_F(DressUpSceneTest, GuitarItemOneShowsThePaintedGuitar) {
    // The workshop's picture: 8 x 8 blue.
    std::vector<uint8_t> px(8 * 8 * 4, 255);
    // Sets red and green of each RGBA pixel to 0. Blue and alpha keep the 255 they were filled
    // with, which gives opaque blue.
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = 0;
    engine::RefPtr<engine::Image> image = engine::Image::create();
    ASSERT_TRUE(image->initWithRawData(px.data(), px.size(), 8, 8));
    // Has to be saved before enter(), because the picture is already expected among the display
    // textures once the scene is open.
    ASSERT_TRUE(image->saveToFile(DressUpScene::guitarRenderPath(), false));
    OpenDressUp* layer = enter();
    ASSERT_NE(layer, nullptr);
    engine::Texture2D* painted = SpineUtils::getDisplayTex("guitardiy");
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->getPixelsWide(), 8) << "the saved picture, not the default";
    show(layer, "guitar");
    // Goes back to item 1 at the end to show that the painted layer returns after item 2 has
    // hidden it. The guitar body, guitar_1, shows for both.
    for (long index : {1L, 2L, 1L}) {
        layer->itemClick(layer->getGrid(), index);
        EXPECT_EQ(alpha(layer, "guitar_1"), 1.f);
        EXPECT_EQ(alpha(layer, "guitardiy"), index == 1 ? 1.f : 0.f) << index;
    }
}

// The captured face goes into the slot "w", and the model's own brow is hidden in exchange. The
// scene may not move or flip the sprite it was given, and the slot's picture must come out
// upright.
TEST_F(DressUpSceneTest, TheMakeUpFaceAndItsEyeGoOnTheModel) {
    // The make-up scene's capture: a render target's texture (rows from the bottom) in a plain
    // sprite, red over its upper half.
    engine::RefPtr<engine::RenderTexture> target(engine::RenderTexture::create(64, 64));
    ASSERT_NE(target, nullptr);
    target->beginWithClear(0, 0, 0, 0);
    engine::RefPtr<engine::LayerColor> red(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 64, 32));
    // The layer is 64 x 32, so starting at y = 32 it fills the upper half of the 64 x 64 target
    // and leaves the lower half clear.
    red->setPosition(Vec2(0, 32));
    // Drawn by hand between beginWithClear and end, so that it goes into the target instead of the
    // screen.
    red->visit(director->getRenderer(), engine::Mat4::IDENTITY, engine::FLAGS_DIRTY_MASK);
    target->end();
    // With 0 no eye is recorded and the scene is expected to fall back to eye 1; a recorded 3 is
    // taken as it is.
    for (int64_t eye : {0, 3}) {
        SCOPED_TRACE(eye);
        engine::RefPtr<engine::Sprite> face(engine::Sprite::createWithTexture(target->getSprite()->getTexture()));
        face->setPosition(Vec2(5, 5));
        GameData::getInstance()->setMakeUpSprite(face.get());
        GameData::getInstance()->clearIndexData();
        if (eye) GameData::getInstance()->insertIndexData("eye", eye);
        OpenDressUp* layer = enter();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(alpha(layer, "brow"), 0.f);
        EXPECT_EQ(alpha(layer, "w"), 1.f);
        EXPECT_EQ(layer->getEye(), eye ? eye : 1);
        EXPECT_EQ(face->getPosition(), Vec2(5, 5)) << "the face keeps its own placement";
        EXPECT_FALSE(face->isFlippedY());
        engine::Texture2D* shown = SpineUtils::getDisplayTex("w");
        ASSERT_NE(shown, nullptr);
        // The layer goes first, or the boutique would be drawn in the frame whose pixels are read.
        leave(layer);
        // What the slot was given, shown upright: red above, clear below.
        engine::Sprite* check = drawUpright(shown);
        // (32, 56) lies in the red upper half, (32, 8) in the clear lower one. A picture upside
        // down would swap the two.
        EXPECT_EQ(pixel(32, 56).r, 255);
        EXPECT_EQ(pixel(32, 8).r, 0);
        check->removeFromParent();
    }
}

// Runs the real make-up scene, paints its brow canvas and leaves, then looks for that brow in the
// picture the boutique puts on the model. This covers the conversion from the make-up model's
// coordinates to the slot's.
TEST_F(DressUpSceneTest, TheMakeUpScenesBrowLiesOnTheFaceNotBesideIt) {
    // The make-up scene as the player leaves it, its brow canvas painted over.
    MakeUpScene* makeUp = MakeUpScene::create();
    ASSERT_NE(makeUp, nullptr);
    scene->addChild(makeUp);
    frames(30);
    SmearBone* brow = LogicCanvas::shownOn<SmearBone>(makeUp->getMakeUpModel(), "brow_1");
    ASSERT_NE(brow, nullptr);
    // Clearing to opaque red fills the whole canvas at once, so the brow's full rectangle can be
    // found again by its colour.
    brow->beginWithClear(1, 0, 0, 1);
    brow->end();
    makeUp->removeFromParent();
    frames(1);
    // The tools of the make-up scene are registered with a singleton and would still be there in
    // the boutique.
    ToolManager::getInstance()->clear(true);
    // Leaving the make-up scene is what has to hand the face over; without it the rest would test
    // nothing.
    ASSERT_NE(GameData::getInstance()->getMakeUpSprite(), nullptr);

    OpenDressUp* layer = enter();
    ASSERT_NE(layer, nullptr);
    engine::Texture2D* shown = SpineUtils::getDisplayTex("w");
    ASSERT_NE(shown, nullptr);
    leave(layer);
    engine::Sprite* check = drawUpright(shown);
    // The brow (220 x 40 at (0, 150) of the make-up model) sits where the slot's box centre (the
    // model's (0, 56)) puts it: centred at (256, 350) of the 512 x 512 picture, nothing beside it.
    for (int x : {150, 256, 360}) EXPECT_EQ(pixel(x, 350).r, 255) << x;
    // The brow is 220 wide about x = 256, so it runs from 146 to 366. The samples 150 and 360
    // above lie just inside, 130 and 380 here just outside.
    for (int x : {10, 60, 130, 380, 500}) EXPECT_EQ(pixel(x, 350).r, 0) << x;
    // Row 150 is the brow's height in the make-up model's own coordinates. Red here would mean it
    // was drawn without being moved to the slot's centre.
    for (int x : {10, 60, 100}) EXPECT_EQ(pixel(x, 150).r, 0) << x;
    check->removeFromParent();
}

// Cells are numbered from 1 to the adapter's count. Both sides of that range are tried: 0 and -1
// below it, count + 1 and 99 above. Such a click is logged and otherwise has no effect.
TEST_F(DressUpSceneTest, StrayIndicesAreIgnored) {
    OpenDressUp* layer = enter();
    ASSERT_NE(layer, nullptr);
    const int64_t top = GameData::getInstance()->getIndexByType("top");
    const int64_t count = layer->getAdapter()->getCount();
    const int clicks = effects(DressUpScene::kClickSound);
    for (long index : {0L, -1L, long(count + 1), 99L}) {
        SCOPED_TRACE(index);
        // Cleared in each round, so the message found belongs to this index and not to the one
        // before.
        engine::log::clearCaptured();
        layer->itemClick(layer->getGrid(), index);
        EXPECT_TRUE(engine::log::capturedContains("is not a cell"));
    }
    // No reaction, payment, sound or sparkle for an item the grid does not show.
    EXPECT_EQ(GameData::getInstance()->getIndexByType("top"), top);
    EXPECT_TRUE(layer->getRewardedCategories().empty());
    EXPECT_EQ(effects(DressUpScene::kClickSound), clicks);
    EXPECT_EQ(particles(layer), 0);
}

// Follows the marker through wearing, pricing, a change of category and a dress. It moves to a
// priced cell that was only tapped, but when the category is shown again it is set from the
// recorded item.
TEST_F(DressUpSceneTest, TheMarkerShowsTheWornItem) {
    OpenDressUp* layer = enter();
    ASSERT_NE(layer, nullptr);
    show(layer, "coat");
    layer->itemClick(layer->getGrid(), kFree);
    EXPECT_EQ(markerAt(layer), kFree);
    layer->itemClick(layer->getGrid(), kPriced);  // only looked at: the price shows
    EXPECT_EQ(markerAt(layer), kPriced);
    // Away and back again makes the grid show the coats anew, which is where the marker of the
    // price has to give way.
    show(layer, "shoes");
    show(layer, "coat");
    EXPECT_EQ(markerAt(layer), kFree) << "the coat worn, not the one priced";
    // A dress takes the top off: the top shows no marker.
    show(layer, "dress");
    // The dress sets the recorded top to 0, which belongs to no cell.
    layer->itemClick(layer->getGrid(), 1);
    show(layer, "top");
    EXPECT_EQ(markerAt(layer), 0);
}

// One event per case, on a panel that starts open or closed. Checked are the timeline the event
// plays, how far the model moves, and whether the panel is open afterwards.
TEST_F(DressUpSceneTest, PanelTable) {
    enum Event { Pick, PickAgain, Pre, Done };
    struct Case {
        const char* name;
        bool startOpen;
        Event event;
        std::string timeline;  // played by the event ("" none)
        float dx;              // the model's move
        bool nextOpen;
    };
    // Opening the panel by a box moves the model 70 to the left, closing it 70 back to the right.
    // Picking another box while it is open moves nothing. The two buttons do not mirror each
    // other: btn_pre moves the model left from either state, btn_done moves it right only from the
    // open one.
    const std::vector<Case> cases = {
        {"open, a box picked", true, Pick, "", 0.f, true},
        {"open, the picked box again", true, PickAgain, "dress_popup_standby_out", 70.f, false},
        {"closed, a box picked", false, Pick, "dress_popup_standby_in", -70.f, true},
        {"closed, btn_pre", false, Pre, "", -70.f, true},
        {"open, btn_pre", true, Pre, "", -70.f, true},
        {"open, btn_done", true, Done, "", 70.f, true},
        {"closed, btn_done", false, Done, "dress_popup_standby_out_sub", 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDressUp* layer = enter();
        ASSERT_NE(layer, nullptr);
        if (!c.startOpen) {
            tapBox(layer, "top");  // the picked box again closes the panel
            // The closing animation and the model's move must be over, or they would be counted as
            // part of the event.
            wait(1.5f);
            ASSERT_FALSE(layer->isPanelOpen());
            // The category is remembered while the panel is closed, so that btn_pre can select its
            // box again.
            ASSERT_EQ(layer->getClosedCategory(), "top");
        }
        wait(1.f);
        const std::string before = timeline(layer);
        // Taken at rest, so the difference below is the event's own move, whatever the model's
        // position was before.
        const float x = layer->getSkeleton()->getPositionX();
        switch (c.event) {
            case Pick:
                tapBox(layer, "shoes");
                break;
            case PickAgain:
                tapBox(layer, "top");
                break;
            case Pre:
                press(layer, "btn_pre");
                break;
            case Done:
                press(layer, "btn_done");
                break;
        }
        wait(1.2f);
        // An empty name stands for no change, so the timeline must still be the one from before
        // the event.
        EXPECT_EQ(timeline(layer), c.timeline.empty() ? before : c.timeline);
        EXPECT_FLOAT_EQ(layer->getSkeleton()->getPositionX() - x, c.dx);
        EXPECT_EQ(layer->isPanelOpen(), c.nextOpen);
        if (c.event == Pick) {
            EXPECT_EQ(layer->getCurrentCategory(), "shoes");
            EXPECT_EQ(layer->getAdapter()->getType(), "shoes");
            for (const std::string& name : DressUpScene::categories())
                EXPECT_EQ(box(layer, name)->isSelected(), name == "shoes") << name;
        }
        // Opening by btn_pre picks no category itself, so the box that was closed has to come back
        // selected.
        if (c.event == Pre && !c.startOpen) {
            EXPECT_TRUE(box(layer, "top")->isSelected());
        }
        if (c.event == Pre || c.event == Done) {
            EXPECT_FALSE(screenLocked()) << "the button's lock is released";
        }
        leave(layer);
    }
}

// A second box is picked before the slide for the first has ended. The adapter must show the new
// category at once, and the end of the first slide must not put the shoes back.
TEST_F(DressUpSceneTest, PickingWhileTheGridSlidesSwapsItsDataAtOnce) {
    OpenDressUp* layer = enter();
    ASSERT_NE(layer, nullptr);
    tapBox(layer, "shoes");
    // Long enough for the slide to have started and too short for it to end; the assertion below
    // confirms it.
    frames(5);
    ASSERT_TRUE(layer->isGridSliding());
    tapBox(layer, "necklace");
    // No frame has run since the tap, so the data was swapped within the click itself.
    EXPECT_EQ(layer->getAdapter()->getType(), "necklace");
    // The necklace takes its icons from the make-up folder, so the root path has to change
    // together with the category.
    EXPECT_EQ(layer->getDressRootPath(), "ui/makeup");
    EXPECT_EQ(layer->getIconPath("necklace"), "ui/makeup/necklace/icon");
    wait(1.f);
    EXPECT_FALSE(layer->isGridSliding());
    // Checked again after the slide, when a late swap to the first category would show.
    EXPECT_EQ(layer->getAdapter()->getType(), "necklace");
    EXPECT_EQ(layer->getAdapter()->getCount(), 6);
}

// Three ways out, all leading to the map. They differ in the module's task, which the map button
// takes back and the other two leave finished. Only the finish way goes through the settlement
// layer and records the module as done.
TEST_F(DressUpSceneTest, MapButtonBackKeyAndFinish) {
    enum class Way { MapButton, BackKey, Finish };
    const struct {
        const char* name;
        Way way;
        bool taskAfter;
    } cases[] = {
        {"map button", Way::MapButton, false},
        {"back key", Way::BackKey, true},
        {"finish", Way::Finish, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share these singletons. Without a reset the scene type, the finished flag or
        // the module name of one way out would pass for the result of the next.
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::DRESSUP);
        engine::UserDefault::getInstance()->setBoolForKey(DressUpScene::kFinishedKey, false);
        GameData::getInstance()->setRecentlyFinishedModuleName("");
        OpenDressUp* layer = enter();
        ASSERT_NE(layer, nullptr);
        // A way out may remove the layer from the scene, so a reference of the test's own keeps
        // the object alive until the case is over.
        engine::RefPtr<DressUpScene> held(layer);
        // Set to finished in each case, so that a false afterwards can only come from the way
        // taken.
        TodoManager::getInstance()->setTaskFinishedWithName(DressUpScene::kModuleName, true);
        switch (c.way) {
            case Way::MapButton:
                press(layer, "btn_map");
                break;
            case Way::BackKey:
                EXPECT_TRUE(layer->onBackKeyDown());
                break;
            case Way::Finish:
                press(layer, "btn_next");
                frames(5);
                // Stops here if no settlement layer opened, since the pointer is used two lines
                // further on.
                ASSERT_NE(ModuleSettlementLayer::m_pModuleSettlementLayer, nullptr);
                EXPECT_TRUE(GameData::getInstance()->getFinishModuleTask());
                // The module is recorded as finished after this layer closes, not when btn_next is
                // pressed.
                ModuleSettlementLayer::m_pModuleSettlementLayer->closeModuleSettlementLayer(false);
                frames(5);
                EXPECT_EQ(GameData::getInstance()->getRecentlyFinishedModuleName(), DressUpScene::kModuleName);
                engine::UserDefault::destroyInstance();  // flushed: a fresh store reads it from the file
                EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(DressUpScene::kFinishedKey, false));
                break;
        }
        EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::MAP);
        EXPECT_EQ(TodoManager::getInstance()->isFinishedTask(DressUpScene::kModuleName), c.taskAfter);
        // The reference goes first, then the old scene, then a new one runs. The member has to be
        // replaced because enter() adds its layer to it.
        held.reset();
        director->reset();
        scene = runScene();
    }
}

// Renames two nodes in a copy of the shipped layout, so that the scene cannot find them by name.
// It has to log both, open all the same, and still let another category be picked and worn.
TEST_F(DressUpSceneTest, ALayoutWithoutTheScrollViewOrTheTopBoxStillWorks) {
    // The game's layout without "dress_ScrollView" (its boxes moved up) and without "top".
    std::ifstream in(std::string(BS_ASSET_TREE) + "/res/dress.csb");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"dress_ScrollView\"", "\"box_column\""},
                                   {"\"name\": \"top\"", "\"name\": \"top_box\""}}) {
        const size_t at = text.find(from);
        // Without a match the layout would stay whole and the test would prove nothing, so a
        // changed asset stops it here.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    // Written to the relative res/ folder, which the search paths from SetUp list before the
    // shipped tree.
    writeText("res/dress.csb", text);
    OpenDressUp* layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(engine::log::capturedContains("no dress_ScrollView"));
    EXPECT_TRUE(engine::log::capturedContains("no box \"top\""));
    // Uses a box other than the renamed one, and leaves out scrolling, which has no view to work
    // on.
    show(layer, "shoes");
    layer->itemClick(layer->getGrid(), 1);
    EXPECT_EQ(GameData::getInstance()->getIndexByType("shoes"), 1);
}

// Picks the last box and then the first one. Each starts outside the visible part of the list and
// must lie fully inside it half a second after the tap.
TEST_F(DressUpSceneTest, APickedBoxIsScrolledIntoView) {
    OpenDressUp* layer = enter();
    ASSERT_NE(layer, nullptr);
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(layer->getRootNode()->seekByName("dress_ScrollView"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->isScrollBarEnabled());
    // Box and scroll view have different parents, so their edges can be compared only in world
    // space.
    auto bottom = [](engine::Node* n) { return n->convertToWorldSpace(Vec2::ZERO).y; };
    auto top = [](engine::Node* n) { return n->convertToWorldSpace(Vec2(0, n->getContentSize().height)).y; };
    // The last box starts below the view, the first one then above it.
    for (const char* name : {"guitar", "hair"}) {
        SCOPED_TRACE(name);
        engine::Node* b = box(layer, name);
        // The start has to be outside, or the checks after the tap would pass without any
        // scrolling. The 0.5 allows for rounding at the edges.
        const bool outside = bottom(b) < bottom(scroll) - 0.5f || top(b) > top(scroll) + 0.5f;
        EXPECT_TRUE(outside);
        tapBox(layer, name);
        wait(0.5f);
        EXPECT_GE(bottom(b), bottom(scroll) - 0.5f);
        EXPECT_LE(top(b), top(scroll) + 0.5f);
    }
}
