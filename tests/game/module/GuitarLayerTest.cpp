// The guitar layer's tool table: tools made and kept in row order, aimed at the model, both
// positions converted, configuration keys from the 21st header cell up to the first empty one,
// effect and logic names shared in the manager's lists, and nothing shown or registered.
#include <fstream>

#include "../runtimelibs/BoneLogicFixture.h"
#include "GuitarLayer.h"
#include "RigResolution.h"
#include "ToolBean.h"
#include "engine/editor/Armature.h"

namespace {

// The one bone carries the name that the rows give in their boneName cell.
const char* kGuitar = R"({
  "frameRate": 10,
  "armatures": [{
    "name": "guitar",
    "bones": [{"name": "guitar_shape_3", "x": 0, "y": 0, "displays": [{"image": "n.png"}]}]
  }]
})";

// A guitar layer with just its model set up. The grid, the replacement and the lists of bone names
// are left empty because the tool table needs none of them.
class FakeGuitar : public GuitarLayer {
public:
    static FakeGuitar* create() {
        auto* layer = new FakeGuitar();
        if (layer->initWithNoFile()) return static_cast<FakeGuitar*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
    void initModel() override {
        // Gives null when the rig is not registered, hence the check before it is added.
        _makeUpModel = engine::Armature::create("guitar");
        if (_makeUpModel) addToContentLayer(_makeUpModel);
    }
    void replaceModel() override {}
    void initSaveBoneNames(std::vector<std::string>&) override {}
    void initSaveBoneNamesEyelash(std::vector<std::string>&) override {}
    void initGridAndAdapter() override {}
    void showGrid() override {}
    void hideGrid() override {}
};

// The order matters to the tests: toolPosition is the 20th cell, and toolTartetPosition and
// anchorPoint are the 21st and 22nd. Those last two are the first cells that count as
// configuration keys.
const std::vector<std::string> kColumns = {
    "tag",         "defaultImg",  "selectImg",     "useImg",      "defaultEffect", "beforeEffect",
    "usingEffect", "afterEffect", "clickEffect",   "logic",       "particle",      "boneName",
    "soundLoop",   "soundClick",  "dragPoint",     "responsePoint", "actionPoint", "targetPath",
    "brushPath",   "toolPosition", "toolTartetPosition", "anchorPoint"};

// Puts commas between cells and does no quoting. A cell with a comma in it, such as a point, must
// bring its own quotes.
std::string join(const std::vector<std::string>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
    return line;
}

// A row for the first n columns of kColumns (all 22 by default).
std::string row(const std::string& tag, const std::string& logic = "RecLogic", const std::string& img = "n.png",
                size_t n = 22) {
    // The tag is also used in the targetPath cell. The two positions, (100, 200) and (300, 400),
    // have four different numbers so that a mix-up of the columns shows.
    std::vector<std::string> cells = {tag, img, "s.png", "u.png", "RecRest", "RecLift", "RecUse", "RecReturn",
                                      "RecClick", logic, "stars.plist", "guitar_shape_3", "loop.mp3", "tap.mp3",
                                      "\"{0.5,0}\"", "\"{0.5,1}\"", "\"{0,1}\"", "guitar/" + tag, "brush.png",
                                      "\"{100,200}\"", "\"{300,400}\"", "\"{0,0.5}\""};
    // With n = 20 the last two cells, the second position and the anchor, fall off the row.
    cells.resize(n);
    return join(cells);
}

// Adds the guitar rig, its pictures and a doubled design resolution to the bone logic fixture.
class GuitarLayerTest : public BoneLogicFixture {
protected:
    void SetUp() override {
        BoneLogicFixture::SetUp();
        picture("n.png", 20, 20, [](int, int) { return engine::Color4B(200, 30, 90, 255); });
        picture("brush.png", 8, 8, [](int, int) { return engine::Color4B(255, 255, 255, 255); });
        write("rig/guitar.ExportJson", kGuitar);
        // Has to come before FakeGuitar::create, whose initModel makes the armature by name.
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("rig/guitar.ExportJson"));
        // A global that other tests read too, so its value is kept here and put back in TearDown.
        savedResolution = rigFramework::RESOLUTION_TYPE;
        rigFramework::RESOLUTION_TYPE = 1;  // design points doubled, so a converted point shows
    }
    void TearDown() override {
        rigFramework::RESOLUTION_TYPE = savedResolution;
        BoneLogicFixture::TearDown();
    }
    void table(const std::vector<std::string>& lines) {
        // Opened as binary so that the "\r\n" endings reach the file as written on every platform.
        std::ofstream out(temp.file("GuitarDiy.csv"), std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
    }
    int savedResolution = 0;
};

}  // namespace

TEST_F(GuitarLayerTest, LoaderTable) {
    // Ends with toolPosition, so there is no 21st cell and the configuration must stay empty.
    std::vector<std::string> short20(kColumns.begin(), kColumns.begin() + 20);
    std::vector<std::string> gapAt22 = kColumns;
    // Adds an empty header cell after the 22 names and "late" behind it. The row has a 7 under
    // "late", but reading stops at the empty cell, so that key must not turn up.
    gapAt22.insert(gapAt22.end(), {"", "late"});
    std::vector<std::string> extra = kColumns;
    extra.push_back("front");
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        // Tags of the tools expected, in the order of their rows.
        std::vector<std::string> tags;
        // Keys expected on the first tool, listed in alphabetical order because they are compared
        // with the map as it is walked.
        std::vector<std::string> config;
    };
    // The last case mixes in rows that give no tool: an empty line, a row with no picture name and
    // one whose picture does not exist. The rows around them must still load, in order. An empty
    // tag does not drop the row; its tool comes out with the tag "tag".
    const std::vector<Case> cases = {
        {"header under 21 cells", {join(short20), row("brush", "RecLogic", "n.png", 20)}, {"brush"}, {}},
        {"empty key at 22", {join(gapAt22), row("brush") + ",,7"}, {"brush"}, {"anchorPoint", "toolTartetPosition"}},
        {"one more key", {join(extra), row("brush") + ",yes"}, {"brush"}, {"anchorPoint", "front", "toolTartetPosition"}},
        {"empty tag", {join(kColumns), row("")}, {"tag"}, {"anchorPoint", "toolTartetPosition"}},
        {"null row and a row without a tool",
         {join(kColumns), row("brush"), "", row("ghost", "RecLogic", ""), row("lost", "RecLogic", "gone.png"), row("roller")},
         {"brush", "roller"},
         {"anchorPoint", "toolTartetPosition"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table(c.lines);
        FakeGuitar* l = FakeGuitar::create();
        ASSERT_NE(l, nullptr);
        scene->addChild(l);
        l->loadTools("GuitarDiy.csv");
        std::vector<std::string> tags;
        for (Tool* t : l->getTools()) tags.push_back(t->getToolTag());
        EXPECT_EQ(tags, c.tags);
        // The manager learns of a tool only by registration, which the loader leaves to others, so
        // the whole table can be loaded without a tool reacting to touches.
        EXPECT_TRUE(manager->getTools().empty()) << "nothing registered";
        for (Tool* t : l->getTools()) EXPECT_EQ(t->getParent(), nullptr) << "nothing shown";
        if (!l->getTools().empty()) {
            Tool* first = l->getTools().at(0);
            std::vector<std::string> keys;
            for (const auto& kv : first->getConfigMap()) keys.push_back(kv.first);
            EXPECT_EQ(keys, c.config);
            // (100, 200) in the table, doubled by the resolution type that SetUp chose.
            EXPECT_EQ(first->getPosition(), engine::Vec2(200, 400));
            // The short table has neither of the last two columns, so there is no second position
            // or anchor to compare.
            if (c.lines[0] != join(short20)) {
                EXPECT_EQ(first->getPositionAfterAnimation(), engine::Vec2(600, 800)) << "converted as well";
                EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0, 0.5f));
            }
            EXPECT_NE(first->getLogic(), nullptr) << "the logic is made at once";
            const ToolBean* bean = first->getToolBean();
            // The tool works on the layer's own model, so the model must be there before the table
            // is loaded.
            EXPECT_EQ(bean->target, l->getMakeUpModel());
            EXPECT_EQ(bean->boneName, "guitar_shape_3");
            EXPECT_EQ(bean->brushPath, "brush.png");
        }
        l->removeFromParent();
    }
}

TEST_F(GuitarLayerTest, NamesSharedByRowsShareOneIndexAndAnUnreadableTableChangesNothing) {
    // The first two rows name the same logic and the third another one, while all three name the
    // same after effect.
    table({join(kColumns), row("material"), row("colour"), row("other", "Logic_5")});
    FakeGuitar* l = FakeGuitar::create();
    scene->addChild(l);
    l->loadTools("GuitarDiy.csv");
    ASSERT_EQ(l->getTools().size(), 3u);
    Tool* a = l->getTools().at(0);
    Tool* b = l->getTools().at(1);
    Tool* c = l->getTools().at(2);
    // A name already in the manager's list gets its old index back, and only a new name is
    // appended. That is why the third tool differs in logic code but not in after state, and why
    // the list of after names ends with one entry.
    EXPECT_EQ(a->getLogicCode(), b->getLogicCode());
    EXPECT_NE(a->getLogicCode(), c->getLogicCode());
    EXPECT_EQ(a->getAfterState(), c->getAfterState());
    EXPECT_EQ(manager->getAfterNames().size(), 1u);
    engine::log::clearCaptured();
    l->loadTools("missing.csv");
    // The failed load neither empties the list nor adds to it, so the three tools of the first
    // table are still there.
    EXPECT_EQ(l->getTools().size(), 3u);
    EXPECT_TRUE(engine::log::capturedContains("missing.csv"));
    EXPECT_TRUE(manager->getTools().empty());
}
