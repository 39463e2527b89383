// libFuzzer target: the key-value store opened on a file someone else wrote or damaged. Either the
// input's bytes are the file itself, or they describe rows (any key, any type code, any SQLite
// value) written with SQLite into a table of our name and one of several shapes. Through the
// store's public calls: opening never faults; a file it cannot use is set aside with its bytes as
// they were; in a table of our shape every get gives exactly the stored value of its own type or
// the default; and what is set and flushed afterwards reads back after reopening.
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/UserDefault.h"

using engine::UserDefault;

namespace {

std::string g_dir;  // the writable folder the store lives in
std::string dbPath() { return g_dir + UserDefault::kFileName; }

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void emptyDir() {
    std::error_code ec;
    for (const auto& e : fuzz::fs::directory_iterator(g_dir, ec)) fuzz::fs::remove_all(e.path(), ec);
}

class Bytes {
public:
    Bytes(const uint8_t* d, size_t n) : _d(d), _n(n) {}
    bool empty() const { return _n == 0; }
    uint8_t byte() {
        if (!_n) return 0;
        --_n;
        return *_d++;
    }
    uint64_t u64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t(byte()) << (8 * i);
        return v;
    }
    std::string text(size_t len) {
        len = std::min(len, _n);
        std::string s(reinterpret_cast<const char*>(_d), len);
        _d += len;
        _n -= len;
        return s;
    }

private:
    const uint8_t* _d;
    size_t _n;
};

// One row as written, and as the store should read it.
struct Row {
    std::string key;
    bool keyIsText = true;
    int typeKind = 0;  // 0 integer, 1 integer beyond 32 bits, 2 real, 3 text
    int64_t type = 0;
    int valueKind = 0;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
    int64_t i = 0;
    double r = 0;
    std::string s;
};

// The shapes a table of our name may have. The first ones read as the store's own.
const char* const kShapes[] = {
    "CREATE TABLE user_default(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
    "CREATE TABLE user_default(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
    ("PRAGMA page_size=512; PRAGMA journal_mode=WAL;"
     "CREATE TABLE user_default(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
     "CREATE TABLE other(a, b); INSERT INTO other VALUES(1, x'00ff')"),
    // Not ours, in various ways.
    "CREATE TABLE user_default(key, type, value)",
    "CREATE TABLE user_default(key TEXT PRIMARY KEY, type INTEGER, value TEXT)",
    "CREATE TABLE user_default(k, v)",
    "CREATE TABLE t(key, type, value); CREATE VIEW user_default AS SELECT * FROM t",
    ("CREATE TABLE user_default(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
     "CREATE TRIGGER no_writes BEFORE INSERT ON user_default BEGIN SELECT RAISE(ABORT, 'read only'); END"),
};
constexpr int kOurShapes = 3;

bool writeRows(int shape, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(dbPath().c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, kShapes[shape], nullptr, nullptr, nullptr) == SQLITE_OK;
    const char* insert = shape == 5 ? "INSERT INTO user_default VALUES(?1, ?3)"
                         : shape == 6 ? "INSERT INTO t VALUES(?1, ?2, ?3)"
                                      : "INSERT OR REPLACE INTO user_default VALUES(?1, ?2, ?3)";
    sqlite3_stmt* st = nullptr;
    // The trigger refuses rows: write them before it exists.
    if (ok && shape == 7) sqlite3_exec(db, "DROP TRIGGER no_writes", nullptr, nullptr, nullptr);
    ok = ok && sqlite3_prepare_v2(db, insert, -1, &st, nullptr) == SQLITE_OK;
    for (size_t n = 0; ok && n < rows.size(); ++n) {
        const Row& row = rows[n];
        if (row.keyIsText)
            sqlite3_bind_text(st, 1, row.key.data(), int(row.key.size()), SQLITE_STATIC);
        else
            sqlite3_bind_blob(st, 1, row.key.data(), int(row.key.size()), SQLITE_STATIC);
        switch (row.typeKind) {
            case 2: sqlite3_bind_double(st, 2, double(row.type) + 0.5); break;
            case 3: {
                const std::string t = std::to_string(row.type) + "x";
                sqlite3_bind_text(st, 2, t.data(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            default: sqlite3_bind_int64(st, 2, row.type); break;
        }
        switch (row.valueKind) {
            case SQLITE_INTEGER: sqlite3_bind_int64(st, 3, row.i); break;
            case SQLITE_FLOAT: sqlite3_bind_double(st, 3, row.r); break;
            case SQLITE_TEXT: sqlite3_bind_text(st, 3, row.s.data(), int(row.s.size()), SQLITE_STATIC); break;
            case SQLITE_BLOB: sqlite3_bind_blob(st, 3, row.s.data(), int(row.s.size()), SQLITE_STATIC); break;
            default: sqlite3_bind_null(st, 3); break;
        }
        sqlite3_step(st);  // a row the shape refuses (a NULL in a NOT NULL column) is left out
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (ok && shape == 7)
        ok = sqlite3_exec(db, "CREATE TRIGGER no_writes BEFORE INSERT ON user_default BEGIN "
                              "SELECT RAISE(ABORT, 'read only'); END",
                          nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

std::vector<Row> readRows(Bytes& in) {
    std::vector<Row> rows;
    while (!in.empty() && rows.size() < 64) {
        Row row;
        const uint8_t head = in.byte();
        row.keyIsText = !(head & 0x80);
        row.key = in.text(head & 0x0f);
        const uint8_t type = in.byte();
        row.typeKind = (type >> 6) & 3;
        row.type = type & 7;
        if (row.typeKind == 1) row.type += int64_t(1) << 32;
        static const int kinds[] = {SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL};
        row.valueKind = kinds[in.byte() % 5];
        if (row.valueKind == SQLITE_INTEGER) {
            const uint8_t b = in.byte();
            row.i = (b & 0x80) ? int64_t(in.u64()) : int64_t(b) - 64;
        } else if (row.valueKind == SQLITE_FLOAT) {
            row.r = std::bit_cast<double>(in.u64());
        } else if (row.valueKind != SQLITE_NULL) {
            row.s = in.text(in.byte() % 32);
        }
        rows.push_back(row);
    }
    return rows;
}

bool sameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// What a store of our shape must give for the row: its value for a get of its own type, the
// default for any other get.
void checkRow(UserDefault* ud, const Row& row) {
    // SQLite keeps a real type code that is whole as an integer in an INTEGER column; text is
    // never a number here ("1x").
    std::optional<int64_t> code;
    if (row.typeKind == 0 || row.typeKind == 1) code = row.type;
    // The value as SQLite keeps it in a column without affinity: a real stays a real; NaN is NULL.
    int kind = row.valueKind;
    if (kind == SQLITE_FLOAT && std::isnan(row.r)) kind = SQLITE_NULL;
    const std::string& k = row.key;
    const bool isBool = code == 1 && kind == SQLITE_INTEGER;
    if (ud->getBoolForKey(k, false) != (isBool ? row.i != 0 : false)) __builtin_trap();
    if (ud->getBoolForKey(k, true) != (isBool ? row.i != 0 : true)) __builtin_trap();
    const bool isInt = code == 2 && kind == SQLITE_INTEGER && row.i >= std::numeric_limits<int>::min() &&
                       row.i <= std::numeric_limits<int>::max();
    if (ud->getIntegerForKey(k, 7) != (isInt ? int(row.i) : 7)) __builtin_trap();
    if (ud->getIntegerForKey(k, -9) != (isInt ? int(row.i) : -9)) __builtin_trap();
    const bool isReal = kind == SQLITE_BLOB && row.s.size() == 8;
    double stored = 0;
    if (isReal) {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= uint64_t(uint8_t(row.s[size_t(i)])) << (8 * i);
        stored = std::bit_cast<double>(bits);
    }
    const bool isFloat = code == 3 && isReal, isDouble = code == 4 && isReal;
    if (!sameBits(ud->getFloatForKey(k, 1.5f), isFloat ? float(stored) : 1.5f)) __builtin_trap();
    if (!sameBits(ud->getFloatForKey(k, -2.f), isFloat ? float(stored) : -2.f)) __builtin_trap();
    if (!sameBits(ud->getDoubleForKey(k, 1.5), isDouble ? stored : 1.5)) __builtin_trap();
    if (!sameBits(ud->getDoubleForKey(k, -2.0), isDouble ? stored : -2.0)) __builtin_trap();
    const bool isString = code == 5 && kind == SQLITE_TEXT;
    if (ud->getStringForKey(k, "d1") != (isString ? row.s : std::string("d1"))) __builtin_trap();
    if (ud->getStringForKey(k, "d2") != (isString ? row.s : std::string("d2"))) __builtin_trap();
}

// Every get on the row's key, whatever the shape: no fault.
void readRow(UserDefault* ud, const std::string& k) {
    ud->getBoolForKey(k);
    ud->getIntegerForKey(k);
    ud->getFloatForKey(k);
    ud->getDoubleForKey(k);
    ud->getStringForKey(k);
}

// What is set and flushed reads back after reopening.
void checkWritesSurvive(const std::vector<std::string>& keys) {
    UserDefault* ud = UserDefault::getInstance();
    if (ud->getFilePath().empty()) return;  // the store lives in memory for this run
    const std::string text("fresh\0value", 11);
    ud->setBoolForKey("fuzz.bool", true);
    ud->setIntegerForKey("fuzz.int", -123456);
    ud->setFloatForKey("fuzz.float", -0.f);
    ud->setDoubleForKey("fuzz.double", std::numeric_limits<double>::infinity());
    ud->setStringForKey("fuzz.string", text);
    for (const std::string& k : keys) ud->setIntegerForKey(k, 77);
    if (!ud->flush()) return;  // reported: a failed flush may lose the writes
    UserDefault::destroyInstance();
    ud = UserDefault::getInstance();
    if (!ud->getBoolForKey("fuzz.bool", false)) __builtin_trap();
    if (ud->getIntegerForKey("fuzz.int", 0) != -123456) __builtin_trap();
    if (!sameBits(ud->getFloatForKey("fuzz.float", 1.f), -0.f)) __builtin_trap();
    if (ud->getDoubleForKey("fuzz.double", 0) != std::numeric_limits<double>::infinity()) __builtin_trap();
    if (ud->getStringForKey("fuzz.string", "") != text) __builtin_trap();
    for (const std::string& k : keys)
        if (ud->getIntegerForKey(k, 0) != 77) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    // Commits with synchronous=FULL: a memory file system keeps each run quick.
    std::error_code ec;
    const std::string base = fuzz::fs::is_directory("/dev/shm", ec) ? "/dev/shm" : fuzz::scratchDir();
    std::string tmpl = base + "/bs-fuzz-store-XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    g_dir = tmpl + "/";
    static const std::string* dir = new std::string(tmpl);
    std::atexit([] {
        UserDefault::destroyInstance();
        std::error_code e;
        fuzz::fs::remove_all(*dir, e);
    });
    engine::FileUtils::getInstance()->setWritablePath(g_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UserDefault::destroyInstance();
    emptyDir();
    Bytes in(data, size);
    const uint8_t mode = in.byte();
    std::vector<Row> rows;
    int shape = -1;
    if (mode & 1) {
        shape = (mode >> 1) % int(std::size(kShapes));
        rows = readRows(in);
        if (!writeRows(shape, rows)) {
            emptyDir();
            return 0;
        }
    } else {
        const std::string file = in.text(size);
        std::ofstream(dbPath(), std::ios::binary).write(file.data(), std::streamsize(file.size()));
    }
    const std::string before = readAll(dbPath());

    UserDefault* ud = UserDefault::getInstance();
    // A file set aside keeps its bytes; a file in use is the store's.
    const std::string aside = dbPath() + ".unreadable";
    const bool setAside = fuzz::fs::exists(aside);
    if (setAside && readAll(aside) != before) __builtin_trap();
    if (shape >= 0 && (shape < kOurShapes) == setAside) __builtin_trap();  // ours refused, or another kept

    std::map<std::string, Row> last;  // a later row of a key replaces the earlier one
    for (const Row& row : rows)
        if (row.keyIsText) last[row.key] = row;
    for (const auto& [key, row] : last) {
        if (shape >= 0 && shape < kOurShapes && !setAside)
            checkRow(ud, row);
        else
            readRow(ud, key);
    }
    for (const char* k : {"", "a", "fuzz.int"}) readRow(ud, k);

    std::vector<std::string> keys;
    for (const auto& [key, row] : last)
        if (keys.size() < 4 && key.rfind("fuzz.", 0) != 0) keys.push_back(key);  // not the fixed keys
    checkWritesSurvive(keys);

    UserDefault::destroyInstance();
    emptyDir();
    fuzz::endInput();
    return 0;
}
