#pragma once
// The persistent key-value settings: coins, room-done flags, bought items. One SQLite file holds
// one row per key with its type, its value and the sequence number of the key's first write.
//
// Reads and writes go to an in-memory copy, so a write is visible to the next read at once. flush()
// writes every change since the last flush as one committed transaction (rollback journal,
// synchronous=FULL): a crash or kill loses at most the unflushed writes and never damages the file.
//
// Nothing here fails loudly. A damaged file (not a database, failing its integrity check, not a
// settings table) is renamed to "<path>.damaged-<n>" with the first unused n, one log line says so
// and the store starts empty. A store that cannot be written (read-only place, full disk) logs one
// line and keeps every value in memory; later flushes retry quietly.
//
// Thread rules: engine thread only, like the rest of the engine. No locking is done.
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
    /// False when the store keeps its values in memory only (empty path, or the file is unusable).
    [[nodiscard]] bool isPersistent() const;
    [[nodiscard]] const std::string& getPath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
