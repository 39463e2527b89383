// The make-up scene's unlocks and rewards on the game's own assets, over the stand-in host in a
// real VM: video-locked tools and items, the outcomes of their videos fired from a Java thread,
// coverage and first-choice rewards, and the two taps of a priced item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/startup/StartupFixture.h"
#include "GameData.h"
#include "GridView.h"
#include "IRCAdapter.h"
#include "IRCManager.h"
#include "Jvm.h"
#include "LogicData.h"
#include "Logic_10_Type.h"
#include "Logic_MakeUp.h"
#include "MakeUpScene.h"
#include "NodeHelper.h"
#include "ModuleSettlementLayer.h"
#include "QVAdsManager.h"
#include "QVAudioUtil.h"
#include "QVRewardManager.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "ShopLayer.h"
#include "TodoManager.h"
#include "Tool.h"
#include "ToolManager.h"
#include "ToolPageControl.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/base/EngineThread.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Bone.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/renderer/TextureCache.h"

using engine::Vec2;

namespace {

// The scene with the parts a test stands in for within reach.
class OpenMakeUpScene : public MakeUpScene {
public:
    // The layer comes back autoreleased, so the caller has to add it to a scene to keep it. When
    // init() fails the half-built layer is deleted and null is returned, which enter() passes on
    // for the tests to assert.
    static OpenMakeUpScene* create() {
        auto* layer = new OpenMakeUpScene();
        if (layer->init()) return static_cast<OpenMakeUpScene*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
    // The member is cleared along with the removal, so the scene sees that there is no counter
    // instead of holding a removed node. A second call does nothing.
    void dropFansCounter() {
        if (_fansCounter) _fansCounter->removeFromParent();
        _fansCounter = nullptr;
    }
};

class MakeUpUnlockTest : public StartupFixture {
protected:
    // The order matters here: the catalogue is loaded before pickSecond(), which queries it, and
    // the running scene is made last. The make-up layer itself is not created until enter(), so a
    // test can first change ownership, readiness or the clock and have the layer open in that
    // state.
    void SetUp() override {
        SetUpView(640, 960);
        rigFramework::DESIGN_SIZE = engine::Size(640, 960);
        rigFramework::SCREEN_SIZE = engine::Size(640, 960);
        rigFramework::DESIGN_OFFSET = engine::Size::ZERO;
        engine::FileUtils::getInstance()->setResourceRoot(BS_ASSET_TREE);
        engine::FileUtils::getInstance()->setSearchPaths({"ui/", "res/"});  // as the launch adds them
        ads = jvm::makeBound(jvm::kAds);
        jvm::makeBound(jvm::kSystem);
        jvm::setStatic(jvm::kAds, "allReady", true);
        jvm::setStatic(jvm::kSystem, "assetRoot", BS_ASSET_TREE);  // the grids' icon counts
        QVAdsManager::getInstance()->setRigPrepared(true);
        QVAudioUtil::destroyInstance();
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::HOME);
        IRCManager::getInstance()->initConfig(IRCManager::kCatalogueFile);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        GameData::getInstance()->toolUseCounts.clear();
        GameData::getInstance()->moduleProgress.clear();
        pickSecond(true);
        // The sums in the tests rest on this fixed draw: 100 fans become 102 after one reward, and
        // a price of 20 costs a net 18 when a first choice is paid along with it.
        NodeHelper::getInstance()->setRandomSource([] { return 0; });  // every reward is 2 fans
        engine::EngineThread::clear();
        scene = runScene();
    }
    // The singletons outlive each test, so whatever the scene left in them is dropped here, and
    // the fixed random source with it. The base fixture goes last, once nothing of this class
    // depends on it.
    void TearDown() override {
        NodeHelper::getInstance()->setRandomSource(nullptr);
        ShopLayer::m_pShopLayer = nullptr;
        ModuleSettlementLayer::m_pModuleSettlementLayer = nullptr;
        director->reset();
        engine::EngineThread::clear();
        SceneManager::getInstance()->reset();
        GameData::getInstance()->setMakeUpSprite(nullptr);
        GameData::getInstance()->clearIndexData();
        ToolManager::getInstance()->clear(true);
        QVAudioUtil::destroyInstance();
        StartupFixture::TearDown();
    }
    // A wall-clock second in which the catalogue offers (or withholds) the tools' fan rewards.
    void pickSecond(bool offered) {
        // Steps through whole seconds until the offer for tool_rouge is as asked; the extra 0.01
        // puts the clock just inside the second. The loop has no upper limit, so it relies on the
        // loaded catalogue having both kinds of second.
        for (double second = 1767225600.0;; second += 1.0) {
            clock.setWall(second + 0.01);
            if ((IRCManager::getInstance()->getVGC("tool_rouge", 0) > 0) == offered) return;
        }
    }
    // Each call is a new visit: the old layer leaves the scene and a fresh one is built. Tool
    // pointers taken from the earlier visit must not be used afterwards; look the tools up again.
    // The thirty frames are half a second at the 60 frames per second that seconds() counts with.
    OpenMakeUpScene* enter() {
        if (layer) {
            layer->removeFromParent();
            frames(1);
        }
        layer = OpenMakeUpScene::create();
        if (!layer) return nullptr;
        scene->addChild(layer);
        frames(30);
        return layer;
    }
    // Adding 0.5 before the cut to an integer rounds to the nearest frame, so 0.2 s gives 12
    // frames and 0.6 s gives 36 even when the float product falls slightly short.
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Returns the first tool whose cell in the given column equals the key, or null if none does.
    // The column matters: the eyeliner is found by "sort", the eye shadow by "coin".
    Tool* toolWith(const char* column, const std::string& key) const {
        for (Tool* tool : ToolManager::getInstance()->getTools())
            if (tool->getConfigData(column) == key) return tool;
        return nullptr;
    }
    Tool* toolTagged(const std::string& tag) const { return layer->getToolBar()->getTool(tag); }
    // The grid tool of the category on page 1 (the comb for hair, the lens for eye) in hand.
    void showCategory(const std::string& category) {
        for (Tool* tool : ToolManager::getInstance()->getTools()) {
            if (tool->getToolBean()->targetPath != category) continue;
            // A click on the tool in hand would put it back, so nothing is clicked when its grid
            // is already open.
            if (layer->getGridTool() == tool && layer->getGrid()->isVisible()) return;
            layer->toolClick(tool);
            if (layer->getGridTool() != tool) layer->toolClick(tool);  // it was in hand: put back, take again
            seconds(0.5f);
            return;
        }
        // This failure is not fatal: the test goes on with whatever grid was showing before, so
        // later failures in the same run may only be a consequence of it.
        ADD_FAILURE() << "no tool for " << category;
    }
    // isFree() answers 0 for an item that is already bought, so ownership is the zero case and not
    // the true one.
    static bool owned(const std::string& name, int index) { return IRCManager::getInstance()->isFree(name, index) == 0; }
    static int balance() { return IRCManager::getInstance()->getTotalVGC(); }
    // Ownership lives in the catalogue and survives a new visit, so tests call this before enter()
    // when the layer should open with the item locked. A name and index the catalogue lacks are
    // passed over silently.
    static void unown(const std::string& name, int index) {
        if (CSVItem* item = IRCManager::getInstance()->findCSVItem(name, index)) item->unPurchase();
    }
    // The last music call: "pause", "resume" or "" (none since the last take).
    std::string lastMusicCall() {
        auto* rec = engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
        std::string last;
        // Later calls overwrite earlier ones, so a pause followed by a resume reads as "resume".
        // The record is cleared afterwards, which means that each question covers only the time
        // since the previous one.
        for (const auto& c : rec->calls()) {
            if (c.kind == engine::AudioCallKind::PauseMusic) last = "pause";
            if (c.kind == engine::AudioCallKind::ResumeMusic) last = "resume";
        }
        rec->clearCalls();
        return last;
    }
    bool boneShows(const std::string& bone, const std::string& picture) {
        // Textures are compared by pointer, which works because the cache hands back the same
        // texture for the same path. A missing bone, or one whose display is not a sprite, counts
        // as not showing the picture.
        engine::Bone* b = layer->getMakeUpModel()->getBone(bone);
        auto* display = b ? dynamic_cast<engine::Sprite*>(b->getDisplayRenderNode()) : nullptr;
        return display && display->getTexture() == engine::TextureCache::getInstance()->addImage(picture);
    }
    // The host ends the video it plays, from a Java thread.
    void endVideo(bool skipped) {
        // "free" is the placement the scene's videos are shown under. The reward is reported
        // whether or not a video was ever requested, which lets tests send late or unrelated ones.
        jvm::call(ads, "fireRewarded", "(Ljava/lang/String;IZI)V", jvm::env()->NewStringUTF("free"), 1,
                  skipped ? JNI_TRUE : JNI_FALSE, 1);
        // The call returns before the Java thread has reported, so the test waits for the host
        // first. Only then do the frames run, because the result passes through more than one
        // engine turn before the scene hears it.
        jvm::awaitHost();
        frames(3);
    }

    jobject ads = nullptr;
    engine::Scene* scene = nullptr;
    OpenMakeUpScene* layer = nullptr;
};

TEST_F(MakeUpUnlockTest, ARewardedOutcomeGrantsOnlyTheRequestWaitingForIt) {
    enum class Ends { Rewarded, Skipped, NoVideo, NoNetwork, OtherRequest };
    struct Case {
        const char* what;
        bool tool;  // else the hair item 3
        Ends ends;
        // Refers to the thing that was asked for. The other one, tool or item, is expected to stay
        // locked in every case.
        bool granted;
    };
    const Case cases[] = {
        {"tool rewarded", true, Ends::Rewarded, true},
        {"tool skipped", true, Ends::Skipped, false},
        {"tool, no video ready", true, Ends::NoVideo, false},
        {"tool, no network", true, Ends::NoNetwork, false},
        {"item rewarded", false, Ends::Rewarded, true},
        {"item skipped", false, Ends::Skipped, false},
        {"item, no video ready", false, Ends::NoVideo, false},
        {"item, no network when asked", false, Ends::NoNetwork, false},
        {"another listener's video for the same item", false, Ends::OtherRequest, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share the catalogue, and the rewarded ones really buy. Without taking both back,
        // the next case would open with no badge to tap.
        unown("tool_eyeliner", 0);
        unown("hair", 3);
        jvm::setStatic(jvm::kSystem, "network", true);
        // Undoes the "no video ready" cases, which switch this placement off.
        jvm::putStatic(jvm::kAds, "ready", "freeElement", true);
        ASSERT_NE(enter(), nullptr);
        Tool* eyeliner = toolWith("sort", "tool_eyeliner");
        ASSERT_NE(eyeliner, nullptr);
        ASSERT_NE(eyeliner->getChildByTag(kItemLockRewarded), nullptr) << "a video badge";
        EXPECT_FALSE(layer->touchTool(eyeliner));
        showCategory("hair");
        ASSERT_EQ(layer->getAdapter()->getType(), "hair");
        // The adapter counts cells from 0, while clicks, ownership and picture names count from 1,
        // so cell 2 is hair item 3.
        ASSERT_NE(layer->getAdapter()->getItem(2)->getChildByTag(kItemLockRewarded), nullptr);
        // Called only to empty the record, so that the check after the outcome sees no music call
        // from before the request.
        lastMusicCall();

        // Switched off after the scene has opened, so the badge still offers a video and only the
        // request finds none.
        if (c.ends == Ends::NoVideo) jvm::putStatic(jvm::kAds, "ready", "freeElement", false);
        if (c.ends == Ends::OtherRequest) {
            // Goes straight to the manager, past the scene. Name and index match a hair item the
            // scene could have asked for, so the result can be told apart only by the scene not
            // having a request of its own waiting.
            QVRewardManager::getInstance()->showRewardAd("hair", 3);  // the store's, say: not the scene's
        } else if (c.tool) {
            layer->toolCanNotUse(eyeliner);
        } else {
            layer->itemClick(layer->getGrid(), 3);
        }
        // The tap has already been accepted at this point. The network drops in the gap before the
        // delayed request goes out, so it is the request that fails and not the tap.
        if (c.ends == Ends::NoNetwork) jvm::setStatic(jvm::kSystem, "network", false);
        seconds(0.6f);  // the request goes out after its sound and sparkle
        if (c.ends == Ends::Rewarded || c.ends == Ends::Skipped || c.ends == Ends::OtherRequest) {
            endVideo(c.ends == Ends::Skipped);
        } else {
            // No video starts in these cases, so there is nothing for the host to end; the frames
            // only deliver the failure that the manager reports by itself.
            frames(3);
        }
        seconds(1.f);
        jvm::setStatic(jvm::kSystem, "network", true);

        if (c.ends != Ends::OtherRequest) {
            EXPECT_EQ(lastMusicCall(), "resume") << "music back after every outcome";
        }
        EXPECT_EQ(owned("tool_eyeliner", 0), c.granted && c.tool);
        EXPECT_EQ(owned("hair", 3), c.granted && !c.tool);
        // Both kinds of badge have to be missing. Checking the video badge alone would also pass
        // if it had merely been exchanged for a plain lock.
        EXPECT_EQ(eyeliner->getChildByTag(kItemLockRewarded) == nullptr && eyeliner->getChildByTag(kItemLockLocked) == nullptr,
                  c.granted && c.tool)
            << "the badge goes only with the tool's own reward";
        EXPECT_EQ(layer->touchTool(eyeliner), c.granted && c.tool);
        EXPECT_EQ(boneShows("hair_1", "ui/makeup/hair/3_1.png"), c.granted && !c.tool) << "a granted item is put on";
        EXPECT_EQ(director->getRunningScene()->getChildByTag(NodeHelper::kLockScreenTag), nullptr) << "unlocked";

        // Whatever came back, nothing waits any more: a late reward grants nothing.
        QVRewardManager::getInstance()->showRewardAd("tool_eyeliner", 0);
        endVideo(false);
        EXPECT_EQ(owned("tool_eyeliner", 0), c.granted && c.tool);
    }
}

TEST_F(MakeUpUnlockTest, AFailedToolVideoLeavesTheToolLockedWhenALaterItemVideoRewards) {
    unown("tool_eyeliner", 0);
    unown("hair", 3);
    ASSERT_NE(enter(), nullptr);
    Tool* eyeliner = toolWith("sort", "tool_eyeliner");
    ASSERT_NE(eyeliner, nullptr);
    // The order is the point: the tool asks first and its video is skipped, then an item asks and
    // is rewarded. If the scene still remembered the tool at that moment, the item's reward would
    // unlock both.
    layer->toolCanNotUse(eyeliner);
    // The request goes out with a delay, so the video must be given time to start before
    // endVideo() reports its end.
    seconds(0.5f);
    endVideo(true);  // skipped
    showCategory("hair");
    layer->itemClick(layer->getGrid(), 3);
    seconds(0.6f);
    endVideo(false);
    EXPECT_TRUE(owned("hair", 3));
    EXPECT_TRUE(boneShows("hair_1", "ui/makeup/hair/3_1.png"));
    EXPECT_FALSE(owned("tool_eyeliner", 0));
    EXPECT_NE(eyeliner->getChildByTag(kItemLockRewarded), nullptr) << "the item's reward leaves the tool's badge";
    EXPECT_FALSE(layer->touchTool(eyeliner));
}

TEST_F(MakeUpUnlockTest, AnItemRewardedWhileAnotherCategoryIsShownIsBoughtButNotPutOn) {
    unown("hair", 3);
    ASSERT_NE(enter(), nullptr);
    showCategory("hair");
    layer->itemClick(layer->getGrid(), 3);
    seconds(0.6f);
    // The request was made from the hair grid, but the reward arrives with the eye grid open. The
    // purchase follows the request; putting the item on depends on the grid being shown.
    showCategory("eye");  // the player moved on while the video played
    endVideo(false);
    EXPECT_TRUE(owned("hair", 3));
    EXPECT_FALSE(boneShows("hair_1", "ui/makeup/hair/3_1.png"));
    // Index 3 belongs to hair. Applied to the grid now open, it would choose the third eye item
    // instead.
    EXPECT_NE(GameData::getInstance()->getIndexByType("eye"), 3) << "not chosen in the eye grid either";
}

TEST_F(MakeUpUnlockTest, VideoLocksAskWithTheirOwnColumnsKeyAndFollowTheVideosReadiness) {
    ASSERT_NE(enter(), nullptr);
    // A tool whose "coin" cell names a video entry.
    Tool* tool = Tool::create("ui/makeup/lip/lip_b.png", "ui/makeup/lip/lip_b.png", "ui/makeup/lip/lip_b.png");
    ASSERT_NE(tool, nullptr);
    // The key has to be in place before toolAdded(), which decides on the badge, and so does the
    // lost ownership. The same key is later expected as the manager's reward name.
    tool->insertConfigData("coin", "tool_glitter");
    layer->addChild(tool);
    unown("tool_glitter", 0);
    layer->toolAdded(tool);
    ASSERT_NE(tool->getChildByTag(kItemLockRewarded), nullptr);
    // Drops the Java calls made while the scene opened, so the list taken below holds only those
    // of the request.
    jvm::takeCalls();
    layer->toolCanNotUse(tool);
    seconds(0.5f);
    const auto calls = jvm::takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "KLAdsManager.showRewardedAds(free)"), calls.end());
    EXPECT_EQ(QVRewardManager::getInstance()->getRewardName(), "tool_glitter");
    endVideo(false);
    EXPECT_TRUE(owned("tool_glitter", 0));
    EXPECT_EQ(tool->getChildByTag(kItemLockRewarded), nullptr);

    // No video any more: the badges turn to plain locks, whose tap opens the store.
    Tool* eyeliner = toolWith("sort", "tool_eyeliner");
    jvm::putStatic(jvm::kAds, "ready", "freeElement", false);
    jvm::setStatic(jvm::kSystem, "network", false);
    layer->onRewardAdsStateChanged();
    ASSERT_NE(eyeliner->getChildByTag(kItemLockLocked), nullptr);
    layer->toolCanNotUse(eyeliner);
    frames(2);
    EXPECT_NE(ShopLayer::m_pShopLayer, nullptr) << "the store popup";
    // Only the network is put back. The "freeElement" readiness stays off from above, and the
    // video badge is still expected to return.
    jvm::setStatic(jvm::kSystem, "network", true);
    layer->onRewardAdsStateChanged();
    EXPECT_NE(eyeliner->getChildByTag(kItemLockRewarded), nullptr);
}

TEST_F(MakeUpUnlockTest, CoverageOfAFansToolPaysFromThirtyPercentOncePerVisit) {
    ASSERT_NE(enter(), nullptr);
    Tool* rouge = toolTagged("rouge");
    ASSERT_NE(rouge, nullptr);
    ASSERT_TRUE(rouge->getPrecentEnable());
    EXPECT_EQ(rouge->getPrecentRect(), engine::Rect(218.7f, 423.5f, 200.f, 100.f)) << "design points at 640 x 960";
    Tool* shadow = toolWith("coin", "tool_eye_shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getPrecentRect(), engine::Rect(93.9f, 393.5f, 450.f, 500.f));
    struct Step {
        float fraction;
        int paid;  // rewards so far
    };
    const int start = balance();
    // Traced: 0.29 is under the limit and pays nothing, the first 0.30 pays 2 fans, and neither
    // the repeated 0.30 nor 0.9 adds to it. The balance therefore stands at 0, 2, 2 and 2 above
    // the start.
    for (const Step& s : {Step{0.29f, 0}, Step{0.30f, 1}, Step{0.30f, 1}, Step{0.9f, 1}}) {
        SCOPED_TRACE(s.fraction);
        layer->toolPrecentCallback(rouge, s.fraction);
        seconds(1.f);  // the star's flight
        EXPECT_EQ(GameData::getInstance()->toolUseCounts["MakeUpScene"], s.paid);
        EXPECT_EQ(TodoManager::getInstance()->isFinishedTask("MakeUpScene"), s.paid > 0);
        EXPECT_EQ(balance() - start, 2 * s.paid);
    }
    // Tracking is switched off once the tool has paid, and it comes back only with a newly opened
    // layer.
    EXPECT_FALSE(rouge->getPrecentEnable());
    EXPECT_FLOAT_EQ(GameData::getInstance()->moduleProgress["MakeUpScene"], 1.f / 15.f);

    // The next visit pays again; in a second whose draw withholds it, the tool is not tracked.
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(toolTagged("rouge")->getPrecentEnable());
    // Whether the tool is tracked is settled while the layer opens, so the clock has to be moved
    // before enter().
    pickSecond(false);
    ASSERT_NE(enter(), nullptr);
    EXPECT_FALSE(toolTagged("rouge")->getPrecentEnable());
}

TEST_F(MakeUpUnlockTest, TheFirstChoiceOfEachOfFiveCategoriesPaysOncePerVisit) {
    ASSERT_NE(enter(), nullptr);
    struct Choice {
        const char* category;
        int index;
        bool pays;
    };
    // The running count of rewards over these rows is 1, 1, 2, 3, 3, 3, 3. Hair, eye and earings
    // pay once each whichever index comes first, and the last two categories pay nothing even for
    // their first choice.
    const Choice choices[] = {
        {"hair", 1, true},    {"hair", 2, false},           {"eye", 1, true},          {"earings", 2, true},
        {"earings", 1, false}, {"face_painting", 1, false}, {"blush_brush", 1, false},
    };
    int paid = 0;
    for (const Choice& c : choices) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.index));
        showCategory(c.category);
        const int before = balance();
        layer->itemClick(layer->getGrid(), c.index);
        seconds(1.f);
        // The bool adds 1 or 0, so this is the total since the visit began, while the balance is
        // compared for each choice separately.
        paid += c.pays;
        EXPECT_EQ(GameData::getInstance()->toolUseCounts["MakeUpScene"], paid);
        EXPECT_EQ(balance() - before, c.pays ? 2 : 0);
    }
    // The second hair earned nothing, yet it is the one worn: the reward does not decide whether a
    // choice is put on.
    EXPECT_TRUE(boneShows("hair_1", "ui/makeup/hair/2_1.png"));
    ASSERT_NE(enter(), nullptr);
    const int before = balance();
    showCategory("hair");
    layer->itemClick(layer->getGrid(), 2);
    seconds(1.f);
    EXPECT_GT(balance(), before) << "a new visit pays again";
}

TEST_F(MakeUpUnlockTest, APricedItemIsBoughtOnlyBySecondTapOnTheSameCellOfTheSameCategory) {
    enum Act { TapHair4, TapHair6, TapEye4, ShowHair, ShowEye };
    struct Case {
        const char* what;
        int balance;
        std::vector<Act> acts;
        // Hair 4 costs 20. Starting from 100, the purchase leaves 80 and the first hair choice
        // adds 2, so the balance ends at 82 and 18 are spent. A tap that buys nothing earns
        // nothing either, hence the zeros.
        int spent;  // less the 2 fans of the category's first choice
        bool hair4, eye4;  // owned afterwards
    };
    const Case cases[] = {
        {"two taps on one cell", 100, {ShowHair, TapHair4, TapHair4}, 18, true, false},
        {"one tap", 100, {ShowHair, TapHair4}, 0, false, false},
        {"another cell in between", 100, {ShowHair, TapHair4, TapHair6, TapHair4}, 0, false, false},
        {"the same index in another category", 100, {ShowHair, TapHair4, ShowEye, TapEye4}, 0, false, false},
        {"away and back to the category", 100, {ShowEye, TapEye4, ShowHair, ShowEye, TapEye4}, 0, false, false},
        {"short balance", 10, {ShowHair, TapHair4, TapHair4}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unown("hair", 4);
        unown("hair", 6);
        unown("eye", 4);
        // Adds the difference, which may be negative, to bring the balance to the exact figure:
        // from 82 after the first case it adds 18, and going from 100 down to 10 it adds -90.
        IRCManager::getInstance()->addVGC(c.balance - balance());
        ASSERT_NE(enter(), nullptr);
        for (Act act : c.acts) {
            switch (act) {
                case TapHair4:
                // Both taps share one call because the click goes to whatever grid is open; the
                // Show step before it decides which category is meant.
                case TapEye4: layer->itemClick(layer->getGrid(), 4); break;
                case TapHair6: layer->itemClick(layer->getGrid(), 6); break;
                case ShowHair: showCategory("hair"); break;
                case ShowEye: showCategory("eye"); break;
            }
            seconds(0.2f);
        }
        // Gives the reward and the price time to reach the balance before it is read.
        seconds(1.f);
        EXPECT_EQ(c.balance - balance(), c.spent);
        EXPECT_EQ(owned("hair", 4), c.hair4);
        EXPECT_EQ(owned("eye", 4), c.eye4);
        // The first tap on a priced item must not dress the model; the picture appears only
        // together with the purchase.
        EXPECT_EQ(boneShows("hair_1", "ui/makeup/hair/4_1.png"), c.hair4);
    }
}

TEST_F(MakeUpUnlockTest, WithoutAFansCounterRewardsAndPricesStillCountInTheBalance) {
    ASSERT_NE(enter(), nullptr);
    layer->dropFansCounter();
    unown("hair", 4);
    IRCManager::getInstance()->addVGC(100 - balance());
    showCategory("hair");
    layer->itemClick(layer->getGrid(), 1);  // the first hair choice pays
    seconds(1.f);
    // With no counter on stage the 2 fans still arrive: 100 + 2.
    EXPECT_EQ(balance(), 102);
    EXPECT_TRUE(TodoManager::getInstance()->isFinishedTask("MakeUpScene"));
    layer->itemClick(layer->getGrid(), 4);
    // Both taps come without a frame between them and still count as first and second. The price
    // of 20 takes 102 to 82; hair has already paid its first choice in this visit, so no further 2
    // are added.
    layer->itemClick(layer->getGrid(), 4);
    seconds(1.f);
    EXPECT_TRUE(owned("hair", 4));
    EXPECT_EQ(balance(), 82);
}

TEST_F(MakeUpUnlockTest, EachPageAddsItsStepsToTheToolsUse) {
    ASSERT_NE(enter(), nullptr);
    ToolPageControl* bar = layer->getToolBar();
    auto indexOf = [&](int page, int position) {
        auto* logic = dynamic_cast<Logic_MakeUp*>(bar->getTool(page, position)->getLogic());
        // A tool with another kind of logic yields -1, which shows up as a failed comparison
        // instead of a crash.
        return logic ? logic->getIndex() : -1;
    };
    // Lash colours on page 6 and lipsticks on pages 8 and 9 take their place on the bar.
    struct Use {
        int page, position;
        bool click;
        long index;
    };
    for (const Use& u : {Use{6, 7, false, 2}, Use{6, 3, false, 3}, Use{8, 2, false, 2}, Use{9, 3, true, 3}}) {
        SCOPED_TRACE(std::to_string(u.page) + "/" + std::to_string(u.position));
        Tool* tool = bar->getTool(u.page, u.position);
        ASSERT_NE(tool, nullptr);
        // Covers both ways of using a tool: a click, or a drag that begins and ends. The drag is
        // ended at once, so the tool is put back before the next row.
        if (u.click) {
            layer->toolClick(tool);
        } else {
            layer->toolBegin(tool);
            layer->toolEnd(tool);
        }
        EXPECT_EQ(indexOf(u.page, u.position), u.index);
    }
    // The brow and eyeliner pages show a hint over the bone while the tool is in use.
    for (int page : {2, 3}) {
        Tool* tool = bar->getTool(page, 2);
        // The hint lives exactly as long as the use, so it is looked for between toolBegin() and
        // toolEnd() and must be gone after them.
        layer->toolBegin(tool);
        EXPECT_NE(layer->getMakeUpModel()->getChildByName("tool_tips"), nullptr) << page;
        layer->toolEnd(tool);
        EXPECT_EQ(layer->getMakeUpModel()->getChildByName("tool_tips"), nullptr) << page;
    }

    // A lash style of page 5 done: the eight lash colours of page 6 take its type, no fans due.
    const int before = balance();
    Tool* style = bar->getTool(5, 3);
    // The event carries only a pointer to this local, so the data has to stay alive while the
    // listeners handle it.
    LogicData data(style, style->getBoneName());
    director->getEventDispatcher()->dispatchCustomEvent("logic_done", &data);
    seconds(1.f);
    EXPECT_FALSE(style->getUseSprite()->isVisible());
    for (int position = 2; position <= 9; ++position) {
        SCOPED_TRACE(position);
        // The style taken from position 3 gives type 3. Pictures are numbered one below the
        // position, so position 2 takes 3/1.png and position 9 takes 3/8.png.
        Tool* colour = bar->getTool(6, position);
        auto* typed = dynamic_cast<Logic_10_Type*>(colour->getLogic());
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->getType(), 3);
        EXPECT_EQ(colour->getUseSprite()->getTexture(),
                  engine::TextureCache::getInstance()->addImage("ui/makeup/eyelash/3/" + std::to_string(position - 1) + ".png"));
    }
    EXPECT_EQ(balance(), before);
    EXPECT_EQ(GameData::getInstance()->toolUseCounts["MakeUpScene"], 0);
}

TEST_F(MakeUpUnlockTest, AToolPutBackReopensTheGridExceptOnThePagesWithoutOne) {
    ASSERT_NE(enter(), nullptr);
    ToolPageControl* bar = layer->getToolBar();
    Tool* shadow = bar->getTool(3, 2);
    layer->toolBegin(shadow);
    seconds(0.5f);
    ASSERT_TRUE(layer->getGrid()->isVisible()) << "the eye shadows";
    // Painting over the panel moves it out of the way.
    engine::RefPtr<engine::Touch> touch(new engine::Touch(), engine::adoptRef);
    // The point is given in the panel's own coordinates and converted, so the touch lands on the
    // panel wherever the layout puts it.
    touch->setTouchInfo(1, layer->getGridBackground()->convertToWorldSpace(Vec2(40, 40)));
    // Must be set before toolMove(), which gets only the tool and learns the position from its
    // current touch.
    shadow->setCurrentTouch(touch.get());
    layer->toolMove(shadow);
    seconds(0.5f);
    EXPECT_FALSE(layer->getGrid()->isVisible());
    layer->toolEnd(shadow);
    seconds(0.5f);
    EXPECT_TRUE(layer->getGrid()->isVisible()) << "back when the tool is put back";
    EXPECT_EQ(layer->getAdapter()->getType(), "eye_shadow");

    Tool* style = bar->getTool(5, 1);
    // The grid is closed by hand first, so that if it is open after toolEnd(), putting the tool
    // back must have reopened it.
    layer->hideGrid();
    seconds(0.5f);
    layer->toolEnd(style);
    seconds(0.5f);
    EXPECT_FALSE(layer->getGrid()->isVisible()) << "page 5 has no grid";
}

}  // namespace
