/*
 * Checks how skeleton data is loaded: atlas text becomes pages and regions, skeleton JSON becomes
 * bones, slots and skins, and from these come vertices, texture coordinates and error messages.
 * The first two tests parse literal atlas text with no fixture; the others run on
 * SkeletonDataTest, whose inherited SetUp writes a picture, an atlas and a JSON file before the
 * test body. Many expected numbers are worked out by hand from kAtlas and kSkeleton, so a change
 * to those texts has to be carried into the tables here. The tests that provoke load failures
 * capture the log with its echo off and turn the echo back on at their end.
 */
#include <gtest/gtest.h>

#include "SkeletonFixture.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace engine;
using namespace skeletontest;

// The text mixes two line endings: the first page uses plain newlines, the second carriage return
// plus newline. The blank line between them ends the first page, so the name after it starts a
// page and not another region. Region lines are indented, page lines are not.
TEST(AtlasText, PagesAndRegionsKeepWhatTheTextSays) {
    const char* text =
        "one.png\nsize: 64,32\nformat: RGBA4444\nfilter: MipMapLinearNearest,Nearest\nrepeat: x\n"
        "a\n  rotate: false\n  xy: 8, 4\n  size: 16, 8\n  orig: 20, 10\n  offset: 1, 2\n  index: 3\n"
        "b\n  rotate: true\n  xy: 32, 0\n  size: 16, 8\n"
        "\r\n"
        "two.png\r\nsize: 16,16\r\nformat: Alpha\r\nfilter: Linear,Linear\r\nrepeat: xy\r\n"
        "c\r\n  xy: 0, 0\r\n  size: 16, 16\r\n";
    std::string error;
    auto atlas = spAtlas::createFromText(text, "", false, &error);
    ASSERT_NE(atlas, nullptr) << error;
    // Stops the test on a wrong count, because pages[1] is read below without a further check.
    ASSERT_EQ(atlas->pages.size(), 2u);
    spAtlasPage* one = atlas->findPage("one.png");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->width, 64);
    EXPECT_EQ(one->height, 32);
    EXPECT_EQ(one->format, spAtlasFormat::RGBA4444);
    EXPECT_EQ(one->minFilter, spAtlasFilter::MipMapLinearNearest);
    EXPECT_EQ(one->magFilter, spAtlasFilter::Nearest);
    // "repeat: x" turns on repeating along u and leaves v clamped; the second page's "xy" is
    // checked through vWrap below.
    EXPECT_EQ(one->uWrap, spAtlasWrap::Repeat);
    EXPECT_EQ(one->vWrap, spAtlasWrap::ClampToEdge);
    EXPECT_EQ(atlas->pages[1]->format, spAtlasFormat::Alpha);
    EXPECT_EQ(atlas->pages[1]->vWrap, spAtlasWrap::Repeat);

    // x, y, w and h are the packed place and size in pixels, with w and h as the picture has them
    // before any turn. ow and oh are the size before trimming, ox and oy the trim offset. Region b
    // gives neither orig nor offset, so they fall back to its own size, 16 x 8, and to 0, 0. The
    // last four are page fractions.
    struct Case {
        const char* name;
        const char* page;
        int x, y, w, h, ow, oh, ox, oy;
        bool rotate;
        float u, v, u2, v2;
    } cases[] = {
        {"a", "one.png", 8, 4, 16, 8, 20, 10, 1, 2, false, 8 / 64.f, 4 / 32.f, 24 / 64.f, 12 / 32.f},
        // Turned on the page: it covers height x width pixels there.
        {"b", "one.png", 32, 0, 16, 8, 16, 8, 0, 0, true, 32 / 64.f, 0.f, 40 / 64.f, 16 / 32.f},
        {"c", "two.png", 0, 0, 16, 16, 16, 16, 0, 0, false, 0.f, 0.f, 1.f, 1.f},
    };
    // For a, u2 is (8 + 16) / 64 = 24/64. For b, width and height stay 16 and 8, but the page
    // range swaps them: u2 is (32 + 8) / 64 and v2 is (0 + 16) / 32.
    for (const Case& c : cases) {
        spAtlasRegion* r = atlas->findRegion(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->page->name, c.page) << c.name;
        EXPECT_EQ(r->x, c.x) << c.name;
        EXPECT_EQ(r->y, c.y) << c.name;
        EXPECT_EQ(r->width, c.w) << c.name;
        EXPECT_EQ(r->height, c.h) << c.name;
        EXPECT_EQ(r->originalWidth, c.ow) << c.name;
        EXPECT_EQ(r->originalHeight, c.oh) << c.name;
        EXPECT_EQ(r->offsetX, c.ox) << c.name;
        EXPECT_EQ(r->offsetY, c.oy) << c.name;
        EXPECT_EQ(r->rotate, c.rotate) << c.name;
        EXPECT_FLOAT_EQ(r->u, c.u) << c.name;
        EXPECT_FLOAT_EQ(r->v, c.v) << c.name;
        EXPECT_FLOAT_EQ(r->u2, c.u2) << c.name;
        EXPECT_FLOAT_EQ(r->v2, c.v2) << c.name;
    }
    EXPECT_EQ(atlas->findRegion("a")->index, 3);
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);

    // Pages and regions can be added while running.
    spAtlasPage* added = atlas->addPage("SelfAtlasPage");
    // An added page must point back to its atlas and be found by name just like a parsed one.
    EXPECT_EQ(added->atlas, atlas.get());
    EXPECT_EQ(atlas->findPage("SelfAtlasPage"), added);
    EXPECT_EQ(atlas->pages.size(), 3u);
}

// Each text breaks one rule, and parsing has to give null as well as a message. The region cases
// begin with a valid page, so that the parser gets as far as the region key under test.
TEST(AtlasText, MalformedTextIsRefused) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"p.png\nsize: 0,16\n", "bad page size"},
        {"p.png\nsize: 16\n", "bad page size"},
        {"p.png\nformat: RGBA9999\n", "unknown format"},
        {"p.png\nfilter: Linear\n", "bad filter"},
        {"p.png\nrepeat: z\n", "bad repeat"},
        {"p.png\nwobble: 1\n", "unknown page key"},
        {"p.png\nsize: 8,8\nr\n  xy: a, 1\n", "bad xy"},
        {"p.png\nsize: 8,8\nr\n  size: -1, 1\n", "bad size"},
        {"p.png\nsize: 8,8\nr\n  rotate: maybe\n", "bad rotate"},
        {"p.png\nsize: 8,8\nr\n  tint: red\n", "unknown region key"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(spAtlas::createFromText(c.text, "", false, &error), nullptr) << c.text;
        // Looks for a part of the message, so the wording around it may change without breaking
        // the test.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
    }
}

// Adds nothing to the fixture; the subclass gives these tests their own suite name. TEST_F builds
// a new object for every test, so changes one test makes to a node or an attachment do not reach
// the next.
class SkeletonDataTest : public SkeletonTest {};

// Expected world places come from adding up parent transforms. The hand sits at x 10 on the arm;
// the arm is at (10, 0) and turned 90, so that local x runs up world y and the hand lands at (10,
// 10), inheriting the 90 degrees.
TEST_F(SkeletonDataTest, SetupPosePlacesBonesAndFindsSlots) {
    RefPtr<SkeletonAnimation> node = load();
    ASSERT_NE(node.get(), nullptr);
    spSkeleton* sk = node->getSkeleton();
    ASSERT_EQ(sk->bones.size(), 5u);
    ASSERT_EQ(sk->slots.size(), 5u);
    struct Case {
        const char* bone;
        float x, y, rotation;
    } bones[] = {{"root", 0, 0, 0}, {"body", 0, 0, 0}, {"arm", 10, 0, 90}, {"hand", 10, 10, 90}};
    for (const Case& c : bones) {
        spBone* b = node->findBone(c.bone);
        ASSERT_NE(b, nullptr) << c.bone;
        EXPECT_NEAR(b->worldX, c.x, 1e-4) << c.bone;
        EXPECT_NEAR(b->worldY, c.y, 1e-4) << c.bone;
        EXPECT_NEAR(b->worldRotation, c.rotation, 1e-4) << c.bone;
    }
    // Five units along the hand's own x axis, turned 90, become (0, 5); added to (10, 10) that
    // gives (10, 15). worldToLocal must then undo it.
    Vec2 p = node->findBone("hand")->localToWorld(Vec2(5, 0));
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 15, 1e-4);
    Vec2 back = node->findBone("hand")->worldToLocal(p);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    EXPECT_EQ(node->findBone("nope"), nullptr);

    EXPECT_EQ(sk->findSlotIndex("w"), 2);
    // findSlot hands out the address of the element inside sk->slots, not a copy, so writes
    // through it change the skeleton. An unknown name gives null here, but -1 from findSlotIndex.
    EXPECT_EQ(node->findSlot("w"), &sk->slots[2]);
    EXPECT_EQ(node->findSlot("nope"), nullptr);
    EXPECT_EQ(sk->findSlotIndex("nope"), -1);
    EXPECT_EQ(sk->drawOrder.front()->data->name, "top_1");
    // The slot colour is "ffffff80" in the file, and its last pair, hex 80, is 128 of 255.
    EXPECT_FLOAT_EQ(node->findSlot("top_2")->color.a, 128 / 255.f);

    // The slots show their setup attachments; the type codes are fixed numbers.
    struct Att {
        const char* slot;
        int type;
    } atts[] = {{"top_1", 0}, {"top_2", 0}, {"w", 2}, {"sleeve", 3}, {"hit", 1}};
    for (const Att& a : atts) {
        spSlot* s = node->findSlot(a.slot);
        ASSERT_NE(s->attachment, nullptr) << a.slot;
        // Compares plain integers, so reordering the attachment type enum fails here even though
        // code using its names would still build.
        EXPECT_EQ(int(s->attachment->type), a.type) << a.slot;
        EXPECT_EQ(s->attachment->name, a.slot);
    }
}

// The expected fractions come from the 16 x 8 page: u values are divided by 16 and v values by 8.
// Corner order matters, since the vertex at index k is checked against corner k.
TEST_F(SkeletonDataTest, AttachmentsCarryTheirRegionUVsAndPageTexture) {
    RefPtr<SkeletonAnimation> node = load();
    spAtlasPage* page = node->getAtlas()->pages[0].get();
    // The tests below compare display textures with this one, so a missing texture has to stop the
    // test; otherwise two nulls would compare equal.
    ASSERT_NE(page->rendererObject.get(), nullptr);
    EXPECT_EQ(page->width, 16);
    EXPECT_EQ(page->height, 8);
    EXPECT_EQ(page->rendererObject->getTexParameters().magFilter, GLenum(GL_NEAREST));

    // Region quads in the order bottom-left, top-left, top-right, bottom-right; v grows downwards.
    struct Case {
        const char* slot;
        float u, v, u2, v2;
        bool rotate;
        Tex2F corners[4];
    } cases[] = {
        {"top_1", 0, 0, 2 / 16.f, 2 / 8.f, false, {{0, 2 / 8.f}, {0, 0}, {2 / 16.f, 0}, {2 / 16.f, 2 / 8.f}}},
        // Stored turned clockwise: the picture's bottom-left is the page rectangle's top-left.
        {"top_2", 2 / 16.f, 0, 4 / 16.f, 4 / 8.f, true,
         {{2 / 16.f, 0}, {4 / 16.f, 0}, {4 / 16.f, 4 / 8.f}, {2 / 16.f, 4 / 8.f}}},
    };
    for (const Case& c : cases) {
        // static_cast does no check at run time; it relies on the fixture giving both slots region
        // attachments.
        auto* r = static_cast<spRegionAttachment*>(node->findSlot(c.slot)->attachment);
        EXPECT_FLOAT_EQ(r->u, c.u) << c.slot;
        EXPECT_FLOAT_EQ(r->v, c.v) << c.slot;
        EXPECT_FLOAT_EQ(r->u2, c.u2) << c.slot;
        EXPECT_FLOAT_EQ(r->v2, c.v2) << c.slot;
        EXPECT_EQ(r->rotate, c.rotate) << c.slot;
        EXPECT_EQ(r->displayTexture.get(), page->rendererObject.get());
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(r->displayVertices[k].texCoords.u, c.corners[k].u) << c.slot << " corner " << k;
            EXPECT_FLOAT_EQ(r->displayVertices[k].texCoords.v, c.corners[k].v) << c.slot << " corner " << k;
        }
    }
    // The whole picture: (0, 1), (0, 0), (1, 0), (1, 1).
    auto* r = static_cast<spRegionAttachment*>(node->findSlot("top_1")->attachment);
    // Calling setUVs again rewrites the texture coordinates of the existing display vertices, so
    // no reload is needed to show another part of the texture.
    r->setUVs(0, 0, 1, 1, false);
    const float whole[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(r->displayVertices[k].texCoords.u, whole[2 * k]);
        EXPECT_FLOAT_EQ(r->displayVertices[k].texCoords.v, whole[2 * k + 1]);
    }

    // Meshes: the region's range on the page and page UVs derived from the region UVs.
    auto* mesh = static_cast<spMeshAttachment*>(node->findSlot("w")->attachment);
    // The mesh uses "solid", 4 x 4 pixels at (4, 0), hence u from 4/16 to 8/16 and v from 0 to
    // 4/8.
    EXPECT_FLOAT_EQ(mesh->regionU, 4 / 16.f);
    EXPECT_FLOAT_EQ(mesh->regionU2, 8 / 16.f);
    EXPECT_FLOAT_EQ(mesh->regionV, 0.f);
    EXPECT_FLOAT_EQ(mesh->regionV2, 4 / 8.f);
    EXPECT_FALSE(mesh->regionRotate);
    const std::vector<float> meshUVs = {0.25f, 0.5f, 0.25f, 0, 0.5f, 0, 0.5f, 0.5f};
    // Exact comparison works because these values are sums of powers of two, which a float holds
    // without rounding. The first pair, (0, 1) in the region, becomes (0.25, 0.5) on the page.
    EXPECT_EQ(mesh->uvs, meshUVs);
    ASSERT_EQ(mesh->displayVertices.size(), 4u);
    EXPECT_FLOAT_EQ(mesh->displayVertices[3].texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(mesh->displayVertices[3].texCoords.v, 0.5f);
    EXPECT_EQ(mesh->displayTexture.get(), page->rendererObject.get());

    // A turned region: the picture's top-left (0, 0) lies at the page rectangle's top-right.
    mesh->regionRotate = true;
    mesh->regionUVs = {0, 0, 1, 0, 0, 1};
    // Changing regionRotate or regionUVs has no effect on uvs until updateUVs runs. It also fits
    // displayVertices to the new number of pairs, here from four down to three.
    mesh->updateUVs();
    const std::vector<float> turned = {0.5f, 0, 0.5f, 0.5f, 0.25f, 0};
    EXPECT_EQ(mesh->uvs, turned);
    EXPECT_EQ(mesh->displayVertices.size(), 3u);

    // "trim" is packed as 4 x 4 at (8, 0) out of an 8 x 8 picture. The mesh range covers the
    // packed pixels, not the original size, so u ends at 12/16.
    auto* weighted = static_cast<spWeightedMeshAttachment*>(node->findSlot("sleeve")->attachment);
    EXPECT_FLOAT_EQ(weighted->regionU, 8 / 16.f);
    EXPECT_FLOAT_EQ(weighted->regionU2, 12 / 16.f);
    const std::vector<float> sleeveUVs = {0.5f, 0, 0.75f, 0, 0.625f, 0.5f};
    EXPECT_EQ(weighted->uvs, sleeveUVs);
}

// The scale is given at load time and has to reach bone positions, attachment sizes and vertices
// alike, so each expected length is the unscaled one times s. Angles and weights stay as they are.
TEST_F(SkeletonDataTest, WorldVerticesFollowBonesWeightsAndScale) {
    struct Case {
        float scale;
    } cases[] = {{1.f}, {2.f}};
    for (const Case& c : cases) {
        RefPtr<SkeletonAnimation> node = load(c.scale);
        float s = c.scale;
        spSkeleton* sk = node->getSkeleton();
        // Weighted: on the arm (10, 0) turned 90 and the hand at the arm's end.
        spSlot* sleeve = node->findSlot("sleeve");
        float w[6];
        // A weighted mesh needs the slot, since its vertices follow several bones of the skeleton;
        // a region below takes just its one bone.
        static_cast<spWeightedMeshAttachment*>(sleeve->attachment)->computeWorldVertices(*sleeve, w);
        // Vertex 0 is (0, -4) on the arm: turned 90 it is (4, 0), plus (10, 0) gives (14, 0).
        // Vertex 1 is split half and half: (0, 4) on the arm and (-10, 4) on the hand both land on
        // (6, 0), so the blend stays there. Vertex 2 is (5, 0) on the hand, which gives (10, 15).
        const float expected[6] = {14 * s, 0, 6 * s, 0, 10 * s, 15 * s};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(w[i], expected[i], 1e-4) << "scale " << s << " value " << i;

        spSlot* top = node->findSlot("top_1");
        float q[8];
        static_cast<spRegionAttachment*>(top->attachment)->computeWorldVertices(*top->bone, q);
        // The body bone sits at the origin unturned, so these are the attachment's own corners:
        // bottom-left, top-left, top-right, bottom-right.
        const float box[8] = {-8 * s, -8 * s, -8 * s, 8 * s, 8 * s, 8 * s, 8 * s, -8 * s};
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(q[i], box[i], 1e-4) << "scale " << s << " value " << i;

        // Placed and turned on its bone: a 16 x 16 box at (4, 2), a quarter turn, half as wide.
        auto* region = static_cast<spRegionAttachment*>(top->attachment);
        region->x = 4 * s;
        region->y = 2 * s;
        region->rotation = 90;
        region->scaleX = 0.5f;
        // The placement fields feed corner offsets that are worked out ahead of time. Without this
        // call computeWorldVertices would still use the old, unturned box.
        region->updateOffset();
        region->computeWorldVertices(*top->bone, q);
        // Bottom-left (-4, -8) turns to (8, -4); top-right (4, 8) to (-8, 4).
        EXPECT_NEAR(q[0], (4 + 8) * s, 1e-4);
        // Scaling comes first, then the turn, then the move: (-4, -8) becomes (8, -4) and, moved
        // by (4, 2), ends at (12, -2) for scale 1.
        EXPECT_NEAR(q[1], (2 - 4) * s, 1e-4);
        EXPECT_NEAR(q[4], (4 - 8) * s, 1e-4);
        EXPECT_NEAR(q[5], (2 + 4) * s, 1e-4);

        auto* hit = static_cast<spBoundingBoxAttachment*>(node->findSlot("hit")->attachment);
        // The box reaches 8 units each way from the body, so (7, 7) is inside and (9, 0) is not.
        // Both points grow with s, or the larger box at scale 2 would contain them both.
        EXPECT_TRUE(hit->containsPoint(*node->findBone("body"), 7 * s, 7 * s));
        EXPECT_FALSE(hit->containsPoint(*node->findBone("body"), 9 * s, 0));
        EXPECT_NEAR(sk->data->width, 64 * s, 1e-4);
    }
}

// The steps build on each other: which skin is current, and what top_1 shows, carries over from
// one block to the next, so they cannot be reordered freely.
TEST_F(SkeletonDataTest, SkinsSwitchAttachmentsByName) {
    RefPtr<SkeletonAnimation> node = load();
    spSkeleton* sk = node->getSkeleton();
    spSlot* top = node->findSlot("top_1");
    // Kept to prove later that the slot really changed; it is the default skin's top_1.
    spAttachment* setup = top->attachment;
    int topIndex = sk->findSlotIndex("top_1");
    spSkin* model1 = sk->data->findSkin("model1");
    spSkin* model2 = sk->data->findSkin("model2");
    ASSERT_NE(model1, nullptr);
    ASSERT_NE(model2, nullptr);
    EXPECT_EQ(sk->data->defaultSkin, sk->data->findSkin("default"));

    // Unknown skins change nothing.
    EXPECT_FALSE(node->setSkin("model9"));
    // The default skin is not the current skin: until setSkin succeeds, sk->skin stays null
    // although the slots already show default attachments.
    EXPECT_EQ(sk->skin, nullptr);
    EXPECT_EQ(top->attachment, setup);

    // The first skin replaces setup attachments it has; slots it lacks keep theirs.
    EXPECT_TRUE(node->setSkin("model1"));
    EXPECT_EQ(sk->skin, model1);
    // Attachments are compared by address, because both skins and the default skin hold one named
    // top_1 and the name alone could not tell them apart.
    EXPECT_EQ(top->attachment, model1->getAttachment(topIndex, "top_1"));
    EXPECT_NE(top->attachment, setup);
    EXPECT_EQ(node->findSlot("w")->attachment->name, "w");

    // A later skin takes over what the current skin shows, by name.
    EXPECT_TRUE(node->setSkin("model2"));
    EXPECT_EQ(top->attachment, model2->getAttachment(topIndex, "top_1"));
    // A failed switch must also keep a skin that is already set, not just the null skin tested
    // above.
    EXPECT_FALSE(node->setSkin("model9"));
    EXPECT_EQ(sk->skin, model2);

    // Lookups: the current skin first, then the default skin.
    EXPECT_EQ(sk->getAttachment(topIndex, "top_1_alt"), model2->getAttachment(topIndex, "top_1_alt"));
    EXPECT_EQ(node->getAttachment("w", "w"), sk->data->defaultSkin->getAttachment(sk->findSlotIndex("w"), "w"));
    EXPECT_EQ(node->getAttachment("w", "nope"), nullptr);
    EXPECT_EQ(node->getAttachment("nope", "w"), nullptr);
    // Asking a skin directly has no fallback: model1 lacks this name, and the default skin's entry
    // is not used.
    EXPECT_EQ(model1->getAttachment(topIndex, "top_1_alt"), nullptr);

    // setAttachment by name; empty clears; unknown names leave the slot alone.
    EXPECT_TRUE(node->setAttachment("top_1", "top_1_alt"));
    EXPECT_EQ(top->attachment, model2->getAttachment(topIndex, "top_1_alt"));
    EXPECT_FALSE(node->setAttachment("top_1", "nope"));
    EXPECT_FALSE(node->setAttachment("nope", "top_1"));
    EXPECT_EQ(top->attachment->name, "top_1_alt");
    // Clearing counts as success and returns true, unlike an unknown name, which returns false.
    EXPECT_TRUE(node->setAttachment("top_1", ""));
    EXPECT_EQ(top->attachment, nullptr);
    // The setup pose brings back the setup attachment name through the current skin.
    node->setSlotsToSetupPose();
    // The name comes from the setup pose but the attachment from model2, so this is not the
    // pointer saved in setup.
    EXPECT_EQ(top->attachment, model2->getAttachment(topIndex, "top_1"));
}

// Both kinds of failure give null: a path that cannot be read, and JSON text that breaks a rule of
// the format.
TEST_F(SkeletonDataTest, FilesThatDoNotReadGiveNoSkeleton) {
    // The failures below are expected, so their messages are captured for checking and kept off
    // the normal output.
    log::startCapture();
    log::setEcho(false);
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("RigResources/dress/none.json", kAtlasPath), nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile(kJson, "RigResources/dress/none.atlas"), nullptr);
    EXPECT_EQ(SkeletonRenderer::createWithFile(kJson, "RigResources/dress/none.atlas"), nullptr);
    EXPECT_TRUE(log::capturedContains("none.atlas"));

    auto atlas = spAtlas::createFromText(kAtlas, "", false);
    ASSERT_NE(atlas, nullptr);
    // Weighted vertices are listed as a bone count, then index, x, y and weight for each bone. So
    // [1, 5, ...] names bone 5 where just bone 0 exists, and [2, 0, 0,0, 1] promises two bones but
    // holds one. The 1e20 count and 1e40 triangle index lie beyond any int and must be refused
    // before conversion. The geometry cases use "solid", which the atlas has, so that they fail on
    // geometry and not on the region lookup.
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {"{", "not a JSON object"},
        {"[1]", "not a JSON object"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "parent b not listed"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "listed twice"},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "\"x\" is not a number"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "bone not found: b"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "fff"}]})", "rrggbbaa"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "blend": "odd"}]})", "unknown blend"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"path": "missing"}}}}})", "region not found in the atlas: missing"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"t": {"x": {}}}}})", "slot not found: t"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"type": "path"}}}}})", "unknown type path"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"type": "mesh", "path": "solid", "uvs": [0,0, 1,0, 1,1],
             "vertices": [0,0, 1,0, 1,1], "triangles": [0,1,3]}}}}})", "triangles"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"type": "mesh", "path": "solid", "uvs": [0,0, 1,0, 1,1],
             "vertices": [0,0, 1,0], "triangles": [0,1,2]}}}}})", "one x, y per uv pair"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"type": "weightedmesh", "path": "solid", "uvs": [0,0],
             "vertices": [1, 5, 0,0, 1], "triangles": []}}}}})", "bone index out of range"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"type": "weightedmesh", "path": "solid", "uvs": [0,0],
             "vertices": [2, 0, 0,0, 1], "triangles": []}}}}})", "bad weighted vertex list"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"type": "weightedmesh", "path": "solid", "uvs": [0,0],
             "vertices": [1e20, 0, 0,0, 1], "triangles": []}}}}})", "bad weighted vertex list"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"type": "mesh", "path": "solid", "uvs": [0,0, 1,0, 1,1],
             "vertices": [0,0, 1,0, 1,1], "triangles": [0,1,1e40]}}}}})", "triangles"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"type": "boundingbox", "vertices": [0,0, 1,1]}}}}})", "three or more"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {}}}}})", "bone not found: b"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"shear": []}}}}})", "unknown timeline"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "out of time order"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"angle": 1}]}}}}})", "no time"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0, "curve": "wavy"}]}}}}})",
         "curve"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"slots": {"s": {}}}}})", "slot not found: s"},
    };
    for (const Case& c : cases) {
        // A new reader for each text, so an error left by one case cannot satisfy the next. It
        // works on a plain pointer, and atlas outlives it.
        spSkeletonJson reader(atlas.get());
        EXPECT_EQ(reader.readSkeletonData(c.json), nullptr) << c.json;
        EXPECT_NE(reader.getError().find(c.error), std::string::npos) << c.json << " gave " << reader.getError();
    }
    log::setEcho(true);
    log::stopCapture();
}

// A message is useful only if it says which of the two files is wrong, so each case expects the
// path and the reason together.
TEST_F(SkeletonDataTest, FailuresNameTheFileAtFault) {
    log::startCapture();
    log::setEcho(false);
    FileUtils* fu = FileUtils::getInstance();
    std::string atlas = kAtlas;
    // Matching the newlines on both sides picks the region's own name line; the 7 is the length of
    // that pattern. kAtlas has to keep such a line, because replace throws std::out_of_range when
    // find gives npos.
    atlas.replace(atlas.find("\nsolid\n"), 7, "\nsolidx\n");
    fu->writeStringToFile(atlas, temp.file("RigResources/dress/renamed.atlas"));
    fu->writeStringToFile("", temp.file("RigResources/dress/empty.atlas"));
    // No test writes gone.png, so the atlas text parses but its picture cannot be loaded.
    fu->writeStringToFile("gone.png\nsize: 16,8\nquad\n  xy: 0, 0\n  size: 2, 2\n",
                          temp.file("RigResources/dress/nopicture.atlas"));
    // Two separate cases: this file has no bones section at all, while the next has one that is
    // empty. Each has its own message.
    fu->writeStringToFile(R"({"skeleton": {"width": 64, "height": 64}})", temp.file("RigResources/dress/nobones.json"));
    fu->writeStringToFile(R"({"bones": [], "slots": []})", temp.file("RigResources/dress/nobone.json"));
    // Needs just the region "quad", which nopicture.atlas does hold, so the missing picture is the
    // single thing wrong in that case.
    fu->writeStringToFile(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "q"}],
                              "skins": {"default": {"s": {"q": {"path": "quad", "width": 2, "height": 2}}}}})",
                          temp.file("RigResources/dress/small.json"));
    struct Case {
        const char* json;
        const char* atlas;
        bool loads;
        std::vector<std::string> logged;  // all in one line
    } cases[] = {
        {kJson, "RigResources/dress/renamed.atlas", false,
         {"RigResources/dress/renamed.atlas", "region not found in the atlas: solid"}},
        {kJson, "RigResources/dress/empty.atlas", false, {"atlas RigResources/dress/empty.atlas: holds no page"}},
        // The skeleton still loads (its attachments draw nothing); the line names the atlas.
        {"RigResources/dress/small.json", "RigResources/dress/nopicture.atlas", true,
         {"atlas RigResources/dress/nopicture.atlas: page picture gone.png not loaded"}},
        {"RigResources/dress/nobones.json", kAtlasPath, false,
         {"RigResources/dress/nobones.json", "no \"bones\" section"}},
        {"RigResources/dress/nobone.json", kAtlasPath, false, {"RigResources/dress/nobone.json", "lists no bone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.json) + " + " + c.atlas);
        // Drops the lines of the case before, which could otherwise be taken for this one's.
        log::clearCaptured();
        RefPtr<SkeletonAnimation> node = SkeletonAnimation::createWithJsonFile(c.json, c.atlas);
        EXPECT_EQ(node.get() != nullptr, c.loads);
        bool found = false;
        for (const LogRecord& r : log::captured()) {
            // Starts from the priority, so a line counts only if it is an error and also holds
            // every part. Parts spread over two lines do not pass.
            bool all = r.priority == LogPriority::Error;
            for (const std::string& part : c.logged) all = all && r.message.find(part) != std::string::npos;
            found = found || all;
        }
        EXPECT_TRUE(found);
    }
    // The checks in the loop are EXPECTs, which let the test go on after a failure, so the log is
    // put back either way.
    log::setEcho(true);
    log::stopCapture();
}
