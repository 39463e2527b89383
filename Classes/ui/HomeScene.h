#pragma once
#include "ScenePlaceholder.h"

// The home scene; a placeholder until the scene itself is built.
class HomeScene : public ScenePlaceholder {
public:
    // A scene holding a new HomeScene layer as its only child.
    static engine::Scene* createScene();
    static HomeScene* create();
    bool init() override;

protected:
    HomeScene() = default;
};
