/*
 * Finds and reads assets under a resource root, and keeps the game's own files in a writable
 * folder. Reads go through resolveForRead, which takes a full path as it is and checks other names
 * before joining them to the root. Writes end in writeBytes, which fills a temporary file, syncs
 * it and renames it over the target. The pattern of those temporary names lets getWritablePath
 * clear out what dead processes left, the first time the folder is asked for. Both stored folders
 * end in a slash, which the joins and the prefix test rely on.
 */
#include "eng/base/FileUtils.h"

#include "eng/base/Log.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace eng {
namespace {

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// Makes a relative folder absolute, so a later change of working directory does not move it. From
// /opt/game, "../data" becomes "/opt/data/". A folder that is already absolute gains only the
// slash and is not normalized.
std::string absoluteDir(const std::string& dir) {
    if (!dir.empty() && dir.front() == '/') return withSlash(dir);
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) return withSlash(dir);
    return withSlash((cwd / dir).lexically_normal().string());
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, and HOME is tried next, then the password database,
    // then /tmp.
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "glimmerpath/";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    return withSlash(home && home[0] ? home : "/tmp") + ".local/share/glimmerpath/";
}

bool isRegularFile(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file counts as one.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What stands at the path if it is there and not a regular file ("" otherwise), in a few words.
std::string notAFile(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    return "an odd kind of file";
}

constexpr std::string_view kTempMark = ".tmp-";

// The process id in a temporary file's name "NAME.tmp-PID-N", or 0 when the name is not one.
pid_t writerOf(std::string_view name) {
    // The last mark counts, so "a.tmp-b.tmp-4321-7" still gives 4321. A mark at the very start
    // leaves no NAME and is rejected.
    size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    std::string_view rest = name.substr(mark + kTempMark.size());
    size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return 0;
    auto digits = [](std::string_view d) {
        // Nine digits at most keep the value below 2^31, so neither stol nor the cast can
        // overflow.
        return d.find_first_not_of("0123456789") == std::string_view::npos && d.size() <= 9;
    };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

bool isRunning(pid_t pid) {
    // Signal 0 sends nothing and only tests for the process. Any error but ESRCH, such as EPERM
    // for another user's process, means that it exists.
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

// A write killed half-way leaves its temporary file for good: those of processes that no longer
// run are removed. A live writer's (another copy of the game, whose store keeps its own folder)
// are left alone.
void removeLeftoverTemporaryFiles(const std::string& dir) {
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return;
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t writer = writerOf(entry->d_name);
        if (writer <= 0 || isRunning(writer)) continue;
        // Needs dir to end in a slash.
        const std::string path = dir + entry->d_name;
        struct stat st;
        // lstat does not follow links, so a symbolic link with a matching name is skipped.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // ENOENT means the file went away in the meantime, which is the result wanted.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            logf("cannot remove the unfinished write %s: %s", path.c_str(), std::strerror(errno));
    }
    ::closedir(folder);
}

// Why an asset name may not be used, or nullptr when it is fine.
const char* refusal(const std::string& name) {
    if (name.find('\0') != std::string::npos) return "it holds a NUL byte";
    if (name.front() == '/') return "absolute names are not allowed";
    std::string_view rest(name);
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..") return "it leaves the resource root";
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return nullptr;
}

template <typename Container>
Container readWhole(const std::string& path) {
    Container out;
    if (path.empty()) return out;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            logf("cannot read %s: %s", path.c_str(), std::strerror(errno));
            // Drops what was read so far, so a caller gets the whole file or nothing.
            out.clear();
            break;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

// write may take only part of the data, so the loop moves on by what was taken until nothing is
// left.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// Only works out the paths; the writable folder is not created until getWritablePath is called.
FileUtils::FileUtils() : m_resourceRoot(absoluteDir(".")), m_writablePath(defaultWritablePath()) {}

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    m_resourceRoot = absoluteDir(dir);
}

const std::string& FileUtils::getResourceRoot() const {
    return m_resourceRoot;
}

// Gives "" for a missing file as well as a refused name, but only the refusal is logged.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (const char* why = refusal(name)) {
        logf("asset name \"%s\" refused: %s", name.c_str(), why);
        return "";
    }
    std::string full = m_resourceRoot + name;
    return isRegularFile(full) ? full : "";
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !resolveForRead(path).empty();
}

std::string FileUtils::resolveForRead(const std::string& path) const {
    if (!path.empty() && path.front() == '/') return isRegularFile(path) ? path : "";
    return fullPathForFilename(path);
}

void FileUtils::setWritablePath(const std::string& dir) {
    m_writablePath = absoluteDir(dir);
    // Makes the next getWritablePath create and sweep the new folder.
    m_writablePathReady = false;
}

std::string FileUtils::getWritablePath() {
    if (!m_writablePathReady) {
        m_writablePathReady = true;  // report a failure once, not on every call
        std::error_code ec;
        std::filesystem::create_directories(m_writablePath, ec);
        if (ec)
            logf("cannot create the writable folder %s: %s", m_writablePath.c_str(), ec.message().c_str());
        else
            removeLeftoverTemporaryFiles(m_writablePath);
    }
    return m_writablePath;
}

bool FileUtils::isInWritablePath(const std::string& path) const {
    // The path must be longer than the folder's, so the folder itself does not count and refusal
    // gets a non-empty name.
    if (path.empty() || path.front() != '/' || path.size() <= m_writablePath.size()) return false;
    // The closing slash makes the match end at a folder boundary: with "/d/save/", the path
    // "/d/save2/x" fails.
    if (path.compare(0, m_writablePath.size(), m_writablePath) != 0) return false;
    return refusal(path.substr(m_writablePath.size())) == nullptr;
}

bool FileUtils::removeFile(const std::string& name) {
    if (name.empty()) return false;
    std::string target;
    if (name.front() == '/') {
        if (!isInWritablePath(name)) {
            logf("file \"%s\" not deleted: it lies outside the writable path", name.c_str());
            return false;
        }
        target = name;
    } else {
        if (const char* why = refusal(name)) {
            logf("file \"%s\" not deleted: %s", name.c_str(), why);
            return false;
        }
        target = getWritablePath() + name;
    }
    // A file that is not there counts as deleted.
    if (!isRegularFile(target)) return true;
    if (::unlink(target.c_str()) != 0 && errno != ENOENT) {
        logf("cannot delete %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    return readWhole<std::string>(resolveForRead(path));
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
    return readWhole<std::vector<uint8_t>>(resolveForRead(path));
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) {
    return writeBytes(data.data(), data.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) {
    return writeBytes(data.data(), data.size(), path);
}

bool FileUtils::writeDataToFileFromAnyThread(const std::vector<uint8_t>& data, const std::string& path,
                                             std::string& failure) {
    failure.clear();
    // A relative path would go through getWritablePath, which changes m_writablePathReady without
    // a lock.
    if (path.empty() || path.front() != '/') {
        failure = "cannot write \"" + path + "\" from another thread: it is not a full path";
        return false;
    }
    return getInstance()->writeBytes(data.data(), data.size(), path, &failure);
}

// Returns fewer bytes than asked at the end of the file or on an error: 10 bytes at offset 95 of a
// 100-byte file give 5. pread leaves the descriptor's own position alone.
size_t FileUtils::readAt(int fd, void* into, size_t size, uint64_t offset) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, static_cast<char*>(into) + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

bool FileUtils::writeBytes(const void* data, size_t size, const std::string& path, std::string* failure) {
    if (path.empty()) return false;
    std::string target = path.front() == '/' ? path : getWritablePath() + path;
    // A rename would put a file in place of a pipe or a device, and writing into one in place could
    // wait for a reader for good: such a target is refused.
    if (std::string what = notAFile(target); !what.empty()) {
        logf("cannot write %s: it is %s, not a regular file; it is left as it was", target.c_str(),
             what.c_str());
        return false;
    }
    static std::atomic<unsigned> counter{0};
    // The temporary file sits beside the target because rename is atomic only within one file
    // system. The process id and the atomic counter keep writers in different processes and
    // threads off each other's files, and writerOf parses this same form.
    std::string temp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // The data is synced before the rename; otherwise a power loss could leave the new name on
    // incomplete contents.
    bool ok = fd >= 0 && writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    // Saved at once, because close and unlink below can change errno.
    int err = errno;
    // A failed close counts only if all went well before, so the first error is the one reported.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        // With no descriptor this call made no file, so whatever holds that name is not its to
        // remove.
        if (fd >= 0) ::unlink(temp.c_str());
        const std::string line = "cannot write " + target + ": " +
                                 std::error_code(err, std::generic_category()).message() +
                                 "; the file is left as it was";
        if (failure) {
            *failure = line;
        } else {
            log(line);
        }
        return false;
    }
    // Make the rename itself durable.
    std::string dir = std::filesystem::path(target).parent_path().string();
    // The new file is already in place here, so a folder that cannot be opened or synced does not
    // fail the write.
    int dirFd = ::open(dir.empty() ? "/" : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace eng
