#pragma once
// Layout text to a description: the JSON is read (with a readable error), checked, and then read
// into engine values, only the keys each kind uses. Internal to the layout reader.
#include <string>

#include "engine/editor/LayoutDescription.h"
#include "engine/editor/LayoutReader.h"

namespace engine::editor::layout {

// Reads and checks the text, with what it finds in the report. False when the text is no usable
// layout (the report's errors say why); otherwise, given a description, fills it.
bool parse(const std::string& text, LayoutReport& report, LayoutDescription* description);

}  // namespace engine::editor::layout
