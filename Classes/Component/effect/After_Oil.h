#pragma once
#include "Effect.h"

// Return of the oil bottle: locked, the bottle flies home upright while the normal sprite fades
// in; then every sprite shown and opaque (0.3 s).
class After_Oil : public Effect {
public:
    static After_Oil* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<After_Oil>* After_Oilgd;
};
