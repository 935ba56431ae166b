// The command line from outside: the input is a list of arguments, one a line. Whatever it holds,
// what the parser accepts is within the stated maxima and a refusal says why.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string_view rest = fuzz::text(data, size);
    for (size_t end; !rest.empty() && args.size() < 64; rest.remove_prefix(end + 1)) {
        end = std::min(rest.find('\n'), rest.size());
        args.emplace_back(rest.substr(0, end));
        if (end == rest.size()) break;
    }
    CommandOptions options;
    std::string error;
    if (!parseCommandLine(args, options, error)) {
        if (error.empty()) fuzz::broken("a refusal without a message");
        return 0;
    }
    if (options.frameWidth < 1 || options.frameHeight < 1 || options.frameWidth > kMaxFrameSide ||
        options.frameHeight > kMaxFrameSide)
        fuzz::broken("a frame beyond its bound");
    if (options.seconds != -1 && !(options.seconds >= 0 && options.seconds <= kMaxRunSeconds))
        fuzz::broken("a run length beyond its bound");
    if (options.randomInput < 0 || options.randomInput > kMaxRandomInputEvents)
        fuzz::broken("random input beyond its bound");
    if (!options.headless && (!options.script.empty() || options.randomInput > 0))
        fuzz::broken("a script outside a headless run");
    return 0;
}
