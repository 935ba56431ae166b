#include "eng/base/SettingsStore.h"

#include "eng/base/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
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

// Keyed by the key itself (no row ids), so a flush of one key changes one page of the file rather
// than a row's page and its key index's page.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, seq INTEGER NOT NULL) WITHOUT ROWID";

// The page size of a new file. Each flush appends the pages it changed to the write-ahead log, so
// small pages keep the log (and the disk's sync of it at each copy) small: the first start's few
// hundred flushes, one a key, log under half a megabyte rather than two. Rows stay well within a
// page; a file made with other pages keeps them.
constexpr const char* kNewFilePageSize = "PRAGMA page_size=1024";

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

off_t fileSize(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// What is at `path` when it is there but is not a regular file; empty otherwise.
std::string oddThingAt(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISDIR(st.st_mode)) return "a folder";
    return "not a regular file";
}

constexpr const char* kSideSuffixes[] = {"-journal", "-wal", "-shm"};

// SQLite's failures that mean the disk took no more: full, or failing to write.
bool isDiskFailure(int rc) {
    return (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR;
}

constexpr const char* kDiskFailure = "the disk is full or cannot be written";

// SQLite counts every allocation under one lock for the whole process by default, so the engine
// thread's flush and the checkpoints' thread wait on each other at every malloc and free. Nothing
// here reads the counts. The setting only takes before SQLite's first use in the process; if
// something else started SQLite already, it stays as it is.
void stopCountingSqliteMemory() {
    static const int done = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)done;
}

SettingsStore*& currentInstance() {
    static SettingsStore* instance = nullptr;
    return instance;
}

// Copies the write-ahead log into the file on a thread of its own, so that no flush waits for the
// disk's sync: passively (it never holds up a writer, and a writer never waits for it), as soon as
// the part of the log not yet copied passes a size, else a while after a commit, and once more when
// it stops. It has a connection of its own; the store's own connection no longer checkpoints.
//
// In a long run of flushes the log does not start again from its beginning (that needs a moment
// with everything copied and no commit under way), so it only grows. Counting the pages since the
// last copy, rather than the log's whole length, keeps the copies one size apart: copying back to
// back syncs the disk without a break, and each sync slows the commits made meanwhile.
class Checkpointer {
public:
    Checkpointer(std::string path, int pages, double seconds)
        : m_path(std::move(path)),
          m_pages(pages),
          m_interval(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(seconds))),
          m_thread([this] { run(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    /// Hooks `db`'s commits, replacing its own checkpoints after commits.
    void watch(sqlite3* db) {
        sqlite3_wal_autocheckpoint(db, 0);
        sqlite3_wal_hook(db, &Checkpointer::committed, this);
    }

private:
    // On the committing (engine) thread, after each commit: no I/O, a flag or two.
    static int committed(void* self, sqlite3*, const char*, int pagesInLog) {
        auto* c = static_cast<Checkpointer*>(self);
        bool wake = false;
        {
            std::lock_guard<std::mutex> lock(c->m_mutex);
            c->m_pending = true;
            if (pagesInLog < c->m_copied) c->m_copied = 0;  // the log started again
            if (pagesInLog - c->m_copied >= c->m_pages && !c->m_full) wake = c->m_full = true;
        }
        if (wake) c->m_wake.notify_one();
        return SQLITE_OK;
    }

    void run() {
        sqlite3* db = nullptr;
        // A first read puts the connection in write-ahead mode; until then it has no log to copy.
        if (sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_busy_timeout(db, kBusyTimeoutMs) != SQLITE_OK ||
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;  // then the store's own connection checkpoints when it closes
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait_for(lock, m_interval, [this] { return m_stop || m_full; });
            if (!m_pending) {
                if (m_stop) break;
                continue;
            }
            m_pending = m_full = false;
            lock.unlock();
            int copied = -1;
            if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, &copied);
            lock.lock();
            if (copied >= 0) m_copied = copied;  // a failed copy is tried again one size later
        }
        lock.unlock();
        sqlite3_close(db);
    }

    const std::string m_path;
    const int m_pages;
    const std::chrono::steady_clock::duration m_interval;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_pending = false;  // commits not yet copied into the file
    bool m_full = false;     // the part not yet copied passed its size
    int m_copied = 0;        // pages of the log copied by the last checkpoint
    std::thread m_thread;    // last: it starts once everything above is set
};

}  // namespace

struct SettingsStore::Impl {
    enum class OpenResult { Ok, Damaged, Unwritable, DiskFull, Busy };

    enum class Access { ReadWrite, ReadOnly, Immutable };

    using Rows = std::unordered_map<std::string, Entry>;

    // A store the disk would not take tries to open for writing again at most this often.
    static constexpr double kRetrySeconds = 1;

    std::string path;
    Options options;
    sqlite3* db = nullptr;
    // Prepared once: a flush should cost the write alone.
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    std::unique_ptr<Checkpointer> checkpointer;
    Rows entries;
    std::unordered_set<std::string> dirty;
    int64_t nextSeq = 1;
    Observer observer;
    bool reportedUnwritable = false;
    int lockFd = -1;
    bool usedByAnotherProcess = false;
    bool waitingForDisk = false;  // the disk would not take the store: flushes try to open it again
    double lastWriteAttempt = 0;

    Impl(std::string p, Options o) : path(std::move(p)), options(std::move(o)) {
        if (!options.clock) {
            options.clock = [] {
                using namespace std::chrono;
                return duration<double>(steady_clock::now().time_since_epoch()).count();
            };
        }
    }
    ~Impl() {
        closeDb();
        if (lockFd >= 0) ::close(lockFd);
    }

    void closeDb() {
        if (db) sqlite3_wal_hook(db, nullptr, nullptr);
        checkpointer.reset();  // its last checkpoint before the connection goes
        for (sqlite3_stmt** statement : {&upsert, &begin, &commit}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
    }

    void reportUnwritable(const std::string& why) {
        if (reportedUnwritable) return;
        reportedUnwritable = true;
        logf("settings store %s cannot be written (%s); keeping settings in memory only", path.c_str(),
             why.c_str());
    }

    // A flush that failed keeps its rows dirty: the next flush that can write saves them.
    void reportFlushFailed(const std::string& why) {
        if (reportedUnwritable) return;
        reportedUnwritable = true;
        logf(
            "settings store %s cannot be written just now (%s); the changes are kept and a later flush "
            "saves them",
            path.c_str(), why.c_str());
    }

    void reportReadOnly(const std::string& why) {
        reportedUnwritable = true;
        logf("settings store %s cannot be written (%s); it is read, but changes will not be kept",
             path.c_str(), why.c_str());
    }

    // A write refused although the store itself may be written: a side file left read-only (by an
    // earlier run that read a read-only store) refuses every write until it is made writable.
    bool reportReadOnlySideFile() {
        if (reportedUnwritable || ::access(path.c_str(), W_OK) != 0) return false;
        for (const char* suffix : kSideSuffixes) {
            std::string side = path + suffix;
            if (fileExists(side) && ::access(side.c_str(), W_OK) != 0) {
                reportedUnwritable = true;
                logf(
                    "settings store %s cannot be written: its side file %s is read-only; make it writable "
                    "(chmod u+w '%s') and start the game again (settings are kept in memory until then)",
                    path.c_str(), side.c_str(), side.c_str());
                return true;
            }
        }
        return false;
    }

    // The first store on a path holds its lock file until it goes (or its process dies). False when
    // another holds it; a lock that cannot be made at all (no folder, a read-only one) is no
    // obstacle, since nobody can write there either.
    bool takeLock() {
        const std::string lockPath = path + ".lock";
        const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | flags, 0644);
        if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | flags);
        if (fd < 0) return true;
        int rc;
        while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (rc != 0) {
            bool taken = errno == EWOULDBLOCK;
            ::close(fd);
            return !taken;
        }
        lockFd = fd;
        return true;
    }

    [[nodiscard]] double now() const { return options.clock(); }

    void open() {
        stopCountingSqliteMemory();
        if (!takeLock()) {
            usedByAnotherProcess = true;
            return;
        }
        // Whatever is at the path that is not a regular file (a pipe would block the start for good)
        // is set aside unopened, like a damaged store.
        std::string why = oddThingAt(path);
        for (const char* suffix : kSideSuffixes)
            if (why.empty()) why = oddThingAt(path + suffix);
        bool odd = !why.empty();
        OpenResult result = odd ? OpenResult::Damaged : OpenResult::Ok;
        if (!odd && fileExists(path) && ::access(path.c_str(), W_OK) != 0) {
            // Read as it stands: a try at writing would leave side files with the file's read-only
            // mode, and they would refuse every write once the file is writable again.
            if (readOnly()) {
                reportReadOnly("the file is read-only");
                return;
            }
        }
        if (!odd) {
            result = tryOpenWaiting(why, entries);
            if (result == OpenResult::Busy) result = OpenResult::Unwritable;
        }
        if (result == OpenResult::Ok) {
            startCheckpointer();
            return;
        }
        if (result == OpenResult::DiskFull) {
            closeDb();
            if (!fileExists(path) || readOnly()) {
                waitingForDisk = true;
                lastWriteAttempt = now();
                reportedUnwritable = true;
                logf(
                    "settings store %s cannot be written (%s); keeping settings in memory and saving them "
                    "once the disk takes them",
                    path.c_str(), kDiskFailure);
                return;
            }
            closeDb();
            entries.clear();
            reportUnwritable(kDiskFailure);
            return;
        }
        if (!odd && readOnly()) {
            // Readable but not writable (a read-only data folder): the saved game is still the
            // player's, so it is read rather than hidden or set aside.
            if (!reportReadOnlySideFile()) reportReadOnly(why);
            return;
        }
        if (result == OpenResult::Damaged) {
            closeDb();
            entries.clear();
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
            result = tryOpenWaiting(why, entries);
            if (result == OpenResult::Ok) {
                startCheckpointer();
                return;
            }
        }
        closeDb();
        entries.clear();
        reportUnwritable(why);
    }

    void startCheckpointer() {
        nextSeq = 1;
        for (const auto& [key, e] : entries) nextSeq = std::max(nextSeq, e.seq + 1);
        checkpointer =
            std::make_unique<Checkpointer>(path, options.checkpointPages, options.checkpointSeconds);
        checkpointer->watch(db);
    }

    // Another process opening or writing the same store can hold a lock that SQLite will not
    // wait for (setting up the write-ahead log, a lock upgrade that could deadlock): try again.
    OpenResult tryOpenWaiting(std::string& why, Rows& rows) {
        constexpr int kPauseMs = 10;
        for (int waited = 0;; waited += kPauseMs) {
            OpenResult result = tryOpen(Access::ReadWrite, why, rows);
            if (result != OpenResult::Busy || waited >= kBusyTimeoutMs) return result;
            closeDb();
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
        // Even a read can need room: the shared-memory file beside a write-ahead store.
        if (isDiskFailure(rc)) return OpenResult::DiskFull;
        return OpenResult::Unwritable;
    }

    // Opens the file and reads its rows into `rows`; for writing, also sets the file up for it.
    OpenResult tryOpen(Access access, std::string& why, Rows& rows) {
        rows.clear();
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
            if (access == Access::ReadWrite && isDiskFailure(rc)) return OpenResult::DiskFull;
            // A file that is there but cannot be opened is as lost to us as a damaged one.
            return existed && rc == SQLITE_CANTOPEN ? OpenResult::Damaged : OpenResult::Unwritable;
        }
        // Another program on the same file may be mid-write.
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (OpenResult r = checkIntegrity(why); r != OpenResult::Ok) return r;
        if (OpenResult r = loadRows(why, rows); r != OpenResult::Ok) return r;
        if (access != Access::ReadWrite) return OpenResult::Ok;
        if (sqlite3_db_readonly(db, "main") == 1) {
            why = "the file is read-only";  // SQLite opened it for reading alone
            return OpenResult::Unwritable;
        }
        // Write-ahead log, synced at checkpoints rather than at every commit: a committed flush
        // survives a killed or crashed process, a power loss can cost only the last commits and
        // never the file's consistency, and a flush does not wait for the disk (the game flushes
        // after every coin).
        //
        // A file made just now holds nothing a power loss could cost, so it is set up (switched to
        // the log, its table made) without waiting for the disk: six syncs at the first start. Lost
        // with the power before the first copy, it is an empty store again (or one set aside as
        // damaged, and a fresh one started), as the commits since the last copy may be lost anyway.
        const bool fresh = !existed;
        rc = fresh ? sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) : SQLITE_OK;
        if (rc == SQLITE_OK && fresh) rc = sqlite3_exec(db, kNewFilePageSize, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            // Updated in place: a replace would delete the row and insert it again, which in a file
            // with row ids changes the key index's page as well as the row's, doubling what each
            // flush writes.
            rc = sqlite3_prepare_v2(db,
                                    "INSERT INTO settings(key, type, value, seq) VALUES(?1, ?2, ?3, ?4) "
                                    "ON CONFLICT(key) DO UPDATE SET "
                                    "type = excluded.type, value = excluded.value, seq = excluded.seq",
                                    -1, &upsert, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
        if (rc != SQLITE_OK) {
            rc = sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : rc;
            why = sqlite3_errmsg(db);
            if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return OpenResult::Busy;
            if (isDiskFailure(rc)) return OpenResult::DiskFull;
            return OpenResult::Unwritable;  // readable, so the loaded values stay
        }
        return OpenResult::Ok;
    }

    // Reads a store that cannot be opened for writing; the values then live in memory only. A
    // file without a write-ahead log to replay is read as unchanging, which makes no side files;
    // one with a log is read through it, and a shared-memory file made for that is removed again.
    bool readOnly() {
        const bool withLog = fileSize(path + "-wal") > 0;
        const bool hadShm = fileExists(path + "-shm");
        bool read = false;
        for (Access access : {Access::ReadOnly, Access::Immutable}) {
            if (access == Access::ReadOnly && !withLog) continue;
            closeDb();
            std::string why;
            if (fileExists(path) && tryOpen(access, why, entries) == OpenResult::Ok) {
                read = true;
                break;
            }
        }
        closeDb();
        // Ours to remove: the lock says no other store has the file open.
        if (!hadShm && lockFd >= 0) ::unlink((path + "-shm").c_str());
        if (!read) entries.clear();
        nextSeq = 1;
        for (const auto& [key, e] : entries) nextSeq = std::max(nextSeq, e.seq + 1);
        return read;
    }

    // A store that could not be opened for writing because of the disk tries again (at most once
    // a second). On success, rows in the file that this run has not changed are taken as they
    // are there, and what this run changed is written by the flush that called.
    bool reopenForWriting() {
        if (now() - lastWriteAttempt < kRetrySeconds) return false;
        lastWriteAttempt = now();
        std::string why;
        Rows rows;
        if (tryOpen(Access::ReadWrite, why, rows) != OpenResult::Ok) {
            closeDb();
            return false;
        }
        for (auto& [key, e] : rows)
            if (!dirty.count(key)) entries[key] = std::move(e);
        waitingForDisk = false;
        reportedUnwritable = false;
        startCheckpointer();
        return true;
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

    OpenResult loadRows(std::string& why, Rows& rows) {
        Statement exists(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='settings'");
        if (!exists.ok()) return classify(exists.prepareResult(), why);
        int rc = sqlite3_step(exists.get());
        if (rc == SQLITE_DONE) return OpenResult::Ok;  // a new file
        if (rc != SQLITE_ROW) return classify(rc, why);

        Statement select(db, "SELECT key, type, value, seq FROM settings");
        if (!select.ok()) return classify(select.prepareResult(), why);  // a foreign table: not our store
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = select.get();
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
            rows[std::move(key)] = std::move(e);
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
        if (fileExists(path) && std::rename(path.c_str(), aside.c_str()) != 0) return false;
        for (const char* suffix : kSideSuffixes) {
            std::string side = path + suffix;
            if (fileExists(side) && std::rename(side.c_str(), (aside + suffix).c_str()) != 0) return false;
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
        if (!db && !(waitingForDisk && reopenForWriting())) return false;
        int rc = step(begin);
        if (rc == SQLITE_OK) rc = writeDirtyRows();
        if (rc == SQLITE_OK) rc = step(commit);
        if (rc != SQLITE_OK) {
            int code = sqlite3_extended_errcode(db);
            std::string why = isDiskFailure(code) ? kDiskFailure : sqlite3_errmsg(db);
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            if ((code & 0xff) != SQLITE_READONLY || !reportReadOnlySideFile()) reportFlushFailed(why);
            return false;  // the rows stay dirty, so a later flush can still make them durable
        }
        dirty.clear();
        return true;
    }

    // Runs a prepared statement that returns no rows: SQLITE_OK when it went through.
    static int step(sqlite3_stmt* statement) {
        if (!statement) return SQLITE_MISUSE;
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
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

SettingsStore::SettingsStore(const std::string& path) : SettingsStore(path, Options{}) {}

SettingsStore::SettingsStore(const std::string& path, Options options)
    : m_impl(std::make_unique<Impl>(path, std::move(options))) {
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

bool SettingsStore::isUsedByAnotherProcess() const {
    return m_impl->usedByAnotherProcess;
}

const std::string& SettingsStore::getPath() const {
    return m_impl->path;
}

}  // namespace eng
