#include "LogicEyeMask_1.h"

LogicEyeMask_1* LogicEyeMask_1::createRuntime() { return makeRuntime<LogicEyeMask_1>(); }

LogicEyeMask_1::EyeRecord& LogicEyeMask_1::eyeRecord() {
    static EyeRecord record;
    return record;
}

void LogicEyeMask_1::resetEyeRecord() { eyeRecord() = EyeRecord(); }
