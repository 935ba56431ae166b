#pragma once
// Small helpers for engine tests: a temporary folder removed afterwards and a log capture.
#include "eng/base/Log.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace gptest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gp-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) m_path = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    /// The folder with `name` appended after a '/'.
    [[nodiscard]] std::string file(const std::string& name) const { return m_path + "/" + name; }
    [[nodiscard]] const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

/// Collects log lines while alive; restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture()
        : m_previous(eng::setLogSink([this](const std::string& line) { m_lines.push_back(line); })) {}
    ~LogCapture() { eng::setLogSink(std::move(m_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
    eng::LogSink m_previous;
};

}  // namespace gptest
