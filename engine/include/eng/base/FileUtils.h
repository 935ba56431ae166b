#pragma once
// Where files live: the resource root (read-only assets, found by their exact name) and the
// writable path (the settings store, saved pictures).
//
// Asset names are relative to the resource root and may hold sub-folders; case and spaces matter.
// A name may never leave the root: an absolute name or one with a ".." component is refused with
// one log line. Paths given to the read functions may also be absolute (a file the game wrote into
// the writable path). Writes go to a temporary file ("NAME.tmp-PID-N") that is renamed over the
// target, so a crash leaves either the old file or the new one, never half of one; a target that
// is not a regular file (a folder, a pipe, a device) is refused and left as it is. The temporary
// files that killed writes left in the writable folder are removed when the folder is first asked
// for, unless the process that made them still runs.
//
// Thread rules: engine thread only. Set the paths at start-up.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    /// The resource root starts as the current directory; the writable path as described below.
    FileUtils();

    /// The process-wide instance the engine and the game use.
    [[nodiscard]] static FileUtils* getInstance();

    /// Sets the folder assets are read from. A relative folder is taken from the current directory.
    void setResourceRoot(const std::string& dir);
    /// Absolute, ending in '/'.
    [[nodiscard]] const std::string& getResourceRoot() const;
    /// The full path of the asset `name`, or "" when it is missing or the name is refused.
    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    /// True for a regular file: an absolute path as it stands, otherwise an asset name.
    [[nodiscard]] bool isFileExist(const std::string& path) const;

    /// Defaults to "$XDG_DATA_HOME/glimmerpath/", else "~/.local/share/glimmerpath/".
    void setWritablePath(const std::string& dir);
    /// Always ends in '/'. The folder is created when it is first asked for (a failure logs one line),
    /// and the leftovers of killed writes in it are removed then.
    [[nodiscard]] std::string getWritablePath();
    /// True for an absolute path that lies inside the writable path (no ".." part): a file the game
    /// wrote there, which the texture cache may read like an asset.
    [[nodiscard]] bool isInWritablePath(const std::string& path) const;
    /// Deletes the file `name` of the writable path: a name relative to it (refused like an asset
    /// name when absolute or holding ".."), or an absolute path inside it. Only a regular file is
    /// deleted. True when no such file is there afterwards; false (one log line) when it stays.
    bool removeFile(const std::string& name);

    /// The whole file, or empty when it is missing or unreadable. `path` as for isFileExist.
    [[nodiscard]] std::string getStringFromFile(const std::string& path) const;
    [[nodiscard]] std::vector<uint8_t> getDataFromFile(const std::string& path) const;

    /// Replaces the file atomically. A relative path is taken inside the writable path. False (and
    /// one log line) when it cannot be written or is not a regular file; what was there is then left
    /// as it was.
    bool writeStringToFile(const std::string& data, const std::string& path);
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path);
    /// The same write from any thread, for a full path only; nothing is logged: on failure
    /// `failure` holds the line writeDataToFile would have logged.
    static bool writeDataToFileFromAnyThread(const std::vector<uint8_t>& data, const std::string& path,
                                             std::string& failure);
    /// Reads up to `size` bytes of an open file from `offset` on, whatever the system hands over
    /// at a time: fewer only at the file's end or on an error. Any thread.
    [[nodiscard]] static size_t readAt(int fd, void* into, size_t size, uint64_t offset);

private:
    [[nodiscard]] std::string resolveForRead(const std::string& path) const;
    /// With `failure`, the line that would be logged goes there instead (a full path needs no
    /// instance: that call touches none of its state).
    bool writeBytes(const void* data, size_t size, const std::string& path, std::string* failure = nullptr);

    std::string m_resourceRoot;
    std::string m_writablePath;
    bool m_writablePathReady = false;
};

}  // namespace eng
