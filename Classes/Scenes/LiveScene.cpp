#include "LiveScene.h"

#include "engine/2d/Scene.h"

engine::Scene* LiveScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (LiveScene* layer = create()) scene->addChild(layer);
    return scene;
}

LiveScene* LiveScene::create() {
    auto* layer = new LiveScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LiveScene::init() { return initWithType(7); }
