/*
 * Hands the tool table to the shared reader, which appends to _tools, so loading a second table
 * extends the list.
 */
#include "GuitarLayer.h"

#include "Tool.h"
#include "ToolTableReader.h"
#include "engine/editor/Armature.h"

GuitarLayer::GuitarLayer() = default;

GuitarLayer::~GuitarLayer() = default;

void GuitarLayer::loadTools(const std::string& path) {
    ToolTableReader::Options options;  // both positions converted
    options.refreshLogic = true;
    ToolTableReader::readTools(path, _makeUpModel, options, _tools, "GuitarLayer");
}
