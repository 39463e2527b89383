#pragma once
#include "Effect.h"

// Rest of the eye-mask tool: two masks side by side on the tool.
class DefaultEyeMask_1 : public Effect {
public:
    static DefaultEyeMask_1* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    // The masks' names: the tool is named after the one in play, which the eye-mask logic reads.
    static constexpr const char* kLeftMask = "LeftEyeMask";
    static constexpr const char* kRightMask = "RightEyeMask";
    static constexpr int kMaskZOrder = 10;

    static ClassBootLoader<DefaultEyeMask_1>* DefaultEyeMask_1gd;
};
