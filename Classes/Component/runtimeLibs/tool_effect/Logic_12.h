#pragma once
#include "ClassBootLoader.h"
#include "Logic_10.h"

// Behaves exactly as Logic_10; the make-up scene tells its tools apart by the class.
class Logic_12 : public Logic_10 {
public:
    static Logic_12* createRuntime();
    bool init() override;

    static ClassBootLoader<Logic_12>* Logic_12gd;
};
