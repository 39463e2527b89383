#pragma once
#include "ClassBootLoader.h"
#include "OperateLogic.h"

// Placeholder until its base arrives: registered under its name, does what the base logic does.
class MyLogic_11 : public OperateLogic {
public:
    static MyLogic_11* createRuntime();

    static ClassBootLoader<MyLogic_11>* MyLogic_11gd;
};
