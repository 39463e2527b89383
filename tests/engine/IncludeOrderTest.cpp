// The engine's areas sit in one order (docs/engine-design.md): a file includes only its own
// area and the areas its area is built on. This test reads every engine source and names each
// include that reaches up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include <algorithm>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each area with the areas it may include (besides itself).
const std::map<std::string, std::set<std::string>>& allowed() {
    static const std::map<std::string, std::set<std::string>> table = {
        {"base", {}},
        {"platform", {"base"}},
        {"renderer", {"base", "platform"}},
        {"audio", {"base", "platform"}},
        {"2d", {"base", "platform", "renderer"}},
        {"actions", {"base", "platform", "renderer", "2d"}},
        {"events", {"base", "platform", "renderer", "2d"}},
        {"text", {"base", "platform", "renderer", "2d"}},
        {"effects", {"base", "platform", "renderer", "2d", "actions"}},
        {"skeleton", {"base", "platform", "renderer", "2d"}},
        {"ui", {"base", "platform", "renderer", "2d", "actions", "events", "text"}},
        {"editor", {"base", "platform", "renderer", "2d", "actions", "events", "text", "effects", "skeleton", "ui",
                    "audio"}},
    };
    return table;
}

// The scene graph runs its own actions and listeners: the node, the director and transitions
// reach the two services by name, and nothing else in 2d does.
bool sceneGraphService(const std::string& file, const std::string& header) {
    static const std::set<std::string> files = {"2d/Node.cpp", "2d/Director.cpp", "2d/Transition.cpp"};
    static const std::set<std::string> headers = {"actions/ActionManager.h", "events/EventDispatcher.h",
                                                  "events/TouchInput.h", "events/Touch.h"};
    return files.count(file) && headers.count(header);
}

struct Violation {
    std::string file;
    int line;
    std::string header;
};

std::vector<Violation> scan(const fs::path& root, std::vector<std::string>& unknownAreas) {
    std::vector<Violation> found;
    const std::regex include(R"re(^\s*#\s*include\s*"engine/([A-Za-z0-9_]+)/([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        const std::string area = rel.substr(0, rel.find('/'));
        if (area == "compat") continue;  // stand-ins for system headers
        auto rule = allowed().find(area);
        if (rule == allowed().end()) {
            unknownAreas.push_back(rel);
            continue;
        }
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(text, m, include)) continue;
            const std::string target = m[1];
            if (target == area || rule->second.count(target)) continue;
            if (sceneGraphService(rel, target + "/" + m[2].str())) continue;
            found.push_back({rel, number, "engine/" + target + "/" + m[2].str()});
        }
    }
    return found;
}

}  // namespace

TEST(IncludeOrder, NoEngineFileIncludesAnAreaAboveItsOwn) {
    const fs::path root = ENGINE_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(root)) << root;
    std::vector<std::string> unknown;
    const std::vector<Violation> found = scan(root, unknown);
    for (const Violation& v : found)
        ADD_FAILURE() << "engine/" << v.file << ":" << v.line << " includes " << v.header
                      << ", an area not below its own";
    for (const std::string& file : unknown)
        ADD_FAILURE() << "engine/" << file << " is in an area the written order does not name";
}

TEST(IncludeOrder, TheCheckSeesAnIncludeThatGoesUp) {
    // A throw-away tree: renderer reaching into 2d must be reported with its file and line.
    const fs::path root = fs::temp_directory_path() / ("include-order-" + std::to_string(::getpid()));
    fs::create_directories(root / "renderer");
    fs::create_directories(root / "2d");
    std::ofstream(root / "renderer" / "Bad.cpp") << "#include \"engine/base/Log.h\"\n#include \"engine/2d/Node.h\"\n";
    std::ofstream(root / "2d" / "Node.cpp") << "#include \"engine/actions/ActionManager.h\"\n";
    std::ofstream(root / "2d" / "Sprite.cpp") << "#include \"engine/actions/ActionManager.h\"\n";
    std::vector<std::string> unknown;
    std::vector<Violation> found = scan(root, unknown);
    fs::remove_all(root);
    ASSERT_EQ(found.size(), 2u);
    std::sort(found.begin(), found.end(), [](const Violation& a, const Violation& b) { return a.file < b.file; });
    EXPECT_EQ(found[0].file, "2d/Sprite.cpp");
    EXPECT_EQ(found[1].file, "renderer/Bad.cpp");
    EXPECT_EQ(found[1].line, 2);
    EXPECT_EQ(found[1].header, "engine/2d/Node.h");
    EXPECT_TRUE(unknown.empty());
}
