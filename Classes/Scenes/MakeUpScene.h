#pragma once
#include "ScenePlaceholder.h"

// The make-up module; a placeholder until the scene itself is built.
class MakeUpScene : public ScenePlaceholder {
public:
    // A scene holding a new MakeUpScene layer as its only child.
    static engine::Scene* createScene();
    static MakeUpScene* create();
    bool init() override;

protected:
    MakeUpScene() = default;
};
