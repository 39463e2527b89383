#pragma once
#include <string>

#include "engine/2d/Scene.h"

namespace engine {
class Texture2D;
}

// The scene that hosts a loading page. When its entering transition has finished it drops the
// textures nothing holds any more and starts the scene manager's preload of the next scene.
class LoadingScene : public engine::Scene {
public:
    static LoadingScene* create();
    // Marks the loading complete: a scene that preloads nothing of its own is ready at once.
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Adds the layer unless it already has a parent.
    virtual void addLoadingLayer(engine::Node* layer);
    // A preload of this scene's own: the loading stays incomplete until every path asked here
    // has arrived (loaded or failed).
    virtual void loadRes(const std::string& path);

protected:
    LoadingScene() = default;
    void loadCallback(engine::Texture2D* texture);

    int _requested = 0;
    int _arrived = 0;
    bool _started = false;
};
