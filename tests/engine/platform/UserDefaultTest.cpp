#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <variant>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDefault::destroyInstance();
        char tmpl[] = "/tmp/userdefault_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        FileUtils::getInstance()->setWritablePath(dir.string());
        log::clearCaptured();
        log::startCapture();
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        log::stopCapture();
        log::clearCaptured();
        fs::remove_all(dir);
    }
    fs::path storeFile() const { return dir / UserDefault::kFileName; }
    static UserDefault* reopen() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    static std::string readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
};

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

using Value = std::variant<bool, int, float, double, std::string>;

void put(UserDefault* ud, const std::string& key, const Value& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool>) ud->setBoolForKey(key, x);
            if constexpr (std::is_same_v<T, int>) ud->setIntegerForKey(key, x);
            if constexpr (std::is_same_v<T, float>) ud->setFloatForKey(key, x);
            if constexpr (std::is_same_v<T, double>) ud->setDoubleForKey(key, x);
            if constexpr (std::is_same_v<T, std::string>) ud->setStringForKey(key, x);
        },
        v);
}

// Reads the key back as the value's own type, with a default that no case uses.
Value get(UserDefault* ud, const std::string& key, const Value& like) {
    switch (like.index()) {
        case 0: return ud->getBoolForKey(key, !std::get<bool>(like));
        case 1: return ud->getIntegerForKey(key, -424242);
        case 2: return ud->getFloatForKey(key, -4.25e7f);
        case 3: return ud->getDoubleForKey(key, -4.25e17);
        default: return ud->getStringForKey(key, "<default>");
    }
}

bool same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (a.index() == 2) return sameBits(std::get<float>(a), std::get<float>(b));
    if (a.index() == 3) return sameBits(std::get<double>(a), std::get<double>(b));
    return a == b;
}

// What a child process found wrong; empty when all went well.
struct Findings {
    std::string text;
    void check(bool ok, const std::string& what) {
        if (!ok) text += what + "; ";
    }
};

// The account a child runs as: root reads and writes past any file mode, so a child of root
// gives it up for "nobody"; anyone else stays who they are.
uid_t childUid() {
    if (::geteuid() != 0) return ::geteuid();
    const passwd* pw = ::getpwnam("nobody");
    return pw ? pw->pw_uid : 65534;
}
gid_t childGid() {
    if (::geteuid() != 0) return ::getegid();
    const passwd* pw = ::getpwnam("nobody");
    return pw ? pw->pw_gid : 65534;
}

// Hands the directory and everything in it to the account children run as.
void handToChild(const fs::path& dir) {
    if (::geteuid() != 0) return;
    ASSERT_EQ(::chown(dir.c_str(), childUid(), childGid()), 0);
    for (const auto& e : fs::recursive_directory_iterator(dir))
        ASSERT_EQ(::lchown(e.path().c_str(), childUid(), childGid()), 0) << e.path();
}

// Runs body in a forked child as childUid() and returns its findings. No database may be open
// in this process: an open database must never cross fork().
std::string inChild(const std::function<void(Findings&)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::close(fds[0]);
        Findings f;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(childGid()) != 0 || ::setuid(childUid()) != 0)) {
            f.check(false, "cannot leave root");
        } else {
            body(f);
        }
        const char* p = f.text.data();
        for (size_t left = f.text.size(); left > 0;) {
            const ssize_t n = ::write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += "child ended with status " + std::to_string(status);
    return text;
}

int countLogs(const char* tag) {
    int n = 0;
    for (const auto& r : log::captured()) n += r.tag == tag;
    return n;
}

// Another process holding the store's lock. Forked before this process opens the store, it
// takes the lock when told and keeps it until told to let go.
class LockHolder {
public:
    enum Kind : char {
        Write = 'w',      // a write transaction, as another copy of the game in a flush
        Exclusive = 'x',  // exclusive locking: not even readers get in
    };
    explicit LockHolder(const fs::path& db) {
        int down[2], up[2];
        if (::pipe(down) != 0 || ::pipe(up) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::close(down[1]);
            ::close(up[0]);
            serve(db, down[0], up[1]);
        }
        ::close(down[0]);
        ::close(up[1]);
        _to = down[1];
        _from = up[0];
    }
    ~LockHolder() {
        if (_pid <= 0) return;
        ask('q');
        ::close(_to);
        ::close(_from);
        ::waitpid(_pid, nullptr, 0);
    }
    bool lock(Kind kind) { return ask(kind); }
    bool unlock() { return ask('u'); }

private:
    bool ask(char command) {
        char answer = 0;
        return ::write(_to, &command, 1) == 1 && ::read(_from, &answer, 1) == 1 && answer == '1';
    }
    [[noreturn]] static void serve(const fs::path& path, int in, int out) {
        sqlite3* db = nullptr;
        for (char c; ::read(in, &c, 1) == 1 && c != 'q';) {
            bool ok = true;
            if (c == 'u') {
                sqlite3_close(db);
                db = nullptr;
            } else {
                const char* sql = c == 'w' ? "BEGIN IMMEDIATE"
                                           : "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT";
                ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                     sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
            }
            const char answer = ok ? '1' : '0';
            if (::write(out, &answer, 1) != 1) break;
        }
        ::_exit(0);
    }
    pid_t _pid = -1;
    int _to = -1, _from = -1;
};

}  // namespace

TEST_F(UserDefaultTest, EveryTypeAndKeyRoundTripsThroughTheFile) {
    using namespace std::string_literals;
    const std::vector<std::pair<std::string, Value>> cases = {
        {"", "the empty key"s},
        {"isFirstInstall", false},
        {"AllAudio", true},
        {"data_key_vgc", 0},
        {"kUserRankingNumber", std::numeric_limits<int>::min()},
        {"user_key_level", std::numeric_limits<int>::max()},
        {"BgVolume", 0.3f},
        {"f/nan", std::numeric_limits<float>::quiet_NaN()},
        {"f/-0", -0.0f},
        {"f/denormal", std::numeric_limits<float>::denorm_min()},
        {"d/inf", -std::numeric_limits<double>::infinity()},
        {"d/-0", -0.0},
        {"d/max", std::numeric_limits<double>::max()},
        {"d/third", 1.0 / 3.0},
        {"d/nan", std::numeric_limits<double>::quiet_NaN()},
        {"BandNameKey", "摇滚乐队 🎸"s},
        {"乐队名字", "value under a Chinese key"s},
        {"key with spaces and 'quotes'", "x\"y'z"s},
        {"'); DROP TABLE user_default; --", "'); DELETE FROM user_default; --"s},
        {"a\0b"s, "embedded\0nul"s},
        {"a", "not the same key as a\\0b"s},
        {"ShareAndroid", ""s},
        {std::string(4096, 'k'), std::string(100000, 'v')},
    };
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getFilePath(), storeFile().string());
    for (const auto& [key, value] : cases) put(ud, key, value);
    EXPECT_TRUE(ud->flush());
    for (bool reopened : {false, true}) {
        if (reopened) ud = reopen();
        for (const auto& [key, value] : cases) {
            EXPECT_TRUE(same(get(ud, key, value), value))
                << (reopened ? "reopened, " : "") << "key of " << key.size() << " bytes: " << key.substr(0, 40);
        }
    }
    EXPECT_TRUE(std::signbit(UserDefault::getInstance()->getDoubleForKey("d/-0", 1.0)));
    EXPECT_TRUE(std::isnan(UserDefault::getInstance()->getFloatForKey("f/nan")));
}

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaults) {
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_FALSE(ud->getBoolForKey("none"));
    EXPECT_EQ(ud->getIntegerForKey("none"), 0);
    EXPECT_EQ(ud->getFloatForKey("none"), 0.0f);
    EXPECT_EQ(ud->getDoubleForKey("none"), 0.0);
    EXPECT_EQ(ud->getStringForKey("none"), "");
    EXPECT_TRUE(ud->getBoolForKey("isFirstInstall", true));
    EXPECT_EQ(ud->getIntegerForKey("kUserRankingNumber", 10), 10);
    EXPECT_EQ(ud->getFloatForKey("BgVolume", 1.0f), 1.0f);
    EXPECT_EQ(ud->getDoubleForKey("none", 2.5), 2.5);
    EXPECT_EQ(ud->getStringForKey("BandNameKey", "noName"), "noName");
    EXPECT_TRUE(ud->flush());  // nothing to commit is still a success
}

// A get reads only a value of its own type; any other type gives the default and leaves the
// stored value alone. A set of another type replaces value and type.
TEST_F(UserDefaultTest, WrongTypeGetGivesTheDefault) {
    using namespace std::string_literals;
    const std::vector<Value> written = {true, 1, 1.0f, 1.0, "1"s};
    UserDefault* ud = UserDefault::getInstance();
    for (size_t w = 0; w < written.size(); ++w) put(ud, "k" + std::to_string(w), written[w]);
    ASSERT_TRUE(ud->flush());
    ud = reopen();
    for (size_t w = 0; w < written.size(); ++w) {
        const std::string key = "k" + std::to_string(w);
        EXPECT_EQ(ud->getBoolForKey(key, false), w == 0) << key;
        EXPECT_EQ(ud->getIntegerForKey(key, 7), w == 1 ? 1 : 7) << key;
        EXPECT_EQ(ud->getFloatForKey(key, 7.0f), w == 2 ? 1.0f : 7.0f) << key;
        EXPECT_EQ(ud->getDoubleForKey(key, 7.0), w == 3 ? 1.0 : 7.0) << key;
        EXPECT_EQ(ud->getStringForKey(key, "7"), w == 4 ? "1" : "7") << key;
        EXPECT_TRUE(same(get(ud, key, written[w]), written[w])) << key;  // untouched by the wrong reads
    }
    ud->setStringForKey("k1", "now text");
    EXPECT_EQ(ud->getIntegerForKey("k1", 7), 7);
    EXPECT_EQ(ud->getStringForKey("k1"), "now text");
}

// A type code that is not exactly one of ours (damaged, or written by someone else) is no type:
// every get gives its default, as for an absent key.
TEST_F(UserDefaultTest, DamagedTypeCodeGivesTheDefault) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE user_default(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                           " WITHOUT ROWID;"
                           "INSERT INTO user_default VALUES('wide', 4294967297, 1);"  // 2^32 + 1: bool in 32 bits
                           "INSERT INTO user_default VALUES('real', 2.5, 7);"
                           "INSERT INTO user_default VALUES('text', '5x', 'name');"
                           "INSERT INTO user_default VALUES('fine', 2, 7);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    UserDefault* ud = UserDefault::getInstance();
    ASSERT_EQ(ud->getFilePath(), storeFile().string());
    for (const char* key : {"wide", "real", "text"}) {
        EXPECT_EQ(ud->getBoolForKey(key, false), false) << key;
        EXPECT_EQ(ud->getIntegerForKey(key, -3), -3) << key;
        EXPECT_EQ(ud->getStringForKey(key, "d"), "d") << key;
    }
    EXPECT_EQ(ud->getIntegerForKey("fine", -3), 7);
}

TEST_F(UserDefaultTest, UnflushedWritesAreSeenAtOnceAndCommittedOnClose) {
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("kUserLiveNumber", 1);
    ud->setIntegerForKey("kUserLiveNumber", 2);
    EXPECT_EQ(ud->getIntegerForKey("kUserLiveNumber"), 2);
    EXPECT_EQ(reopen()->getIntegerForKey("kUserLiveNumber"), 2);
}

// Whatever sits at the store's path and cannot be read is renamed, logged, and replaced by a
// new store; the old bytes are kept under the new name.
TEST_F(UserDefaultTest, UnreadableStoreIsSetAsideAndANewOneBegins) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    auto sqlite = [](const fs::path& p, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    const std::vector<Case> cases = {
        {"text", [](const fs::path& p) { std::ofstream(p) << "fans=120\nlevel=3\n"; }},
        {"truncated header", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string("SQLite format 3\0\x10", 18); }},
        {"directory", [](const fs::path& p) { fs::create_directories(p / "inner"); }},
        {"foreign table", [&](const fs::path& p) { sqlite(p, "CREATE TABLE user_default(a, b, c, d)"); }},
        {"another program's database",
         [&](const fs::path& p) { sqlite(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('Mia', 120)"); }},
        // Of our name and columns, but reading back other than what was written, or refusing it.
        {"view of our name",
         [&](const fs::path& p) { sqlite(p, "CREATE TABLE t(key, type, value); CREATE VIEW user_default AS SELECT * FROM t"); }},
        {"text value column",
         [&](const fs::path& p) { sqlite(p, "CREATE TABLE user_default(key TEXT PRIMARY KEY, type INTEGER, value TEXT)"); }},
        {"no key", [&](const fs::path& p) { sqlite(p, "CREATE TABLE user_default(key, type, value)"); }},
        {"trigger refusing writes",
         [&](const fs::path& p) {
             sqlite(p,
                    "CREATE TABLE user_default(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                    "CREATE TRIGGER no_writes BEFORE INSERT ON user_default BEGIN SELECT RAISE(ABORT, 'no'); END");
         }},
        {"damaged page",
         [&](const fs::path& p) {
             sqlite(p,
                    "PRAGMA page_size=1024; CREATE TABLE t(k TEXT PRIMARY KEY, v);"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<400)"
                    " INSERT INTO t SELECT 'key' || i, hex(randomblob(40)) FROM n;");
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(3 * 1024);
             const std::string junk(1024, '\x5a');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefault::destroyInstance();
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(storeFile());
        const bool wasDir = fs::is_directory(storeFile());
        const std::string before = wasDir ? "" : readAll(storeFile());
        log::clearCaptured();

        UserDefault* ud = UserDefault::getInstance();
        EXPECT_TRUE(log::capturedContains("set aside", "UserDefault"));
        EXPECT_EQ(ud->getFilePath(), storeFile().string());
        const fs::path aside = dir / (std::string(UserDefault::kFileName) + ".unreadable");
        ASSERT_TRUE(fs::exists(aside));
        if (wasDir) {
            EXPECT_TRUE(fs::is_directory(aside / "inner"));
        } else {
            EXPECT_EQ(readAll(aside), before);
        }
        EXPECT_EQ(ud->getIntegerForKey("data_key_vgc", 5), 5);
        ud->setIntegerForKey("data_key_vgc", 9);
        EXPECT_TRUE(ud->flush());
        EXPECT_EQ(reopen()->getIntegerForKey("data_key_vgc"), 9);
    }
    // A second unreadable file does not overwrite the first one set aside.
    UserDefault::destroyInstance();
    fs::remove(storeFile());
    std::ofstream(storeFile()) << "again";
    UserDefault::getInstance();
    EXPECT_EQ(readAll(dir / (std::string(UserDefault::kFileName) + ".unreadable.1")), "again");
    EXPECT_TRUE(fs::exists(dir / (std::string(UserDefault::kFileName) + ".unreadable")));
}

TEST_F(UserDefaultTest, NoUsableDirectoryKeepsValuesInMemoryAndFlushSaysSo) {
    std::ofstream(dir / "plain-file") << "x";
    FileUtils::getInstance()->setWritablePath((dir / "plain-file" / "sub").string());
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_TRUE(log::capturedContains("values last this run only", "UserDefault"));
    EXPECT_TRUE(ud->getFilePath().empty());
    ud->setStringForKey("BandNameKey", "Night Owls");
    EXPECT_EQ(ud->getStringForKey("BandNameKey"), "Night Owls");
    EXPECT_FALSE(ud->flush());
}

// Writes that another process's lock keeps out of the file stay pending and visible; flush()
// answers false until it can commit them. A file locked even against readers gives an in-memory
// store for the run and is left as it is.
TEST_F(UserDefaultTest, LockedStoreKeepsWritesPendingAndFlushSaysSo) {
    struct Case {
        const char* name;
        LockHolder::Kind kind;
        bool lockedAtOpen;
        bool fileInUse;
    };
    const std::vector<Case> cases = {
        {"write lock taken after open", LockHolder::Write, false, true},
        {"write lock held at open", LockHolder::Write, true, true},
        {"readers locked out at open", LockHolder::Exclusive, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefault::destroyInstance();
        fs::remove_all(dir);
        fs::create_directories(dir);
        UserDefault::getInstance()->setIntegerForKey("kUserLiveNumber", 3);
        ASSERT_TRUE(UserDefault::getInstance()->flush());
        UserDefault::destroyInstance();
        log::clearCaptured();

        LockHolder other(storeFile());
        if (c.lockedAtOpen) {
            ASSERT_TRUE(other.lock(c.kind));
        }
        UserDefault* ud = UserDefault::getInstance();
        if (!c.lockedAtOpen) {
            ASSERT_TRUE(other.lock(c.kind));
        }
        EXPECT_EQ(ud->getFilePath().empty(), !c.fileInUse);
        ud->setIntegerForKey("kUserLiveNumber", 4);
        ud->setStringForKey("BandNameKey", "Night Owls");
        EXPECT_EQ(ud->getIntegerForKey("kUserLiveNumber"), 4);
        EXPECT_FALSE(ud->flush());
        EXPECT_EQ(ud->getIntegerForKey("kUserLiveNumber"), 4);  // still pending after the failed flush
        EXPECT_EQ(ud->getStringForKey("BandNameKey"), "Night Owls");
        ASSERT_TRUE(other.unlock());
        EXPECT_EQ(ud->flush(), c.fileInUse);  // tried again, now with the file free
        EXPECT_EQ(ud->getIntegerForKey("kUserLiveNumber"), 4);
        EXPECT_FALSE(log::capturedContains("set aside"));
        EXPECT_EQ(log::capturedContains("values last this run only", "UserDefault"), !c.fileInUse);

        ud = reopen();
        EXPECT_EQ(ud->getIntegerForKey("kUserLiveNumber"), c.fileInUse ? 4 : 3);
        EXPECT_EQ(ud->getStringForKey("BandNameKey", "noName"), c.fileInUse ? "Night Owls" : "noName");
    }
}

// A healthy store that this process may not read or write is not called unreadable: it is left
// exactly as it is, the run gets an in-memory store, one log line says why, and flush() says
// that nothing is kept. As root the child runs as "nobody", so that the modes bind it.
TEST_F(UserDefaultTest, StoreThisProcessMayNotUseIsLeftAloneAndFlushSaysSo) {
    const fs::path shm = storeFile().string() + "-shm";
    struct Case {
        const char* name;
        std::function<void()> deny;
        fs::path probe;  // the child must be refused this access, or the case tests nothing
        int access;
    };
    const std::vector<Case> cases = {
        {"read-only file", [&] { fs::permissions(storeFile(), fs::perms(0444)); }, storeFile(), W_OK},
        {"file it may not read", [&] { fs::permissions(storeFile(), fs::perms(0)); }, storeFile(), R_OK},
        {"read-only directory", [&] { fs::permissions(dir, fs::perms(0555)); }, dir, W_OK},
        {"shared-memory file of another user",
         [&] {
             // As root the file goes back to root; otherwise it is made read-only for its owner.
             if (::geteuid() == 0) {
                 ASSERT_EQ(::chown(shm.c_str(), 0, 0), 0);
             }
             fs::permissions(shm, fs::perms(::geteuid() == 0 ? 0644 : 0444));
         },
         shm, W_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefault::destroyInstance();
        fs::remove_all(dir);
        fs::create_directories(dir);
        const bool withShm = c.probe == shm;
        if (withShm) {
            // A copy of the game killed while the store was open leaves its log and shared memory.
            int fds[2];
            ASSERT_EQ(::pipe(fds), 0);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                UserDefault* ud = UserDefault::getInstance();
                ud->setIntegerForKey("user_key_level", 12);
                const char done = ud->flush() ? '1' : '0';
                if (::write(fds[1], &done, 1) != 1) ::_exit(1);
                ::pause();
                ::_exit(0);
            }
            char done = 0;
            ASSERT_EQ(::read(fds[0], &done, 1), 1);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            ::close(fds[0]);
            ::close(fds[1]);
            ASSERT_EQ(done, '1');
            ASSERT_TRUE(fs::exists(shm));
        } else {
            UserDefault::getInstance()->setIntegerForKey("user_key_level", 12);
            ASSERT_TRUE(UserDefault::getInstance()->flush());
            UserDefault::destroyInstance();
        }
        const std::string before = readAll(storeFile());
        handToChild(dir);
        c.deny();

        const std::string findings = inChild([&](Findings& f) {
            f.check(::access(c.probe.c_str(), c.access) != 0, "file modes do not bind the child");
            log::clearCaptured();
            UserDefault* ud = UserDefault::getInstance();
            f.check(ud->getFilePath().empty(), "the file is in use");
            f.check(countLogs("UserDefault") == 1, "log lines: " + std::to_string(countLogs("UserDefault")));
            f.check(log::capturedContains("values last this run only", "UserDefault"), "no log line says why");
            f.check(!log::capturedContains("set aside"), "the file was set aside");
            ud->setIntegerForKey("user_key_level", 13);
            f.check(ud->getIntegerForKey("user_key_level") == 13, "the write is not visible");
            f.check(!ud->flush(), "flush() answered true");
            UserDefault::destroyInstance();
        });
        EXPECT_EQ(findings, "");

        fs::permissions(dir, fs::perms(0755));
        fs::permissions(storeFile(), fs::perms(0644));
        if (withShm) fs::permissions(shm, fs::perms(0644));
        EXPECT_TRUE(readAll(storeFile()) == before) << "the file was changed";
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find(".unreadable"), std::string::npos) << e.path();
        EXPECT_EQ(reopen()->getIntegerForKey("user_key_level"), 12);
    }
}

// An empty database file (a store killed before its first commit) is a new store, not set aside.
TEST_F(UserDefaultTest, EmptyFileIsANewStore) {
    std::ofstream(storeFile()).close();
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_FALSE(log::capturedContains("set aside"));
    EXPECT_EQ(ud->getFilePath(), storeFile().string());
    ud->setIntegerForKey("data_key_vgc", 9);
    EXPECT_TRUE(ud->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("data_key_vgc"), 9);
}

// A child writes and flushes in a loop and reports each flushed iteration through a pipe; it is
// killed at random moments. Every reported value must be there afterwards, and an iteration
// that was not reported is either entirely there (committed, then killed) or entirely absent.
TEST_F(UserDefaultTest, FlushedValuesSurviveSigkillAtAnyMoment) {
    UserDefault::destroyInstance();  // never carry an open database across fork()
    std::mt19937 rng(0x5eed);
    std::vector<int> reported;
    int next = 0;
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            UserDefault* ud = UserDefault::getInstance();
            for (int i = next;; ++i) {
                ud->setIntegerForKey("counter", i);
                ud->setStringForKey("s/" + std::to_string(i), "乐队 " + std::to_string(i));
                ud->setDoubleForKey("d/" + std::to_string(i), i * 0.5);
                ud->setBoolForKey("b/" + std::to_string(i), i % 2 == 1);
                // Several pages per commit, so that kills land inside writes too, not only in fsync.
                for (int p = 0; p < 8; ++p) ud->setStringForKey("pad/" + std::to_string(p), std::string(3000, char('a' + i % 26)));
                if (!ud->flush()) ::_exit(3);
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(fds[1]);
        const int want = std::uniform_int_distribution<int>(1, 30)(rng);
        int got = 0, value = 0;
        while (got < want && ::read(fds[0], &value, sizeof value) == sizeof value) {
            reported.push_back(value);
            ++got;
        }
        const timespec pause{0, std::uniform_int_distribution<long>(0, 3'000'000)(rng)};
        ::nanosleep(&pause, nullptr);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (::read(fds[0], &value, sizeof value) == sizeof value) reported.push_back(value);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child failed, status " << status;
        ASSERT_GE(got, want);

        UserDefault* ud = UserDefault::getInstance();
        EXPECT_FALSE(log::capturedContains("set aside"));
        const int last = reported.back();
        const int counter = ud->getIntegerForKey("counter", -1);
        ASSERT_TRUE(counter == last || counter == last + 1) << "counter " << counter << ", last reported " << last;
        for (int i : reported) {
            EXPECT_EQ(ud->getStringForKey("s/" + std::to_string(i)), "乐队 " + std::to_string(i));
            EXPECT_EQ(ud->getDoubleForKey("d/" + std::to_string(i), -1), i * 0.5);
            EXPECT_EQ(ud->getBoolForKey("b/" + std::to_string(i), i % 2 == 0), i % 2 == 1);
        }
        const bool committed = counter == last + 1;
        const std::string n = std::to_string(last + 1);
        EXPECT_EQ(ud->getStringForKey("s/" + n, "-") != "-", committed);
        EXPECT_EQ(ud->getDoubleForKey("d/" + n, -1) != -1, committed);
        EXPECT_EQ(ud->getBoolForKey("b/" + n, true) == ud->getBoolForKey("b/" + n, false), committed);
        next = counter + 1;
        UserDefault::destroyInstance();
    }
    EXPECT_GE(reported.size(), 20u);
}
