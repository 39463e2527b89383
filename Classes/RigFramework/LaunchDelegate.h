#pragma once
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Application.h"

namespace engine {
class GLView;
class Scene;
}

namespace rigFramework {

// What the launch sequence starts once the view, the geometry and the search paths are there,
// one call per step, in the order of the declarations. The game's own services by default;
// tests install recorders.
class LaunchServices {
public:
    virtual ~LaunchServices() = default;
    virtual void loadDefaultClothes(const std::string& path);
    virtual void loadCatalogue(const std::string& path);
    // Runs the logo scene; whenShown is run once the logo has been shown.
    virtual void runLogoScene(const std::function<void()>& whenShown);
    virtual void setAdsPrepared();
    virtual void preloadAds();
    // A rewarded video unlocks an item only until the next launch.
    virtual void relockRewardedItems();
    virtual void setBannerLayout(int layout);
    virtual void createRewardManager();
    // The scene that follows the logo.
    virtual engine::Scene* createHomeScene();
};

// The framework's application delegate: the launch sequence, the GL context attributes, the
// screen geometry and the pause and resume of the engine. The game supplies the design size and
// the HD switch.
class LaunchDelegate : public engine::Application {
public:
    static constexpr const char* kViewName = "rigGL";
    static constexpr int kBannerLayout = 167;

    LaunchDelegate();
    ~LaunchDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    virtual engine::Size initDesignSize() = 0;
    virtual bool isEnableHDDisplay() = 0;

    // Computes the geometry globals from the director's view and sets its design resolution.
    void _initialRigResolution();

    // Not owned; null goes back to the game's own services.
    static void setLaunchServices(LaunchServices* services);
    static LaunchServices* getLaunchServices();

private:
    // The view made by the launch when the host gave none; the director does not retain it.
    engine::RefPtr<engine::GLView> _ownView;
};

}  // namespace rigFramework
