#include "eng/base/SettingsStore.h"

#include "eng/base/Log.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

namespace eng {
namespace {

using Value = std::variant<bool, int32_t, float, std::string>;

// Type names as stored in the file's `type` column, in the order of Value's alternatives.
constexpr const char* kTypeNames[] = {"bool", "int", "float", "string"};
static_assert(std::size(kTypeNames) == std::variant_size_v<Value>);

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, seq INTEGER NOT NULL)";

// A flush waits this long for another process's write to finish before it gives up.
constexpr int kBusyTimeoutMs = 4000;

struct Entry {
    Value value;
    int64_t seq = 0;
};

std::string printable(const Value& v) {
    switch (v.index()) {
        case 0:
            return std::get<bool>(v) ? "true" : "false";
        case 1:
            return std::to_string(std::get<int32_t>(v));
        case 2: {
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, std::get<float>(v));
            return std::string(buf, res.ptr);
        }
        default:
            return std::get<std::string>(v);
    }
}

template <typename T>
bool parseWhole(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto res = std::from_chars(s.data(), end, out);
    return res.ec == std::errc() && res.ptr == end && !s.empty();
}

int32_t clampToInt32(double d) {
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(d), kMin, kMax));
}

// Reads any value as a number; false when it has no sensible numeric meaning.
bool asNumber(const Value& v, double& out) {
    switch (v.index()) {
        case 0:
            out = std::get<bool>(v) ? 1 : 0;
            return true;
        case 1:
            out = std::get<int32_t>(v);
            return true;
        case 2:
            out = std::get<float>(v);
            return !std::isnan(out);
        default: {
            const std::string& s = std::get<std::string>(v);
            if (s == "true" || s == "false") {
                out = s == "true" ? 1 : 0;
                return true;
            }
            return parseWhole(s, out) && !std::isnan(out);
        }
    }
}

// Small owner of a prepared statement.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    [[nodiscard]] bool ok() const { return m_rc == SQLITE_OK; }
    [[nodiscard]] int prepareResult() const { return m_rc; }
    sqlite3_stmt* get() { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc;
};

// "file:" address of a path, for opening with URI parameters.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

SettingsStore*& currentInstance() {
    static SettingsStore* instance = nullptr;
    return instance;
}

}  // namespace

struct SettingsStore::Impl {
    enum class OpenResult { Ok, Damaged, Unwritable, Busy };

    enum class Access { ReadWrite, ReadOnly, Immutable };

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;  // prepared once: a flush should cost the write alone
    std::unordered_map<std::string, Entry> entries;
    std::unordered_set<std::string> dirty;
    int64_t nextSeq = 1;
    Observer observer;
    bool reportedUnwritable = false;

    explicit Impl(std::string p) : path(std::move(p)) {}
    ~Impl() { closeDb(); }

    void closeDb() {
        sqlite3_finalize(upsert);
        upsert = nullptr;
        sqlite3_close(db);
        db = nullptr;
    }

    void forgetValues() {
        entries.clear();
        nextSeq = 1;
    }

    void reportUnwritable(const std::string& why) {
        if (reportedUnwritable) return;
        reportedUnwritable = true;
        logf("settings store %s cannot be written (%s); keeping settings in memory only", path.c_str(),
             why.c_str());
    }

    void open() {
        std::string why;
        OpenResult result = tryOpenWaiting(why);
        if (result == OpenResult::Busy) result = OpenResult::Unwritable;
        if (result != OpenResult::Ok && openReadOnly()) {
            // Readable but not writable (a read-only data folder or file): the saved game is
            // still the player's, so it is read rather than hidden or set aside.
            reportedUnwritable = true;
            logf("settings store %s cannot be written (%s); it is read, but changes will not be kept",
                 path.c_str(), why.c_str());
            return;
        }
        if (result == OpenResult::Damaged) {
            closeDb();
            forgetValues();
            std::string aside;
            if (!setAside(aside)) {
                logf(
                    "settings store %s is damaged (%s) and cannot be moved aside (%s); using a fresh store "
                    "in memory only",
                    path.c_str(), why.c_str(), std::strerror(errno));
                reportedUnwritable = true;
                return;
            }
            logf("settings store %s is damaged (%s); moved it to %s and started a fresh store", path.c_str(),
                 why.c_str(), aside.c_str());
            why.clear();
            result = tryOpenWaiting(why);
            if (result != OpenResult::Ok) result = OpenResult::Unwritable;
        }
        if (result == OpenResult::Unwritable) {
            closeDb();
            reportUnwritable(why);
        }
    }

    // Another process opening or writing the same store can hold a lock that SQLite will not
    // wait for (setting up the write-ahead log, a lock upgrade that could deadlock): try again.
    OpenResult tryOpenWaiting(std::string& why) {
        constexpr int kPauseMs = 10;
        for (int waited = 0;; waited += kPauseMs) {
            OpenResult result = tryOpen(Access::ReadWrite, why);
            if (result != OpenResult::Busy || waited >= kBusyTimeoutMs) return result;
            closeDb();
            forgetValues();
            sqlite3_sleep(kPauseMs);
        }
    }

    // Classifies what an SQLite failure means for the file we are opening.
    OpenResult classify(int rc, std::string& why) const {
        why = sqlite3_errstr(rc);
        if (db && sqlite3_errmsg(db)) why = sqlite3_errmsg(db);
        int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR) {
            return OpenResult::Damaged;
        }
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return OpenResult::Busy;
        return OpenResult::Unwritable;
    }

    OpenResult tryOpen(Access access, std::string& why) {
        bool existed = fileExists(path);
        int rc = SQLITE_OK;
        if (access == Access::ReadWrite) {
            rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        } else if (access == Access::ReadOnly) {
            rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        } else {
            rc = sqlite3_open_v2((fileUri(path) + "?immutable=1").c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        }
        if (rc != SQLITE_OK) {
            why = sqlite3_errstr(rc);
            // A file that is there but cannot be opened is as lost to us as a damaged one.
            return existed && rc == SQLITE_CANTOPEN ? OpenResult::Damaged : OpenResult::Unwritable;
        }
        // Another process on the same store (a second copy of the game) may be mid-write.
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (OpenResult r = checkIntegrity(why); r != OpenResult::Ok) return r;
        if (OpenResult r = loadRows(why); r != OpenResult::Ok) return r;
        if (access != Access::ReadWrite) return OpenResult::Ok;
        if (sqlite3_db_readonly(db, "main") == 1) {
            why = "the file is read-only";  // SQLite opened it for reading alone
            return OpenResult::Unwritable;
        }
        // Write-ahead log, synced at checkpoints rather than at every commit: a committed flush
        // survives a killed or crashed process, a power loss can cost only the last commits and
        // never the file's consistency, and a flush does not wait for the disk (the game flushes
        // after every coin).
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db,
                                    "INSERT OR REPLACE INTO settings(key, type, value, seq) "
                                    "VALUES(?1, ?2, ?3, ?4)",
                                    -1, &upsert, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db);
            if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return OpenResult::Busy;
            return OpenResult::Unwritable;  // readable, so the loaded values stay
        }
        return OpenResult::Ok;
    }

    // Reads a store that cannot be opened for writing; the values then live in memory only.
    // Without its side files a write-ahead store can only be read as unchanging, which it is
    // where nothing may write.
    bool openReadOnly() {
        for (Access access : {Access::ReadOnly, Access::Immutable}) {
            closeDb();
            forgetValues();
            std::string why;
            if (fileExists(path) && tryOpen(access, why) == OpenResult::Ok) {
                closeDb();
                return true;
            }
        }
        closeDb();
        forgetValues();
        return false;
    }

    OpenResult checkIntegrity(std::string& why) {
        Statement check(db, "PRAGMA integrity_check");
        if (!check.ok()) return classify(check.prepareResult(), why);
        int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return classify(rc, why);
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!text || std::strcmp(text, "ok") != 0) {
            why = std::string("integrity check failed: ") + (text ? text : "no answer");
            return OpenResult::Damaged;
        }
        return OpenResult::Ok;
    }

    OpenResult loadRows(std::string& why) {
        Statement exists(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='settings'");
        if (!exists.ok()) return classify(exists.prepareResult(), why);
        int rc = sqlite3_step(exists.get());
        if (rc == SQLITE_DONE) return OpenResult::Ok;  // a new file
        if (rc != SQLITE_ROW) return classify(rc, why);

        Statement rows(db, "SELECT key, type, value, seq FROM settings");
        if (!rows.ok()) return classify(rows.prepareResult(), why);  // a foreign table: not our store
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = rows.get();
            auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            auto typeText = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            std::string type(typeText ? typeText : "");
            Entry e;
            e.seq = sqlite3_column_int64(s, 3);
            if (type == kTypeNames[0]) {
                e.value = sqlite3_column_int64(s, 2) != 0;
            } else if (type == kTypeNames[1]) {
                e.value = clampToInt32(static_cast<double>(sqlite3_column_int64(s, 2)));
            } else if (type == kTypeNames[2]) {
                e.value = static_cast<float>(sqlite3_column_double(s, 2));
            } else {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                e.value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
            }
            nextSeq = std::max(nextSeq, e.seq + 1);
            entries[std::move(key)] = std::move(e);
        }
        if (rc != SQLITE_DONE) return classify(rc, why);
        return OpenResult::Ok;
    }

    // Renames the file (and a leftover journal or write-ahead log, which must never be replayed
    // onto a fresh store) to the first unused "<path>.damaged-<n>".
    bool setAside(std::string& aside) {
        for (int n = 1;; ++n) {
            aside = path + ".damaged-" + std::to_string(n);
            if (!fileExists(aside) && !fileExists(aside + "-journal") && !fileExists(aside + "-wal")) break;
        }
        if (std::rename(path.c_str(), aside.c_str()) != 0) return false;
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::string side = path + suffix;
            if (fileExists(side)) std::rename(side.c_str(), (aside + suffix).c_str());
        }
        return true;
    }

    void set(const std::string& key, Value value) {
        auto [it, inserted] = entries.try_emplace(key);
        if (inserted) it->second.seq = nextSeq++;
        it->second.value = std::move(value);
        dirty.insert(key);
        if (observer) observer(key, printable(it->second.value));
    }

    [[nodiscard]] const Value* find(const std::string& key) const {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : &it->second.value;
    }

    bool flush() {
        if (dirty.empty()) return true;
        if (!db) return false;
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = writeDirtyRows();
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            std::string why = sqlite3_errmsg(db);
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            reportUnwritable(why);
            return false;  // the rows stay dirty, so a later flush can still make them durable
        }
        dirty.clear();
        return true;
    }

    int writeDirtyRows() {
        sqlite3_stmt* s = upsert;
        if (!s) return SQLITE_MISUSE;
        for (const std::string& key : dirty) {
            const Entry& e = entries.at(key);
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(s, 2, kTypeNames[e.value.index()], -1, SQLITE_STATIC);
            switch (e.value.index()) {
                case 0:
                    sqlite3_bind_int(s, 3, std::get<bool>(e.value) ? 1 : 0);
                    break;
                case 1:
                    sqlite3_bind_int(s, 3, std::get<int32_t>(e.value));
                    break;
                case 2:
                    sqlite3_bind_double(s, 3, std::get<float>(e.value));
                    break;
                default: {
                    const std::string& text = std::get<std::string>(e.value);
                    sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                }
            }
            sqlite3_bind_int64(s, 4, e.seq);
            int rc = sqlite3_step(s);
            if (rc != SQLITE_DONE) return rc;
        }
        return SQLITE_OK;
    }
};

SettingsStore::SettingsStore(const std::string& path) : m_impl(std::make_unique<Impl>(path)) {
    if (!path.empty()) m_impl->open();
}

SettingsStore::~SettingsStore() {
    if (currentInstance() == this) currentInstance() = nullptr;
    m_impl->flush();
}

SettingsStore* SettingsStore::getInstance() {
    if (SettingsStore* s = currentInstance()) return s;
    static SettingsStore fallback("");
    static bool reported = false;
    if (!reported) {
        reported = true;
        log("settings store used before one was opened; keeping settings in memory only");
    }
    return &fallback;
}

void SettingsStore::setInstance(SettingsStore* store) {
    currentInstance() = store;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    m_impl->set(key, value);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* v = m_impl->find(key);
    double d;
    if (!v || !asNumber(*v, d)) return defaultValue;
    return d != 0;
}

void SettingsStore::setIntegerForKey(const std::string& key, int32_t value) {
    m_impl->set(key, value);
}

int32_t SettingsStore::getIntegerForKey(const std::string& key, int32_t defaultValue) const {
    const Value* v = m_impl->find(key);
    if (v && v->index() == 1) return std::get<int32_t>(*v);  // exact, no round trip through double
    double d;
    if (!v || !asNumber(*v, d)) return defaultValue;
    return clampToInt32(d);
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    m_impl->set(key, value);
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value* v = m_impl->find(key);
    if (v && v->index() == 2) return std::get<float>(*v);  // keeps NaN and infinities as written
    double d;
    if (!v || !asNumber(*v, d)) return defaultValue;
    return static_cast<float>(d);
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    m_impl->set(key, value);
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const Value* v = m_impl->find(key);
    return v ? printable(*v) : defaultValue;
}

bool SettingsStore::hasKey(const std::string& key) const {
    return m_impl->find(key) != nullptr;
}

bool SettingsStore::flush() {
    return m_impl->flush();
}

std::vector<std::string> SettingsStore::keysInFirstWriteOrder() const {
    std::vector<std::pair<int64_t, const std::string*>> order;
    order.reserve(m_impl->entries.size());
    for (const auto& [key, entry] : m_impl->entries) order.emplace_back(entry.seq, &key);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> keys;
    keys.reserve(order.size());
    for (const auto& item : order) keys.push_back(*item.second);
    return keys;
}

void SettingsStore::setObserver(Observer observer) {
    m_impl->observer = std::move(observer);
}

bool SettingsStore::isPersistent() const {
    return m_impl->db != nullptr;
}

const std::string& SettingsStore::getPath() const {
    return m_impl->path;
}

}  // namespace eng
