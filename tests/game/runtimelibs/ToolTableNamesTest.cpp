// Every tool table the game ships names logic and effect classes the registry can make.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "CSVParse.h"
#include "RuntimeFactory.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"

// Goes through the manifest's tables, loads those whose header lists a logic column, and checks
// the six class columns of each data row: a cell must hold "none" or a name the factory has
// registered.
TEST(ShippedToolTables, NameRegisteredClassesOrNone) {
    std::ifstream in(BS_MANIFEST);
    ASSERT_TRUE(in.good());
    nlohmann::json manifest = nlohmann::json::parse(in);
    auto* files = engine::FileUtils::getInstance();
    std::string savedRoot = files->getResourceRoot();
    files->setResourceRoot(BS_ASSET_TREE);
    const char* columns[] = {"defaultEffect", "beforeEffect", "usingEffect", "afterEffect", "clickEffect", "logic"};
    for (auto& [rel, table] : manifest["tables"].items()) {
        const auto& header = table["header"];
        if (std::find(header.begin(), header.end(), "logic") == header.end()) continue;
        // The desktop's demo pages register their own effects; their own tests check their tables.
        if (rel.rfind("demo/", 0) == 0) continue;
        SCOPED_TRACE(rel);
        CSVParse* csv = CSVParse::create(rel.c_str(), false);
        ASSERT_NE(csv, nullptr);
        // Row 0 is the header line, so the data starts at 1.
        for (uint32_t row = 1; row < csv->getRows(); ++row) {
            for (const char* column : columns) {
                std::string name = csv->getDatas(row, column);
                // An empty name is passed over when the table has no such column. An empty cell
                // under a column the header does list still goes to the check below.
                if (name.empty() && std::find(header.begin(), header.end(), column) == header.end()) continue;
                EXPECT_TRUE(name == "none" || RuntimeFactory::getInstance()->isRegistered(name))
                    << "row " << row << " " << column << " \"" << name << "\"";
            }
        }
    }
    // The file utilities are a singleton, so the root must go back for tests that run later in
    // this process.
    files->setResourceRoot(savedRoot);
    engine::AutoreleasePool::getInstance()->clear();
}
