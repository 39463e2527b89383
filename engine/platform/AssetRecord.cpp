/*
 * Records which assets were read, by which reader and how it went, and writes the list as
 * tab-separated lines. While recording is enabled, note merges repeated reads of the same path by
 * the same reader into one entry; noteLoad first works out the verdict and then goes through note.
 * All of it shares one static state.
 */
#include "engine/platform/AssetRecord.h"

#include <fstream>
#include <map>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

struct State {
    bool enabled = false;
    std::vector<AssetRecord::Entry> entries;
    // Maps path and reader to a position in entries. Positions stay valid because entries are only
    // appended, or cleared along with the index.
    std::map<std::pair<std::string, std::string>, size_t> index;
};

State& state() {
    static State s;
    return s;
}

// Makes paths relative to the resource root: with root "res/", "res/a.png" becomes "a.png". A name
// that cannot be resolved is kept as given, so missing files are still listed.
std::string recordedPath(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(name);
    if (full.empty()) return name;
    const std::string& root = files->getResourceRoot();
    if (!root.empty() && full.compare(0, root.size(), root) == 0) return full.substr(root.size());
    return full;
}

}  // namespace

void AssetRecord::setEnabled(bool on) { state().enabled = on; }
bool AssetRecord::isEnabled() { return state().enabled; }

void AssetRecord::note(const std::string& name, const char* reader, Verdict verdict) {
    State& s = state();
    if (!s.enabled || name.empty()) return;
    std::string path = recordedPath(name);
    auto key = std::make_pair(path, std::string(reader));
    auto it = s.index.find(key);
    if (it == s.index.end()) {
        // Uses the size before the push_back below, which is the position the new entry will get.
        s.index.emplace(std::move(key), s.entries.size());
        s.entries.push_back({std::move(path), reader, verdict});
    } else if (int(verdict) > int(s.entries[it->second].verdict)) {
        // The higher verdict value wins, so a later success does not hide an earlier failure; the
        // order of the enum matters here.
        s.entries[it->second].verdict = verdict;
    }
}

void AssetRecord::noteLoad(const std::string& name, const char* reader, bool ok) {
    // Tested here as well as in note, to spare the file lookup while recording is off.
    if (!state().enabled) return;
    Verdict verdict = Verdict::Ok;
    if (!ok) verdict = FileUtils::getInstance()->isFileExist(name) ? Verdict::Unreadable : Verdict::Missing;
    note(name, reader, verdict);
}

std::vector<AssetRecord::Entry> AssetRecord::entries() { return state().entries; }

void AssetRecord::clear() {
    state().entries.clear();
    state().index.clear();
}

const char* AssetRecord::verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Ok: return "ok";
        case Verdict::Missing: return "missing";
        case Verdict::Unreadable: return "unreadable";
    }
    // Reached only by a value outside the enum.
    return "unreadable";
}

bool AssetRecord::writeTo(const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        ENGINE_LOGE("AssetRecord: cannot write \"%s\"", file.c_str());
        return false;
    }
    for (const Entry& e : state().entries) out << verdictName(e.verdict) << '\t' << e.reader << '\t' << e.path << '\n';
    // Pushes buffered data out first, so that a failed write shows in the stream state tested
    // next.
    out.flush();
    if (!out) {
        ENGINE_LOGE("AssetRecord: writing \"%s\" failed", file.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
