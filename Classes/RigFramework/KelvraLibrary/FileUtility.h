#pragma once
#include <cstddef>
#include <string>

// Static helpers over the C library's file-system calls. Failures answer false (or empty), never
// throw and never log.
class FileUtility {
public:
    // Creates one directory (parents are not created) with the process's usual permissions.
    // True when it was created or a directory of that name is already there; false when another
    // kind of entry holds the name.
    static bool createDirectory(const char* path);
    // The part before the last "/" when that slash stands at index 2 or later, else the path.
    static std::string getFileDirectory(const std::string& path);
    // The path can be opened for reading.
    static bool isFileExist(const std::string& path);
    // The path could be opened for writing (creating it, or emptying an existing file).
    static bool createFile(const std::string& path);
    // The external storage path reported by the Java side.
    static std::string getStoragePath();
    // Empties a directory recursively (the directory itself stays), or deletes a regular file.
    // Symbolic links and other entries are left in place. False only when the path is a
    // directory that cannot be listed.
    static bool removeDir(const std::string& path);
    // Joins directory and entry name with one "/" (an empty directory gives the name) into dest (of destSize bytes). False, with dest
    // left empty, when the joined path does not fit.
    static bool getFilePath(const char* dir, const char* name, char* dest, size_t destSize);
    static std::string getFilePath(const std::string& dir, const std::string& name);
    // The entry exists and is a directory / a regular file (symbolic links not followed).
    static bool isDir(const char* path);
    static bool isFile(const char* path);
    // Files in an asset folder of the application package.
    static int getImgFileCount(const std::string& folder);
};
