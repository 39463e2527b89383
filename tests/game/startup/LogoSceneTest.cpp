/*
 * Runs the logo scene frame by frame and checks when it hands over, what it draws and what it
 * leaves behind. The hand-over is a delegate call after 1.95 s, or 5 s after
 * gifLastFrameCallBack() when an animated opening has ended. Times are counted in frames of 1/60
 * s, with checks on both sides of each moment. The banner count and the texture cache are shared
 * by all scenes, so they also show whether a scene has really gone.
 */
#include <gtest/gtest.h>

#include "../gif/GifFixture.h"
#include "CacheGif.h"
#include "DefaultScene.h"
#include "QVAudioUtil.h"
#include "engine/audio/AudioBackendRecording.h"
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
    // 1.95 s are 117 frames, so the delegate must still be waiting after 116 and run in the next
    // one.
    frames(116);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(NoBannerNode::_iBannerCount, 1);
    frame();
    EXPECT_EQ(runs, 1);
    // Five more seconds on the same scene show that the delegate does not repeat.
    frames(300);
    EXPECT_EQ(runs, 1);

    director->replaceScene(engine::Scene::create());
    frame();
    EXPECT_EQ(NoBannerNode::_iBannerCount, 0);
}

TEST_F(LogoSceneTest, ReplacingItselfFromItsDelegateIsSafe) {
    engine::RefPtr<engine::Scene> next = engine::Scene::create();
    // Counted before the logo scene exists, so that the same number at the end proves its picture
    // was released.
    const size_t textures = engine::TextureCache::getInstance()->getTextureCount();
    director->runWithScene(DefaultScene::sceneWithDelegate([&] { director->replaceScene(next.get()); }));
    frame();
    EXPECT_GT(engine::TextureCache::getInstance()->getTextureCount(), textures);
    // With the frame above this makes 118: the delegate asks for the new scene in frame 117 and
    // the director switches in the one after it.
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
    // The checks sit inside type tests, so without these flags a layer lacking either child would
    // pass.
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

TEST_F(LogoSceneTest, AfterAnAnimatedOpeningASecondLogoAndAJingleHandOver) {
    gif_fixture::File file;
    file.width = file.height = 4;
    file.globalMap = gif_fixture::rampMap();
    file.frames = {gif_fixture::solid(0, 0, 4, 4, 10), gif_fixture::solid(0, 0, 4, 4, 20)};
    const std::vector<uint8_t> bytes = gif_fixture::encode(file);
    // Built from both ends of the byte vector, because GIF data contains zero bytes at which a
    // plain C string would stop.
    writeText("opening.gif", std::string(bytes.begin(), bytes.end()));
    writeText("sound/default/titlesound.mp3", "sound");
    writeSolidPng("bg/default/pavoq_logo.png", 30, 10, engine::Color4B(0, 255, 0, 255));
    QVAudioUtil::destroyInstance();

    int runs = 0;
    DefaultScene* logo = DefaultScene::createWithDelegate([&] { ++runs; });
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(logo);
    director->runWithScene(scene);
    CacheGif* gif = CacheGif::create(temp.file("opening.gif").c_str(), 1);
    ASSERT_NE(gif, nullptr);
    logo->addChild(gif);
    frames(120);  // the logo's own hand-over has run
    ASSERT_EQ(runs, 1);
    // Starts the count afresh, so that a later 1 can come only from the hand-over after the
    // opening.
    runs = 0;
    auto* rec = engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
    rec->clearCalls();

    logo->gifLastFrameCallBack(gif);
    auto jingles = [&] {
        int n = 0;
        for (const auto& c : rec->calls()) n += c.kind == engine::AudioCallKind::PlayEffect;
        return n;
    };
    // Counted from the callback, 59 + 2 frames pass the jingle at 60, and 59 + 2 + 238 = 299 stop
    // just short of the hand-over at 300.
    frames(59);
    EXPECT_EQ(jingles(), 0);
    frames(2);  // 1 s
    EXPECT_EQ(jingles(), 1);
    frames(238);  // the hand-over comes 5 s after the call
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(gif->getParent(), logo);
    // The hand-over takes the GIF off the logo, which could free it; this reference keeps the
    // pointer valid for the parent check below.
    engine::RefPtr<CacheGif> keep(gif);
    frames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gif->getParent(), nullptr);
    QVAudioUtil::destroyInstance();
}
