#pragma once
#include "ClassBootLoader.h"
#include "Logic_8.h"

// The mud scrubber: Logic_8's fading while rubbed, with a step every 17th move over the
// rectangles (one counter for all of them, kept from press to press) and rectangles widened
// 60 points to the left, 40 to the right and 50 down, where a scrubbing hand reaches past a spot.
class MyLogic_e8 : public Logic_8 {
public:
    static constexpr int32_t kFastRubsPerStep = 15;

    static MyLogic_e8* createRuntime();
    MyLogic_e8();
    bool init() override;
    void dataRefresh() override;

    static ClassBootLoader<MyLogic_e8>* MyLogic_e8gd;
};
