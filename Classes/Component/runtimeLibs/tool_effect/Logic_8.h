#pragma once
#include <cstdint>

#include "OperateLogic_rect.h"

// Rubbing: every 42nd move over the rectangles fades the bone under the tool one step (51 of
// opacity) with a "logic_done" of its name and a burst of the bean's particle, down to 0. One
// counter serves all rectangles. The tool's own particle stays where the press put it.
class Logic_8 : public OperateLogic_rect {
public:
    static constexpr int32_t kRubsPerStep = 40;  // a step when the count before the move is above
    static constexpr int kFadeStep = 51;

    static Logic_8* createRuntime();
    bool init() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    int32_t getRubCounter() const { return _rubCounter; }

    static ClassBootLoader<Logic_8>* Logic_8gd;

protected:
    int32_t _rubsPerStep = kRubsPerStep;  // a faster rubbing tool sets its own

private:
    void burstAt(const engine::Vec2& point);

    int32_t _rubCounter = 0;
};
