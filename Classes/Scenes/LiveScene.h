#pragma once
#include "ScenePlaceholder.h"

// The live concert; a placeholder until the scene itself is built.
class LiveScene : public ScenePlaceholder {
public:
    // A scene holding a new LiveScene layer as its only child.
    static engine::Scene* createScene();
    static LiveScene* create();
    bool init() override;

protected:
    LiveScene() = default;
};
