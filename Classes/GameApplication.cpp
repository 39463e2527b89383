#include "GameApplication.h"

namespace {
const engine::Size kDesignSize(640.f, 960.f);
}

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

bool GameApplication::applicationDidFinishLaunching() {
    LaunchDelegate::applicationDidFinishLaunching();
    return true;
}

void GameApplication::applicationDidEnterBackground() { LaunchDelegate::applicationDidEnterBackground(); }

void GameApplication::applicationWillEnterForeground() { LaunchDelegate::applicationWillEnterForeground(); }

engine::Size GameApplication::initDesignSize() { return kDesignSize; }

bool GameApplication::isEnableHDDisplay() { return false; }
