// Editor armatures drawn: pictures where their bones put them, children sorted with the bones,
// skins whose frames change in place, custom displays and the armature's box.
#include "ArmatureFixture.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/editor/Skin.h"

using namespace engine;
using namespace armaturetest;
using enginetest::colorNear;

namespace {

const Color4B R(255, 0, 0, 255), G(0, 255, 0, 255), B(0, 0, 255, 255), W(255, 255, 255, 255), K(0, 0, 0, 255);

// Records the model-view it is drawn with; places itself, ignoring its bone.
struct Stamp : Sprite {
    static Stamp* create(const std::string& file) {
        auto* s = new Stamp();
        if (s->initWithFile(file)) {
            s->autorelease();
            return s;
        }
        delete s;
        return nullptr;
    }
    void setAdditionalTransform(const Mat4*) override {}
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override {
        drawnWith = transform;
        Sprite::draw(renderer, transform, flags);
    }
    Mat4 drawnWith;
};

}  // namespace

class TwoBonesDrawn : public ArmatureFixture {
protected:
    void SetUp() override {
        ArmatureFixture::SetUp();
        // The body: 20 x 10 red; the arm: 10 x 4 green (turned upright by the arm's quarter turn).
        png("RigResources/duo/body.png", 20, 10, R);
        png("RigResources/duo/arm.png", 10, 4, G);
        png("RigResources/duo/hand.png", 4, 4, B);
        ASSERT_TRUE(load("RigResources/duo/duo.ExportJson", kDuo));
        duo = make("duo", Vec2(300, 200));
        ASSERT_NE(duo, nullptr);
        body = duo->getBone("body");
        arm = duo->getBone("arm");
        frame();
    }
    Armature* duo = nullptr;
    Bone* body = nullptr;
    Bone* arm = nullptr;
};

TEST_F(TwoBonesDrawn, PicturesLandWhereTheirBonesPutThem) {
    // Body centred on (400, 250); arm picture centred 5 below the arm's origin (420, 260), upright.
    EXPECT_TRUE(colorNear(pixel(391, 246), R));
    EXPECT_TRUE(colorNear(pixel(409, 254), R));
    EXPECT_TRUE(colorNear(pixel(411, 250), K));
    EXPECT_TRUE(colorNear(pixel(419, 251), G));
    EXPECT_TRUE(colorNear(pixel(421, 259), G));
    EXPECT_TRUE(colorNear(pixel(423, 255), K));
    EXPECT_TRUE(colorNear(pixel(420, 261), K));

    auto* picture = dynamic_cast<Skin*>(arm->getDisplayRenderNode());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getBone(), arm);
    EXPECT_EQ(arm->getDisplayRenderNodeType(), DisplayType::SPRITE);
    EXPECT_TRUE(near(picture->convertToWorldSpace(Vec2(5, 2)), Vec2(420, 255)));  // the picture's centre

    duo->setPosition(100, 100);
    duo->setScale(0.5f);
    frame();
    EXPECT_TRUE(colorNear(pixel(150, 125), R));
    EXPECT_TRUE(colorNear(pixel(160, 127), G));
}

TEST_F(TwoBonesDrawn, ChildrenDrawInZOrderTogetherWithTheBones) {
    auto* layer = LayerColor::create(Color4B(255, 255, 255, 255), 15, 6);
    layer->setPosition(105, 52);  // in the armature's (the bones') space
    duo->addChild(layer, 1);
    frame();
    EXPECT_TRUE(colorNear(pixel(407, 253), W));  // over the body (z 0)
    EXPECT_TRUE(colorNear(pixel(415, 255), W));
    EXPECT_TRUE(colorNear(pixel(419, 255), G));  // under the arm (z 2)
    arm->setLocalZOrder(0);
    frame();
    EXPECT_TRUE(colorNear(pixel(419, 255), W));
}

TEST_F(TwoBonesDrawn, ContentSizeAndAnchorComeFromTheBonesBox) {
    // Body 90..110 x 45..55, arm 418-300..422-300 x 50..60 in the armature: 32 x 15 from (90, 45).
    EXPECT_EQ(duo->getContentSize(), Size(32, 15));
    EXPECT_TRUE(near(duo->getAnchorPoint(), Vec2(-90.f / 32, -3.f)));
    EXPECT_TRUE(duo->getBoundingBox().equals(Rect(390, 245, 32, 15)));
    duo->setAnchorPoint(Vec2(0.5f, 0.5f));  // the box's centre (106, 52.5) goes to the position
    frame();
    EXPECT_TRUE(near(duo->convertToWorldSpace(Vec2(106, 52.5f)), Vec2(300, 200)));
    EXPECT_TRUE(colorNear(pixel(294, 197), R));
    EXPECT_TRUE(duo->getBoundingBox().equals(Rect(284, 192.5f, 32, 15)));
}

TEST_F(TwoBonesDrawn, ASkinTakesANewFrameInPlaceAndAPlainSpriteSitsAtTheBone) {
    auto* skin = dynamic_cast<Skin*>(arm->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    Sprite* hand = Sprite::create("RigResources/duo/hand.png");
    skin->setSpriteFrame(hand->getSpriteFrame());
    frame();
    EXPECT_TRUE(colorNear(pixel(420, 255), B));  // 4 x 4 around the same centre
    EXPECT_TRUE(colorNear(pixel(420, 251), K));
    EXPECT_EQ(arm->getDisplayRenderNode(), skin);

    // A sprite that is no skin becomes display 0 of the body, centred on the bone.
    Sprite* plain = Sprite::create("RigResources/duo/hand.png");
    body->addDisplay(plain, 0);
    body->changeDisplayWithIndex(0, true);
    EXPECT_EQ(body->getDisplayRenderNodeType(), DisplayType::NODE);
    frame();
    EXPECT_TRUE(colorNear(pixel(400, 250), B));
    EXPECT_TRUE(colorNear(pixel(395, 250), K));

    // A skin given as a display sits where the picture it replaces sat.
    Skin* other = Skin::create("RigResources/duo/body.png");
    arm->addDisplay(other, 0);
    EXPECT_FLOAT_EQ(other->getSkinData().x, 5.f);
    EXPECT_TRUE(near(other->convertToWorldSpace(Vec2(10, 5)), Vec2(420, 255)));
}

TEST_F(TwoBonesDrawn, HiddenDisplaysAndTransparentOnesDrawNothing) {
    arm->getDisplayRenderNode()->setOpacity(0);
    body->changeDisplayWithIndex(-1, true);
    frame();
    EXPECT_TRUE(colorNear(pixel(400, 250), K));
    EXPECT_TRUE(colorNear(pixel(420, 255), K));
    arm->getDisplayRenderNode()->setOpacity(255);
    body->changeDisplayWithIndex(0, true);
    frame();
    EXPECT_TRUE(colorNear(pixel(400, 250), R));
    EXPECT_TRUE(colorNear(pixel(420, 255), G));
}

TEST_F(TwoBonesDrawn, ABoneBlendFunctionReachesEveryPictureItShows) {
    body->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(dynamic_cast<Sprite*>(body->getDisplayRenderNode())->getBlendFunc(), BlendFunc::ADDITIVE);
    Sprite* later = Sprite::create("RigResources/duo/hand.png");
    body->addDisplay(later, -1);
    body->changeDisplayWithIndex(1, true);
    EXPECT_EQ(later->getBlendFunc(), BlendFunc::ADDITIVE);
    // The arm never had one: its picture keeps the default.
    EXPECT_EQ(dynamic_cast<Sprite*>(arm->getDisplayRenderNode())->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST_F(TwoBonesDrawn, ACustomDisplayIsVisitedWithTheArmaturesModelView) {
    Stamp* stamp = Stamp::create("RigResources/duo/hand.png");
    ASSERT_NE(stamp, nullptr);
    stamp->setPosition(10, 10);
    arm->addDisplay(stamp, -1);
    arm->changeDisplayWithIndex(2, true);
    frame();
    const Mat4 expected = duo->getNodeToWorldTransform() * stamp->getNodeToParentTransform();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(stamp->drawnWith.m[i], expected.m[i], 1e-4f) << i;
    EXPECT_TRUE(colorNear(pixel(310, 210), B));
}
