/*
 * Runs the same clothing scenarios against an armature and a skeleton and expects the same visible
 * result from both. Each kind is wrapped in a Model whose closures apply clothes through GameData
 * and report what a part shows as a short string. Pictures are written to the temporary asset root
 * first, and the file a part shows is read back from its texture. The remaining tests cover cache
 * eviction, single slots, calls without a model, and the reference held on the dress model.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "engine/2d/Sprite.h"
#include "engine/editor/Bone.h"
#include "engine/editor/DisplayManager.h"
#include "tests/support/ExpectAsserts.h"

namespace {

using modeltest::ModelFixture;
using Parts = std::map<std::string, std::string>;  // part -> picture shown, "hidden" or "base"

// One model kind behind the same two questions: apply clothes, and what a part shows.
struct Model {
    // The closures keep a raw pointer to a model owned by the scene, so a Model must not be used
    // after the scene is gone.
    std::function<void(const std::string& type, int64_t index, bool hide)> apply;
    std::function<std::string(const std::string& part)> shows;
};

class ClothesTest : public ModelFixture {
protected:
    GameData* data = SingleTon<GameData>::getInstance();
    int rootCalls = 0;
    // Maps a clothing type to its picture folder and counts the calls, which lets a test see how
    // far the walk over the parts went.
    GameData::RootPathFunc root = [this](const std::string& type) {
        ++rootCalls;
        return std::string(type == "headwear" ? "ui/makeup" : "ui/dress");
    };

    Model onArmature() {
        engine::Armature* a = armature();
        EXPECT_NE(a, nullptr);
        return {[this, a](const std::string& t, int64_t i, bool h) { data->changeClothes(a, t, i, root, h); },
                [this, a](const std::string& part) -> std::string {
                    engine::Bone* bone = a->getBone(part);
                    // On an armature a hidden part is a bone whose current display index is -1.
                    if (bone->getDisplayManager()->getCurrentDisplayIndex() == -1) return "hidden";
                    // A display that is not a sprite yields "?", which matches no expected value
                    // and so fails the check.
                    auto* sprite = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode());
                    std::string file = sprite ? fileOf(sprite->getTexture()) : "?";
                    return file == "RigResources/model/base.png" ? "base" : file;
                }};
    }
    Model onSkeleton() {
        engine::SkeletonAnimation* s = skeleton();
        EXPECT_NE(s, nullptr);
        return {[this, s](const std::string& t, int64_t i, bool h) { data->changeClothesWithSpine(s, t, i, root, h); },
                [this, s](const std::string& part) -> std::string {
                    engine::spSlot* slot = s->findSlot(part);
                    // A slot is hidden through its colour's alpha: 0 is hidden and 1 is shown. A
                    // value in between yields "?" and fails the check.
                    if (slot->color.a == 0.f) return "hidden";
                    if (slot->color.a != 1.f) return "?";
                    auto* region = static_cast<engine::spRegionAttachment*>(slot->attachment);
                    std::string file = fileOf(region->displayTexture.get());
                    // The atlas regions "base" and "side" both lie on page1.png, so top_1, which
                    // starts with "side", also reads as "base".
                    return file == "RigResources/body/page1.png" ? "base" : file;
                }};
    }
};

struct Step {
    const char* type;
    int64_t index;
    bool hide;
};

}  // namespace

// A picture is named by index and part, so top/3_2.png is index 3 for top_2. A plain top/5.png has
// no part number and serves part 1 only, so top_2 is hidden or kept depending on the flag.
TEST_F(ClothesTest, PartsShowTheIndexPicturesOrHide) {
    for (const char* file : {"ui/dress/top/3_1.png", "ui/dress/top/3_2.png", "ui/dress/top/5.png",
                             "ui/dress/shoe/2_1.png", "ui/dress/shoe/2_3.png"}) {
        picture(file, 8, 8);
    }
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Parts parts;
        // For top 5 that is one call for each of the two parts plus one for 5.png, making 3.
        // "shown again" adds 3 for index 0 and 2 for index 3. For shoe the walk ends at the absent
        // shoe_2, so 2_3.png goes unused and the count is 1.
        int rootCalls;  // once per part found, once more for part 1's plain picture
    } cases[] = {
        {"both parts", {{"top", 3, true}}, {{"top_1", "ui/dress/top/3_1.png"}, {"top_2", "ui/dress/top/3_2.png"}}, 2},
        {"plain picture, hiding", {{"top", 5, true}}, {{"top_1", "ui/dress/top/5.png"}, {"top_2", "hidden"}}, 3},
        {"plain picture, keeping", {{"top", 5, false}}, {{"top_1", "ui/dress/top/5.png"}, {"top_2", "base"}}, 3},
        {"the walk stops at a gap", {{"shoe", 2, true}}, {{"shoe_1", "ui/dress/shoe/2_1.png"}, {"shoe_3", "base"}}, 1},
        {"index 0 hides", {{"top", 0, true}}, {{"top_1", "hidden"}, {"top_2", "hidden"}}, 3},
        {"index 0 keeps without the flag", {{"top", 0, false}}, {{"top_1", "base"}, {"top_2", "base"}}, 3},
        {"shown again", {{"top", 0, true}, {"top", 3, true}},
         {{"top_1", "ui/dress/top/3_1.png"}, {"top_2", "ui/dress/top/3_2.png"}}, 5},
        {"a type without part 1", {{"hat", 3, true}}, {{"top_1", "base"}, {"shoe_1", "base"}}, 0},
    };
    for (const char* kind : {"armature", "skeleton"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.name);
            // A new model for each case makes its parts start from the base picture again,
            // whatever the previous case did.
            Model model = std::string(kind) == "armature" ? onArmature() : onSkeleton();
            rootCalls = 0;
            for (const Step& step : c.steps) model.apply(step.type, step.index, step.hide);
            for (const auto& [part, expected] : c.parts) EXPECT_EQ(model.shows(part), expected) << part;
            EXPECT_EQ(rootCalls, c.rootCalls);
        }
    }
}

TEST_F(ClothesTest, CurrentModelsClothesGoOnEveryListedType) {
    picture("ui/dress/top/3_1.png", 8, 8);
    picture("ui/makeup/headwear/4.png", 8, 8);
    data->insertIndexData(1, "top", 3);
    data->insertIndexData(1, "shoe", 0);
    data->setModeId(1);
    for (const char* kind : {"armature", "skeleton"}) {
        SCOPED_TRACE(kind);
        Model model = std::string(kind) == "armature" ? onArmature() : onSkeleton();
        // The model just built was added to the scene last, so it is the last child. The casts
        // below select the overload for each kind.
        engine::Node* node = scene->getChildren().back();
        if (std::string(kind) == "armature")
            data->changedByIndexData(static_cast<engine::Armature*>(node), root);
        else
            data->changedByIndexData(static_cast<engine::SkeletonRenderer*>(node), root);
        EXPECT_EQ(model.shows("top_1"), "ui/dress/top/3_1.png");
        // Only 3_1.png exists for index 3, so the second part is hidden. Index 0 hides shoe_1, and
        // shoe_3 lies behind the gap and keeps its picture.
        EXPECT_EQ(model.shows("top_2"), "hidden");
        EXPECT_EQ(model.shows("shoe_1"), "hidden");
        EXPECT_EQ(model.shows("shoe_3"), "base");
    }
    // Both messages are matched literally, spaces included, so rewording them in the code means
    // changing them here too.
    EXPECT_TRUE(engine::log::capturedContains("已经存在的位置信息：top   -   3"));
    EXPECT_TRUE(engine::log::capturedContains("=================>:TYPE:shoe - IDX:0"));
}

TEST_F(ClothesTest, PicturesNoPartShowsAnyLongerLeaveTheCache) {
    for (const char* file : {"ui/dress/top/3_1.png", "ui/dress/top/3_2.png", "ui/dress/top/5.png"}) picture(file, 8, 8);
    auto* cache = engine::TextureCache::getInstance();
    // The cache is asked by full path, so the temporary root has to be put in front.
    const std::string first = temp.path() + "/ui/dress/top/3_1.png";
    for (const char* kind : {"armature", "skeleton"}) {
        SCOPED_TRACE(kind);
        Model model = std::string(kind) == "armature" ? onArmature() : onSkeleton();
        model.apply("top", 3, true);
        engine::AutoreleasePool::getInstance()->clear();  // the frame ends: carriers go
        EXPECT_NE(cache->getTextureForKey(first), nullptr);
        model.apply("top", 5, true);
        EXPECT_EQ(model.shows("top_1"), "ui/dress/top/5.png");
        // top_1 now shows 5.png and top_2 is hidden, so no part uses the index 3 pictures any
        // more.
        EXPECT_EQ(cache->getTextureForKey(first), nullptr);
        frame();  // draws what the parts show now
    }
}

TEST_F(ClothesTest, SingleSlotsShowAndHideByName) {
    engine::SkeletonAnimation* s = skeleton();
    ASSERT_NE(s, nullptr);
    data->setSlotsVisiable(s, "guitar_1", false);
    EXPECT_EQ(s->findSlot("guitar_1")->color.a, 0.f);
    data->setSlotsVisiable(s, "guitar", true);  // a type name is no slot name
    EXPECT_EQ(s->findSlot("guitar_1")->color.a, 0.f);
    data->setSlotsVisiable(s, "guitar_1", true);
    EXPECT_EQ(s->findSlot("guitar_1")->color.a, 1.f);

    // Without a model: the assertion report, nothing else.
    const int asserts = engine::assertFailureCount();
    enginetest::ExpectAsserts expect(3);
    data->setSlotsVisiable(nullptr, "guitar_1", false);
    data->changeClothes(nullptr, "top", 1, root, true);
    data->changeClothesWithSpine(nullptr, "top", 1, root, true);
    // Three calls with a null model, one failure each. The count is compared with its earlier
    // value, because it may not start at zero.
    EXPECT_EQ(engine::assertFailureCount(), asserts + 3);
    EXPECT_TRUE(engine::log::capturedContains("没有初始化dress界面的模特..."));
    EXPECT_EQ(rootCalls, 0);
}

TEST_F(ClothesTest, DressModelIsHeldOnceUntilShutdown) {
    engine::SkeletonAnimation* s = skeleton();
    ASSERT_NE(s, nullptr);
    // The scene already holds the skeleton, so the count is measured here and only the difference
    // is checked.
    const unsigned base = s->getReferenceCount();
    data->setDressModel(s);
    data->setDressModel(s);
    EXPECT_EQ(s->getReferenceCount(), base + 1);
    EXPECT_EQ(data->getDressModel(), s);
    // The fixture's TearDown calls shutdown once more, so it has to tolerate having nothing left
    // to release.
    data->shutdown();
    EXPECT_EQ(s->getReferenceCount(), base);
    EXPECT_EQ(data->getDressModel(), nullptr);
}
