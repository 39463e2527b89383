#include "AchievementScene.h"

#include "engine/2d/Scene.h"

engine::Scene* AchievementScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (AchievementScene* layer = create()) scene->addChild(layer);
    return scene;
}

AchievementScene* AchievementScene::create() {
    auto* layer = new AchievementScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool AchievementScene::init() { return initWithType(9); }
