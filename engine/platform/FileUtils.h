#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Resolves resource names against the asset tree and its search paths, and gives the
// writable directory. Absolute paths are used as they are.
class FileUtils {
public:
    static FileUtils* getInstance();

    // The asset tree (the package the game reads). Ends with '/' once set.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return _root; }

    // Search paths are relative to the resource root (or absolute). add appends, set replaces.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // Changes whenever the root or the search paths change, so a name resolved before can be
    // trusted to resolve the same while it stays.
    uint64_t getSearchGeneration() const { return _searchGeneration; }

    // Full path of an existing file or folder: the name itself when absolute, then
    // root + name, then root + each search path + name. Empty when nothing exists.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirname) const;

    // Whole-file reads through resolution; empty on failure.
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Writable directory, ending with '/'; created on first use.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

    // Regular files (hidden ones left out) of a resolved folder, as full paths, sorted.
    std::vector<std::string> listFiles(const std::string& dirname) const;
    size_t countFiles(const std::string& dirname) const { return listFiles(dirname).size(); }

    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    bool createDirectory(const std::string& fullPath) const;  // with parents

private:
    FileUtils();
    std::string _root;
    std::vector<std::string> _searchPaths;
    uint64_t _searchGeneration = 0;
    std::string _writable;
};

}  // namespace engine
