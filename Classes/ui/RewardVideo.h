#pragma once
#include <functional>

// The rewarded-video questions the prize wheel and the free store ask: whether a video of the
// placement is ready, and starting one (true when it starts). The ads facade answers unless
// hooks are set (tests, the desktop host); empty hooks give its answers back.
class RewardVideo {
public:
    struct Hooks {
        std::function<bool(const char* placement)> isAvailable;
        std::function<bool(const char* placement)> show;
    };
    static void setHooks(Hooks hooks);
    static bool isAvailable(const char* placement);
    static bool show(const char* placement);
};
