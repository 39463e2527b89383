#include "engine/platform/UserDefault.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS user_default("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value) WITHOUT ROWID";
// 1 when the table is one the schema above made (the rowid form included).
constexpr const char* kOurShape =
    "SELECT (SELECT count(*) FROM pragma_table_info('user_default')) = 3"
    " AND (SELECT count(*) FROM pragma_table_info('user_default') WHERE"
    "  (name = 'key' AND upper(type) = 'TEXT' AND pk = 1) OR"
    "  (name = 'type' AND upper(type) = 'INTEGER' AND pk = 0) OR"
    "  (name = 'value' AND type = '' AND pk = 0)) = 3"
    " AND NOT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'user_default')";
constexpr const char* kSelect = "SELECT type, value FROM user_default WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO user_default(key, type, value) VALUES(?1, ?2, ?3)";

std::mutex g_instanceMutex;
UserDefault* g_instance = nullptr;

// Closes the store at a normal end of the process, so that unflushed writes are committed.
struct InstanceReaper {
    ~InstanceReaper() { UserDefault::destroyInstance(); }
};

// Reals are kept as the eight bytes of the double, least significant first: SQLite turns
// NaN into NULL and -0.0 into 0, and text would depend on the locale.
void encodeDouble(double v, unsigned char out[8]) {
    auto bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

bool decodeDouble(sqlite3_stmt* st, int column, double& out) {
    if (sqlite3_column_type(st, column) != SQLITE_BLOB || sqlite3_column_bytes(st, column) != 8) return false;
    const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(st, column));
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(p[i]) << (8 * i);
    out = std::bit_cast<double>(bits);
    return true;
}

bool pathExists(const std::string& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Errors that say the bytes of the file are not a database. Everything else (no permission, a
// read-only file or directory, a lock held by another process, a full disk, an I/O error) is about
// the moment or the system, and must never cost the player the file.
bool isDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// Says in the player's terms what an error that leaves the file alone is about.
const char* hint(int rc) {
    if (rc == SQLITE_READONLY_DIRECTORY) return "its directory is read-only for this process";
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another process holds its lock";
        case SQLITE_READONLY:
            return "this process may not write it, its directory or its \"-wal\"/\"-shm\" files";
        default:
            return nullptr;
    }
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static InstanceReaper reaper;
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) {
        g_instance = new UserDefault();
        g_instance->open();
    }
    return g_instance;
}

void UserDefault::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

UserDefault::~UserDefault() {
    std::lock_guard<std::mutex> lock(_mutex);
    close(true);
}

void UserDefault::open() {
    std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
    std::string why;
    OpenResult result = openFile(path, why);
    if (result == OpenResult::Unreadable) {
        close(false);
        if (setAside(path, why)) {
            result = openFile(path, why);
        } else {
            result = OpenResult::Unavailable;
        }
    }
    if (result == OpenResult::Ok) {
        _path = path;
        return;
    }
    close(false);
    // Values then live in _pending alone; flush() reports false.
    ENGINE_LOG(Error, kTag, "cannot use the store %s (%s)%s; values last this run only", path.c_str(), why.c_str(),
               pathExists(path) ? ", the file is left as it is" : "");
}

UserDefault::OpenResult UserDefault::openFile(const std::string& path, std::string& why) {
    auto describe = [&](int rc, const char* what) {
        why = std::string(what) + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
        if (int err = _db ? sqlite3_system_errno(_db) : 0) why += std::string(" (") + std::strerror(err) + ")";
        if (const char* h = hint(rc)) why += std::string(", ") + h;
    };
    auto fail = [&](int rc, const char* what) {
        describe(rc, what);
        return isDamage(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
    };
    std::error_code ec;
    if (pathExists(path) && !fs::is_regular_file(path, ec)) {
        why = "not a regular file";
        return OpenResult::Unreadable;
    }
    // A file that cannot even be opened (no permission, no directory) is left alone.
    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, 1000);
    // SQLite falls back to reading a file it may not write. Checked before the first read, which
    // would leave side files behind.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        why = "the file is read-only for this process";
        return OpenResult::Unavailable;
    }

    // Nothing is written before the file is known to be a healthy store of ours: a file set
    // aside keeps its bytes as they were.
    sqlite3_stmt* st = nullptr;
    auto firstText = [&](const char* sql, std::string& out) {
        out.clear();
        int r = sqlite3_prepare_v2(_db, sql, -1, &st, nullptr);
        if (r == SQLITE_OK) r = sqlite3_step(st);
        if (r == SQLITE_ROW && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        st = nullptr;
        return r;
    };
    std::string text;
    rc = firstText("PRAGMA quick_check", text);  // reads the header and every page
    if (rc != SQLITE_ROW) return fail(rc, "check");
    if (text != "ok") {
        why = "damaged: " + text;
        return OpenResult::Unreadable;
    }
    rc = firstText("SELECT type FROM sqlite_master WHERE name = 'user_default' AND type IN ('table', 'view', 'index')",
                   text);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc, "schema");
    if (rc == SQLITE_ROW) {
        // Of that name but no table of our shape (columns, key, affinities; no triggers that
        // could refuse or undo writes): not our file. Checked before anything is written.
        std::string ours;
        if (text == "table") rc = firstText(kOurShape, ours);
        if (text != "table" || rc != SQLITE_ROW || ours != "1") {
            why = text == "table" ? "its table user_default is of another shape" : "user_default is a " + text;
            return OpenResult::Unreadable;
        }
        if (!prepare()) return fail(sqlite3_extended_errcode(_db), "statements");
    } else {
        // An empty database is a store that never got its table; one holding anything else
        // belongs to another program.
        rc = firstText("SELECT count(*) FROM sqlite_master", text);
        if (rc != SQLITE_ROW) return fail(rc, "schema");
        if (text != "0") {
            why = "not ours, another program's database without a user_default table";
            return OpenResult::Unreadable;
        }
    }

    rc = firstText("PRAGMA journal_mode=WAL", text);
    if (rc != SQLITE_ROW) return fail(rc, "journal mode");
    if (text != "wal") ENGINE_LOG(Info, kTag, "no write-ahead log on %s; using a rollback journal", path.c_str());
    // FULL: a commit returns only once it is on stable storage, in either journal mode.
    rc = sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "synchronous");
    if (!_select) {
        rc = sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "schema");
        if (!prepare()) return fail(sqlite3_extended_errcode(_db), "statements");
    }
    // A file that reads but refuses writes (a shared-memory file of another user, say) would
    // lose every write: found out now. A lock held by another process only delays them.
    sqlite3_reset(_begin);
    rc = sqlite3_step(_begin);
    sqlite3_reset(_begin);
    if (rc == SQLITE_DONE) {
        rc = sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "write check");
    } else if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        ENGINE_LOG(Warn, kTag, "store %s is locked by another process; writes wait until a flush can commit them",
                   path.c_str());
    } else {
        return fail(rc, "write check");
    }
    return OpenResult::Ok;
}

bool UserDefault::prepare() {
    return sqlite3_prepare_v2(_db, kSelect, -1, &_select, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "BEGIN IMMEDIATE", -1, &_begin, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "COMMIT", -1, &_commit, nullptr) == SQLITE_OK;
}

void UserDefault::close(bool quiet) {
    if (_db && _path.size()) commitPending(quiet);
    _pending.clear();
    for (sqlite3_stmt** st : {&_select, &_upsert, &_begin, &_commit}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _path.clear();
}

bool UserDefault::commitPending(bool quiet) {
    if (_pending.empty()) return true;
    auto failed = [&](const char* what) {
        // At the end of the process the log may already be gone.
        if (quiet) {
            std::fprintf(stderr, "E/%s: closing: %s failed: %s; %zu values not saved\n", kTag, what,
                         sqlite3_errmsg(_db), _pending.size());
        } else {
            ENGINE_LOG(Error, kTag, "flush failed (%s: %s); %zu values wait for the next flush", what,
                       sqlite3_errmsg(_db), _pending.size());
        }
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    sqlite3_reset(_begin);
    int rc = sqlite3_step(_begin);
    sqlite3_reset(_begin);
    if (rc != SQLITE_DONE) return failed("begin");
    unsigned char bytes[8];
    for (const auto& [key, e] : _pending) {
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(_upsert, 2, static_cast<int>(e.type));
        switch (e.type) {
            case Type::Bool:
            case Type::Integer:
                sqlite3_bind_int64(_upsert, 3, e.integer);
                break;
            case Type::Float:
            case Type::Double:
                encodeDouble(e.real, bytes);
                sqlite3_bind_blob(_upsert, 3, bytes, 8, SQLITE_STATIC);
                break;
            case Type::String:
                sqlite3_bind_text(_upsert, 3, e.text.data(), static_cast<int>(e.text.size()), SQLITE_STATIC);
                break;
        }
        rc = sqlite3_step(_upsert);
        sqlite3_reset(_upsert);
        sqlite3_clear_bindings(_upsert);
        if (rc != SQLITE_DONE) return failed("write");
    }
    sqlite3_reset(_commit);
    rc = sqlite3_step(_commit);
    sqlite3_reset(_commit);
    if (rc != SQLITE_DONE) return failed("commit");
    _pending.clear();
    return true;
}

bool UserDefault::setAside(const std::string& path, const std::string& why) {
    std::string aside = path + ".unreadable";
    for (int n = 1; pathExists(aside); ++n) aside = path + ".unreadable." + std::to_string(n);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        ENGINE_LOG(Error, kTag, "store %s cannot be read (%s) nor set aside: %s", path.c_str(), why.c_str(),
                   ec.message().c_str());
        return false;
    }
    // The log and the journal belong to the old file: replayed onto a new one they would bring
    // the damage back.
    for (const char* side : {"-wal", "-journal"}) {
        if (pathExists(path + side)) fs::rename(path + side, aside + side, ec);
    }
    fs::remove(path + "-shm", ec);
    ENGINE_LOG(Warn, kTag, "store %s cannot be used (%s); set aside as %s, a new store begins", path.c_str(),
               why.c_str(), aside.c_str());
    return true;
}

bool UserDefault::find(const std::string& key, Type type) {
    if (!_select) return false;
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(_select);
    // The whole code, as an integer: a damaged one (1.5, "1x", 2^32 + 1) is no type of ours.
    if (rc == SQLITE_ROW)
        return sqlite3_column_type(_select, 0) == SQLITE_INTEGER &&
               sqlite3_column_int64(_select, 0) == static_cast<int>(type);
    if (rc != SQLITE_DONE) ENGINE_LOG(Error, kTag, "read failed: %s", sqlite3_errmsg(_db));
    return false;
}

bool UserDefault::lookup(const std::string& key, Type type, Entry& out) {
    // A pending write is the key's newest value, whatever the file holds.
    if (auto it = _pending.find(key); it != _pending.end()) {
        if (it->second.type != type) return false;
        out = it->second;
        return true;
    }
    bool found = find(key, type);
    if (found) {
        switch (type) {
            case Type::Bool:
            case Type::Integer:
                found = sqlite3_column_type(_select, 1) == SQLITE_INTEGER;
                if (found) out.integer = sqlite3_column_int64(_select, 1);
                break;
            case Type::Float:
            case Type::Double:
                found = decodeDouble(_select, 1, out.real);
                break;
            case Type::String:
                found = sqlite3_column_type(_select, 1) == SQLITE_TEXT;
                if (found) {
                    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_select, 1));
                    out.text.assign(p ? p : "", p ? static_cast<size_t>(sqlite3_column_bytes(_select, 1)) : 0);
                }
                break;
        }
    }
    if (_select) sqlite3_reset(_select);
    return found;
}

void UserDefault::write(const std::string& key, Entry entry) { _pending[key] = std::move(entry); }

bool UserDefault::getBoolForKey(const std::string& key) { return getBoolForKey(key, false); }
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    Entry e;
    return lookup(key, Type::Bool, e) ? e.integer != 0 : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key) { return getIntegerForKey(key, 0); }
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    Entry e;
    if (lookup(key, Type::Integer, e) && e.integer >= std::numeric_limits<int>::min() &&
        e.integer <= std::numeric_limits<int>::max())
        return static_cast<int>(e.integer);
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key) { return getFloatForKey(key, 0.0f); }
float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    Entry e;
    return lookup(key, Type::Float, e) ? static_cast<float>(e.real) : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key) { return getDoubleForKey(key, 0.0); }
double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    Entry e;
    return lookup(key, Type::Double, e) ? e.real : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key) { return getStringForKey(key, std::string()); }
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    Entry e;
    return lookup(key, Type::String, e) ? std::move(e.text) : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(_mutex);
    write(key, {Type::Bool, value ? 1 : 0, 0, {}});
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(_mutex);
    write(key, {Type::Integer, value, 0, {}});
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    std::lock_guard<std::mutex> lock(_mutex);
    write(key, {Type::Float, 0, static_cast<double>(value), {}});
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    std::lock_guard<std::mutex> lock(_mutex);
    write(key, {Type::Double, 0, value, {}});
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    write(key, {Type::String, 0, 0, value});
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_db) return false;  // the store lives in memory
    return commitPending(false);
}

}  // namespace engine
