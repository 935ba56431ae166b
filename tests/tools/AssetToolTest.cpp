// The build-time checks and the placeholder generator (tools/): each check must fail on what it
// exists to catch, and the generator must read split tables and refuse a name listed twice.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "eng/render/TextureCache.h"
#include "engine/TestSupport.h"

namespace {

// The exit code stays -1 when the tool could not be started or did not exit normally, so it can't
// be taken for the 0, 1 or 2 that the tests expect.
struct ToolRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// The command goes through a shell, so callers must quote each path with shellWord(). popen gives
// only standard output, hence the 2>&1 that brings the error messages into the same text. The
// output is read to its end before pclose waits for the tool.
ToolRun runTool(const std::string& tool, const std::string& arguments) {
    std::string cmd = std::string(GP_TEST_BINARY_DIR) + "/tools/" + tool + " " + arguments + " 2>&1";
    ToolRun r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) r.output += buf;
        // pclose returns a wait status rather than the exit code itself, so the code has to be
        // taken out of it.
        int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

// Single quotes keep a path with spaces, such as "no such folder", as one argument. The path must
// not contain a single quote.
std::string shellWord(const std::string& path) {
    return "'" + path + "'";
}

class ToolTest : public ::testing::Test {
protected:
    // Makes the parent folders first, so a name like "assets/images/beach/food.tsv" works at once,
    // and returns the full path, ready for a command line or for comparing with the tool's
    // messages.
    std::string write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(m_dir.file(name)).parent_path());
        std::ofstream(m_dir.file(name)) << text;
        return m_dir.file(name);
    }
    gptest::TempDir m_dir;
};

// --- the asset-table check ----------------------------------------------------------------------

struct LiteralCase {
    const char* name;
    const char* source;   // one line of C++
    const char* missing;  // the name the check must report
};

// The last two cases check that the scanner keeps its place. If the apostrophe in 1'000 opened a
// character literal, the rest of the line would be skipped and after_separator.png never seen; if
// the quote in u8'"' opened a string, the quotes after it would pair up wrongly.
const LiteralCase kLiteralCases[] = {
    {"upper-case extension", "auto s = Sprite::create(\"Shout.PNG\");", "Shout.PNG"},
    {"upper-case sound", "play(\"Bang.MP3\");", "Bang.MP3"},
    {"raw string", "auto s = Sprite::create(R\"(raw.png)\");", "raw.png"},
    {"raw string with a delimiter and prefix", "auto s = u8R\"x(raw two.jpg)x\";", "raw two.jpg"},
    {"raw string holding quotes", "auto s = R\"(say \"hi\" to quoted.png)\";", "say \"hi\" to quoted.png"},
    {"after a digit separator", "int n = 1'000; auto s = Sprite::create(\"after_separator.png\");",
     "after_separator.png"},
    {"after a prefixed character", "char q = u8'\"'; auto s = Sprite::create(\"after_char.png\");",
     "after_char.png"},
};

TEST_F(ToolTest, AssetCheckReportsEveryWayOfWritingAName) {
    std::string images = write("images.tsv", "known.png\t10\t10\t#ffffff\n");
    std::string sounds = write("sounds.tsv", "known.mp3\t440\t100\n");
    for (const LiteralCase& c : kLiteralCases) {
        SCOPED_TRACE(c.name);
        // The pointer difference is the case's index, which works because c is a reference into
        // the array. Each case gets a folder of its own (src_0, src_1, ...), so a run scans only
        // its own source.
        std::string src = write(std::string("src_") + std::to_string(&c - kLiteralCases) + "/Scene.cpp",
                                std::string(c.source) + "\nauto k = Sprite::create(\"known.png\");\n");
        std::string folder = std::filesystem::path(src).parent_path().string();
        ToolRun r = runTool("gp_assets", "check --table " + shellWord(images) + " --sounds " +
                                             shellWord(sounds) + " " + shellWord(folder));
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("\"" + std::string(c.missing) + "\" (used in " + src + ":1)"),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("known.png"), std::string::npos) << r.output;
    }
}

TEST_F(ToolTest, AssetCheckReadsEveryFolderGivenAndRefusesOneThatDoesNotExist) {
    std::string images = write("images.tsv", "known.png\t10\t10\t#ffffff\n");
    write("engine/A.cpp", "auto a = Sprite::create(\"known.png\");\n");
    write("host/Banner.cpp", "auto b = Sprite::create(\"banner.png\");\n");
    ToolRun r =
        runTool("gp_assets", "check --table " + shellWord(images) + " " + shellWord(m_dir.file("engine")) +
                                 " " + shellWord(m_dir.file("host")));
    // The only unlisted name is in the second folder, so a check that stopped after the first
    // would exit with 0 here.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("\"banner.png\""), std::string::npos) << r.output;

    r = runTool("gp_assets", "check --table " + shellWord(images) + " " + shellWord(m_dir.file("engine")) +
                                 " " + shellWord(m_dir.file("no such folder")));
    // Exit code 2 means the check could not be done, as opposed to 1 for names without a row.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("no folder " + m_dir.file("no such folder")), std::string::npos) << r.output;
}

TEST_F(ToolTest, AssetCheckReadsTheTablesOfEveryArea) {
    std::string images = write("assets/images.tsv", "shared.png\t10\t10\t#ffffff\n");
    // The table has no rows of its own but must exist, because an unreadable table file is an
    // error. The sound's row comes from assets/sounds/kitchen.tsv.
    std::string sounds = write("assets/sounds.tsv", "");
    write("assets/images/kitchen.tsv", "kitchen/Plate 2.png\t180\t120\t#e0d0b0\n");
    // One folder deeper than kitchen.tsv, so the search for tables has to be recursive. The
    // command line names only images.tsv and sounds.tsv.
    write("assets/images/beach/food.tsv", "beach/ice.png\t40\t80\t#ffffff\n");
    write("assets/sounds/kitchen.tsv", "kitchen/sizzle.mp3\t300\t200\n");
    write("src/Kitchen.cpp",
          "auto a = Sprite::create(\"kitchen/Plate 2.png\");\nauto b = Sprite::create(\"shared.png\");\n"
          "auto c = Sprite::create(\"beach/ice.png\");\nplay(\"kitchen/sizzle.mp3\");\n");
    std::string args = "check --table " + shellWord(images) + " --sounds " + shellWord(sounds) + " " +
                       shellWord(m_dir.file("src"));
    ToolRun r = runTool("gp_assets", args);
    EXPECT_EQ(r.exitCode, 0) << r.output;

    // The same name in two tables is an error that names both places.
    write("assets/images/bathroom.tsv", "# bathroom\nshared.png\t20\t20\t#000000\n");
    r = runTool("gp_assets", args);
    EXPECT_NE(r.exitCode, 0);
    // The main table is read before those in its folder, so its row is named first. The comment
    // line in bathroom.tsv counts towards the line number, which puts the repeated row at 2.
    EXPECT_NE(r.output.find("\"shared.png\" is listed twice: in " + images + ":1 and in " +
                            m_dir.file("assets/images/bathroom.tsv") + ":2"),
              std::string::npos)
        << r.output;
}

TEST_F(ToolTest, GeneratorMakesThePicturesOfEveryTableAndRefusesANameListedTwice) {
    std::string images = write("assets/images.tsv", "shared.png\t10\t12\t#ffffff\n");
    std::string sounds = write("assets/sounds.tsv", "");
    std::string fonts = write("assets/fonts.tsv", "");
    write("assets/images/kitchen.tsv", "kitchen/Plate 2.png\t180\t120\t#e0d0b0\n");
    write("assets/sounds/kitchen.tsv", "kitchen/sizzle.mp3\t300\t200\n");
    std::string out = m_dir.file("out");
    // The font folder does not exist on purpose. The font table is empty, so nothing is copied
    // from it, and a picture whose label font can't be opened is still written, just without its
    // name on it.
    std::string args = "generate --images " + shellWord(images) + " --sounds " + shellWord(sounds) +
                       " --fonts " + shellWord(fonts) + " --font-dir " +
                       shellWord(m_dir.file("no fonts here")) + " --out " + shellWord(out);
    ToolRun r = runTool("gp_assets", args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int w = 0, h = 0;
    ASSERT_TRUE(eng::readImageSize(out + "/kitchen/Plate 2.png", w, h));
    EXPECT_EQ(w, 180);
    EXPECT_EQ(h, 120);
    ASSERT_TRUE(eng::readImageSize(out + "/shared.png", w, h));
    // The height differs from the width of 10, so swapped columns would show.
    EXPECT_EQ(h, 12);
    EXPECT_TRUE(std::filesystem::exists(out + "/kitchen/sizzle.mp3"));

    write("assets/sounds/garden.tsv", "kitchen/sizzle.mp3\t500\t100\n");
    r = runTool("gp_assets", args);
    EXPECT_NE(r.exitCode, 0);
    // The tables in a folder are read in name order, so garden.tsv is named before kitchen.tsv
    // although it was written later.
    EXPECT_NE(
        r.output.find("\"kitchen/sizzle.mp3\" is listed twice: in " + m_dir.file("assets/sounds/garden.tsv") +
                      ":1 and in " + m_dir.file("assets/sounds/kitchen.tsv") + ":1"),
        std::string::npos)
        << r.output;
}

// --- the no-SDL check of public headers ---------------------------------------------------------

struct HeaderCase {
    const char* name;
    const char* header;
    bool allowed;
};

// The allowed rows show that SDL names in comments and string literals don't count. The last row
// shows that code after a comment on the same line still does.
const HeaderCase kHeaderCases[] = {
    {"plain header", "#pragma once\nstruct Size { float w, h; };\n", true},
    {"SDL named in comments and text",
     "// the SDL_mixer back end, an SDL_Surface\n/* Mix_Chunk */\n"
     "const char* kName = \"SDL_Surface\";\n",
     true},
    {"SDL include", "#include <SDL.h>\n", false},
    {"SDL include in quotes", "#  include \"SDL_image.h\"\n", false},
    {"SDL2 folder include", "#include <SDL2/SDL_ttf.h>\n", false},
    {"SDL type in a member", "class Window {\n    SDL_Window* m_window = nullptr;\n};\n", false},
    {"forward-declared SDL type", "struct SDL_Surface;\n", false},
    {"mixer type", "void play(Mix_Chunk* chunk);\n", false},
    {"font type after a comment", "/* fonts */ TTF_Font* font();\n", false},
};

TEST_F(ToolTest, NoSdlCheckFailsOnAnSdlIncludeOrTypeInAHeader) {
    for (const HeaderCase& c : kHeaderCases) {
        SCOPED_TRACE(c.name);
        std::string dir = m_dir.file("include_" + std::to_string(&c - kHeaderCases));
        // write() wants a name relative to the temporary folder, so that folder's path and the
        // separator after it are cut off: the first case leaves "include_0". The header lies two
        // folders further down, so the tool must search below the folder it is given.
        write(dir.substr(m_dir.path().size() + 1) + "/eng/base/Thing.h", c.header);
        ToolRun r = runTool("gp_no_sdl", shellWord(dir));
        EXPECT_EQ(r.exitCode, c.allowed ? 0 : 1) << r.output;
        if (!c.allowed) {
            // The match ends at the colon before the line number, since the offending line is the
            // first in some cases and the second in another.
            EXPECT_NE(r.output.find(dir + "/eng/base/Thing.h:"), std::string::npos) << r.output;
        }
    }
    ToolRun r = runTool("gp_no_sdl", shellWord(m_dir.file("missing")));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("no folder"), std::string::npos) << r.output;
}

}  // namespace
