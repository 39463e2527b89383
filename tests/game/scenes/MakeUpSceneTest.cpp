// The make-up scene on the game's own assets at 640 x 960: what a visit starts with, the walk
// through the bar's pages (page button, remover mode and table, the preview), the ways out (each
// storing the face capture), the to-do task on the map button and the back key, and finishing.
#include <filesystem>
#include <fstream>

#include "../startup/StartupFixture.h"
#include "GameData.h"
#include "GridView.h"
#include "Logic_11_Remover.h"
#include "MakeUpScene.h"
#include "ModuleSettlementLayer.h"
#include "QVAudioUtil.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "TodoManager.h"
#include "Tool.h"
#include "ToolManager.h"
#include "ToolPageControl.h"
#include "UIButtonLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/EngineThread.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Bone.h"
#include "engine/editor/DisplayManager.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/Button.h"

using engine::Vec2;

namespace {

// The scene with its protected parts in reach.
class OpenMakeUpScene : public MakeUpScene {
public:
    // Building takes two steps: construct, then init(). A layer whose init() fails is deleted here
    // and null comes back, so callers check the result. A good one is autoreleased and lives on
    // only if something retains it, as enter() does by adding it to the scene.
    static OpenMakeUpScene* create() {
        auto* layer = new OpenMakeUpScene();
        if (layer->init()) return static_cast<OpenMakeUpScene*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
    using MakeUpScene::setRemoverBones;
};

// Records whether the transition-finished event reached it. Added to a layer that is already on
// stage, it shows whether late children are told too.
class TransitionProbe : public engine::Node {
public:
    static TransitionProbe* create() {
        auto* node = new TransitionProbe();
        node->init();
        return static_cast<TransitionProbe*>(node->autorelease());
    }
    void onEnterTransitionDidFinish() override {
        engine::Node::onEnterTransitionDidFinish();
        finished = true;
    }
    bool finished = false;
};

// Shares one running stage between the helpers: SetUp() creates it, enter() puts the layer on it,
// and the lookups read the layer that enter() returned.
class MakeUpSceneTest : public StartupFixture {
protected:
    // The singletons outlive a single test, so they are put into a known state before the stage
    // starts. A test that needs other sizes, files or stored choices must set them after this and
    // before enter().
    void SetUp() override {
        SetUpView(640, 960);
        // Design and screen size are equal and the offset is zero, so design coordinates and
        // screen coordinates agree unless a test changes them.
        rigFramework::DESIGN_SIZE = engine::Size(640, 960);
        rigFramework::SCREEN_SIZE = engine::Size(640, 960);
        rigFramework::DESIGN_OFFSET = engine::Size::ZERO;
        engine::FileUtils::getInstance()->setResourceRoot(BS_ASSET_TREE);
        QVAudioUtil::destroyInstance();
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::HOME);
        SceneEnter::getInstance()->setCounter(1);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        GameData::getInstance()->setMakeUpSprite(nullptr);
        scene = runScene();
    }
    void TearDown() override {
        if (ModuleSettlementLayer::m_pModuleSettlementLayer) ModuleSettlementLayer::m_pModuleSettlementLayer = nullptr;
        // The stage goes down before the managers are emptied. Taking the layer off the stage
        // stores a face capture, so clearing the capture any earlier could leave a new one behind
        // for the next test.
        director->reset();
        engine::EngineThread::clear();
        SceneManager::getInstance()->reset();
        GameData::getInstance()->setMakeUpSprite(nullptr);
        GameData::getInstance()->clearIndexData();
        ToolManager::getInstance()->clear(true);
        QVAudioUtil::destroyInstance();
        StartupFixture::TearDown();
    }
    // Returns null when the layer could not be built. Otherwise the scene holds the layer and the
    // pointer is only borrowed, so a test that lets the layer leave the stage must retain it
    // first. The 30 frames let the entry settle before anything is checked.
    OpenMakeUpScene* enter() {
        OpenMakeUpScene* layer = OpenMakeUpScene::create();
        if (!layer) return nullptr;
        scene->addChild(layer);
        frames(30);
        return layer;
    }
    // Null means either no button layer or no button of that name. Tests rely on the second
    // meaning to show that the page button and the last-page button replace each other.
    static engine::ui::Button* button(MakeUpScene* layer, const std::string& name) {
        UIButtonLayer* hud = layer->getButtonLayer();
        return hud ? hud->findViewByName<engine::ui::Button>(hud->getRootNode(), name) : nullptr;
    }
    // A missing bone gives -2 because -1 is the index expected of a hidden bone; a misspelt name
    // therefore fails the check for -1 instead of passing as hidden.
    static int displayIndex(MakeUpScene* layer, const std::string& bone) {
        engine::Bone* b = layer->getMakeUpModel()->getBone(bone);
        return b ? b->getDisplayManager()->getCurrentDisplayIndex() : -2;
    }
    // Leaves through the router and waits until the scene is off the stage.
    void waitForExit(MakeUpScene* layer) {
        // The extra reference keeps the layer alive once the stage lets go of it, so isRunning()
        // can still be asked. It ends with this method; callers that use the layer afterwards hold
        // their own.
        engine::RefPtr<MakeUpScene> held(layer);
        // The limit of 200 frames turns an exit that never happens into a failed expectation
        // instead of an endless loop.
        for (int i = 0; i < 200 && layer->isRunning(); ++i) frames(1);
        EXPECT_FALSE(layer->isRunning());
    }

    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(MakeUpSceneTest, EnteringShowsPageOneNoGridAndAFaceWithoutMakeUp) {
    // An earlier visit's choices do not come back on the face.
    GameData::getInstance()->insertIndexData("headwear", 2);
    GameData::getInstance()->insertIndexData("earings", 3);
    MakeUpScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getMakeUpModel(), nullptr);
    ASSERT_NE(layer->getToolBar(), nullptr);
    EXPECT_EQ(layer->getToolBar()->getPageCount(), 11);
    EXPECT_EQ(layer->getToolBar()->getCurPageIndex(), 1);
    EXPECT_EQ(layer->getPageCounter(), 1);
    ASSERT_NE(layer->getGrid(), nullptr);
    EXPECT_FALSE(layer->getGrid()->isVisible());
    EXPECT_FALSE(layer->getRemoverTable()->isVisible());
    for (const std::string& bone : MakeUpScene::hiddenBones()) EXPECT_EQ(displayIndex(layer, bone), -1) << bone;
    // The face itself stays drawn, so the -1 results above come from hiding those bones and not
    // from a model that shows nothing.
    EXPECT_EQ(displayIndex(layer, "face"), 0);
    EXPECT_NE(button(layer, MakeUpScene::kPageButton), nullptr);
    EXPECT_EQ(button(layer, MakeUpScene::kLastPageButton), nullptr);
    EXPECT_EQ(layer->getSaveBoneNames().size(), 8u);
    EXPECT_EQ(layer->getMakeUpSize().width, 512.f);
    // A popup opened on the scene later hears that the scene's transition has finished.
    TransitionProbe* probe = TransitionProbe::create();
    layer->getUILayer()->addChild(probe);
    // No frame runs between adding the probe and this check, so the event has to arrive during
    // addChild itself.
    EXPECT_TRUE(probe->finished);
}

TEST_F(MakeUpSceneTest, ThePageButtonWalksTheBarToItsLastPageAndNoFurther) {
    MakeUpScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    auto* remover = dynamic_cast<Logic_11_Remover*>(layer->getRemover()->getLogic());
    ASSERT_NE(remover, nullptr);
    // What must hold after one press: the page reached, the button then present, the remover's
    // mode and whether its table shows.
    struct Step {
        int page;
        const char* button;
        SmearNode::PaintType mode;
        bool table;
    };
    // A visit starts on page 1, so the ten rows are ten presses leading to page 11. Page 2 is the
    // only one that paints; the table shows on pages 2 to 9 and is gone on 10 and 11; the button
    // changes only on 11.
    const Step walk[] = {
        {2, MakeUpScene::kPageButton, SmearNode::PAINT, true},     {3, MakeUpScene::kPageButton, SmearNode::ERASE, true},
        {4, MakeUpScene::kPageButton, SmearNode::ERASE, true},     {5, MakeUpScene::kPageButton, SmearNode::ERASE, true},
        {6, MakeUpScene::kPageButton, SmearNode::ERASE, true},     {7, MakeUpScene::kPageButton, SmearNode::ERASE, true},
        {8, MakeUpScene::kPageButton, SmearNode::ERASE, true},     {9, MakeUpScene::kPageButton, SmearNode::ERASE, true},
        {10, MakeUpScene::kPageButton, SmearNode::ERASE, false},   {11, MakeUpScene::kLastPageButton, SmearNode::ERASE, false},
    };
    for (const Step& step : walk) {
        SCOPED_TRACE(step.page);
        // Looked up afresh for each press, since the scene may swap the button as pages change. It
        // must still be there on page 10 for the last press to be possible.
        engine::ui::Button* next = button(layer, MakeUpScene::kPageButton);
        ASSERT_NE(next, nullptr);
        layer->uiClick(next, engine::ui::Widget::TouchEventType::ENDED);
        frames(40);
        EXPECT_EQ(layer->getToolBar()->getCurPageIndex(), step.page);
        EXPECT_EQ(layer->getPageCounter(), step.page);
        EXPECT_NE(button(layer, step.button), nullptr);
        EXPECT_EQ(remover->getPaintType(), step.mode);
        EXPECT_EQ(layer->getRemoverTable()->isVisible(), step.table);
        // The preview hides the table; coming back shows it on the same pages as a page change.
        layer->previewChanged(true);
        frames(30);
        EXPECT_FALSE(layer->getRemoverTable()->isVisible());
        layer->previewChanged(false);
        frames(30);
        EXPECT_EQ(layer->getRemoverTable()->isVisible(), step.table);
    }
    // The counter never passes the bar's last page.
    for (int i = 0; i < 3; ++i) {
        // On the last page the real page button is gone, so a bare button carrying its name is
        // passed in. The name is all that this one shares with the real button, which also lets
        // the test press where a player could not.
        engine::ui::Button b;
        b.setName(MakeUpScene::kPageButton);
        layer->uiClick(&b, engine::ui::Widget::TouchEventType::ENDED);
        frames(40);
    }
    EXPECT_EQ(layer->getPageCounter(), 11);
    EXPECT_EQ(layer->getToolBar()->getCurPageIndex(), 11);
    EXPECT_EQ(button(layer, MakeUpScene::kPageButton), nullptr);
}

TEST_F(MakeUpSceneTest, TheGridPanelShownDuringItsHidingEndsShown) {
    MakeUpScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    engine::Sprite* panel = layer->getGridBackground();
    // The panel's x when fully shown is the view width less its own width; a panel 100 wide would
    // stand at 540.
    const float inX = 640.f - panel->getContentSize().width;
    layer->showGrid();
    frames(30);
    EXPECT_TRUE(layer->getGrid()->isVisible());
    EXPECT_FLOAT_EQ(panel->getPositionX(), inX);
    layer->hideGrid();
    // Five frames start the hiding but leave it unfinished, so the next showGrid() interrupts it.
    frames(5);
    layer->showGrid();
    // Long enough for a leftover hiding action to run to its end. If showGrid() did not cancel it,
    // the panel would be invisible or out of place by now.
    frames(40);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(layer->getGrid()->isVisible());
    EXPECT_FLOAT_EQ(panel->getPositionX(), inX);
    // And hidden for good when hidden last.
    layer->hideGrid();
    frames(40);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getPositionX(), layer->getGridRestPosition().x);
}

TEST_F(MakeUpSceneTest, SwipingBackFromTheLastPageGivesThePageButtonBack) {
    MakeUpScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    // The bar is moved directly, without uiClick(), so the page counter and the button have to
    // follow the bar's own page change.
    layer->getToolBar()->scrollToPage(11, true);
    frames(60);
    EXPECT_NE(button(layer, MakeUpScene::kLastPageButton), nullptr);
    layer->getToolBar()->scrollToPage(10, true);
    frames(60);
    EXPECT_NE(button(layer, MakeUpScene::kPageButton), nullptr);
    EXPECT_EQ(button(layer, MakeUpScene::kLastPageButton), nullptr);
    // The counter goes down as well as up: from 11 back to 10.
    EXPECT_EQ(layer->getPageCounter(), 10);
}

TEST_F(MakeUpSceneTest, ARemoverWithAnotherLogicIsLeftAloneWithALogLine) {
    OpenMakeUpScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    ToolManager* manager = ToolManager::getInstance();
    // The new code has to be set before refreshLogic(), which is given the code read back from the
    // remover.
    layer->getRemover()->setLogicCode(manager->addLogic("Logic_10"));
    layer->getRemover()->refreshLogic(layer->getRemover()->getLogicCode());
    // Emptying the log first means the line found below can only come from the call in between.
    engine::log::clearCaptured();
    layer->setRemoverBones(3);
    EXPECT_TRUE(engine::log::capturedContains("no Logic_11_Remover"));
}

TEST_F(MakeUpSceneTest, AShorterTableEndsThePageButtonOnItsOwnLastPage) {
    // Three pages, and page 2 starts with a plain painting tool where the brow pencil would be.
    const std::string header =
        "tag,defaultImg,selectImg,useImg,page,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,logic,"
        "particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,brushPath";
    // Builds one row in the header's column order. The points contain commas and are therefore
    // quoted, and the particle and both sound columns stay empty; dropping a comma would shift
    // every later column.
    auto row = [](const std::string& tag, int page, const std::string& logic, const std::string& bone) {
        return tag + ",ui/makeup/tools/comb_d.png,ui/makeup/tools/comb_s.png,ui/makeup/tools/comb_u.png," +
               std::to_string(page) + ",DefaultShadow_1,none,UsingShadow_3,AfterShadow_4,ClickShadow_2," + logic + ",," +
               bone + ",,,\"{0.5,0.5}\",\"{0.5,0.9}\",\"{0.5,0.9}\",brow,ui/brush/solid_brush_24.png";
    };
    writeText(MakeUpScene::kToolTable, header + "\r\n" + row("a", 1, "Logic_7", "hair_1") + "\r\n" +
                                           row("b", 2, "Logic_10", "brow_1") + "\r\n" + row("c", 3, "Logic_10", "lip_1") + "\r\n");
    auto* files = engine::FileUtils::getInstance();
    // The written table is found in the temporary folder, while the search path still leads to the
    // real assets for everything else. Both must be set before enter(), which loads the table.
    files->setResourceRoot(temp.path());
    files->setSearchPaths({BS_ASSET_TREE});
    engine::log::clearCaptured();
    MakeUpScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(engine::log::capturedContains("no brow pencil"));
    ASSERT_EQ(layer->getToolBar()->getPageCount(), 3);
    EXPECT_EQ(layer->lastPage(), 3);
    // Four presses from page 1: two reach page 3 and the other two must change nothing.
    for (int i = 0; i < 4; ++i) {
        engine::ui::Button b;
        b.setName(MakeUpScene::kPageButton);
        layer->uiClick(&b, engine::ui::Widget::TouchEventType::ENDED);
        frames(40);
    }
    EXPECT_EQ(layer->getPageCounter(), 3);
    EXPECT_EQ(layer->getToolBar()->getCurPageIndex(), 3);
    EXPECT_NE(button(layer, MakeUpScene::kLastPageButton), nullptr);
    EXPECT_EQ(button(layer, MakeUpScene::kPageButton), nullptr);
    // The file utilities are shared between tests and SetUp() resets only the resource root, so
    // the search path is emptied here.
    files->setSearchPaths({});
}

TEST_F(MakeUpSceneTest, CoverageRectanglesFollowTheModelOnATallerScreen) {
    // With a zero offset the rectangle keeps the coordinates it was given.
    EXPECT_EQ(MakeUpScene::designRect(218.7f, 423.5f, 200, 100).origin, Vec2(218.7f, 423.5f));
    rigFramework::SCREEN_SIZE = engine::Size(640, 1136);
    // The screen is 1136 - 960 = 176 taller than the design, and half of that, 88, lies below it.
    // The values must be in place before enter(), because the model is positioned from them.
    rigFramework::DESIGN_OFFSET = engine::Size(0, 88);
    MakeUpScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    const engine::Rect rect = MakeUpScene::designRect(218.7f, 423.5f, 200, 100);
    // The model moved up by the offset; the rectangle moved with it.
    EXPECT_FLOAT_EQ(layer->getMakeUpModel()->getPositionY() - 430.f, 88.f);
    // The origin goes from 423.5 to 511.5 just as the model goes from 430 to 518. If only one of
    // them moved, coverage would be measured beside the face. The size is not scaled.
    EXPECT_FLOAT_EQ(rect.origin.y - 423.5f, 88.f);
    EXPECT_FLOAT_EQ(rect.size.width, 200.f);
}

TEST_F(MakeUpSceneTest, EveryWayOutStoresTheFaceCaptureAndOnlyTheMapButtonReopensTheTask) {
    enum class Way { MapButton, BackKey, Removed };
    const struct {
        const char* name;
        Way way;
        // The task is marked finished before each exit, so false means that this way out reopened
        // it.
        bool taskAfter;
    } cases[] = {
        {"map button", Way::MapButton, false},
        {"back key", Way::BackKey, true},
        {"removed", Way::Removed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::getInstance()->reset();
        // Starting from MAKEUP makes the later MAP value proof that the exit itself set it. The
        // capture is cleared for the same reason, so that one left from the previous round cannot
        // pass.
        SceneEnter::getInstance()->setCurrentType(SceneEnter::MAKEUP);
        GameData::getInstance()->setMakeUpSprite(nullptr);
        MakeUpScene* layer = enter();
        ASSERT_NE(layer, nullptr);
        TodoManager::getInstance()->setTaskFinishedWithName(MakeUpScene::kModuleName, true);
        // Keeps the layer valid through all three exits, including the plain removal, until the
        // checks are done.
        engine::RefPtr<MakeUpScene> held(layer);
        switch (c.way) {
            case Way::MapButton: {
                engine::ui::Button* map = button(layer, "btn_map");
                ASSERT_NE(map, nullptr);
                layer->uiClick(map, engine::ui::Widget::TouchEventType::ENDED);
                EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::MAP);
                waitForExit(layer);
                break;
            }
            case Way::BackKey:
                EXPECT_TRUE(layer->onBackKeyDown());
                EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::MAP);
                waitForExit(layer);
                break;
            case Way::Removed:
                // No router and no frames are involved here, so the capture has to be stored while
                // the layer is being taken off the stage.
                layer->removeFromParent();
                break;
        }
        engine::Sprite* capture = GameData::getInstance()->getMakeUpSprite();
        ASSERT_NE(capture, nullptr);
        EXPECT_EQ(capture->getTexture()->getPixelsWide(), 512);
        EXPECT_EQ(capture->getTexture()->getPixelsHigh(), 512);
        EXPECT_EQ(TodoManager::getInstance()->isFinishedTask(MakeUpScene::kModuleName), c.taskAfter);
        // Leaving took the scene's tool callbacks and tools with it.
        EXPECT_TRUE(ToolManager::getInstance()->getTools().empty());
        // The layer is released before the stage is torn down, and a new stage is started because
        // the next round's enter() adds its layer to this member.
        held.reset();
        director->reset();
        scene = runScene();
    }
}

TEST_F(MakeUpSceneTest, FinishingRewardsStarsAndFlushesTheFlagOnlyOnceTheSettlementCloses) {
    MakeUpScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<MakeUpScene> held(layer);
    TodoManager::getInstance()->setTaskFinishedWithName(MakeUpScene::kModuleName, true);
    // Emptied so that the module name checked further down must have been written by this visit.
    GameData::getInstance()->setRecentlyFinishedModuleName("");
    engine::ui::Button finish;
    finish.setName(MakeUpScene::kFinishButton);
    layer->uiClick(&finish, engine::ui::Widget::TouchEventType::ENDED);
    frames(5);
    ModuleSettlementLayer* popup = ModuleSettlementLayer::m_pModuleSettlementLayer;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(GameData::getInstance()->getFinishModuleTask());
    // While the popup is open only the flag in GameData is set; the stored one still reads as its
    // default, false.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(MakeUpScene::kFinishedKey, false));
    popup->closeModuleSettlementLayer(false);
    frames(5);
    EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::MAP);
    EXPECT_EQ(GameData::getInstance()->getRecentlyFinishedModuleName(), MakeUpScene::kModuleName);
    const int stars = GameData::getInstance()->getMFinishedStar(GameData::MakeUp);
    // The reward is checked as a range, 5 to 10 with both ends allowed, not as one fixed number.
    EXPECT_GE(stars, 5);
    EXPECT_LE(stars, 10);
    // Flushed: a fresh store reads it from the file.
    engine::UserDefault::destroyInstance();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(MakeUpScene::kFinishedKey, false));
    waitForExit(layer);
    // Finishing is one more way off the stage, and it stores the face capture like the others.
    EXPECT_NE(GameData::getInstance()->getMakeUpSprite(), nullptr);
}
