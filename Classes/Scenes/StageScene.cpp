#include "StageScene.h"

#include "engine/2d/Scene.h"

engine::Scene* StageScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (StageScene* layer = create()) scene->addChild(layer);
    return scene;
}

StageScene* StageScene::create() {
    auto* layer = new StageScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool StageScene::init() { return initWithType(5); }
