#pragma once
// The engine's debug log: free-form lines without levels. The sink is replaceable (the harness
// records lines; --headless prints them as "log TEXT"). Safe to call from any thread.
#include <functional>
#include <string>

namespace eng {

using LogSink = std::function<void(const std::string& line)>;

/// Writes one line to the current sink (stderr by default).
void log(const std::string& line);
/// printf-style convenience; the formatted text is one line.
void logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
/// Replaces the sink; an empty function restores the default. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace eng
