// Build-time asset tool.
//
//   gp_assets generate --images T --sounds T --fonts T --font-dir DIR --out DIR
//       writes the placeholder pictures (a flat rectangle of the listed size with an outline and
//       its own name on it), copies the free font under every listed font name and writes a
//       short tone for every listed sound (WAV data, whatever the file's extension: the audio
//       loader looks at the content).
//   gp_assets check --table T [--sounds T] DIR...
//       fails, naming each one, when a string literal ending in .png or .jpg (any case) in the C++
//       sources under the folders has no row in the picture table (and .mp3 or .wav none in the
//       sound table). Names built at run time (with a '%' or '{') and tails of run-time paths
//       (starting with '/') cannot be checked here; opening the scenes in the tests catches those.
//       A folder that does not exist is an error, not an empty folder.
//
// A table T (say assets/images.tsv) is that file and every *.tsv below the folder of its name
// without the extension (assets/images/), so that each area can keep its rows in a file of its
// own. A file named in two rows, in one table file or in two, is an error naming both.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SourceScan.h"

namespace fs = std::filesystem;

namespace {

struct Row {
    std::vector<std::string> cells;
    std::string file;  // the table file it stands in
    int line = 0;
    [[nodiscard]] std::string where() const { return file + ":" + std::to_string(line); }
};

/// Tab-separated rows; '#' starts a comment line, blank lines are skipped.
bool readTableFile(const std::string& path, std::vector<Row>& rows) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "gp_assets: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        Row r;
        r.file = path;
        r.line = n;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) r.cells.push_back(cell);
        rows.push_back(r);
    }
    return true;
}

/// A table: its file and every *.tsv below the folder of the same name (images.tsv and images/),
/// in name order. False, naming both rows, when a file is listed twice.
bool readTable(const std::string& path, std::vector<Row>& rows) {
    if (!readTableFile(path, rows)) return false;
    fs::path folder = fs::path(path).replace_extension();
    std::vector<fs::path> parts;
    std::error_code ec, none;
    if (fs::is_directory(folder, none)) {
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".tsv") parts.push_back(it->path());
    }
    if (ec) {
        std::fprintf(stderr, "gp_assets: cannot read %s (%s)\n", folder.string().c_str(),
                     ec.message().c_str());
        return false;
    }
    std::sort(parts.begin(), parts.end());
    for (const fs::path& part : parts)
        if (!readTableFile(part.string(), rows)) return false;
    std::map<std::string, const Row*> first;
    bool unique = true;
    for (const Row& r : rows) {
        if (r.cells.empty()) continue;
        auto [it, fresh] = first.emplace(r.cells[0], &r);
        if (!fresh) {
            std::fprintf(stderr, "%s: \"%s\" is listed twice: in %s and in %s\n", r.where().c_str(),
                         r.cells[0].c_str(), it->second->where().c_str(), r.where().c_str());
            unique = false;
        }
    }
    return unique;
}

/// "#rrggbb", or "#rrggbbaa" for a see-through picture (a dimmer over the scene).
bool parseColour(const std::string& s, SDL_Color& c) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    if (s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
    unsigned v = 0;
    if (std::sscanf(s.c_str() + 1, "%8x", &v) != 1) return false;
    if (s.size() == 7) v = v << 8 | 0xFF;
    c = {static_cast<Uint8>(v >> 24), static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8),
         static_cast<Uint8>(v)};
    return true;
}

bool ensureParent(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    return !ec;
}

bool writePicture(const fs::path& out, const std::string& name, int w, int h, SDL_Color c,
                  const std::string& font) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool light = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b > 128;
    SDL_Color ink = light ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, ink.r, ink.g, ink.b, c.a));
    int border = std::min({2, w / 4, h / 4});
    SDL_Rect inner{border, border, w - 2 * border, h - 2 * border};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    // The name, as large as fits, so a screenshot tells what is where.
    std::string label = fs::path(name).filename().string();
    for (int size = std::min(28, h / 3); size >= 7; size -= 2) {
        TTF_Font* f = TTF_OpenFont(font.c_str(), size);
        if (!f) break;
        int tw = 0, th = 0;
        TTF_SizeUTF8(f, label.c_str(), &tw, &th);
        if (tw <= w - 2 * border - 4 && th <= h - 2 * border) {
            if (SDL_Surface* text = TTF_RenderUTF8_Blended(f, label.c_str(), ink)) {
                SDL_Rect at{(w - tw) / 2, (h - th) / 2, tw, th};
                SDL_BlitSurface(text, nullptr, s, &at);
                SDL_FreeSurface(text);
            }
            TTF_CloseFont(f);
            break;
        }
        TTF_CloseFont(f);
    }
    bool ok = ensureParent(out) && IMG_SavePNG(s, out.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void put16(std::vector<char>& b, uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}
void put32(std::vector<char>& b, uint32_t v) {
    put16(b, static_cast<uint16_t>(v & 0xFFFF));
    put16(b, static_cast<uint16_t>(v >> 16));
}

bool writeTone(const fs::path& out, double hz, int ms) {
    constexpr int kRate = 22050;
    int samples = kRate * ms / 1000;
    std::vector<char> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put32(b, static_cast<uint32_t>(36 + samples * 2));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, static_cast<uint32_t>(samples * 2));
    for (int i = 0; i < samples; ++i) {
        double fade = std::min(1.0, std::min(i, samples - i) / (kRate * 0.01));  // no clicks
        double v = std::sin(2 * M_PI * hz * i / kRate) * 0.3 * fade;
        put16(b, static_cast<uint16_t>(static_cast<int16_t>(v * 32767)));
    }
    if (!ensureParent(out)) return false;
    std::ofstream f(out, std::ios::binary);
    f.write(b.data(), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(f);
}

int generate(const std::map<std::string, std::string>& opt) {
    std::vector<Row> images, sounds, fonts;
    if (!readTable(opt.at("--images"), images) || !readTable(opt.at("--sounds"), sounds) ||
        !readTable(opt.at("--fonts"), fonts))
        return 2;
    fs::path out = opt.at("--out");
    std::string fontDir = opt.at("--font-dir");
    std::string labelFont = fontDir + "/DejaVuSans.ttf";
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "gp_assets: SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    int bad = 0;
    for (const Row& r : images) {
        SDL_Color c;
        int w = 0, h = 0;
        if (r.cells.size() < 4 || (w = std::atoi(r.cells[1].c_str())) <= 0 ||
            (h = std::atoi(r.cells[2].c_str())) <= 0 || !parseColour(r.cells[3], c)) {
            std::fprintf(stderr, "%s: expected: file<TAB>width<TAB>height<TAB>#rrggbb[aa]\n",
                         r.where().c_str());
            ++bad;
            continue;
        }
        if (!writePicture(out / r.cells[0], r.cells[0], w, h, c, labelFont)) {
            std::fprintf(stderr, "gp_assets: cannot write %s\n", r.cells[0].c_str());
            ++bad;
        }
    }
    for (const Row& r : sounds) {
        if (r.cells.size() < 3 ||
            !writeTone(out / r.cells[0], std::atof(r.cells[1].c_str()), std::atoi(r.cells[2].c_str()))) {
            std::fprintf(stderr, "%s: expected: file<TAB>hertz<TAB>milliseconds\n", r.where().c_str());
            ++bad;
        }
    }
    for (const Row& r : fonts) {
        std::error_code ec;
        fs::path target = out / r.cells[0];
        if (r.cells.size() < 2 || !ensureParent(target) ||
            !fs::copy_file(fs::path(fontDir) / r.cells[1], target, fs::copy_options::overwrite_existing,
                           ec)) {
            std::fprintf(stderr, "%s: expected: file<TAB>free font file in %s\n", r.where().c_str(),
                         fontDir.c_str());
            ++bad;
        }
    }
    TTF_Quit();
    return bad ? 1 : 0;
}

/// Whether `s` ends in `tail` (lower case), in any case: the loader would not find "a.PNG" as
/// "a.png", so both must be listed.
bool endsWith(const std::string& s, const std::string& tail) {
    if (s.size() <= tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

bool readNames(const std::string& tablePath, std::set<std::string>& names) {
    std::vector<Row> rows;
    if (!readTable(tablePath, rows)) return false;
    for (const Row& r : rows)
        if (!r.cells.empty()) names.insert(r.cells[0]);
    return true;
}

/// Names used in code that a table must list: pictures (.png, .jpg) always, sounds (.mp3, .wav)
/// when a sound table is given.
int check(const std::string& tablePath, const std::string& soundTablePath,
          const std::vector<std::string>& dirs) {
    std::set<std::string> pictures, sounds;
    if (!readNames(tablePath, pictures)) return 2;
    if (!soundTablePath.empty() && !readNames(soundTablePath, sounds)) return 2;
    struct Missing {
        std::string where, kind, table;
    };
    std::map<std::string, Missing> missing;  // name -> first place it is used
    for (const std::string& dir : dirs) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec) || ec) {
            // A misspelt or moved folder would otherwise pass as one with nothing to check.
            std::fprintf(stderr, "gp_assets: no folder %s to check\n", dir.c_str());
            return 2;
        }
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::string ext = it->path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc") continue;
            std::ifstream in(it->path());
            std::stringstream ss;
            ss << in.rdbuf();
            for (const scan::Literal& literal : scan::scanSource(ss.str()).literals) {
                const std::string& lit = literal.text;
                bool picture = endsWith(lit, ".png") || endsWith(lit, ".jpg");
                bool sound = !soundTablePath.empty() && (endsWith(lit, ".mp3") || endsWith(lit, ".wav"));
                if (!picture && !sound) continue;
                if (lit.find_first_of("%{") != std::string::npos || lit.front() == '.') continue;
                // A name that starts with '/' is the tail of a path joined at run time (a file
                // in the writable path), not a file from the resources.
                if (lit.front() == '/') continue;
                const std::set<std::string>& known = picture ? pictures : sounds;
                if (!known.count(lit) && !missing.count(lit))
                    missing[lit] = {it->path().string() + ":" + std::to_string(literal.line),
                                    picture ? "picture" : "sound", picture ? tablePath : soundTablePath};
            }
        }
        if (ec) {
            std::fprintf(stderr, "gp_assets: cannot read %s (%s)\n", dir.c_str(), ec.message().c_str());
            return 2;
        }
    }
    for (const auto& [name, m] : missing)
        std::printf("%s \"%s\" (used in %s) has no row in %s nor under %s/\n", m.kind.c_str(), name.c_str(),
                    m.where.c_str(), m.table.c_str(), fs::path(m.table).replace_extension().string().c_str());
    return missing.empty() ? 0 : 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: gp_assets generate --images T --sounds T --fonts T --font-dir DIR --out DIR\n"
                 "       gp_assets check --table T [--sounds T] DIR...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string mode = argv[1];
    std::map<std::string, std::string> opt;
    std::vector<std::string> rest;
    for (int i = 2; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) == 0 && i + 1 < argc) {
            opt[argv[i]] = argv[i + 1];
            ++i;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (mode == "generate") {
        for (const char* k : {"--images", "--sounds", "--fonts", "--font-dir", "--out"})
            if (!opt.count(k)) return usage();
        return generate(opt);
    }
    if (mode == "check" && opt.count("--table") && !rest.empty())
        return check(opt["--table"], opt.count("--sounds") ? opt["--sounds"] : "", rest);
    return usage();
}
