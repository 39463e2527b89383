#pragma once
// A small skeleton made for the tests: its page picture, atlas and skeleton file, written at the
// paths the dress-up model uses.
#include <string>
#include <vector>

#include "../renderer/GLTestSupport.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace skeletontest {

inline const engine::Color4B R(255, 0, 0, 255), G(0, 255, 0, 255), B(0, 0, 255, 255), W(255, 255, 255, 255),
    K(0, 0, 0, 255), M(255, 0, 255, 255), C(0, 255, 255, 255), CLEAR(0, 0, 0, 0);

// 16 x 8 page, row 0 at the top:
//   quad    (0,0) 2x2: red | green over blue | white
//   quadrot (2,0) a 4x2 picture (red red green green / blue blue white white) turned a quarter
//           clockwise, so 2 wide and 4 high on the page
//   solid   (4,0) 4x4 magenta
//   trim    (8,0) 4x4 cyan, the middle of an 8x8 picture
inline std::vector<engine::Color4B> pagePixels() {
    std::vector<engine::Color4B> px(16 * 8, CLEAR);
    auto put = [&](int x, int y, engine::Color4B c) { px[size_t(y * 16 + x)] = c; };
    put(0, 0, R), put(1, 0, G), put(0, 1, B), put(1, 1, W);
    for (int y = 0; y < 4; ++y) {
        put(2, y, y < 2 ? B : W);
        put(3, y, y < 2 ? R : G);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) put(x, y, M);
    for (int y = 0; y < 4; ++y)
        for (int x = 8; x < 12; ++x) put(x, y, C);
    return px;
}

inline const char* kAtlas = R"(
skeleton.png
size: 16,8
format: RGBA8888
filter: Nearest,Nearest
repeat: none
quad
  rotate: false
  xy: 0, 0
  size: 2, 2
  orig: 2, 2
  offset: 0, 0
  index: -1
quadrot
  rotate: true
  xy: 2, 0
  size: 4, 2
solid
  xy: 4, 0
  size: 4, 4
trim
  xy: 8, 0
  size: 4, 4
  orig: 8, 8
  offset: 2, 2
)";

// Bones: root > body > arm (x 10, turned 90) > hand (x 10); root > side.
// Slots in draw order: top_1 (body), top_2 (side, the turned region), w (body, mesh),
// sleeve (arm, weighted mesh), hit (body, bounding box).
inline const char* kSkeleton = R"({
  "skeleton": {"width": 64, "height": 64},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root"},
    {"name": "arm", "parent": "body", "x": 10, "rotation": 90, "length": 10},
    {"name": "hand", "parent": "arm", "x": 10},
    {"name": "side", "parent": "root"}
  ],
  "slots": [
    {"name": "top_1", "bone": "body", "attachment": "top_1"},
    {"name": "top_2", "bone": "side", "attachment": "top_2", "color": "ffffff80"},
    {"name": "w", "bone": "body", "attachment": "w"},
    {"name": "sleeve", "bone": "arm", "attachment": "sleeve"},
    {"name": "hit", "bone": "body", "attachment": "hit"}
  ],
  "skins": {
    "default": {
      "top_1": {"top_1": {"path": "quad", "width": 16, "height": 16},
                "top_1_alt": {"path": "solid", "width": 8, "height": 8}},
      "top_2": {"top_2": {"path": "quadrot", "width": 16, "height": 8}},
      "w": {"w": {"type": "mesh", "path": "solid", "uvs": [0,1, 0,0, 1,0, 1,1],
                  "vertices": [-8,-8, -8,8, 8,8, 8,-8], "triangles": [0,1,2, 2,3,0], "hull": 4}},
      "sleeve": {"sleeve": {"type": "weightedmesh", "path": "trim", "uvs": [0,0, 1,0, 0.5,1],
                 "vertices": [1, 2, 0,-4, 1,   2, 2, 0,4, 0.5, 3, -10,4, 0.5,   1, 3, 5,0, 1],
                 "triangles": [0,1,2]}},
      "hit": {"hit": {"type": "boundingbox", "vertices": [-8,-8, 8,-8, 8,8, -8,8]}}
    },
    "model1": {"top_1": {"top_1": {"path": "solid", "width": 16, "height": 16}}},
    "model2": {"top_1": {"top_1": {"path": "trim", "width": 16, "height": 16},
                         "top_1_alt": {"path": "quad", "width": 8, "height": 8}}}
  },
  "animations": {
    "dress1": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}}},
    "dress2": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 90}, {"time": 1, "angle": 90}]}}},
    "jump": {"bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 10, "y": 20}]}}},
    "idle": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "turn": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}]}}},
    "grow": {"bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 3}]}}},
    "step": {"bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 1, "x": 100, "y": 0}]}}},
    "easein": {"bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": [0.42, 0, 1, 1]}, {"time": 1, "x": 100, "y": 0}]}}},
    "fade": {"slots": {"top_1": {"color": [{"time": 0, "color": "ff0000ff"}, {"time": 1, "color": "0000ff00"}]}}},
    "swap": {"slots": {"top_1": {"attachment": [{"time": 0.25, "name": "top_1_alt"}, {"time": 0.5, "name": null}]}}}
  }
})";

inline const char* kDir = "RigResources/dress";
inline const char* kJson = "RigResources/dress/skeleton.json";
inline const char* kAtlasPath = "RigResources/dress/skeleton.atlas";

// Headless view and scene; the fixture skeleton's files under the resource root.
class SkeletonTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::FileUtils* fu = engine::FileUtils::getInstance();
        fu->createDirectory(temp.file(kDir));
        writePng(std::string(kDir) + "/skeleton.png", 16, 8, pagePixels());
        fu->writeStringToFile(kAtlas, temp.file(kAtlasPath));
        fu->writeStringToFile(kSkeleton, temp.file(kJson));
        scene = runScene();
    }
    engine::SkeletonAnimation* load(float scale = 1.f) {
        return engine::SkeletonAnimation::createWithJsonFile(kJson, kAtlasPath, scale);
    }
    // Shows only the named slots (the others get alpha 0).
    static void showOnly(engine::SkeletonRenderer* node, std::initializer_list<const char*> names) {
        for (engine::spSlot& s : node->getSkeleton()->slots) {
            bool shown = false;
            for (const char* n : names) shown = shown || s.data->name == n;
            s.color.a = shown ? 1.f : 0.f;
        }
    }
    engine::Scene* scene = nullptr;
};

}  // namespace skeletontest
