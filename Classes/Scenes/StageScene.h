#pragma once
#include "ScenePlaceholder.h"

// The stage design; a placeholder until the scene itself is built.
class StageScene : public ScenePlaceholder {
public:
    // A scene holding a new StageScene layer as its only child.
    static engine::Scene* createScene();
    static StageScene* create();
    bool init() override;

protected:
    StageScene() = default;
};
