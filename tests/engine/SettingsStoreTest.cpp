#include "eng/base/SettingsStore.h"

#include "engine/ChildProcess.h"
#include "engine/TestSupport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>

using eng::SettingsStore;
using gptest::becomeUnprivileged;
using gptest::Child;
using gptest::collect;
using gptest::inChild;
using gptest::LogCapture;
using gptest::spawn;
using gptest::TempDir;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void overwrite(const std::string& path, long offset, const std::string& bytes) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads the file behind the store's back, as another program would.
std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            answer = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return answer;
}

// A key's value as the file itself holds it, its write-ahead log left unread; -1 when absent.
int integerInFileAlone(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    std::string uri = "file:" + path + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &s, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

// What kind of thing is at `path`, in the store's words.
std::string oddKind(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return "nothing";
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISCHR(st.st_mode)) return "a device";
    if (S_ISDIR(st.st_mode)) return "a folder";
    return "a file";
}

class SettingsStoreTest : public ::testing::Test {
protected:
    TempDir m_dir;
    std::string m_path = m_dir.file("settings.sqlite");
};

TEST_F(SettingsStoreTest, FlushedWritesSurviveAReopen) {
    {
        SettingsStore store(m_path);
        EXPECT_TRUE(store.isPersistent());
        store.setIntegerForKey("Total_Coin_Value", 42);
        store.setBoolForKey("isFirst", true);
        store.setFloatForKey("volume", 0.4f);
        store.setStringForKey("name", "Mia");
        EXPECT_EQ(store.getIntegerForKey("Total_Coin_Value"), 42) << "a write is visible before any flush";
        EXPECT_TRUE(store.flush());
        store.setIntegerForKey("Total_Coin_Value", 43);
        EXPECT_TRUE(store.flush());
    }
    SettingsStore reopened(m_path);
    EXPECT_EQ(reopened.getIntegerForKey("Total_Coin_Value"), 43);
    EXPECT_TRUE(reopened.getBoolForKey("isFirst"));
    EXPECT_EQ(reopened.getFloatForKey("volume"), 0.4f);
    EXPECT_EQ(reopened.getStringForKey("name"), "Mia");
}

// A saved game from an earlier version (4 kB pages, the table with row ids and a key index, in
// either journal mode) is read as it is, takes new keys and rewrites old ones, and stays sound.
TEST_F(SettingsStoreTest, AnEarlierVersionsFileIsReadAndWrittenAsItIs) {
    for (const char* mode : {"WAL", "DELETE"}) {
        SCOPED_TRACE(mode);
        std::filesystem::remove_all(m_path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
        const std::string made = std::string("PRAGMA page_size=4096; PRAGMA journal_mode=") + mode +
                                 "; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                                 "value, seq INTEGER NOT NULL); "
                                 "INSERT INTO settings VALUES('Total_Coin_Value', 'int', 25, 1), "
                                 "('isFirst', 'bool', 1, 2);";
        ASSERT_EQ(sqlite3_exec(db, made.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        {
            LogCapture logs;
            SettingsStore store(m_path);
            EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
            EXPECT_EQ(store.getIntegerForKey("Total_Coin_Value"), 25);
            EXPECT_TRUE(store.getBoolForKey("isFirst"));
            store.setIntegerForKey("Total_Coin_Value", 30);
            store.setStringForKey("name", "Mia");
            EXPECT_TRUE(store.flush());
        }
        SettingsStore reopened(m_path);
        EXPECT_EQ(reopened.getIntegerForKey("Total_Coin_Value"), 30);
        EXPECT_EQ(reopened.getStringForKey("name"), "Mia");
        EXPECT_EQ(reopened.keysInFirstWriteOrder(),
                  (std::vector<std::string>{"Total_Coin_Value", "isFirst", "name"}));
        EXPECT_EQ(integrityOf(m_path), "ok");
    }
}

TEST_F(SettingsStoreTest, MissingKeysReadAsDefaults) {
    SettingsStore store(m_path);
    EXPECT_FALSE(store.hasKey("isLevelDone3"));
    EXPECT_FALSE(store.getBoolForKey("isLevelDone3"));
    EXPECT_EQ(store.getIntegerForKey("isLevelDone3"), 0);
    EXPECT_EQ(store.getFloatForKey("isLevelDone3"), 0.0f);
    EXPECT_EQ(store.getStringForKey("isLevelDone3"), "");
    EXPECT_EQ(store.getIntegerForKey("isLevelDone3", 7), 7);
    EXPECT_FALSE(store.hasKey("isLevelDone3")) << "reading must not create the key";
}

// Each case writes one typed value, then reads it back in every type, before and after a reopen.
// nullopt: that type has no sensible reading of the value, so the caller's default comes back.
struct TypedCase {
    const char* name;
    void (*write)(SettingsStore&, const std::string&);
    std::optional<bool> asBool;
    std::optional<int32_t> asInt;
    std::optional<float> asFloat;
    std::string asString;
};

const TypedCase kTypedCases[] = {
    {"bool true", [](SettingsStore& s, const std::string& k) { s.setBoolForKey(k, true); }, true, 1, 1.0f,
     "true"},
    {"bool false", [](SettingsStore& s, const std::string& k) { s.setBoolForKey(k, false); }, false, 0, 0.0f,
     "false"},
    {"int", [](SettingsStore& s, const std::string& k) { s.setIntegerForKey(k, -17); }, true, -17, -17.0f,
     "-17"},
    {"int max", [](SettingsStore& s, const std::string& k) { s.setIntegerForKey(k, 2147483647); }, true,
     2147483647, 2147483648.0f, "2147483647"},
    {"int zero", [](SettingsStore& s, const std::string& k) { s.setIntegerForKey(k, 0); }, false, 0, 0.0f,
     "0"},
    {"float", [](SettingsStore& s, const std::string& k) { s.setFloatForKey(k, 2.75f); }, true, 2, 2.75f,
     "2.75"},
    {"float huge", [](SettingsStore& s, const std::string& k) { s.setFloatForKey(k, 1e20f); }, true,
     2147483647, 1e20f, "1e+20"},
    {"numeric text", [](SettingsStore& s, const std::string& k) { s.setStringForKey(k, "12"); }, true, 12,
     12.0f, "12"},
    {"bool text", [](SettingsStore& s, const std::string& k) { s.setStringForKey(k, "true"); }, true, 1, 1.0f,
     "true"},
    {"word text", [](SettingsStore& s, const std::string& k) { s.setStringForKey(k, "Hello world"); },
     std::nullopt, std::nullopt, std::nullopt, "Hello world"},
    {"empty text", [](SettingsStore& s, const std::string& k) { s.setStringForKey(k, ""); }, std::nullopt,
     std::nullopt, std::nullopt, ""},
    {"text with NUL",
     [](SettingsStore& s, const std::string& k) { s.setStringForKey(k, std::string("a\0b", 3)); },
     std::nullopt, std::nullopt, std::nullopt, std::string("a\0b", 3)},
};

TEST_F(SettingsStoreTest, TypedValuesRoundTripAndConvert) {
    auto check = [](const SettingsStore& store) {
        for (const TypedCase& c : kTypedCases) {
            SCOPED_TRACE(c.name);
            EXPECT_TRUE(store.hasKey(c.name));
            // Both defaults for bool, an odd one for numbers: the stored value must win over it.
            EXPECT_EQ(store.getBoolForKey(c.name, false), c.asBool.value_or(false));
            EXPECT_EQ(store.getBoolForKey(c.name, true), c.asBool.value_or(true));
            EXPECT_EQ(store.getIntegerForKey(c.name, 99), c.asInt.value_or(99));
            EXPECT_EQ(store.getFloatForKey(c.name, 99.0f), c.asFloat.value_or(99.0f));
            EXPECT_EQ(store.getStringForKey(c.name, "default"), c.asString);
        }
    };
    {
        SettingsStore store(m_path);
        for (const TypedCase& c : kTypedCases) c.write(store, c.name);
        check(store);
        store.flush();
    }
    check(SettingsStore(m_path));
}

TEST_F(SettingsStoreTest, KeysWithQuotesAndSqlRoundTrip) {
    const std::string keys[] = {"it's",  "\"quoted\"", "x'); DROP TABLE settings; --",
                                "%d %s", "ключ",       "a b\tc\n"};
    {
        SettingsStore store(m_path);
        int i = 0;
        for (const std::string& key : keys) store.setIntegerForKey(key, ++i);
        store.setStringForKey("value", "'); DELETE FROM settings; --");
        store.flush();
    }
    SettingsStore store(m_path);
    int i = 0;
    for (const std::string& key : keys) EXPECT_EQ(store.getIntegerForKey(key), ++i) << key;
    EXPECT_EQ(store.getStringForKey("value"), "'); DELETE FROM settings; --");
}

TEST_F(SettingsStoreTest, FirstWriteOrderIsKeptAcrossRewritesAndReopen) {
    std::vector<std::string> expected;
    {
        SettingsStore store(m_path);
        for (int i = 0; i < 260; ++i) {
            // Names out of alphabetical order, so no sorted container can fake the order.
            expected.push_back("k" + std::to_string((i * 37) % 260));
            store.setBoolForKey(expected.back(), false);
        }
        store.setIntegerForKey(expected[5], 9);  // a rewrite keeps its place
        EXPECT_EQ(store.keysInFirstWriteOrder(), expected);
        store.flush();
    }
    SettingsStore store(m_path);
    EXPECT_EQ(store.keysInFirstWriteOrder(), expected);
    store.setBoolForKey("new", true);
    expected.push_back("new");
    EXPECT_EQ(store.keysInFirstWriteOrder(), expected) << "sequence numbers continue after a reopen";
}

// A flush commits to the write-ahead log alone; copying the log into the file (which waits for the
// disk) is left to the store's own thread: each time the part not yet copied passes its size, a
// while after a commit, and when the store closes. The file itself, read without its log, shows
// what was copied.
TEST_F(SettingsStoreTest, TheLogIsCopiedIntoTheFileInTheBackgroundOnly) {
    struct Case {
        const char* name;
        int pages;
        double seconds;
        int flushes;
        int inFileWhileOpen;  // at least this value is copied while the store is open; 0: nothing
    };
    const Case cases[] = {
        {"never while open", 1000000, 3600, 2000, 0},  // past SQLite's own checkpoint size
        // By size alone, the last few pages (fewer than the size) wait for the timer or the close.
        {"by size", 4, 3600, 50, 50 - 2 * 4},
        {"by time", 1000000, 0.05, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_path);
        SettingsStore::Options options;
        options.checkpointPages = c.pages;
        options.checkpointSeconds = c.seconds;
        {
            SettingsStore store(m_path, options);
            for (int i = 1; i <= c.flushes; ++i) {
                store.setIntegerForKey("Total_Coin_Value", i);
                ASSERT_TRUE(store.flush());
            }
            int inFile = -1;
            for (int tries = 0; tries < 200; ++tries) {
                inFile = integerInFileAlone(m_path, "Total_Coin_Value");
                if (c.inFileWhileOpen == 0 || inFile >= c.inFileWhileOpen) break;
                usleep(50 * 1000);
            }
            if (c.inFileWhileOpen == 0) {
                EXPECT_EQ(inFile, -1) << "nothing is copied while open";
            } else {
                EXPECT_GE(inFile, c.inFileWhileOpen);
            }
        }
        EXPECT_EQ(integerInFileAlone(m_path, "Total_Coin_Value"), c.flushes) << "copied at the close";
        EXPECT_FALSE(std::filesystem::exists(m_path + "-wal"));
    }
}

TEST_F(SettingsStoreTest, ObserverSeesEachSetInPrintableForm) {
    SettingsStore store(m_path);
    std::vector<std::string> seen;
    store.setObserver(
        [&](const std::string& key, const std::string& value) { seen.push_back(key + " = " + value); });
    store.setBoolForKey("isFirst", true);
    store.setIntegerForKey("Total_Coin_Value", 5);
    store.setFloatForKey("f", 0.5f);
    store.setStringForKey("s", "hi");
    EXPECT_EQ(seen,
              (std::vector<std::string>{"isFirst = true", "Total_Coin_Value = 5", "f = 0.5", "s = hi"}));
}

TEST_F(SettingsStoreTest, KilledWriterLosesNothingFlushedAndLeavesTheFileSound) {
    constexpr int kFlushed = 200;
    constexpr int kBatch = 10;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SettingsStore store(m_path);
        for (int i = 0; i < kFlushed; ++i) store.setIntegerForKey("flushed" + std::to_string(i), i * 7);
        bool ok = store.flush();
        // Keep writing and committing batches until killed, so the kill lands in the middle of it.
        for (int i = 0;; ++i) {
            store.setIntegerForKey("late" + std::to_string(i), i);
            if (i % kBatch == kBatch - 1) ok = store.flush() && ok;
            if (i == 20 * kBatch) {
                char c = ok ? 'y' : 'n';
                if (write(ready[1], &c, 1) != 1) _exit(1);
            }
        }
    }
    close(ready[1]);
    char c = 0;
    ssize_t got = read(ready[0], &c, 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(c, 'y') << "the child's flushes failed";
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture logs;
    SettingsStore store(m_path);
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
    EXPECT_TRUE(store.isPersistent()) << "the killed writer's lock went with it";
    EXPECT_FALSE(store.isUsedByAnotherProcess());
    for (int i = 0; i < kFlushed; ++i)
        ASSERT_EQ(store.getIntegerForKey("flushed" + std::to_string(i), -1), i * 7);
    // Each flush is one transaction: the late keys present are whole batches, in order, with their values.
    int late = 0;
    while (store.hasKey("late" + std::to_string(late))) {
        EXPECT_EQ(store.getIntegerForKey("late" + std::to_string(late)), late);
        ++late;
    }
    EXPECT_GE(late, 20 * kBatch);
    EXPECT_EQ(late % kBatch, 0);
    EXPECT_EQ(store.keysInFirstWriteOrder().size(), static_cast<size_t>(kFlushed + late));
    EXPECT_EQ(integrityOf(m_path), "ok");
}

struct DamageCase {
    const char* name;
    long page;  // the page the garbage fills: 0 holds the header, 1 the settings table
};

// The page size the file says it has (its header's bytes 16 and 17, big-endian; 1 means 65536).
long pageSizeOf(const std::string& path) {
    const std::string header = readFile(path);
    if (header.size() < 18) return 4096;
    const long size = static_cast<unsigned char>(header[16]) << 8 | static_cast<unsigned char>(header[17]);
    return size == 1 ? 65536 : size;
}

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsSetAsideOnceAndAFreshStoreIsUsed) {
    {
        SettingsStore store(m_path);
        for (int i = 0; i < 20; ++i) store.setIntegerForKey("key" + std::to_string(i), i);
        store.flush();
    }
    const long pageSize = pageSizeOf(m_path);
    overwrite(m_path, GetParam().page * pageSize, std::string(static_cast<size_t>(pageSize), '\xa5'));
    std::string damaged = readFile(m_path);
    {
        LogCapture logs;
        SettingsStore store(m_path);
        ASSERT_EQ(logs.lines().size(), 1u);
        const std::string& line = logs.lines()[0];
        EXPECT_NE(line.find(m_path), std::string::npos) << line;
        EXPECT_NE(line.find("damaged"), std::string::npos) << line;
        EXPECT_NE(line.find("fresh"), std::string::npos) << line;
        EXPECT_TRUE(store.isPersistent());
        EXPECT_FALSE(store.hasKey("key3"));
        store.setIntegerForKey("after", 1);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(readFile(m_path + ".damaged-1"), damaged) << "the damaged file is kept as it was";
    EXPECT_EQ(SettingsStore(m_path).getIntegerForKey("after"), 1);

    // A second damage never overwrites the first one set aside.
    overwrite(m_path, 0, std::string(4096, '\x5a'));
    { SettingsStore again(m_path); }
    EXPECT_EQ(readFile(m_path + ".damaged-1"), damaged);
    EXPECT_TRUE(std::filesystem::exists(m_path + ".damaged-2"));
}

INSTANTIATE_TEST_SUITE_P(Garbage, DamagedStoreTest,
                         ::testing::Values(DamageCase{"header", 0}, DamageCase{"table page", 1}),
                         [](const auto& info) { return info.param.page == 0 ? "Header" : "TablePage"; });

// Something at the store's path that is not a file: a pipe would block the start for good, so
// none of these is opened; each is set aside as a damaged store, or, where it cannot be moved, the
// game runs on a store in memory.
struct OddFileCase {
    const char* name;
    const char* at;  // where it is: the store's path or a side file's
    const char* kind;
    std::function<bool(const std::string&)> make;
};

const OddFileCase kOddFiles[] = {
    {"Fifo", "", "a named pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }},
    {"FifoAsTheLog", "-wal", "a named pipe",
     [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }},
    {"Socket", "", "a socket",
     [](const std::string& p) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (p.size() >= sizeof address.sun_path) return false;
         std::strcpy(address.sun_path, p.c_str());
         int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         bool made = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         if (fd >= 0) close(fd);
         return made;
     }},
    {"Device", "", "a device", [](const std::string& p) { return symlink("/dev/null", p.c_str()) == 0; }},
    {"Folder", "", "a folder", [](const std::string& p) { return mkdir(p.c_str(), 0755) == 0; }},
};

void PrintTo(const OddFileCase& c, std::ostream* os) {
    *os << c.name;
}

class OddFileStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<OddFileCase> {};

TEST_P(OddFileStoreTest, IsSetAsideUnopenedOrLeftForAStoreInMemory) {
    const OddFileCase& c = GetParam();
    if (*c.at) {
        SettingsStore store(m_path);  // a saved game beside the odd side file
        store.setIntegerForKey("Total_Coin_Value", 9);
        ASSERT_TRUE(store.flush());
    }
    const std::string odd = m_path + c.at;
    ASSERT_TRUE(c.make(odd));
    for (bool movable : {true, false}) {
        SCOPED_TRACE(movable ? "in a writable folder" : "in a read-only folder");
        if (!movable) {
            std::filesystem::remove_all(m_dir.path());
            std::filesystem::create_directories(m_dir.path());
            ASSERT_TRUE(c.make(odd));
            chmod(m_dir.path().c_str(), 0555);
        }
        std::string problem = inChild([&] {
            alarm(20);  // a start that blocks ends the child, and the test says so
            if (!movable && !becomeUnprivileged()) return std::string("cannot give up root");
            LogCapture logs;
            SettingsStore store(m_path);
            std::string seen;
            if (logs.lines().size() != 1) return std::to_string(logs.lines().size()) + " log lines";
            const std::string& line = logs.lines()[0];
            if (line.find(m_path + " is damaged (" + c.kind + ")") == std::string::npos)
                seen += "log: " + line;
            if (movable && line.find("moved it to " + m_path + ".damaged-1") == std::string::npos)
                seen += "not moved: " + line;
            if (!movable && line.find("cannot be moved aside") == std::string::npos) seen += "moved: " + line;
            store.setIntegerForKey("Total_Coin_Value", 3);
            if (store.flush() != movable) seen += "flush gave the wrong answer; ";
            if (store.getIntegerForKey("Total_Coin_Value") != 3) seen += "a value was not kept in memory; ";
            return seen;
        });
        chmod(m_dir.path().c_str(), 0700);
        EXPECT_EQ(problem, "");
        if (movable) {
            EXPECT_EQ(SettingsStore(m_path).getIntegerForKey("Total_Coin_Value"), 3);
            EXPECT_EQ(oddKind(m_path + ".damaged-1" + c.at), c.kind) << "set aside as it was";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddFileStoreTest, ::testing::ValuesIn(kOddFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, ForeignDatabaseIsSetAside) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE settings(a, b)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    LogCapture logs;
    SettingsStore store(m_path);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(m_path + ".damaged-1"));
    store.setIntegerForKey("k", 1);
    EXPECT_TRUE(store.flush());
}

TEST_F(SettingsStoreTest, UnwritablePlaceKeepsValuesInMemoryWithOneLine) {
    // A regular file where the folder should be: nothing can ever be created there, even as root.
    std::ofstream(m_dir.file("blocker")) << "x";
    LogCapture logs;
    SettingsStore store(m_dir.file("blocker/settings.sqlite"));
    EXPECT_FALSE(store.isPersistent());
    store.setIntegerForKey("Total_Coin_Value", 12);
    EXPECT_FALSE(store.flush());
    store.setIntegerForKey("Total_Coin_Value", 13);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getIntegerForKey("Total_Coin_Value"), 13);
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(SettingsStoreTest, FullDiskKeepsValuesInMemoryAndTheFileIntact) {
    {
        SettingsStore store(m_path);
        store.setIntegerForKey("before", 1);
        store.flush();
    }
    // The child cannot grow any file (as on a full disk); its flush fails but nothing is lost.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LogCapture logs;
        SettingsStore store(m_path);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{0, 0};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string big(100000, 'x');
        store.setStringForKey("big", big);
        bool failed = !store.flush() && !store.flush();
        bool kept = store.getStringForKey("big") == big && store.getIntegerForKey("before") == 1;
        _exit(failed && kept && logs.lines().size() == 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(integrityOf(m_path), "ok");
    SettingsStore store(m_path);
    EXPECT_EQ(store.getIntegerForKey("before"), 1);
    EXPECT_FALSE(store.hasKey("big"));
}

// A disk that is full when the game starts: the saved game is read, the run's values are kept in
// memory, and once the disk takes writes again (tried at most once a second) everything is saved.
TEST_F(SettingsStoreTest, FullDiskAtTheStartSavesEverythingOnceTheDiskTakesItAgain) {
    for (bool savedBefore : {false, true}) {
        SCOPED_TRACE(savedBefore ? "a saved game" : "a first run");
        std::filesystem::remove_all(m_dir.file("data"));
        std::filesystem::create_directories(m_dir.file("data"));
        const std::string path = m_dir.file("data/settings.sqlite");
        if (savedBefore) {
            SettingsStore store(path);
            store.setIntegerForKey("Total_Coin_Value", 40);
            store.setBoolForKey("isLevelDone2", true);
            ASSERT_TRUE(store.flush());
        }
        std::string problem = inChild([&] {
            signal(SIGXFSZ, SIG_IGN);
            rlimit full{0, RLIM_INFINITY};  // no file may grow, as on a full disk
            setrlimit(RLIMIT_FSIZE, &full);
            double seconds = 100;
            SettingsStore::Options options;
            options.clock = [&seconds] { return seconds; };
            LogCapture logs;
            SettingsStore store(path, options);
            std::string seen;
            if (logs.lines().size() != 1 ||
                logs.lines()[0].find(path + " cannot be written (the disk is full or cannot be written)") ==
                    std::string::npos)
                seen += "log: " + (logs.lines().empty() ? std::string("none") : logs.lines()[0]) + "; ";
            if (store.getIntegerForKey("Total_Coin_Value") != (savedBefore ? 40 : 0))
                seen += "the saved game was not read; ";
            store.setIntegerForKey("Total_Coin_Value", store.getIntegerForKey("Total_Coin_Value") + 5);
            store.setStringForKey("name", "Mia");
            if (store.flush()) seen += "a flush to a full disk claimed success; ";
            rlimit room{RLIM_INFINITY, RLIM_INFINITY};  // space comes back
            setrlimit(RLIMIT_FSIZE, &room);
            seconds += 0.5;
            if (store.flush()) seen += "a retry came sooner than a second; ";
            seconds += 0.6;
            if (!store.flush()) seen += "the retry a second later failed; ";
            if (!store.isPersistent()) seen += "not persistent after the retry; ";
            store.setBoolForKey("isFirst", true);
            if (!store.flush()) seen += "a later flush failed; ";
            if (logs.lines().size() != 1) seen += std::to_string(logs.lines().size()) + " log lines; ";
            return seen;
        });
        EXPECT_EQ(problem, "");
        SettingsStore store(path);
        EXPECT_EQ(store.getIntegerForKey("Total_Coin_Value"), savedBefore ? 45 : 5);
        EXPECT_EQ(store.getStringForKey("name"), "Mia");
        EXPECT_TRUE(store.getBoolForKey("isFirst"));
        EXPECT_EQ(store.getBoolForKey("isLevelDone2"), savedBefore);
        EXPECT_EQ(integrityOf(path), "ok");
    }
}

// Where the data folder or the store itself cannot be written, the saved game is still read.
struct ReadOnlyCase {
    const char* name;
    bool folderWritable;
    bool fileWritable;
    bool killedWriter;  // the last writer died, leaving its write-ahead log behind
};

class ReadOnlyStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyStoreTest, IsReadAndSaysOnceThatChangesAreNotKept) {
    const ReadOnlyCase& c = GetParam();
    std::string problem = inChild([&] {
        SettingsStore store(m_path);
        store.setIntegerForKey("Total_Coin_Value", 25);
        store.setBoolForKey("isLevelDone5", true);
        if (!store.flush()) return std::string("the first flush failed");
        if (c.killedWriter) _exit(0);  // no close, no checkpoint: the rows are in the log only
        return std::string();
    });
    ASSERT_EQ(problem, "");
    ASSERT_EQ(std::filesystem::exists(m_path + "-wal"), c.killedWriter);
    // Unprivileged children see root's files as read-only: open them up where they must be writable.
    bool root = geteuid() == 0;
    for (const std::string& side : {m_path, m_path + "-wal", m_path + "-shm"})
        if (std::filesystem::exists(side)) chmod(side.c_str(), c.fileWritable ? (root ? 0666 : 0644) : 0444);
    chmod(m_dir.path().c_str(), c.folderWritable ? (root ? 0777 : 0755) : 0555);
    problem = inChild([&] {
        if (!becomeUnprivileged()) return std::string("cannot give up root");
        LogCapture logs;
        SettingsStore store(m_path);
        std::string seen;
        if (store.getIntegerForKey("Total_Coin_Value") != 25 || !store.getBoolForKey("isLevelDone5"))
            seen += "the saved values were not read; ";
        if (store.isPersistent()) seen += "the store claims to persist; ";
        store.setIntegerForKey("Total_Coin_Value", 26);
        if (store.flush()) seen += "a flush claimed success; ";
        if (store.getIntegerForKey("Total_Coin_Value") != 26) seen += "a write was not kept in memory; ";
        store.flush();
        if (logs.lines().size() != 1) {
            seen += std::to_string(logs.lines().size()) + " log lines; ";
        } else if (logs.lines()[0].find(m_path) == std::string::npos ||
                   logs.lines()[0].find("changes will not be kept") == std::string::npos) {
            seen += "log line: " + logs.lines()[0];
        }
        return seen;
    });
    chmod(m_dir.path().c_str(), 0700);
    EXPECT_EQ(problem, "");
    EXPECT_FALSE(std::filesystem::exists(m_path + ".damaged-1")) << "a readable store is never set aside";
    for (const std::string& side : {m_path, m_path + "-wal", m_path + "-shm"})
        if (std::filesystem::exists(side)) chmod(side.c_str(), 0644);
    SettingsStore store(m_path);
    EXPECT_EQ(store.getIntegerForKey("Total_Coin_Value"), 25) << "nothing was written";
}

INSTANTIATE_TEST_SUITE_P(Places, ReadOnlyStoreTest,
                         ::testing::Values(ReadOnlyCase{"FolderReadOnly", false, true, false},
                                           ReadOnlyCase{"FileReadOnly", true, false, false},
                                           ReadOnlyCase{"BothReadOnly", false, false, false},
                                           ReadOnlyCase{"BothReadOnlyAfterAKilledWriter", false, false,
                                                        true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two copies of the game on one data folder: the first keeps the store, the second keeps its values
// in memory only (the last writer would otherwise undo the other's coins).
// A store read while its file was read-only saves again once the file is writable: the read left
// no side files behind that would keep refusing writes.
TEST_F(SettingsStoreTest, ARunOnAReadOnlyFileLeavesItToSaveOnceItIsWritable) {
    {
        SettingsStore store(m_path);
        store.setIntegerForKey("Total_Coin_Value", 25);
        ASSERT_TRUE(store.flush());
    }
    chmod(m_dir.path().c_str(), 0777);  // writable for the unprivileged children too
    chmod(m_path.c_str(), 0444);
    std::string problem = inChild([&] {
        if (!becomeUnprivileged()) return std::string("cannot give up root");
        LogCapture logs;
        SettingsStore store(m_path);
        store.setIntegerForKey("Total_Coin_Value", 26);
        std::string seen;
        if (store.flush()) seen += "a flush to a read-only file claimed success; ";
        if (logs.lines().size() != 1 || logs.lines()[0].find("changes will not be kept") == std::string::npos)
            seen += "log: " + (logs.lines().empty() ? std::string("none") : logs.lines()[0]);
        return seen;
    });
    EXPECT_EQ(problem, "");
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(std::filesystem::exists(m_path + suffix)) << suffix << " was left behind";

    chmod(m_path.c_str(), 0666);  // the player makes it writable (for the unprivileged child)
    problem = inChild([&] {
        if (!becomeUnprivileged()) return std::string("cannot give up root");
        LogCapture logs;
        SettingsStore store(m_path);
        store.setIntegerForKey("Total_Coin_Value", store.getIntegerForKey("Total_Coin_Value") + 2);
        if (!store.flush()) return "the flush failed: " + (logs.lines().empty() ? "" : logs.lines()[0]);
        return logs.lines().empty() ? std::string() : logs.lines()[0];
    });
    chmod(m_dir.path().c_str(), 0700);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(SettingsStore(m_path).getIntegerForKey("Total_Coin_Value"), 27);
}

// Side files left read-only beside a writable store (by an earlier version of the game) refuse
// every write: the line names the file and says how to mend it.
TEST_F(SettingsStoreTest, AReadOnlySideFileIsNamedWithWhatToDo) {
    std::string problem = inChild([&] {
        SettingsStore store(m_path);
        store.setIntegerForKey("Total_Coin_Value", 25);
        if (!store.flush()) return std::string("the first flush failed");
        _exit(0);  // no close: the write-ahead log and its shared memory stay
    });
    ASSERT_EQ(problem, "");
    ASSERT_TRUE(std::filesystem::exists(m_path + "-wal"));
    chmod(m_dir.path().c_str(), 0777);
    chmod(m_path.c_str(), 0666);
    chmod((m_path + "-wal").c_str(), 0444);
    chmod((m_path + "-shm").c_str(), 0444);
    problem = inChild([&] {
        if (!becomeUnprivileged()) return std::string("cannot give up root");
        LogCapture logs;
        SettingsStore store(m_path);
        std::string seen;
        if (store.getIntegerForKey("Total_Coin_Value") != 25) seen += "the saved game was not read; ";
        store.setIntegerForKey("Total_Coin_Value", 26);
        if (store.flush()) seen += "a flush claimed success; ";
        store.flush();
        if (logs.lines().size() != 1) return seen + std::to_string(logs.lines().size()) + " log lines";
        const std::string& line = logs.lines()[0];
        if (line.find("side file " + m_path + "-") == std::string::npos ||
            line.find("is read-only; make it writable (chmod u+w '" + m_path + "-") == std::string::npos)
            seen += "log: " + line;
        return seen;
    });
    chmod(m_dir.path().c_str(), 0700);
    EXPECT_EQ(problem, "");
}

TEST_F(SettingsStoreTest, TwoProcessesOnOneStoreLeaveItToTheFirst) {
    constexpr int kKeys = 300;
    int start[2], opened[2], proceed[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(opened), 0);
    ASSERT_EQ(pipe(proceed), 0);
    auto writer = [&](int n) {
        return [&, n] {
            close(start[1]);
            close(opened[0]);
            close(proceed[1]);
            char go;
            if (read(start[0], &go, 1) != 0) return std::string("no start");
            LogCapture logs;
            SettingsStore store(m_path);
            // Both write only once both have opened, so they overlap for certain.
            if (write(opened[1], "o", 1) != 1) return std::string("no pipe");
            close(opened[1]);
            if (read(proceed[0], &go, 1) != 0) return std::string("no go-ahead");
            std::string name = "writer" + std::to_string(n);
            bool flushed = true;
            for (int i = 0; i < kKeys; ++i) {
                store.setIntegerForKey(name + "_" + std::to_string(i), i);
                flushed = store.flush() && flushed;
            }
            if (store.getIntegerForKey(name + "_7") != 7) return name + " lost a value in memory";
            if (!logs.lines().empty()) return name + " logged: " + logs.lines().front();
            if (store.isUsedByAnotherProcess() == store.isPersistent())
                return name + ": persistent and used by another process at once, or neither";
            if (flushed != store.isPersistent()) return name + ": flushes did not match isPersistent";
            return store.isPersistent() ? std::string("kept") : std::string("in memory");
        };
    };
    const Child first = spawn(writer(0));
    const Child second = spawn(writer(1));
    close(start[1]);  // both children see end-of-file and go
    close(start[0]);
    close(opened[1]);
    char o;
    int openedCount = 0;
    while (openedCount < 2 && read(opened[0], &o, 1) == 1) ++openedCount;
    close(opened[0]);
    close(proceed[0]);
    close(proceed[1]);  // both have opened: go
    const std::string firstSays = collect(first), secondSays = collect(second);
    ASSERT_EQ(openedCount, 2);
    ASSERT_TRUE((firstSays == "kept" && secondSays == "in memory") ||
                (firstSays == "in memory" && secondSays == "kept"))
        << firstSays << " / " << secondSays;
    const int kept = firstSays == "kept" ? 0 : 1;
    SettingsStore store(m_path);
    EXPECT_TRUE(store.isPersistent()) << "the lock went with its processes";
    for (int n = 0; n < 2; ++n)
        for (int i = 0; i < kKeys; ++i)
            ASSERT_EQ(store.getIntegerForKey("writer" + std::to_string(n) + "_" + std::to_string(i), -1),
                      n == kept ? i : -1);
    EXPECT_EQ(integrityOf(m_path), "ok");
}

// Another program writing the file while the store flushes (not a second store): each waits for
// the other's write. A write of the other's held past the store's wait (as on a heavily loaded
// machine) fails that flush, which says its changes are kept; once the other program is done a
// flush succeeds, and no key of either is lost.
TEST_F(SettingsStoreTest, AnotherProgramWritingTheFileLosesNoKeyOfEither) {
    constexpr int kKeys = 600;
    { SettingsStore(m_path).flush(); }  // the table exists
    // One pipe a step: a child waits for a byte (or the other's end of file).
    struct Pipe {
        int fd[2] = {-1, -1};
        bool tell() { return write(fd[1], "x", 1) == 1; }
        bool wait() {
            char c;
            return read(fd[0], &c, 1) == 1;
        }
        // A child keeps only the end it uses, so a peer that dies is seen as the end of file.
        void keepWriting() { close(fd[0]); }
        void keepReading() { close(fd[1]); }
    } opened, held, gaveUp, done;
    for (Pipe* p : {&opened, &held, &gaveUp, &done}) ASSERT_EQ(pipe(p->fd), 0);

    const Child store = spawn([&] {
        opened.keepWriting();
        held.keepReading();
        gaveUp.keepWriting();
        done.keepReading();
        LogCapture logs;
        SettingsStore s(m_path);
        if (!opened.tell() || !held.wait()) return std::string("no go-ahead");
        s.setIntegerForKey("store_0", 0);
        const bool wentThrough = s.flush();
        if (!gaveUp.tell()) return std::string("no pipe");
        if (wentThrough) return std::string("a flush went through the other program's write");
        for (int i = 1; i < kKeys; ++i) {
            s.setIntegerForKey("store_" + std::to_string(i), i);
            s.flush();  // may fail under load: its rows wait for the next
        }
        if (!done.wait()) return std::string("the other program did not finish");
        if (!s.flush()) return std::string("the flush after the other program was done failed");
        for (const std::string& line : logs.lines())
            if (line.find("the changes are kept and a later flush saves them") == std::string::npos)
                return "store logged: " + line;
        return std::string();
    });
    const Child other = spawn([&] {
        opened.keepReading();
        held.keepWriting();
        gaveUp.keepReading();
        done.keepWriting();
        if (!opened.wait()) return std::string("the store did not open");
        sqlite3* db = nullptr;
        if (sqlite3_open(m_path.c_str(), &db) != SQLITE_OK) return std::string("cannot open");
        sqlite3_busy_timeout(db, 4000);
        // As a program that is not ours might: each statement tried again until the file takes it.
        auto run = [db](const std::string& sql) {
            int rc;
            while ((rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) == SQLITE_BUSY) {
            }
            return rc == SQLITE_OK ? std::string() : std::string(sqlite3_errmsg(db));
        };
        auto insert = [](int i) {
            return "INSERT INTO settings(key, type, value, seq) VALUES('other_" + std::to_string(i) +
                   "', 'int', " + std::to_string(i) + ", " + std::to_string(100000 + i) + ")";
        };
        std::string problem = run("BEGIN IMMEDIATE");
        if (problem.empty()) problem = run(insert(0));
        if (!held.tell() || !gaveUp.wait()) problem = "no go-ahead";
        if (problem.empty()) problem = run("COMMIT");
        for (int i = 1; i < kKeys && problem.empty(); ++i) problem = run(insert(i));
        sqlite3_close(db);
        if (!done.tell()) problem = "no pipe";
        return problem;
    });
    for (Pipe* p : {&opened, &held, &gaveUp, &done}) {
        close(p->fd[0]);
        close(p->fd[1]);
    }
    EXPECT_EQ(collect(store), "");
    EXPECT_EQ(collect(other), "");
    SettingsStore s(m_path);
    int missing = 0;
    for (const char* who : {"store_", "other_"})
        for (int i = 0; i < kKeys; ++i)
            if (s.getIntegerForKey(who + std::to_string(i), -1) != i) ++missing;
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(integrityOf(m_path), "ok");
}

TEST_F(SettingsStoreTest, InstanceIsTheOpenedStoreAndNeverNull) {
    {
        SettingsStore store(m_path);
        SettingsStore::setInstance(&store);
        EXPECT_EQ(SettingsStore::getInstance(), &store);
    }
    SettingsStore* fallback = SettingsStore::getInstance();
    ASSERT_NE(fallback, nullptr) << "a destroyed store clears itself";
    EXPECT_FALSE(fallback->isPersistent());
}

}  // namespace
