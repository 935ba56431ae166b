/*
 * Turns a script's text into a list of commands, refusing the whole script at the first bad line.
 * parseScript splits each line into words and finds the command word in kSyntax; readArguments
 * then checks the remaining words and fills the command. An out-of-range number gets a message of
 * its own, while other argument errors show the usage text from kSyntax.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <sstream>

namespace {

/// A number as the script wrote it ("inf" and "nan" included: they are then out of range).
bool toNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    // The whole word must be used up, so "12abc" is refused although 12 was read.
    return ec == std::errc() && p == end;
}

// Reading stops at a decimal point, so "1.5" is refused, as is a value too large for int. Negative
// numbers pass.
bool toWhole(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end;
}

struct Syntax {
    const char* word;
    ScriptCommand::Kind kind;
    const char* usage;
};

constexpr Syntax kSyntax[] = {
    {"wait", ScriptCommand::Kind::Wait, "wait SECONDS"},
    {"tap", ScriptCommand::Kind::Tap, "tap X Y"},
    {"drag", ScriptCommand::Kind::Drag, "drag X1 Y1 X2 Y2 [MOVES]"},
    {"down", ScriptCommand::Kind::Down, "down ID X Y"},
    {"move", ScriptCommand::Kind::Move, "move ID X Y"},
    {"up", ScriptCommand::Kind::Up, "up ID X Y"},
    {"back", ScriptCommand::Kind::Back, "back"},
    {"pause", ScriptCommand::Kind::Pause, "pause"},
    {"resume", ScriptCommand::Kind::Resume, "resume"},
    {"screenshot", ScriptCommand::Kind::Screenshot, "screenshot FILE"},
    {"expect-scene", ScriptCommand::Kind::ExpectScene, "expect-scene NAME"},
};

std::string fmt(double v) {
    std::ostringstream s;
    // Default precision keeps six significant digits: a bound of 100000 prints in full, but
    // 1000000 would appear as 1e+06.
    s << v;
    return s.str();
}

/// Reads the arguments of one command. False when they do not fit its usage; then `outOfRange`
/// says which number was beyond its bounds, or is empty for a plain syntax error.
bool readArguments(ScriptCommand& c, const std::vector<std::string>& args, std::string& outOfRange) {
    using Kind = ScriptCommand::Kind;
    // Parses args[first..first+n) as numbers within lo..hi; `names` name them in a refusal.
    double v[4] = {};
    // Results go to v from index 0 whatever first is, so "down 2 30 40", read with first = 1,
    // leaves 30 in v[0] and 40 in v[1]. It indexes args unchecked, so callers test the word count
    // beforehand.
    auto numbers = [&](size_t first, size_t n, std::initializer_list<const char*> names, double lo,
                       double hi) {
        auto name = names.begin();
        for (size_t i = 0; i < n; ++i, ++name) {
            if (!toNumber(args[first + i], v[i])) return false;
            // NaN compares false with both bounds, so only the isfinite test stops it.
            if (!std::isfinite(v[i]) || v[i] < lo || v[i] > hi) {
                outOfRange = std::string(*name) + " \"" + args[first + i] + "\" is out of range (" + fmt(lo) +
                             " to " + fmt(hi) + ")";
                return false;
            }
        }
        return true;
    };
    auto points = [&](size_t first, size_t n, std::initializer_list<const char*> names) {
        return numbers(first, n, names, -kMaxCoordinate, kMaxCoordinate);
    };
    switch (c.kind) {
        case Kind::Wait:
            if (args.size() != 1 || !numbers(0, 1, {"SECONDS"}, 0, kMaxScriptWait)) return false;
            c.seconds = v[0];
            return true;
        case Kind::Tap:
            if (args.size() != 2 || !points(0, 2, {"X", "Y"})) return false;
            c.x1 = float(v[0]);
            c.y1 = float(v[1]);
            return true;
        case Kind::Drag:
            if ((args.size() != 4 && args.size() != 5) || !points(0, 4, {"X1", "Y1", "X2", "Y2"}))
                return false;
            c.x1 = float(v[0]);
            c.y1 = float(v[1]);
            c.x2 = float(v[2]);
            c.y2 = float(v[3]);
            if (args.size() == 5) {
                double moves = 0;
                // A fraction such as 2.5 gets the usage message. Infinity equals its own floor, so
                // it passes here and is refused by the range test below.
                if (!toNumber(args[4], moves) || moves != std::floor(moves)) return false;
                // Tested before the cast to int, because converting a double that int cannot hold
                // is undefined.
                if (!(moves >= 1 && moves <= kMaxDragMoves)) {
                    outOfRange =
                        "MOVES \"" + args[4] + "\" is out of range (1 to " + fmt(kMaxDragMoves) + ")";
                    return false;
                }
                c.moves = static_cast<int>(moves);
            }
            return true;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            // The finger is read apart from the coordinates and has no bounds beyond those of int.
            if (args.size() != 3 || !toWhole(args[0], c.finger)) return false;
            if (!points(1, 2, {"X", "Y"})) return false;
            c.x1 = float(v[0]);
            c.y1 = float(v[1]);
            return true;
        case Kind::Back:
        case Kind::Pause:
        case Kind::Resume:
            return args.empty();
        case Kind::Screenshot:
        case Kind::ExpectScene:
            if (args.size() != 1) return false;
            c.text = args[0];
            return true;
    }
    return false;
}

}  // namespace

bool parseScript(const std::string& text, const std::string& name, std::vector<ScriptCommand>& out,
                 std::string& error) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find returns npos and substr keeps the whole line. A '#' inside a word
        // cuts it too, so a screenshot name cannot contain one.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        // Blank and comment-only lines yield no command but still count, which keeps the reported
        // line numbers true to the file.
        if (!(words >> word)) continue;
        std::vector<std::string> args;
        for (std::string a; words >> a;) args.push_back(a);
        std::string where = name + ":" + std::to_string(number) + ": ";
        const Syntax* syntax = nullptr;
        for (const Syntax& s : kSyntax)
            if (word == s.word) syntax = &s;
        if (!syntax) {
            error = where + "unknown command \"" + word + "\"";
            return false;
        }
        ScriptCommand c;
        c.kind = syntax->kind;
        c.line = number;
        std::string outOfRange;
        if (!readArguments(c, args, outOfRange)) {
            error =
                where + (outOfRange.empty() ? "expected \"" + std::string(syntax->usage) + "\"" : outOfRange);
            return false;
        }
        // Commands are appended without clearing out first, so after a failure it still holds
        // those from the lines before the bad one.
        out.push_back(c);
    }
    return true;
}
