/*
 * Puts pictures, skin attachments and a private atlas page onto a loaded skeleton through
 * SpineUtils, then checks coordinates, reference counts and log lines rather than pixels. A new
 * picture goes two ways, and the tests follow both: into the attachment, which draws it, and into
 * a table keyed by slot name alone and shared by different skeletons. The attachment and the table
 * each count a reference, so either can let go of a texture while the other keeps it. The geometry
 * test at the end needs no skeleton and runs without the fixture.
 */
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "engine/base/RefPtr.h"

namespace {

using modeltest::ModelFixture;

class SpineUtilsTest : public ModelFixture {
protected:
    // A fatal failure here makes googletest skip the test body, so the tests use body without
    // checking it again.
    void SetUp() override {
        ModelFixture::SetUp();
        body = skeleton();
        ASSERT_NE(body, nullptr);
    }
    engine::spAttachment* attachment(const char* slot) const { return body->findSlot(slot)->attachment; }
    // The cast is unchecked: pass only slots whose attachment is a mesh, plain or weighted. The
    // region and box slots don't qualify.
    engine::spMeshBase* mesh(const char* slot) const { return static_cast<engine::spMeshBase*>(attachment(slot)); }
    // A texture of w x h pixels, held by the handle.
    engine::RefPtr<engine::Texture2D> texture(int w, int h) {
        return solidTexture(w, h, engine::Color4B(10, 200, 10, 255));
    }

    engine::SkeletonAnimation* body = nullptr;
};

}  // namespace

TEST_F(SpineUtilsTest, RegionShowsTheWholeNewPicture) {
    auto* region = static_cast<engine::spRegionAttachment*>(attachment("top_1"));
    // With a start above 0, the u of 0 expected further down can only come from the change itself.
    ASSERT_GT(region->u, 0.f) << "the fixture region starts inside its page";
    auto picture = texture(20, 30);
    ASSERT_TRUE(SpineUtils::changeDisplay(body, "top_1", picture));
    EXPECT_EQ(region->displayTexture.get(), picture.get());
    // v runs downwards, so the bottom corners have v 1 and the top ones 0.
    const float expected[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};  // bottom-left, top-left, top-right, bottom-right
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(region->displayVertices[k].texCoords.u, expected[k][0]) << k;
        EXPECT_EQ(region->displayVertices[k].texCoords.v, expected[k][1]) << k;
    }
    // The region's own fields must follow the vertices: it now spans 0 to 1 and is no longer
    // turned, whatever its place on the old page was.
    EXPECT_EQ(region->u, 0.f);
    EXPECT_EQ(region->v2, 1.f);
    EXPECT_FALSE(region->rotate);
    frame();
}

// Display coordinates are the region's shown size over the picture's size: 100 x 50 on a 200 x 100
// picture ends at 0.5, 0.5, and on 50 x 200 at 2, 0.25. Page coordinates don't depend on the
// picture: (24 + 100) / 1024 and (40 + 50) / 1024 in all three "mesh" cases. For the turned
// region, the shown bottom-right corner is stored at the left and bottom edges, x 200 and y 300 +
// 100.
TEST_F(SpineUtilsTest, MeshesMapTheirRegionOntoTheNewPicture) {
    struct Case {
        const char* slot;
        int width, height;
        float u, v;          // display coordinates of the vertex at the region's right and bottom edges
        float pageU, pageV;  // its page coordinates afterwards
    } cases[] = {
        // "wide": 100 x 50 at (24, 40) of a 1024 x 1024 page, its own page not the atlas's first.
        {"mesh", 100, 50, 1.f, 1.f, 124.f / 1024, 90.f / 1024},
        {"mesh", 200, 100, 0.5f, 0.5f, 124.f / 1024, 90.f / 1024},
        {"mesh", 50, 200, 2.f, 0.25f, 124.f / 1024, 90.f / 1024},
        {"weighted", 100, 50, 1.f, 1.f, 124.f / 1024, 90.f / 1024},
        // "turned": shown 100 x 50, stored turned at (200, 300) over 50 x 100 page pixels.
        {"turnedmesh", 100, 50, 1.f, 1.f, 200.f / 1024, 400.f / 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        auto picture = texture(c.width, c.height);
        // "mesh" is changed three times in a row without a reset, so a result built on the
        // previous picture's coordinates would miss the expected values.
        ASSERT_TRUE(SpineUtils::changeDisplay(body, c.slot, picture));
        engine::spMeshBase* m = mesh(c.slot);
        EXPECT_EQ(m->displayTexture.get(), picture.get());
        // Vertex 1 is the region's bottom-right corner (u 1, v 1); vertex 3 its top-left.
        EXPECT_NEAR(m->displayVertices[1].texCoords.u, c.u, 1e-5f);
        EXPECT_NEAR(m->displayVertices[1].texCoords.v, c.v, 1e-5f);
        EXPECT_NEAR(m->displayVertices[3].texCoords.u, 0.f, 1e-5f);
        EXPECT_NEAR(m->displayVertices[3].texCoords.v, 0.f, 1e-5f);
        // uvs is a flat list of u, v pairs, so vertex 1 sits at indices 2 and 3.
        EXPECT_NEAR(m->uvs[2], c.pageU, 1e-6f);
        EXPECT_NEAR(m->uvs[3], c.pageV, 1e-6f);
    }
    frame();

    // Recomputing page coordinates leaves what the new picture draws with alone.
    engine::spMeshBase* m = mesh("mesh");
    const float u = m->displayVertices[1].texCoords.u;
    // Zeroed first, so the page coordinates checked next must have been written by the call. The
    // display u being guarded is 2, left by the 50 x 200 picture.
    m->uvs.assign(m->uvs.size(), 0.f);
    SpineUtils::meshAttachment_updateUVs(static_cast<engine::spMeshAttachment*>(m));
    EXPECT_NEAR(m->uvs[2], 124.f / 1024, 1e-6f);
    EXPECT_EQ(m->displayVertices[1].texCoords.u, u);
}

TEST_F(SpineUtilsTest, WhatCannotBeShownIsLoggedAndChangesNothing) {
    engine::spMeshBase* m = mesh("mesh");
    engine::Texture2D* before = m->displayTexture.get();
    const float u = m->displayVertices[1].texCoords.u;
    struct Case {
        const char* name;
        // Run inside the loop, not while the table is built, so each call's log line lands after
        // the capture has been cleared.
        std::function<bool()> call;
        const char* slot;
        const char* line;
    } cases[] = {
        {"no slot", [&] { return SpineUtils::changeDisplay(body, "nope", texture(4, 4)); }, "nope", "no slot named nope"},
        {"no attachment", [&] { return SpineUtils::changeDisplay(body, "empty", texture(4, 4)); }, "empty",
         "slot empty shows no attachment"},
        {"no model", [&] { return SpineUtils::changeDisplay(nullptr, "mesh", texture(4, 4)); }, "mesh", "no slot named mesh"},
        {"no texture", [&] { return SpineUtils::changeDisplay(body, "mesh", static_cast<engine::Texture2D*>(nullptr)); },
         "mesh", "no texture for slot mesh"},
        {"picture missing", [&] { return SpineUtils::changeDisplay(body, "mesh", std::string("ui/none.png")); }, "mesh",
         "picture ui/none.png for slot mesh not loaded"},
        {"empty picture", [&] { return SpineUtils::changeDisplay(body, "mesh", texture(0, 0)); }, "mesh",
         "the mesh page or the picture has no size"},
    };
    for (const auto& c : cases) {
        // Without this, a line left by an earlier case could satisfy the match.
        engine::log::clearCaptured();
        EXPECT_FALSE(c.call()) << c.name;
        EXPECT_TRUE(engine::log::capturedContains(c.line)) << c.name;
        // Null here also needs the table to start without an entry for the slot; a refused change
        // must not add one.
        EXPECT_EQ(SpineUtils::getDisplayTex(c.slot), nullptr) << c.name;
    }
    // Checked once after the loop: three of the cases aim at this very mesh, and none may leave a
    // trace on it.
    EXPECT_EQ(m->displayTexture.get(), before);
    EXPECT_EQ(m->displayVertices[1].texCoords.u, u);

    // A kind that shows no picture only enters the table.
    auto picture = texture(4, 4);
    EXPECT_TRUE(SpineUtils::changeDisplay(body, "box", picture));
    EXPECT_EQ(SpineUtils::getDisplayTex("box"), picture.get());
}

TEST_F(SpineUtilsTest, TableHoldsOneTexturePerSlotName) {
    engine::SkeletonAnimation* other = skeleton();
    ASSERT_NE(other, nullptr);
    auto first = texture(4, 4);
    auto second = texture(4, 4);
    // Later counts are relative to this one, which already includes the handle. It serves for the
    // second texture too, as both are made the same way.
    const unsigned base = first->getReferenceCount();

    SpineUtils::changeDisplay(body, "top_2", first);
    EXPECT_EQ(first->getReferenceCount(), base + 2);  // the table and the attachment
    // Showing the same texture again must replace both references, not add to them.
    SpineUtils::changeDisplay(body, "top_2", first);
    EXPECT_EQ(first->getReferenceCount(), base + 2);

    // The same slot name on another skeleton: one table entry, so the first texture leaves the
    // table but stays counted by the attachment that draws it.
    SpineUtils::changeDisplay(other, "top_2", second);
    EXPECT_EQ(SpineUtils::getDisplayTex("top_2"), second.get());
    EXPECT_EQ(first->getReferenceCount(), base + 1);
    // The attachment held the last extra reference to the first texture, so its count falls back
    // to base.
    SpineUtils::changeDisplay(body, "top_2", second);
    EXPECT_EQ(first->getReferenceCount(), base);

    // Clearing empties only the table: the second texture goes from base + 3 to base + 2.
    SpineUtils::clearDisplayTexs();
    EXPECT_EQ(SpineUtils::getDisplayTex("top_2"), nullptr);
    EXPECT_EQ(second->getReferenceCount(), base + 2);  // the two attachments
}

TEST_F(SpineUtilsTest, ShownPicturesSurviveTheCachesCleanUp) {
    engine::SkeletonAnimation* other = skeleton();
    ASSERT_NE(other, nullptr);
    picture("ui/dress/a.png", 8, 8);
    picture("ui/dress/b.png", 8, 8);
    ASSERT_TRUE(SpineUtils::changeDisplay(body, "top_1", std::string("ui/dress/a.png")));
    // Takes over the table entry for "top_1", which leaves the first picture held by the first
    // skeleton's attachment and not by the table.
    ASSERT_TRUE(SpineUtils::changeDisplay(other, "top_1", std::string("ui/dress/b.png")));
    // Pending autoreleases would count as users and keep textures in the cache, so they are
    // drained before the clean-up.
    engine::AutoreleasePool::getInstance()->clear();
    auto* cache = engine::TextureCache::getInstance();
    cache->removeUnusedTextures();

    auto* region = static_cast<engine::spRegionAttachment*>(attachment("top_1"));
    ASSERT_NE(cache->getTextureForKey("ui/dress/a.png"), nullptr) << "still drawn by the first skeleton";
    EXPECT_EQ(region->displayTexture.get(), cache->getTextureForKey("ui/dress/a.png"));
    frame();  // both skeletons draw their pictures

    // Once nothing draws it, it goes.
    SpineUtils::changeDisplay(body, "top_1", std::string("ui/dress/b.png"));
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("ui/dress/a.png"), nullptr);
    frame();
}

TEST_F(SpineUtilsTest, SkinAttachmentGoesOnTheSlotByItsName) {
    engine::spSlot* slot = body->findSlot("top_1");
    engine::spAttachment* before = slot->attachment;
    struct Case {
        const char* skin;
        const char* slot;
        const char* line;
    } failures[] = {
        {"red", "top_1", "not found skin named : red!"},
        {"blue", "nope", "not found slot named : nope!"},
        {"blue", "top_2", "not found attachment in skin named : blue!"},
    };
    // The lookups fail one at a time: skin, then slot, then the skin's attachment for that slot.
    // Skin "blue" has one for "top_1" but none for "top_2".
    for (const auto& c : failures) {
        engine::log::clearCaptured();
        SpineUtils::changeSkin(body, c.skin, c.slot);
        EXPECT_TRUE(engine::log::capturedContains(c.line)) << c.line;
    }
    EXPECT_EQ(slot->attachment, before);
    SpineUtils::changeSkin(body, "blue", "top_1");
    ASSERT_NE(slot->attachment, before);
    EXPECT_EQ(slot->attachment, body->getSkeletonData()->findSkin("blue")->getAttachment(slot->data->index, "top_1"));
}

TEST_F(SpineUtilsTest, PrivatePageAndWholePageRegion) {
    engine::spAtlas* atlas = body->getAtlas();
    // Filter and wrap are set on the front page while the back page is the one passed in, so the
    // checks below look for the front page's values on the new page.
    atlas->pages.front()->minFilter = engine::spAtlasFilter::Nearest;
    atlas->pages.front()->uWrap = engine::spAtlasWrap::Repeat;
    auto picture = texture(33, 17);
    engine::spAtlasPage* page = SpineUtils::copyAtlasPage(atlas, atlas->pages.back().get(), picture);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name, "SelfAtlasPage");
    EXPECT_EQ(page->width, 33);
    EXPECT_EQ(page->height, 17);
    EXPECT_EQ(page->minFilter, engine::spAtlasFilter::Nearest);
    EXPECT_EQ(page->uWrap, engine::spAtlasWrap::Repeat);
    EXPECT_EQ(page->rendererObject.get(), picture.get());
    // The new page is appended to the atlas, which holds it from then on; the raw pointer is only
    // a view of it.
    EXPECT_EQ(atlas->pages.back().get(), page);

    engine::spAtlasRegion* region = atlas->findRegion("turned");
    // The region takes the page's size and full texture range but keeps its x, so x no longer
    // tells where its picture lies.
    SpineUtils::setAtlasRegion(region, page);
    EXPECT_EQ(region->page, page);
    EXPECT_EQ(region->width, 33);
    EXPECT_EQ(region->originalHeight, 17);
    EXPECT_EQ(region->x, 200) << "its place stays";
    EXPECT_EQ(region->u2, 1.f);
    EXPECT_FALSE(region->rotate);
    EXPECT_TRUE(engine::log::capturedContains("ssssssssssss page2.png"));
    EXPECT_EQ(SpineUtils::copyAtlasPage(nullptr, nullptr, picture), nullptr);
}

// The ray runs from p towards larger x. An edge counts its upper end but not its lower one, in
// either direction, so a corner shared by two stacked edges counts once; a horizontal edge never
// counts. On the diagonal at y 5 the crossing is at x 5: p at x 4 counts, at x 6 doesn't.
TEST(SpineUtilsGeometry, RayCrossingCountsEachEdgeOnce) {
    struct Case {
        engine::Vec2 a, b, p;
        int counted;
    } cases[] = {
        {{0, 0}, {0, 10}, {-1, 5}, 1}, {{0, 0}, {0, 10}, {1, 5}, 0},   {{0, 0}, {0, 10}, {-1, 0}, 0},
        {{0, 0}, {0, 10}, {-1, 10}, 1}, {{0, 10}, {0, 0}, {-1, 0}, 0}, {{0, 0}, {10, 0}, {-1, 0}, 0},
        {{0, 0}, {10, 10}, {4, 5}, 1},  {{0, 0}, {10, 10}, {6, 5}, 0}, {{0, 0}, {0, 10}, {-1, 11}, 0},
    };
    for (const auto& c : cases) {
        int counter = 0;
        SpineUtils::isCross(c.a, c.b, c.p, counter);
        EXPECT_EQ(counter, c.counted) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y << " " << c.p.x << "," << c.p.y;
    }
    // A square's edges: odd inside, even outside.
    const engine::Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const auto& [p, inside] : {std::pair{engine::Vec2(5, 5), true}, std::pair{engine::Vec2(15, 5), false}}) {
        int counter = 0;
        // One counter runs through all four edges, and the modulo closes the square. From (5, 5)
        // only the edge at x 10 is crossed, giving 1; from (15, 5) none is.
        for (int i = 0; i < 4; ++i) SpineUtils::isCross(square[i], square[(i + 1) % 4], p, counter);
        EXPECT_EQ(counter % 2 == 1, inside);
    }
    EXPECT_FALSE(SpineUtils::isPointInSlot(nullptr, engine::Vec2(5, 5)));
}
