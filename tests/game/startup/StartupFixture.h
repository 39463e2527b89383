#pragma once
// A headless view with the director on it, a temporary asset root and writable directory, a
// fresh user-default store, a manual clock, recorded audio and quiet logs.
#include <fstream>
#include <string>

#include "RigResolution.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/engine/renderer/GLTestSupport.h"

// The geometry globals as they are before any launch.
inline void resetRigGeometry() {
    rigFramework::RESOLUTION_TYPE = 0;
    rigFramework::DESIGN_SIZE = engine::Size::ZERO;
    rigFramework::DESIGN_SCALE = 0.f;
    rigFramework::BAC_SCALE = 0.f;
    rigFramework::SCREEN_SIZE = engine::Size::ZERO;
    rigFramework::DESIGN_OFFSET = engine::Size::ZERO;
}

class StartupFixture : public enginetest::SceneTest {
protected:
    void SetUpView(int width, int height) {
        enginetest::SceneTest::SetUpView(width, height);
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::Clock::install(&clock);
        engine::SimpleAudioEngine::useBackend(engine::AudioBackendKind::Recording);
        engine::log::setEcho(false);
        engine::log::startCapture();
        resetRigGeometry();
    }
    void SetUp() override { SetUpView(320, 480); }
    void TearDown() override {
        enginetest::SceneTest::TearDown();
        engine::SimpleAudioEngine::end();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::Clock::install(nullptr);
        engine::log::stopCapture();
        engine::log::clearCaptured();
        engine::log::setEcho(true);
        resetRigGeometry();
    }
    // A text file under the asset root.
    void writeText(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(temp.path()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A w x h picture of one colour under the asset root.
    void writeSolidPng(const std::string& rel, int w, int h, const engine::Color4B& c) {
        std::filesystem::create_directories((std::filesystem::path(temp.path()) / rel).parent_path());
        writePng(rel, w, h, std::vector<engine::Color4B>(size_t(w) * h, c));
    }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) director->step(dt);
    }

    engine::ManualClock clock;
};
