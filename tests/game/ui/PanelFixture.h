#pragma once
// The map's popups (to-do list, level reached, band ranking) on the 640 x 960 headless view: their
// shipped layouts and pictures copied from the built asset tree into the temporary one, so each
// test writes only the tables (or a broken layout) it is about, and a fresh router.
#include <filesystem>
#include <string>

#include "CFLayer.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "UiFixture.h"
#include "engine/2d/Sprite.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"

class PanelFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"ui/", "res/"});
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::MAP);
        SceneEnter::getInstance()->setCounter(0);
    }
    void TearDown() override {
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::HOME);
        SceneEnter::getInstance()->setCounter(0);
        UiFixture::TearDown();
    }
    // A file or folder of the built asset tree, copied to the same place in the temporary one.
    void shipped(const std::string& rel) {
        const std::filesystem::path from = std::filesystem::path(BS_ASSET_TREE) / rel;
        const std::filesystem::path to = std::filesystem::path(temp.path()) / rel;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy(from, to,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // The frame as drawn; kept under $BS_PANEL_SHOTS/<name>.png when that is set (to look at it).
    engine::RefPtr<engine::Image> screenshot(const std::string& name) {
        engine::RefPtr<engine::Image> shot;
        director->requestScreenshot([&](engine::Image* image) { shot = image; });
        frame();
        if (shot)
            if (const char* dir = std::getenv("BS_PANEL_SHOTS")) shot->saveToFile(std::string(dir) + "/" + name + ".png", false);
        return shot;
    }
    // A pixel of the screenshot, in screen points from the bottom left.
    static engine::Color4B at(engine::Image* shot, int x, int y) { return shot->getPixel(x, shot->getHeight() - 1 - y); }
    engine::Node* find(engine::Node* root, const std::string& path) {
        engine::Node* node = root;
        size_t start = 0;
        while (node && start <= path.size()) {
            const size_t slash = path.find('/', start);
            node = node->seekByName(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return node;
    }
    engine::Texture2D* texture(const std::string& path) {
        return engine::TextureCache::getInstance()->addImage(path);
    }
};

// A layer beneath the popups that counts the back keys it is offered.
class BackLayer : public CFLayer {
public:
    static BackLayer* create() {
        auto* layer = new BackLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};
