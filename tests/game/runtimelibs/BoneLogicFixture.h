#pragma once
// The tool fixture with a small model: armatures loaded from exports written into the scratch
// folder, logics made by name and bound to a tool and the scene, the logic events written down,
// and a fixed random source for the node helper.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogicData.h"
#include "LogicEvents.h"
#include "NodeHelper.h"
#include "RuntimeFactory.h"
#include "ToolFixture.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"

class BoneLogicFixture : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        files = engine::FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        files->setSearchPaths({});
        NodeHelper::getInstance()->setRandomSource([] { return 7; });  // every bubble grows to 1.2
        tool = makeTool("t", engine::Vec2(20, 20), false);
        for (const char* name : {LogicEvents::kBegin, LogicEvents::kMove, LogicEvents::kDone, LogicEvents::kClick}) {
            listeners.push_back(director->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::EventCustom* e) {
                    events.push_back(std::string(name) + " " + static_cast<LogicData*>(e->getUserData())->name);
                }));
        }
    }
    void TearDown() override {
        for (auto* l : listeners) director->getEventDispatcher()->removeEventListener(l);
        logics.clear();
        NodeHelper::getInstance()->setRandomSource(nullptr);
        ToolFixture::TearDown();
        engine::ArmatureDataManager::destroyInstance();
        files->setSearchPaths(savedPaths);
    }

    void write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(temp.file(rel)).parent_path());
        std::ofstream(temp.file(rel)) << text;
    }
    // Writes and registers an export, then makes its armature on the scene at the point.
    engine::Armature* model(const std::string& name, const std::string& json, engine::Vec2 at) {
        const std::string rel = "rig/" + name + ".ExportJson";
        write(rel, json);
        if (!engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(rel)) return nullptr;
        engine::Armature* armature = engine::Armature::create(name);
        if (armature) {
            armature->setPosition(at);
            scene->addChild(armature);
        }
        return armature;
    }
    // A w x h picture coloured by the function of (column, row from the top).
    template <typename F>
    void picture(const std::string& name, int w, int h, F colourAt) {
        std::vector<engine::Color4B> px;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) px.push_back(colourAt(col, row));
        writePng(name, w, h, px);
    }

    // A new logic of the class registered under the name, bound to the tool and the container and
    // refreshed with the bean. The fixture holds it.
    template <typename T>
    T* logic(const std::string& name, engine::Node* container = nullptr) {
        T* made = RuntimeFactory::getInstance()->getRuntimeByName<T>(name);
        if (!made) return nullptr;
        logics.push_back(made);
        made->setToolAndNode(tool, container ? container : scene);
        made->setData(&bean);
        return made;
    }

    engine::FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    Tool* tool = nullptr;
    ToolBean bean;
    std::vector<engine::RefPtr<OperateLogic>> logics;
    std::vector<engine::EventListenerCustom*> listeners;
    std::vector<std::string> events;
};
