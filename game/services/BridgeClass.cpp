#include "services/BridgeClass.h"

#include <array>
#include <cmath>

#include "core/GameState.h"
#include "eng/base/Log.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "host/HostPort.h"
#include "services/AdBridge.h"

namespace {

constexpr float kDesignHeight = 768.0f;

constexpr std::array<const char*, BridgeClass::kPraiseClipCount> kPraiseClips = {
    "perfect.mp3",   "Vary_Good.mp3", "Well_Done.mp3", "amzing.mp3",
    "Excellent.mp3", "GOOD_JOB.mp3",  "owsome.mp3",
};
// The decoration scenes read the same seven in this order.
constexpr std::array<const char*, BridgeClass::kPraiseClipCount> kDecorationPraiseClips = {
    "amzing.mp3",  "Excellent.mp3", "GOOD_JOB.mp3",  "owsome.mp3",
    "perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3",
};
constexpr std::array<const char*, 4> kErrorClips = {
    "No.mp3",
    "ohono.mp3",
    "wrong_ans123.mp3",
    "girl-oops-try-again.mp3",
};

/// A draw in 1 to drawTo; one past the clips plays nothing.
template <size_t N>
void playOneOf(const std::array<const char*, N>& clips, int drawTo = static_cast<int>(N)) {
    int draw = eng::Random::uniformInt(1, drawTo);
    if (draw < 1 || draw > static_cast<int>(N)) return;
    eng::AudioEngine::getInstance()->playEffect(clips[static_cast<size_t>(draw - 1)], false, 1.0f, 0.0f,
                                                1.0f);
}

}  // namespace

bool BridgeClass::isAdShowing = false;

float BridgeClass::scaleMyView() {
    isAdShowing = true;
    float banner = static_cast<float>(AdBridge::Get_Banner_Height());
    if (!(heightY > 0.0f) || !std::isfinite(heightY)) return 1.0f;  // the frame is not known yet
    // Kept in this order and in single precision so 90 px of 720 gives exactly 0.875.
    float s = kDesignHeight * banner;
    s = s / heightY;
    s = s / kDesignHeight;
    float scale = 1.0f - s;
    if (scale > 0.0f && scale <= 1.0f) return scale;  // what the banner leaves, however little
    // No room left at all: keep a sliver rather than a scene of height 0 or one turned over. A
    // negative banner answer would stretch the scene past the frame: none is shown.
    return scale <= 0.0f ? kMinViewScale : 1.0f;
}

bool BridgeClass::isLevelOpen(const std::string& name) {
    host::HostPort* port = AdBridge::getHostPort();
    int answer = port ? port->isLevelOpen(name) : 0;
    eng::logf("Level isOpen : %d", answer);
    return answer != 0;
}

void BridgeClass::admobFullAd() {
    ++adCounter;
    if (adFrequency >= 1 && adCounter % adFrequency == 0) AdBridge::Show_InterstitialAD();
}

void BridgeClass::ShowBannerAd() {
    AdBridge::Show_Banner_Bottom();
}

void BridgeClass::HideBannerAd() {
    AdBridge::Hide_Banner();
}

void BridgeClass::Appriciation() {
    playOneOf(kPraiseClips);
}

void BridgeClass::Appriciation(PraiseOrder order, int drawTo) {
    if (drawTo < 1) {
        eng::logf("%s:%d: a praise drawn from 1 to %d", __FILE__, __LINE__, drawTo);
        return;
    }
    playOneOf(order == PraiseOrder::Decoration ? kDecorationPraiseClips : kPraiseClips, drawTo);
}

void BridgeClass::Wrong_Appriciation() {
    playOneOf(kErrorClips);
}

int BridgeClass::getVersionNo() {
    host::HostPort* port = AdBridge::getHostPort();
    return port ? port->getServerSideVersionCode() : 0;
}

int BridgeClass::getCurrentVersionNo() {
    host::HostPort* port = AdBridge::getHostPort();
    return port ? port->getCurrentVersionCode() : 0;
}

void BridgeClass::ShareMyImage() {
    eng::log("Share Image Android JNI");
}

void BridgeClass::SaveMyImage() {
    eng::log("Save Image Android JNI");
}
