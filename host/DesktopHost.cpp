/*
 * Answers the game's questions from one map of whole numbers and turns ad requests into a line of
 * text plus, for banners, a change of the bottom strip. Settings enter through set, which
 * loadConfig also uses for each line of a file, so both obey the same checks. The questions share
 * one lookup that also feeds the trace. The strip depends on both the shown flag and the stored
 * banner height, so a request or a new height can redraw it.
 */
#include "host/DesktopHost.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "eng/base/Log.h"

namespace host {
namespace {

constexpr const char* kBannerHeight = "bannerHeight";
constexpr const char* kBannerWidth = "bannerWidth";
constexpr const char* kServerVersion = "serverVersionCode";
constexpr const char* kCurrentVersion = "currentVersionCode";
constexpr int kUnsetAnswer = 1;

// Text of nothing but blanks gives an empty string. Carriage return counts as blank, so files with
// Windows line ends read the same. For " a b " the bounds are 1 and 3, which keeps the 3
// characters "a b".
std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// from_chars takes a leading minus but no plus sign or leading space, and reports a number outside
// int through ec. Requiring p to reach the end rejects trailing text: "12px" stops at the p and
// fails.
bool parseWhole(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

}  // namespace

// These four need an entry from the start, because a key missing from the map would be answered
// with 1 instead of 0.
DesktopHost::DesktopHost() {
    m_settings[kBannerHeight] = 0;
    m_settings[kBannerWidth] = 0;
    m_settings[kServerVersion] = 0;
    m_settings[kCurrentVersion] = 0;
}

bool DesktopHost::set(const std::string& key, const std::string& value, std::string& error) {
    int number = 0;
    if (key.empty()) {
        error = "empty setting name";
        return false;
    }
    if (!parseWhole(value, number)) {
        error = "setting \"" + key + "\" needs a whole number, got \"" + value + "\"";
        return false;
    }
    if ((key == kBannerHeight || key == kBannerWidth) && number < 0) {
        error = "setting \"" + key + "\" cannot be negative";
        return false;
    }
    if ((key == kBannerHeight || key == kBannerWidth) && number > DesktopHost::kMaxBannerSide) {
        error =
            "setting \"" + key + "\" is at most " + std::to_string(DesktopHost::kMaxBannerSide) + " pixels";
        return false;
    }
    m_settings[key] = number;
    // A bottom banner already up gets its strip redrawn at the new height at once; otherwise the
    // height waits for the next request to show it.
    if (key == kBannerHeight && m_bottomBannerShown) showStrip(true);
    return true;
}

bool DesktopHost::loadConfig(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read host config \"" + path + "\"";
        return false;
    }
    // A few lines are all a config holds; a huge file is a wrong file, not one to read into memory.
    std::error_code ec;
    // When the size can't be read, file_size returns the largest uintmax_t and sets ec. The
    // comparison is then true, and only the !ec test, evaluated after the call, keeps that from
    // being reported as a file too large.
    if (std::filesystem::file_size(path, ec) > kMaxConfigBytes && !ec) {
        error =
            "host config \"" + path + "\" is larger than " + std::to_string(kMaxConfigBytes / 1024) + " KB";
        return false;
    }
    // Check the whole file first so a bad line leaves the settings as they were.
    std::map<std::string, std::string> pending;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find returns npos and substr keeps the whole line.
        std::string text = trim(line.substr(0, line.find('#')));
        if (text.empty()) continue;
        size_t eq = text.find('=');
        std::string where = path + ":" + std::to_string(number) + ": ";
        if (eq == std::string::npos) {
            error = where + "expected key = value, got \"" + text + "\"";
            return false;
        }
        std::string key = trim(text.substr(0, eq));
        std::string value = trim(text.substr(eq + 1));
        // A fresh host has no strip or trace, so trying the value on it runs the full checks
        // without touching this host's settings or display.
        DesktopHost probe;
        if (!probe.set(key, value, error)) {
            error = where + error;
            return false;
        }
        // A key given twice keeps its last value, though every earlier line must still be valid.
        pending[key] = value;
    }
    // These pairs have all passed the same checks on the probe, so set does not refuse them here.
    for (const auto& [key, value] : pending) set(key, value, error);
    error.clear();
    return true;
}

int DesktopHost::answer(const std::string& question, const std::string& name, const std::string& key) {
    // find is used rather than operator[], which would insert a 0 for an unknown name and make
    // later questions answer 0 instead of 1.
    auto it = m_settings.find(key);
    int result = it == m_settings.end() ? kUnsetAnswer : it->second;
    if (m_trace) m_trace(questionLine(question, name, std::to_string(result)));
    return result;
}

int DesktopHost::isLevelOpen(const std::string& name) {
    return answer("isLevelOpen", name, name);
}

int DesktopHost::getServerSideVersionCode() {
    return answer("getServerSideVersionCode", "", kServerVersion);
}

int DesktopHost::getCurrentVersionCode() {
    return answer("getCurrentVersionCode", "", kCurrentVersion);
}

std::string DesktopHost::getBannerHeight() {
    return std::to_string(answer("Get_Banner_Height", "", kBannerHeight));
}

std::string DesktopHost::getBannerWidth() {
    return std::to_string(answer("Get_Banner_Width", "", kBannerWidth));
}

void DesktopHost::request(AdCall call) {
    if (m_trace) {
        m_trace(requestLine(call));
    } else {
        eng::log(requestLine(call));
    }
    switch (call) {
        case AdCall::Show_Banner_Bottom:
            showStrip(true);
            break;
        // The SDK has one banner: showing it at the top or hiding it frees the bottom strip.
        case AdCall::Show_Banner_Top:
        case AdCall::Hide_Banner:
            showStrip(false);
            break;
        default:
            break;
    }
}

void DesktopHost::showStrip(bool shown) {
    m_bottomBannerShown = shown;
    // A shown banner of height 0 sends the same 0 to the sink as a hidden one.
    if (m_strip) m_strip(shown ? m_settings[kBannerHeight] : 0);
}

}  // namespace host
