#pragma once
#include "ClassBootLoader.h"
#include "OperateLogic.h"

// The make-up tools' base: keeps the number of the item the player chose for the tool (1 at
// first); the make-up scene sets it with updateIndex. Its touch operations are the base's.
class Logic_MakeUp : public OperateLogic {
public:
    static Logic_MakeUp* createRuntime();
    bool init() override;

    virtual void updateIndex(long index);
    long getIndex() const { return _index; }

    static ClassBootLoader<Logic_MakeUp>* Logic_MakeUpgd;

protected:
    long _index = 1;
};
