/*
 * Exercises asset lookup under a resource root and writing, cleaning up and deleting under a
 * writable folder, against real files in a temporary directory. Most tests share a fixture that
 * plants a small resource tree with one file just outside it, and name a writable folder
 * themselves before using it. Results are checked three ways: the returned value, what is then on
 * disk, and how many log lines were captured, so a refusal has to be reported as well as made. The
 * tests of default paths build fresh objects under temporarily changed environment variables
 * instead.
 */
#include "eng/base/FileUtils.h"

#include "engine/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using eng::FileUtils;
using gptest::LogCapture;
using gptest::TempDir;

namespace {

// Each test gets its own directory tree and its own FileUtils, so files and the paths set in one
// test cannot reach another.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir.file("res/fonts"));
        std::ofstream(m_dir.file("res/LEVEL SCREEN.mp3")) << "music";
        std::ofstream(m_dir.file("res/fonts/Marker Felt.ttf")) << "font";
        // Sits beside res, not in it, so a name that climbs out of the root points at a file that
        // really exists. An empty result for it then means refusal, not a missing file.
        std::ofstream(m_dir.file("secret.txt")) << "outside";
        m_files.setResourceRoot(m_dir.file("res"));
    }

    TempDir m_dir;
    FileUtils m_files;
};

TEST_F(FileUtilsTest, FindsAssetsByTheirExactName) {
    // The root was set without a trailing slash and comes back with one, so a relative name can be
    // appended directly.
    EXPECT_EQ(m_files.getResourceRoot(), m_dir.file("res/"));
    EXPECT_EQ(m_files.fullPathForFilename("LEVEL SCREEN.mp3"), m_dir.file("res/LEVEL SCREEN.mp3"));
    EXPECT_EQ(m_files.fullPathForFilename("fonts/Marker Felt.ttf"), m_dir.file("res/fonts/Marker Felt.ttf"));
    EXPECT_EQ(m_files.getStringFromFile("LEVEL SCREEN.mp3"), "music");
    // Near misses in case and spacing, then a folder, an empty name and an absent file. The folder
    // exists on disk, yet does not count as an asset.
    for (const char* wrong : {"level screen.mp3", "LEVEL SCREEN.MP3", "LEVEL  SCREEN.mp3", "LEVELSCREEN.mp3",
                              "fonts", "", "missing.png"}) {
        EXPECT_EQ(m_files.fullPathForFilename(wrong), "") << wrong;
        EXPECT_FALSE(m_files.isFileExist(wrong)) << wrong;
    }
}

TEST_F(FileUtilsTest, NamesThatLeaveTheRootAreRefusedWithOneLine) {
    // The second name goes down one folder and up two, which ends beside res; the last is absolute
    // and has no dots at all.
    for (const std::string& name : std::vector<std::string>{"../secret.txt", "fonts/../../secret.txt", "..",
                                                            m_dir.file("secret.txt")}) {
        // A new capture for each name keeps the count at one line per refusal instead of a running
        // total.
        LogCapture logs;
        EXPECT_EQ(m_files.fullPathForFilename(name), "") << name;
        EXPECT_EQ(logs.lines().size(), 1u) << name;
    }
    // Only a whole ".." component is refused: a real file whose name merely starts with two dots
    // is found, without a line.
    std::ofstream(m_dir.file("res/..hidden")) << "dots";
    std::ofstream(m_dir.file("res/fonts/..kerning")) << "dots";
    LogCapture logs;
    EXPECT_EQ(m_files.fullPathForFilename("..hidden"), m_dir.file("res/..hidden"));
    EXPECT_EQ(m_files.getStringFromFile("..hidden"), "dots");
    EXPECT_EQ(m_files.fullPathForFilename("fonts/..kerning"), m_dir.file("res/fonts/..kerning"));
    EXPECT_TRUE(logs.lines().empty());
    // An absolute path is fine where a file path (not an asset name) is expected.
    EXPECT_TRUE(m_files.isFileExist(m_dir.file("secret.txt")));
    EXPECT_EQ(m_files.getStringFromFile(m_dir.file("secret.txt")), "outside");
}

TEST_F(FileUtilsTest, WritesReplaceTheFileWholeAndLeaveNoTemporaryFile) {
    m_files.setWritablePath(m_dir.file("data"));
    std::string dir = m_files.getWritablePath();
    EXPECT_EQ(dir, m_dir.file("data/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << "created on demand";

    EXPECT_TRUE(m_files.writeStringToFile("first", dir + "card.png"));
    // Names the same file as the absolute path above, so it must replace "first". The zero byte in
    // the middle shows that the data is not cut as a C string would be: all five bytes are read
    // back.
    EXPECT_TRUE(m_files.writeDataToFile({'s', 'e', 'c', '\0', 'd'}, "card.png")) << "relative means writable";
    EXPECT_EQ(m_files.getDataFromFile(dir + "card.png"), (std::vector<uint8_t>{'s', 'e', 'c', '\0', 'd'}));

    // A write that cannot land leaves the old file and no stray temporary behind.
    std::filesystem::create_directory(dir + "taken");
    LogCapture logs;
    // The target is an existing folder, which a file cannot replace; the next write fails because
    // its parent folders do not exist. Each failure adds one log line.
    EXPECT_FALSE(m_files.writeStringToFile("new", dir + "taken"));
    EXPECT_FALSE(m_files.writeStringToFile("new", dir + "no/such/folder/file"));
    EXPECT_EQ(logs.lines().size(), 2u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2) << "card.png and taken only";
}

// Renamed over, a pipe or a socket would become a plain file, and a pipe written in place could
// wait for a reader for good: such a target is refused with one line and stays what it was.
TEST_F(FileUtilsTest, AWriteAimedAtSomethingThatIsNotAFileLeavesItAsItWas) {
    m_files.setWritablePath(m_dir.file("data"));
    const std::string dir = m_files.getWritablePath();
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;
        std::filesystem::file_type kind;
    } cases[] = {
        {"a pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
         std::filesystem::file_type::fifo},
        {"a socket",
         [](const std::string& p) {
             // Binding creates the socket's entry in the file system, and that entry stays after
             // the descriptor is closed, so the case needs no open socket.
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un at{};
             at.sun_family = AF_UNIX;
             std::snprintf(at.sun_path, sizeof at.sun_path, "%s", p.c_str());
             const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
             if (fd >= 0) ::close(fd);
             return bound;
         },
         std::filesystem::file_type::socket},
        {"a folder", [](const std::string& p) { return std::filesystem::create_directory(p); },
         std::filesystem::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = dir + "card.png";
        // Clears what the previous case made. Every maker needs a free name: mkfifo and bind fail
        // on an existing one, and create_directory returns false for an existing folder.
        std::filesystem::remove_all(target);
        ASSERT_TRUE(c.make(target));
        LogCapture logs;
        EXPECT_FALSE(m_files.writeStringToFile("card", target));
        // The relative name resolves to the same target, so both ways of naming it are refused,
        // giving the two lines expected below.
        EXPECT_FALSE(m_files.writeStringToFile("card", "card.png"));
        EXPECT_EQ(std::filesystem::symlink_status(target).type(), c.kind);
        // Must stop the test on failure, since the next check indexes the first line.
        ASSERT_EQ(logs.lines().size(), 2u);
        EXPECT_NE(logs.lines()[0].find(std::string(c.name) + ", not a regular file"), std::string::npos)
            << logs.lines()[0];
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left";
    }
}

// A write killed between its temporary file and the rename leaves "NAME.tmp-PID-N" behind: the
// next start removes those whose process is gone, and nothing else.
TEST_F(FileUtilsTest, TheFolderFirstAskedForLosesTheLeftoversOfKilledWritesOnly) {
    // Obtains the id of a process that has certainly ended. The child leaves through _exit so that
    // it runs none of the parent's exit handlers and does not flush copied output buffers.
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    // Until it is waited for, an ended child remains as a zombie and its id still counts as
    // existing.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone), alive = std::to_string(getppid());
    std::filesystem::create_directories(m_dir.file("data/pictures"));
    const std::vector<std::string> removed = {"card.png.tmp-" + dead + "-1",
                                              "ScreenShot2.png.tmp-" + dead + "-12"};
    // Each name misses the pattern in one way: no suffix, a parent or own process still running,
    // no number after the id, an empty number, a letter before the id, or a place in a subfolder.
    const std::vector<std::string> kept = {"card.png",
                                           "card.png.tmp-" + alive + "-2",
                                           "card.png.tmp-" + std::to_string(getpid()) + "-3",
                                           "notes.tmp-" + dead,
                                           "notes.tmp-" + dead + "-",
                                           "notes.tmp-x" + dead + "-1",
                                           "pictures/card.png.tmp-" + dead + "-1"};
    for (const std::string& name : removed) std::ofstream(m_dir.file("data/" + name)) << "half";
    for (const std::string& name : kept) std::ofstream(m_dir.file("data/" + name)) << "mine";
    std::filesystem::create_directory(m_dir.file("data/folder.tmp-" + dead + "-4"));

    LogCapture logs;
    // The leftovers have to be on disk before these two calls, because the removal is checked
    // straight after them.
    m_files.setWritablePath(m_dir.file("data"));
    const std::string dir = m_files.getWritablePath();
    for (const std::string& name : removed) EXPECT_FALSE(std::filesystem::exists(dir + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dir + name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir + "folder.tmp-" + dead + "-4")) << "a folder is left alone";
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(FileUtilsTest, RemovesOnlyFilesOfTheWritablePath) {
    m_files.setWritablePath(m_dir.file("data"));
    const std::string dir = m_files.getWritablePath();
    ASSERT_TRUE(m_files.writeStringToFile("card", "card.png"));
    ASSERT_TRUE(m_files.writeStringToFile("card", "old.png"));
    EXPECT_TRUE(m_files.isInWritablePath(dir + "card.png"));
    // This path begins with the writable folder's own text, so comparing prefixes alone would
    // accept it.
    EXPECT_FALSE(m_files.isInWritablePath(dir + "../secret.txt"));
    EXPECT_FALSE(m_files.isInWritablePath(m_dir.file("secret.txt")));
    EXPECT_FALSE(m_files.isInWritablePath("card.png")) << "a relative name is not a path there";

    LogCapture logs;
    EXPECT_TRUE(m_files.removeFile("card.png"));
    EXPECT_TRUE(m_files.removeFile(dir + "old.png"));
    EXPECT_FALSE(std::filesystem::exists(dir + "card.png"));
    EXPECT_FALSE(std::filesystem::exists(dir + "old.png"));
    // The file was removed a few lines above; success means that no such file remains, so
    // repeating a removal is harmless.
    EXPECT_TRUE(m_files.removeFile("card.png")) << "nothing there is what was asked";
    std::filesystem::create_directory(dir + "folder.png");
    EXPECT_TRUE(m_files.removeFile("folder.png")) << "no picture file there";
    EXPECT_TRUE(std::filesystem::is_directory(dir + "folder.png")) << "a folder is left alone";
    EXPECT_TRUE(logs.lines().empty());

    for (const std::string& outside :
         {std::string("../secret.txt"), m_dir.file("secret.txt"), std::string("")}) {
        LogCapture refused;
        EXPECT_FALSE(m_files.removeFile(outside)) << outside;
        // An empty name fails silently, while a path outside the folder fails with one line.
        EXPECT_EQ(refused.lines().size(), outside.empty() ? 0u : 1u) << outside;
    }
    EXPECT_TRUE(std::filesystem::exists(m_dir.file("secret.txt")));
}

// Sets an environment variable for the scope of a test.
class EnvGuard {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid afterwards.
    EnvGuard(const char* name, const std::string& value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (old) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvGuard() {
        // A variable that was unset is unset again rather than left empty, as the two can differ
        // to whoever reads it.
        if (m_had) {
            setenv(m_name, m_old.c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* m_name;
    bool m_had;
    std::string m_old;
};

TEST(FileUtilsDefaults, WritablePathIsXdgDataHomeElseLocalShare) {
    TempDir dir;
    EnvGuard home("HOME", dir.file("home"));
    {
        EnvGuard xdg("XDG_DATA_HOME", dir.file("xdg"));
        // A new object is made for each check, so no path settled under the earlier environment
        // can be reused.
        EXPECT_EQ(FileUtils().getWritablePath(), dir.file("xdg/glimmerpath/"));
    }
    // Empty, not unset: an empty value must also fall back to the folder under HOME.
    EnvGuard noXdg("XDG_DATA_HOME", "");
    EXPECT_EQ(FileUtils().getWritablePath(), dir.file("home/.local/share/glimmerpath/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("home/.local/share/glimmerpath")));
}

}  // namespace
