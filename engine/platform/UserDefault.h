#pragma once
#include <map>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's persistent key-value store: one SQLite file, "UserDefault.db", in the writable
// directory (FileUtils::getWritablePath() at the moment the store is opened).
//
// Keys are any UTF-8 text, the empty text included; they are compared byte for byte.
//
// Writes wait in memory, visible to gets at once; flush() commits them in one transaction. A
// value whose flush returned true survives a kill of the process at any later moment (write-ahead
// log, synchronous commits). Unflushed writes are committed when the store is closed normally
// (destroyInstance() or the end of the process), but a kill may lose them. A write the file cannot
// take (another process holds its write lock, the disk is full, ...) stays pending and visible:
// flush() returns false while anything is pending and tries again at each call.
//
// Each value keeps the type it was written with. A get reads only a value of its own type:
// a get of another type (an int read as a bool, a float read as a double, a string read as
// an int, ...) gives the default, exactly as if the key were absent, and leaves the stored
// value as it is. A set of any type replaces the value and its type. Floats and doubles
// round-trip bit for bit (NaN, infinities and -0.0 included).
//
// A store file that opens but fails its check (not a database, damaged, or a database that is
// not ours: another program's tables, or a "user_default" table of another shape) is renamed to
// "UserDefault.db.unreadable" (".unreadable.1", ".2", ... when taken) with a log line and a new
// store begins. A file is never set aside for what the system denies: when no file can be used
// (no writable directory, a store file or directory this process may not read or write, a
// shared-memory file "-shm" it may not write, or a file locked against readers by another
// process) the file is left as it is, the store lives in memory for the run, one log line says
// why, and flush() returns false. A file whose write lock another process holds at open is used: it is
// read as usual and writes stay pending until a flush can commit them.
//
// Thread-safe; the game calls it from the engine thread.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Commits pending writes and closes the store; the next getInstance() opens it again from
    // the writable directory of that moment (tests use this to reopen from disk).
    static void destroyInstance();

    static constexpr const char* kFileName = "UserDefault.db";

    bool getBoolForKey(const std::string& key);  // default false
    bool getBoolForKey(const std::string& key, bool defaultValue);
    int getIntegerForKey(const std::string& key);  // default 0
    int getIntegerForKey(const std::string& key, int defaultValue);
    float getFloatForKey(const std::string& key);  // default 0
    float getFloatForKey(const std::string& key, float defaultValue);
    double getDoubleForKey(const std::string& key);  // default 0
    double getDoubleForKey(const std::string& key, double defaultValue);
    std::string getStringForKey(const std::string& key);  // default ""
    std::string getStringForKey(const std::string& key, const std::string& defaultValue);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Commits every pending write. True when they are on disk (or nothing was pending in a
    // file-backed store); false when the commit failed, leaving them pending, or the store lives
    // in memory only.
    bool flush();

    // Full path of the file in use; empty when the store lives in memory.
    const std::string& getFilePath() const { return _path; }

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    enum class Type : int { Bool = 1, Integer = 2, Float = 3, Double = 4, String = 5 };
    enum class OpenResult { Ok, Unreadable, Unavailable };

    UserDefault() = default;
    void open();
    OpenResult openFile(const std::string& path, std::string& why);
    bool prepare();
    void close(bool quiet);
    bool setAside(const std::string& path, const std::string& why);

    // A value as written; integer holds bools and ints, real floats and doubles.
    struct Entry {
        Type type = Type::Integer;
        long long integer = 0;
        double real = 0;
        std::string text;
    };

    // Steps the read statement for the key; true (statement on the row) when the file holds a
    // value of the given type for it. The caller resets the statement.
    bool find(const std::string& key, Type type);
    // True when the key holds a value of the given type, pending or stored; fills out.
    bool lookup(const std::string& key, Type type, Entry& out);
    void write(const std::string& key, Entry entry);
    // Commits _pending in one transaction; on failure everything stays pending.
    bool commitPending(bool quiet);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    std::string _path;
    // Every write not yet committed, the newest per key. It is the whole store when the store
    // lives in memory (_db null).
    std::map<std::string, Entry> _pending;
};

}  // namespace engine
