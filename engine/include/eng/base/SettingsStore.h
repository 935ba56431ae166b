#pragma once
// The persistent key-value settings: coins, room-done flags, bought items. One SQLite file holds
// one row per key with its type, its value and the sequence number of the key's first write.
//
// Reads and writes go to an in-memory copy, so a write is visible to the next read at once. flush()
// writes every change since the last flush as one committed transaction in SQLite's write-ahead
// log with synchronous=NORMAL: a killed or crashed process loses at most the unflushed writes and
// never damages the file; a power loss can lose only the last commits, and the file stays
// consistent. A flush does not wait for the disk (the game flushes after every coin).
//
// Several processes may share one file (two copies of the game): a flush waits a few seconds for
// another's write to finish, and writes only the keys this process changed.
//
// Nothing here fails loudly; each problem is one line in the engine's log (eng::log). A damaged
// file (not a database, failing its integrity check, not a settings table) is renamed to
// "<path>.damaged-<n>" with the first unused n, the line says so and the store starts empty. A
// store that can be read but not written (a read-only data folder or file) is read, and the line
// says that changes will not be kept. A store that cannot be written at all (no such folder) or
// stops being writable (full disk) keeps every value in memory; later flushes retry quietly.
//
// Thread rules: engine thread only, like the rest of the engine. No locking is done in-process.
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

    /// Opens or creates the store at `path`. An empty path gives a store that lives in memory only.
    explicit SettingsStore(const std::string& path);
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

    /// Makes every write so far durable. False when the file cannot be written (values stay in memory).
    bool flush();

    /// Every key once, ordered by its first write (a later write keeps the key's place).
    [[nodiscard]] std::vector<std::string> keysInFirstWriteOrder() const;

    void setObserver(Observer observer);
    /// False when the store keeps its values in memory only (empty path, a read-only or unusable file).
    [[nodiscard]] bool isPersistent() const;
    [[nodiscard]] const std::string& getPath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
