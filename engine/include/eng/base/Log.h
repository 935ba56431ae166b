#pragma once
// The engine's debug log: free-form lines without levels. The sink is replaceable (the harness
// records lines; --headless prints them as "log TEXT"). Beside it, trace lines: events a run
// prints only with --trace, and that its checks read. Safe to call from any thread.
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

/// One trace line: an event a run shows only when asked (--trace), such as a purchase ("buy KEY
/// for N"). Dropped while no trace sink is set. Safe to call from any thread.
void trace(const std::string& line);
/// Replaces the trace sink (empty: lines are dropped). Returns the previous sink.
LogSink setTraceSink(LogSink sink);

}  // namespace eng
