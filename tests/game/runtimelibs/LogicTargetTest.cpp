// How logics find the model and its bones.
#include "tests/support/ExpectAsserts.h"
#include "LogicTarget.h"
#include "ToolBean.h"
#include "engine/2d/Sprite.h"
#include "tests/engine/editor/ArmatureFixture.h"

// Rig fixture for the static helpers in LogicTarget, which turn a bean's target and bone name text
// into an armature and its bones. The tests call the helpers directly, without a tool or a logic,
// and judge them by what they return and by what reaches the captured log. The log keeps earlier
// messages, so in each test the quiet calls and the checks that nothing was reported come before
// the call that does report.
class LogicTargetTest : public armaturetest::ArmatureFixture {
protected:
    void SetUp() override {
        ArmatureFixture::SetUp();
        png("body.png", 40, 20, engine::Color4B(255, 0, 0, 255));
        png("arm.png", 10, 30, engine::Color4B(0, 255, 0, 255));
        png("hand.png", 6, 6, engine::Color4B(0, 0, 255, 255));
        ASSERT_TRUE(load("RigResources/duo/duo.ExportJson", armaturetest::kDuo));
    }
};

TEST_F(LogicTargetTest, TheTargetMustBeAnArmature) {
    ToolBean bean;
    EXPECT_EQ(LogicTarget::resolveArmature(nullptr, false), nullptr);
    EXPECT_EQ(LogicTarget::resolveArmature(&bean, false), nullptr);
    EXPECT_FALSE(engine::log::capturedContains(LogicTarget::kMismatch));
    bean.target = engine::Sprite::create();
    EXPECT_EQ(LogicTarget::resolveArmature(&bean, true), nullptr);
    EXPECT_TRUE(engine::log::capturedContains(LogicTarget::kMismatch));
    engine::Armature* duo = make("duo");
    ASSERT_NE(duo, nullptr);
    bean.target = duo;
    EXPECT_EQ(LogicTarget::resolveArmature(&bean, true), duo);
}

TEST_F(LogicTargetTest, BonesByNameAndBracedLists) {
    enginetest::ExpectAsserts expect(1);  // the bad bone name report
    EXPECT_EQ(LogicTarget::boneNames("{body,arm}"), (std::vector<std::string>{"body", "arm"}));
    EXPECT_EQ(LogicTarget::boneNames("body"), (std::vector<std::string>{"body"}));
    EXPECT_TRUE(LogicTarget::boneNames("").empty());
    EXPECT_EQ(LogicTarget::boneNames("{}"), (std::vector<std::string>{"{}"}));  // not a list: one name

    engine::Armature* duo = make("duo");
    ASSERT_NE(duo, nullptr);
    // The name looked up and the cell text are separate arguments. The report further down quotes
    // the whole cell, {leg,arm}, and not just the missing leg, so the message shows what the table
    // holds.
    EXPECT_EQ(LogicTarget::findBone(duo, "arm", true, "{body,arm}"), duo->getBone("arm"));
    EXPECT_EQ(LogicTarget::findBone(duo, "leg", false, "leg"), nullptr);
    EXPECT_FALSE(engine::log::capturedContains("逻辑要操作的骨骼不存在"));
    EXPECT_EQ(LogicTarget::findBone(duo, "leg", true, "{leg,arm}"), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("逻辑要操作的骨骼不存在：{leg,arm}"));
    EXPECT_EQ(LogicTarget::findBone(nullptr, "arm", false, "arm"), nullptr);

    // Starts the count from zero, so the 1 below belongs to reportBadBoneName alone.
    engine::resetAssertFailureCount();
    LogicTarget::reportBadBoneName();
    EXPECT_EQ(engine::assertFailureCount(), 1);
    EXPECT_TRUE(engine::log::capturedContains(LogicTarget::kBadBoneName));
}
