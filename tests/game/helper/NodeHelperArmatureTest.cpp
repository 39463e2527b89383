/*
 * Drives NodeHelper against a small two-bone armature and checks what it does to the bones'
 * displays, blend functions, animations and touches. The fixture writes the pictures, loads the
 * rig and builds a new armature for each test, so changes made by one test do not reach the next.
 * Most checks read the bone's current display node after a helper call. Animation and touch
 * results need more: frames have to be run, or touches sent through the Director, before there is
 * anything to see. Bad arguments are checked through the assert counter and the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeHelper.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/events/TouchInput.h"
#include "engine/editor/Skin.h"
#include "tests/engine/editor/ArmatureFixture.h"
#include "tests/support/ExpectAsserts.h"

using engine::Armature;
using engine::Bone;
using engine::Vec2;

namespace {

// The engine's two-bone "duo": body with one picture, arm with two; "wave" plays once, "walk" loops.
class NodeHelperArmatureTest : public armaturetest::ArmatureFixture {
protected:
    // The base class is set up first, because the picture, loading and building helpers come from
    // it. A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use duo
    // without a null check.
    void SetUp() override {
        ArmatureFixture::SetUp();
        png("body.png", 40, 20, engine::Color4B(255, 0, 0, 255));
        png("arm.png", 10, 30, engine::Color4B(0, 255, 0, 255));
        png("hand.png", 6, 6, engine::Color4B(0, 0, 255, 255));
        png("other.png", 12, 8, engine::Color4B(255, 255, 0, 255));
        ASSERT_TRUE(load("RigResources/duo/duo.ExportJson", armaturetest::kDuo));
        duo = make("duo");
        ASSERT_NE(duo, nullptr);
        helper = NodeHelper::getInstance();
        // Starts the counter at zero, since the tests compare it with an exact number and must not
        // count anything from the setup.
        engine::resetAssertFailureCount();
    }
    Armature* duo = nullptr;
    NodeHelper* helper = nullptr;
};

}  // namespace

TEST_F(NodeHelperArmatureTest, ASkinKeepsItsPlaceAndTakesThePictureOtherDisplaysAreReplaced) {
    Bone* body = duo->getBone("body");
    auto* skin = dynamic_cast<engine::Skin*>(body->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    helper->changeBoneSkin(duo, "body", "other.png");
    // The same object as before: only its picture and size changed, so a pointer to the skin held
    // elsewhere stays good.
    EXPECT_EQ(body->getDisplayRenderNode(), skin);
    EXPECT_EQ(skin->getContentSize(), engine::Size(12, 8));

    engine::Node* custom = engine::Node::create();
    body->addDisplay(custom, 0);
    // Makes the plain node the one on show. With no skin there to take a picture, the helper has
    // to put the given sprite in its place.
    body->changeDisplayWithIndex(0, true);
    engine::Sprite* sprite = engine::Sprite::create("hand.png");
    helper->changeBoneSkin(duo, "body", sprite);
    EXPECT_EQ(body->getDisplayRenderNode(), sprite);

    // Two bad calls follow but one assert is expected: the unknown bone is passed over silently
    // and only the null armature asserts.
    enginetest::ExpectAsserts expect(1);
    helper->changeBoneSkin(duo, "leg", "other.png");  // ignored
    helper->changeBoneSkin(nullptr, "body", "other.png");
    EXPECT_EQ(engine::assertFailureCount(), 1);
}

TEST_F(NodeHelperArmatureTest, HiddenBonesComeBackOpaqueOnDisplayZero) {
    Bone* arm = duo->getBone("arm");
    // Fetched before hiding, because the bone reports no display node while it is hidden.
    engine::Node* first = arm->getDisplayRenderNode();
    helper->hideBone(duo, "arm");
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(first->getOpacity(), 0);
    helper->showBone(duo, "arm");
    EXPECT_EQ(arm->getDisplayRenderNode(), first);
    EXPECT_EQ(first->getOpacity(), 255);

    helper->hideBone(nullptr, "arm");
    EXPECT_TRUE(engine::log::capturedContains("Armature can not be nullptr!"));
    helper->showBone(duo, "leg");  // ignored
}

TEST_F(NodeHelperArmatureTest, BlendAndScaledSkins) {
    helper->setBonesBlendFuncAlpha(duo);
    for (const auto& [name, bone] : duo->getBoneDic()) {
        EXPECT_TRUE(bone->hasBlendFunc()) << name;
        EXPECT_EQ(bone->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED) << name;
    }
    engine::Node* node = engine::Node::create();
    helper->changeSkinWithScale(duo, "body", node, 0.25f);  // body's design position is (100, 50)
    // The position moves towards the origin by the scale's share of the design position: 100 -
    // 0.25 * 100 = 75 and 50 - 0.25 * 50 = 37.5.
    EXPECT_EQ(node->getPosition(), Vec2(75, 37.5f));
    EXPECT_EQ(duo->getBone("body")->getDisplayRenderNode(), node);
}

TEST_F(NodeHelperArmatureTest, SequencesAdvanceOnCompletionAndEndQuietly) {
    // The movement names are a list closed by kSequenceEnd, which has to come last in the call.
    helper->sequenceAniamtions(duo, "wave", "walk", NodeHelper::kSequenceEnd);
    EXPECT_EQ(duo->getAnimation()->getCurrentMovementID(), "wave");
    EXPECT_TRUE(duo->getAnimation()->getMovementEventCallFunc());
    frames(5, 0.25f);  // wave (1 s) completes
    EXPECT_EQ(duo->getAnimation()->getCurrentMovementID(), "walk");
    frames(2, 0.25f);  // walk's start clears the sequence: nobody hears of its end
    EXPECT_FALSE(duo->getAnimation()->getMovementEventCallFunc());

    // A loop-complete of the movement playing does not advance.
    helper->sequenceAniamtions(duo, "walk", "wave", NodeHelper::kSequenceEnd);
    // 1.2 s of a looping movement: the sequence must wait for a real completion, so "wave" never
    // gets its turn.
    frames(4, 0.3f);
    EXPECT_EQ(duo->getAnimation()->getCurrentMovementID(), "walk");
    // The terminator counts by identity: the same text from elsewhere is a movement name.
    const std::string copy = NodeHelper::kSequenceEnd;
    // The copy has the same text at another address, so it is played as the second movement once
    // "wave" is over (5 * 0.25 = 1.25 s), and the log then mentions that name.
    helper->sequenceAniamtions(duo, "wave", copy.c_str(), NodeHelper::kSequenceEnd);
    frames(5, 0.25f);
    EXPECT_TRUE(engine::log::capturedContains("SequenceEnd"));
}

TEST_F(NodeHelperArmatureTest, BoneProxiesTakeTouchesAtTheDisplay) {
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer);
    int phases = 0;
    ASSERT_NE(helper->addBoneEvent(layer, duo, "body", [&](NodeHelper::_EventParams) { ++phases; }), nullptr);
    engine::Node* proxy = layer->getChildByName("body");
    ASSERT_NE(proxy, nullptr);
    engine::Node* picture = duo->getBone("body")->getDisplayRenderNode();
    EXPECT_EQ(proxy->getContentSize(), picture->getContentSize());
    // (20, 10) is the middle of the 40 x 20 picture. The layer is not moved or scaled, so the
    // proxy's position in it can be compared with a world point, and serve as the touch point
    // below.
    EXPECT_TRUE(armaturetest::near(proxy->getPosition(), picture->convertToWorldSpace(Vec2(20, 10))));
    engine::Director::getInstance()->getTouchInput()->touchBegan(1, proxy->getPosition());
    engine::Director::getInstance()->getTouchInput()->touchEnded(1, proxy->getPosition());
    // One call for the touch beginning and one for it ending.
    EXPECT_EQ(phases, 2);

    enginetest::ExpectAsserts expect(1);
    EXPECT_EQ(helper->addBoneEvent(layer, duo, "leg", nullptr), nullptr);
    EXPECT_EQ(engine::assertFailureCount(), 1);
    EXPECT_TRUE(engine::log::capturedContains("The Bone is nullptr"));
}
