#pragma once
#include <cstdint>

// Facade of the store services, owned by the item catalogue.
class QVStoreService {
public:
    // Remote switches such as "MutualPush" and "incentive_ad_2"; off without the Java side.
    bool getSwitchState(const char* name);
    bool showRatingntrance();
    void showOppoMoreGame();
    void showUserCenter();
    virtual int64_t getServerTimeLumo();
    virtual ~QVStoreService() = default;
};
