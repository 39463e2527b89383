/*
 * Wraps the C library's file calls for creating, probing, joining and emptying paths. removeDir
 * does the most work: it tells files from directories with isFile and isDir, builds child paths
 * with the string form of getFilePath and calls itself for subdirectories. The storage path and
 * the asset count come from QVSystemFunction instead. No state is kept between calls.
 */
#include "FileUtility.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "QVSystemFunction.h"

bool FileUtility::createDirectory(const char* path) {
    if (!path || !*path) return false;
    // The umask stays as it is: other threads create files meanwhile.
    if (::mkdir(path, 0777) == 0) return true;
    // An existing entry counts as success only when it is a directory. stat follows symbolic
    // links, so a link to a directory passes too.
    if (errno != EEXIST) return false;
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileUtility::getFileDirectory(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "ab/c" gives "ab", while "/a", with its slash at index 0, comes back whole.
    if (slash == std::string::npos || slash < 2) return path;
    return path.substr(0, slash);
}

bool FileUtility::isFileExist(const std::string& path) {
    if (path.empty()) return false;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool FileUtility::createFile(const std::string& path) {
    if (path.empty()) return false;
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    std::fclose(file);
    return true;
}

std::string FileUtility::getStoragePath() {
    QVSystemFunction system;
    return system.getSDCardPath();
}

bool FileUtility::removeDir(const std::string& path) {
    if (isFile(path.c_str())) {
        std::remove(path.c_str());
        return true;
    }
    if (!isDir(path.c_str())) return true;
    DIR* listing = ::opendir(path.c_str());
    if (!listing) return false;
    while (dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        // Joined without a fixed buffer: no entry is ever cut short into another entry's name.
        const std::string child = getFilePath(path, entry->d_name);
        if (isDir(child.c_str())) {
            // The recursive call empties the child but leaves it standing, so rmdir has to follow;
            // it removes only an empty directory.
            removeDir(child);
            ::rmdir(child.c_str());
        } else if (isFile(child.c_str())) {
            std::remove(child.c_str());
        }
    }
    ::closedir(listing);
    return true;
}

bool FileUtility::getFilePath(const char* dir, const char* name, char* dest, size_t destSize) {
    if (!dest || destSize == 0) return false;
    const std::string joined = getFilePath(std::string(dir ? dir : ""), std::string(name ? name : ""));
    // The extra byte is the terminating NUL: "a" and "b" join to "a/b", which needs a destSize of
    // at least 4.
    if (joined.size() + 1 > destSize) {
        dest[0] = '\0';
        return false;
    }
    std::memcpy(dest, joined.c_str(), joined.size() + 1);
    return true;
}

std::string FileUtility::getFilePath(const std::string& dir, const std::string& name) {
    std::string joined = dir;
    if (!joined.empty() && joined.back() != '/') joined += '/';
    return joined + name;
}

bool FileUtility::isDir(const char* path) {
    struct stat st {};
    return path && ::lstat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtility::isFile(const char* path) {
    struct stat st {};
    return path && ::lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}

int FileUtility::getImgFileCount(const std::string& folder) {
    QVSystemFunction system;
    return system.listAssetFiles(folder);
}
