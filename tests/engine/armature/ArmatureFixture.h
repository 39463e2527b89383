#pragma once
// Test support: a temporary asset folder, a running scene and the two-bone fixture armature.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
// (looping, 4 frames) moves the body 40 to the right and back.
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
       "bones": {"body": [{"frame": 0}, {"frame": 2, "x": 40}, {"frame": 4}]}}
    ]
  }]
})";

class ArmatureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = fs::temp_directory_path() / ("armature_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::create_directories(dir);
        files = engine::FileUtils::getInstance();
        savedRoot = files->getResourceRoot();
        savedPaths = files->getSearchPaths();
        files->setResourceRoot(dir.string());
        files->setSearchPaths({});
        director = engine::Director::getInstance();
        director->reset();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->step(0.f);
        engine::log::setEcho(false);
        engine::log::startCapture();
        engine::log::clearCaptured();
    }
    void TearDown() override {
        engine::log::stopCapture();
        engine::log::setEcho(true);
        director->reset();
        engine::ArmatureDataManager::destroyInstance();
        files->setResourceRoot(savedRoot);
        files->setSearchPaths(savedPaths);
        fs::remove_all(dir);
    }

    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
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
    std::string savedRoot;
    std::vector<std::string> savedPaths;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

inline ::testing::AssertionResult near(const engine::Vec2& actual, const engine::Vec2& expected, float eps = 1e-3f) {
    if (actual.fuzzyEquals(expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

}  // namespace armaturetest
