#pragma once
#include <string>

class Tool;

// What the logic events ("logic_begin", "logic_move", "logic_done", "logic_click") carry: the tool
// whose logic posts and a bone name. Built by the poster just before a synchronous dispatch and
// dropped right after; listeners read it only while the dispatch runs.
class LogicData {
public:
    LogicData() = default;
    LogicData(Tool* tool, const std::string& name) : tool(tool), name(name) {}

    Tool* tool = nullptr;  // not owned
    std::string name;
};
