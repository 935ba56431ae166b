/*
 * Sends log lines to a settable sink, or to stderr when none is set, and trace lines to a second
 * sink, dropping them when there is none. Each sink has its own mutex, held while the sink runs,
 * so a log sink must not call log, logf or setLogSink.
 */
#include "eng/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
std::mutex& traceMutex() {
    static std::mutex m;
    return m;
}
LogSink& traceSink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void log(const std::string& line) {
    std::lock_guard lock(logMutex());
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void logf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // The measuring pass uses up its argument list, so it gets a copy. For "%d" with 42, n is 2
    // and the buffer takes 3 bytes, one for the terminator.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        text.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    log(text);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(logMutex());
    LogSink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

void trace(const std::string& line) {
    std::lock_guard lock(traceMutex());
    if (traceSink()) traceSink()(line);
}

LogSink setTraceSink(LogSink sink) {
    std::lock_guard lock(traceMutex());
    LogSink old = std::move(traceSink());
    traceSink() = std::move(sink);
    return old;
}

}  // namespace eng
