#pragma once
#include "ClassBootLoader.h"
#include "Logic_6.h"

// The patch remover: hides the bone whose box the tool's in-use image overlaps, posting
// "logic_done" with its name on every such move (Logic_6's rule, under its own table name).
class MyLogic_e6 : public Logic_6 {
public:
    static MyLogic_e6* createRuntime();
    bool init() override;

    static ClassBootLoader<MyLogic_e6>* MyLogic_e6gd;
};
