#include "MapScene.h"

#include "engine/2d/Scene.h"

engine::Scene* MapScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MapScene* layer = create()) scene->addChild(layer);
    return scene;
}

MapScene* MapScene::create() {
    auto* layer = new MapScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool MapScene::init() { return initWithType(2); }
