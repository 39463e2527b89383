/*
 * Checks a canvas whose painting is limited by a second picture, the segment: a stamp shows only
 * where the segment has the chosen colour. The fixture writes the pictures to files, and segment()
 * builds a canvas from them with a white 8-pixel brush. The tests pick a segment colour, paint
 * with the target picture or a flat colour, and read pixels on both sides of the border at x 16.
 * They also cover looking up a segment colour under a world point and replacing the segment.
 */
#include <gtest/gtest.h>

#include "SmearFixture.h"
#include "SmearSegment.h"

using engine::Color4B;
using engine::Color4F;
using engine::Vec2;
using enginetest::colorNear;
using namespace smeartest;

namespace {

const Color4B kClear(0, 0, 0, 0);
const Color4B kOrange(255, 128, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// Left half orange, right half blue; row 30 holds two half-transparent pixels at x 2 (orange at
// alpha 128, premultiplied (0.5, 0.25, 0, 0.5)) and x 6 (premultiplied (0.5, 0.26, 0, 0.5)).
Color4B segmentColor(int x, int y) {
    // Same ratio of red to green as kOrange but half the alpha, so it matches only if alpha is
    // taken into account in the comparison.
    if (y == 30 && x == 2) return Color4B(255, 128, 0, 128);
    if (y == 30 && x == 6) return Color4B(255, 132, 0, 128);
    return x < 16 ? kOrange : kBlue;
}

class SmearSegmentTest : public SmearTest {
protected:
    void SetUp() override {
        SmearTest::SetUp();
        png("segment.png", kSide, kSide, segmentColor);
        png("picture.png", kSide, kSide, targetColor);
        png("other.png", kSide, kSide, [](int, int) { return kBlue; });
    }
    // Gives null when a file does not load, which is why callers assert first. The position puts
    // the canvas corner on the world origin, so world points and canvas pixels agree.
    SmearSegment* segment() {
        SmearSegment* s = SmearSegment::createWithSegment("segment.png", "picture.png");
        if (!s) return nullptr;
        s->setPosition(kSide / 2.f, kSide / 2.f);
        s->setPaint(solidTexture(kBrush, kBrush, Color4B::WHITE), SmearNode::PAINT);
        return s;
    }
};

}  // namespace

// Pixels 15 and 16 are neighbours under the same stamps but in different regions, so the border
// must be exact to the pixel.
TEST_F(SmearSegmentTest, AStrokeAcrossTwoRegionsPaintsOnlyTheChosenOne) {
    SmearSegment* s = segment();
    ASSERT_NE(s, nullptr);
    s->setSegmentColor(Color4F(kOrange));
    s->draw(Vec2(10, 12), Vec2(24, 12));
    EXPECT_TRUE(colorNear(at(s, 12, 12), targetColor(12, 12), 0));
    EXPECT_TRUE(colorNear(at(s, 15, 12), targetColor(15, 12), 0));
    EXPECT_EQ(at(s, 16, 12), kClear);
    EXPECT_EQ(at(s, 22, 12), kClear);
    // The other region, in flat colour.
    s->setSegmentColor(Color4F(kBlue));
    s->setTargetColor(Color4B(0, 200, 0, 255));
    // This stroke covers rows 16 to 23 and the first one rows 8 to 15, so the two do not mix.
    s->draw(Vec2(10, 20), Vec2(24, 20));
    EXPECT_EQ(at(s, 12, 20), kClear);
    EXPECT_TRUE(colorNear(at(s, 20, 20), Color4B(0, 200, 0, 255), 0));
}

TEST_F(SmearSegmentTest, SegmentColoursCompareAfterPremultiplyingAndEdgesTakeThePaintFaded) {
    SmearSegment* s = segment();
    ASSERT_NE(s, nullptr);
    // The alpha of 0.3 plays no part in the match. The chosen colour is scaled by the alpha of
    // each segment pixel, which is why both opaque and half-transparent orange match it.
    s->setSegmentColor(Color4F(1.f, 0.5f, 0.f, 0.3f));
    s->setTargetColor(Color4B(255, 255, 255, 255));
    // The brush covers x 0 to 7 and rows 26 and up, with the part above the canvas cut off, so one
    // stamp reaches all the pixels checked below.
    s->draw(Vec2(4, 30));
    EXPECT_TRUE(colorNear(at(s, 2, 30), Color4B(128, 128, 128, 128), 1)) << "matches, faded by the segment alpha";
    // At half alpha the chosen green becomes about 0.251, while this pixel has about 0.259. The
    // gap of about 0.008 is twice the allowed 1/255, or 0.004.
    EXPECT_EQ(at(s, 6, 30), kClear) << "0.26 is more than 1/255 away";
    EXPECT_EQ(at(s, 4, 30), Color4B::WHITE) << "opaque orange is that colour too";
    EXPECT_EQ(at(s, 4, 26), Color4B::WHITE);
}

TEST_F(SmearSegmentTest, SetTargetAlwaysLeavesFlatColourMode) {
    SmearSegment* s = segment();
    ASSERT_NE(s, nullptr);
    s->setSegmentColor(Color4F(kOrange));
    s->setTargetColor(Color4F(0, 1, 0, 1));
    // On SmearNode the same texture again would leave flat colour on. Here each setTarget goes
    // back to the picture.
    s->setTarget(s->getTarget()->getTexture());  // the same picture: still back to it
    s->draw(Vec2(8, 8));
    EXPECT_TRUE(colorNear(at(s, 8, 8), targetColor(8, 8), 0));
    s->setTarget(std::string("other.png"));
    s->draw(Vec2(8, 20));
    EXPECT_TRUE(colorNear(at(s, 8, 20), kBlue, 0));
}

TEST_F(SmearSegmentTest, PixelColourReadsTheSegmentUnderAWorldPointAndNothingOutside) {
    SmearSegment* s = segment();
    ASSERT_NE(s, nullptr);
    // The segment is read as an image with its top row first, so y 0.5 lands in row 31. At y 0 the
    // row would be 32, which is why (0, 0) is listed as outside below.
    EXPECT_EQ(s->getPixelColor(Vec2(0, 0.5f)), Color4F(kOrange)) << "first pixel of the last row";
    EXPECT_EQ(s->getPixelColor(Vec2(20, 5)), Color4F(kBlue));
    // The colour comes back as it was in the file, not multiplied by its alpha.
    EXPECT_EQ(s->getPixelColor(Vec2(2.5f, 30.5f)), Color4F(Color4B(255, 128, 0, 128)));
    for (const Vec2& p : {Vec2(0, 0), Vec2(-0.5f, 5), Vec2(32, 5), Vec2(5, 32.5f), Vec2(5, -3)})
        EXPECT_EQ(s->getPixelColor(p), Color4F(0, 0, 0, 0)) << p.x << "," << p.y;
    // It follows the canvas in the world.
    s->setPosition(116, 16);
    EXPECT_EQ(s->getPixelColor(Vec2(120, 5)), Color4F(kBlue));
}

TEST_F(SmearSegmentTest, AnUnloadableSegmentKeepsTheOldAndASpriteGivenIsHeld) {
    // Held by a RefPtr because the pool is drained further down, which would otherwise destroy the
    // canvas.
    engine::RefPtr<SmearSegment> s = segment();
    ASSERT_NE(s, nullptr);
    engine::Sprite* before = s->getSegment();
    s->setSegment(std::string("missing.png"));
    EXPECT_EQ(s->getSegment(), before);
    EXPECT_EQ(s->getPixelColor(Vec2(20, 5)), Color4F(kBlue));
    s->setSegmentColor(Color4F(kOrange));
    // Painting has to go on with the old segment too, not only the getter and the colour lookup.
    s->draw(Vec2(8, 8));
    EXPECT_TRUE(colorNear(at(s, 8, 8), targetColor(8, 8), 0));

    engine::Sprite* given = engine::Sprite::create("other.png");
    ASSERT_NE(given, nullptr);
    s->setSegment(given);
    // Drops the reference the pool had on the given sprite. From here on it lives only if the
    // canvas retained it.
    engine::AutoreleasePool::getInstance()->clear();
    ASSERT_EQ(s->getSegment(), given);
    EXPECT_EQ(s->getSegment()->getContentSize(), engine::Size(kSide, kSide));  // still alive
}

TEST_F(SmearSegmentTest, MissingFilesGiveNull) {
    EXPECT_EQ(SmearSegment::createWithSegment("missing.png", "picture.png"), nullptr);
    EXPECT_EQ(SmearSegment::createWithSegment("segment.png", "missing.png"), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("missing.png"));
}
