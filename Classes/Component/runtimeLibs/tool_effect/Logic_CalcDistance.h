#pragma once
#include <cstdint>

#include "OperateLogic_rect.h"

// Measures the tool's travel over the rectangles: the bone under the tool fades as the distance
// grows towards the monitor distance (5000 points unless set), posting "logic_move" with the
// bean's bone-name text until it is reached; then the bone is transparent and isLogicDone is true.
// The distance is summed as a fraction, so slow strokes of short moves count in full.
class Logic_CalcDistance : public OperateLogic_rect {
public:
    static constexpr int32_t kDefaultMonitorDistance = 5000;

    static Logic_CalcDistance* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    virtual int32_t getMonitorDistance() const { return _monitorDistance; }
    virtual void setMonitorDistance(int32_t distance) { _monitorDistance = distance; }
    bool isLogicDone() const { return _distance >= static_cast<float>(_monitorDistance); }
    float getDistance() const { return _distance; }

    static ClassBootLoader<Logic_CalcDistance>* Logic_CalcDistancegd;

private:
    int32_t _monitorDistance = 0;
    float _distance = 0.f;
};
