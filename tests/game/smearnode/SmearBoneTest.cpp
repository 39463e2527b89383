/*
 * Checks paint canvases that take over the display of an armature's bone: a stroke given in world
 * points must land on the right canvas pixels however the armature is moved, scaled or turned. The
 * fixture loads a two-bone armature, and a small placement type works out the mapping between
 * world and canvas separately, so the canvas's own transforms are compared with a second
 * calculation. Tests place the armature, draw through the canvas and read pixels back from it or
 * from a screenshot. Others cover null bones, skin offsets, clipping by a stencil and a canvas
 * that outlives its armature.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ExpectAsserts.h"
#include "SmearBone.h"
#include "SmearClippingBone.h"
#include "engine/editor/Bone.h"
#include "engine/editor/Skin.h"
#include "engine/renderer/Image.h"
#include "tests/engine/editor/ArmatureFixture.h"

using engine::Armature;
using engine::Bone;
using engine::Color4B;
using engine::Vec2;
using enginetest::colorNear;

namespace {

// "pair": a body with a 10 × 10 picture at the armature's origin, and a shirt bone under it at
// (40, 0) whose 32 × 32 picture the canvases replace (it spans armature x 24..56, y -16..16).
const char* kPair = R"({
  "frameRate": 10,
  "armatures": [{
    "name": "pair",
    "bones": [
      {"name": "body", "displays": [{"image": "body.png"}]},
      {"name": "shirt", "parent": "body", "x": 40, "displays": [{"image": "shirt.png"}]}
    ],
    "movements": [{"name": "idle", "duration": 2, "bones": {}}]
  }]
})";

// Differs from the red body and the blue shirt, so a read-back tells which picture was drawn.
// Being opaque, it has the same bytes premultiplied or straight and can be compared exactly.
const Color4B kPaint(255, 200, 0, 255);
const Vec2 kShirtCorner(24, -16);  // the canvas's bottom-left corner in the armature's space

// Engine images are reference counted, so the unique_ptr must give up its reference with release()
// and not delete the image.
struct ImageDeleter {
    void operator()(engine::Image* image) const {
        if (image) image->release();
    }
};

// Where the armature puts one of its points, worked out here by hand: clockwise turn, uniform scale.
struct Placement {
    Vec2 position;
    float scale = 1.f;
    float degrees = 0.f;
    // Turns, scales and then moves. With a 90 degree turn, scale 2 and position (100, 200), the
    // point (1, 0) turns to (0, -1) and lands at (100, 198): a positive angle is clockwise with y
    // up.
    Vec2 toWorld(const Vec2& p) const {
        const float t = engine::degreesToRadians(degrees), c = std::cos(t), s = std::sin(t);
        return position + Vec2(c * p.x + s * p.y, -s * p.x + c * p.y) * scale;
    }
    // Canvas pixel of a world point on the shirt canvas.
    Vec2 canvasPoint(const Vec2& world) const {
        const float t = engine::degreesToRadians(degrees), c = std::cos(t), s = std::sin(t);
        // Undoes toWorld in the opposite order: the move, the scale, then the turn with its sine
        // terms negated. Taking off the corner last makes the result count from the canvas's
        // bottom-left.
        const Vec2 q = (world - position) / scale;
        return Vec2(c * q.x - s * q.y, s * q.x + c * q.y) - kShirtCorner;
    }
    // For example, canvas (16, 16) is armature (40, 0), the shirt bone's own place; at position
    // (100, 200) with scale 2 and no turn that is world (180, 200).
    Vec2 worldOfCanvas(const Vec2& canvas) const { return toWorld(canvas + kShirtCorner); }
};

class SmearBoneTest : public armaturetest::ArmatureFixture {
protected:
    void SetUp() override {
        ArmatureFixture::SetUp();
        // The pictures are written before the armature is loaded, since its displays name them.
        // The paint has the shirt's 32 × 32 size, so it covers the whole canvas.
        png("body.png", 10, 10, Color4B(255, 0, 0, 255));
        png("shirt.png", 32, 32, Color4B(0, 0, 255, 255));
        png("paint.png", 32, 32, kPaint);
        png("brush.png", 8, 8, Color4B::WHITE);
        ASSERT_TRUE(load("fixture/pair.ExportJson", kPair));
        pair = make("pair", Vec2(100, 200));
        ASSERT_NE(pair, nullptr);
        shirt = pair->getBone("shirt");
        ASSERT_NE(shirt, nullptr);
        // Assertions raised while loading must not count against the test itself.
        engine::resetAssertFailureCount();
    }
    // Gives the armature the same values the Placement calculates with; a stroke check is valid
    // just when both agree.
    void place(const Placement& p) {
        pair->setPosition(p.position);
        pair->setScale(p.scale);
        pair->setRotation(p.degrees);
    }
    static Color4B at(engine::RenderTexture* rt, int x, int y) {
        std::unique_ptr<engine::Image, ImageDeleter> image(rt->newImage());
        // Image rows run from the top while canvas y runs up, so on a canvas 32 pixels high y = 10
        // reads image row 21.
        return image->getPixel(x, rt->getPixelsHigh() - 1 - y);
    }
    // Strokes the canvas row y from x0 to x1 with world points and checks the read-back: the band
    // under the stroke is painted, rows 10 pixels away are not.
    void strokeAndCheck(SmearNode* canvas, const Placement& p, float y, float x0, float x1) {
        canvas->draw(p.worldOfCanvas(Vec2(x0, y)), p.worldOfCanvas(Vec2(x1, y)));
        for (int x = int(x0); x < int(x1); ++x) {
            EXPECT_EQ(at(canvas, x, int(y)), kPaint) << "under the stroke at " << x;
            EXPECT_EQ(at(canvas, x, int(y) + 10).a, 0) << "above the stroke at " << x;
            // A stroke lower than row 10 has no row 10 pixels beneath it, so row y + 12 is read
            // instead. For y = 10 the row read is 0.
            EXPECT_EQ(at(canvas, x, int(y) - 10 < 0 ? int(y) + 12 : int(y) - 10).a, 0) << "below the stroke at " << x;
        }
    }

    // Borrowed pointers, not retained: a test that removes the armature must stop using both.
    Armature* pair = nullptr;
    Bone* shirt = nullptr;
};

}  // namespace

TEST_F(SmearBoneTest, TheCanvasBecomesTheBonesForcedDisplayAndAStrokeRightAfterLandsUnderTheFinger) {
    const Placement p{Vec2(100, 200), 2.f, 0.f};
    place(p);
    SmearBone* canvas = SmearBone::createWithBone(shirt, "paint.png", "brush.png");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(shirt->getDisplayRenderNode(), canvas);
    EXPECT_TRUE(shirt->getDisplayManager()->isForceChangeDisplay());
    EXPECT_EQ(canvas->getBone(), shirt);
    // The armature's transform of the moment; points in its space by the full inverse.
    const engine::AffineTransform& kept = canvas->getArmatureTransform();
    EXPECT_FLOAT_EQ(kept.a, 2.f);
    EXPECT_FLOAT_EQ(kept.d, 2.f);
    EXPECT_FLOAT_EQ(kept.tx, 100.f);
    EXPECT_FLOAT_EQ(kept.ty, 200.f);
    // The inverse by hand: (300 - 100) / 2 = 100 and (400 - 200) / 2 = 100.
    EXPECT_TRUE(armaturetest::near(canvas->positionInArmature(Vec2(300, 400)), Vec2(100, 100)));
    EXPECT_EQ(at(canvas, 16, 16).a, 0) << "transparent at first";
    // No frame runs between creating the canvas and this stroke, so the mapping can't depend on
    // the canvas having been visited first.
    strokeAndCheck(canvas, p, 10, 6, 26);
}

TEST_F(SmearBoneTest, StrokesFollowTheArmatureMovedScaledAndTurnedAfterTheCanvasWasMade) {
    place(Placement{Vec2(100, 200), 2.f, 0.f});
    SmearBone* canvas = SmearBone::createWithBone(shirt, "paint.png", "brush.png");
    ASSERT_NE(canvas, nullptr);
    // The canvas was made at another place, and the cases add a move, a new scale and a turn one
    // after another, so the first failing case points to the part that is not followed.
    const Placement cases[] = {
        {Vec2(150, 120), 2.f, 0.f},
        {Vec2(150, 120), 1.5f, 0.f},
        {Vec2(150, 120), 1.5f, 30.f},
        {Vec2(320, 240), 3.f, -120.f},
    };
    for (const Placement& p : cases) {
        SCOPED_TRACE(testing::Message() << p.position.x << "," << p.position.y << " x" << p.scale << " " << p.degrees);
        place(p);
        // Without this the paint of the previous case would still lie on the canvas and spoil the
        // checks for transparent pixels.
        canvas->clearSelf();
        // A point off both axes, so that a swapped axis or a turn in the wrong direction shows.
        EXPECT_TRUE(armaturetest::near(canvas->positionInArmature(p.toWorld(Vec2(7, -3))), Vec2(7, -3), 1e-3f));
        strokeAndCheck(canvas, p, 10, 6, 26);
        // An 8-pixel brush on row 10 covers rows 6 to 13, so row 14, checked here as the one below
        // the stroke, is still clear.
        strokeAndCheck(canvas, p, 24, 4, 12);
    }
}

TEST_F(SmearBoneTest, AScreenshotShowsTheBonePaintedUnderTheWorldPoints) {
    SmearBone* canvas = SmearBone::createWithBone(shirt, "paint.png", "brush.png");
    ASSERT_NE(canvas, nullptr);
    const Placement p{Vec2(200, 150), 1.5f, 30.f};
    place(p);
    frame();
    canvas->draw(p.worldOfCanvas(Vec2(4, 10)), p.worldOfCanvas(Vec2(28, 10)));
    engine::RefPtr<engine::Image> shot;
    // This call just places the request; the picture arrives during the next frame. The RefPtr
    // keeps the image after the callback has returned.
    director->requestScreenshot([&](engine::Image* image) { shot = image; });
    frame();
    ASSERT_NE(shot, nullptr);
    // Set this variable to a path to keep the picture for a look; the checks don't depend on it.
    if (const char* keep = std::getenv("BS_SMEAR_SHOT")) shot->saveToFile(keep, false);
    const int h = shot->getHeight();
    auto screen = [&](const Vec2& world) { return shot->getPixel(int(world.x), h - 1 - int(world.y)); };
    const Color4B background = screen(Vec2(5, 5));
    for (float x : {8.f, 16.f, 24.f}) {
        EXPECT_TRUE(colorNear(screen(p.worldOfCanvas(Vec2(x, 10.5f))), kPaint, 2)) << "on the stroke at " << x;
        // Matching the background shows two things: the canvas is transparent off the stroke, and
        // the shirt's blue picture is no longer drawn beneath it. The half pixel aims at a pixel's
        // centre, and the tolerance of 2 allows for blending and filtering.
        EXPECT_TRUE(colorNear(screen(p.worldOfCanvas(Vec2(x, 24.5f))), background, 2)) << "off the stroke at " << x;
    }
    EXPECT_TRUE(colorNear(screen(p.toWorld(Vec2(0, 0))), Color4B(255, 0, 0, 255), 2)) << "the other bone";
    // The display keeps its bone's place after the visit.
    EXPECT_TRUE(armaturetest::near(canvas->getPosition(), Vec2(40, 0)));
}

TEST_F(SmearBoneTest, DrawSelfFillsTheCanvasWhateverTheArmature) {
    SmearBone* canvas = SmearBone::createWithBone(shirt, "paint.png", "brush.png");
    ASSERT_NE(canvas, nullptr);
    place(Placement{Vec2(400, 100), 0.5f, 75.f});
    canvas->drawSelf();
    // The four corners and the centre must be painted; 31 is the last pixel of a 32-pixel side.
    for (const Vec2& q : {Vec2(0, 0), Vec2(31, 0), Vec2(0, 31), Vec2(31, 31), Vec2(16, 16)})
        EXPECT_EQ(at(canvas, int(q.x), int(q.y)), kPaint);
}

TEST_F(SmearBoneTest, ANullBoneIsReportedAndGivesNoCanvas) {
    enginetest::ExpectAsserts expect(1);  // the null bone given to setBone
    // Creating with a null bone logs the message without an assertion, which is why the expected
    // count is 1 and not more.
    EXPECT_EQ(SmearBone::createWithBone(nullptr, "paint.png", "brush.png"), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("Bone can't be null."));
    SmearBone* canvas = SmearBone::createWithBone(shirt, "paint.png", "brush.png");
    ASSERT_NE(canvas, nullptr);
    // The first creation logged the same text, so the log is emptied to prove that setBone reports
    // it too.
    engine::log::clearCaptured();
    canvas->setBone(nullptr);
    EXPECT_TRUE(engine::log::capturedContains("Bone can't be null."));
    // A refused null leaves the earlier bone in place.
    EXPECT_EQ(canvas->getBone(), shirt);
    EXPECT_EQ(SmearBone::createWithBone(shirt, "missing.png", "brush.png"), nullptr);
    EXPECT_EQ(SmearClippingBone::create(nullptr, "paint.png", "brush.png"), nullptr);
}

TEST_F(SmearBoneTest, SkinDataPlacesTheCanvasInsideItsBone) {
    SmearBone* canvas = SmearBone::createWithBone(shirt, "paint.png", "brush.png");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getSkinTransform(), engine::AffineTransform::IDENTITY);
    engine::BaseData data;
    data.x = 3;
    data.y = 4;
    data.scaleX = 2;
    canvas->setSkinData(data);
    EXPECT_FLOAT_EQ(canvas->getSkinData().x, 3.f);
    // The skin part is applied inside the bone's place: x is 40 + 3 = 43, y is 0 + 4 = 4, and the
    // skin's scale of 2 does not stretch the bone's own offset.
    const engine::AffineTransform& t = canvas->getNodeToParentAffineTransform();
    EXPECT_FLOAT_EQ(t.a, 2.f);
    EXPECT_FLOAT_EQ(t.tx, 43.f);
    EXPECT_FLOAT_EQ(t.ty, 4.f);
    // The armature's update hands the transform again; the canvas keeps its skin part.
    pair->updateBones();
    frame();
    EXPECT_FLOAT_EQ(canvas->getNodeToParentAffineTransform().tx, 43.f);
}

TEST_F(SmearBoneTest, UpdateTransformReadsAHalfTurnAsAHalfTurn) {
    SmearBone* canvas = SmearBone::createWithBone(shirt, "paint.png", "brush.png");
    ASSERT_NE(canvas, nullptr);
    // At 180 degrees the matrix has -1 on the diagonal and nearly 0 beside it, which is easily
    // mistaken for no turn with a mirrored scale.
    for (float degrees : {0.f, 30.f, 180.f, -150.f}) {
        SCOPED_TRACE(degrees);
        engine::AffineTransform turned = engine::AffineTransform::IDENTITY.rotate(engine::degreesToRadians(degrees));
        // Set after the rotation so that the offset itself is not turned.
        turned.tx = 7;
        turned.ty = 9;
        canvas->setNodeToParentTransform(turned);
        canvas->updateTransform();
        // Signs are dropped because the matrix and the node may count turns in opposite
        // directions, and because 180 and -180 are the same turn.
        EXPECT_NEAR(std::fabs(canvas->getRotation()), std::fabs(degrees), 1e-3f);
        EXPECT_EQ(canvas->getPosition(), Vec2(7, 9));
    }
    // A hidden canvas is collapsed to scale 0 by updateTransform.
    canvas->setVisible(false);
    canvas->updateTransform();
    EXPECT_EQ(canvas->getScaleX(), 0.f);
}

TEST_F(SmearBoneTest, TargetByBoneShowsWhatTheBoneShows) {
    Bone* body = pair->getBone("body");
    engine::Sprite* fromSkin = SmearBone::getTargetByBone(body);
    ASSERT_NE(fromSkin, nullptr);
    EXPECT_EQ(fromSkin->getTexture(), static_cast<engine::Sprite*>(body->getDisplayRenderNode())->getTexture());
    SmearBone* canvas = SmearBone::createWithBone(shirt, "paint.png", "brush.png");
    ASSERT_NE(canvas, nullptr);
    engine::Sprite* fromCanvas = SmearBone::getTargetByBone(shirt);
    ASSERT_NE(fromCanvas, nullptr);
    // For a bone showing a canvas the sprite carries the texture of the canvas's target, the
    // picture being painted in, not what has been painted so far.
    EXPECT_EQ(fromCanvas->getTexture(), canvas->getTarget()->getTexture());
    // This bone has no display at all, so there is no picture to make a sprite from.
    Bone* bare = Bone::create("bare");
    pair->addBone(bare, "body");
    EXPECT_EQ(SmearBone::getTargetByBone(bare), nullptr);
    EXPECT_EQ(SmearBone::getTargetByBone(nullptr), nullptr);
}

TEST_F(SmearBoneTest, AClippingBoneCutsStrokesByItsStencilOnTheTurnedArmature) {
    // The stencil: opaque left of canvas x 16, transparent right of it.
    std::vector<Color4B> px;
    // writePng takes rows from the top, but this stencil depends on x alone, so the row order
    // makes no difference.
    for (int row = 0; row < 32; ++row)
        for (int x = 0; x < 32; ++x) px.push_back(Color4B(255, 255, 255, x < 16 ? 255 : 0));
    writePng("stencil.png", 32, 32, px);
    SmearClippingBone* canvas = SmearClippingBone::create(shirt, "paint.png", "stencil.png");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(shirt->getDisplayRenderNode(), canvas);
    EXPECT_EQ(canvas->getPaint()->getTexture(), nullptr);
    // This canvas is created without a brush, so one must be set before the first stroke.
    canvas->setPaint("brush.png", SmearNode::PAINT);
    const Placement p{Vec2(300, 260), 1.5f, 30.f};
    place(p);
    canvas->draw(p.worldOfCanvas(Vec2(4, 10)), p.worldOfCanvas(Vec2(28, 10)));
    EXPECT_EQ(at(canvas, 8, 10), kPaint);
    // Pixels 15 and 16 lie on either side of the stencil's edge, so a shift of one pixel in the
    // stencil lookup would show.
    EXPECT_EQ(at(canvas, 15, 10), kPaint);
    EXPECT_EQ(at(canvas, 16, 10).a, 0);
    EXPECT_EQ(at(canvas, 24, 10).a, 0);
    // Inverting applies to strokes drawn from now on. Row 20 lies clear of the first stroke, so
    // its pixels come from the inverted stroke alone.
    canvas->setInverted(true);
    canvas->draw(p.worldOfCanvas(Vec2(4, 20)), p.worldOfCanvas(Vec2(28, 20)));
    EXPECT_EQ(at(canvas, 8, 20).a, 0);
    EXPECT_EQ(at(canvas, 24, 20), kPaint);
    EXPECT_EQ(canvas->getSprite()->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST_F(SmearBoneTest, ACanvasKeptAfterItsArmatureWentStillStrokesSafely) {
    // The RefPtr holds the canvas after the armature lets it go; a raw pointer could dangle here.
    engine::RefPtr<SmearBone> canvas = SmearBone::createWithBone(shirt, "paint.png", "brush.png");
    ASSERT_NE(canvas, nullptr);
    pair->removeFromParent();
    pair = nullptr;
    shirt = nullptr;
    // Two frames give the released armature time to go before the canvas is used again.
    frames(2, 1.f / 60.f);
    EXPECT_EQ(canvas->getParent(), nullptr);
    // Where this stroke lands is not checked, just that drawing works with no armature left. The
    // fill that follows covers the whole canvas, so the pixel read below is painted either way.
    canvas->draw(Vec2(0, 0), Vec2(300, 300));
    canvas->drawSelf();
    EXPECT_EQ(canvas->getBone(), nullptr);
    EXPECT_EQ(at(canvas, 16, 16), kPaint);
}
