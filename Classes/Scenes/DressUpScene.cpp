#include "DressUpScene.h"

#include "engine/2d/Scene.h"

engine::Scene* DressUpScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (DressUpScene* layer = create()) scene->addChild(layer);
    return scene;
}

DressUpScene* DressUpScene::create() {
    auto* layer = new DressUpScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool DressUpScene::init() { return initWithType(4); }
