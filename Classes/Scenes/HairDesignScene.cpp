#include "HairDesignScene.h"

#include "engine/2d/Scene.h"

engine::Scene* HairDesignScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (HairDesignScene* layer = create()) scene->addChild(layer);
    return scene;
}

HairDesignScene* HairDesignScene::create() {
    auto* layer = new HairDesignScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HairDesignScene::init() { return initWithType(8); }
