#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

bool toNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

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

// Reads the arguments of one command; false when they do not fit its usage.
bool readArguments(ScriptCommand& c, const std::vector<std::string>& args) {
    using Kind = ScriptCommand::Kind;
    double v[5] = {};
    auto numbers = [&](size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (!toNumber(args[i], v[i])) return false;
        return true;
    };
    switch (c.kind) {
        case Kind::Wait:
            if (args.size() != 1 || !numbers(1) || v[0] < 0) return false;
            c.seconds = v[0];
            return true;
        case Kind::Tap:
            if (args.size() != 2 || !numbers(2)) return false;
            c.x1 = float(v[0]);
            c.y1 = float(v[1]);
            return true;
        case Kind::Drag:
            if ((args.size() != 4 && args.size() != 5) || !numbers(4)) return false;
            c.x1 = float(v[0]);
            c.y1 = float(v[1]);
            c.x2 = float(v[2]);
            c.y2 = float(v[3]);
            if (args.size() == 5 && (!toWhole(args[4], c.moves) || c.moves < 1)) return false;
            return true;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            if (args.size() != 3 || !toWhole(args[0], c.finger)) return false;
            if (!toNumber(args[1], v[0]) || !toNumber(args[2], v[1])) return false;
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
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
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
        if (!readArguments(c, args)) {
            error = where + "expected \"" + syntax->usage + "\"";
            return false;
        }
        out.push_back(c);
    }
    return true;
}
