#pragma once
// A host for tests: answers as scripted and remembers every call in order, in the same one-line
// form as the desktop host's trace. It can deliver the native-ad callbacks from a thread of its own,
// as the real SDK does.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/HostPort.h"

namespace host {

class RecordingHost : public HostPort {
public:
    /// The answer for one name; names without one get the default answer: 1 unless set, as the
    /// desktop host answers a name it has no setting for.
    void setAnswer(const std::string& name, int answer) { m_answers[name] = answer; }
    void setDefaultAnswer(int answer) { m_defaultAnswer = answer; }
    void setBannerHeight(std::string text) { m_bannerHeight = std::move(text); }
    void setBannerWidth(std::string text) { m_bannerWidth = std::move(text); }
    void setVersionCodes(int serverSide, int current) {
        m_serverVersion = serverSide;
        m_currentVersion = current;
    }

    [[nodiscard]] int isLevelOpen(const std::string& name) override;
    [[nodiscard]] int getServerSideVersionCode() override;
    [[nodiscard]] int getCurrentVersionCode() override;
    [[nodiscard]] std::string getBannerHeight() override;
    [[nodiscard]] std::string getBannerWidth() override;
    void request(AdCall call) override;

    /// Every call so far, oldest first ("ad Show_Banner_Bottom", "host isLevelOpen X -> 1").
    [[nodiscard]] std::vector<std::string> calls() const;
    /// How many times `call` was requested.
    [[nodiscard]] size_t countRequests(AdCall call) const;
    void clearCalls();

    /// Delivers the callback from a new thread and waits until that thread is done.
    void nativeAdLoadedFromHostThread();
    void nativeAdErrorFromHostThread();

private:
    void note(std::string line);

    std::map<std::string, int> m_answers;
    int m_defaultAnswer = 1;
    std::string m_bannerHeight = "0";
    std::string m_bannerWidth = "0";
    int m_serverVersion = 0;
    int m_currentVersion = 0;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::map<AdCall, size_t> m_requestCounts;
};

}  // namespace host
