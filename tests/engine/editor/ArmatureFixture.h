#pragma once
// Test support: a headless view, a temporary asset folder, a running scene and the two-bone
// fixture armature.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../renderer/GLTestSupport.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"

namespace armaturetest {

namespace fs = std::filesystem;

// "duo": a body at (100, 50) with one picture, and an arm under it at (20, 10) turned 90°
// clockwise, in front (z 2), with two pictures. Ten key frames a second. "wave" (once, 10
// frames) turns the arm a further 90° and switches it to its second picture at frame 5; "walk"
// (looping, 4 frames) moves the body 40 to the right and back, fading it to 51 and back.
inline const char* kDuo = R"({
  "frameRate": 10,
  "armatures": [{
    "name": "duo",
    "bones": [
      {"name": "body", "x": 100, "y": 50, "displays": [{"image": "body.png"}]},
      {"name": "arm", "parent": "body", "x": 20, "y": 10, "rotation": 90, "z": 2,
       "displays": [{"image": "arm.png", "x": 5}, {"image": "hand.png"}]}
    ],
    "movements": [
      {"name": "wave", "loop": false, "durationTo": 0,
       "bones": {"arm": [{"frame": 0}, {"frame": 5, "rotation": 45, "display": 1}, {"frame": 10, "rotation": 90, "display": 1}]}},
      {"name": "walk", "duration": 4, "loop": true, "durationTo": 2,
       "bones": {"body": [{"frame": 0}, {"frame": 2, "x": 40, "opacity": 51}, {"frame": 4}]}}
    ]
  }]
})";

class ArmatureFixture : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUpView(640, 480);
        ASSERT_NE(view.get(), nullptr);
        dir = temp.path();
        files = engine::FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        files->setSearchPaths({});
        scene = runScene();
        engine::log::setEcho(false);
        engine::log::startCapture();
        engine::log::clearCaptured();
    }
    void TearDown() override {
        engine::log::stopCapture();
        engine::log::setEcho(true);
        director->reset();
        engine::ArmatureDataManager::destroyInstance();
        files->setSearchPaths(savedPaths);
        SceneTest::TearDown();
    }

    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    // A w x h picture of one colour, folders made as needed.
    void png(const std::string& rel, int w, int h, const engine::Color4B& c) {
        fs::create_directories((dir / rel).parent_path());
        writePng(rel, w, h, std::vector<engine::Color4B>(static_cast<size_t>(w) * h, c));
    }
    // Writes and registers an export; the armature of that name is then made with make().
    bool load(const std::string& rel, const std::string& text) {
        write(rel, text);
        return engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(rel);
    }
    engine::Armature* make(const std::string& name, const engine::Vec2& at = engine::Vec2(300, 400)) {
        engine::Armature* armature = engine::Armature::create(name);
        if (armature) {
            armature->setPosition(at);
            scene->addChild(armature);
        }
        return armature;
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) director->step(dt);
    }

    fs::path dir;
    engine::FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    engine::Scene* scene = nullptr;
};

inline ::testing::AssertionResult near(const engine::Vec2& actual, const engine::Vec2& expected, float eps = 1e-3f) {
    if (actual.fuzzyEquals(expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

}  // namespace armaturetest
