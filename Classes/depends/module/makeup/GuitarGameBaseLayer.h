#pragma once
#include <string>

#include "StudioLayer.h"
#include "engine/base/Geometry.h"

class VirtualCurrencyLayer;

// Base of every module and hub screen: a layout screen that shows the player's fans above its
// layout, and counts the module's counted tool uses and progress ratio in the game data.
class GuitarGameBaseLayer : public StudioLayer {
public:
    static constexpr int kFansZOrder = 300;

    // The layout (a missing one still succeeds) and the fans counter on the UI layer at z 300.
    // A voice line of the previous screen no longer blocks this screen's first one.
    bool initWithCSBFile(const std::string& path) override;

    // One more counted use of the module; its ratio is the count over total, not clamped (a
    // count past the total gives a ratio past 1). total must be positive.
    void increaseToolUseCountByMouldeName(const std::string& module, int32_t total);
    // A module's first-use reward: one counted use, 2 to most fans flying from the point to the
    // counter (credited all the same without one), the module's to-do task finished.
    void payFirstUseReward(const std::string& module, int32_t total, const engine::Vec2& from, int most = 5);
    // The same without the to-do task, for a module that finishes its task elsewhere.
    void payFirstUseFans(const std::string& module, int32_t total, const engine::Vec2& from, int most = 5);

    VirtualCurrencyLayer* getFansCounter() const { return _fansCounter; }

protected:
    GuitarGameBaseLayer() = default;
    ~GuitarGameBaseLayer() override;

    // The map button and the back key: the map's "back" full-screen video, then the map. A map
    // button gives up the module's to-do task, named here; the back key leaves it as it is.
    void leaveToMap(const char* taskGivenUp = nullptr);
    // A finished module's way to the map: it becomes the map's latest finish when its to-do task
    // is done, and its finished flag (where it keeps one) is written and flushed at once, so an
    // app closed on the way still knows.
    void finishToMap(const std::string& module, const char* finishedKey = nullptr);

    // Owned by the UI layer; null until the layout has been loaded.
    VirtualCurrencyLayer* _fansCounter = nullptr;
};
