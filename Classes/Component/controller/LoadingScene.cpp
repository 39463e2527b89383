#include "LoadingScene.h"

#include "SceneManager.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/TextureCache.h"
#include "engine/text/FontAtlas.h"

LoadingScene* LoadingScene::create() {
    auto* scene = new LoadingScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool LoadingScene::init() {
    if (!engine::Scene::init()) return false;
    SceneManager::getInstance()->loadingComplete();
    return true;
}

void LoadingScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // The glyph pages of fonts no label shows any more go with the textures: each holds a face
    // and pages of a megabyte in GL.
    engine::FontAtlasCache::removeUnused();
    SceneManager::getInstance()->asynLoadRes(nullptr);
}

void LoadingScene::addLoadingLayer(engine::Node* layer) {
    if (layer && !layer->getParent()) addChild(layer);
}

void LoadingScene::loadRes(const std::string& path) {
    if (!_started) {
        _started = true;
        SceneManager::getInstance()->resLoading();
    }
    ++_requested;
    engine::RefPtr<LoadingScene> self(this);  // an arrival may come after the scene has gone
    SceneManager::getInstance()->loadTexture(path, [self](engine::Texture2D* texture) { self->loadCallback(texture); });
}

void LoadingScene::loadCallback(engine::Texture2D*) {
    ++_arrived;
    if (_requested <= _arrived) SceneManager::getInstance()->loadingComplete();
}
