#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vector.h"

namespace engine {
class Node;
}

class CSVParse;
class Tool;

// Reads one row of a tool table (make-up, guitar, hair salon) by header name into a tool: its
// images, tag, points, effect and logic indexes in the tool manager's lists, the configuration
// columns and its bean with the caller's model as target. The caller places and registers it.
class ToolTableReader {
public:
    // The first twenty columns are the fixed ones; the header cells from here up to the first
    // empty one name the configuration columns.
    static constexpr uint32_t kFixedColumns = 20;

    struct Options {
        // "toolPosition" and "toolTartetPosition" are design points; the guitar table wants both
        // as layout points, the hair salon only the first (its scene converts the second).
        bool convertPosition = true;
        bool convertTargetPosition = true;
        // The guitar's tools wait in a list unregistered: they get their logic while read.
        bool refreshLogic = false;
    };

    static std::vector<std::string> configColumns(CSVParse* table);
    // The tool of the row (autoreleased), or null with a log line naming table and row when the
    // row has no "defaultImg". page (when given) gets the row's "page": its leading digits, 0
    // for an empty or non-numeric cell.
    static Tool* readTool(CSVParse* table, uint32_t row, const std::vector<std::string>& configColumns,
                          engine::Node* model, const std::string& tableName, int32_t* page = nullptr);
    static Tool* readTool(CSVParse* table, uint32_t row, const std::vector<std::string>& configColumns,
                          engine::Node* model, const std::string& tableName, int32_t* page, const Options& options);
    static int32_t parsePage(const std::string& cell);

    // Every row of the table at path that gives a tool whose normal picture loads, appended to
    // tools in row order (retained there), neither shown nor registered. Rows without a tool or
    // picture are skipped with a log line naming the owner; an unreadable table logs and leaves
    // the list as it was. False then.
    static bool readTools(const std::string& path, engine::Node* model, const Options& options,
                          engine::Vector<Tool*>& tools, const char* owner);
};
