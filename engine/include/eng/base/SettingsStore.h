#pragma once
// The persistent key-value settings: coins, room-done flags, bought items. One SQLite file holds
// one row per key with its type, its value and the sequence number of the key's first write.
//
// Reads and writes go to an in-memory copy, so a write is visible to the next read at once. flush()
// writes every change since the last flush as one committed transaction in SQLite's write-ahead
// log with synchronous=NORMAL: a killed or crashed process loses at most the unflushed writes and
// never damages the file; a power loss can lose only the last commits, and the file stays
// consistent. A flush does not wait for the disk (the game flushes after every coin): the log is
// copied into the file (a checkpoint, which syncs the disk) by a thread of the store's own, when
// the part of the log not yet copied passes a size, every few seconds while there is something to
// copy, and when the store closes.
//
// One process at a time: a store holds an advisory lock on "<path>.lock" (the system drops it when
// the process ends, however it ends). A store opened on a path whose lock another store holds (a
// second copy of the game on the same data folder) reads nothing, keeps its values in memory only
// and logs nothing: isUsedByAnotherProcess() says so, for the game to tell the player. Another
// program writing the file (not a store) is waited for a few seconds at each flush; a flush that
// waited longer fails, its line says so, and the changes stay to be saved by a later flush.
//
// Nothing else here fails loudly; each problem is one line in the engine's log (eng::log). A
// damaged file (not a database, failing its integrity check, not a settings table, or not a
// regular file at all: a pipe, a socket, a device, a folder) is renamed to "<path>.damaged-<n>" with the
// first unused n, the line says so and the store starts empty; one that cannot be renamed leaves
// the store in memory only. A store that can be read but not written (a read-only data folder or
// file) is read, and the line says that changes will not be kept; a read-only file is read in a
// way that leaves no side files behind, so it saves again once it is made writable. A store that
// cannot be written at all (no such folder) keeps every value in memory. A full disk, at the start
// or during the run, keeps every value in memory too: later flushes try again (the opening for
// writing at most once a second) and save everything kept as soon as the disk takes it.
//
// A side file left read-only beside a writable store (by an earlier version) refuses every write:
// the line names it and says how to mend it.
//
// Thread rules: engine thread only, like the rest of the engine. The checkpoints' thread is the
// store's own, with a connection of its own, and touches none of the values.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SettingsStore {
public:
    /// Called after every set with the key and the value in printable form ("true", "12", "0.5", text).
    using Observer = std::function<void(const std::string& key, const std::string& value)>;

    struct Options {
        /// Seconds on a steady clock, pacing the retries of a store the disk would not take. Empty:
        /// the system's steady clock. Tests hand in their own.
        std::function<double()> clock;
        /// The log is copied into the file once this many pages (1 kB each in a file made by this
        /// version, 4 kB in older ones) were added to it since the last copy ...
        int checkpointPages = 1000;
        /// ... or this long after a commit, whichever comes first.
        double checkpointSeconds = 2;
    };

    /// Opens or creates the store at `path`. An empty path gives a store that lives in memory only.
    explicit SettingsStore(const std::string& path);
    SettingsStore(const std::string& path, Options options);
    /// Flushes what is still unflushed.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The store the application opened. Never null: used before setInstance, it hands out a
    /// memory-only store (and logs that once) so the game keeps running.
    [[nodiscard]] static SettingsStore* getInstance();
    /// Makes `store` the current one (nullptr forgets it). A store clears itself when destroyed.
    static void setInstance(SettingsStore* store);

    // A key read with another type than it was written with converts: bool <-> number as 0/1,
    // numbers to each other (float to int truncates and clamps), numbers and text both ways when
    // the text is a number ("true"/"false" count for bools). Anything else reads as the default.
    void setBoolForKey(const std::string& key, bool value);
    [[nodiscard]] bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setIntegerForKey(const std::string& key, int32_t value);
    [[nodiscard]] int32_t getIntegerForKey(const std::string& key, int32_t defaultValue = 0) const;
    void setFloatForKey(const std::string& key, float value);
    [[nodiscard]] float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    void setStringForKey(const std::string& key, const std::string& value);
    [[nodiscard]] std::string getStringForKey(const std::string& key,
                                              const std::string& defaultValue = "") const;
    [[nodiscard]] bool hasKey(const std::string& key) const;

    /// Makes every write so far durable. False when the file cannot be written now: the values stay in
    /// memory, and the next flush that can write saves them too.
    bool flush();

    /// Every key once, ordered by its first write (a later write keeps the key's place).
    [[nodiscard]] std::vector<std::string> keysInFirstWriteOrder() const;

    void setObserver(Observer observer);
    /// False when the store keeps its values in memory only (empty path, a read-only or unusable file).
    [[nodiscard]] bool isPersistent() const;
    /// True when another store (a second copy of the game) holds this path: this one is memory-only.
    [[nodiscard]] bool isUsedByAnotherProcess() const;
    [[nodiscard]] const std::string& getPath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
