#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/editor/ActionTimeline.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

namespace engine::editor {

// What checking a layout found: problems, and the names and timelines it holds.
struct LayoutReport {
    struct Entry {
        std::string path;  // names from the root, joined by '/' (a nameless node shows its kind)
        std::string kind;
        std::string name;
    };
    // Errors make the file unusable; warnings (keys the format does not know, keys a kind does
    // not use) are ignored by the reader.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<Entry> nodes;  // every node, depth first
    bool hasTimeline = false;
    std::vector<AnimationInfo> animations;
    std::vector<std::string> files;  // pictures, fonts and sounds it names, sorted, once each

    bool ok() const { return errors.empty(); }
};

// Reads our layout files (JSON, documented in docs/layout-format.md): a node tree of nodes,
// sprites and UI widgets, and an optional timeline of named animations. The game's layouts keep
// the names the game asks for, extension included ("res/setting.csb" holds this format).
// Every node is built with cascading colour and opacity, so fading or tinting a panel fades
// or tints what it holds. Engine thread only (building makes textures and labels).
class LayoutReader {
public:
    static constexpr const char* FORMAT = "bandstyle-layout";
    static constexpr int VERSION = 1;

    // The node tree of the file, found through the search paths, laid out once against the
    // root's own size. Null, with a log line naming the path, when the file is missing or is
    // not a valid layout.
    static Node* createNode(const std::string& path);
    // A new timeline of the file (run it on the root the same file gave). Null when the file
    // has none (or cannot be read, with a log line).
    static ActionTimeline* createTimeline(const std::string& path);
    // The tree of a file whose root is a widget; null (and a log line) otherwise.
    static ui::Widget* createWidget(const std::string& path);

    // The same from text; the source names the text in log lines.
    static Node* createNodeFromString(const std::string& text, const std::string& source);
    static ActionTimeline* createTimelineFromString(const std::string& text, const std::string& source);

    // Checks text against the format without building anything (no GL needed).
    static LayoutReport check(const std::string& text);
    // Checks a file (resolved through the search paths, or a path as it stands).
    static LayoutReport checkFile(const std::string& path);
};

}  // namespace engine::editor
