#include "GuitarDiyScene.h"

#include "engine/2d/Scene.h"

engine::Scene* GuitarDiyScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (GuitarDiyScene* layer = create()) scene->addChild(layer);
    return scene;
}

GuitarDiyScene* GuitarDiyScene::create() {
    auto* layer = new GuitarDiyScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GuitarDiyScene::init() { return initWithType(6); }
