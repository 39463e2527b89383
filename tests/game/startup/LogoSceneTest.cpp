#include <gtest/gtest.h>

#include "DefaultScene.h"
#include "NoBannerNode.h"
#include "StartupFixture.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"

namespace {
class LogoSceneTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        writeSolidPng("ui/bg/logo.png", 64, 64, engine::Color4B(0, 0, 255, 255));
    }
};
}  // namespace

TEST_F(LogoSceneTest, DelegateRunsOnceAt1Point95SecondsAndTheBannerStaysHiddenMeanwhile) {
    int runs = 0;
    engine::Scene* scene = DefaultScene::sceneWithDelegate([&] { ++runs; });
    ASSERT_NE(scene, nullptr);
    director->runWithScene(scene);
    frames(116);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(NoBannerNode::_iBannerCount, 1);
    frame();
    EXPECT_EQ(runs, 1);
    frames(300);
    EXPECT_EQ(runs, 1);

    director->replaceScene(engine::Scene::create());
    frame();
    EXPECT_EQ(NoBannerNode::_iBannerCount, 0);
}

TEST_F(LogoSceneTest, ReplacingItselfFromItsDelegateIsSafe) {
    engine::RefPtr<engine::Scene> next = engine::Scene::create();
    const size_t textures = engine::TextureCache::getInstance()->getTextureCount();
    director->runWithScene(DefaultScene::sceneWithDelegate([&] { director->replaceScene(next.get()); }));
    frame();
    EXPECT_GT(engine::TextureCache::getInstance()->getTextureCount(), textures);
    frames(117);
    EXPECT_EQ(director->getRunningScene(), next.get());
    // The logo scene is gone; its picture went with it.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), textures);
}

TEST_F(LogoSceneTest, TheLogoStartsInvisibleAtTheCentreOfAWhiteScreen) {
    DefaultScene* layer = DefaultScene::createWithDelegate(nullptr);
    ASSERT_NE(layer, nullptr);
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre(visible.width / 2, visible.height / 2);
    bool sawWhite = false, sawLogo = false;
    for (engine::Node* child : layer->getChildren()) {
        if (auto* white = dynamic_cast<engine::LayerColor*>(child)) {
            sawWhite = true;
            EXPECT_EQ(white->getDisplayedColor4B(), engine::Color4B(255, 255, 255, 255));
            EXPECT_EQ(white->getBoundingBox(), engine::Rect(engine::Vec2::ZERO, visible));
        } else if (auto* logo = dynamic_cast<engine::Sprite*>(child)) {
            sawLogo = true;
            EXPECT_EQ(logo->getPosition(), centre);
            EXPECT_EQ(logo->getOpacity(), 0);
            EXPECT_EQ(logo->getContentSize(), engine::Size(64, 64));
        }
    }
    EXPECT_TRUE(sawWhite);
    EXPECT_TRUE(sawLogo);
}
