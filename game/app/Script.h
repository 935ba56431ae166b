#pragma once
// The input scripts of `glimmerpath --headless --script FILE`: one command a line, `#` starts a
// comment, coordinates in design units. The whole file is checked before the game starts.
#include <string>
#include <vector>

/// Bounds of a script's numbers; a line beyond them is refused like a line of bad syntax, so a
/// slip cannot start a run that never ends or takes the machine's memory.
inline constexpr double kMaxScriptWait = 86400;   ///< seconds: a day of game time
inline constexpr int kMaxDragMoves = 100000;      ///< one frame each
inline constexpr double kMaxCoordinate = 100000;  ///< design units either way from the origin

struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, Down, Move, Up, Back, Pause, Resume, Screenshot, ExpectScene };
    Kind kind = Kind::Wait;
    int line = 0;          ///< line number in the file, for messages
    double seconds = 0;    ///< wait
    float x1 = 0, y1 = 0;  ///< tap, drag start, down/move/up
    float x2 = 0, y2 = 0;  ///< drag end
    int moves = 10;        ///< drag
    int finger = 0;        ///< down/move/up
    std::string text;      ///< screenshot file, expected scene name
};

/// Parses a script's text; false with "NAME:LINE: what is wrong" in `error` on the first bad line.
bool parseScript(const std::string& text, const std::string& name, std::vector<ScriptCommand>& out,
                 std::string& error);
