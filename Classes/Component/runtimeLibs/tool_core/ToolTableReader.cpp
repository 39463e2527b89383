/*
 * Turns the rows of a CSV table into Tool objects and appends the usable ones to a list. readTools
 * opens the table, takes the extra column names from the header once, then passes each row to
 * readTool, which creates the tool from its pictures and fills it through a RowReader. The effect
 * and logic cells go through the shared ToolManager, whose return values the tool stores. A row
 * that fails is skipped and the rest still load.
 */
#include "ToolTableReader.h"

#include <climits>

#include "CSVParse.h"
#include "RigResolution.h"
#include "Tool.h"
#include "ToolBean.h"
#include "ToolManager.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"

using engine::Vec2;

namespace {

// Holds the table name by reference, so a reader must not outlive the string it was built with;
// readTool keeps it on the stack.
struct RowReader {
    CSVParse* table;
    uint32_t row;
    const std::string& tableName;

    bool has(const char* column) const { return table->findColsData(0, column) != CSVParse::kNoColumn; }
    std::string cell(const char* column) const { return table->getDatas(row, column); }
    // False for an empty cell (the caller keeps its default). A cell that is no point logs and
    // reads as (0, 0).
    bool point(const char* column, Vec2& out) const {
        std::string text = cell(column);
        if (text.empty()) return false;
        if (!engine::parsePoint(text, out)) {
            ENGINE_LOGE("ToolTable: %s row %u: %s \"%s\" is not a point; (0, 0) is used", tableName.c_str(), row,
                        column, text.c_str());
        }
        return true;
    }
};

}  // namespace

// The loop has no bound but the empty cell, so it relies on getData giving empty text past the
// last header column.
std::vector<std::string> ToolTableReader::configColumns(CSVParse* table) {
    std::vector<std::string> names;
    if (!table) return names;
    for (uint32_t c = kFixedColumns;; ++c) {
        std::string name = table->getData(0, c);
        if (name.empty()) break;
        names.push_back(name);
    }
    return names;
}

// Reading stops at the first character that is no digit: "12a" gives 12, "-3" gives 0. The sum is
// 64-bit and checked after every digit, so "2147483648" is caught as too large and returns INT_MAX
// instead of wrapping.
int32_t ToolTableReader::parsePage(const std::string& cell) {
    int64_t page = 0;
    for (char ch : cell) {
        if (ch < '0' || ch > '9') break;
        page = page * 10 + (ch - '0');
        if (page > INT_MAX) return INT_MAX;
    }
    return static_cast<int32_t>(page);
}

Tool* ToolTableReader::readTool(CSVParse* table, uint32_t row, const std::vector<std::string>& configColumns,
                                engine::Node* model, const std::string& tableName, int32_t* page) {
    return readTool(table, row, configColumns, model, tableName, page, Options());
}

Tool* ToolTableReader::readTool(CSVParse* table, uint32_t row, const std::vector<std::string>& configColumns,
                                engine::Node* model, const std::string& tableName, int32_t* page,
                                const Options& options) {
    if (!table) return nullptr;
    RowReader r{table, row, tableName};
    // Written before the picture check, so a row skipped for its missing defaultImg still reports
    // its page; a null table leaves the caller's value alone.
    if (page) *page = parsePage(r.cell("page"));
    std::string normal = r.cell("defaultImg");
    if (normal.empty()) {
        ENGINE_LOGE("ToolTable: %s row %u has no defaultImg; the row is skipped", tableName.c_str(), row);
        return nullptr;
    }
    Tool* tool = Tool::create(normal, r.cell("selectImg"), r.cell("useImg"));
    if (!tool) return nullptr;
    tool->setToolTag(r.cell("tag"));
    // Shared by all the point columns: an empty cell leaves the previous value in it, but the
    // setter is then not reached, so nothing stale gets into the tool.
    Vec2 p;
    if (r.point("dragPoint", p)) tool->setDragPoint(p);
    if (r.point("responsePoint", p)) tool->setResponsePoint(p);
    if (r.point("actionPoint", p)) tool->setActionPoint(p);
    // From here on the columns may be absent from a table, hence the header lookup before the cell
    // is read.
    if (r.has("anchorPoint") && r.point("anchorPoint", p)) tool->setAnchorPoint(p);
    if (r.has("toolPosition") && r.point("toolPosition", p))
        tool->setPosition(options.convertPosition ? rigFramework::CFVec2(p, false, false) : p);
    if (r.has("toolTartetPosition") && r.point("toolTartetPosition", p))
        tool->setPositionAfterAnimation(options.convertTargetPosition ? rigFramework::CFVec2(p, false, false) : p);

    ToolManager* manager = ToolManager::getInstance();
    tool->setDefaultState(manager->addDefaultEffect(r.cell("defaultEffect")));
    tool->setBeforeState(manager->addBeforeEffect(r.cell("beforeEffect")));
    tool->setUsingState(manager->addUsingEffect(r.cell("usingEffect")));
    tool->setAfterState(manager->addAfterEffect(r.cell("afterEffect")));
    tool->setClickState(manager->addClickEffect(r.cell("clickEffect")));
    tool->setLogicCode(manager->addLogic(r.cell("logic")));
    // Needs the logic code set just above. The configuration data and the bean are not on the tool
    // yet at this point.
    if (options.refreshLogic) tool->refreshLogic(tool->getLogicCode());

    for (const std::string& name : configColumns) tool->insertConfigData(name, table->getDatas(row, name.c_str()));

    ToolBean bean;
    bean.target = model;
    bean.boneName = r.cell("boneName");
    bean.brushPath = r.cell("brushPath");
    bean.targetPath = r.cell("targetPath");
    bean.particle = r.cell("particle");
    bean.soundLoop = r.cell("soundLoop");
    bean.soundClick = r.cell("soundClick");
    tool->setLogicData(bean);
    return tool;
}

bool ToolTableReader::readTools(const std::string& path, engine::Node* model, const Options& options,
                                engine::Vector<Tool*>& tools, const char* owner) {
    CSVParse* table = CSVParse::create(path.c_str(), false);
    if (!table) {
        ENGINE_LOGE("%s: the tool table %s cannot be read; no tools", owner, path.c_str());
        return false;
    }
    const std::vector<std::string> config = configColumns(table);
    // Row 0 is the header, so a table with nothing else adds no tools and still returns true.
    for (uint32_t row = 1; row < table->getRows(); ++row) {
        Tool* tool = readTool(table, row, config, model, path, nullptr, options);
        if (!tool) continue;
        // A tool whose normal picture did not load would be an invisible, untouchable step.
        if (!tool->getNormalSprite() || !tool->getNormalSprite()->getTexture()) {
            ENGINE_LOGE("%s: %s row %u: the picture %s cannot be loaded; the row is skipped", owner, path.c_str(), row,
                        table->getDatas(row, "defaultImg"));
            continue;
        }
        tools.pushBack(tool);
    }
    return true;
}
