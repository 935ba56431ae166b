#pragma once
// What the play scenes' tests share: a child's rubbing with a tool whose tip is away from the
// finger, waiting for a button to settle, dropping a piece into a bin, counting the praise clips,
// scrolling a decoration's list to an item, going home through the exit popup, and a close-up
// pushed over a plain scene so it can pop back.
//
// Each level's play header keeps its constants in a namespace of its own inside gptest, opened to
// gptest by a using-directive: an inline variable has one definition in the whole program, so two
// headers giving one name two values would otherwise let a test read the other level's value
// unseen. A name that two such headers share is now a compile error wherever both are seen.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/scene/TransitionScene.h"
#include "eng/ui/ProgressTimer.h"
#include "game/SceneTest.h"
#include "services/setting_panel.h"

namespace gptest {

inline constexpr const char* kPraiseClips[] = {"Excellent.mp3", "GOOD_JOB.mp3", "Vary_Good.mp3",
                                               "Well_Done.mp3", "amzing.mp3",   "owsome.mp3",
                                               "perfect.mp3"};
inline constexpr const char* kErrorClips[] = {"No.mp3", "ohono.mp3", "wrong_ans123.mp3",
                                              "girl-oops-try-again.mp3"};

class ScenePlayTest : public SceneTest {
protected:
    using Vec2 = eng::Vec2;

    static std::string numbered(const char* pattern, int n) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, n);
        return name;
    }
    [[nodiscard]] eng::Sprite* picture(const std::string& file) const { return harness->findByPicture(file); }
    [[nodiscard]] eng::Sprite* picture(const char* pattern, int n) const {
        return picture(numbered(pattern, n));
    }
    /// Tool button n, counted from the top of the column.
    [[nodiscard]] eng::Sprite* button(int n) const {
        return harness->findAllByPicture("KC_Button.png").at(static_cast<size_t>(n - 1));
    }

    /// Waits until a child could press the node and it has stopped moving.
    bool waitUntilReady(const eng::Node* node, double seconds = 3, Where where = Where::current()) {
        return advanceUntil([&] { return harness->reach(node) && node->getNumberOfRunningActions() == 0; },
                            seconds, where);
    }

    /// Finger 0 down on the node where a child could put it, and a frame; the finger stays down.
    /// `at` is where it went down, on screen.
    bool pressAndHold(const eng::Node* node, Vec2& at, Where where = Where::current()) {
        Harness::TouchResult r = harness->reach(node);
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        harness->touchDown(0, r.point);
        at = r.point;
        harness->step();
        return true;
    }
    /// Presses the button (as a child could), then makes `moves` moves with the finger at `finger`,
    /// each a pixel aside from the one before, one frame after each; lifts unless told not to.
    bool rubWith(const eng::Node* button, Vec2 finger, int moves, bool lift = true,
                 Where where = Where::current()) {
        Harness::TouchResult r = harness->reach(button);
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        harness->touchDown(0, r.point);
        for (int i = 0; i < moves; ++i) {
            harness->touchMove(0, finger + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
            harness->step();
        }
        if (lift) harness->touchUp(0, finger);
        return true;
    }
    /// More moves with the finger still down.
    void moreMoves(Vec2 finger, int moves) {
        for (int i = 0; i < moves; ++i) {
            harness->touchMove(0, finger + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
            harness->step();
        }
    }

    // --- one finger that stays down from step to step -----------------------------------------
    /// The running scene's own layer (its first child), whose space the finger's points are in.
    [[nodiscard]] eng::Node* sceneLayer() const {
        eng::Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
    /// Finger 0 down where a child would press the node, a frame after it.
    bool press(const eng::Node* node, Where where = Where::current()) {
        Harness::TouchResult r = harness->reach(node);
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        pressAt(r.point);
        return true;
    }
    /// Finger 0 down at the point on screen, a frame after it.
    void pressAt(Vec2 onScreen) {
        harness->touchDown(0, onScreen);
        harness->step();
        m_finger = onScreen;
    }
    /// The finger, down, to the point on screen in one move, a frame after it.
    void moveFingerTo(Vec2 onScreen) {
        harness->touchMove(0, onScreen);
        harness->step();
        m_finger = onScreen;
    }
    /// The finger, down, goes to the point of the running scene's layer in `moves` moves, a frame
    /// after each.
    void moveTo(Vec2 p, int moves = 4) {
        const Vec2 to = sceneLayer()->convertToWorldSpace(p);
        for (int i = 1; i <= moves; ++i) {
            harness->touchMove(
                0, m_finger + (to - m_finger) * (static_cast<float>(i) / static_cast<float>(moves)));
            harness->step();
        }
        m_finger = to;
    }
    void lift() {
        harness->touchUp(0, m_finger);
        harness->step();
    }
    Vec2 m_finger{};  ///< where finger 0 is, on screen

    /// Where the finger goes so that a probe `above` it rubs the stain.
    [[nodiscard]] Vec2 fingerUnder(const eng::Node* stain, float above = 80) const {
        return aimAt(stain) - Vec2(0, above);
    }
    /// Every stain of the pattern rubbed away with the tool on the button, `moves` moves each.
    bool rubAll(int buttonNumber, const char* pattern, int stains, int moves, float above = 80,
                Where where = Where::current()) {
        for (int n = 1; n <= stains; ++n) {
            eng::Sprite* stain = picture(pattern, n);
            if (stain->getOpacity() == 0) continue;
            if (!waitUntilReady(button(buttonNumber), 3, where)) return false;
            if (!rubWith(button(buttonNumber), fingerUnder(stain, above), moves, true, where)) return false;
        }
        return true;
    }
    /// Waits until the bin ("KC_bin.png") has slid in and stopped, then drags the piece onto it.
    bool intoTheSlidInBin(const eng::Node* piece, Where where = Where::current()) {
        const eng::Sprite* bin = picture("KC_bin.png");
        if (!advanceUntil([&] { return bin->getNumberOfRunningActions() == 0 && bin->getPositionX() > 0; }, 3,
                          where))
            return false;
        return dragNode(piece, bin, 10, where);
    }
    /// A piece dragged onto the bin, the finger lifted there.
    bool dropInto(const eng::Node* piece, const eng::Node* bin, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(piece)); }, 3, where)) return false;
        return dragNode(piece, bin, 10, where);
    }

    /// The centre of the part of the node's box on screen: where a child aims at it.
    [[nodiscard]] Vec2 aimAt(const eng::Node* node) const {
        eng::Rect box = node->getBoundingBox();
        const eng::Node* parent = node->getParent();
        Vec2 lo = parent->convertToWorldSpace({box.getMinX(), box.getMinY()});
        Vec2 hi = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        eng::Size win = harness->director()->getWinSize();
        lo = {std::max(lo.x, 0.0f), std::max(lo.y, 0.0f)};
        hi = {std::min(hi.x, win.width), std::min(hi.y, win.height)};
        return (lo + hi) / 2;
    }

    /// Whether the whole of the thumbnail shows in its list's view (a child sees and taps it there).
    [[nodiscard]] bool inView(const eng::Node* node) const {
        auto* list = dynamic_cast<eng::ScrollView*>(node->getParent()->getParent());
        if (!list) return false;
        const eng::Rect view = list->getBoundingBox();
        const eng::Rect box = node->getBoundingBox();
        const eng::Node* inner = node->getParent();
        const Vec2 lo =
            list->getParent()->convertToNodeSpace(inner->convertToWorldSpace({box.getMinX(), box.getMinY()}));
        const Vec2 hi =
            list->getParent()->convertToNodeSpace(inner->convertToWorldSpace({box.getMaxX(), box.getMaxY()}));
        return lo.y >= view.getMinY() && hi.y <= view.getMaxY();
    }
    /// The list dragged by a child's finger, 200 units at a time, until the thumbnail shows whole.
    bool scrollTo(const eng::Node* node) {
        auto* list = dynamic_cast<eng::ScrollView*>(node->getParent()->getParent());
        if (!list) return false;
        const Vec2 centre = harness->centreOf(list);
        for (int round = 0; round < 12 && !inView(node); ++round) {
            const float up = harness->centreOf(node).y < centre.y ? 200.0f : -200.0f;
            harness->drag(centre - Vec2(0, up / 2), centre + Vec2(0, up / 2), 10);
            harness->advance(0.5);
        }
        return inView(node);
    }
    [[nodiscard]] std::string shownScene() const { return harness->sceneChanges().back().name; }
    /// The percentage the running scene's panel bar shows, or -1 without a panel.
    [[nodiscard]] float progressBar() const {
        for (eng::Node* node : harness->findByClass("ProgressTimer")) {
            auto* back = dynamic_cast<const eng::Sprite*>(node->getParent());
            if (back && back->getFileName() == "GUI_Progressbar_Back.png")
                return static_cast<eng::ProgressTimer*>(node)->getPercentage();
        }
        return -1;
    }
    [[nodiscard]] bool isInTransition() const {
        return dynamic_cast<eng::TransitionScene*>(harness->runningScene()) != nullptr;
    }
    /// The panel's gear, as a child presses it: the fan opens and, a press after it settled, folds.
    bool gearOpensAndFoldsTheFan(const setting_panel* panel, Where where = Where::current()) {
        eng::Node* gear = picture("Btn_setting.png")->getParent();
        if (!tapNode(gear, {}, where)) return false;
        EXPECT_TRUE(panel->isFanOpen()) << "from line " << where.line();
        harness->advance(0.7);
        if (!tapNode(gear, {}, where)) return false;
        EXPECT_FALSE(panel->isFanOpen()) << "from line " << where.line();
        return true;
    }
    /// The end-of-level menu's home button once its buttons have fanned out (0.5 s), then the exit
    /// popup's yes.
    bool leaveThroughTheExitPopup(Where where = Where::current()) {
        harness->advance(0.6);
        eng::Sprite* home = picture("Btn_Menu.png");
        if (!advanceUntil([&] { return home && harness->reach(home->getParent()); }, 2, where)) return false;
        if (!tapNode(home->getParent(), {}, where)) return false;
        if (!advanceUntil([] { return isExitPopupVisible; }, 1, where)) return false;
        harness->advance(0.3);
        return tapNode(picture("UP_ExitYes.png")->getParent(), {}, where);
    }

    /// The back key opens the exit popup (the scene is past its first 2 s), and its yes.
    bool backKeyAndYes(Where where = Where::current()) {
        harness->back();
        if (!advanceUntil([] { return isExitPopupVisible; }, 1, where)) return false;
        harness->advance(0.3);
        return tapNode(picture("UP_ExitYes.png")->getParent(), {}, where);
    }

    /// A play scene's back key, from the scene's start: nothing for 2 s (or the scene's own wait),
    /// then it opens the panel's exit popup, and once more it closes it.
    void expectTheBackKeyToOpenAndCloseTheExitPopup(const eng::Ptr<eng::Scene>& scene, double wait = 2,
                                                    Where where = Where::current()) {
        harness->run(scene);
        harness->advance(wait - 0.1);
        harness->back();
        harness->advance(0.5);
        EXPECT_FALSE(isExitPopupVisible) << "from line " << where.line();
        harness->back();
        if (!advanceUntil([] { return isExitPopupVisible; }, 1, where)) return;
        harness->advance(0.5);
        harness->back();
        EXPECT_FALSE(isExitPopupVisible) << "from line " << where.line();
    }

    /// What a coin purchase just offered left: refused, one more message box and no key; otherwise
    /// no box, and the key written only for a priced item, whose tag then hides.
    void expectPurchase(const std::string& key, bool priced, bool refused, size_t messagesBefore,
                        const eng::Node* tag, Where where = Where::current()) {
        SCOPED_TRACE(testing::Message() << "from line " << where.line());
        if (refused) {
            ASSERT_EQ(harness->messages().size(), messagesBefore + 1);
            EXPECT_EQ(harness->messages().back().message, "Coin");
            EXPECT_EQ(harness->messages().back().title, "Don't Have Enough Coins");
            EXPECT_FALSE(harness->store().hasKey(key)) << "nothing written";
            if (tag) {
                EXPECT_TRUE(tag->isVisible());
            }
            return;
        }
        EXPECT_EQ(harness->messages().size(), messagesBefore);
        if (priced) {
            EXPECT_TRUE(harness->store().getBoolForKey(key));
            if (tag) {
                EXPECT_FALSE(tag->isVisible()) << "hidden at once";
            }
        } else {
            EXPECT_FALSE(harness->store().hasKey(key)) << "a free item writes no key";
        }
    }
    /// What a restart would find: the key and the balance reached the store together.
    void expectStoreAfterRestart(int coins, const std::string& key, bool bought) {
        harness->reopenStore();
        EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), coins);
        EXPECT_EQ(harness->store().getBoolForKey(key), bought);
    }
    [[nodiscard]] size_t errorCount() const {
        size_t n = 0;
        for (const std::string& played : harness->soundsPlayed())
            for (const char* clip : kErrorClips) n += played == clip;
        return n;
    }
    [[nodiscard]] size_t praiseCount() const {
        size_t n = 0;
        for (const std::string& played : harness->soundsPlayed())
            for (const char* clip : kPraiseClips) n += played == clip;
        return n;
    }
    /// A plain scene first, so that a close-up can be pushed over it and pop back to it.
    void pushOverABase(eng::Ptr<eng::Scene> closeUp) {
        harness->run(eng::Scene::create());
        harness->director()->pushScene(closeUp);
        harness->step();
    }

    /// The end-of-level menu's home button once its buttons are out, and yes once the exit popup
    /// has opened.
    bool homeAndYes(Where where = Where::current()) {
        harness->advance(1);
        if (!tapNode(picture("Btn_Menu.png")->getParent(), {}, where)) return false;
        eng::Node* yes = picture("UP_ExitYes.png")->getParent();
        if (!advanceUntil([&] { return yes->getParent()->getScale() == 1; }, 1, where)) return false;
        return tapNode(yes, {}, where);
    }

    /// homeAndYes from a beach scene: true once the beach map shows after its 0.5 s fade, alone
    /// on the stack.
    bool homeToTheBeachMap(Where where = Where::current()) {
        if (!homeAndYes(where)) return false;
        const double leaving = harness->now();
        if (!advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 2, where))
            return false;
        EXPECT_NEAR(harness->now() - leaving, 0.5, 2.0 / 60 + 1e-6)
            << "after its 0.5 s fade, from line " << where.line();
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u) << "from line " << where.line();
        return true;
    }

    /// Whether the clip last started from the file still plays (earlier ones may ring on: the
    /// recording has no lengths, and only the last one's id is kept to be stopped).
    [[nodiscard]] bool lastPlaying(const std::string& file) const {
        const auto& records = harness->audio().getRecords();
        for (auto r = records.rbegin(); r != records.rend(); ++r)
            if (r->kind == eng::AudioCall::PlayEffect && r->file == file)
                return harness->audio().isEffectPlaying(r->id);
        return false;
    }

    /// The first figure in the running scene made from the skeleton file (by its name), or null.
    [[nodiscard]] eng::SkeletonAnimation* figureOf(const std::string& file) const {
        for (eng::Node* n : harness->findByClass("SkeletonAnimation")) {
            auto* f = static_cast<eng::SkeletonAnimation*>(n);
            if (f->getSkeletonData()->getSource().find(file) != std::string::npos) return f;
        }
        return nullptr;
    }
    /// What the figure plays on track 0 now ("" for none).
    [[nodiscard]] static std::string playingOn(eng::SkeletonAnimation* figure) {
        return figure && figure->getCurrent(0) ? figure->getCurrent(0)->getAnimationName() : std::string();
    }

    [[nodiscard]] size_t timesPlayed(const std::string& file) const {
        size_t n = 0;
        for (const std::string& played : harness->soundsPlayed()) n += played == file;
        return n;
    }
};

}  // namespace gptest
