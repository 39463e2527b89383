/*
 * Finds resource names on disk, under the root first and then under the search paths, and reads,
 * lists, writes and removes files through one shared object. Lookups, reads and listings go
 * through fullPathForFilename, while writing, removing and creating folders take the path as
 * given. Each change to the root or search paths raises a generation number.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
// An empty string stays empty: adding a slash would turn an unset root into the filesystem root.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}
bool exists(const std::string& p) {
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() = default;

// Roots are kept absolute: a resolved path must resolve to itself when it is looked up again.
static std::string absoluteDir(const std::string& dir) {
    if (dir.empty() || dir.front() == '/') return withSlash(dir);
    std::error_code ec;
    // Resolved against the working directory of this moment, so a later change of directory does
    // not move the root. From /home/u, "a/../data" becomes "/home/u/data/".
    fs::path abs = fs::absolute(dir, ec);
    return withSlash(ec ? dir : abs.lexically_normal().string());
}

void FileUtils::setResourceRoot(const std::string& dir) {
    _root = absoluteDir(dir);
    ++_searchGeneration;
}

void FileUtils::addSearchPath(const std::string& path) {
    _searchPaths.push_back(withSlash(path));
    ++_searchGeneration;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    // With three paths the generation rises by four; the separate increment makes an empty list
    // count as a change too.
    _searchPaths.clear();
    ++_searchGeneration;
    for (const auto& p : paths) addSearchPath(p);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (filename.front() == '/') return exists(filename) ? filename : std::string{};
    if (exists(_root + filename)) return _root + filename;
    // The first hit wins, so the order of the search paths is their priority. With root "/a/" and
    // search path "hd/", "x.png" is tried as "/a/x.png", then as "/a/hd/x.png".
    for (const auto& sp : _searchPaths) {
        std::string base = (!sp.empty() && sp.front() == '/') ? sp : _root + sp;
        if (exists(base + filename)) return base + filename;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
    std::string p = fullPathForFilename(filename);
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

bool FileUtils::isDirectoryExist(const std::string& dirname) const {
    std::string p = fullPathForFilename(dirname);
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string p = fullPathForFilename(filename);
    std::error_code ec;
    if (p.empty() || !fs::is_regular_file(p, ec)) return {};
    // Sized once from the file: grown a byte at a time, a buffer ends up to twice the file, and
    // fonts keep theirs for as long as a label uses them.
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    if (!in) return {};
    // The stream was opened at its end, so the position is the file size. An empty file gives the
    // same empty result as a failed read.
    const std::streamoff size = in.tellg();
    if (size <= 0) return {};
    std::vector<uint8_t> data(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return {};
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    auto data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

void FileUtils::setWritablePath(const std::string& dir) { _writable = absoluteDir(dir); }

// The HOME fallback is worked out anew on each call and not stored. A failure to create the folder
// is ignored, so the returned path may not exist.
std::string FileUtils::getWritablePath() const {
    std::string dir = _writable;
    if (dir.empty()) {
        const char* home = std::getenv("HOME");
        dir = withSlash(std::string(home ? home : "/tmp") + "/.local/share/bandstyle");
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

std::vector<std::string> FileUtils::listFiles(const std::string& dirname) const {
    std::vector<std::string> out;
    std::string p = fullPathForFilename(dirname);
    std::error_code ec;
    if (p.empty() || !fs::is_directory(p, ec)) return out;
    for (const auto& entry : fs::directory_iterator(p, ec)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        if (entry.is_regular_file(ec)) out.push_back(entry.path().string());
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Replaces an existing file. The parent folder must already exist.
bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        ENGINE_LOGE("cannot write %s", fullPath.c_str());
        return false;
    }
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()), fullPath);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code ec;
    // False also when there was nothing to remove.
    return fs::remove(fullPath, ec);
}

bool FileUtils::createDirectory(const std::string& fullPath) const {
    std::error_code ec;
    fs::create_directories(fullPath, ec);
    // create_directories returns false for a folder that was already there, so the answer comes
    // from looking at the result.
    return fs::is_directory(fullPath, ec);
}

}  // namespace engine
