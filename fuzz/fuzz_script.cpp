// Input scripts from outside: the input is a script. Whatever it holds, what the reader accepts is
// within the stated bounds, and what it refuses names its line.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/Script.h"

namespace {

bool within(double v, double bound) {
    return std::isfinite(v) && v >= -bound && v <= bound;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(std::string(fuzz::text(data, size)), "fuzz", commands, error)) {
        if (error.rfind("fuzz:", 0) != 0) fuzz::broken("a refusal without its place");
        return 0;
    }
    for (const ScriptCommand& c : commands) {
        if (!(c.seconds >= 0 && c.seconds <= kMaxScriptWait)) fuzz::broken("a wait beyond its bound");
        if (c.moves < 1 || c.moves > kMaxDragMoves) fuzz::broken("a drag beyond its bound");
        for (float v : {c.x1, c.y1, c.x2, c.y2})
            if (!within(v, kMaxCoordinate)) fuzz::broken("a coordinate beyond its bound");
    }
    return 0;
}
