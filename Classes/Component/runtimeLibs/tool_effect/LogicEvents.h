#pragma once
#include <string>

class Tool;
class ToolBean;

// The custom events the operate logics post to tell a scene how the work goes. Each carries a
// LogicData (the tool and a bone name) that lives only while the synchronous dispatch runs.
class LogicEvents {
public:
    static constexpr const char* kBegin = "logic_begin";
    static constexpr const char* kMove = "logic_move";
    static constexpr const char* kDone = "logic_done";
    static constexpr const char* kClick = "logic_click";

    // Every listener has run when this returns.
    static void post(const std::string& event, Tool* tool, const std::string& name);
    // With the bean's bone-name text as the table wrote it (a braced list stays braced; empty
    // without a bean).
    static void postBeanName(const std::string& event, Tool* tool, const ToolBean* bean);
};
