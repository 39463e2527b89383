#pragma once
// Applies the format's rules to a JSON document without building anything (no GL), so the
// reader, layoutcheck and the asset check judge a file alike. Internal to the layout reader.
#include "engine/editor/LayoutFormat.h"
#include "engine/editor/LayoutReader.h"

namespace engine::editor::layout {

// Adds what the document breaks (errors), what it holds that no rule reads (warnings), and its
// nodes, animations and named files to the report.
void checkDocument(const Json& doc, LayoutReport& report);

}  // namespace engine::editor::layout
