#pragma once
#include "LaunchDelegate.h"

// The game's application delegate: the framework's launch with the 640 x 960 design size and no
// HD display.
class GameApplication : private rigFramework::LaunchDelegate {
public:
    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    engine::Size initDesignSize() override;
    bool isEnableHDDisplay() override;
};
