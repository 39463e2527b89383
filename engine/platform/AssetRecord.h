#pragma once
#include <string>
#include <vector>

namespace engine {

// What the readers opened and what they made of it, for a run that must prove every asset it
// touched loads (the desktop program writes it at exit when asked). Off until enabled, so a
// normal run pays one flag test per load. Engine thread only, like the readers.
class AssetRecord {
public:
    enum class Verdict { Ok, Missing, Unreadable };
    struct Entry {
        std::string path;    // relative to the resource root when inside it, else as resolved
        std::string reader;  // "image", "layout", "sound", ...
        Verdict verdict;
    };

    static void setEnabled(bool on);
    static bool isEnabled();
    // The worst verdict a (path, reader) pair was given stays: one failed load of a file that
    // loaded before is still a failure.
    static void note(const std::string& name, const char* reader, Verdict verdict);
    // Convenience for a reader that only knows whether it succeeded.
    static void noteLoad(const std::string& name, const char* reader, bool ok);
    static std::vector<Entry> entries();  // in first-opened order
    static void clear();

    // One line per entry, "verdict<TAB>reader<TAB>path", verdict "ok", "missing" or "unreadable".
    static bool writeTo(const std::string& file);
    static const char* verdictName(Verdict verdict);
};

// Notes a load when it goes out of scope: failed unless marked done, so a reader with several
// ways to fail notes each without a line at every return.
class AssetLoadNote {
public:
    AssetLoadNote(const std::string& name, const char* reader) : _name(name), _reader(reader) {}
    ~AssetLoadNote() { AssetRecord::noteLoad(_name, _reader, _ok); }
    AssetLoadNote(const AssetLoadNote&) = delete;
    AssetLoadNote& operator=(const AssetLoadNote&) = delete;
    void done() { _ok = true; }

private:
    const std::string& _name;
    const char* _reader;
    bool _ok = false;
};

}  // namespace engine
