#pragma once
#include <string>

#include "StudioLayer.h"

namespace engine {
class Scene;
}

// Stands in for a scene that is not built yet: shows the scene's name and a button for every
// other scene, so that each scene change can be played. Each real scene replaces its own.
class ScenePlaceholder : public StudioLayer {
public:
    static constexpr const char* kLayoutFile = "res/ScenePlaceholder.csb";
    static constexpr const char* kButtonPrefix = "btn_";

    // The scene's class name ("HomeScene"); empty for an unknown type.
    static std::string sceneName(int type);
    // The type of a scene class name; 0 for an unknown name.
    static int sceneType(const std::string& name);
    // A new scene of that type, built by its own createScene(); null for an unknown type.
    static engine::Scene* createSceneOfType(int type);
    // Leaves for the scene of that type.
    static void enterScene(int type);

    int getSceneType() const { return _type; }

    // A button "btn_<scene>" leaves for that scene when released.
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;

protected:
    bool initWithType(int type);

private:
    int _type = 0;
};
