// The make-up base: set-up order, the tool bar read from a table, the grid that follows the tool
// in hand, item pictures on the <category>_<n> bones, the capture and the stage callbacks.
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "../runtimelibs/BoneLogicFixture.h"
#include "MakeUpLayer.h"
#include "SmearBone.h"
#include "engine/renderer/Image.h"
#include "GridView.h"
#include "Logic_MakeUp.h"
#include "ToolPageControl.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/editor/Bone.h"

namespace {

// A face with two bones of category "c" and a "paint" bone at (0, 0) of the model.
const char* kFace = R"({
  "frameRate": 10,
  "armatures": [{
    "name": "face",
    "bones": [
      {"name": "c_1", "x": 0, "y": 0, "displays": [{"image": "old.png"}]},
      {"name": "c_2", "x": 0, "y": 0, "displays": [{"image": "old.png"}]},
      {"name": "paint", "x": 0, "y": 0, "displays": [{"image": "dot.png"}]},
      {"name": "cheek", "x": 100, "y": 0, "displays": [{"image": "skin.png"}]}
    ]
  }]
})";

// Each hook appends a word to a list the test owns, so a test can compare both which hooks ran and
// in what order. The list is held by raw pointer and must outlive the layer.
class FakeMakeUp : public MakeUpLayer {
public:
    static FakeMakeUp* create(std::vector<std::string>* steps) {
        auto* layer = new FakeMakeUp();
        // The list has to be in place before initWithNoFile, because the set-up hooks called from
        // there already write through _steps, which is null until now.
        layer->_steps = steps;
        if (layer->initWithNoFile()) return static_cast<FakeMakeUp*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
    void initModel() override {
        _steps->push_back("model");
        _makeUpModel = engine::Armature::create("face");
        // The armature is null when "face" has not been registered, so the fixture must load the
        // rig before a layer is made.
        if (_makeUpModel) addToContentLayer(_makeUpModel);
    }
    void replaceModel() override { _steps->push_back("replace"); }
    void initSaveBoneNames(std::vector<std::string>& names) override {
        _steps->push_back("save");
        names = {"paint"};
        // The capture tests rely on this size: a 512 wide capture puts the model's origin at x =
        // 256, and 512 is a power of two, which lets the capture carry mipmaps.
        setMakeUpSizeAndScale(engine::Size(512, 512), 1.f);
    }
    void initSaveBoneNamesEyelash(std::vector<std::string>& names) override { _steps->push_back("eyelash"); }
    void initGridAndAdapter() override { _steps->push_back("grid"); }
    void showGrid() override { _steps->push_back("show"); }
    void hideGrid() override { _steps->push_back("hide"); }
    void changeGridData(const std::string& category) override { _steps->push_back("fill " + category); }
    void toolAdded(Tool* tool) override { _steps->push_back("added " + tool->getToolTag()); }
    // A tool tagged "refused" is turned down here, which lets a test show that such a tool leaves
    // the grid untouched even though it has a category.
    bool touchTool(Tool* tool) override { return tool->getToolTag() != "refused"; }

protected:
    void setSteps(std::vector<std::string>* steps) { _steps = steps; }
    std::vector<std::string>* _steps = nullptr;
};

// A grid that slides up to show and down to hide.
class SlidingMakeUp : public FakeMakeUp {
public:
    // A create of its own is needed because the inherited one builds a plain FakeMakeUp. The order
    // is the same: list first, then init, and a failed init deletes the layer and gives null.
    static SlidingMakeUp* create(std::vector<std::string>* steps) {
        auto* layer = new SlidingMakeUp();
        layer->setSteps(steps);
        if (layer->initWithNoFile()) return static_cast<SlidingMakeUp*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
    // Both heights are exact end points of the slide, so the tests compare the grid's y with them
    // without a tolerance.
    static constexpr float kShownY = 0.f, kHiddenY = -300.f;
    void initGridAndAdapter() override {
        _grid = GridView::create(engine::Size(600, 200));
        // The grid starts at its hidden height, so the first showGrid has a real distance of 300
        // to travel.
        _grid->setPosition(engine::Vec2(0, kHiddenY));
        addToUILayer(_grid);
    }
    // The slide takes 0.3 s. Tests wait 0.5 s for a finished slide and 0.1 s to catch one part of
    // the way.
    void showGrid() override { slideGrid(engine::Vec2(0, kShownY), 0.3f); }
    void hideGrid() override { slideGrid(engine::Vec2(0, kHiddenY), 0.3f); }
};

class MakeUpLayerTest : public BoneLogicFixture {
protected:
    void SetUp() override {
        BoneLogicFixture::SetUp();
        // The widths tell pictures apart later: a bone that still shows old.png measures 30, and
        // the pictures made by the clothes and skin tests use other widths.
        picture("old.png", 30, 30, [](int, int) { return engine::Color4B(9, 9, 9, 255); });
        picture("skin.png", 64, 64, [](int, int) { return engine::Color4B(250, 220, 200, 255); });
        picture("x.png", 64, 64, [](int, int) { return engine::Color4B(220, 30, 60, 255); });
        picture("brush.png", 8, 8, [](int, int) { return engine::Color4B(255, 255, 255, 255); });
        picture("dot.png", 2, 2, [](int, int) { return engine::Color4B(255, 0, 0, 255); });
        write("rig/face.ExportJson", kFace);
        // The rig is registered after its pictures are written. A failure here is fatal, so the
        // test body does not run against a missing "face" armature.
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("rig/face.ExportJson"));
    }
    // Puts the new layer in the scene, which then keeps the autoreleased object alive and lets a
    // test take it off the stage with removeFromParent. Null is passed on when creation fails.
    FakeMakeUp* layer() {
        FakeMakeUp* made = FakeMakeUp::create(&steps);
        if (made) scene->addChild(made);
        return made;
    }
    void table(const std::string& rel, const std::vector<std::string>& lines) {
        // Binary mode keeps the "\r\n" endings as written on every platform, so the loader is
        // always given CRLF lines and must not leave a "\r" on the last cell.
        std::ofstream out(temp.file(rel), std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
    }
    // The picture is a square of the given size, so the size doubles as a mark that shown() can
    // read back from a bone. The folders on the way are made first.
    void pictureAt(const std::string& rel, int size) {
        std::filesystem::create_directories(std::filesystem::path(temp.file(rel)).parent_path());
        picture(rel, size, size, [](int, int) { return engine::Color4B(0, 200, 0, 255); });
    }
    // The pixels of a capture texture drawn upright into a fresh target, rows top first.
    static engine::Image* readBack(engine::Texture2D* texture) {
        // The target has the texture's own pixel size, so each source pixel lands on one target
        // pixel and the images can be compared exactly. The caller owns the returned image and
        // must release it.
        engine::RenderTexture* target =
            engine::RenderTexture::create(texture->getPixelsWide(), texture->getPixelsHigh());
        engine::Sprite* copy = engine::Sprite::createWithTexture(texture);
        copy->setAnchorPoint(engine::Vec2::ZERO);
        // A render texture keeps its rows bottom first, so the sprite is flipped to come out
        // upright.
        copy->setFlippedY(true);
        // With blending off the source replaces the target, alpha included. Ordinary blending
        // would change the colour and alpha of half transparent pixels.
        copy->setBlendFunc(engine::BlendFunc::DISABLE);
        target->beginWithClear(0, 0, 0, 0);
        copy->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY, engine::FLAGS_DIRTY_MASK);
        target->end();
        return target->newImage();
    }
    // Gives the width of the bone's current picture, or -1 when the bone has no display or its
    // display is not a sprite. The tests use -1 to mean a bare bone.
    float shown(engine::Bone* bone) {
        auto* display = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode());
        return display ? display->getContentSize().width : -1.f;
    }
    std::vector<std::string> steps;
};

// These are the twenty fixed columns, in the order in which row() writes its cells. Changing one
// means changing the other.
const char* const kHeader =
    "tag,defaultImg,selectImg,useImg,page,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,logic,"
    "particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,brushPath";

// Builds one line for kHeader. The category goes into targetPath, the nineteenth column, and the
// final comma leaves brushPath empty. An empty img gives a row that makes no tool.
std::string row(const std::string& tag, const std::string& page, const std::string& img = "n.png",
                const std::string& category = "", const std::string& logic = "RecLogic") {
    // The points stand in quotes because they hold a comma themselves; unquoted, "{0.5,0}" would
    // split into two cells and shift the columns after it.
    return tag + "," + img + ",s.png,u.png," + page + ",RecRest,RecLift,RecUse,RecReturn,RecClick," + logic + ",,c_1,,," +
           "\"{0.5,0}\",\"{0.5,1}\",\"{0,1}\"," + category + ",";
}

TEST_F(MakeUpLayerTest, SetUpStepsRunInOrder) {
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"model", "replace", "save", "eyelash", "grid"}));
}

TEST_F(MakeUpLayerTest, LoaderPagesRowsAndColumns) {
    struct Case {
        const char* name;
        std::string header;
        std::vector<std::string> rows;
        std::vector<int> perPage;
        std::vector<std::string> config;
    };
    const std::string reordered =
        "page,tag,useImg,selectImg,defaultImg,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,logic,"
        "particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,brushPath,coin,sort";
    // perPage lists the expected number of tools on each page, and config the expected keys of the
    // extra columns. A page number beyond the next free page opens just one page: 1, 2, 5 gives
    // three. An empty header cell ends the extra columns, so "coin" in the 22nd column is not read
    // although the row has a 5 there.
    const std::vector<Case> cases = {
        {"pages 1,1,2,3", kHeader, {row("a", "1"), row("b", "1"), row("c", "2"), row("d", "3")}, {2, 1, 1}, {}},
        {"page 5 with two pages opens a third", kHeader, {row("a", "1"), row("b", "2"), row("c", "5")}, {1, 1, 1}, {}},
        {"empty defaultImg gives no tool", kHeader, {row("a", "1"), row("ghost", "1", ""), row("b", "2")}, {1, 1}, {}},
        {"empty 21st header cell", std::string(kHeader) + ",,coin", {row("a", "1") + ",,5"}, {1}, {}},
        {"columns found by name", reordered, {"1,a,u.png,s.png,n.png,RecRest,RecLift,RecUse,RecReturn,RecClick,"
                                              "RecLogic,,c_1,,,\"{0.5,0}\",,,c,,video,2"},
         {1}, {"coin", "sort"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        // The manager is emptied and registered again for each case; otherwise tools of the case
        // before would be counted in getTools().
        manager->clear(true);
        manager->registerManager(scene, 49);
        std::vector<std::string> lines = {c.header};
        lines.insert(lines.end(), c.rows.begin(), c.rows.end());
        table("Tools.csv", lines);
        FakeMakeUp* l = layer();
        ASSERT_NE(l, nullptr);
        ToolPageControl* bar = l->loadTools("Tools.csv", 250, 10);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->getPageCount(), static_cast<int>(c.perPage.size()));
        size_t total = 0;
        for (size_t p = 0; p < c.perPage.size(); ++p) {
            // Pages and places are both numbered from 1, and a place past the end gives null,
            // which ends the count. In the first case page 1 yields two tools and the lookup of
            // the third stops it.
            int count = 0;
            while (bar->getTool(static_cast<int>(p) + 1, count + 1)) ++count;
            EXPECT_EQ(count, c.perPage[p]) << "page " << p + 1;
            total += c.perPage[p];
        }
        EXPECT_EQ(manager->getTools().size(), total);
        EXPECT_EQ(l->getCurrentPage(), 1);
        size_t added = 0;
        // rfind with start 0 can match only at the beginning, so this counts the steps that begin
        // with "added ". toolAdded must have run once for each tool made, and not for the skipped
        // "ghost" row.
        for (const auto& s : steps) added += s.rfind("added ", 0) == 0;
        EXPECT_EQ(added, total);
        Tool* first = bar->getTool(1, 1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getToolBean()->target, l->getMakeUpModel());
        EXPECT_EQ(first->getDragPoint(), engine::Vec2(0.5f, 0));
        // The keys are compared in the order the map yields them, so the expected list has to
        // follow that order too.
        std::vector<std::string> keys;
        for (const auto& kv : first->getConfigMap()) keys.push_back(kv.first);
        EXPECT_EQ(keys, c.config);
        l->removeFromParent();
    }
}

// Tools "a" and "c" sit on different pages but name the same logic and click effect. Both must get
// the same code, and that code is an index into the manager's list of names.
TEST_F(MakeUpLayerTest, ToolsShareEffectAndLogicIndexes) {
    table("Tools.csv", {kHeader, row("a", "1"), row("b", "1"), row("c", "2")});
    FakeMakeUp* l = layer();
    ToolPageControl* bar = l->loadTools("Tools.csv", 250, 10);
    Tool* a = bar->getTool("a");
    Tool* c = bar->getTool("c");
    ASSERT_TRUE(a && c);
    EXPECT_EQ(a->getLogicCode(), c->getLogicCode());
    EXPECT_EQ(a->getClickState(), c->getClickState());
    EXPECT_EQ(manager->getLogicNames()[a->getLogicCode()], "RecLogic");
    EXPECT_EQ(manager->getClickNames()[a->getClickState()], "RecClick");
}

TEST_F(MakeUpLayerTest, UnreadableTableGivesAnEmptyBar) {
    FakeMakeUp* l = layer();
    // A table that can't be read still gives a bar, with no pages, so a caller does not get null
    // for it.
    ToolPageControl* bar = l->loadTools("missing.csv", 250, 10);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPageCount(), 0);
    EXPECT_TRUE(manager->getTools().empty());
}

TEST_F(MakeUpLayerTest, GridFollowsTheToolInHand) {
    table("Tools.csv", {kHeader, row("lips", "1", "n.png", "c"), row("eyes", "1", "n.png", "e"),
                        row("sponge", "1", "n.png", ""), row("refused", "2", "n.png", "c")});
    FakeMakeUp* l = layer();
    ToolPageControl* bar = l->loadTools("Tools.csv", 250, 10);
    Tool* lips = bar->getTool("lips");
    Tool* eyes = bar->getTool("eyes");
    Tool* sponge = bar->getTool("sponge");
    steps.clear();

    // The first click fills the grid before showing it and makes lips the grid tool. The second
    // click on the same tool hides the grid and clears the grid tool.
    l->toolClick(lips);  // opens
    l->toolClick(lips);  // closes (toggle)
    EXPECT_EQ(steps, (std::vector<std::string>{"fill c", "show", "hide"}));
    EXPECT_EQ(l->getGridTool(), nullptr);

    steps.clear();
    l->toolClick(lips);
    l->toolBegin(sponge);  // no category: hidden, grid tool kept
    EXPECT_EQ(l->getGridTool(), lips);
    // Picking up the sponge hid the grid but left lips as the grid tool, so this click counts as
    // the closing one: it gives the second "hide" in a row and clears the tool. Only the next
    // click fills and shows again.
    l->toolClick(lips);  // only clears
    l->toolClick(lips);  // opens again
    EXPECT_EQ(steps, (std::vector<std::string>{"fill c", "show", "hide", "hide", "fill c", "show"}));

    steps.clear();
    l->toolBegin(lips);  // the grid tool itself changes nothing
    // Moving from one tool with a category to another refills the grid and shows it, with no
    // "hide" between. The page change afterwards hides it and clears the grid tool.
    l->toolBegin(eyes);
    EXPECT_EQ(l->getGridTool(), eyes);
    l->pageChange(2);
    EXPECT_EQ(l->getGridTool(), nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"fill e", "show", "hide"}));

    steps.clear();
    // This tool has category "c", so the grid would open if touchTool had not returned false.
    l->toolBegin(bar->getTool("refused"));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(l->getGridTool(), nullptr);
}

TEST_F(MakeUpLayerTest, ChangeClothesOverTheCategoryBones) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> files;
        float first, second;
    };
    // The numbers are picture widths. With a picture per bone, c_1 and c_2 take 10 and 12. With
    // only 3.png the first bone takes it and the second keeps its 30 wide old one. With no file
    // the first bone goes bare (-1) and the second still keeps 30.
    const std::vector<Case> cases = {
        {"3_1 and 3_2", {{"3_1", 10}, {"3_2", 12}}, 10, 12},
        {"only 3", {{"3", 14}}, 14, 30},
        {"none: c_1 hidden", {}, -1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(temp.file("ui/makeup/c"));
        // Textures are cached by path, so a picture from the previous case could still be found
        // after its file is gone.
        engine::TextureCache::getInstance()->removeAllTextures();
        for (const auto& f : c.files) pictureAt("ui/makeup/c/" + f.first + ".png", f.second);
        FakeMakeUp* l = layer();
        ASSERT_NE(l, nullptr);
        // The result tells whether the category has bones, not whether a picture was found: it is
        // true even in the case with no files, and false for "nobody" at the end.
        EXPECT_TRUE(l->changeClothes("c", 3));
        EXPECT_EQ(shown(l->getMakeUpModel()->getBone("c_1")), c.first);
        EXPECT_EQ(shown(l->getMakeUpModel()->getBone("c_2")), c.second);
        l->removeFromParent();
    }
    // Nothing chosen: the first bone goes bare and no picture is looked for (no missing-file line).
    pictureAt("ui/makeup/c/3_1.png", 10);
    FakeMakeUp* bare = layer();
    ASSERT_NE(bare, nullptr);
    // Item 3 is put on first, so that choosing item 0 has a picture to take away.
    EXPECT_TRUE(bare->changeClothes("c", 3));
    engine::log::startCapture();
    EXPECT_TRUE(bare->changeClothes("c", 0));
    engine::log::stopCapture();
    EXPECT_EQ(shown(bare->getMakeUpModel()->getBone("c_1")), -1);
    // Item 0 would look for 0_1.png and then 0.png, and neither file exists, so a lookup would
    // leave its name in the log.
    EXPECT_FALSE(engine::log::capturedContains("0_1.png"));
    EXPECT_FALSE(engine::log::capturedContains("0.png"));
    engine::log::clearCaptured();
    bare->removeFromParent();

    FakeMakeUp* l = layer();
    EXPECT_FALSE(l->changeClothes("nobody", 3));
}

TEST_F(MakeUpLayerTest, CaptureDrawsDisplaysShiftedByHalfTheWidthAndTheOffset) {
    FakeMakeUp* l = layer();
    ASSERT_NE(l, nullptr);
    engine::Bone* paint = l->getMakeUpModel()->getBone("paint");
    engine::Node* display = paint->getDisplayRenderNode();
    ASSERT_NE(display, nullptr);
    const engine::Vec2 before = display->getPosition();
    // The model's origin lands at x = 512 / 2 + 0 = 256 and y = 0 + 200 = 200 in the capture.
    engine::Sprite* shot = l->saveMakeUpSprite(0, 200);
    ASSERT_NE(shot, nullptr);
    // The capture may shift the display while drawing, but the position must be back afterwards,
    // or the face on screen would move with each capture.
    EXPECT_EQ(display->getPosition(), before);
    engine::Texture2D* texture = shot->getTexture();
    ASSERT_EQ(texture->getPixelsWide(), 512);
    EXPECT_TRUE(texture->hasMipmaps());
    EXPECT_EQ(texture->getTexParameters().minFilter, static_cast<GLenum>(GL_LINEAR_MIPMAP_LINEAR));
    // The 2 x 2 dot is centred on the display's position, (0, 0) of the model: it covers pixels
    // 255-256 x 199-200 of the capture and nothing beside them.
    engine::Image* image = readBack(texture);
    ASSERT_NE(image, nullptr);
    // The image has its top row first while the capture's y counts from the bottom, so y = 199 is
    // read from row 511 - 199 = 312.
    auto at = [&](int x, int y) { return image->getPixel(x, 511 - y); };
    ASSERT_EQ(before, engine::Vec2::ZERO);
    // Two opposite corners of the dot must be red. The points after them lie just right, above,
    // left and below it, so a shift by a single pixel in any direction fails.
    for (auto p : {std::make_pair(255, 199), std::make_pair(256, 200)}) EXPECT_EQ(at(p.first, p.second).r, 255);
    for (auto p : {std::make_pair(257, 200), std::make_pair(256, 201), std::make_pair(254, 199), std::make_pair(255, 198),
                   std::make_pair(0, 0)})
        EXPECT_EQ(at(p.first, p.second).a, 0) << p.first << "," << p.second;
    image->release();
}

TEST_F(MakeUpLayerTest, NonPowerOfTwoCaptureHasNoMipmapFilter) {
    FakeMakeUp* l = layer();
    // Replaces the 512 x 512 set during set-up. OpenGL ES 2 allows mipmaps only on power of two
    // textures, and a mipmap filter without mipmaps would make the texture unusable, so plain
    // linear filtering is expected.
    l->setMakeUpSizeAndScale(engine::Size(300, 200), 1.f);
    engine::Sprite* shot = l->saveMakeUpSprite(0, 0);
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->getTexture()->hasMipmaps());
    EXPECT_EQ(shot->getTexture()->getTexParameters().minFilter, static_cast<GLenum>(GL_LINEAR));
}

TEST_F(MakeUpLayerTest, MipmappedMapLeavesTheLiveCanvasAlone) {
    FakeMakeUp* l = layer();
    ASSERT_NE(l, nullptr);
    engine::Bone* cheek = l->getMakeUpModel()->getBone("cheek");
    SmearBone* canvas = SmearBone::createWithBone(cheek, "x.png", "brush.png");
    ASSERT_NE(canvas, nullptr);
    // A mark near one corner, so an upside-down copy would show.
    engine::Sprite* mark = engine::Sprite::create("dot.png");
    mark->setAnchorPoint(engine::Vec2::ZERO);
    mark->setPosition(engine::Vec2(5, 5));
    // Clearing to transparent leaves the 2 x 2 red mark at (5, 5) as the only paint, far from the
    // mirrored spot at the top of the canvas.
    canvas->beginWithClear(0, 0, 0, 0);
    mark->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY, engine::FLAGS_DIRTY_MASK);
    canvas->end();
    engine::Texture2D* live = canvas->getSprite()->getTexture();
    const GLenum liveFilter = live->getTexParameters().minFilter;
    std::vector<std::string> names = {"cheek", "paint", "missing"};
    // Writes straight into the layer's own list, which set-up filled with "paint" alone. The new
    // names cover a bone with a canvas, one without, and one that does not exist.
    const_cast<std::vector<std::string>&>(l->getSaveBoneNames()) = names;

    std::map<std::string, engine::RefPtr<engine::Sprite>> plain, mipmapped;
    l->saveMakeUpInMap(plain, false);
    l->saveMakeUpInMap(mipmapped, true);
    // Every name gets an entry, even the bone that does not exist, so a reader of the map finds a
    // sprite under each name.
    ASSERT_EQ(mipmapped.size(), 3u);
    // Without mipmaps the sprite shares the canvas's texture, so later strokes show in it. With
    // mipmaps it must have a copy, since building them and changing the filter on the shared
    // texture would alter the canvas still being painted.
    EXPECT_EQ(plain["cheek"]->getTexture(), live);
    EXPECT_FALSE(live->hasMipmaps());
    EXPECT_EQ(live->getTexParameters().minFilter, liveFilter);
    engine::Texture2D* copy = mipmapped["cheek"]->getTexture();
    ASSERT_NE(copy, live);
    EXPECT_TRUE(copy->hasMipmaps());
    EXPECT_EQ(copy->getTexParameters().minFilter, static_cast<GLenum>(GL_LINEAR_MIPMAP_LINEAR));
    EXPECT_TRUE(mipmapped["cheek"]->isFlippedY());
    // The copy holds the canvas's pixels the same way up.
    engine::Image* a = readBack(live);
    engine::Image* b = readBack(copy);
    ASSERT_TRUE(a && b);
    std::set<uint32_t> colours;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const engine::Color4B pa = a->getPixel(x, y), pb = b->getPixel(x, y);
            ASSERT_EQ(std::make_tuple(pa.r, pa.g, pa.b, pa.a), std::make_tuple(pb.r, pb.g, pb.b, pb.a)) << x << "," << y;
            // The four channels are packed into one number, red highest: opaque red becomes
            // 0xFF0000FF.
            colours.insert(uint32_t(pa.r) << 24 | uint32_t(pa.g) << 16 | uint32_t(pa.b) << 8 | pa.a);
        }
    // Guards the comparison above: two blank images would also match pixel by pixel, so the mark
    // has to be seen as a second colour.
    EXPECT_GT(colours.size(), 1u);
    a->release();
    b->release();
    // Bones without a canvas give empty sprites.
    EXPECT_EQ(mipmapped["paint"]->getTexture(), nullptr);
    EXPECT_EQ(mipmapped["missing"]->getTexture(), nullptr);
}

TEST_F(MakeUpLayerTest, ShowingDuringAHideEndsShown) {
    auto* l = SlidingMakeUp::create(&steps);
    ASSERT_NE(l, nullptr);
    scene->addChild(l);
    l->showGrid();
    wait(0.5f);
    EXPECT_EQ(l->getGrid()->getPositionY(), SlidingMakeUp::kShownY);
    l->hideGrid();
    // After 0.1 s of a 0.3 s slide the grid is still on its way down, so the next showGrid has to
    // take over from a running hide. If the hide went on as well, the grid could end at the wrong
    // height.
    wait(0.1f);
    l->showGrid();
    wait(0.5f);
    EXPECT_EQ(l->getGrid()->getPositionY(), SlidingMakeUp::kShownY);
    // Hiding twice in a row must still stop at -300 and not travel the distance a second time.
    l->hideGrid();
    l->hideGrid();
    wait(0.5f);
    EXPECT_EQ(l->getGrid()->getPositionY(), SlidingMakeUp::kHiddenY);
}

TEST_F(MakeUpLayerTest, IconsLoadOncePerCategory) {
    for (int i = 1; i <= 3; ++i) pictureAt("ui/makeup/c/icon/" + std::to_string(i) + ".png", 20);
    std::filesystem::create_directories(temp.file("ui/makeup/e/icon"));
    FakeMakeUp* l = layer();
    EXPECT_EQ(l->getIconPath("c"), "ui/makeup/c/icon");
    EXPECT_FALSE(l->isIconLoaded("c"));
    engine::Vector<engine::Node*> icons = l->getIconData("c");
    EXPECT_EQ(icons.size(), 3u);
    // With the file gone, a second read of the folder could give only two icons. Three icons show
    // that the first result was kept.
    std::filesystem::remove(temp.file("ui/makeup/c/icon/3.png"));
    engine::Vector<engine::Node*> again = l->getIconData("c");
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again.at(0), icons.at(0));  // the same sprites, not new ones
    EXPECT_TRUE(l->getIconData("e").empty());
    // An empty folder counts as loaded too, so loading is remembered apart from whether any icon
    // was found.
    EXPECT_TRUE(l->isIconLoaded("e"));
}

TEST_F(MakeUpLayerTest, MissingIconKeepsItsCell) {
    // 1.png, no 2.png, 3.png and a stray file: the count is 4, the cells are items 1 to 3.
    pictureAt("ui/makeup/m/icon/1.png", 20);
    pictureAt("ui/makeup/m/icon/3.png", 20);
    write("ui/makeup/m/icon/Thumbs.db", "x");
    FakeMakeUp* l = layer();
    engine::Vector<engine::Node*> icons = l->getIconData("m");
    ASSERT_EQ(icons.size(), 3u);
    // The missing item gets a sprite without a texture, sized like the other icons. Dropping it
    // would move 3.png into the second cell, and a tap there would choose the wrong item.
    EXPECT_EQ(static_cast<engine::Sprite*>(icons.at(1))->getTexture(), nullptr);
    EXPECT_EQ(icons.at(1)->getContentSize(), engine::Size(20, 20));
    engine::Texture2D* third = static_cast<engine::Sprite*>(icons.at(2))->getTexture();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getPath(), temp.file("ui/makeup/m/icon/3.png"));
    EXPECT_TRUE(engine::log::capturedContains("ui/makeup/m/icon/2.png is missing"));
}

TEST_F(MakeUpLayerTest, ItemChoiceGoesToTheMakeUpLogicOrTheBones) {
    pictureAt("ui/makeup/c/2.png", 16);
    table("Tools.csv", {kHeader, row("lips", "1", "n.png", "c", "Logic_MakeUp"), row("bow", "1", "n.png", "c")});
    FakeMakeUp* l = layer();
    ToolPageControl* bar = l->loadTools("Tools.csv", 250, 10);
    Tool* lips = bar->getTool("lips");
    Tool* bow = bar->getTool("bow");
    ASSERT_TRUE(lips && bow);
    // The bone keeps its 30 wide picture because without a grid tool there is no category to apply
    // the choice to.
    l->itemClick(nullptr, 2);  // no grid tool: nothing
    EXPECT_EQ(shown(l->getMakeUpModel()->getBone("c_1")), 30);

    l->toolClick(lips);
    // Drops what the click on the tool itself recorded, so the list below holds only what the item
    // choice caused.
    toolEvents().clear();
    // The tool's logic is a Logic_MakeUp, so the choice is stored there as its index and the click
    // effect runs, while the bones stay as they are.
    l->itemClick(nullptr, 2);
    auto* logic = dynamic_cast<Logic_MakeUp*>(lips->getLogic());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getIndex(), 2);
    EXPECT_EQ(toolEvents(), (std::vector<std::string>{"RecClick lips*"}));
    EXPECT_EQ(shown(l->getMakeUpModel()->getBone("c_1")), 30);

    l->toolClick(bow);
    // The grid tool is now bow, whose logic is not a Logic_MakeUp, so the same choice changes the
    // bones: there is no 2_1.png, and c_1 takes the 16 wide 2.png.
    l->itemClick(nullptr, 2);
    EXPECT_EQ(shown(l->getMakeUpModel()->getBone("c_1")), 16);
}

TEST_F(MakeUpLayerTest, BoneSkinTakesThePicture) {
    pictureAt("skins/big.png", 40);
    FakeMakeUp* l = layer();
    l->changeBoneSkin("c_1", "skins/big.png");
    EXPECT_EQ(shown(l->getMakeUpModel()->getBone("c_1")), 40);
    // A picture that can't be loaded leaves the bone with the one it had. The unknown bone after
    // it has nothing to compare; the call just has to return.
    l->changeBoneSkin("c_2", "skins/missing.png");
    EXPECT_EQ(shown(l->getMakeUpModel()->getBone("c_2")), 30);
    l->changeBoneSkin("nobody", "skins/big.png");
}

TEST_F(MakeUpLayerTest, BoneTipsDarkenAllButTheBone) {
    FakeMakeUp* l = layer();
    // Moving the model off the origin makes model and world coordinates differ, so a hole placed
    // without conversion would miss the bone.
    l->getMakeUpModel()->setPosition(engine::Vec2(160, 240));
    SmearBone::createWithBone(l->getMakeUpModel()->getBone("cheek"), "x.png", "brush.png");
    frame();
    // One bone shows a plain sprite and the other a SmearBone canvas, because the two give their
    // place in the world differently.
    for (const char* bone : {"c_1", "cheek"}) {
        SCOPED_TRACE(bone);
        l->showBoneTips(bone);
        l->showBoneTips(bone);  // once only
        size_t tips = 0;
        for (engine::Node* child : l->getUILayer()->getChildren()) tips += child->getName() == MakeUpLayer::kTipsName;
        EXPECT_EQ(tips, 1u);
        auto* clip = l->getUILayer()->getChildByName<engine::ClippingNode*>(MakeUpLayer::kTipsName);
        ASSERT_NE(clip, nullptr);
        // Inverted clipping draws the shade everywhere but inside the stencil, which leaves the
        // bone in the clear.
        EXPECT_TRUE(clip->isInverted());
        EXPECT_EQ(clip->getLocalZOrder(), 0);
        engine::Node* display = l->getMakeUpModel()->getBone(bone)->getDisplayRenderNode();
        // A canvas is located by its position, converted through its parent; a plain display by
        // its own anchor point.
        const engine::Vec2 expected = dynamic_cast<SmearBone*>(display)
                                          ? display->getParent()->convertToWorldSpace(display->getPosition())
                                          : display->convertToWorldSpaceAR(engine::Vec2::ZERO);
        // The stencil's position is in the clipping node's space, so that node converts it before
        // the two world points are compared.
        const engine::Vec2 hole = clip->convertToWorldSpace(clip->getStencil()->getPosition());
        EXPECT_NEAR(hole.x, expected.x, 0.01f);
        EXPECT_NEAR(hole.y, expected.y, 0.01f);
        auto* shade = dynamic_cast<engine::LayerColor*>(clip->getChildren().at(0));
        ASSERT_NE(shade, nullptr);
        EXPECT_EQ(shade->getOpacity(), MakeUpLayer::kTipsShade);
        // Hiding must remove the node and not just make it invisible: the next round of the loop
        // counts the tips by name and expects exactly one.
        l->hideBoneTips();
        EXPECT_EQ(l->getUILayer()->getChildByName(MakeUpLayer::kTipsName), nullptr);
    }
    l->showBoneTips("nobody");
    EXPECT_EQ(l->getUILayer()->getChildByName(MakeUpLayer::kTipsName), nullptr);
}

TEST_F(MakeUpLayerTest, LeavingTheStageClearsCallbacksAndTools) {
    table("Tools.csv", {kHeader, row("lips", "1", "n.png", "c")});
    FakeMakeUp* l = layer();
    l->loadTools("Tools.csv", 250, 10);
    // Makes sure there are tools to lose; with an empty manager the check after removeFromParent
    // would prove nothing.
    ASSERT_FALSE(manager->getTools().empty());
    l->removeFromParent();
    EXPECT_TRUE(manager->getTools().empty());
    EXPECT_TRUE(manager->isToolCanUse());
}

}  // namespace
