// The banner-hiding node as the Java ads object sees it: the banner is hidden while any such node
// is on stage and made visible when the last one leaves, then shown when the home scene asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData.h"
#include "Jvm.h"
#include "NoBannerNode.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Ref.h"

namespace {

using Calls = std::vector<std::string>;
const char kHidden[] = "KLAdsManager.setBannerAdsVisibility(false)";
const char kVisible[] = "KLAdsManager.setBannerAdsVisibility(true)";
const char kShown[] = "KLAdsManager.showBannerAds(main)";

class NoBannerNodeJavaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads = jvm::makeBound(jvm::kAds);
        director->reset();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->step(0.f);
        jvm::takeCalls();
    }
    void TearDown() override {
        SingleTon<GameData>::getInstance()->setHomeBanner(false);
        director->reset();
        engine::AutoreleasePool::getInstance()->clear();
        jvm::env()->DeleteGlobalRef(ads);
    }
    jobject ads = nullptr;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(NoBannerNodeJavaTest, TwoNodesEnteringAndLeaving) {
    NoBannerNode* first = NoBannerNode::create();
    NoBannerNode* second = NoBannerNode::create();
    NoBannerNode* loose = NoBannerNode::create();
    engine::Node::create()->addChild(loose);

    scene->addChild(first);
    scene->addChild(second);
    EXPECT_EQ(jvm::takeCalls(), (Calls{kHidden, kHidden}));
    first->removeFromParent();
    EXPECT_EQ(jvm::takeCalls(), (Calls{kHidden})) << "one node still on stage";
    second->removeFromParent();
    EXPECT_EQ(jvm::takeCalls(), (Calls{kVisible})) << "home banner flag clear: no show";

    SingleTon<GameData>::getInstance()->setHomeBanner(true);
    scene->addChild(first);
    first->removeFromParent();
    EXPECT_EQ(jvm::takeCalls(), (Calls{kHidden, kVisible, kShown}));

    // A popup closing while a node is on stage keeps the banner hidden.
    scene->addChild(second);
    jvm::takeCalls();
    NoBannerNode::updateBannerVisibility();
    EXPECT_EQ(jvm::takeCalls(), (Calls{kHidden}));
}
