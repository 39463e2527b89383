#pragma once
#include "ScenePlaceholder.h"

// The achievement tower; a placeholder until the scene itself is built.
class AchievementScene : public ScenePlaceholder {
public:
    // A scene holding a new AchievementScene layer as its only child.
    static engine::Scene* createScene();
    static AchievementScene* create();
    bool init() override;

protected:
    AchievementScene() = default;
};
