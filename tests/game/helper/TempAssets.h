/*
 * Gives a test its own asset folder for as long as the object lives. The constructor saves the
 * resource root and search paths before replacing them, and the destructor puts those back and
 * deletes the folder.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

// A fresh temporary folder installed as the resource root and the writable directory (so the
// user-default store starts empty) for one test.
class TempAssets {
public:
    TempAssets() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bs_helper_XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        dir = made ? made : tmpl;
        auto* fu = engine::FileUtils::getInstance();
        savedRoot = fu->getResourceRoot();
        savedPaths = fu->getSearchPaths();
        fu->setResourceRoot(dir);
        fu->setSearchPaths({});
        // Dropping the instance makes the next use build a new one, after the writable path below
        // is set.
        engine::UserDefault::destroyInstance();
        fu->setWritablePath(dir + "/writable");
    }
    ~TempAssets() {
        engine::UserDefault::destroyInstance();
        auto* fu = engine::FileUtils::getInstance();
        fu->setResourceRoot(savedRoot);
        fu->setSearchPaths(savedPaths);
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string write(const std::string& rel, const std::string& bytes) const {
        std::filesystem::path p = std::filesystem::path(dir) / rel;
        std::filesystem::create_directories(p.parent_path());
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    std::string dir;

private:
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};
