// The dress layer base: set-up order, the part walk through the layer on both model kinds,
// item clicks (free, locked, stray indices), the icon lists and the scaled pictures.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../models/ModelFixture.h"
#include "DressLayer.h"
#include "GridView.h"
#include "IAPAdapter.h"
#include "IRCManager.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Sprite.h"
#include "engine/editor/Bone.h"
#include "engine/editor/DisplayManager.h"
#include "engine/editor/Skin.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Texture2D.h"

namespace {

using modeltest::ModelFixture;

// Picks what initModel makes. None leaves both model pointers null, and Both makes an armature and
// a skeleton in one layer, so a test can see which of them a click dresses.
enum class Kind { None, Armature, Skeleton, Both };

// A layer whose set-up records its steps and makes the model and the grid asked for.
class FakeDress : public DressLayer {
public:
    // Selects the init function that create calls; CSB and File are both given an empty path.
    enum class Base { CSB, File, NoFile };
    // The fields are filled in before the init call because the init itself runs the overridden
    // steps, and those read _kind, _withGrid and write through _steps. Setting them afterwards
    // would have the first step push through a null pointer. A failed init deletes the layer and
    // gives null.
    static FakeDress* create(Kind kind, std::vector<std::string>* steps, Base base = Base::NoFile, bool grid = true) {
        auto* layer = new FakeDress();
        layer->_kind = kind;
        layer->_steps = steps;
        layer->_withGrid = grid;
        const bool ok = base == Base::CSB    ? layer->initWithCSBFile("")
                        : base == Base::File ? layer->initWithFile("")
                                             : layer->initWithNoFile();
        if (ok) return static_cast<FakeDress*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
    // Runs inside the init call, so the rig named here has to be registered and its files written
    // before create is called.
    void initModel() override {
        _steps->push_back("model");
        if (_kind == Kind::Armature || _kind == Kind::Both) {
            _armature = engine::Armature::create("model");
            addToContentLayer(_armature);
        }
        // A second if rather than an else, so that Kind::Both gets here after making the armature.
        if (_kind == Kind::Skeleton || _kind == Kind::Both) {
            _skeleton = engine::SkeletonAnimation::createWithJsonFile("RigResources/body/skeleton.json",
                                                                     "RigResources/body/skeleton.atlas");
            addToContentLayer(_skeleton);
        }
    }
    // Notes whether a model was there at the time of the call. That is how the order test can tell
    // "after the model" from merely "called second".
    void replaceModel() override { _steps->push_back(_armature || _skeleton ? "replace dressed" : "replace"); }
    // The step is noted even when no grid is wanted. In that case _grid and _adapter stay null,
    // which is the state the click without an adapter needs.
    void initGridAndAdapter() override {
        _steps->push_back("grid");
        if (!_withGrid) return;
        _grid = GridView::create(engine::Size(400, 100));
        addToUILayer(_grid);
        // Each layer makes an adapter of its own, so the chosen item of one layer is not carried
        // into the next. Both pictures come from SetUp.
        _adapter = IAPAdapter::create(_grid, "lock.png", "marker.png");
        _grid->setAdapter(_adapter.get());
    }
    void showGrid() override {}
    void hideGrid() override {}
    // Only sets the pointer. The caller must add the armature to the node tree itself, as the
    // make-up test does, or nothing there keeps it.
    void useArmature(engine::Armature* armature) { _armature = armature; }

private:
    Kind _kind = Kind::None;
    bool _withGrid = true;
    std::vector<std::string>* _steps = nullptr;
};

// Supplies the rigs, the temporary directory and the scene through the base fixture, and adds the
// two grid pictures, a catalogue writer and a reader for what a model part shows.
class DressLayerTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        engine::UserDefault::destroyInstance();  // a fresh store in the temporary directory
        picture("lock.png", 4, 4);
        picture("marker.png", 4, 4);
    }
    // The catalogue manager and the user store are singletons that outlive a test. Their contents
    // are dropped here, before the base fixture takes its own set-up down, so that rows and stored
    // values don't reach the next test.
    void TearDown() override {
        IRCManager::getInstance()->clearDatas();
        engine::UserDefault::destroyInstance();
        ModelFixture::TearDown();
    }
    // Puts the layer on the scene, which then owns it. Null comes back when the init fails, so
    // callers assert on the result first.
    FakeDress* layer(Kind kind, FakeDress::Base base = FakeDress::Base::NoFile, bool grid = true) {
        FakeDress* made = FakeDress::create(kind, &steps, base, grid);
        if (made) scene->addChild(made);
        return made;
    }
    // The first row is the header line. The file is written before initConfig because the manager
    // reads it in that call.
    void catalogue(std::initializer_list<const char*> rows) {
        std::string text;
        for (const char* row : rows) text += std::string(row) + "\r\n";
        write(IRCManager::kCatalogueFile, text);
        IRCManager::getInstance()->initConfig(IRCManager::kCatalogueFile);
    }
    // What a part of the layer's model shows: a picture file, "hidden" or "base".
    std::string shows(FakeDress* l, const std::string& part) {
        // The armature is asked first, so on a layer with both models this reads the armature and
        // never the skeleton. The part must exist: a bone or slot that is not found is not caught
        // here.
        if (engine::Armature* a = l->getArmature()) {
            engine::Bone* bone = a->getBone(part);
            // A bone is hidden by having no current display, index -1, and not by its opacity. The
            // check comes first because there is then no display node worth reading.
            if (bone->getDisplayManager()->getCurrentDisplayIndex() == -1) return "hidden";
            auto* sprite = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode());
            // A display that is not a sprite gives "?", which matches no expectation and so fails
            // the test instead of crashing it.
            std::string file = sprite ? fileOf(sprite->getTexture()) : "?";
            return file == "RigResources/model/base.png" ? "base" : file;
        }
        engine::spSlot* slot = l->getSkeleton()->findSlot(part);
        // A slot keeps its attachment when hidden, and only its alpha goes to 0, so the alpha has
        // to be looked at before the picture.
        if (slot->color.a == 0.f) return "hidden";
        auto* region = static_cast<engine::spRegionAttachment*>(slot->attachment);
        std::string file = fileOf(region->displayTexture.get());
        // The untouched skeleton draws from its atlas page, so that page counts as "base", just as
        // base.png does for the armature. One table of expected values can then serve both models.
        return file == "RigResources/body/page1.png" ? "base" : file;
    }
    // Each layer of a test appends to this one list through the pointer it was given, so a test
    // that compares it has to clear it before making a layer.
    std::vector<std::string> steps;
};

}  // namespace

TEST_F(DressLayerTest, SetUpStepsRunInOrderOnEveryBase) {
    struct Case {
        const char* name;
        FakeDress::Base base;
        bool fans;
    } cases[] = {
        {"layout", FakeDress::Base::CSB, true},
        {"widget tree", FakeDress::Base::File, false},
        {"no file", FakeDress::Base::NoFile, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would compare six entries, its own three behind those of
        // the case before.
        steps.clear();
        FakeDress* l = layer(Kind::Skeleton, c.base);
        ASSERT_NE(l, nullptr);
        // The model is there before the starting look goes on, and the grid comes last.
        EXPECT_EQ(steps, (std::vector<std::string>{"model", "replace dressed", "grid"}));
        // Only the layout base brings a fans counter; the other two must leave it null.
        EXPECT_EQ(l->getFansCounter() != nullptr, c.fans);
        EXPECT_EQ(l->getCurrentCategory(), "");
        EXPECT_EQ(l->getDressRootPath(), "content/dress");
        EXPECT_EQ(l->getIconPath("top"), "content/dress/top/icon");
        // The icon name has no "content/" in front, unlike the icon path checked above, and it
        // ends in the item's number.
        EXPECT_EQ(l->getIconName("top", 3), "dress/top/icon/3.png");
    }
}

// Parts are named by category and a number from 1, and the walk ends at the first number the model
// lacks. Item 3 of top has 3_1.png and 3_2.png, so both parts get a picture. Item 5 has only
// 5.png, which goes on top_1 and leaves top_2 to the hide flag. For shoe the walk ends at the
// absent shoe_2, so shoe_3 keeps its base picture although 2_3.png exists and hiding is asked for.
TEST_F(DressLayerTest, PartWalkPutsTheItemOnBonesOrSlots) {
    // Parts: top_1 and top_2; shoe_1 then a gap before shoe_3; no hat part at all. Item 0 (nothing
    // chosen) has a stray picture that must never show.
    for (const char* file : {"content/dress/top/0.png", "content/dress/top/3_1.png", "content/dress/top/3_2.png", "content/dress/top/5.png",
                             "content/dress/shoe/2_1.png", "content/dress/shoe/2_3.png", "content/dress/hat/1.png"})
        picture(file, 8, 8);
    struct Case {
        const char* name;
        const char* category;
        long index;
        // Decides what becomes of a part that the item has no picture for: true hides it, false
        // leaves it as it was.
        bool hide;
        // Part name to what shows() must give for it afterwards. Parts not listed are not checked.
        std::map<std::string, std::string> parts;
    } cases[] = {
        {"a picture per part", "top", 3, true, {{"top_1", "content/dress/top/3_1.png"}, {"top_2", "content/dress/top/3_2.png"}}},
        {"one picture, hiding the rest", "top", 5, true, {{"top_1", "content/dress/top/5.png"}, {"top_2", "hidden"}}},
        {"one picture, keeping the rest", "top", 5, false, {{"top_1", "content/dress/top/5.png"}, {"top_2", "base"}}},
        {"no files, hiding", "top", 7, true, {{"top_1", "hidden"}, {"top_2", "hidden"}}},
        {"no files, keeping", "top", 7, false, {{"top_1", "base"}, {"top_2", "base"}}},
        {"index 0 hides", "top", 0, true, {{"top_1", "hidden"}, {"top_2", "hidden"}}},
        {"index 0 keeps", "top", 0, false, {{"top_1", "base"}, {"top_2", "base"}}},
        {"the walk stops at a gap", "shoe", 2, true, {{"shoe_1", "content/dress/shoe/2_1.png"}, {"shoe_3", "base"}}},
        {"no part 1: nothing changes", "hat", 1, true, {{"top_1", "base"}, {"shoe_1", "base"}, {"shoe_3", "base"}}},
    };
    for (Kind kind : {Kind::Armature, Kind::Skeleton}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind == Kind::Armature ? "armature: " : "skeleton: ") + c.name);
            // A new layer for each case, since the "keeping" cases expect the base look and would
            // otherwise find the clothes of the case before.
            FakeDress* l = layer(kind);
            ASSERT_NE(l, nullptr);
            // The two model kinds have separate entry points that take the same arguments and must
            // give the same result for each row of the table.
            if (kind == Kind::Armature)
                l->changeClothes(c.category, c.index, c.hide);
            else
                l->changeClothesWithSpine(c.category, c.index, c.hide);
            for (const auto& [part, expected] : c.parts) EXPECT_EQ(shows(l, part), expected) << part;
            l->removeFromParent();
        }
    }
    // A part an item leaves bare is not asked for, so it is no failed load.
    EXPECT_FALSE(engine::log::capturedContains("not found"));
}

TEST_F(DressLayerTest, ItemClickDressesOnlyForAFreeCellOfTheGrid) {
    // The fourth cell is the type: 0 makes items 1 and 3 free, 1 makes item 2 the locked one.
    // Cells without a value still need their commas to keep the columns in place.
    catalogue({"id,mode,sort,type,coin,icon_url,res", "top_1,,top,0,,,", "top_2,,top,1,,,", "top_3,,top,0,,,"});
    // Each item has a picture for part 1 and none for part 2. A click that goes through therefore
    // shows itself twice: top_1 changes and top_2 is hidden.
    for (int i = 1; i <= 3; ++i) {
        picture("content/dress/top/icon/" + std::to_string(i) + ".png", 10, 10);
        picture("content/dress/top/" + std::to_string(i) + "_1.png", 8, 8);
    }
    struct Case {
        const char* name;
        // Item numbers start at 1, so with three cells 0, 4 and -1 all lie outside the grid.
        long index;
        const char* top1;  // what the parts show afterwards
        const char* top2;
        // The remembered item after the click. A refused click leaves it at 1, the item chosen
        // when the category was first opened.
        int64_t chosen;
    } cases[] = {
        {"free", 3, "content/dress/top/3_1.png", "hidden", 3},
        {"locked by video", 2, "base", "base", 1},
        {"index 0", 0, "base", "base", 1},
        {"past the last cell", 4, "base", "base", 1},
        {"negative", -1, "base", "base", 1},
    };
    for (Kind kind : {Kind::Armature, Kind::Skeleton}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind == Kind::Armature ? "armature: " : "skeleton: ") + c.name);
            FakeDress* l = layer(kind);
            ASSERT_NE(l, nullptr);
            // Fills the grid and sets the category that the click applies to, so it has to come
            // before the click. Opening a category remembers item 1 but does not dress it: the
            // refused cases still expect "base" on both parts.
            l->changeGridData("top");
            l->itemClick(l->getGrid(), c.index);
            EXPECT_EQ(shows(l, "top_1"), c.top1);
            EXPECT_EQ(shows(l, "top_2"), c.top2);
            EXPECT_EQ(l->getAdapter()->getRemembered("top"), c.chosen);
            l->removeFromParent();
        }
    }

    // With both models the armature is dressed.
    FakeDress* both = layer(Kind::Both);
    ASSERT_NE(both, nullptr);
    both->changeGridData("top");
    both->itemClick(both->getGrid(), 1);
    // The sprite is read by hand, as are the slots below: shows() would stop at the armature and
    // say nothing about the skeleton.
    auto* bone = dynamic_cast<engine::Sprite*>(both->getArmature()->getBone("top_1")->getDisplayRenderNode());
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(fileOf(bone->getTexture()), "content/dress/top/1_1.png");
    // Item 1 has no second picture, so a skeleton that had been dressed too would have this slot
    // at alpha 0.
    EXPECT_EQ(both->getSkeleton()->findSlot("top_2")->color.a, 1.f);
    auto* region = static_cast<engine::spRegionAttachment*>(both->getSkeleton()->findSlot("top_1")->attachment);
    EXPECT_EQ(fileOf(region->displayTexture.get()), "RigResources/body/page1.png");

    // Without an adapter a click is logged and changes nothing.
    FakeDress* bare = layer(Kind::Skeleton, FakeDress::Base::NoFile, false);
    ASSERT_NE(bare, nullptr);
    // The grid argument is null here as well, because this layer was made without one.
    bare->itemClick(nullptr, 1);
    bare->changeGridData("top");
    EXPECT_EQ(shows(bare, "top_1"), "base");
    EXPECT_TRUE(engine::log::capturedContains("数据适配器Apdapter未初始化"));
}

TEST_F(DressLayerTest, IconListsKeepPositionsAndAreLoadedOncePerCategory) {
    // top: 1.png, no 2.png, 3.png and two stray files, so the count is 4.
    picture("content/dress/top/icon/1.png", 12, 10);
    // The count comes from the number of files in the folder, two icons and two strays, while the
    // icons are looked up by number. Positions 1 to 4 are tried: 2 is a hole before a later icon
    // and keeps an empty cell, 4 has nothing after it and is dropped, so the list has 3 entries.
    picture("content/dress/top/icon/3.png", 12, 10);
    write("content/dress/top/icon/notes.txt", "not an icon");
    write("content/dress/top/icon/Thumbs.db", "x");
    // shoe: 1.png, 2.png and a stray file: the count reaches a 3.png that is not there.
    picture("content/dress/shoe/icon/1.png", 12, 10);
    picture("content/dress/shoe/icon/2.png", 12, 10);
    write("content/dress/shoe/icon/Thumbs.db", "x");
    // The icon folders are filled before the first request, since a category is counted once and
    // then served from the cache.
    FakeDress* l = layer(Kind::Skeleton);
    ASSERT_NE(l, nullptr);

    engine::Vector<engine::Node*> top = l->getIconData("top");
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(fileOf(static_cast<engine::Sprite*>(top.at(0))->getTexture()), "content/dress/top/icon/1.png");
    EXPECT_EQ(static_cast<engine::Sprite*>(top.at(1))->getTexture(), nullptr);
    EXPECT_EQ(top.at(1)->getContentSize(), engine::Size(12, 10));  // an empty cell of the icons' size
    EXPECT_EQ(fileOf(static_cast<engine::Sprite*>(top.at(2))->getTexture()), "content/dress/top/icon/3.png");
    EXPECT_TRUE(engine::log::capturedContains("icon count = 4"));
    EXPECT_TRUE(engine::log::capturedContains("content/dress/top/icon/2.png is missing"));
    // A number past the last icon is no gap, so it is not reported the way 2.png is.
    EXPECT_FALSE(engine::log::capturedContains("top/icon/4.png is missing"));

    engine::Vector<engine::Node*> shoe = l->getIconData("shoe");
    // Three files give a count of 3, and with no 3.png behind them the list ends at 2.
    ASSERT_EQ(shoe.size(), 2u);
    EXPECT_NE(static_cast<engine::Sprite*>(shoe.at(1))->getTexture(), nullptr);

    // The cache: the same nodes again, without counting the folder a second time.
    engine::log::clearCaptured();
    EXPECT_TRUE(l->isIconLoaded("top"));
    // Compares node pointers, so a list loaded again with equal pictures would fail.
    EXPECT_EQ(l->getIconData("top").at(2), top.at(2));
    EXPECT_FALSE(engine::log::capturedContains("icon count"));
    // A category without icons is an empty list, cached too.
    EXPECT_EQ(l->getIconData("hat").size(), 0u);
    EXPECT_TRUE(l->isIconLoaded("hat"));

    // The grid: item 1 chosen the first time; the chosen item comes back with its category. The
    // third cell is item 3, though icon 2 is missing.
    l->changeGridData("top");
    EXPECT_EQ(l->getAdapter()->getRemembered("top"), 1);
    EXPECT_EQ(l->getAdapter()->getCount(), 3);
    // No catalogue is written in this test, and the click is still expected to be taken. The
    // number passed is the item's, 3, not its place in the list, which is 2.
    l->itemClick(l->getGrid(), 3);
    l->changeGridData("shoe");
    EXPECT_EQ(l->getAdapter()->getType(), "shoe");
    l->changeGridData("top");
    EXPECT_EQ(l->getAdapter()->getRemembered("top"), 3);
    // Changing to shoe and back must hand the adapter the cached nodes again, with item 3 at index
    // 2.
    EXPECT_EQ(l->getAdapter()->getDatas().at(2), top.at(2));
}

TEST_F(DressLayerTest, ScaledPicturesAndSkinsOnBones) {
    // A rig with one bone placed away from the origin, at (100, 40), so that scaling a position
    // can be told from leaving it alone.
    write("RigResources/model/stage.ExportJson", R"({"armatures": [{"name": "stage", "bones": [
        {"name": "mic_1", "x": 100, "y": 40, "displays": [{"image": "base.png"}]}]}]})");
    // Must be done before Armature::create("stage") further down, which looks the rig up by name.
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("RigResources/model/stage.ExportJson"));
    picture("content/dress/pic.png", 20, 10);

    // No model on purpose: the first call of changeMakeUps below has to meet a null armature.
    FakeDress* l = layer(Kind::None);
    ASSERT_NE(l, nullptr);
    engine::Sprite* scaled = l->getScaleSprite("content/dress/pic.png", 0.5f);
    ASSERT_NE(scaled, nullptr);
    // The texture itself is made smaller, 20 x 10 at 0.5 giving 10 x 5, so the check is on its
    // pixels and not on the sprite's scale.
    EXPECT_EQ(scaled->getTexture()->getPixelsWide(), 10);
    EXPECT_EQ(scaled->getTexture()->getPixelsHigh(), 5);
    EXPECT_TRUE(scaled->getTexture()->isAntiAlias());
    engine::Skin* skin = l->getScaleSkin("content/dress/pic.png", 2.f);
    ASSERT_NE(skin, nullptr);
    // The skin comes back flipped, so code that puts it on a bone must not flip it a second time.
    EXPECT_TRUE(skin->isFlippedY());
    EXPECT_EQ(skin->getTexture()->getPixelsWide(), 40);
    EXPECT_EQ(l->getScaleSprite("content/dress/none.png", 1.f), nullptr);

    // Without an armature: logged, nothing changes.
    engine::Sprite* picture = engine::Sprite::create("content/dress/pic.png");
    l->changeMakeUps({{"mic_1", picture}}, 0.5f);
    EXPECT_TRUE(engine::log::capturedContains("dress model 未初始化..."));
    // The refused call must not take hold of the sprite, which is used again for the call that
    // works.
    EXPECT_EQ(picture->getParent(), nullptr);

    engine::Armature* stage = engine::Armature::create("stage");
    ASSERT_NE(stage, nullptr);
    // Added by hand because useArmature only sets the pointer.
    l->addChild(stage);
    l->useArmature(stage);
    // One name the rig has and one it lacks: the unknown bone is logged and must not keep mic_1
    // from getting its sprite.
    l->changeMakeUps({{"mic_1", picture}, {"nobone", engine::Sprite::create()}}, 0.5f);
    EXPECT_EQ(stage->getBone("mic_1")->getDisplayRenderNode(), picture);
    // Bone at (100, 40) times 0.5 gives (50, 20).
    EXPECT_EQ(picture->getPosition(), engine::Vec2(50, 20));  // scaled about the bone's place
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0.5f);
    EXPECT_TRUE(engine::log::capturedContains("bone nobone is not in the model"));
}
