#pragma once
#include <string>

namespace engine {
class Node;
}

// The data an operate logic works on, filled from a tool-table row. The logic keeps a pointer to
// its tool's own bean.
class ToolBean {
public:
    ToolBean() = default;
    ToolBean(const ToolBean&) = default;
    ToolBean& operator=(const ToolBean&) = default;

    engine::Node* target = nullptr;  // the model the logic acts on; not owned
    std::string boneName;            // one bone or a braced list such as {a,b}
    std::string brushPath;
    std::string targetPath;
    std::string particle;   // empty: no particle
    std::string soundLoop;  // played looped while the tool is down; empty: none
    std::string soundClick; // played once on a click; empty: none
};
