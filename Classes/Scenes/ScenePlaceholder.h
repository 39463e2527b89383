#pragma once
#include <string>

#include "CFLayer.h"

namespace engine {
class Scene;
}

// Stands in for a scene that is not built yet: shows the scene's name and offers a button for
// every other scene, so that each scene change can be played. Each real scene replaces its own.
class ScenePlaceholder : public CFLayer {
public:
    // The routed scene types, as the router numbers them.
    static constexpr int kSceneTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};

    // The scene's class name ("HomeScene"); empty for an unknown type.
    static std::string sceneName(int type);
    // A new scene of that type, built by its own createScene(); null for an unknown type.
    static engine::Scene* createSceneOfType(int type);
    // Leaves for the scene of that type.
    static void enterScene(int type);

    int getSceneType() const { return _type; }

protected:
    bool initWithType(int type);

private:
    void addButton(int targetType, int row);

    int _type = 0;
};
