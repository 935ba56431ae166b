// Build-time check that the engine's public headers keep SDL out of sight.
//
//   gp_no_sdl DIR...
//       fails, naming file and line, when a header below the folders includes an SDL header
//       (SDL.h, SDL2/..., SDL_image.h and the like) or names an SDL type or call in its code
//       (SDL_Surface, Mix_Chunk, TTF_Font, IMG_Load, ...). Comments and string literals may
//       mention them: "the SDL_mixer back end" in a comment is no dependency. A folder that does
//       not exist is an error.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SourceScan.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

/// Problems in one header, one line each.
int checkHeader(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    scan::Scanned scanned = scan::scanSource(ss.str());
    static const std::regex include(R"(^\s*#\s*include\s*[<"](SDL|SDL2/))");
    static const std::regex name(R"(\b(SDL|Mix|TTF|IMG)_[A-Za-z0-9_]+)");
    std::vector<std::string> withoutComments = lines(scanned.withoutComments);
    std::vector<std::string> code = lines(scanned.codeOnly);
    int problems = 0;
    for (size_t i = 0; i < withoutComments.size(); ++i) {
        std::smatch m;
        if (std::regex_search(withoutComments[i], include)) {
            std::printf("%s:%zu: includes SDL: %s\n", path.string().c_str(), i + 1,
                        withoutComments[i].c_str());
            ++problems;
        } else if (i < code.size() && std::regex_search(code[i], m, name)) {
            std::printf("%s:%zu: names %s, an SDL type or call\n", path.string().c_str(), i + 1,
                        m.str().c_str());
            ++problems;
        }
    }
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gp_no_sdl DIR...\n");
        return 2;
    }
    int problems = 0;
    for (int a = 1; a < argc; ++a) {
        std::error_code ec;
        if (!fs::is_directory(argv[a], ec) || ec) {
            std::fprintf(stderr, "gp_no_sdl: no folder %s to check\n", argv[a]);
            return 2;
        }
        for (auto it = fs::recursive_directory_iterator(argv[a], ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::string ext = it->path().extension().string();
            if (ext == ".h" || ext == ".hpp") problems += checkHeader(it->path());
        }
        if (ec) {
            std::fprintf(stderr, "gp_no_sdl: cannot read %s (%s)\n", argv[a], ec.message().c_str());
            return 2;
        }
    }
    return problems == 0 ? 0 : 1;
}
