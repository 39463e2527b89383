#include "MakeUpScene.h"

#include "engine/2d/Scene.h"

engine::Scene* MakeUpScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MakeUpScene* layer = create()) scene->addChild(layer);
    return scene;
}

MakeUpScene* MakeUpScene::create() {
    auto* layer = new MakeUpScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool MakeUpScene::init() { return initWithType(3); }
