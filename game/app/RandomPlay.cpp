#include "app/RandomPlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>

#include "app/SceneRegistry.h"
#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/testing/Harness.h"
#include "scenes/beach/Fish_Minigame.h"
#include "services/Hand_Indication.h"

namespace {

// What the engine says when code used a node it had already let go.
constexpr const char* kUsedAfterRemoval = " was used after its removal";
constexpr const char* kBuyPrefix = "buy ";
constexpr const char* kBuyPrice = " for ";

// Longer than this paused, with no pause screen of the scene's own, the game is frozen.
constexpr double kLongestPause = 30;

// The one scene that pauses the game on purpose shows its own pause screen meanwhile.
bool ownPauseScreenShown() {
    return isFishPauseOpen;
}

constexpr int kAimedShare = 50;  // of every 100 events
constexpr int kHintShare = 25;   // of every 100 aimed events, while a hint shows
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
        if (pick(0, 99) < kAimedShare) {
            if (pick(0, 99) < kHintShare && hintEvent()) return;
            if (aimedEvent()) return;
        }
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

    using Hint = Hand_Indication::Showing;

    // What the hint layers of the shown scene point at now, in world space.
    std::vector<Hint> hints() const {
        std::vector<Hint> all;
        for (eng::Node* node : m_h.findAll([](eng::Node* n) { return dynamic_cast<Hand_Indication*>(n); })) {
            if (!eng::testing::Harness::isShown(node)) continue;
            for (Hint h : static_cast<Hand_Indication*>(node)->showing()) {
                h.from = node->convertToWorldSpace(h.from);
                h.to = node->convertToWorldSpace(h.to);
                all.push_back(h);
            }
        }
        return all;
    }

    // A finger down at p. A hint the scene starts for it means the finger took something there
    // (a tool, whose dirt the hint now shows): it is the hint that then counts, and the place is
    // remembered as where that hint's tool is taken.
    std::optional<Hint> press(eng::Vec2 p) {
        const std::vector<Hint> before = hints();
        m_h.touchDown(0, p);
        for (const Hint& h : hints()) {
            if (std::find(before.begin(), before.end(), h) != before.end()) continue;
            std::erase_if(m_taken, [&](const Taken& t) { return t.shows == h || t.at.distance(p) < 1; });
            m_taken.push_back({p, h});
            return h;
        }
        return std::nullopt;
    }

    // Where to take what a hint is for: the place whose taking showed this very hint, else the
    // place of the thing taken last.
    [[nodiscard]] eng::Vec2 toolFor(const std::optional<Hint>& hint) const {
        if (hint)
            for (const Taken& t : m_taken)
                if (t.shows == *hint) return t.at;
        return m_taken.back().at;
    }

    // A hand that moves within one picture (to and fro over a dirt) shows where to work, not a
    // thing to move: the smallest picture where it starts holds where it ends.
    [[nodiscard]] bool swings(const Hint& hint) const {
        const eng::Node* under = pictureAt(hint.from, nullptr);
        return hint.moves && under && worldBox(under).containsPoint(hint.to);
    }
    // Where a hint points: the middle of a swing, else where the hand ends.
    [[nodiscard]] eng::Vec2 pointedAt(const Hint& hint) const {
        return swings(hint) ? (hint.from + hint.to) * 0.5f : hint.to;
    }

    // Finger 0 from a to b in `moves` even moves, one frame after each.
    void moveOn(eng::Vec2 a, eng::Vec2 b, int moves) {
        for (int k = 1; k <= moves; ++k) {
            m_h.touchMove(0, a + (b - a) * (static_cast<float>(k) / static_cast<float>(moves)));
            m_h.step();
        }
    }

    // A finger on what a hint shows: a tap where it points, or a drag from where it starts (the
    // thing a moving hand moves from; else the tool that hint was seen with, or the thing taken
    // last) to there. Taking something may start a hint of its own, which the drag then follows.
    bool hintEvent() {
        const std::vector<Hint> shown = hints();
        if (shown.empty() && m_taken.empty()) return false;
        // With no hint showing, the thing taken last may bring its own.
        const std::optional<Hint> hint =
            shown.empty()
                ? std::nullopt
                : std::optional(shown[static_cast<size_t>(pick(0, static_cast<int>(shown.size()) - 1))]);
        const bool movesAThing = hint && hint->moves && !swings(*hint);
        if (hint && !movesAThing && (m_taken.empty() || pick(0, 1) == 0)) {
            m_h.tap(onScreen(pointedAt(*hint)), pick(1, 3));
            return true;
        }
        const eng::Vec2 start = onScreen(movesAThing ? hint->from : toolFor(hint));
        const std::optional<Hint> next = press(start);
        const int moves = pick(5, 30);
        if (next || hint) {
            // Told apart before the drag, which takes the thing it moves away from under the hand.
            const Hint& follow = next ? *next : *hint;
            bringTo(start, onScreen(pointedAt(follow)), swings(follow) ? follow.from.distance(follow.to) : 0,
                    moves);
        } else {
            const eng::Vec2 to = point();
            moveOn(start, to, moves);
            m_h.touchUp(0, to);
        }
        return true;
    }

    // Where each picture shown in the scene stands, in world space.
    struct Placed {
        const eng::Node* node;  // compared only
        eng::Vec2 at;
    };
    std::vector<Placed> placed() const {
        std::vector<Placed> all;
        for (eng::Node* n : m_h.findAll(isPicture)) all.push_back({n, eng::testing::Harness::centreOf(n)});
        return all;
    }
    static bool isPicture(eng::Node* n) {
        return dynamic_cast<eng::Sprite*>(n) && eng::testing::Harness::isShown(n);
    }
    static eng::Rect worldBox(const eng::Node* n) {
        const eng::Rect box = n->getBoundingBox();
        const eng::Node* parent = n->getParent();
        if (!parent) return box;
        const eng::Vec2 a = parent->convertToWorldSpace(box.origin);
        const eng::Vec2 b =
            parent->convertToWorldSpace(box.origin + eng::Vec2(box.size.width, box.size.height));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    // What followed finger 0 on its move by `moved`: a picture that moved by just as much.
    const eng::Sprite* carried(const std::vector<Placed>& before, eng::Vec2 moved) const {
        if (moved.length() < 1) return nullptr;
        const eng::Sprite* found = nullptr;
        for (const Placed& now : placed()) {
            auto was = std::find_if(before.begin(), before.end(),
                                    [&](const Placed& b) { return b.node == now.node; });
            if (was != before.end() && (now.at - was->at - moved).length() < 0.5f)
                found = static_cast<const eng::Sprite*>(now.node);
        }
        return found;
    }

    // The smallest picture shown at the point and at least `wide`, hints and what the finger
    // carries aside: what a hint points at there (a dirt rather than the wall behind it).
    eng::Node* pictureAt(eng::Vec2 p, const eng::Node* carriedThing, float wide = 0) const {
        eng::Node* best = nullptr;
        float least = 0;
        for (eng::Node* n : m_h.findAll(isPicture)) {
            if (n == carriedThing || dynamic_cast<Hand_Indication*>(n->getParent())) continue;
            const eng::Rect box = worldBox(n);
            const float area = box.size.width * box.size.height;
            if (!box.containsPoint(p) || box.size.width < wide || (best && area >= least)) continue;
            best = n;
            least = area;
        }
        return best;
    }

    // Finger 0, down at `finger`, brings what it carries to the target and rubs it across there,
    // to and fro from top to bottom, as a child scrubs a tool over a dirt: every part of the thing
    // passes over every part of the picture the hint points at (for a hand that swings, one about
    // as wide as its swing), until the child has seen where the thing works (that picture fading
    // under it), which it aims from then on. What it carries is what followed its second move (a
    // tool may jump to its grip on the first); carrying nothing, it goes straight there. `moves`
    // in all, one frame after each.
    void bringTo(eng::Vec2 finger, eng::Vec2 target, float swing, int moves) {
        const eng::Vec2 step = (target - finger) * (1.0f / static_cast<float>(moves));
        moveOn(finger, finger + step, 1);
        const std::vector<Placed> before = placed();
        moveOn(finger + step, finger + step * 2, 1);
        eng::Vec2 now = finger + step * 2;
        const eng::Sprite* thing = carried(before, step);
        const int scrub = moves - 3;
        if (!thing || scrub < 2) {
            moveOn(now, target, moves - 2);
            m_h.touchUp(0, target);
            return;
        }
        const std::string name = thing->getFileName();
        // Held for the scrub, as the scene may let it go meanwhile; for a swing, a dirt rather than
        // a spot on it.
        const eng::Ptr<eng::Node> aimedAt = pictureAt(target, thing, swing * 0.75f);
        const eng::Rect targetBox = aimedAt ? worldBox(aimedAt.get()) : eng::Rect(target.x, target.y, 0, 0);
        const eng::Vec2 middle(targetBox.getMidX(), targetBox.getMidY());
        eng::Vec2 goal, size(targetBox.size.width, targetBox.size.height);
        if (auto works = m_worksAt.find(name); works != m_worksAt.end()) {
            goal = middle - works->second.at;
        } else {
            // A tool may work a little beyond its picture (a nozzle's jet, a brush's tip).
            const eng::Rect box = worldBox(thing);
            goal = middle - (eng::Vec2(box.getMidX(), box.getMidY()) - now);
            size = size + eng::Vec2(box.size.width, box.size.height) * 2;
        }
        auto at = [&](float across, float down) {
            return onScreen(goal + eng::Vec2(across * size.x, down * size.y));
        };
        eng::Vec2 from = at(-0.5f, 0.5f);
        moveOn(now, from, moves - 2 - scrub);
        uint8_t opacity = aimedAt ? aimedAt->getOpacity() : 0;
        for (int k = 1; k <= scrub; ++k) {
            // Row by row from top to bottom, to and fro across: each move to a random place on the
            // other side, so that every move is a long one.
            const float across = (k % 2 == 0 ? -1.0f : 1.0f) * real(0, 0.5f);
            const float down = 0.5f - (static_cast<float>(k) - real(0, 1)) / static_cast<float>(scrub);
            const eng::Vec2 to = at(across, down);
            moveOn(from, to, 1);
            from = to;
            if (!aimedAt) continue;
            // A fade by a step; a picture that vanishes at once may have gone for another reason.
            if (aimedAt->getOpacity() < opacity && aimedAt->getOpacity() > 0)
                m_worksAt[name].add(middle - to);
            opacity = aimedAt->getOpacity();
        }
        m_h.touchUp(0, from);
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
                press(r.point);
                m_h.steps(pick(1, 3));
                m_h.touchUp(0, r.point);
                return true;
            }
            // Chosen before the drag: it may take any of these nodes away.
            const eng::Vec2 to = pick(0, 1) == 0 ? onScreen(eng::testing::Harness::centreOf(any())) : point();
            const int moves = pick(5, 30);
            press(r.point);
            moveOn(r.point, to, moves);
            m_h.touchUp(0, to);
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
    // Where a finger took something that then showed a hint, and that hint; the last taken last.
    struct Taken {
        eng::Vec2 at;
        Hint shows;
    };
    std::vector<Taken> m_taken;
    // Where a carried thing works, from the finger: the mean of the places it was seen working.
    struct WorksAt {
        eng::Vec2 at;
        int seen = 0;
        void add(eng::Vec2 p) {
            ++seen;
            at = at + (p - at) * (1.0f / static_cast<float>(seen));
        }
    };
    std::map<std::string, WorksAt> m_worksAt;  // by its picture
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
    if (now > before) m_earned += now - before;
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

void InvariantWatch::sceneChanged() {
    if (!m_harness.director()->isPaused() || m_frozen) return;
    fail("a scene started while the game was paused: it is frozen");
    m_frozen = true;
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
    checkPause();
}

void InvariantWatch::checkPause() {
    if (!m_harness.director()->isPaused()) {
        m_pausedSince.reset();
        m_frozen = false;
        return;
    }
    if (ownPauseScreenShown()) {
        m_pausedSince.reset();
        return;
    }
    if (!m_pausedSince) m_pausedSince = m_harness.now();
    if (m_frozen || m_harness.now() - *m_pausedSince <= kLongestPause) return;
    m_frozen = true;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", m_harness.now() - *m_pausedSince);
    fail(std::string("the game has been paused for ") + seconds +
         " s with no pause screen shown: it is frozen");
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
    // Each opening in the next state its openers give it, in turn.
    const SceneEntry::OpenedWith& with = m_entry.openedWith;
    if (with.global && !with.values.empty())
        *with.global = with.values[static_cast<size_t>(m_openings) % with.values.size()];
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
