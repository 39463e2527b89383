/*
 * Paints small canvases with a brush and checks the pixels that come back, together with the state
 * around them: blend factors, hardness, stroke spacing, coverage counts and the life of each
 * shader program. Most tests take a canvas from the fixture, choose a mode, call draw and read
 * single pixels. A point given to draw is the brush centre, so an 8-pixel brush at (12, 12) covers
 * pixels 8 to 15. Strokes are checked through a subclass that notes where each stamp lands before
 * it is painted. Canvas colours are premultiplied, so erasing lowers colour and alpha together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ExpectAsserts.h"
#include "GLProgramUtility.h"
#include "SmearFixture.h"
#include "SmearNode.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/TextureCache.h"

using engine::Color4B;
using engine::Vec2;
using enginetest::colorNear;
using namespace smeartest;

namespace {

// Records the canvas point of every stamp.
class RecordingCanvas : public SmearNode {
public:
    // Built through createObject with this type, so the override below is in place when the canvas
    // draws.
    static RecordingCanvas* create(engine::Sprite* target, engine::Sprite* paint) {
        return engine::createObject<RecordingCanvas>(target, paint);
    }
    // The point is noted first and then passed on, so a recorded stroke still paints as usual. The
    // tests count one entry for each stamp.
    void bindPaintPosition(const Vec2& point) override {
        stamps.push_back(point);
        SmearNode::bindPaintPosition(point);
    }
    std::vector<Vec2> stamps;
};

const Color4B kBefore(0, 0, 255, 255);  // what each pixel case starts from

// One row of the pixel table. The canvas starts opaque blue, setUp picks the mode, and the stamps
// all fall on the same spot so that their effects add up.
struct PixelCase {
    const char* name;
    uint8_t brushAlpha;
    std::function<void(SmearNode*)> setUp;
    int stamps;
    Color4B expected;  // at canvas pixel (10, 10), under the brush
    bool filled = false;  // drawSelf ran: the rest of the canvas shows the target
};

}  // namespace

TEST(SmearMath, InterpolateStampsWholeSpacingsAndNeverTheEnd) {
    EXPECT_TRUE(smearMath::interpolate(Vec2(0, 0), Vec2(0.9f, 0), 4).empty());
    auto ten = smearMath::interpolate(Vec2(5, 5), Vec2(15, 5), 4);
    ASSERT_EQ(ten.size(), 3u);
    EXPECT_EQ(ten[0], Vec2(5, 5));
    EXPECT_EQ(ten[1], Vec2(9, 5));
    EXPECT_EQ(ten[2], Vec2(13, 5));
    // A spacing that truncates to 0 still moves on, one point per stamp.
    EXPECT_EQ(smearMath::interpolate(Vec2(0, 0), Vec2(0, 5), 0.5f).size(), 5u);
    // A spacing of exactly 0 must not loop forever. It gives the same five points as 0.5 does.
    EXPECT_EQ(smearMath::interpolate(Vec2(0, 0), Vec2(0, 5), 0).size(), 5u);
}

class SmearNodeTest : public SmearTest {};

TEST_F(SmearNodeTest, StampsOverEveryProgramPathLeaveTheExpectedPixels) {
    const Color4B t = targetColor(10, 10);
    // Each row fixes a brush alpha and a mode. For the anti-aliased row the source counts 128/255
    // and the canvas 127/255, so the blue start adds 127 to the blue channel and the alpha stays
    // 255. In the flat colour row with alpha 128, green 255 is stored as 255 * 128 / 255 = 128.
    const PixelCase cases[] = {
        {"paint copies the target, even under a half-transparent brush", 128, [](SmearNode*) {}, 1, t},
        {"anti-aliased paint lays the target over the canvas", 128,
         [](SmearNode* c) {
             // The flag goes in before the type because the blend factors are chosen inside
             // setPaintType. The other way round, the canvas would still paint with a plain copy.
             c->setAntiAliasingPaint(true);
             c->setPaintType(SmearNode::PAINT);
         },
         1,
         Color4B(uint8_t(t.r * 128 / 255.f + 0.5f), uint8_t(t.g * 128 / 255.f + 0.5f),
                 uint8_t(t.b * 128 / 255.f + 255 * 127 / 255.f + 0.5f), 255)},
        {"flat colour", 255, [](SmearNode* c) { c->setTarget(Color4B(0, 255, 0, 255)); }, 1, Color4B(0, 255, 0, 255)},
        {"flat colour with alpha is premultiplied", 255, [](SmearNode* c) { c->setTarget(Color4B(0, 255, 0, 128)); }, 1,
         Color4B(0, 128, 0, 128)},
        {"erase at hardness 1 clears", 255, [](SmearNode* c) { c->setPaintType(SmearNode::ERASE); }, 1, Color4B(0, 0, 0, 0)},
        {"erase at hardness 0.5 leaves a quarter after two stamps", 255,
         [](SmearNode* c) {
             c->setPaintType(SmearNode::ERASE);
             // Erasing multiplies the canvas by one minus the hardness. Two stamps at 0.5 take 255
             // to 127.5 and then to about 64, in blue and alpha alike.
             c->setPaintHardness(0.5f);
         },
         2, Color4B(0, 0, 64, 64)},
        {"erase at hardness 0.08 takes 8 %", 255,
         [](SmearNode* c) {
             // Here the hardness comes before the type, the reverse of the row above, so both
             // orders are covered. One stamp leaves 255 * 0.92, about 235.
             c->setPaintHardness(0.08f);
             c->setPaintType(SmearNode::ERASE);
         },
         1, Color4B(0, 0, 235, 235)},
        {"erase at hardness 1 set after the type still clears", 255,
         [](SmearNode* c) {
             // Hardness is set again while already erasing, so it has to reach the shader without
             // another setPaintType.
             c->setPaintType(SmearNode::ERASE);
             c->setPaintHardness(1.f);
         },
         1, Color4B(0, 0, 0, 0)},
        {"erase at hardness 1 still clears after drawSelf", 255,
         [](SmearNode* c) {
             c->setPaintType(SmearNode::ERASE);
             // drawSelf copies the target over the whole canvas even though the type is ERASE, and
             // the stamp after it must erase again. That is why this row is marked filled: outside
             // the brush the target shows, under it nothing is left.
             c->drawSelf();
         },
         1, Color4B(0, 0, 0, 0), true},
        {"a brush of alpha 0 paints nothing", 0, [](SmearNode*) {}, 1, kBefore},
        {"a brush of alpha 0 paints no flat colour", 0, [](SmearNode* c) { c->setTarget(Color4B(0, 255, 0, 255)); }, 1,
         kBefore},
        {"a brush of alpha 0 erases nothing", 0, [](SmearNode* c) { c->setPaintType(SmearNode::ERASE); }, 1, kBefore},
        {"a brush of alpha 0 lays nothing over", 0,
         [](SmearNode* c) {
             // Same order as in the other anti-aliased row. With brush alpha 0 the source adds
             // nothing and the canvas keeps its full weight, so the blue stays.
             c->setAntiAliasingPaint(true);
             c->setPaintType(SmearNode::PAINT);
         },
         1, kBefore},
    };
    for (const PixelCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        // A new canvas for each row, so no mode or hardness carries over from the row before.
        SmearNode* c = canvas(brush(pc.brushAlpha));
        ASSERT_NE(c, nullptr);
        // Opaque blue, the same value as kBefore. It has to come before setUp because one row
        // calls drawSelf there, and a later clear would wipe that copy.
        c->clear(0, 0, 1, 1);
        pc.setUp(c);
        for (int i = 0; i < pc.stamps; ++i) c->draw(Vec2(12, 12));
        // A tolerance of 2 leaves room for 8-bit rounding, which grows when two stamps follow each
        // other.
        EXPECT_TRUE(colorNear(at(c, 10, 10), pc.expected, 2));
        // The brush covers pixels 8..15 on both axes and nothing else.
        for (const Vec2& p : {Vec2(7, 10), Vec2(16, 10), Vec2(10, 16), Vec2(20, 20)}) {
            const int x = int(p.x), y = int(p.y);
            // Outside the brush no blending takes place, so the match must be exact. Three of the
            // four points sit directly beside the covered square.
            EXPECT_TRUE(colorNear(at(c, x, y), pc.filled ? targetColor(x, y) : kBefore, 0)) << x << "," << y;
        }
    }
}

// The target stays fixed to the canvas and the brush only uncovers it. Target pixel (8, 8) must
// appear at canvas pixel (8, 8), not at a place that depends on the brush.
TEST_F(SmearNodeTest, PaintCopiesEachTargetPixelToItsOwnPlace) {
    SmearNode* c = canvas();
    ASSERT_NE(c, nullptr);
    c->draw(Vec2(12, 12));
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x) ASSERT_TRUE(colorNear(at(c, x, y), targetColor(x, y), 0)) << x << "," << y;
    // One pixel beyond each side of the stamp. The canvas was never cleared to a colour, so these
    // must still be fully transparent.
    EXPECT_EQ(at(c, 7, 12), Color4B(0, 0, 0, 0));
    EXPECT_EQ(at(c, 16, 12), Color4B(0, 0, 0, 0));
    EXPECT_EQ(at(c, 12, 16), Color4B(0, 0, 0, 0));
    EXPECT_EQ(at(c, 12, 7), Color4B(0, 0, 0, 0));
}

// Hardness belongs to erasing. A canvas at 0.2 and one left at its default must paint the same
// pixel.
TEST_F(SmearNodeTest, PaintHardnessChangesNothingWhilePainting) {
    SmearNode* soft = canvas();
    SmearNode* hard = canvas();
    soft->setPaintHardness(0.2f);
    soft->draw(Vec2(12, 12));
    hard->draw(Vec2(12, 12));
    EXPECT_EQ(at(soft, 10, 10), at(hard, 10, 10));
}

// To fill the canvas, drawSelf needs settings other than those of the erasing brush. The checks
// below make sure that none of them stay behind.
TEST_F(SmearNodeTest, DrawSelfCopiesTheWholeTargetAndRestoresBrushTypeHardnessAndBlend) {
    engine::Sprite* b = brush(255);
    SmearNode* c = canvas(b);
    engine::Texture2D* brushTexture = c->getPaint()->getTexture();
    c->setPaintType(SmearNode::ERASE);
    c->setPaintHardness(0.5f);
    c->drawSelf();
    // Walks from one corner to the opposite one in steps of 5: (0, 31), (5, 26) and so on to (30,
    // 1).
    for (int i = 0; i < kSide; i += 5)
        EXPECT_TRUE(colorNear(at(c, i, kSide - 1 - i), targetColor(i, kSide - 1 - i), 0)) << i;
    // The very same texture object has to be back, not just one that looks alike.
    EXPECT_EQ(c->getPaint()->getTexture(), brushTexture);
    EXPECT_EQ(c->getPaintType(), SmearNode::ERASE);
    EXPECT_FLOAT_EQ(c->getPaintHardness(), 0.5f);
    // These factors drop the source colour and multiply the canvas by the source alpha, which is
    // how erasing works here.
    EXPECT_EQ(c->getPaint()->getBlendFunc(), (engine::BlendFunc{GL_ZERO, GL_SRC_ALPHA}));
    // The brush must be 8 pixels wide again. If it kept the size of the picture, the next stamp
    // would cover the whole canvas.
    EXPECT_EQ(c->getPaint()->getContentSize(), engine::Size(kBrush, kBrush));
    // Still erasing at 0.5: half of the copied pixel stays.
    c->draw(Vec2(12, 12));
    EXPECT_TRUE(colorNear(at(c, 10, 10), scaled(targetColor(10, 10), 0.5f), 2));
    EXPECT_TRUE(colorNear(at(c, 20, 20), targetColor(20, 20), 0));
}

// setAntiAliasingPaint only stores the flag. The brush keeps its blend factors until setPaintType
// is called, even if the type passed is the one already set.
TEST_F(SmearNodeTest, BlendFollowsTypeAndAntiAliasingOnlyAtTheNextSetPaintType) {
    SmearNode* c = canvas();
    EXPECT_EQ(c->getPaint()->getBlendFunc(), (engine::BlendFunc{GL_ONE, GL_ZERO}));
    c->setAntiAliasingPaint(true);
    EXPECT_TRUE(c->isAntiAliasingPaint());
    EXPECT_EQ(c->getPaint()->getBlendFunc(), (engine::BlendFunc{GL_ONE, GL_ZERO}));
    c->setPaintType(SmearNode::PAINT);
    EXPECT_EQ(c->getPaint()->getBlendFunc(), (engine::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    c->setPaintType(SmearNode::ERASE);
    EXPECT_EQ(c->getPaint()->getBlendFunc(), (engine::BlendFunc{GL_ZERO, GL_SRC_ALPHA}));
    c->setPaintType(static_cast<SmearNode::PaintType>(7));  // kept, nothing else changes
    EXPECT_EQ(c->getPaintType(), 7);
    EXPECT_EQ(c->getPaint()->getBlendFunc(), (engine::BlendFunc{GL_ZERO, GL_SRC_ALPHA}));
}

TEST_F(SmearNodeTest, OutOfRangeHardnessIsLoggedAndUsed) {
    // One assert comes from the hardness setter and one from binding the alpha value, so each call
    // below must raise its own.
    enginetest::ExpectAsserts expect(2);  // the two range checks
    SmearNode* c = canvas();
    c->setPaintHardness(1.5f);
    EXPECT_TRUE(engine::log::capturedContains("Hard value must in [0.0,1.0]"));
    // The range check does not clamp: 1.5 is stored as given.
    EXPECT_FLOAT_EQ(c->getPaintHardness(), 1.5f);
    c->bindPaintAlphaValue(-1.f);
    EXPECT_TRUE(engine::log::capturedContains("Apha value must in [0.0,1.0]"));
}

// Follows one canvas through a new picture, flat colour and back. Changing the target affects
// later stamps only, and what is on the canvas stays.
TEST_F(SmearNodeTest, TargetChangesCentreTheNewPictureAndKeepWhatIsPainted) {
    SmearNode* c = canvas();
    c->draw(Vec2(12, 12));
    const Color4B painted = at(c, 10, 10);
    engine::Texture2D* red = solidTexture(16, 16, Color4B(255, 0, 0, 255));
    c->setTarget(red);
    EXPECT_EQ(c->getTarget()->getTexture(), red);
    // The middle of the 32-pixel canvas. A smaller picture is centred there and not put in a
    // corner.
    EXPECT_EQ(c->getTarget()->getPosition(), Vec2(16, 16));
    EXPECT_EQ(at(c, 10, 10), painted);
    c->draw(Vec2(16, 16));  // the 16-pixel picture sits at 8..23
    EXPECT_TRUE(colorNear(at(c, 14, 14), Color4B(255, 0, 0, 255), 0));
    // Flat colour stays through the same texture again; a null texture changes nothing.
    c->setTarget(Color4B(0, 0, 255, 255));
    // On this class, passing the texture it already has does not end flat colour mode.
    // SmearSegment behaves differently and has its own test for that.
    c->setTarget(red);
    c->setTarget(static_cast<engine::Texture2D*>(nullptr));
    // This stamp covers 20 to 27. Pixel 24 is just outside the red picture, which ends at 23, so
    // blue there can only come from the flat colour.
    c->draw(Vec2(24, 24));
    EXPECT_TRUE(colorNear(at(c, 24, 24), Color4B(0, 0, 255, 255), 0));
    // Asked for, the picture it has comes back.
    c->useTargetPicture();
    // Pixel 14 was already red from the first stamp. If flat colour were still on, this stamp
    // would turn it blue, so the check does prove the switch.
    c->draw(Vec2(16, 16));
    EXPECT_TRUE(colorNear(at(c, 14, 14), Color4B(255, 0, 0, 255), 0));
}

// Spacing is brush side times scale divided by 4, raised to 1 when it is smaller. A 64-pixel brush
// at scale 0.5 gives 8, so a stroke of 32 is stamped at 0, 8, 16 and 24.
TEST_F(SmearNodeTest, StrokeSpacingIsAQuarterOfTheScaledBrushAndAtLeastOne) {
    struct Case {
        int brushSide;
        float scale;
        float length;
        std::vector<float> xs;
    };
    // The last row has a mirrored brush. Its spacing works out as -0.5, which must also be raised
    // to 1 or the stroke would never move towards its end.
    const Case cases[] = {
        {64, 1.f, 32, {0, 16}},
        {64, 0.5f, 32, {0, 8, 16, 24}},
        {8, 1.f, 10, {0, 2, 4, 6, 8}},
        {2, 1.f, 5, {0, 1, 2, 3, 4}},  // 0.5 would be 0: one point instead of a hang
        {2, -1.f, 3, {0, 1, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.brushSide);
        RecordingCanvas* c = RecordingCanvas::create(targetSprite(), brush(255, k.brushSide));
        ASSERT_NE(c, nullptr);
        // Centred at (16, 16), the 32-pixel canvas has its corner on the world origin, so the
        // points passed to draw and the points recorded are the same numbers.
        c->setPosition(16, 16);
        // The scale is set on the brush sprite before the stroke, since the spacing depends on it.
        c->getPaint()->setScale(k.scale);
        c->draw(Vec2(0, 3), Vec2(k.length, 3));
        ASSERT_EQ(c->stamps.size(), k.xs.size());
        for (size_t i = 0; i < k.xs.size(); ++i) EXPECT_TRUE(c->stamps[i].fuzzyEquals(Vec2(k.xs[i], 3), 1e-4f)) << i;
    }
}

// Two strokes that share a corner must stamp the corner once. The first stops before (10, 2), and
// the second begins there.
TEST_F(SmearNodeTest, AStrokeOfThreePointsRunsFromTheFirstToJustBeforeTheLastSkippingPointsOutside) {
    RecordingCanvas* c = RecordingCanvas::create(targetSprite(), brush(255, 16));  // spacing 4
    c->setPosition(16, 16);
    const Vec2 a(2, 2), b(10, 2), d(10, 10);
    c->draw(a, b);
    c->draw(b, d);
    // With spacing 4 the first stroke gives x 2 and 6, and the second y 2 and 6. The end point
    // (10, 10) gets no stamp of its own.
    const std::vector<Vec2> expected = {Vec2(2, 2), Vec2(6, 2), Vec2(10, 2), Vec2(10, 6)};
    EXPECT_EQ(c->stamps, expected);
    c->stamps.clear();
    c->draw(Vec2(-1, 5));
    c->draw(Vec2(33, 5));
    c->draw(Vec2(32, 32));  // the edge is inside
    // A list of points is stamped as given, with nothing filled in between. The second point is
    // above the canvas and is skipped, while the first still counts.
    c->draw(std::vector<Vec2>{Vec2(0, 0), Vec2(5, 40)});
    EXPECT_EQ(c->stamps, (std::vector<Vec2>{Vec2(32, 32), Vec2(0, 0)}));
}

// The canvas is split into 5 by 5 cells of 32 / 5 = 6.4 pixels. Both (16, 16) and (17, 17) fall in
// the middle cell, so the second stamp sends no report.
TEST_F(SmearNodeTest, CoverageCountsEachOfTheTwentyFiveCellsOnce) {
    SmearNode* c = canvas();
    std::vector<float> reports;
    c->setPercentDelegate([&](float f) { reports.push_back(f); });
    c->draw(Vec2(16, 16));
    EXPECT_TRUE(reports.empty()) << "counting is off by default";
    c->setPrecentEnable(true);
    // The same point was stamped while counting was off. That stamp did not use up the cell, so
    // this one counts as the first.
    c->draw(Vec2(16, 16));
    c->draw(Vec2(17, 17));
    ASSERT_EQ(reports.size(), 1u);
    // One cell of 25 is 0.04.
    EXPECT_FLOAT_EQ(reports[0], 0.04f);
    EXPECT_EQ(c->getPrecentCount(), 1);
    EXPECT_EQ(c->getPerCellSize(), engine::Size(6.4f, 6.4f));
    c->draw(Vec2(40, 16));  // outside: neither stamped nor counted
    EXPECT_EQ(c->getPrecentCount(), 1);
}

// At x 32 the division gives column 5, one past the last. Numbered row by row, that would be the
// first cell of the next row, so the stamp has to be kept in column 4.
TEST_F(SmearNodeTest, CoverageOnTheRightEdgeStaysInItsRowAndTheTopEdgeCountsNothing) {
    SmearNode* c = canvas();
    c->setPrecentEnable(true);
    c->draw(Vec2(32, 2));  // row 0, last column
    EXPECT_EQ(c->getPrecentCount(), 1);
    // If the stamp on the right edge had spilled over, this cell would be taken already and the
    // count would stay at 1.
    c->draw(Vec2(2, 8));  // row 1, first column: a cell of its own
    EXPECT_EQ(c->getPrecentCount(), 2);
    // At y 32 the row would be 5, which does not exist. The stamp is inside the canvas but adds
    // nothing to the count.
    c->draw(Vec2(16, 32));  // the top edge
    c->draw(Vec2(32, 32));
    EXPECT_EQ(c->getPrecentCount(), 2);
    c->draw(Vec2(0, 0));
    EXPECT_EQ(c->getPrecentCount(), 3);
}

// Arming again lets cells be counted a second time while the running count goes on. The count can
// therefore pass 25, and only the reported fraction is held at 1.
TEST_F(SmearNodeTest, ReArmingKeepsTheCountAndTheFractionNeverPassesOne) {
    SmearNode* c = canvas();
    std::vector<float> reports;
    c->setPercentDelegate([&](float f) { reports.push_back(f); });
    c->setPrecentEnable(true);
    // Ten stamps in ten cells: the columns are at 3, 9.4, 15.8, 22.2 and 28.6, first in row 0 and
    // then in row 1.
    for (int i = 0; i < 10; ++i) c->draw(Vec2(3 + 6.4f * (i % 5), 3 + 6.4f * (i / 5)));
    ASSERT_EQ(c->getPrecentCount(), 10);
    c->setPercentRect(engine::Rect(0, 0, 32, 32));
    c->clearSelf();
    EXPECT_EQ(c->getPrecentCount(), 10);
    c->draw(Vec2(3, 3));
    // The cell at (3, 3) had been counted before. Being counted again makes it the eleventh.
    EXPECT_FLOAT_EQ(reports.back(), 11.f / 25.f);
    for (int i = 0; i < 25; ++i) c->draw(Vec2(3 + 6.4f * (i % 5), 3 + 6.4f * (i / 5)));
    // Of these 25 stamps the first hits a cell already taken since the re-arming, so 24 are new
    // and 11 + 24 = 35. The plain fraction would be 1.4.
    EXPECT_EQ(c->getPrecentCount(), 35);
    EXPECT_FLOAT_EQ(reports.back(), 1.f);
    for (float f : reports) EXPECT_LE(f, 1.f);
}

TEST_F(SmearNodeTest, ClearSelfMakesTheCanvasTransparentAndItsImageOpaqueWhite) {
    SmearNode* c = canvas();
    c->drawSelf();
    // Opacity and colour are moved away from their defaults so that the reset by clearSelf can be
    // seen.
    c->getSprite()->setOpacity(40);
    c->getSprite()->setColor(engine::Color3B::RED);
    c->clearSelf();
    EXPECT_EQ(c->getSprite()->getOpacity(), 255);
    EXPECT_EQ(c->getSprite()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(at(c, 16, 16), Color4B(0, 0, 0, 0));
}

// A program or uniform state shared by two canvases would let one canvas change the hardness of
// the other.
TEST_F(SmearNodeTest, TwoCanvasesHaveTheirOwnKeysProgramsAndUniforms) {
    SmearNode* a = canvas();
    SmearNode* b = canvas();
    EXPECT_NE(a->getProgramKey(), b->getProgramKey());
    // rfind with position 0 can match only at the start, so this checks that the key begins with
    // the name.
    EXPECT_EQ(a->getProgramKey().rfind("SmearShaderName", 0), 0u);
    EXPECT_NE(a->getPaint()->getGLProgram(), b->getPaint()->getGLProgram());
    for (SmearNode* c : {a, b}) {
        c->clear(0, 0, 1, 1);
        c->setPaintType(SmearNode::ERASE);
    }
    a->setPaintHardness(0.5f);
    a->draw(Vec2(12, 12));
    // Drawn after the other canvas on purpose. With shared uniforms the 0.5 would still apply here
    // and half of the blue would remain.
    b->draw(Vec2(12, 12));
    EXPECT_TRUE(colorNear(at(a, 10, 10), Color4B(0, 0, 128, 128), 2));
    EXPECT_EQ(at(b, 10, 10), Color4B(0, 0, 0, 0));
}

TEST_F(SmearNodeTest, MissingSpritesOrPicturesGiveNullWithALogLine) {
    EXPECT_EQ(SmearNode::create(nullptr, brush(255)), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("no target sprite"));
    EXPECT_EQ(SmearNode::create(targetSprite(), nullptr), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("no brush sprite"));
    // A sprite without a texture is refused just like a missing sprite.
    EXPECT_EQ(SmearNode::create(engine::Sprite::create(), brush(255)), nullptr);

    png("target.png", kSide, kSide, targetColor);
    png("brush.png", kBrush, kBrush, [](int, int) { return Color4B::WHITE; });
    {
        // This file exists but cannot be decoded, which is a different failure from a file that is
        // not there.
        std::FILE* f = std::fopen(temp.file("broken.png").c_str(), "wb");
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    // Drops the earlier lines, so the file names found below come from the calls that follow.
    engine::log::clearCaptured();
    EXPECT_EQ(SmearNode::create("missing.png", "brush.png"), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("missing.png"));
    EXPECT_EQ(SmearNode::create("target.png", "broken.png"), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("broken.png"));
    SmearNode* ok = SmearNode::create("target.png", "brush.png");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getCanvaSize(), engine::Size(kSide, kSide));
    EXPECT_EQ(ok->getPixelsWide(), kSide);
    EXPECT_FALSE(ok->hasDepth());
    EXPECT_FALSE(ok->hasStencil());

    // A brush or target that cannot be loaded changes nothing, the type included.
    ok->setPaint("missing.png", SmearNode::ERASE);
    EXPECT_EQ(ok->getPaintType(), SmearNode::PAINT);
    EXPECT_EQ(ok->getPaint()->getContentSize(), engine::Size(kBrush, kBrush));
    engine::Texture2D* target = ok->getTarget()->getTexture();
    ok->setTarget(std::string("missing.png"));
    EXPECT_EQ(ok->getTarget()->getTexture(), target);
}

TEST_F(SmearNodeTest, AProgramThatDoesNotBuildGivesNoCanvas) {
    class Broken : public SmearNode {
    public:
        // Replaces the program set-up step of init with a fragment source that does not compile.
        void initShader() override { applyProgram("Broken", "void main() { broken; }"); }
    };
    // Made with new and not autoreleased, so the test can read the result of init and has to
    // delete the object itself.
    auto* broken = new Broken();
    EXPECT_FALSE(broken->init(targetSprite(), brush(255)));
    delete broken;
    EXPECT_TRUE(engine::log::capturedContains("no program"));
}

// Each canvas puts its own program in the shared cache and has to take it out again when it is
// destroyed, or the cache would grow with each canvas.
TEST_F(SmearNodeTest, TenCanvasesMadeAndReleasedLeaveNoProgramBehind) {
    engine::GLProgramCache* cache = engine::GLProgramCache::getInstance();
    // The first canvas may add shared programs that stay. Making and releasing one before the
    // count keeps them out of the comparison.
    canvas();  // stock programs in place
    engine::AutoreleasePool::getInstance()->clear();
    const size_t before = cache->size();
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i) {
        SmearNode* c = canvas();
        ASSERT_NE(c, nullptr);
        // The key is copied while the canvas lives, because it is needed after the canvas is gone.
        keys.push_back(c->getProgramKey());
        EXPECT_NE(cache->getGLProgram(keys.back()), nullptr);
        c->draw(Vec2(12, 12));
        // Draining the pool drops the last reference, so the canvas is destroyed inside the loop
        // and not at the end of the test.
        engine::AutoreleasePool::getInstance()->clear();
    }
    EXPECT_EQ(cache->size(), before);
    for (const std::string& key : keys) EXPECT_EQ(cache->getGLProgram(key), nullptr) << key;
}

// A canvas may remove what it made itself, but not textures that merely have no user at the
// moment. This one is held by the cache alone.
TEST_F(SmearNodeTest, ACanvasGoingLeavesUnusedPreloadedTexturesAlone) {
    png("preload.png", 4, 4, [](int, int) { return Color4B::RED; });
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    ASSERT_NE(textures->addImage("preload.png"), nullptr);
    SmearNode* c = canvas();
    c->draw(Vec2(12, 12));
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_NE(textures->getTextureForKey("preload.png"), nullptr);
}

TEST_F(SmearNodeTest, CanvasTextureFilteringSwitches) {
    SmearNode* c = canvas();
    // Switching off and then on again shows both changes, whichever setting the canvas starts
    // with.
    c->disAntiAliasing();
    EXPECT_FALSE(c->getSprite()->getTexture()->isAntiAlias());
    c->antiAliasing();
    EXPECT_TRUE(c->getSprite()->getTexture()->isAntiAlias());
}
