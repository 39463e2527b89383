#pragma once
#include <functional>

#include "engine/2d/Layer.h"

namespace engine {
class Scene;
}
class GifBase;

// The logo scene: the logo fades in on white, holds, and then the delegate hands over to
// whatever the launch asked for. The banner ad stays hidden meanwhile.
class DefaultScene : public engine::Layer {
public:
    static constexpr const char* kLogoFile = "ui/bg/logo.png";
    static constexpr float kFadeInSeconds = 1.2f;
    static constexpr float kHoldSeconds = 0.75f;

    using Delegate = std::function<void()>;

    // A scene holding a new logo layer as its only child.
    static engine::Scene* sceneWithDelegate(const Delegate& delegate);
    static DefaultScene* createWithDelegate(const Delegate& delegate);
    virtual bool initWithDelegate(const Delegate& delegate);

    virtual Delegate getDelegate() const { return _delegate; }
    virtual void setDelegate(const Delegate& delegate) { _delegate = delegate; }

    void onEnter() override;
    void onExit() override;

    // The hand-over after an animated GIF: a second logo and a jingle, then the delegate, then
    // the GIF leaves its parent.
    void gifLastFrameCallBack(GifBase* gif);

    ~DefaultScene() override;

protected:
    DefaultScene();

private:
    Delegate _delegate;
};
