#pragma once
#include <string>
#include <utility>

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

namespace desktop {

// What the desktop program runs when the game's start-up is not linked in (or --demo asks for
// it): one scene with a sprite, two labels, a render texture canvas that touches paint on and a
// card built from a layout with its timeline.
// It exercises the same path as the game: a launch through the application base, the design
// resolution 640 x 960 with no border, touches, the back key, background and foreground.
class DemoApplication : public engine::Application {
public:
    // page: one of demoPages(); "engine" (the default) is the scene above, "tools" the tool page
    // (ToolsDemoPage.h).
    explicit DemoApplication(std::string page = "engine") : _page(std::move(page)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The scene on its own (tests use it without the application).
    static engine::Scene* createScene();

private:
    std::string _page;
};

}  // namespace desktop
