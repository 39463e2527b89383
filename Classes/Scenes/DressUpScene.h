#pragma once
#include "ScenePlaceholder.h"

// Dress-up on the spine model; a placeholder until the scene itself is built.
class DressUpScene : public ScenePlaceholder {
public:
    // A scene holding a new DressUpScene layer as its only child.
    static engine::Scene* createScene();
    static DressUpScene* create();
    bool init() override;

protected:
    DressUpScene() = default;
};
