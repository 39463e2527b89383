// The guitar scene on small fixtures of its own (layout, guitar, tool table, item pictures) over
// the game's shared assets: set-up, the category tabs and their panel states, the first-choice
// reward per key, the opening, badged items, and the guitar picture written on every exit.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "../startup/StartupFixture.h"
#include "DecoSprite.h"
#include "GameData.h"
#include "GridView.h"
#include "GuitarDiyScene.h"
#include "IRCAdapter.h"
#include "IRCManager.h"
#include "Logic_SmearClippingBone.h"
#include "ModuleSettlementLayer.h"
#include "QVAudioUtil.h"
#include "QVSystemFunction.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "TodoManager.h"
#include "Tool.h"
#include "ToolManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/base/EngineThread.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Bone.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/CheckBox.h"

using engine::Color4B;
using engine::Vec2;

namespace {

// Builds the JSON text of a layout with one check box per category, named by its key so that tab()
// can find it. With withGrid false the first node is called "table" instead, so no node named
// "dress_table_bg2" exists and the scene has nowhere to put its grid.
std::string layout(bool withGrid) {
    std::string tabs;
    int y = 900;
    for (const std::string& key : GuitarDiyScene::categories()) {
        // Each tab opens with its own comma because the grid node stands before it in the children
        // array; the list stays valid JSON for any number of categories. The boxes go down in
        // steps of 80: 900, 820, 740 and so on.
        tabs += R"(,{"kind": "CheckBox", "name": ")" + key + R"(", "background": "tab.png", "cross": "tab.png", "position": [40, )" +
                std::to_string(y) + "]}";
        y -= 80;
    }
    const std::string grid = withGrid ? R"({"kind": "Node", "name": "dress_table_bg2", "size": [160, 600], "position": [480, 200]})"
                                      : R"({"kind": "Node", "name": "table", "size": [160, 600]})";
    // At 60 frames a second "guitar_popup_in" (10 to 40) lasts 30 frames, or 0.5 s, and each
    // standby range 20 frames. No two ranges share both start and end, which timeline() relies on
    // to tell them apart.
    return R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "guitar_root", "size": [640, 960], "children": [)" +
           grid + tabs + R"(]},
  "timeline": {"frameRate": 60, "duration": 100, "animations": [
    {"name": "default", "start": 0, "end": 10}, {"name": "guitar_popup_in", "start": 10, "end": 40},
    {"name": "guitar_popup_out", "start": 40, "end": 60}, {"name": "guitar_popup_standby_in", "start": 60, "end": 80},
    {"name": "guitar_popup_standby_out", "start": 80, "end": 100}], "tracks": []}
})";
}

// The body layers stacked at the origin, the belt and "ld" beside them: 160 x 200 in all.
const char* kGuitar = R"({
  "frameRate": 10,
  "armatures": [{
    "name": "guitar",
    "bones": [
      {"name": "guitar_shape_1", "x": 0, "y": 0, "displays": [{"image": "s1.png"}]},
      {"name": "guitar_shape_2", "x": 0, "y": 0, "displays": [{"image": "s2.png"}]},
      {"name": "guitar_shape_3", "x": 0, "y": 0, "displays": [{"image": "s3.png"}]},
      {"name": "guitar_belt_1", "x": 60, "y": 0, "displays": [{"image": "belt.png"}]},
      {"name": "guitar_belt_2", "x": -60, "y": 0, "displays": [{"image": "belt.png"}]},
      {"name": "ld", "x": 0, "y": 80, "displays": [{"image": "belt.png"}]}
    ]
  }]
})";

// The row order matters: material is row 1 and so index 0 of getTools(), color is row 2 and index
// 1, and the tests pick tools by these numbers. The points are quoted because they hold commas.
// PaintingTabsWithoutTheirPaintingToolLogAndGoOn cuts the text at "\r\ncolor,", so the line ends
// and the tag must stay as they are.
const char* kToolTable =
    "tag,defaultImg,selectImg,useImg,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,logic,particle,"
    "boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,brushPath,toolPosition,"
    "toolTartetPosition,anchorPoint\r\n"
    "material,guitar/tool.png,guitar/tool.png,guitar/tool.png,,,,,,Logic_SmearClippingBone,,guitar_shape_3,,,,,,,guitar/brush.png,\"{600,300}\","
    "\"{500,300}\",\"{0.5,0.5}\"\r\n"
    "color,guitar/tool.png,guitar/tool.png,guitar/tool.png,,,,,,Logic_SmearClippingBone,,guitar_shape_3,,,,,,,guitar/brush.png,\"{600,300}\","
    "\"{500,300}\",\"{0.5,0.5}\"\r\n";

// A short burst, gone after 0.3 s.
const char* kParticle = R"({"maxParticles": 4, "duration": 0.05, "emissionRate": 80, "life": 0.2, "startSize": 4})";

// Red is for the body and blue for the belt and "ld". The two lie far enough apart for the pixel
// thresholds in the picture test: red has r 230 and b 60, blue has r 0 and b 255, so no pure pixel
// counts as both.
const Color4B kRed(230, 40, 60, 255);
const Color4B kBlue(0, 0, 255, 255);

// Opens the scene's unlock flow to the tests, which need to see when a request is pending. Apart
// from that it behaves as GuitarDiyScene does.
class OpenGuitarScene : public GuitarDiyScene {
public:
    static OpenGuitarScene* create() {
        auto* layer = new OpenGuitarScene();
        // The layer joins the autorelease pool only after init() succeeds, so a failed one still
        // belongs to this function and has to be deleted by hand.
        if (layer->init()) return static_cast<OpenGuitarScene*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
    const ItemUnlockFlow& unlock() const { return _unlock; }
};

// Puts each test on a 640 x 960 stage with freshly written files and reset singletons. Tests that
// need another layout, table or screen size change it after SetUp and before enter(), because the
// scene is made there and not here.
class GuitarDiySceneTest : public StartupFixture {
protected:
    void SetUp() override {
        SetUpView(640, 960);
        rigFramework::DESIGN_SIZE = engine::Size(640, 960);
        rigFramework::SCREEN_SIZE = engine::Size(640, 960);
        // With a zero offset, design and screen coordinates agree, so the positions expected in
        // most tests can be read straight off; the wide-screen test sets its own offset.
        rigFramework::DESIGN_OFFSET = engine::Size::ZERO;
        const std::string shared = BS_ASSET_TREE;
        // The relative folders, where the fixture writes its files, are listed ahead of the shared
        // tree, so a small file written here is found before a shared one of the same name.
        engine::FileUtils::getInstance()->setSearchPaths({"res/", "ui/", shared + "/", shared + "/res/", shared + "/ui/"});
        QVAudioUtil::destroyInstance();
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::MAP);
        SceneEnter::getInstance()->setCounter(1);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        writeText("res/guitar.csb", layout(true));
        writeText("RigResources/guitar/guitar.ExportJson", kGuitar);
        writeSolidPng("RigResources/guitar/s1.png", 120, 200, kRed);
        writeSolidPng("RigResources/guitar/s2.png", 120, 200, kRed);
        writeSolidPng("RigResources/guitar/s3.png", 120, 200, kRed);
        writeSolidPng("RigResources/guitar/belt.png", 40, 200, kBlue);
        writeText("ui/guitar/GuitarDiy.csv", kToolTable);
        writeText("Configs/guitarColor.csv", "r,g,b\r\n250,80,120\r\n40,200,90\r\n");
        writeSolidPng("ui/guitar/tool.png", 40, 80, Color4B(250, 250, 250, 255));
        writeSolidPng("ui/guitar/brush.png", 16, 16, Color4B(255, 255, 255, 255));
        writeSolidPng("tab.png", 60, 60, Color4B(250, 200, 0, 255));
        for (const std::string& key : GuitarDiyScene::categories()) {
            // Three items per category cover the highest item number the tests on these fixtures
            // click. Every item gets an icon and a picture of its own.
            for (int n = 1; n <= 3; ++n) {
                const std::string folder = "ui/guitar/" + key + "/";
                writeSolidPng(folder + "icon/" + std::to_string(n) + ".png", 60, 60, Color4B(90, 90, 250, 255));
                writeSolidPng(folder + std::to_string(n) + ".png", 50, 50, Color4B(250, 90, 90, 255));
            }
        }
        // Belt item n shows pictures 10 + n wide, so a test sees which one is on.
        for (int n = 1; n <= 3; ++n) {
            // A belt item has two pictures and a shape item three, matching the two belt bones and
            // three shape bones of kGuitar.
            for (int part = 1; part <= 2; ++part)
                writeSolidPng("ui/guitar/guitar_belt/" + std::to_string(n) + "_" + std::to_string(part) + ".png", 10 + n,
                              200, kBlue);
            for (int part = 1; part <= 3; ++part)
                writeSolidPng("ui/guitar/guitar_shape/" + std::to_string(n) + "_" + std::to_string(part) + ".png", 120,
                              200, kRed);
        }
        for (const char* file : {"particle/dressup_star.plist", "particle/choose_bling.plist", "particle/choose_deco.plist"})
            writeText(file, kParticle);
        scene = runScene();
    }
    void TearDown() override {
        if (ModuleSettlementLayer::m_pModuleSettlementLayer) ModuleSettlementLayer::m_pModuleSettlementLayer = nullptr;
        // The stage is reset before the singletons are cleared, since a test may end with its
        // layer still on it, and a layer that leaves works with ToolManager. Clearing EngineThread
        // next keeps queued calls from reaching into the following test.
        director->reset();
        engine::EngineThread::clear();
        SceneManager::getInstance()->reset();
        ToolManager::getInstance()->clear(true);
        ToolManager::getInstance()->clearToolfnCall();
        IRCManager::getInstance()->clearDatas();
        QVAudioUtil::destroyInstance();
        StartupFixture::TearDown();
    }
    // On stage, past the opening (0.5 s of "guitar_popup_in").
    OpenGuitarScene* enter(int wait = 60) {
        // Returns null when the scene cannot be made, so callers assert on the result first. The
        // scene node keeps the layer alive: the raw pointer must not be used after
        // removeFromParent() unless the test holds a reference of its own. The default 60 frames
        // run past the 30 of the opening.
        OpenGuitarScene* layer = OpenGuitarScene::create();
        if (!layer) return nullptr;
        scene->addChild(layer);
        frames(wait);
        return layer;
    }
    static engine::ui::CheckBox* tab(GuitarDiyScene* layer, const std::string& key) {
        // Gives null both when no node has that name and when the node is not a check box.
        return dynamic_cast<engine::ui::CheckBox*>(layer->getRootNode()->seekByName(key));
    }
    // A tap on a tab: it toggles, then reports its new state.
    static void tapTab(GuitarDiyScene* layer, const std::string& key) {
        engine::ui::CheckBox* box = tab(layer, key);
        // A failed assertion here returns from this helper alone; the calling test carries on.
        ASSERT_NE(box, nullptr) << key;
        // The state is flipped before the handler is called, so a tap on the open tab arrives as
        // UNSELECTED. After the opening, for example, guitar_shape is selected; tapping it clears
        // the box and sends UNSELECTED, which is how the tests fold the panel away to standby.
        box->setSelected(!box->isSelected());
        layer->onCheckBoxClick(box, box->isSelected() ? engine::ui::CheckBox::EventType::SELECTED
                                                      : engine::ui::CheckBox::EventType::UNSELECTED);
    }
    static std::vector<std::string> selectedTabs(GuitarDiyScene* layer) {
        std::vector<std::string> on;
        // Collects the keys in the order of categories(). Comparing the result with a list of one
        // key therefore also proves that no other tab is selected.
        for (const std::string& key : GuitarDiyScene::categories())
            if (tab(layer, key)->isSelected()) on.push_back(key);
        return on;
    }
    // The layout animation whose range the timeline plays (or played last).
    static std::string timeline(GuitarDiyScene* layer) {
        engine::editor::ActionTimeline* t = layer->getActionTimeLine();
        // Start and end frame must both match: 10 and 40 give "guitar_popup_in". If no range fits,
        // the empty name returned below equals none of the expected ones and the check fails.
        for (const auto& info : t->getAnimationInfos())
            if (info.startIndex == t->getStartFrame() && info.endIndex == t->getEndFrame()) return info.name;
        return "";
    }
    static int particles(GuitarDiyScene* layer) {
        int n = 0;
        // Looks at direct children of the guitar and no deeper. Bursts of earlier clicks may still
        // be alive, so callers compare the count before and after a click rather than expect a
        // fixed number.
        for (engine::Node* child : layer->getMakeUpModel()->getChildren())
            if (dynamic_cast<engine::ParticleSystem*>(child)) ++n;
        return n;
    }
    static int itemSounds() {
        int n = 0;
        // Counts over everything the recording backend holds, so a single figure says little; a
        // test takes the difference around one click. The condition adds 1 or 0.
        for (const engine::AudioCall& call : engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->calls())
            n += call.kind == engine::AudioCallKind::PlayEffect && call.path.find("guitar_button") != std::string::npos;
        return n;
    }
    static float beltWidth(GuitarDiyScene* layer) {
        // The width identifies the belt on show: 11, 12 or 13 for items 1 to 3, and 40 for the
        // guitar's own belt.png. A bone without a display gives -1, which no picture can have.
        engine::Node* display = layer->getMakeUpModel()->getBone("guitar_belt_1")->getDisplayRenderNode();
        return display ? display->getContentSize().width : -1.f;
    }
    static engine::RefPtr<engine::Image> readPng(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads the file itself and not the texture cache, so the test sees what was really
        // written. The extra parentheses round the first iterator are needed: without them the
        // line would declare a function. A missing file leaves the vector empty, and the helper
        // returns null.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::RefPtr<engine::Image> image = engine::Image::create();
        if (bytes.empty() || !image->initWithImageData(bytes.data(), bytes.size())) return nullptr;
        return image;
    }
    // Leaves a picture at renderPath() that cannot be mistaken for a new one: 4 x 4 pixels, plain
    // green, while the guitar is far larger and red.
    void writeOldRender() {
        std::vector<uint8_t> px(4 * 4 * 4, 0);
        // Starting at byte 1 and stepping by 4, the loop sets the green byte and, two further on,
        // the alpha byte of each pixel. The first pixel becomes 0, 255, 0, 255.
        for (size_t i = 1; i < px.size(); i += 4) px[i] = px[i + 2] = 255;  // green, opaque
        engine::RefPtr<engine::Image> old = engine::Image::create();
        ASSERT_TRUE(old->initWithRawData(px.data(), px.size(), 4, 4));
        ASSERT_TRUE(old->saveToFile(GuitarDiyScene::renderPath(), false));
    }

    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(GuitarDiySceneTest, AFreshSceneHasTheGuitarTheGridAndNoToolYet) {
    GuitarDiyScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    engine::Armature* guitar = layer->getMakeUpModel();
    ASSERT_NE(guitar, nullptr);
    EXPECT_EQ(guitar->getParent(), layer->getContentLayer());
    // The design offset is zero here; ThePreviewCentresTheGuitarOnAWideScreen expects the same
    // place moved right by its offset of 40.
    EXPECT_EQ(guitar->getPosition(), Vec2(250, 500));
    EXPECT_EQ(guitar->getBone("guitar_shape_1")->getLocalZOrder(), 50);
    EXPECT_EQ(guitar->getBone("guitar_shape_2")->getLocalZOrder(), 30);
    EXPECT_EQ(guitar->getBone("guitar_shape_3")->getLocalZOrder(), 10);
    // The sticker area: the invisible 450 x 790 layer at (-200, -400) of the guitar.
    EXPECT_EQ(layer->getStickerArea(), engine::Rect(50, 100, 450, 790));
    ASSERT_NE(layer->getGrid(), nullptr);
    EXPECT_EQ(layer->getGrid()->getParent()->getName(), "dress_table_bg2");
    // The layout's panel is 160 x 600, so the grid keeps the full width and is 40 shorter.
    EXPECT_EQ(layer->getGrid()->getContentSize(), engine::Size(160, 560));
    EXPECT_EQ(layer->getShapeIndex(), 1);
    EXPECT_EQ(layer->getColorIndex(), 1);
    EXPECT_EQ(layer->getMaterialIndex(), 1);
    EXPECT_TRUE(layer->isPanelShown());
    EXPECT_TRUE(layer->isZoomHintPending());
    EXPECT_TRUE(layer->getRewardedKeys().empty());
    // Both table rows become tools during set-up, but they are handed to ToolManager only when a
    // painting tab opens, as TabTable checks.
    EXPECT_EQ(layer->getTools().size(), 2u);
    EXPECT_TRUE(ToolManager::getInstance()->getTools().empty()) << "no tool registered before a painting tab";
    // The opening selects the shape tab once "guitar_popup_in" has played.
    EXPECT_EQ(layer->getCurrentCategory(), "guitar_shape");
    EXPECT_EQ(selectedTabs(layer), std::vector<std::string>{"guitar_shape"});
}

TEST_F(GuitarDiySceneTest, ANewSceneFreesAStickerSelectionLeftHeld) {
    // The flag is static and outlives the scene that set it, so it is raised before create() to
    // play the part of a selection left over from an earlier scene.
    DecoSprite::isHasDecoSelect = true;
    GuitarDiyScene* layer = GuitarDiyScene::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(DecoSprite::isHasDecoSelect);
}

TEST_F(GuitarDiySceneTest, WithoutTheGridNodeTheSceneIsNotMade) {
    writeText("res/guitar.csb", layout(false));
    // Cleared just before the call, so the message found afterwards must come from this failed
    // create(). It has to name the missing node.
    engine::log::clearCaptured();
    EXPECT_EQ(GuitarDiyScene::create(), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("dress_table_bg2"));
}

// Each case starts a new layer, taps the tabs in "before", then the tapped one, and looks at the
// settled result. Take "another tab from standby": guitar_shape is open, the first tap folds the
// panel away, and the tap on out_pattern brings it back with "guitar_popup_standby_in" and not
// with "guitar_popup_in".
TEST_F(GuitarDiySceneTest, TabTable) {
    struct Case {
        const char* name;
        std::vector<std::string> before;  // tabs tapped first, after the opening
        std::string tapped;
        std::string category;
        bool panel;
        std::string timeline;
        int tool;  // index of the registered, active and shown painting tool; -1 none
    };
    const std::vector<Case> cases = {
        {"colour", {}, "guitar_color", "guitar_color", true, "guitar_popup_in", 1},
        {"material", {}, "color_material", "color_material", true, "guitar_popup_in", 0},
        {"material after colour", {"guitar_color"}, "color_material", "color_material", true, "guitar_popup_in", 0},
        {"colour after material", {"color_material"}, "guitar_color", "guitar_color", true, "guitar_popup_in", 1},
        {"sticker after colour", {"guitar_color"}, "sticker", "sticker", true, "guitar_popup_in", -1},
        {"open tab again: standby out", {}, "guitar_shape", "guitar_shape", false, "guitar_popup_standby_out", -1},
        {"and again: standby in", {"guitar_shape"}, "guitar_shape", "guitar_shape", true, "guitar_popup_standby_in", -1},
        {"open colour tab again keeps its tool", {"guitar_color"}, "guitar_color", "guitar_color", false,
         "guitar_popup_standby_out", 1},
        {"another tab from standby", {"guitar_shape"}, "out_pattern", "out_pattern", true, "guitar_popup_standby_in", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenGuitarScene* layer = enter();
        ASSERT_NE(layer, nullptr);
        for (const std::string& key : c.before) tapTab(layer, key);
        tapTab(layer, c.tapped);
        // 40 frames outlast the 20 of a standby range, so the checks see the end state and not one
        // in motion.
        frames(40);
        EXPECT_EQ(layer->getCurrentCategory(), c.category);
        EXPECT_EQ(layer->isPanelShown(), c.panel);
        EXPECT_EQ(timeline(layer), c.timeline);
        ToolManager* manager = ToolManager::getInstance();
        for (int i = 0; i < 2; ++i) {
            Tool* tool = layer->getTools().at(size_t(i));
            // At most one tool may be in use. The loop checks the other one too, so a tool left
            // registered or visible after a change from colour to material fails the case.
            const bool in = i == c.tool;
            EXPECT_EQ(manager->getTools().contains(tool), in) << "tool " << i;
            EXPECT_EQ(tool->isVisible() && tool->getParent() != nullptr, in) << "tool " << i;
        }
        EXPECT_EQ(manager->getActiveTool(), c.tool < 0 ? nullptr : layer->getTools().at(size_t(c.tool)));
        // With the panel folded, tapTab() has just cleared the open tab's box, so the selection is
        // compared only while the panel is shown.
        if (c.panel) {
            EXPECT_EQ(selectedTabs(layer), std::vector<std::string>{c.category});
        }
        if (c.tool >= 0) {
            EXPECT_EQ(layer->getGridTool(), layer->getTools().at(size_t(c.tool)));
        }
        // ToolManager is shared by all cases; the layer has to leave, and take its tool along,
        // before the next one enters.
        layer->removeFromParent();
        frames(1);
    }
}

// Clicks items in turn and follows the count of rewarded keys, which goes 1, 1, 2, 2, 2, 3, 3, 4.
// A second item of the same key adds nothing, and the two painting tabs neither pay nor throw
// particles, yet each click still plays the sound.
TEST_F(GuitarDiySceneTest, EachKeyPaysItsFirstChoiceOnceAVisitAndPaintingItemsNever) {
    OpenGuitarScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    TodoManager* todo = TodoManager::getInstance();
    // Set back to unfinished so that the check at the end shows the item clicks alone finishing
    // the task; no finish button is pressed in this test.
    todo->setTaskFinishedWithName(GuitarDiyScene::kModuleName, false);
    struct Step {
        const char* tab;
        long item;
        bool pays;
        bool particle;
    };
    const std::vector<Step> steps = {
        {"guitar_shape", 2, true, true},   {"guitar_shape", 3, false, true}, {"guitar_belt", 1, true, true},
        {"guitar_color", 2, false, false}, {"color_material", 2, false, false}, {"sticker", 1, true, true},
        {"sticker", 2, false, true},       {"out_pattern", 1, true, true},
    };
    size_t keys = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.tab) + " " + std::to_string(s.item));
        // Tapping the tab that is already open would fold the panel away, so two steps in the same
        // category share one tap.
        if (layer->getCurrentCategory() != s.tab) tapTab(layer, s.tab);
        frames(40);  // the grid slides to the category
        const int before = particles(layer);
        const int sounds = itemSounds();
        layer->itemClick(layer->getGrid(), s.item);
        keys += s.pays ? 1 : 0;
        EXPECT_EQ(layer->getRewardedKeys().size(), keys);
        EXPECT_EQ(particles(layer), before + (s.particle ? 1 : 0));
        EXPECT_EQ(itemSounds(), sounds + 1) << "every item plays the item sound";
    }
    EXPECT_EQ(layer->getShapeIndex(), 3);
    EXPECT_EQ(layer->getColorIndex(), 2);
    EXPECT_EQ(layer->getMaterialIndex(), 2);
    EXPECT_TRUE(todo->isFinishedTask(GuitarDiyScene::kModuleName));
    EXPECT_EQ(beltWidth(layer), 11.f) << "the belt took item 1's picture";
    // The particles end and leave the guitar.
    frames(60);
    EXPECT_EQ(particles(layer), 0);
}

TEST_F(GuitarDiySceneTest, ATabChosenDuringTheOpeningIsKept) {
    struct Case {
        const char* name;
        bool tapDuringIntro;
        std::vector<std::string> selected;
        std::string category;
    };
    const std::vector<Case> cases = {
        {"no tap: the shape tab", false, {"guitar_shape"}, "guitar_shape"},
        {"the colour tab tapped at 0.2 s", true, {"guitar_color"}, "guitar_color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 12 frames are 0.2 s, well inside the 0.5 s opening, so the tap comes before the moment
        // at which the shape tab is chosen by itself. That later step must not replace the
        // player's choice.
        OpenGuitarScene* layer = enter(12);
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(selectedTabs(layer).empty()) << "nothing selected before the opening ends";
        if (c.tapDuringIntro) tapTab(layer, "guitar_color");
        frames(60);
        EXPECT_EQ(selectedTabs(layer), c.selected);
        EXPECT_EQ(layer->getCurrentCategory(), c.category);
        // Holds in both cases. A callback still set could choose the shape tab again when a later
        // animation reaches its last frame.
        EXPECT_FALSE(layer->getActionTimeLine()->hasLastFrameCallFunc()) << "the opening's callback is gone";
        layer->removeFromParent();
        frames(1);
    }
}

// Follows one belt through a video request that fails, one answered for the wrong item and one
// granted, then another belt through a purchase. The belt's width shows after each step whether
// anything was put on.
TEST_F(GuitarDiySceneTest, BadgedItemsAreUnlockedBeforeTheyArePutOn) {
    // Belt 2 by video, belt 3 for 20 fans.
    writeText("items.csv",
              "id,mode,sort,type,coin,icon_url,res\r\n"
              "t_belt_1,guitar,guitar_belt,0,,,\r\n"
              "t_belt_2,guitar,guitar_belt,1,,,\r\n"
              "t_belt_3,guitar,guitar_belt,2,-20,,\r\n");
    IRCManager::getInstance()->initConfig("items.csv");
    IRCManager::getInstance()->addVGC(100);
    OpenGuitarScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    // Lets the adapter take a video to be ready, so belt 2 gets its badge without any real advert
    // service.
    layer->getAdapter()->setRewardReadyCheck([] { return true; });
    tapTab(layer, "guitar_belt");
    frames(40);
    // The adapter counts from 0 and itemClick() from 1, so getItem(1) is belt 2.
    ASSERT_NE(layer->getAdapter()->getItem(1)->getChildByTag(kItemLockRewarded), nullptr);
    const float bare = beltWidth(layer);

    // Without a video to show, the request ends ungranted on a later turn.
    layer->itemClick(layer->getGrid(), 2);
    frames(40);
    EXPECT_EQ(beltWidth(layer), bare) << "not put on without the video";
    EXPECT_TRUE(layer->getRewardedKeys().empty());
    EXPECT_EQ(layer->unlock().pending().kind, ItemUnlockFlow::Kind::None);
    // Asked after a moment; this time the video is watched to its end.
    layer->itemClick(layer->getGrid(), 2);
    EXPECT_EQ(layer->unlock().pending().kind, ItemUnlockFlow::Kind::None) << "not at once";
    // The request becomes pending some frames after the click, so the loop steps until it shows up
    // and gives up after 60 frames; the assertion below then reports the failure.
    for (int i = 0; i < 60 && layer->unlock().pending().kind == ItemUnlockFlow::Kind::None; ++i) frames(1);
    ASSERT_EQ(layer->unlock().pending().kind, ItemUnlockFlow::Kind::Item);
    // The queued answer is thrown away before another frame can deliver it. Otherwise it would end
    // the request as ungranted before the test gives its own answer.
    engine::EngineThread::clear();  // the stand-in host's "no video" answer
    EXPECT_EQ(beltWidth(layer), bare);
    // This answer names belt 3 while belt 2 is waiting. It must put on neither, so the width stays
    // as it was.
    layer->onRewardAdsPlayed("freeElement", 1, false, "guitar_belt", 3, 0);  // for another item
    EXPECT_EQ(beltWidth(layer), bare);
    layer->itemClick(layer->getGrid(), 2);
    for (int i = 0; i < 60 && layer->unlock().pending().kind == ItemUnlockFlow::Kind::None; ++i) frames(1);
    engine::EngineThread::clear();
    layer->onRewardAdsPlayed("freeElement", 1, false, "guitar_belt", 2, 0);
    EXPECT_EQ(beltWidth(layer), 12.f) << "granted: bought and put on";
    EXPECT_EQ(layer->getRewardedKeys().count("guitar_belt"), 1u);

    // Taken just before the purchase, so the last check measures the price alone: two taps
    // together cost 20, not 40.
    const int32_t fans = IRCManager::getInstance()->getTotalVGC();
    layer->itemClick(layer->getGrid(), 3);
    EXPECT_EQ(beltWidth(layer), 12.f) << "the first tap shows the price";
    layer->itemClick(layer->getGrid(), 3);
    EXPECT_EQ(beltWidth(layer), 13.f) << "the second buys";
    EXPECT_EQ(IRCManager::getInstance()->getTotalVGC(), fans - 20);
}

TEST_F(GuitarDiySceneTest, LeavingWritesTheGuitarWithoutItsBeltAndDropsTheCachedPicture) {
    writeOldRender();
    const std::string path = GuitarDiyScene::renderPath();
    // Loads the old picture into the cache first. If leaving did not drop that entry, the next
    // reader would get the old texture although the file has changed.
    engine::TextureCache::getInstance()->addImage(path);
    ASSERT_NE(engine::TextureCache::getInstance()->getTextureForKey(path), nullptr);
    OpenGuitarScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    // Opens a painting tab so that a tool is registered and active at the moment of leaving;
    // without it the checks on ToolManager at the end would prove nothing. Multiple touch is
    // switched on below for the same reason.
    tapTab(layer, "guitar_color");
    frames(40);
    QVSystemFunction().setMultipleTouchEnabled(true);
    // Read before the layer goes, because removing it may destroy the guitar.
    const engine::Size size = layer->getMakeUpModel()->getContentSize();
    layer->removeFromParent();

    engine::RefPtr<engine::Image> picture = readPng(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->hasAlpha());
    EXPECT_EQ(picture->getWidth(), int(size.width));
    EXPECT_EQ(picture->getHeight(), int(size.height));
    int red = 0, blue = 0;
    for (int y = 0; y < picture->getHeight(); ++y)
        for (int x = 0; x < picture->getWidth(); ++x) {
            const Color4B p = picture->getPixel(x, y);
            // The blue test accepts a lower alpha than the red one, so even a half-transparent
            // trace of the belt is counted.
            if (p.a > 200 && p.r > 200 && p.b < 100) ++red;
            if (p.a > 100 && p.b > 200 && p.r < 60) ++blue;
        }
    // The body covers 120 x 200, or 24000 pixels, and half of them is enough; this leaves room for
    // edges and scaling.
    EXPECT_GT(red, 120 * 200 / 2) << "the body is in the picture";
    EXPECT_EQ(blue, 0) << "no belt, no ld";
    // The body is 120 wide in a guitar 160 wide, so once the belts at its sides are hidden about
    // 20 points on each side stay clear.
    EXPECT_EQ(picture->getPixel(0, 0).a, 0) << "transparent corner";
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(path), nullptr) << "the next reader loads it anew";
    // Off the stage: no tool, no callback, one finger.
    EXPECT_TRUE(ToolManager::getInstance()->getTools().empty());
    EXPECT_EQ(ToolManager::getInstance()->getActiveTool(), nullptr);
    EXPECT_FALSE(QVSystemFunction().isMultipleTouchEnabled());
}

TEST_F(GuitarDiySceneTest, AFailedWriteKeepsTheOldPicture) {
    writeOldRender();
    OpenGuitarScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    // Files may not grow past 64 bytes while the scene leaves: the new picture cannot be written.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that the scene can handle.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // afterwards without special rights.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    engine::log::clearCaptured();
    layer->removeFromParent();
    // The limit holds for the whole process, so it is lifted before any check can write output of
    // its own.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    engine::RefPtr<engine::Image> picture = readPng(GuitarDiyScene::renderPath());
    ASSERT_NE(picture, nullptr) << "the old file is whole";
    // Width 4 and a green pixel identify the picture from writeOldRender(). A file cut off
    // part-way would already have failed to decode above.
    EXPECT_EQ(picture->getWidth(), 4);
    EXPECT_EQ(picture->getPixel(1, 1), Color4B(0, 255, 0, 255));
    EXPECT_TRUE(engine::log::capturedContains("guitar_render.png"));
}

TEST_F(GuitarDiySceneTest, PaintingTabsWithoutTheirPaintingToolLogAndGoOn) {
    struct Case {
        const char* name;
        std::string table;
        std::string tab;
        const char* logged;
    };
    std::string otherLogic = kToolTable;
    // Changes the first match only, which is the material row; 23 is the length of the replaced
    // name. The colour row keeps its logic.
    otherLogic.replace(otherLogic.find("Logic_SmearClippingBone"), 23, "Logic_5");
    // Cuts just before the colour row, and the 2 keeps the line end of the material row. The
    // header and one tool remain, so the colour tab finds nothing at index 1.
    const std::string oneRow = std::string(kToolTable).substr(0, std::string(kToolTable).find("\r\ncolor,") + 2);
    const std::vector<Case> cases = {
        {"row 1 paints with another logic", otherLogic, "color_material", "no Logic_SmearClippingBone"},
        {"no row 2", oneRow, "guitar_color", "no painting tool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText("ui/guitar/GuitarDiy.csv", c.table);
        OpenGuitarScene* layer = enter();
        ASSERT_NE(layer, nullptr);
        // Cleared after the scene is set up, so the message looked for must come from opening the
        // tab.
        engine::log::clearCaptured();
        tapTab(layer, c.tab);
        frames(40);
        EXPECT_TRUE(engine::log::capturedContains(c.logged));
        layer->itemClick(layer->getGrid(), 2);  // an item of the tab: no crash, nothing painted
        EXPECT_EQ(layer->getCurrentCategory(), c.tab);
        layer->removeFromParent();
        frames(1);
    }
}

TEST_F(GuitarDiySceneTest, ThePreviewCentresTheGuitarOnAWideScreen) {
    // 80 points wider than the design: the design area sits 40 in from the left.
    rigFramework::SCREEN_SIZE = engine::Size(720, 960);
    rigFramework::DESIGN_OFFSET = engine::Size(40, 0);
    OpenGuitarScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    engine::Armature* guitar = layer->getMakeUpModel();
    // 250 of the design plus the offset of 40. The preview goes to 720 / 2 = 360, the middle of
    // the screen and not of the design area, and the way back must end at 290 again.
    EXPECT_EQ(guitar->getPosition(), Vec2(290, 500));
    engine::Node* done = engine::Node::create();
    // The handler goes by the node's name, so a bare node called after the button is enough to
    // press it.
    done->setName("btn_done");
    layer->uiClick(done, engine::ui::Widget::TouchEventType::ENDED);
    frames(40);
    EXPECT_EQ(guitar->getPosition(), Vec2(360, 500)) << "the middle of the screen";
    engine::Node* back = engine::Node::create();
    back->setName("btn_pre");
    layer->uiClick(back, engine::ui::Widget::TouchEventType::ENDED);
    frames(40);
    EXPECT_EQ(guitar->getPosition(), Vec2(290, 500));
}

// Leaves the scene by each way in turn and checks what they share, the return to the map and the
// written picture, and where they differ: the map button takes back the finished task, the back
// key and the finish keep it.
TEST_F(GuitarDiySceneTest, WaysOutAndFinishing) {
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
        SceneManager::getInstance()->reset();
        // Everything checked below is first set to the opposite value, and the picture is deleted,
        // so each result must come from this way out and not from the case before.
        SceneEnter::getInstance()->setCurrentType(SceneEnter::GUITAR);
        engine::UserDefault::getInstance()->setBoolForKey(GuitarDiyScene::kFinishedKey, false);
        GameData::getInstance()->setRecentlyFinishedModuleName("");
        std::filesystem::remove(GuitarDiyScene::renderPath());
        OpenGuitarScene* layer = enter();
        ASSERT_NE(layer, nullptr);
        // The change of scene lets go of the layer, and the test still asks it isRunning()
        // afterwards; this reference keeps it alive until then.
        engine::RefPtr<GuitarDiyScene> held(layer);
        // Set to finished after entering, so a case that expects false proves that the way out
        // cleared it.
        TodoManager::getInstance()->setTaskFinishedWithName(GuitarDiyScene::kModuleName, true);
        engine::RefPtr<engine::Node> heldButton(engine::Node::create());
        engine::Node& button = *heldButton;
        switch (c.way) {
            case Way::MapButton:
                button.setName("btn_map");
                layer->uiClick(&button, engine::ui::Widget::TouchEventType::ENDED);
                break;
            case Way::BackKey:
                EXPECT_TRUE(layer->onBackKeyDown());
                break;
            case Way::Finish: {
                button.setName("btn_next");
                layer->uiClick(&button, engine::ui::Widget::TouchEventType::ENDED);
                frames(5);
                // The finish button does not leave at once: it brings up the settlement layer, and
                // closing that records the module and starts the change to the map.
                ASSERT_NE(ModuleSettlementLayer::m_pModuleSettlementLayer, nullptr);
                EXPECT_TRUE(GameData::getInstance()->getFinishModuleTask());
                ModuleSettlementLayer::m_pModuleSettlementLayer->closeModuleSettlementLayer(false);
                frames(5);
                EXPECT_EQ(GameData::getInstance()->getRecentlyFinishedModuleName(), GuitarDiyScene::kModuleName);
                engine::UserDefault::destroyInstance();  // flushed: a fresh store reads it from the file
                EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(GuitarDiyScene::kFinishedKey, false));
                break;
            }
        }
        EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::MAP);
        // Waits for the change of scene and stops as soon as the layer has left the stage; 300
        // frames are the limit for one that never does.
        for (int i = 0; i < 300 && layer->isRunning(); ++i) frames(1);
        EXPECT_FALSE(layer->isRunning());
        EXPECT_EQ(TodoManager::getInstance()->isFinishedTask(GuitarDiyScene::kModuleName), c.taskAfter);
        EXPECT_TRUE(std::filesystem::exists(GuitarDiyScene::renderPath())) << "written by every way out";
        held.reset();
        // The map has replaced the old scene by now, so the member is given a new one; enter() in
        // the next case adds its layer to it.
        director->reset();
        scene = runScene();
    }
}

// Runs the scene on the shared files alone, to catch a bone, animation, tool row or picture that
// the small fixtures would hide.
TEST_F(GuitarDiySceneTest, OnTheGamesOwnAssets) {
    // Root and search paths are both replaced, so the files that SetUp wrote are no longer in the
    // way.
    engine::FileUtils::getInstance()->setResourceRoot(BS_ASSET_TREE);
    engine::FileUtils::getInstance()->setSearchPaths({"res/", "ui/"});
    // Cleared before the scene is made, so the search for faults near the end covers set-up as
    // well as every tab and item click.
    engine::log::clearCaptured();
    OpenGuitarScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getTools().size(), 2u);
    for (Tool* tool : layer->getTools()) EXPECT_NE(dynamic_cast<Logic_SmearClippingBone*>(tool->getLogic()), nullptr);
    for (const char* name : {"default", "guitar_popup_in", "guitar_popup_out", "guitar_popup_standby_in",
                             "guitar_popup_standby_out"})
        EXPECT_TRUE(layer->getActionTimeLine()->IsAnimationInfoExists(name)) << name;
    for (const char* bone : {"guitar_shape_1", "guitar_shape_2", "guitar_shape_3", "guitar_belt_1", "guitar_belt_2", "ld"})
        EXPECT_NE(layer->getMakeUpModel()->getBone(bone), nullptr) << bone;
    EXPECT_EQ(selectedTabs(layer), std::vector<std::string>{"guitar_shape"});
    // Every tab shows its items; one of each is chosen.
    for (const std::string& key : GuitarDiyScene::categories()) {
        SCOPED_TRACE(key);
        if (layer->getCurrentCategory() != key) tapTab(layer, key);
        frames(40);
        EXPECT_GT(layer->getAdapter()->getItems().size(), 0u);
        // Item 2 is chosen in each category, so the shared assets must offer at least two items
        // everywhere.
        layer->itemClick(layer->getGrid(), 2);
        frames(10);
    }
    for (const char* fault : {"no painting tool", "no Logic_SmearClippingBone", "the guitar has no bone", "cannot be loaded"})
        EXPECT_FALSE(engine::log::capturedContains(fault)) << fault;
    const engine::Size size = layer->getMakeUpModel()->getContentSize();
    layer->removeFromParent();
    engine::RefPtr<engine::Image> picture = readPng(GuitarDiyScene::renderPath());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getWidth(), int(size.width));
    EXPECT_EQ(picture->getHeight(), int(size.height));
    // Nothing is assumed here about the colours or outline of the real guitar; clear corners show
    // that the background was left out of the picture.
    EXPECT_EQ(picture->getPixel(0, 0).a, 0);
    EXPECT_EQ(picture->getPixel(picture->getWidth() - 1, picture->getHeight() - 1).a, 0);
}
