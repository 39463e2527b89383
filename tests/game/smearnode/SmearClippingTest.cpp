/*
 * Checks a canvas that takes paint just where a stencil picture's alpha passes a threshold. A
 * helper builds the canvas and places it so that world points equal canvas pixels; the tests then
 * stamp, stroke or fill and compare single pixels with the target's colour or with what was there
 * before. They cover the threshold and its inversion, the stencil's position and size, a missing
 * brush, exchanging the stencil and missing pictures.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SmearClipping.h"
#include "SmearFixture.h"

using engine::Color4B;
using engine::Vec2;
using enginetest::colorNear;
using namespace smeartest;

namespace {

// The value of a canvas pixel that no paint has reached.
const Color4B kClear(0, 0, 0, 0);

class SmearClippingTest : public SmearTest {
protected:
    // A clipping canvas over the 32 × 32 target with an 8-pixel brush.
    SmearClipping* clipping(const std::function<Color4B(int, int)>& stencil, int side = kSide) {
        SmearClipping* c = SmearClipping::create(targetSprite(), sprite(texture(side, side, stencil)));
        // A failed creation is passed on, so the caller's ASSERT_NE reports it before the canvas
        // is used.
        if (!c) return nullptr;
        // With its centre at (16, 16) the 32-pixel canvas starts at world (0, 0), which makes
        // world points and canvas pixels the same numbers.
        c->setPosition(kSide / 2.f, kSide / 2.f);
        c->setPaint(solidTexture(kBrush, kBrush, Color4B::WHITE), SmearNode::PAINT);
        return c;
    }
};

}  // namespace

TEST_F(SmearClippingTest, ThresholdHalfPaintsAboveItOrAtMostItWhenInverted) {
    // Stencil alpha 200 left of x = 16, 100 right of it, 128 (just above half) in row 30.
    auto stencil = [](int x, int y) { return Color4B(255, 255, 255, y == 30 ? 128 : (x < 16 ? 200 : 100)); };
    struct Case {
        bool inverted;
        bool leftPainted, rightPainted;
    };
    for (const Case& k : {Case{false, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(k.inverted);
        SmearClipping* c = clipping(stencil);
        ASSERT_NE(c, nullptr);
        // Alpha is compared as a fraction: 200 / 255 is about 0.78, 128 / 255 about 0.502 and 100
        // / 255 about 0.39, so row 30 passes by a hair and the right side fails.
        c->setAlphaThreshold(0.5f);
        c->setInverted(k.inverted);
        EXPECT_EQ(c->isInverted(), k.inverted);
        // The stamp straddles the stencil's edge at 16, so pixels 13 and 18 test both sides with
        // one draw.
        c->draw(Vec2(16, 12));  // covers x 12..19
        c->draw(Vec2(4, 30));
        EXPECT_TRUE(colorNear(at(c, 13, 12), k.leftPainted ? targetColor(13, 12) : kClear, 0));
        EXPECT_TRUE(colorNear(at(c, 18, 12), k.rightPainted ? targetColor(18, 12) : kClear, 0));
        EXPECT_TRUE(colorNear(at(c, 4, 30), k.inverted ? kClear : targetColor(4, 30), 0));
        // No stamp reaches this pixel, so it stays clear in both modes: inverting does not paint
        // outside the brush.
        EXPECT_EQ(at(c, 4, 4), kClear);
    }
}

TEST_F(SmearClippingTest, AtThresholdZeroTransparentStencilPixelsStayUntouched) {
    // Alpha 1 is the smallest value above 0. It is painted while 0 is not, so the comparison is
    // strict.
    SmearClipping* c = clipping([](int x, int) { return Color4B(255, 255, 255, x < 16 ? 1 : 0); });
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->getAlphaThreshold(), 0.f);
    EXPECT_FALSE(c->isInverted());
    // A blue ground tells a pixel left alone from one overwritten with transparent paint.
    c->clear(0, 0, 1, 1);
    c->draw(Vec2(16, 12));
    EXPECT_TRUE(colorNear(at(c, 13, 12), targetColor(13, 12), 0));
    EXPECT_EQ(at(c, 18, 12), Color4B(0, 0, 255, 255));
}

TEST_F(SmearClippingTest, EachStampReadsTheStencilUnderItsOwnPlace) {
    // Only the top-left quarter is inside the shape.
    SmearClipping* c = clipping([](int x, int y) { return Color4B(255, 255, 255, x < 16 && y >= 16 ? 255 : 0); });
    ASSERT_NE(c, nullptr);
    c->draw(Vec2(24, 8));
    c->draw(Vec2(8, 24));
    EXPECT_EQ(at(c, 24, 8), kClear);
    EXPECT_TRUE(colorNear(at(c, 8, 24), targetColor(8, 24), 0));
}

TEST_F(SmearClippingTest, BeyondASmallerStencilNothingIsInsideTheShape) {
    // A 16 × 16 opaque stencil, centred: it covers canvas pixels 8..23.
    SmearClipping* c = clipping([](int, int) { return Color4B::WHITE; }, 16);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getStencil()->getPosition(), Vec2(16, 16));
    c->draw(Vec2(4, 4));
    // One stamp crosses the stencil's border: pixel 23 is the last one inside and 24 the first
    // outside.
    c->draw(Vec2(26, 16));  // covers x 22..29
    EXPECT_EQ(at(c, 4, 4), kClear);
    EXPECT_EQ(at(c, 2, 2), kClear);
    EXPECT_TRUE(colorNear(at(c, 23, 16), targetColor(23, 16), 0));
    EXPECT_EQ(at(c, 24, 16), kClear);
    EXPECT_EQ(at(c, 29, 16), kClear);
    // Filling is cut by the stencil just as strokes are, so its corner pixel (8, 8) is painted and
    // its neighbour 7 is not.
    c->drawSelf();
    EXPECT_TRUE(colorNear(at(c, 8, 8), targetColor(8, 8), 0));
    EXPECT_EQ(at(c, 7, 8), kClear);
    EXPECT_EQ(at(c, 24, 24), kClear);
}

TEST_F(SmearClippingTest, WithoutABrushStrokesAreSkippedAndDrawSelfStillFillsTheShape) {
    SmearClipping* c =
        SmearClipping::create(targetSprite(), sprite(texture(kSide, kSide, [](int x, int) {
                                  return Color4B(255, 255, 255, x < 16 ? 255 : 0);
                              })));
    ASSERT_NE(c, nullptr);
    c->setPosition(16, 16);
    // With no brush set the stroke leaves the canvas as it was and logs a message instead.
    c->draw(Vec2(8, 8), Vec2(20, 8));
    EXPECT_EQ(at(c, 8, 8), kClear);
    EXPECT_TRUE(engine::log::capturedContains("without a brush"));
    c->drawSelf();
    EXPECT_TRUE(colorNear(at(c, 3, 30), targetColor(3, 30), 0));
    EXPECT_EQ(at(c, 20, 30), kClear);
    // Still no brush afterwards: an erase stroke is skipped too.
    c->setPaintType(SmearNode::ERASE);
    // Changing the paint type does not supply a brush, so the filled pixel survives the erase
    // stroke.
    c->draw(Vec2(3, 30));
    EXPECT_TRUE(colorNear(at(c, 3, 30), targetColor(3, 30), 0));
    EXPECT_EQ(c->getPaint()->getTexture(), nullptr);
}

TEST_F(SmearClippingTest, TheSameStencilChangesNothingAnotherIsRecentredAndBound) {
    // Fully transparent, so nothing can be painted until another stencil is really in use.
    SmearClipping* c = clipping([](int, int) { return Color4B(255, 255, 255, 0); });
    ASSERT_NE(c, nullptr);
    engine::Texture2D* first = c->getStencil()->getTexture();
    // A different sprite with the same texture counts as the same stencil.
    c->setStencil(sprite(first));
    EXPECT_EQ(c->getStencil()->getTexture(), first);
    c->setStencil(engine::Sprite::create());  // no picture: kept
    c->setStencil(nullptr);
    EXPECT_EQ(c->getStencil()->getTexture(), first);
    // Centred on the canvas, this 8-pixel stencil covers 12 to 19: (14, 14) takes paint and (4, 4)
    // does not.
    c->setStencil(sprite(solidTexture(8, 8, Color4B::WHITE)));
    EXPECT_EQ(c->getStencil()->getContentSize(), engine::Size(8, 8));
    EXPECT_EQ(c->getStencil()->getPosition(), Vec2(16, 16));
    c->draw(Vec2(16, 16));
    EXPECT_TRUE(colorNear(at(c, 14, 14), targetColor(14, 14), 0));
    c->draw(Vec2(4, 4));
    EXPECT_EQ(at(c, 4, 4), kClear);
}

TEST_F(SmearClippingTest, MissingPicturesGiveNull) {
    EXPECT_EQ(SmearClipping::create(targetSprite(), nullptr), nullptr);
    EXPECT_EQ(SmearClipping::create(targetSprite(), engine::Sprite::create()), nullptr);
    EXPECT_EQ(SmearClipping::create("none.png", "none2.png"), nullptr);
    // The log names the file that could not be loaded, which a null result alone would not tell.
    EXPECT_TRUE(engine::log::capturedContains("none.png"));
}
