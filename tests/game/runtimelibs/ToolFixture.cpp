/*
 * Gives the recording logic and the five recording effects their names, and holds the event list
 * that they, the fixture's callbacks and its cancel listener append to. The names registered here
 * are the strings ToolFixture::makeTool hands to the manager.
 */
#include "ToolFixture.h"

std::vector<std::string>& toolEvents() {
    static std::vector<std::string> events;
    return events;
}

template <>
const char* RecEffect<0>::phaseName() { return "RecRest"; }
template <>
const char* RecEffect<1>::phaseName() { return "RecLift"; }
template <>
const char* RecEffect<2>::phaseName() { return "RecUse"; }
template <>
const char* RecEffect<3>::phaseName() { return "RecReturn"; }
template <>
const char* RecEffect<4>::phaseName() { return "RecClick"; }

namespace {
ClassBootLoader<RecLogic> recLogic("RecLogic");
ClassBootLoader<RecEffect<0>> recRest("RecRest");
ClassBootLoader<RecEffect<1>> recLift("RecLift");
ClassBootLoader<RecEffect<2>> recUse("RecUse");
ClassBootLoader<RecEffect<3>> recReturn("RecReturn");
ClassBootLoader<RecEffect<4>> recClick("RecClick");
}  // namespace
