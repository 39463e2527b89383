#pragma once
#include "ScenePlaceholder.h"

// The guitar customisation module; a placeholder until the scene itself is built.
class GuitarDiyScene : public ScenePlaceholder {
public:
    // A scene holding a new GuitarDiyScene layer as its only child.
    static engine::Scene* createScene();
    static GuitarDiyScene* create();
    bool init() override;

protected:
    GuitarDiyScene() = default;
};
