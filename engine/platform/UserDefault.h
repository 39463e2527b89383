#pragma once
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
// Writes go into an open transaction; flush() commits it. A value whose flush returned true
// survives a kill of the process at any later moment (write-ahead log, synchronous commits).
// Unflushed writes are visible to gets at once and are committed when the store is closed
// normally (destroyInstance() or the end of the process), but a kill may lose them.
//
// Each value keeps the type it was written with. A get reads only a value of its own type:
// a get of another type (an int read as a bool, a float read as a double, a string read as
// an int, ...) gives the default, exactly as if the key were absent, and leaves the stored
// value as it is. A set of any type replaces the value and its type. Floats and doubles
// round-trip bit for bit (NaN, infinities and -0.0 included).
//
// A store file that cannot be read (not a database, damaged, or not ours) is renamed to
// "UserDefault.db.unreadable" (".unreadable.1", ".2", ... when taken) with a log line and a new
// store begins. When no file can be used at all (no writable directory, or the file is locked
// by another process) the store lives in memory for the run, logs why, and flush() returns false.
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

    // Commits every write since the last flush. True when they are on disk (or there was
    // nothing to commit in a file-backed store); false when the commit failed or the store
    // lives in memory only.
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

    // Steps the read statement for the key; true (statement on the row) when the key holds a
    // value of the given type. The caller resets the statement.
    bool find(const std::string& key, Type type);
    // Replaces the key's value inside the open transaction; bindValue binds the value column.
    template <typename Bind>
    void write(const std::string& key, Type type, Bind&& bindValue);
    bool beginIfNeeded();

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    std::string _path;
    bool _inTransaction = false;
};

}  // namespace engine
