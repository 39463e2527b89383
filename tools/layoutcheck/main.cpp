// layoutcheck: checks layout files against our layout format (docs/layout-format.md) and lists
// their nodes, animations and the files they name. Exit status 0 when every file is clean, 1
// when one has an error or a warning (or, with --assets, names a file the tree lacks), 2 for
// a wrong command line.
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/editor/LayoutReader.h"
#include "engine/platform/FileUtils.h"

namespace {

void usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--json] [--assets DIR [--search PATH]...] FILE...\n"
                 "  FILE          a layout file (a path, or a name under the asset tree with --assets)\n"
                 "  --json        print one JSON report for all files instead of text\n"
                 "  --assets DIR  the asset tree: names resolve there, and every file a layout\n"
                 "                names must exist in it\n"
                 "  --search PATH a search path under the asset tree (as the game adds them)\n",
                 program);
}

// The outcome for one layout file. Being clean is stricter than report.ok(): a single warning or
// missing file is enough to fail it. The missing list is filled only with --assets.
struct Result {
    std::string file;
    engine::editor::LayoutReport report;
    std::vector<std::string> missing;
    bool clean() const { return report.ok() && report.warnings.empty() && missing.empty(); }
};

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::string assets;
    std::vector<std::string> searchPaths, files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--json") {
            json = true;
        } else if ((a == "--assets" || a == "--search") && i + 1 < argc) {
            (a == "--assets" ? assets : searchPaths.emplace_back()) = argv[++i];
        } else if (a == "--help" || a == "-h") {
            usage(argv[0]);
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            // Unknown options end here, and so does --assets or --search as the last argument:
            // with no value after it, the branch above does not take it.
            usage(argv[0]);
            return 2;
        } else {
            files.push_back(a);
        }
    }
    // Checked after the whole command line is read, so --search may come before --assets. Search
    // paths without an asset tree are refused.
    if (files.empty() || (!searchPaths.empty() && assets.empty())) {
        usage(argv[0]);
        return 2;
    }
    engine::log::setEcho(false);
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    // Set before the first layout is checked, because file names given on the command line may
    // themselves be relative to the asset tree.
    if (!assets.empty()) {
        fu->setResourceRoot(assets);
        fu->setSearchPaths(searchPaths);
    }

    std::vector<Result> results;
    bool allClean = true;
    for (const std::string& f : files) {
        Result r{f, engine::editor::LayoutReader::checkFile(f), {}};
        // A file named by two layouts and absent from the tree is listed under both.
        if (!assets.empty())
            for (const std::string& named : r.report.files)
                if (!fu->isFileExist(named)) r.missing.push_back(named);
        // Must follow the loop above, as clean() looks at the missing list, and precede the move
        // below, which empties r. Once false, allClean stays false, but the remaining files are
        // still checked and reported.
        allClean = allClean && r.clean();
        results.push_back(std::move(r));
    }

    if (json) {
        // An array even for a single file, printed in one go after the loop so that the output is
        // one JSON document.
        nlohmann::json out = nlohmann::json::array();
        for (const Result& r : results) {
            nlohmann::json j;
            j["file"] = r.file;
            // This is the strict verdict: a layout with one warning and no errors gives "ok":
            // false beside an empty "errors" list.
            j["ok"] = r.clean();
            j["errors"] = r.report.errors;
            j["warnings"] = r.report.warnings;
            j["missingFiles"] = r.missing;
            j["files"] = r.report.files;
            j["hasTimeline"] = r.report.hasTimeline;
            // Assigned first so that a layout without nodes still has the key, with an empty
            // array; the loop alone would leave it out.
            j["nodes"] = nlohmann::json::array();
            for (const auto& n : r.report.nodes) j["nodes"].push_back({{"path", n.path}, {"kind", n.kind}, {"name", n.name}});
            j["animations"] = nlohmann::json::array();
            for (const auto& a : r.report.animations)
                j["animations"].push_back({{"name", a.name}, {"start", a.startIndex}, {"end", a.endIndex}});
            out.push_back(std::move(j));
        }
        std::printf("%s\n", out.dump(2).c_str());
        return allClean ? 0 : 1;
    }

    for (const Result& r : results) {
        std::printf("%s: %s (%zu nodes, %zu animations)\n", r.file.c_str(), r.clean() ? "ok" : "FAILED",
                    r.report.nodes.size(), r.report.animations.size());
        for (const auto& e : r.report.errors) std::printf("  error: %s\n", e.c_str());
        for (const auto& w : r.report.warnings) std::printf("  warning: %s\n", w.c_str());
        for (const auto& m : r.missing) std::printf("  missing file: %s\n", m.c_str());
        for (const auto& n : r.report.nodes) std::printf("  node %s %s\n", n.kind.c_str(), n.path.c_str());
        for (const auto& a : r.report.animations)
            std::printf("  animation %s %d %d\n", a.name.c_str(), a.startIndex, a.endIndex);
        // Lists every file the layout names, so one absent from the tree appears twice, here and
        // as a missing file above.
        for (const auto& f : r.report.files) std::printf("  file %s\n", f.c_str());
    }
    return allClean ? 0 : 1;
}
