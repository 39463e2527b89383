// libFuzzer target: any bytes given to the armature data manager as an export file load or fail
// cleanly, and every armature they hold builds, plays each of its movements and draws.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/2d/Scene.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"

namespace {

// Where the export goes: beside copies of the demo rig's pictures, which exports name by file.
std::string g_exportPath;

// The names the file gives its armatures, read as leniently as the reader does.
std::vector<std::string> armatureNames(const uint8_t* data, size_t size) {
    std::vector<std::string> names;
    const auto root = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!root.is_object()) return names;
    auto list = root.find("armatures");
    if (list == root.end() || !list->is_array()) return names;
    for (const auto& a : *list)
        if (a.is_object())
            if (auto n = a.find("name"); n != a.end() && n->is_string()) names.push_back(n->get<std::string>());
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    fuzz::headlessDirector();
    const std::string rig = fuzz::scratchDir() + "/rig";
    std::error_code ec;
    fuzz::fs::create_directories(rig, ec);
    for (const char* picture : {"body.png", "head.png", "arm.png"})
        fuzz::fs::copy_file(fuzz::assetRoot() + "/demo/rig/" + picture, rig + "/" + picture, ec);
    g_exportPath = rig + "/fuzz.ExportJson";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratch("rig/fuzz.ExportJson", data, size);
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    engine::Director* director = fuzz::headlessDirector();
    if (manager->addArmatureFileInfo(g_exportPath)) {
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        director->step(1.f / 60.f);
        size_t made = 0;
        for (const std::string& name : armatureNames(data, size)) {
            if (name.empty() || made >= 8) continue;
            engine::AnimationData* animation = manager->getAnimationData(name);
            engine::Armature* armature = engine::Armature::create(name);
            if (!armature || !animation) continue;
            ++made;
            scene->addChild(armature);
            armature->getBoundingBox();
            const std::vector<std::string> movements = animation->getMovementNames();
            for (size_t i = 0; i < movements.size() && i < 8; ++i) {
                armature->getAnimation()->play(movements[i]);
                director->step(1.f / 24.f);
                director->step(0.5f);
                armature->getAnimation()->gotoAndPause(3);
                director->step(1.f / 24.f);
            }
            armature->getAnimation()->playWithIndex(0, 2, 1);
            director->step(0.1f);
            armature->getAnimation()->stop();
        }
        manager->removeArmatureFileInfo(g_exportPath);
    }
    fuzz::endInput();
    engine::ArmatureDataManager::destroyInstance();
    return 0;
}
