#pragma once
// The hair salon on the game's own assets at 640 x 960: the scene with its protected parts in
// reach, entered on a running scene with a manual clock, a fixed random source and helpers for
// bones, buttons and frames. Shared by the salon's scene and step tests.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../startup/StartupFixture.h"
#include "CommonUILayer.h"
#include "GameData.h"
#include "HairDesignScene.h"
#include "ModuleSettlementLayer.h"
#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "TodoManager.h"
#include "Tool.h"
#include "ToolManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/EngineThread.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Bone.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Button.h"

class OpenHairDesignScene : public HairDesignScene {
public:
    // Set up; with a table given, its tools replace those of the salon's own table.
    static OpenHairDesignScene* create(const std::string& table = "") {
        auto* layer = new OpenHairDesignScene();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        if (!table.empty()) {
            layer->_tools.clear();
            layer->loadTools(table);
        }
        return static_cast<OpenHairDesignScene*>(layer->autorelease());
    }
    using HairDesignScene::_animationFrame;
    using HairDesignScene::_currentTool;
    using HairDesignScene::_currentToolIndex;
    using HairDesignScene::_eraseList;
    using HairDesignScene::_gridPanel;
    using HairDesignScene::_iconCache;
    using HairDesignScene::_shampooCanvas;
    using HairDesignScene::_shampooCoverage;
    using HairDesignScene::_shampooHand;
    using HairDesignScene::_stepDone;
    using HairDesignScene::_tools;
    using HairDesignScene::comb1Done;
    using HairDesignScene::comb2Done;
    using HairDesignScene::comb3Done;
    using HairDesignScene::finishStep;
    using HairDesignScene::scissors1Done;
    using HairDesignScene::scissors2Done;
    using HairDesignScene::setUpArrival;
    using HairDesignScene::setUpCoverage;
};

class HairDesignFixture : public StartupFixture {
protected:
    void SetUp() override {
        SetUpView(640, 960);
        rigFramework::DESIGN_SIZE = engine::Size(640, 960);
        rigFramework::SCREEN_SIZE = engine::Size(640, 960);
        rigFramework::DESIGN_OFFSET = engine::Size::ZERO;
        engine::FileUtils::getInstance()->setResourceRoot(BS_ASSET_TREE);
        QVAudioUtil::destroyInstance();
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::MAP);
        SceneEnter::getInstance()->setCounter(1);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        // A fixed sequence: every random draw is reproducible.
        seed = 12345u;
        NodeHelper::getInstance()->setRandomSource([this] { return nextRandom(); });
        scene = runScene();
    }
    void TearDown() override {
        if (ModuleSettlementLayer::m_pModuleSettlementLayer) ModuleSettlementLayer::m_pModuleSettlementLayer = nullptr;
        director->reset();
        engine::EngineThread::clear();
        SceneManager::getInstance()->reset();
        ToolManager::getInstance()->clear(true);
        ToolManager::getInstance()->clearToolfnCall();
        NodeHelper::getInstance()->setRandomSource(nullptr);
        QVAudioUtil::destroyInstance();
        StartupFixture::TearDown();
    }

    // 0 .. RAND_MAX from a small linear congruential generator.
    int nextRandom() {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 1) % (static_cast<unsigned>(RAND_MAX) + 1u));
    }

    // Created, put on the running scene (so the first tool starts to slide in) and a frame run.
    OpenHairDesignScene* enter(const std::string& table = "") {
        OpenHairDesignScene* layer = OpenHairDesignScene::create(table);
        if (!layer) return nullptr;
        scene->addChild(layer);
        frames(1);
        return layer;
    }
    // Frames of dt until the time has passed (0.01 s frames by default).
    void advance(float seconds, float dt = 0.01f) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        frames(n, dt);
    }
    // The current tool's slide is over: registered and added.
    void waitForArrival() { advance(HairDesignScene::kToolSlideIn + 0.05f); }

    // A table of the salon's header and its first rows, under the temporary root.
    std::string shortTable(int rows) {
        std::ifstream in(std::string(BS_ASSET_TREE) + "/" + HairDesignScene::kToolTable, std::ios::binary);
        std::string line, text;
        for (int i = 0; i <= rows && std::getline(in, line); ++i) text += line + "\n";
        const std::string path = (std::filesystem::path(temp.path()) / "short.csv").string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static engine::Node* display(HairDesignScene* layer, const std::string& bone) {
        engine::Bone* b = layer->getModel() ? layer->getModel()->getBone(bone) : nullptr;
        return b ? b->getDisplayRenderNode() : nullptr;
    }
    static int opacity(HairDesignScene* layer, const std::string& bone) {
        engine::Node* d = display(layer, bone);
        return d ? d->getOpacity() : -1;
    }
    // Whether the bone's display shows that picture (its texture is the picture's).
    static bool shows(HairDesignScene* layer, const std::string& bone, const std::string& picture) {
        auto* sprite = dynamic_cast<engine::Sprite*>(display(layer, bone));
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
        return sprite && texture && sprite->getTexture() == texture;
    }
    static engine::ui::Button* button(HairDesignScene* layer, const std::string& name) {
        CommonUILayer* hud = layer->getButtonLayer();
        return hud ? hud->findViewByName<engine::ui::Button>(hud->getRootNode(), name) : nullptr;
    }
    static void press(HairDesignScene* layer, engine::Ref* sender) {
        layer->uiClick(sender, engine::ui::Widget::TouchEventType::ENDED);
    }

    engine::Scene* scene = nullptr;
    unsigned seed = 0;
};
