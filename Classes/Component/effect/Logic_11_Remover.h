#pragma once
#include "ClassBootLoader.h"
#include "OperateLogic.h"

// Placeholder until its base arrives: registered under its name, does what the base logic does.
class Logic_11_Remover : public OperateLogic {
public:
    static Logic_11_Remover* createRuntime();

    static ClassBootLoader<Logic_11_Remover>* Logic_11_Removergd;
};
