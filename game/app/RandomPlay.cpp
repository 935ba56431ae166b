#include "app/RandomPlay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>
#include <random>
#include <utility>

#include "app/SceneRegistry.h"
#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/testing/Harness.h"

namespace {

// What the engine says when code used a node it had already let go.
constexpr const char* kUsedAfterRemoval = " was used after its removal";
constexpr const char* kBuyPrefix = "buy ";
constexpr const char* kBuyPrice = " for ";

constexpr int kAimedShare = 50;  // of every 100 events
constexpr int kAimTries = 4;     // targets tried before an aimed event falls back to a blind one

bool parseWhole(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

class RandomPlayer {
public:
    RandomPlayer(eng::testing::Harness& h, uint32_t seed) : m_h(h), m_rng(seed) {}

    void event() {
        if (pick(0, 99) < kAimedShare && aimedEvent()) return;
        blindEvent();
    }
    void settle() { m_h.steps(pick(1, 5)); }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_rng); }
    eng::Vec2 point() {
        const eng::Size win = m_h.director()->getWinSize();
        return {real(0, win.width), real(0, win.height)};
    }
    eng::Vec2 onScreen(eng::Vec2 p) {
        const eng::Size win = m_h.director()->getWinSize();
        return {std::clamp(p.x, 0.0f, win.width), std::clamp(p.y, 0.0f, win.height)};
    }

    // A finger on something a child could touch: somewhere on it, else its middle.
    bool aimedEvent() {
        const std::vector<eng::Node*> targets = m_h.touchTargets();
        if (targets.empty()) return false;
        auto any = [&] {
            return targets[static_cast<size_t>(pick(0, static_cast<int>(targets.size()) - 1))];
        };
        for (int tries = 0; tries < kAimTries; ++tries) {
            eng::Node* node = any();
            const eng::Size size = node->getContentSize();
            eng::testing::Harness::TouchResult r =
                m_h.reach(node, eng::Vec2(real(0, size.width), real(0, size.height)));
            if (!r) r = m_h.reach(node);
            if (!r) continue;
            if (pick(0, 1) == 0) {
                m_h.tap(r.point, pick(1, 3));
                return true;
            }
            // Chosen before the drag: it may take any of these nodes away.
            const eng::Vec2 to = pick(0, 1) == 0 ? onScreen(eng::testing::Harness::centreOf(any())) : point();
            m_h.drag(r.point, to, pick(5, 30));
            return true;
        }
        return false;
    }

    void blindEvent() {
        const int kind = pick(0, 99);
        if (kind < 40) {
            m_h.tap(point());
        } else if (kind < 70) {
            m_h.drag(point(), point(), pick(1, 20));
        } else if (kind < 85) {
            const int fingers = pick(2, 3);
            std::vector<eng::Vec2> at;
            for (int f = 0; f < fingers; ++f) {
                at.push_back(point());
                m_h.touchDown(f, at.back());
            }
            for (int m = pick(1, 10); m > 0; --m) {
                for (int f = 0; f < fingers; ++f) {
                    at[f] = at[f] + eng::Vec2(float(pick(-40, 40)), float(pick(-40, 40)));
                    m_h.touchMove(f, at[f]);
                }
                m_h.step();
            }
            for (int f = 0; f < fingers; ++f) m_h.touchUp(f, at[f]);
        } else if (kind < 95) {
            m_h.steps(pick(1, 30));
        } else {
            m_h.back();
        }
    }

    eng::testing::Harness& m_h;
    std::mt19937 m_rng;
};

}  // namespace

InvariantWatch::InvariantWatch(eng::testing::Harness& harness, std::ostream& err)
    : m_harness(harness), m_err(err), m_balance(harness.store().getIntegerForKey(kKeyTotalCoin)) {}

void InvariantWatch::logLine(const std::string& line) {
    if (line.find(kUsedAfterRemoval) == std::string::npos) return;
    std::lock_guard lock(m_heardMutex);
    m_heard.push_back("the engine warned: " + line);
}

void InvariantWatch::traceLine(const std::string& line) {
    if (line.rfind(kBuyPrefix, 0) != 0) return;
    const size_t price = line.rfind(kBuyPrice);
    long long n = 0;
    if (price == std::string::npos ||
        !parseWhole(line.substr(price + std::char_traits<char>::length(kBuyPrice)), n)) {
        std::lock_guard lock(m_heardMutex);
        m_heard.push_back("a purchase line without its price: " + line);
        return;
    }
    std::lock_guard lock(m_heardMutex);
    m_purchases.push_back({line.substr(std::char_traits<char>::length(kBuyPrefix),
                                       price - std::char_traits<char>::length(kBuyPrefix)),
                           n});
}

void InvariantWatch::stored(const std::string& key, const std::string& value) {
    if (key != kKeyTotalCoin) return;
    long long now = 0;
    if (!parseWhole(value, now)) {
        fail("the coin balance was stored as \"" + value + "\"");
        return;
    }
    const long long before = std::exchange(m_balance, now);
    if (now < 0 && !m_negative) fail("the coin balance went negative: " + std::to_string(now));
    m_negative = now < 0;
    if (now >= before) return;
    std::vector<Purchase> purchases;
    {
        std::lock_guard lock(m_heardMutex);
        purchases.swap(m_purchases);
    }
    const std::string change =
        "the coin balance went down from " + std::to_string(before) + " to " + std::to_string(now);
    if (purchases.empty()) {
        fail(change + " without a purchase");
    } else if (purchases.size() > 1 || purchases.front().price != before - now) {
        fail(change + " for " + std::to_string(purchases.size()) + " purchase(s), the first " +
             purchases.front().key + " for " + std::to_string(purchases.front().price));
    }
}

void InvariantWatch::check() {
    std::vector<std::string> heard;
    std::vector<Purchase> unpaid;
    {
        std::lock_guard lock(m_heardMutex);
        heard.swap(m_heard);
        unpaid.swap(m_purchases);
    }
    for (const std::string& what : heard) fail(what);
    for (const Purchase& p : unpaid)
        fail(p.key + " was bought for " + std::to_string(p.price) + " but the balance did not go down by it");
    if (Total_Coin < 0 && !m_negative) {
        m_negative = true;
        fail("the coin balance went negative: " + std::to_string(Total_Coin));
    }
}

void InvariantWatch::fail(const std::string& what) {
    ++m_failures;
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", m_harness.now());
    m_err << "glimmerpath: invariant broken at " << at << " s in "
          << sceneDisplayName(m_harness.runningScene()) << ": " << what << "\n";
    m_err.flush();
}

void SceneStay::open() {
    eng::Director* d = m_harness.director();
    d->popToRootScene();
    d->replaceScene(eng::Scene::create());
    eng::Ptr<eng::Scene> scene = m_entry.create();
    m_opened = scene.get();
    d->pushScene(scene);
    ++m_openings;
    d->mainLoop(0);
}

void SceneStay::keepOpen() {
    eng::Director* d = m_harness.director();
    if (!d->isEnded() && !d->isOnStack(m_opened)) open();
}

void playRandomly(eng::testing::Harness& h, int events, uint32_t seed, InvariantWatch& watch,
                  SceneStay* stay) {
    RandomPlayer player(h, seed);
    for (int i = 0; i < events && !h.director()->isEnded(); ++i) {
        player.event();
        player.settle();
        watch.check();
        if (stay) stay->keepOpen();
    }
    watch.check();
}
