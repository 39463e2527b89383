/*
 * Checks that a static counter equals the number of NoBannerNode objects in the running scene, not
 * the number created. Nodes are added, removed, carried in by a parent and dropped with a replaced
 * scene, and the count is read after each change.
 */
#include "DataFixture.h"
#include "GameData.h"
#include "NoBannerNode.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"

namespace {

class NoBannerNodeTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        director->reset();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        // A zero-length step brings the scene on stage before a test adds nodes to it.
        director->step(0.f);
    }
    void TearDown() override {
        director->reset();
        DataFixture::TearDown();
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(NoBannerNodeTest, CountFollowsNodesOnStage) {
    // The counter is static and shared by all tests, so this start value relies on earlier nodes
    // having left the stage.
    ASSERT_EQ(NoBannerNode::_iBannerCount, 0);
    NoBannerNode* loose = NoBannerNode::create();
    ASSERT_NE(loose, nullptr);
    engine::Node* holder = engine::Node::create();
    holder->addChild(loose);
    EXPECT_EQ(NoBannerNode::_iBannerCount, 0) << "not in the running scene graph";

    NoBannerNode* first = NoBannerNode::create();
    NoBannerNode* second = NoBannerNode::create();
    scene->addChild(first);
    scene->addChild(second);
    EXPECT_EQ(NoBannerNode::_iBannerCount, 2);
    first->removeFromParent();
    EXPECT_EQ(NoBannerNode::_iBannerCount, 1);
    second->removeFromParent();
    EXPECT_EQ(NoBannerNode::_iBannerCount, 0);

    // A subtree carrying one enters and leaves with it; a replaced scene takes its node along.
    scene->addChild(holder);
    EXPECT_EQ(NoBannerNode::_iBannerCount, 1);
    director->replaceScene(engine::Scene::create());
    // The replacement is checked after a step, by which time the old scene has left with its node.
    director->step(0.f);
    EXPECT_EQ(NoBannerNode::_iBannerCount, 0);
}
