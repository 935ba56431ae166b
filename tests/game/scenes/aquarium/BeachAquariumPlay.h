#pragma once
// A child's play of the beach aquariums, shared by their scene tests and the journey: the hub's
// houses, paging and home button, the pipe fitting's pieces, and the decoration's tool,
// categories, lists, stones, wheel, fish set and Done.
#include <array>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/ui/Button.h"
#include "eng/ui/ScrollView.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/aquarium/UP2_Aquarium_F_Decoration.h"
#include "scenes/aquarium/UP2_Aquarium_PipeView.h"
#include "scenes/aquarium/UP2_Aquarium_Selection.h"
#include "services/setting_panel.h"

namespace gptest {

inline constexpr const char* kAquariumWater = "UP2_Aquarium_Clean_House_Water.png";
inline constexpr const char* kDecorationBackWall = "UP2_Aquarium_Clean_House_BG1.png";
inline constexpr const char* kDecorationHouseTop = "UP2_Aquarium_Clean_House_up.png";
inline constexpr float kAquariumHouseShift = 1300;
/// The pipe fitting's panel slots and the pieces' places, in its layer's space, by piece from 1.
inline constexpr std::array<eng::Vec2, UP2_Aquarium_PipeView::kPieces> kPipeSlots = {
    {{157, 71}, {367, 71}, {500, 75}, {664, 67}, {798, 72}, {923, 77}}};
inline constexpr std::array<eng::Vec2, UP2_Aquarium_PipeView::kPieces> kPipePlaces = {
    {{325, 290}, {474, 393}, {339, 589}, {278, 689}, {595, 657}, {863, 590}}};
/// How far above the finger a carried pipe button rides.
inline constexpr float kPipeCarryLift = 50;

class BeachAquariumTest : public ScenePlayTest {
protected:
    BeachAquariumTest() {
        isLevelClean = true;
        allowLog("I5Width 130");
    }

    [[nodiscard]] eng::Node* layer() const {
        eng::Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
    /// The skeleton figure loaded from the file (by its name without extension).
    [[nodiscard]] eng::SkeletonAnimation* figure(const std::string& file) const {
        for (eng::Node* n : harness->findByClass("SkeletonAnimation")) {
            auto* f = static_cast<eng::SkeletonAnimation*>(n);
            if (f->getSkeletonData()->getSource().find(file + ".json") != std::string::npos) return f;
        }
        return nullptr;
    }
    [[nodiscard]] static std::string playing(eng::SkeletonAnimation* figure) {
        const eng::SkeletonAnimation::TrackEntry* entry = figure ? figure->getCurrent(0) : nullptr;
        return entry ? entry->getAnimationName() : "";
    }
    [[nodiscard]] static bool isIdle(const eng::Node* node) { return node->getNumberOfRunningActions() == 0; }

    // --- the hub ----------------------------------------------------------------------------
    void openHub() {
        harness->run(UP2_Aquarium_Selection::createScene());
        harness->step();
    }
    /// House k's water (from 1), the tap target: not the waving water of the third house.
    [[nodiscard]] eng::Sprite* water(int k) const {
        std::vector<eng::Sprite*> houses;
        for (eng::Sprite* s : harness->findAllByPicture(kAquariumWater))
            if (std::string(s->getParent()->getClassName()) != "NodeGrid") houses.push_back(s);
        return houses.at(static_cast<size_t>(k - 1));
    }
    [[nodiscard]] eng::Node* strip() const { return water(1)->getParent(); }
    [[nodiscard]] eng::SkeletonAnimation* hubFish(int k) const {
        return figure(numbered("UP2_Aquarium_LevelFish%d", k));
    }
    [[nodiscard]] eng::Sprite* next() const { return paging(false); }
    [[nodiscard]] eng::Sprite* previous() const { return paging(true); }
    [[nodiscard]] eng::Sprite* home() const { return picture("Btn_Menu.png"); }
    /// A paging button tapped once the strip stands still.
    bool page(eng::Sprite* button, Where where = Where::current()) {
        if (!advanceUntil([&] { return isIdle(strip()); }, 2, where)) return false;
        return tapNode(button, {}, where);
    }
    /// House k's water tapped once the strip stands still.
    bool tapHouse(int k, Where where = Where::current()) {
        if (!advanceUntil([&] { return isIdle(strip()) && harness->reach(water(k)); }, 2, where))
            return false;
        return tapNode(water(k), {}, where);
    }

    // --- the pipe fitting -------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* pipeButton(int k) const {
        return picture("UP2_Aquarium_PipeView_PipeThumb%d.png", k);
    }
    [[nodiscard]] eng::Sprite* pipePiece(int k) const {
        return picture("UP2_Aquarium_PipeView_PipeU%d.png", k);
    }
    [[nodiscard]] static eng::Vec2 pipeSlot(int k) { return kPipeSlots.at(static_cast<size_t>(k - 1)); }
    [[nodiscard]] static eng::Vec2 pipePlace(int k) { return kPipePlaces.at(static_cast<size_t>(k - 1)); }
    /// A point of the running scene's layer on screen.
    [[nodiscard]] eng::Vec2 onScreen(eng::Vec2 p) const { return layer()->convertToWorldSpace(p); }
    /// Pipe button k, once it rests in its slot, dragged until the finger is at `finger` (the
    /// layer's space) and let go there.
    bool dropPipe(int k, eng::Vec2 finger, Where where = Where::current()) {
        if (!advanceUntil([&] { return isIdle(pipeButton(k)) && harness->reach(pipeButton(k)); }, 4, where))
            return false;
        return dragNode(pipeButton(k), onScreen(finger), 10, where);
    }
    /// Pipe button k let go with its box over place m.
    bool dropPipeOn(int k, int m, Where where = Where::current()) {
        return dropPipe(k, pipePlace(m) - eng::Vec2(0, kPipeCarryLift), where);
    }
    /// Every piece fitted, 1 to 6.
    bool fitAllPipes(Where where = Where::current()) {
        for (int k = 1; k <= UP2_Aquarium_PipeView::kPieces; ++k)
            if (!dropPipeOn(k, k, where)) return false;
        return true;
    }

    /// The back key and the exit popup's yes over the pipe fitting (the hub's area code): the hub is
    /// shown alone once its fade is over, and nothing hides the banner in the 3 s after.
    void expectThePopupToLeaveTheHubAloneWithTheBannerShown(Where where = Where::current()) {
        SCOPED_TRACE(testing::Message() << "from line " << where.line());
        ASSERT_TRUE(backKeyAndYes(where));
        ASSERT_TRUE(advanceUntil(
            [&] { return shownScene() == "UP2_Aquarium_Selection" && !isInTransition(); }, 2, where));
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
        const size_t left = host.countRequests(host::AdCall::Hide_Banner);
        harness->advance(3);
        EXPECT_EQ(host.countRequests(host::AdCall::Hide_Banner), left);
    }

    // --- the decoration ---------------------------------------------------------------------
    /// The decoration of aquarium k (0 to 3), its house cleaned as its cleaning scene leaves it.
    void openDecoration(int aquarium) {
        Aquarium_Selection = aquarium;
        isOpenAquarium[aquarium] = true;
        harness->run(UP2_Aquarium_F_Decoration::createScene());
        harness->step();
        keepDecorationNodes();
    }
    /// The decoration's tool changes its picture as it works: it is kept as the scene made it.
    void keepDecorationNodes() { m_tool = picture("UP2_Aquarium_Clean_House_PTool4_2.png"); }
    [[nodiscard]] eng::Sprite* tool() const { return m_tool; }
    [[nodiscard]] eng::Sprite* lid() const { return picture("UP2_Aquarium_Clean_Glass.png"); }
    [[nodiscard]] eng::Sprite* refillWheel() const {
        return harness->findAllByPicture("UP2_Aquarium_Clean_House_PipeWheel.png").at(1);
    }
    [[nodiscard]] eng::Sprite* bubble(int k) const {
        return harness->findAllByPicture("UP2_Aquarium_Dec_bubbles.png").at(static_cast<size_t>(k - 1));
    }
    [[nodiscard]] eng::Node* categoryPanel() const { return bubble(1)->getParent(); }
    [[nodiscard]] eng::Node* listPanel() const { return picture("UP2_Aquarium_Dec_PanelSide.png"); }
    /// Item n of category k's list: its button.
    [[nodiscard]] eng::Node* item(int k, int n) const {
        eng::Sprite* thumb = picture(numberedPair("UP2_Aquarium_Dec_Thumb%d_%d.png", k, n));
        return thumb ? thumb->getParent() : nullptr;
    }
    [[nodiscard]] eng::Node* listDone() const {
        for (eng::Sprite* s : harness->findAllByPicture("Castle_Done_btn.png"))
            if (s->getParent() && s->getParent()->getParent() == listPanel()) return s->getParent();
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* done() const {
        for (eng::Sprite* s : harness->findAllByPicture("Castle_Done_btn.png"))
            if (s->getParent() == layer()) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* fishButton() const { return picture("UP2_Aquarium_Dec_FishBtn.png"); }
    [[nodiscard]] eng::Sprite* deleteButton() const { return picture("delete.png"); }
    [[nodiscard]] eng::Sprite* castle() const {
        for (int n = 1; n <= UP2_Aquarium_F_Decoration::kItems; ++n)
            if (eng::Sprite* s = picture("UP2_Aquarium_Dec_Cstel%d.png", n)) return s;
        return nullptr;
    }
    /// The stones on the tank, in the order they were made.
    [[nodiscard]] std::vector<eng::Sprite*> stones() const {
        std::vector<eng::Sprite*> found;
        for (eng::Node* n : layer()->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(n);
                s && s->getFileName().rfind("UP2_Aquarium_Dec_Ston", 0) == 0)
                found.push_back(s);
        return found;
    }
    [[nodiscard]] static std::string numberedPair(const char* pattern, int a, int b) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, a, b);
        return name;
    }

    /// The tool used once it is ready where the child can reach it.
    bool useTool(Where where = Where::current()) {
        if (!advanceUntil(
                [&] { return tool()->getOpacity() == 255 && isIdle(tool()) && harness->reach(tool()); }, 4,
                where))
            return false;
        return tapNode(tool(), {}, where);
    }
    /// Category k's bubble once the category panel has come to rest.
    bool openCategory(int k, Where where = Where::current()) {
        if (!advanceUntil([&] { return isIdle(categoryPanel()) && harness->reach(bubble(k)); }, 4, where))
            return false;
        return tapNode(bubble(k), {}, where);
    }
    /// Item n of category k, once the list panel is in, the list has scrolled up and the last item
    /// has had its 0.3 s.
    bool choose(int k, int n, Where where = Where::current()) {
        if (!advanceUntil([&] { return isIdle(listPanel()) && isIdle(picture(kDecorationBackWall)); }, 3,
                          where))
            return false;
        auto* list = dynamic_cast<eng::ScrollView*>(item(k, n)->getParent()->getParent());
        if (!advanceUntil([&] { return list && !list->isAutoScrolling(); }, 3, where)) return false;
        if (!harness->reach(item(k, n)) && !scrollTo(item(k, n))) return false;
        return tapNode(item(k, n), {}, where);
    }
    /// The list's Done, once it may be tapped.
    bool closeList(Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return isIdle(listPanel()) && isIdle(picture(kDecorationBackWall)) &&
                           isIdle(picture(kDecorationHouseTop)) && harness->reach(listDone());
                },
                3, where))
            return false;
        return tapNode(listDone(), {}, where);
    }
    bool decorate(int k, int n, Where where = Where::current()) {
        return openCategory(k, where) && choose(k, n, where) && closeList(where);
    }
    /// One item of each of the four categories.
    bool decorateTheTank(Where where = Where::current()) {
        for (int k = 1; k <= 4; ++k)
            if (!decorate(k, 1, where)) return false;
        return true;
    }
    bool tapDone(Where where = Where::current()) {
        if (!advanceUntil([&] { return done()->getOpacity() == 255 && harness->reach(done()); }, 3, where))
            return false;
        return tapNode(done(), {}, where);
    }
    bool turnTheWheel(Where where = Where::current()) {
        if (!advanceUntil([&] { return refillWheel()->getTag() == 10 && harness->reach(refillWheel()); }, 4,
                          where))
            return false;
        return tapNode(refillWheel(), {}, where);
    }
    bool tapFishButton(Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(fishButton())); }, 8, where)) return false;
        return tapNode(fishButton(), {}, where);
    }
    /// From the decorated tank to the end: Done, the lid on, the wheel, the fish back, one fish
    /// set, the list's Done and Done again.
    bool finishTheTank(Where where = Where::current()) {
        return tapDone(where) && useTool(where) && turnTheWheel(where) && tapFishButton(where) &&
               choose(5, 1, where) && closeList(where) && tapDone(where);
    }

private:
    [[nodiscard]] eng::Sprite* paging(bool flipped) const {
        for (eng::Sprite* s : harness->findAllByPicture("LS_NextButton.png"))
            if (s->isFlippedX() == flipped) return s;
        return nullptr;
    }

    eng::Sprite* m_tool = nullptr;
};

}  // namespace gptest
