#pragma once
// Engine nodes and timelines from a layout description: the one part of the reader that needs
// GL (pictures become textures, texts labels). Internal to the layout reader.
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/LayoutDescription.h"

namespace engine {
class Node;
}

namespace engine::editor::layout {

// The log tag of everything that reads layouts.
constexpr const char* kLogTag = "layout";

// The node and everything below it, not yet laid out; null when its kind cannot be made.
Node* buildNode(const NodeDescription& description);
// A new timeline of the layout; null when it has none.
ActionTimeline* buildTimeline(const LayoutDescription& description);

}  // namespace engine::editor::layout
