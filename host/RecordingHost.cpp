/*
 * Gives scripted answers and keeps a log of questions and requests in call order. One mutex guards
 * the log and the request counts, so they can be read while another thread calls the host. The
 * scripted answers are read outside that mutex, so set them before other threads start asking.
 */
#include "host/RecordingHost.h"

#include <thread>

namespace host {

void RecordingHost::note(std::string line) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(line));
}

int RecordingHost::isLevelOpen(const std::string& name) {
    auto it = m_answers.find(name);
    int answer = it == m_answers.end() ? m_defaultAnswer : it->second;
    note(questionLine("isLevelOpen", name, std::to_string(answer)));
    return answer;
}

int RecordingHost::getServerSideVersionCode() {
    note(questionLine("getServerSideVersionCode", "", std::to_string(m_serverVersion)));
    return m_serverVersion;
}

int RecordingHost::getCurrentVersionCode() {
    note(questionLine("getCurrentVersionCode", "", std::to_string(m_currentVersion)));
    return m_currentVersion;
}

std::string RecordingHost::getBannerHeight() {
    note(questionLine("Get_Banner_Height", "", m_bannerHeight));
    return m_bannerHeight;
}

std::string RecordingHost::getBannerWidth() {
    note(questionLine("Get_Banner_Width", "", m_bannerWidth));
    return m_bannerWidth;
}

// Locks once and appends directly instead of calling note, which would lock the same mutex again.
// The line and its count therefore change together.
void RecordingHost::request(AdCall call) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(requestLine(call));
    ++m_requestCounts[call];
}

std::vector<std::string> RecordingHost::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

size_t RecordingHost::countRequests(AdCall call) const {
    std::lock_guard lock(m_mutex);
    auto it = m_requestCounts.find(call);
    return it == m_requestCounts.end() ? 0 : it->second;
}

// The scripted answers stay as set; only the record starts again.
void RecordingHost::clearCalls() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
    m_requestCounts.clear();
}

// The caller blocks in join until the callback returns, so the callback must not wait for work
// from the calling thread.
void RecordingHost::nativeAdLoadedFromHostThread() {
    std::thread([this] { deliverNativeAdLoaded(); }).join();
}

void RecordingHost::nativeAdErrorFromHostThread() {
    std::thread([this] { deliverNativeAdError(); }).join();
}

}  // namespace host
