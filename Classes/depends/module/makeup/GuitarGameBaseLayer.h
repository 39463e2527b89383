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
    // A module's first-use reward: one counted use, 2 to 5 fans flying from the point to the
    // counter (credited all the same without one), the module's to-do task finished.
    void payFirstUseReward(const std::string& module, int32_t total, const engine::Vec2& from);
    // The same without the to-do task, for a module that finishes its task elsewhere: 2 to most fans.
    void payFirstUseFans(const std::string& module, int32_t total, const engine::Vec2& from, int most = 5);

    VirtualCurrencyLayer* getFansCounter() const { return _fansCounter; }

protected:
    GuitarGameBaseLayer() = default;
    ~GuitarGameBaseLayer() override;

    // Owned by the UI layer; null until the layout has been loaded.
    VirtualCurrencyLayer* _fansCounter = nullptr;
};
