#pragma once
#include <string>

#include "ClassBootLoader.h"
#include "OperateLogic.h"
#include "engine/base/Geometry.h"

// Placeholder of the eye-mask logic: the shared eye record and its reset.
class LogicEyeMask_1 : public OperateLogic {
public:
    static LogicEyeMask_1* createRuntime();

    // Both eyes unset: empty rectangles at the origin, no bone names, no tools.
    static void resetEyeRecord();

    static ClassBootLoader<LogicEyeMask_1>* LogicEyeMask_1gd;

    // Which eye is which and which tool's mask sits on it; one record shared by every instance.
    struct EyeRecord {
        std::string _leftBoneName;
        std::string _rightBoneName;
        engine::Rect _leftBoundingBox;   // in the tool manager node's parent space
        engine::Rect _rightBoundingBox;
        Tool* _leftTool = nullptr;  // not owned
        Tool* _rightTool = nullptr;
    };
    // Made on first use, so the load-time reset never meets it unbuilt.
    static EyeRecord& eyeRecord();
};
