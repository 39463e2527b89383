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

// Errors that say the file itself is unusable, as opposed to the moment (a lock held by another
// process, a full disk, no memory), which must never cost the player the file.
bool isUnreadable(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_PERM:
        case SQLITE_ERROR:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
            return true;
        default:
            return false;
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
    ENGINE_LOG(Error, kTag, "cannot use the store %s (%s); values last this run only", path.c_str(), why.c_str());
    // An in-memory database keeps every operation working; flush() reports false.
    if (sqlite3_open_v2(":memory:", &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !prepare()) {
        ENGINE_LOG(Error, kTag, "cannot create an in-memory store: %s", _db ? sqlite3_errmsg(_db) : "no memory");
        close(false);
    }
}

UserDefault::OpenResult UserDefault::openFile(const std::string& path, std::string& why) {
    auto fail = [&](int rc, const char* what) {
        why = std::string(what) + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
        return isUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
    };
    bool existed = pathExists(path);
    std::error_code ec;
    if (existed && !fs::is_regular_file(path, ec)) {
        why = "not a regular file";
        return OpenResult::Unreadable;
    }
    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        OpenResult r = fail(rc, "open");
        return existed ? r : OpenResult::Unavailable;  // nothing there to set aside
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, 1000);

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
    return OpenResult::Ok;
}

bool UserDefault::prepare() {
    return sqlite3_prepare_v2(_db, kSelect, -1, &_select, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "BEGIN IMMEDIATE", -1, &_begin, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "COMMIT", -1, &_commit, nullptr) == SQLITE_OK;
}

void UserDefault::close(bool quiet) {
    if (_db && _inTransaction && _commit) {
        sqlite3_reset(_commit);
        if (sqlite3_step(_commit) != SQLITE_DONE) {
            // At the end of the process the log may already be gone.
            if (quiet) {
                std::fprintf(stderr, "E/%s: closing: commit failed: %s\n", kTag, sqlite3_errmsg(_db));
            } else {
                ENGINE_LOG(Error, kTag, "closing: commit failed: %s", sqlite3_errmsg(_db));
            }
        }
    }
    _inTransaction = false;
    for (sqlite3_stmt** st : {&_select, &_upsert, &_begin, &_commit}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _path.clear();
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
    ENGINE_LOG(Warn, kTag, "store %s cannot be read (%s); set aside as %s, a new store begins", path.c_str(),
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

bool UserDefault::beginIfNeeded() {
    if (_inTransaction) return true;
    sqlite3_reset(_begin);
    if (sqlite3_step(_begin) != SQLITE_DONE) {
        ENGINE_LOG(Error, kTag, "cannot start a write: %s", sqlite3_errmsg(_db));
        return false;
    }
    _inTransaction = true;
    return true;
}

template <typename Bind>
void UserDefault::write(const std::string& key, Type type, Bind&& bindValue) {
    if (!_upsert || !beginIfNeeded()) return;
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(type));
    bindValue(_upsert, 3);
    if (sqlite3_step(_upsert) != SQLITE_DONE) ENGINE_LOG(Error, kTag, "write failed: %s", sqlite3_errmsg(_db));
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
}

bool UserDefault::getBoolForKey(const std::string& key) { return getBoolForKey(key, false); }
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    bool v = defaultValue;
    if (find(key, Type::Bool) && sqlite3_column_type(_select, 1) == SQLITE_INTEGER)
        v = sqlite3_column_int64(_select, 1) != 0;
    if (_select) sqlite3_reset(_select);
    return v;
}

int UserDefault::getIntegerForKey(const std::string& key) { return getIntegerForKey(key, 0); }
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    int v = defaultValue;
    if (find(key, Type::Integer) && sqlite3_column_type(_select, 1) == SQLITE_INTEGER) {
        sqlite3_int64 raw = sqlite3_column_int64(_select, 1);
        if (raw >= std::numeric_limits<int>::min() && raw <= std::numeric_limits<int>::max())
            v = static_cast<int>(raw);
    }
    if (_select) sqlite3_reset(_select);
    return v;
}

float UserDefault::getFloatForKey(const std::string& key) { return getFloatForKey(key, 0.0f); }
float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    float v = defaultValue;
    double d = 0;
    if (find(key, Type::Float) && decodeDouble(_select, 1, d)) v = static_cast<float>(d);
    if (_select) sqlite3_reset(_select);
    return v;
}

double UserDefault::getDoubleForKey(const std::string& key) { return getDoubleForKey(key, 0.0); }
double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    double v = defaultValue;
    double d = 0;
    if (find(key, Type::Double) && decodeDouble(_select, 1, d)) v = d;
    if (_select) sqlite3_reset(_select);
    return v;
}

std::string UserDefault::getStringForKey(const std::string& key) { return getStringForKey(key, std::string()); }
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string v = defaultValue;
    if (find(key, Type::String) && sqlite3_column_type(_select, 1) == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_select, 1));
        int n = sqlite3_column_bytes(_select, 1);
        v.assign(p ? p : "", p ? static_cast<size_t>(n) : 0);
    }
    if (_select) sqlite3_reset(_select);
    return v;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(_mutex);
    write(key, Type::Bool, [&](sqlite3_stmt* st, int i) { sqlite3_bind_int(st, i, value ? 1 : 0); });
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(_mutex);
    write(key, Type::Integer, [&](sqlite3_stmt* st, int i) { sqlite3_bind_int64(st, i, value); });
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    std::lock_guard<std::mutex> lock(_mutex);
    unsigned char bytes[8];
    encodeDouble(static_cast<double>(value), bytes);
    write(key, Type::Float, [&](sqlite3_stmt* st, int i) { sqlite3_bind_blob(st, i, bytes, 8, SQLITE_STATIC); });
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    std::lock_guard<std::mutex> lock(_mutex);
    unsigned char bytes[8];
    encodeDouble(value, bytes);
    write(key, Type::Double, [&](sqlite3_stmt* st, int i) { sqlite3_bind_blob(st, i, bytes, 8, SQLITE_STATIC); });
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    write(key, Type::String, [&](sqlite3_stmt* st, int i) {
        sqlite3_bind_text(st, i, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_db) return false;
    if (_inTransaction) {
        sqlite3_reset(_commit);
        int rc = sqlite3_step(_commit);
        sqlite3_reset(_commit);
        if (rc != SQLITE_DONE) {
            // A failed commit may have rolled the writes back; then they are gone.
            _inTransaction = !sqlite3_get_autocommit(_db);
            ENGINE_LOG(Error, kTag, "flush failed: %s%s", sqlite3_errmsg(_db),
                       _inTransaction ? "" : " (unflushed writes lost)");
            return false;
        }
        _inTransaction = false;
    }
    return !_path.empty();
}

}  // namespace engine
