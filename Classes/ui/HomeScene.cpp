#include "HomeScene.h"

#include "engine/2d/Scene.h"

engine::Scene* HomeScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (HomeScene* layer = create()) scene->addChild(layer);
    return scene;
}

HomeScene* HomeScene::create() {
    auto* layer = new HomeScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HomeScene::init() { return initWithType(1); }
