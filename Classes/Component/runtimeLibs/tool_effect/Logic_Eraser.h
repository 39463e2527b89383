#pragma once
#include "ClassBootLoader.h"
#include "Logic_11.h"

// A Logic_11 that first gives each listed bone something to wipe away: a bone that shows no
// canvas gets one holding the whole target picture. A plain bone name is the one bone. Its touch
// operations are Logic_11's, whose press takes only canvases the pending bones show by then.
class Logic_Eraser : public Logic_11 {
public:
    static Logic_Eraser* createRuntime();
    bool init() override;
    void dataRefresh() override;

    // Takes or makes the canvas of each pending bone, last to first; a missing bone stays
    // pending.
    void addScibbleNodeByName();

    static ClassBootLoader<Logic_Eraser>* Logic_Erasergd;
};
