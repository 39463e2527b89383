/*
 * Prepares everything a clothes test needs before its body runs. SetUp opens the view, starts log
 * capture, then writes the rig descriptions below and their pictures into the temporary root.
 * armature() and skeleton() build models from those files and add them to the running scene.
 * fileOf goes the other way and turns a texture back into the relative path it was written under.
 * TearDown clears the shared singletons, so that no model, index or path setting reaches the next
 * test.
 */
#pragma once
// A headless view with a running scene, a temporary asset root, and the fixture models: an
// armature and a skeleton whose parts are named after clothing types ("top_1", "top_2", a gap
// between "shoe_1" and "shoe_3"), every part first showing the picture "base.png".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../../engine/renderer/GLTestSupport.h"
#include "GameData.h"
#include "SpineUtils.h"
#include "engine/base/Log.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/renderer/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace modeltest {

// The name "model" is the key that armature() passes to Armature::create. Each bone has a single
// display, so any other picture a test sees must have come from changing clothes.
inline const char* kArmatureExport = R"({
  "armatures": [{
    "name": "model",
    "bones": [
      {"name": "top_1", "displays": [{"image": "base.png"}]},
      {"name": "top_2", "displays": [{"image": "base.png"}]},
      {"name": "shoe_1", "displays": [{"image": "base.png"}]},
      {"name": "shoe_3", "displays": [{"image": "base.png"}]}
    ]
  }]
})";

// Page 1: "base" (a 16 x 16 picture) and "side" next to it. Page 2 declares 1024 x 1024 pixels
// (its picture is small; only the declared size counts for coordinates): "wide", 100 x 50 at
// (24, 40), and "turned", the same size stored turned on the page.
inline const char* kAtlas =
    "page1.png\n"
    "size: 64, 64\n"
    "format: RGBA8888\n"
    "filter: Linear, Linear\n"
    "repeat: none\n"
    "base\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "  size: 16, 16\n"
    "side\n"
    "  rotate: false\n"
    "  xy: 16, 0\n"
    "  size: 16, 16\n"
    "\n"
    "page2.png\n"
    "size: 1024, 1024\n"
    "format: RGBA8888\n"
    "filter: Linear, Linear\n"
    "repeat: none\n"
    "wide\n"
    "  rotate: false\n"
    "  xy: 24, 40\n"
    "  size: 100, 50\n"
    "turned\n"
    "  rotate: true\n"
    "  xy: 200, 300\n"
    "  size: 100, 50\n";

// A square mesh (corners bottom-left, bottom-right, top-right, top-left in region coordinates).
#define BS_QUAD_MESH(kind, region) \
    "{\"type\": \"" kind "\", \"path\": \"" region "\", \"uvs\": [0, 1, 1, 1, 1, 0, 0, 0], \"triangles\": [0, 1, 2, 2, 3, 0]"

// An attachment's "path" picks the atlas region, so top_1 shows "side" in the default skin and
// "base" in "blue". "empty" has no attachment and "box" has no picture, for code that must cope
// with either. BS_QUAD_MESH leaves its object open, and the text after it adds the vertices and
// the closing brace. Weighted vertices take five numbers each: 1, 0, 10, 0, 1 means one bone, bone
// 0, position (10, 0), weight 1. The four groups give the same corners as the plain meshes.
inline const char* kSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [
    {"name": "top_1", "bone": "root", "attachment": "top_1"},
    {"name": "top_2", "bone": "root", "attachment": "top_2"},
    {"name": "shoe_1", "bone": "root", "attachment": "shoe_1"},
    {"name": "shoe_3", "bone": "root", "attachment": "shoe_3"},
    {"name": "guitar_1", "bone": "root", "attachment": "guitar_1"},
    {"name": "empty", "bone": "root"},
    {"name": "box", "bone": "root", "attachment": "box"},
    {"name": "mesh", "bone": "root", "attachment": "mesh"},
    {"name": "turnedmesh", "bone": "root", "attachment": "turnedmesh"},
    {"name": "weighted", "bone": "root", "attachment": "weighted"}
  ],
  "skins": {
    "default": {
      "top_1": {"top_1": {"path": "side"}},
      "top_2": {"top_2": {"path": "base"}},
      "shoe_1": {"shoe_1": {"path": "base"}},
      "shoe_3": {"shoe_3": {"path": "base"}},
      "guitar_1": {"guitar_1": {"path": "base"}},
      "box": {"box": {"type": "boundingbox", "vertices": [0, 0, 10, 0, 10, 10]}},
      "mesh": {"mesh": )" BS_QUAD_MESH("mesh", "wide") R"(, "vertices": [0, 0, 10, 0, 10, 10, 0, 10]}},
      "turnedmesh": {"turnedmesh": )" BS_QUAD_MESH("mesh", "turned") R"(, "vertices": [0, 0, 10, 0, 10, 10, 0, 10]}},
      "weighted": {"weighted": )" BS_QUAD_MESH("weightedmesh", "wide") R"(,
        "vertices": [1, 0, 0, 0, 1, 1, 0, 10, 0, 1, 1, 0, 10, 10, 1, 1, 0, 0, 10, 1]}}
    },
    "blue": {
      "top_1": {"top_1": {"path": "base"}}
    }
  }
})";

class ModelFixture : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUpView(64, 64);
        // A fatal failure here ends SetUp and skips the test body, so no test runs without a view.
        ASSERT_NE(view.get(), nullptr);
        files = engine::FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        // With no search paths set, paths left by other code cannot supply a different file of the
        // same name.
        files->setSearchPaths({});
        scene = runScene();
        engine::log::setEcho(false);
        engine::log::startCapture();
        // Discards messages from earlier tests, so that capturedContains can only find what this
        // test logged.
        engine::log::clearCaptured();

        picture("RigResources/model/base.png", 16, 16);
        write("RigResources/model/model.ExportJson", kArmatureExport);
        // Registration reads the file, so it has to follow the write above. The skeleton's files
        // only need to exist by the time skeleton() is called.
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("RigResources/model/model.ExportJson"));
        // The size matches the 64 x 64 that the atlas declares for this page.
        picture("RigResources/body/page1.png", 64, 64);
        picture("RigResources/body/page2.png", 8, 8);
        write("RigResources/body/skeleton.atlas", kAtlas);
        write("RigResources/body/skeleton.json", kSkeleton);
    }
    void TearDown() override {
        engine::log::stopCapture();
        engine::log::setEcho(true);
        // GameData may still hold a reference to a dress model, so it lets go before the director
        // and the view are taken down.
        SingleTon<GameData>::getInstance()->shutdown();
        SingleTon<GameData>::getInstance()->clearIndexData();
        SpineUtils::clearDisplayTexs();
        // The scene with its armatures goes before the armature data they were built from.
        director->reset();
        engine::ArmatureDataManager::destroyInstance();
        files->setSearchPaths(savedPaths);
        SceneTest::TearDown();
    }

    void write(const std::string& rel, const std::string& text) {
        // An ofstream does not create missing folders, so the parent directories have to exist
        // before the file is opened.
        std::filesystem::create_directories((std::filesystem::path(temp.path()) / rel).parent_path());
        std::ofstream(std::filesystem::path(temp.path()) / rel) << text;
    }
    void picture(const std::string& rel, int w, int h, const engine::Color4B& c = engine::Color4B(200, 40, 40, 255)) {
        std::filesystem::create_directories((std::filesystem::path(temp.path()) / rel).parent_path());
        // The cast comes before the multiplication, so the pixel count is computed as size_t and
        // not as int.
        writePng(rel, w, h, std::vector<engine::Color4B>(static_cast<size_t>(w) * h, c));
    }
    engine::Armature* armature() {
        engine::Armature* a = engine::Armature::create("model");
        // The scene takes the model as a child and keeps it alive; the caller gets a plain
        // pointer, or null if creation failed. Calling this again adds another model beside the
        // first.
        if (a) scene->addChild(a);
        return a;
    }
    engine::SkeletonAnimation* skeleton() {
        engine::SkeletonAnimation* s =
            engine::SkeletonAnimation::createWithJsonFile("RigResources/body/skeleton.json", "RigResources/body/skeleton.atlas");
        if (s) scene->addChild(s);
        return s;
    }
    // The picture file a texture was loaded from, relative to the asset root ("" for none).
    std::string fileOf(const engine::Texture2D* texture) const {
        if (!texture) return "";
        const std::string& path = texture->getPath();
        // The slash at the end keeps a sibling folder from matching: with root "/tmp/a", the path
        // "/tmp/ab/x.png" is returned whole, while "/tmp/a/ui/x.png" becomes "ui/x.png".
        const std::string root = temp.path() + "/";
        return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
    }

    engine::FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    // Set by SetUp from runScene; the models built above become its children.
    engine::Scene* scene = nullptr;
};

}  // namespace modeltest
