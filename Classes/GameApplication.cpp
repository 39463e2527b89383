#include "GameApplication.h"

#include "SceneManager.h"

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

void GameApplication::applicationWillEnterForeground() {
    LaunchDelegate::applicationWillEnterForeground();
    // A full-screen ad covered the game while it was away: a loading page waiting on it goes on.
    SceneManager::getInstance()->onEnterForeground();
}

engine::Size GameApplication::initDesignSize() { return kDesignSize; }

bool GameApplication::isEnableHDDisplay() { return false; }
