#pragma once
#include "ScenePlaceholder.h"

// The hair salon; a placeholder until the scene itself is built.
class HairDesignScene : public ScenePlaceholder {
public:
    // A scene holding a new HairDesignScene layer as its only child.
    static engine::Scene* createScene();
    static HairDesignScene* create();
    bool init() override;

protected:
    HairDesignScene() = default;
};
