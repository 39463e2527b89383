// The hair salon's scene: its set-up, the model and its blink, the tools brought in one by one,
// the buttons, the fans, the colour and highlight grid, and the ways in and out of the stage.
#include "HairDesignFixture.h"

#include "Adapter.h"
#include "GridView.h"
#include "NoBannerNode.h"
#include "IRCManager.h"
#include "tests/support/ExpectAsserts.h"
#include "engine/2d/Layer.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/TouchInput.h"

using engine::Vec2;

namespace {

// An empty subclass, so these tests run under their own suite name. The shared set-up runs a scene
// but does not enter the salon; each test calls enter itself and so picks its tool table and
// random source first.
class HairDesignSceneTest : public HairDesignFixture {};

// The backend that records sound calls instead of playing them. It can be null: the set-up test
// asserts on it, while effectPlays counts a missing one as no plays.
engine::AudioBackendRecording* audio() { return engine::SimpleAudioEngine::getInstance()->getRecordingBackend(); }

}  // namespace

TEST_F(HairDesignSceneTest, SetUpBuildsTheModelTheButtonsAndTheTools) {
    OpenHairDesignScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getModel(), nullptr);
    EXPECT_EQ(layer->getModel()->getLocalZOrder(), -1);
    EXPECT_EQ(layer->getModel()->getParent(), layer->getContentLayer());
    EXPECT_EQ(layer->getModel()->getPosition(), Vec2(320.f, 350.f));
    // The opacity helper gives -1 for a missing bone or display, so a 0 here also proves that the
    // bone exists and is merely hidden.
    for (const std::string& bone : HairDesignScene::preHiddenBones()) EXPECT_EQ(opacity(layer, bone), 0) << bone;
    // Pictures are compared by texture: asking the cache for the same path gives the texture the
    // bone already shows, so no pixels are read.
    EXPECT_TRUE(shows(layer, "hair_state_2_1", "HairDesign/hair_state_1.png"));
    EXPECT_TRUE(shows(layer, "body", "HairDesign/body.png"));
    ASSERT_EQ(layer->getTools().size(), 12u);
    // The order matters, not just the set: loadNextTool walks this list by index, and openBrush
    // below turns a tag's place in toolTags() into that index.
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(layer->getTools().at(i)->getToolTag(), HairDesignScene::toolTags()[i]);
    ASSERT_NE(layer->getButtonLayer(), nullptr);
    ASSERT_NE(button(layer, HairDesignScene::kNextButton), nullptr);
    EXPECT_FALSE(button(layer, HairDesignScene::kNextButton)->isVisible());
    EXPECT_EQ(ToolManager::getInstance()->getParent(), layer->getContentLayer());
    EXPECT_EQ(ToolManager::getInstance()->getLocalZOrder(), HairDesignScene::kManagerZOrder);
    EXPECT_GT(NoBannerNode::_iBannerCount, 0);
    ASSERT_NE(audio(), nullptr);
    EXPECT_EQ(audio()->musicPath(), HairDesignScene::kMusic);
    EXPECT_TRUE(audio()->isMusicLooping());
    // The first tool is on its way in, not yet touchable.
    EXPECT_EQ(layer->getCurrentToolIndex(), 0);
    // A tool joins the manager only when its slide ends, so after the single frame of enter the
    // list is still empty although the index is already 0.
    EXPECT_TRUE(ToolManager::getInstance()->getTools().empty());
}

namespace {


// Counts the effects recorded so far with exactly this path. The record keeps growing during a
// test, so a caller takes the count before an action and compares it afterwards.
int effectPlays(const std::string& path) {
    int n = 0;
    if (auto* rec = audio())
        for (const engine::AudioCall& call : rec->calls())
            if (call.kind == engine::AudioCallKind::PlayEffect && call.path == path) ++n;
    return n;
}

// Counts captured log records that contain the text, one per record however often it occurs there.
// It is a substring match, so "icon count = 8" would also match a count of 80. Call clearCaptured
// first to leave earlier records out.
int logCount(const std::string& needle) {
    int n = 0;
    for (const engine::LogRecord& record : engine::log::captured())
        if (record.message.find(needle) != std::string::npos) ++n;
    return n;
}

}  // namespace

// Checks both sides of the slide's end. With the 0.01 s frame of entering, the first check falls
// at about 0.91 s, when the tool is still moving, and the second at about 1.06 s, when it has been
// registered and made current.
TEST_F(HairDesignSceneTest, TheFirstToolSlidesInForASecondAndOnlyThenTakesTouches) {
    OpenHairDesignScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    Tool* first = layer->getTools().at(0);
    EXPECT_EQ(first->getParent(), layer->getContentLayer());
    EXPECT_EQ(first->getLocalZOrder(), 0);
    advance(0.9f);
    EXPECT_FALSE(ToolManager::getInstance()->getTools().contains(first));
    EXPECT_EQ(layer->getCurrentTool(), nullptr);
    advance(0.15f);
    EXPECT_TRUE(ToolManager::getInstance()->getTools().contains(first));
    EXPECT_EQ(layer->getCurrentTool(), first);
    // The tool's stored end position goes through CFVec2 before it is compared, since the tool
    // rests at the converted point and not at the raw value.
    EXPECT_EQ(first->getPosition(), rigFramework::CFVec2(first->getPositionAfterAnimation(), false, false));
    // Entering the stage again does not bring in another tool.
    engine::RefPtr<OpenHairDesignScene> held(layer);
    // Leaving the scene drops the scene's reference. The held pointer keeps the layer alive until
    // it is added again.
    layer->removeFromParent();
    scene->addChild(layer);
    frames(2);
    EXPECT_EQ(layer->getCurrentToolIndex(), 0);
}

// Walks the index from 0 to 3 over three tools. Each call takes the former tool off the screen and
// out of the manager at once and returns the next one, which the manager receives only after its
// slide. Past the last row the call gives null.
TEST_F(HairDesignSceneTest, LoadNextToolWalksAThreeRowTableAndThenGivesNull) {
    OpenHairDesignScene* layer = enter(shortTable(3));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getTools().size(), 3u);
    ToolManager* manager = ToolManager::getInstance();
    // These plain pointers stay usable after a tool has left the screen, because the layer's own
    // list still holds every tool.
    Tool* tools[3] = {layer->getTools().at(0), layer->getTools().at(1), layer->getTools().at(2)};
    waitForArrival();
    EXPECT_TRUE(manager->getTools().contains(tools[0]));
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layer->loadNextTool(), tools[i]);
        EXPECT_EQ(layer->getCurrentToolIndex(), i);
        // The one before is off the screen and the manager, still in the list.
        EXPECT_EQ(tools[i - 1]->getParent(), nullptr);
        EXPECT_FALSE(manager->getTools().contains(tools[i - 1]));
        EXPECT_EQ(layer->getTools().at(i - 1), tools[i - 1]);
        EXPECT_EQ(tools[i]->getParent(), layer->getContentLayer());
        waitForArrival();
        EXPECT_TRUE(manager->getTools().contains(tools[i]));
        EXPECT_EQ(layer->getCurrentTool(), tools[i]);
    }
    EXPECT_EQ(layer->loadNextTool(), nullptr);
    EXPECT_EQ(tools[2]->getParent(), nullptr);
    EXPECT_TRUE(manager->getTools().empty());
    // A second call past the end must change nothing: the index stays at 3, the size of the list,
    // and does not climb with each call.
    EXPECT_EQ(layer->loadNextTool(), nullptr);
    EXPECT_EQ(layer->getCurrentToolIndex(), 3);
    EXPECT_EQ(layer->getTools().size(), 3u);
}

// The table is an empty file, not an empty path: create treats an empty path as "keep the salon's
// own table", which would leave all twelve tools in place.
TEST_F(HairDesignSceneTest, AnEmptyTableLeavesTheModelAndButtonsOnly) {
    writeText("empty.csv", "");
    OpenHairDesignScene* layer = enter((std::filesystem::path(temp.path()) / "empty.csv").string());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getTools().empty());
    EXPECT_EQ(layer->loadNextTool(), nullptr);
    EXPECT_NE(layer->getModel(), nullptr);
    EXPECT_NE(layer->getButtonLayer(), nullptr);
}

// Drives a real touch through the first tool so that the manager reports its end, and calls
// loadNextTool from inside that report. The manager must survive losing the tool it is working on,
// and the tool must outlive its removal because the callback still reads it.
TEST_F(HairDesignSceneTest, TheEndingToolCanBringInTheNextFromItsOwnEndCallback) {
    OpenHairDesignScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    waitForArrival();
    Tool* first = layer->getTools().at(0);
    ASSERT_NE(first->getNormalSprite(), nullptr);
    // The manager's end callback removes the very tool it is reporting on.
    int ends = 0;
    ToolManager::getInstance()->setToolEndCallback([&](Tool* tool) {
        ++ends;
        EXPECT_EQ(tool, first);
        EXPECT_EQ(layer->loadNextTool(), layer->getTools().at(1));
        EXPECT_EQ(tool->getParent(), nullptr);
    });
    const engine::Size size = first->getNormalSprite()->getContentSize();
    // The middle of the sprite in world coordinates, so the touch lands on the tool wherever its
    // slide has left it.
    const Vec2 at = first->getNormalSprite()->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
    director->getTouchInput()->touchBegan(1, at);
    // Frames run between the touch events so that the tool's handling of one is over before the
    // next arrives.
    frames(2);
    director->getTouchInput()->touchMoved(1, at + Vec2(-40.f, 0.f));
    frames(2);
    director->getTouchInput()->touchMoved(1, at + Vec2(-80.f, 0.f));
    frames(2);
    director->getTouchInput()->touchEnded(1, at + Vec2(-80.f, 0.f));
    frames(2);
    // Exactly one end: removing the tool within the callback must not make the manager report it a
    // second time.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(layer->getCurrentToolIndex(), 1);
    // The second tool is still sliding in and the first is gone, so the manager must have no
    // current tool rather than keep a pointer to the removed one.
    EXPECT_EQ(ToolManager::getInstance()->getCurrentTool(), nullptr);
    waitForArrival();
    EXPECT_TRUE(ToolManager::getInstance()->getTools().contains(layer->getTools().at(1)));
}

TEST_F(HairDesignSceneTest, TheEyeBlinksOneToFiveSecondsApartInHundredths) {
    // The draw r gives a wait of 1 + (r mod 400) / 100 s.
    const struct {
        // The last case draws 451: 451 mod 400 is 51, which gives 1.51 s. It shows that large
        // draws wrap round instead of being cut off at the longest wait.
        int draw;
        float wait;
    } cases[] = {{0, 1.00f}, {399, 4.99f}, {400 + 51, 1.51f}};
    // In the order the blink shows them. The last, at index 2, is also the resting eye, which is
    // why the checks before and after the blink compare with textures[2].
    const char* pictures[] = {"HairDesign/h_eye2.png", "HairDesign/h_eye3.png", "HairDesign/h_eye1.png"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        // Set before enter, so that the wait for the first blink already comes from this draw.
        NodeHelper::getInstance()->setRandomSource([&c] { return c.draw; });
        OpenHairDesignScene* layer = enter();
        ASSERT_NE(layer, nullptr);
        // Looked up after set-up, which reads the export (and its pictures) again.
        engine::Texture2D* textures[3];
        for (int k = 0; k < 3; ++k) textures[k] = engine::TextureCache::getInstance()->addImage(pictures[k]);
        engine::RefPtr<OpenHairDesignScene> held(layer);
        // Looks the display up afresh on each call, so it reports what the bone shows at that
        // moment; null if the display is not a sprite.
        auto eye = [&] {
            auto* sprite = dynamic_cast<engine::Sprite*>(display(layer, "h_eye1"));
            return sprite ? sprite->getTexture() : nullptr;
        };
        EXPECT_EQ(eye(), textures[2]);
        // Up to 0.05 s before the blink in large frames, then in hundredths: the times, from
        // entering, at which each eye picture is first shown.
        float t = 0.01f;  // the frame of entering
        // The division is cut down to whole frames, so the coarse part stops short of the blink.
        // For a wait of 1.51 s, 1.46 / 0.05 is 29.2, hence 29 frames, and t reaches 1.46 s with
        // the frame of entering.
        const int coarse = static_cast<int>((c.wait - 0.05f) / 0.05f);
        frames(coarse, 0.05f);
        t += coarse * 0.05f;
        EXPECT_EQ(eye(), textures[2]) << "no blink before its time";
        float seen[3] = {-1.f, -1.f, -1.f};
        // At most 0.6 s in fine steps, enough for the rest of the wait and the whole blink; the
        // loop ends early once the resting eye is back.
        for (int step = 0; step < 60 && seen[2] < 0.f; ++step) {
            frames(1, 0.01f);
            t += 0.01f;
            // A picture counts only after the one before it has been seen. Without that condition
            // the resting eye, on show from the start, would be taken for the end of the blink in
            // the very first step.
            for (int k = 0; k < 3; ++k)
                if (seen[k] < 0.f && (k == 0 || seen[k - 1] >= 0.f) && eye() == textures[k]) seen[k] = t;
        }
        // The pictures follow 0.1 s apart, the first of them 0.1 s after the wait: for 1.51 s they
        // are due at 1.61, 1.71 and 1.81 s. The tolerance is one and a half of the fine frames.
        EXPECT_NEAR(seen[0], c.wait + 0.1f, 0.015f);
        EXPECT_NEAR(seen[1], c.wait + 0.2f, 0.015f);
        EXPECT_NEAR(seen[2], c.wait + 0.3f, 0.015f);
        // The next blink waits again: nothing changes for the next second.
        frames(19, 0.05f);
        EXPECT_EQ(eye(), textures[2]);
        // The tool manager is a single shared instance, so this layer has to leave before the next
        // round's layer brings in its own tools.
        layer->removeFromParent();
    }
}

TEST_F(HairDesignSceneTest, LeavingTheStageClearsTheToolsAndStopsEveryTimer) {
    OpenHairDesignScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    // Keeps the layer alive after it leaves the scene, so that its timers can still be asked about
    // and it can be put back.
    engine::RefPtr<OpenHairDesignScene> held(layer);
    waitForArrival();
    ToolManager* manager = ToolManager::getInstance();
    ASSERT_FALSE(manager->getTools().empty());
    int ticks = 0;
    // Puts counting callbacks under the keys of the scene's own timers. Leaving must cancel them
    // by key, whichever tool would have started them. No frame runs before the layer leaves, so a
    // single tick would mean that a timer outlived it.
    for (const char* key : {HairDesignScene::kWaterTimer, HairDesignScene::kDrierTimer, HairDesignScene::kScissorsTimer})
        layer->schedule([&ticks](float) { ++ticks; }, HairDesignScene::kTimerInterval, key);
    EXPECT_TRUE(layer->isScheduled(HairDesignScene::kBlinkKey));
    layer->removeFromParent();
    EXPECT_TRUE(manager->getTools().empty());
    EXPECT_EQ(manager->getParent(), nullptr);
    for (const char* key : {HairDesignScene::kBlinkKey, "h_eye1", "h_eye2", "h_eye3", HairDesignScene::kWaterTimer,
                            HairDesignScene::kDrierTimer, HairDesignScene::kScissorsTimer})
        EXPECT_FALSE(layer->isScheduled(key)) << key;
    // Three seconds, many times over what a timer left running would need to show itself.
    frames(30, 0.1f);
    EXPECT_EQ(ticks, 0);
    // Back on the stage the blink goes on.
    scene->addChild(layer);
    EXPECT_TRUE(layer->isScheduled(HairDesignScene::kBlinkKey));
}

// The pay is 2 + draw mod 4: the draws 0 to 3 give 2, 3, 4 and 5 fans, and 5 wraps round to 3.
// Each round also adds one use, so progress climbs in twelfths, from 1/12 to 5/12 over the five
// rounds.
TEST_F(HairDesignSceneTest, EachFinishedStepPaysTwoToFiveFansAndCountsOneUseOfTwelve) {
    OpenHairDesignScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    GameData* data = GameData::getInstance();
    // The game data is shared by the whole process, so uses counted by an earlier test are dropped
    // first.
    data->toolUseCounts.erase(HairDesignScene::kModuleName);
    int draw = 0;
    // Captures the variable by reference, so setting draw in the loop changes what the next call
    // pays.
    NodeHelper::getInstance()->setRandomSource([&draw] { return draw; });
    for (int k : {0, 1, 2, 3, 4 + 1}) {
        SCOPED_TRACE(k);
        draw = k;
        const int before = IRCManager::getInstance()->getTotalVGC();
        // Looks for the entry before reading it, since indexing a map with a missing key would
        // insert one and alter the data under test.
        const int uses = data->toolUseCounts.count(HairDesignScene::kModuleName) ? data->toolUseCounts[HairDesignScene::kModuleName] : 0;
        layer->doObtainFansAnimation();
        // Gives the animation time to end before the total is read.
        advance(3.f, 0.05f);
        EXPECT_EQ(IRCManager::getInstance()->getTotalVGC() - before, 2 + k % 4);
        EXPECT_EQ(data->toolUseCounts[HairDesignScene::kModuleName], uses + 1);
        EXPECT_FLOAT_EQ(data->moduleProgress[HairDesignScene::kModuleName], (uses + 1) / 12.f);
    }
}

namespace {

// The salon with its colour phase open, as the third comb's end leaves it: the brush of that tag
// on screen and arrived, the grid built and filled with the colours, the next button showing.
void openBrush(OpenHairDesignScene* layer, const std::string& tag) {
    // The tag must be one of toolTags(). An unknown one would give an index of 12, past the last
    // tool, and loadNextTool would bring in nothing.
    const auto& tags = HairDesignScene::toolTags();
    const int index = static_cast<int>(std::find(tags.begin(), tags.end(), tag) - tags.begin());
    // One below the wanted tool, because loadNextTool moves on before it picks: for the colour
    // brush at 10, the index is set to 9 and the call makes it 10.
    layer->_currentToolIndex = index - 1;
    layer->loadNextTool();
    layer->initGridAndAdapter();
    // Index 10 is the colour brush; the other brush, at 11, gets the highlights.
    layer->changeGridData(index == 10 ? HairDesignScene::kColorCategory : HairDesignScene::kHighlightCategory);
    CommonUILayer* hud = layer->getButtonLayer();
    if (auto* next = hud->findViewByName<engine::ui::Button>(hud->getRootNode(), HairDesignScene::kNextButton))
        next->setVisible(true);
}

}  // namespace

// Starts each test with the salon entered and the first tool already arrived, so that its slide
// cannot end in the middle of a test. The scene owns the layer; the pointer here does not keep it
// alive. If the layer cannot be made, the failed assertion in SetUp keeps the test body from
// running.
class HairDesignGridTest : public HairDesignFixture {
protected:
    void SetUp() override {
        HairDesignFixture::SetUp();
        layer = enter();
        ASSERT_NE(layer, nullptr);
        waitForArrival();
    }
    OpenHairDesignScene* layer = nullptr;
};

TEST_F(HairDesignGridTest, TheOptionPathsOfEachCategory) {
    // A colour's target is a pair of pictures in braces, a highlight's a single path. The paths
    // are built from the number alone, without padding or an upper limit: 12 works although the
    // colour grid holds only eight icons.
    const struct {
        const char* category;
        long n;
        const char* brush;
        const char* target;
    } cases[] = {
        {"haircolor", 1, "ui/hair/haircolor/haircolor_brush_s/1.png", "{HairDesign/haircolor/1.png,HairDesign/hair_state_c/1.png}"},
        {"haircolor", 3, "ui/hair/haircolor/haircolor_brush_s/3.png", "{HairDesign/haircolor/3.png,HairDesign/hair_state_c/3.png}"},
        {"haircolor", 12, "ui/hair/haircolor/haircolor_brush_s/12.png",
         "{HairDesign/haircolor/12.png,HairDesign/hair_state_c/12.png}"},
        {"highlights", 3, "ui/hair/highlights/highlights_brush_s/3.png", "HairDesign/highlights/3.png"},
        {"highlights", 6, "ui/hair/highlights/highlights_brush_s/6.png", "HairDesign/highlights/6.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.n));
        EXPECT_EQ(HairDesignScene::brushImagePath(c.category, c.n), c.brush);
        EXPECT_EQ(HairDesignScene::targetPathOf(c.category, c.n), c.target);
    }
    EXPECT_EQ(layer->getIconPath("haircolor"), "ui/hair_icon/haircolor");
}

TEST_F(HairDesignGridTest, ClickingAnOptionGivesTheBrushOnScreenItsPicturesAndTarget) {
    for (const char* tag : {"haircolorbrush", "hairlightsbrush"}) {
        SCOPED_TRACE(tag);
        // The second round opens the other brush on the same layer. The panel from the first round
        // is kept and only its icons are changed.
        openBrush(layer, tag);
        waitForArrival();
        Tool* brush = layer->getCurrentTool();
        ASSERT_NE(brush, nullptr);
        ASSERT_EQ(brush->getToolTag(), tag);
        const std::string category = std::string(tag) == "haircolorbrush" ? "haircolor" : "highlights";
        const int sounds = effectPlays(HairDesignScene::kSelectSound);
        // The item number goes into the paths unchanged, so item 3 means 3.png in both categories.
        layer->itemClick(layer->getGridView(), 3);
        EXPECT_EQ(effectPlays(HairDesignScene::kSelectSound), sounds + 1);
        engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(HairDesignScene::brushImagePath(category, 3));
        ASSERT_NE(picture, nullptr);
        // Both sprites must change, or the brush would switch back to its old picture between
        // resting and being used.
        EXPECT_EQ(brush->getNormalSprite()->getTexture(), picture);
        EXPECT_EQ(brush->getUseSprite()->getTexture(), picture);
        EXPECT_EQ(brush->getToolBean()->targetPath, HairDesignScene::targetPathOf(category, 3));
    }
}

TEST_F(HairDesignGridTest, ThePanelSitsAtTheRightEdgeWithTheGridUnderItsFrame) {
    EXPECT_EQ(layer->getGridPanel(), nullptr);
    layer->initGridAndAdapter();
    engine::Sprite* panel = layer->getGridPanel();
    ASSERT_NE(panel, nullptr);
    GridView* grid = layer->getGridView();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(panel->getParent(), layer->getContentLayer());
    // Anchored at the middle of its right side and placed at (640, 480), the panel touches the
    // right edge of the 640 x 960 view and is centred in its height.
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(1.f, 0.5f));
    EXPECT_EQ(panel->getPosition(), Vec2(640.f, 480.f));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(grid->getParent(), panel);
    EXPECT_EQ(grid->getViewSize(), engine::Size(123.f, 680.f));
    ASSERT_EQ(panel->getChildrenCount(), 2u);
    EXPECT_EQ(panel->getChildren().at(0), grid);  // the frame after it, drawn over it
    ASSERT_NE(layer->getGridAdapter(), nullptr);
    // A second call builds nothing new.
    Adapter* adapter = layer->getGridAdapter();
    layer->initGridAndAdapter();
    EXPECT_EQ(layer->getGridPanel(), panel);
    EXPECT_EQ(layer->getGridAdapter(), adapter);
}

TEST_F(HairDesignGridTest, EachIconFolderIsLoadedOnceAndItsSpritesReused) {
    {
        // Before the panel: reported, nothing filled.
        enginetest::ExpectAsserts expect(1);
        layer->changeGridData("haircolor");
    }
    layer->initGridAndAdapter();
    engine::log::clearCaptured();
    layer->changeGridData("haircolor");
    ASSERT_EQ(layer->getGridAdapter()->getCount(), 8);
    // The sprites of the first filling, kept to compare by pointer later: the same objects must
    // come back after the highlights have been shown in between.
    const engine::Vector<engine::Sprite*> colours = layer->getIconDataInMap("haircolor");
    layer->changeGridData("highlights");
    EXPECT_EQ(layer->getGridAdapter()->getCount(), 6);
    layer->changeGridData("haircolor");
    EXPECT_EQ(layer->getGridAdapter()->getCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(layer->getGridAdapter()->getDatas().at(i), colours.at(i)) << i;
    // The first changeGridData("haircolor") already counted the folder (before the panel existed).
    EXPECT_EQ(logCount("icon count = 8"), 0);
    EXPECT_EQ(logCount("icon count = 6"), 1);
    EXPECT_TRUE(layer->isIconLoaded("haircolor"));
    EXPECT_TRUE(layer->isIconLoaded("highlights"));
    EXPECT_FALSE(layer->isIconLoaded("nothing"));
    // A folder without icons gives an empty grid, cached all the same.
    layer->changeGridData("nothing");
    EXPECT_EQ(layer->getGridAdapter()->getCount(), 0);
    EXPECT_TRUE(layer->isIconLoaded("nothing"));
}

TEST_F(HairDesignGridTest, AMissingIconKeepsItsCellSoCellsNameTheirItems) {
    // 1.png and 3.png, no 2.png, and a stray file: the count is 3.
    writeSolidPng("ui/hair_icon/gap/1.png", 12, 10, engine::Color4B(255, 0, 0, 255));
    writeSolidPng("ui/hair_icon/gap/3.png", 12, 10, engine::Color4B(0, 0, 255, 255));
    writeText("ui/hair_icon/gap/Thumbs.db", "x");
    // Makes the relative icon paths resolve to the files just written in the temporary folder as
    // well as to the game's own assets.
    engine::FileUtils::getInstance()->addSearchPath(temp.path());
    layer->initGridAndAdapter();
    engine::log::clearCaptured();
    layer->changeGridData("gap");
    ASSERT_EQ(layer->getGridAdapter()->getCount(), 3);
    const engine::Vector<engine::Sprite*> icons = layer->getIconDataInMap("gap");
    ASSERT_EQ(icons.size(), 3u);
    // The gap stays as a sprite without a texture. If it were dropped, the icon of 3.png would
    // move up to the second cell and a click there would name item 2.
    EXPECT_EQ(icons.at(1)->getTexture(), nullptr);
    EXPECT_EQ(icons.at(1)->getContentSize(), engine::Size(12, 10));  // an empty cell of the icons' size
    ASSERT_NE(icons.at(2)->getTexture(), nullptr);
    EXPECT_EQ(icons.at(2)->getTexture()->getPath(), temp.file("ui/hair_icon/gap/3.png"));
    EXPECT_EQ(layer->getGridAdapter()->getDatas().at(2), icons.at(2));
    EXPECT_EQ(logCount("ui/hair_icon/gap/2.png is missing"), 1);
}

// Without a panel neither call runs its completion, at once or later, so a caller must not rely on
// it to go on. With one, the completion runs when the 0.5 s slide ends: not yet at 0.45 s, done at
// 0.55 s.
TEST_F(HairDesignGridTest, SlidesRunTheirCompletionOnlyWithAPanel) {
    int shown = 0, hidden = 0;
    layer->showGrid([&] { ++shown; });
    layer->hideGrid([&] { ++hidden; });
    advance(1.f);
    EXPECT_EQ(shown + hidden, 0);

    layer->initGridAndAdapter();
    engine::Sprite* panel = layer->getGridPanel();
    layer->hideGrid([&] { ++hidden; });
    advance(0.45f);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(panel->isVisible());
    advance(0.1f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(panel->isVisible());
    // Hidden means 500 to the right of its place, at x = 1140, as well as invisible.
    EXPECT_EQ(panel->getPosition(), Vec2(640.f + 500.f, 480.f));

    layer->showGrid([&] {
        ++shown;
        EXPECT_TRUE(panel->isVisible());
    });
    EXPECT_TRUE(panel->isVisible()) << "visible before it moves";
    advance(0.55f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(panel->getPosition(), Vec2(640.f, 480.f));
    // An empty completion is allowed. The show follows at once and cuts the hide short, and the
    // earlier count of 1 must stay as it is.
    layer->hideGrid(nullptr);
    layer->showGrid(nullptr);
    advance(0.6f);
    EXPECT_EQ(shown, 1);
}

TEST_F(HairDesignGridTest, AShortStrokeLeavesThePanelShowing) {
    // A brush touched and released within 0.5 s: the hide is cut short by the show, its
    // completion runs at once, and the panel ends visible and in place.
    layer->initGridAndAdapter();
    engine::Sprite* panel = layer->getGridPanel();
    int hidden = 0, shown = 0;
    layer->hideGrid([&] { ++hidden; });
    advance(0.2f);
    layer->showGrid([&] { ++shown; });
    // The completion of the cut hide runs inside the showGrid call, before another frame. A caller
    // waiting for it is not left hanging, and it does not run again later.
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(panel->isVisible());
    // The hide's action must be gone. If both were running, they would pull the panel in opposite
    // directions.
    EXPECT_EQ(panel->getNumberOfRunningActions(), 1u);
    advance(0.6f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), Vec2(640.f, 480.f));
    // And the other way round: a show cut short by a hide ends hidden.
    layer->showGrid([&] { ++shown; });
    advance(0.1f);
    layer->hideGrid(nullptr);
    // One for the show that ran to its end above and one for the show just cut short.
    EXPECT_EQ(shown, 2);
    advance(0.6f);
    EXPECT_FALSE(panel->isVisible());
}

// The buttons by (name, tag of the tool on screen).
class HairDesignButtonsTest : public HairDesignGridTest {};

TEST_F(HairDesignButtonsTest, NextWithTheColourBrushBringsInTheHighlights) {
    openBrush(layer, "haircolorbrush");
    waitForArrival();
    engine::ui::Button* next = button(layer, HairDesignScene::kNextButton);
    ASSERT_NE(next, nullptr);
    // Cleared first, so that the last check proves that moving from colours to highlights does not
    // finish the task.
    TodoManager::getInstance()->setTaskFinishedWithName(HairDesignScene::kModuleName, false);
    Tool* colour = layer->getCurrentTool();
    press(layer, next);
    // Off as soon as it is pressed, so that further touches cannot move the salon on again while
    // the tools and the grid are changing.
    EXPECT_FALSE(next->isTouchEnabled());
    EXPECT_EQ(colour->getParent(), nullptr);
    EXPECT_EQ(layer->getCurrentToolIndex(), 11);
    // Just past the 0.5 s slide out. The refill happens once the panel is out of sight, so the
    // player does not see the icons change.
    advance(0.55f);
    // Out, refilled with the highlights, and back in.
    EXPECT_EQ(layer->getGridAdapter()->getCount(), 6);
    advance(0.6f);
    EXPECT_EQ(layer->getCurrentTool()->getToolTag(), "hairlightsbrush");
    EXPECT_TRUE(layer->getGridPanel()->isVisible());
    EXPECT_EQ(layer->getGridPanel()->getPosition(), Vec2(640.f, 480.f));
    advance(2.f);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->getName(), HairDesignScene::kNextButton);
    EXPECT_FALSE(TodoManager::getInstance()->isFinishedTask(HairDesignScene::kModuleName));
}

TEST_F(HairDesignButtonsTest, NextWithTheHighlightBrushFinishesTheTaskAndBecomesDone) {
    openBrush(layer, "hairlightsbrush");
    waitForArrival();
    // Shown on purpose, so that an opacity of 0 later can only come from closing the salon.
    layer->showBone("neckerchief");
    engine::ui::Button* next = button(layer, HairDesignScene::kNextButton);
    ASSERT_NE(next, nullptr);
    TodoManager::getInstance()->setTaskFinishedWithName(HairDesignScene::kModuleName, false);
    Tool* brush = layer->getCurrentTool();
    // Read while the brush is at rest: it then leaves to the left by 640, the full width of the
    // view.
    const float x = brush->getPositionX();
    press(layer, next);
    // The task is finished by the press itself, without waiting for the slides.
    EXPECT_TRUE(TodoManager::getInstance()->isFinishedTask(HairDesignScene::kModuleName));
    EXPECT_FALSE(next->isTouchEnabled());
    advance(0.6f);
    EXPECT_EQ(layer->getGridPanel(), nullptr);
    EXPECT_EQ(layer->getGridView(), nullptr);
    EXPECT_EQ(opacity(layer, "neckerchief"), 0);
    EXPECT_NEAR(brush->getPositionX(), x - 640.f, 0.5f);
    advance(2.f);
    // The same button object is renamed, not replaced. Since uiClick tells buttons apart by name,
    // the next press on it takes another branch.
    EXPECT_EQ(next->getName(), HairDesignScene::kDoneButton);
    EXPECT_TRUE(next->isTouchEnabled());
    EXPECT_EQ(button(layer, HairDesignScene::kDoneButton), next);
    // No later grid call finds a panel.
    int called = 0;
    layer->showGrid([&] { ++called; });
    layer->hideGrid([&] { ++called; });
    advance(1.f);
    EXPECT_EQ(called, 0);

    // The same button now takes the done branch: the settlement, then the map.
    GameData::getInstance()->setFinishModuleTask(false);
    GameData::getInstance()->setRecentlyFinishedModuleName("");
    // The fixture starts with the type at MAP, so it is moved away first; otherwise the last check
    // would pass without any change of scene.
    SceneEnter::getInstance()->setCurrentType(SceneEnter::HAIR);
    press(layer, next);
    frames(5);
    ModuleSettlementLayer* popup = ModuleSettlementLayer::m_pModuleSettlementLayer;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(GameData::getInstance()->getFinishModuleTask());
    // The salon is left only when the popup closes: that is when the module's name is recorded and
    // the map asked for.
    popup->closeModuleSettlementLayer(false);
    frames(5);
    EXPECT_EQ(GameData::getInstance()->getRecentlyFinishedModuleName(), HairDesignScene::kModuleName);
    EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::MAP);
}

TEST_F(HairDesignButtonsTest, MapButtonAndBackKeyLeaveForTheMap) {
    const struct {
        const char* name;
        bool backKey;
        // The one difference between the two ways out: the map button takes back the finished mark
        // of the task, the back key leaves it alone.
        bool taskAfter;
    } cases[] = {{"map button", false, false}, {"back key", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round asks for a change of scene, so the manager is reset to keep the first request
        // from affecting the second.
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::HAIR);
        TodoManager::getInstance()->setTaskFinishedWithName(HairDesignScene::kModuleName, true);
        if (c.backKey) {
            EXPECT_TRUE(layer->onBackKeyDown());
        } else {
            engine::ui::Button* map = button(layer, HairDesignScene::kMapButton);
            ASSERT_NE(map, nullptr);
            press(layer, map);
        }
        EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::MAP);
        EXPECT_EQ(TodoManager::getInstance()->isFinishedTask(HairDesignScene::kModuleName), c.taskAfter);
    }
}

TEST_F(HairDesignButtonsTest, OtherButtonsAndPhasesDoNothing) {
    openBrush(layer, "haircolorbrush");
    waitForArrival();
    engine::ui::Button* next = button(layer, HairDesignScene::kNextButton);
    ASSERT_NE(next, nullptr);
    // Only the ENDED event acts; the start of a touch on the same button must do nothing.
    layer->uiClick(next, engine::ui::Widget::TouchEventType::BEGAN);
    // A button that was never part of the layer is enough here, because the click is told apart by
    // the sender's name.
    engine::ui::Button home;
    home.setName("btn_home");
    press(layer, &home);
    advance(0.1f);
    EXPECT_EQ(layer->getCurrentToolIndex(), 10);
    EXPECT_TRUE(next->isTouchEnabled());
    EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::MAP);  // as set up: no change asked
    EXPECT_FALSE(SceneManager::getInstance()->isChangingScene());
}

TEST_F(HairDesignButtonsTest, TheLastNextWithoutAPanelStillClosesTheSalon) {
    // No grid was built (a table without the third comb): nothing slides, the end comes at once.
    layer->_currentToolIndex = 10;
    // Moves from 10 to 11, the highlight brush, without openBrush, which would have built the
    // panel.
    layer->loadNextTool();
    waitForArrival();
    ASSERT_EQ(layer->getGridPanel(), nullptr);
    layer->showBone("neckerchief");
    engine::ui::Button* next = button(layer, HairDesignScene::kNextButton);
    ASSERT_NE(next, nullptr);
    press(layer, next);
    // Checked before any frame has run: with no panel to slide out, the closing steps run within
    // the press itself.
    EXPECT_EQ(opacity(layer, "neckerchief"), 0);
    advance(2.f);
    EXPECT_EQ(next->getName(), HairDesignScene::kDoneButton);
}
