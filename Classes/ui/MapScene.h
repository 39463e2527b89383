#pragma once
#include "ScenePlaceholder.h"

// The map hub; a placeholder until the scene itself is built.
class MapScene : public ScenePlaceholder {
public:
    // A scene holding a new MapScene layer as its only child.
    static engine::Scene* createScene();
    static MapScene* create();
    bool init() override;

protected:
    MapScene() = default;
};
