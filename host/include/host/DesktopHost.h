#pragma once
// The host on a desktop: answers come from settings (a small `key = value` file and code), ad
// requests only leave a line behind, and while the bottom banner is up a strip of its height can
// be drawn where it would be.
//
// Settings: "bannerHeight" and "bannerWidth" (pixels, default 0), "serverVersionCode" and
// "currentVersionCode" (default 0); any other key is the answer for that name ("adsFrequency",
// "CityClubHouse", ...). Names without a setting answer 1: on a desktop every area is open and
// interstitials are wanted (they are only logged).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "host/HostPort.h"

namespace host {

class DesktopHost : public HostPort {
public:
    using LineSink = std::function<void(const std::string& line)>;
    /// Shows (height > 0) or hides (0) the strip where the bottom banner would be.
    using BannerStrip = std::function<void(int heightPixels)>;

    /// Bounds of what a config may say: a banner strip no wider or taller than this many pixels,
    /// and a file no longer than kMaxConfigBytes.
    static constexpr int kMaxBannerSide = 10000;
    static constexpr uintmax_t kMaxConfigBytes = 1u << 20;

    DesktopHost();

    /// Reads a settings file: one `key = value` a line, `#` starts a comment, blank lines are
    /// skipped. On an unreadable file or a bad line nothing of the file is applied, `error` says
    /// what and where, and the result is false.
    bool loadConfig(const std::string& path, std::string& error);
    /// One setting; false with a message for a value that is not a whole number.
    bool set(const std::string& key, const std::string& value, std::string& error);

    /// By default each ad request writes "ad <method>" to the engine log. With a trace sink set,
    /// requests and every question with its answer go there instead (and nothing to the log).
    void setTraceSink(LineSink sink) { m_trace = std::move(sink); }
    void setBannerStrip(BannerStrip strip) { m_strip = std::move(strip); }
    [[nodiscard]] bool isBottomBannerShown() const { return m_bottomBannerShown; }

    [[nodiscard]] int isLevelOpen(const std::string& name) override;
    [[nodiscard]] int getServerSideVersionCode() override;
    [[nodiscard]] int getCurrentVersionCode() override;
    [[nodiscard]] std::string getBannerHeight() override;
    [[nodiscard]] std::string getBannerWidth() override;
    void request(AdCall call) override;

private:
    int answer(const std::string& question, const std::string& name, const std::string& key);
    void showStrip(bool shown);

    std::map<std::string, int> m_settings;
    LineSink m_trace;
    BannerStrip m_strip;
    bool m_bottomBannerShown = false;
};

}  // namespace host
