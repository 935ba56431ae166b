/*
 * Shows the clubhouse menu, whose three entries open the theatre menu, the dance hall and the gym
 * menu. kTable drives the taps, the home button and the timing through LevelMenu, while
 * buildScenery adds the backdrop, the entries, the hidden fourth place and the labels, and starts
 * their endless motions. The entries must be added before their overlays, because entrySprite
 * looks up sprites that addEntries has made.
 */
#include "world/clubhouse_levelscreen.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/base/Random.h"
#include "scenes/gym/dance_view.h"
#include "world/GymLevelScreen.h"
#include "world/Theator_Level_Popup.h"

coin_panal* coin_clubhouse_Level = nullptr;

namespace {

using Menu = LevelMenu;
using Kind = Menu::Arrival::Kind;

constexpr Menu::Arrival kIconGrows{.kind = Kind::Grow, .duration = 0.5f, .ease = Menu::Ease::BackOut};
// With its delay of 1.5 s and duration of 1 s, a label is fully grown after 2.5 s.
constexpr Menu::Arrival kLabelGrows{
    .kind = Kind::Grow, .delay = 1.5f, .duration = 1, .ease = Menu::Ease::BackOut};

constexpr std::array kEntries = {
    Menu::Entry{1,
                {"Level_club_house_thumb_1.png", {834, 289}, 4, {}, {0.5f, 0.5f}, kIconGrows},
                {"Theator_Level_Popup", &Theator_Level_Popup::createScene}},
    Menu::Entry{2,
                {"Level_club_house_thumb_2.png", {197, 291}, 4, {}, {0.5f, 0.5f}, kIconGrows},
                {"dance_view", &dance_view::createScene}},
    Menu::Entry{3,
                {"Level_club_house_thumb_3.png", {512, 271}, 4, {}, {0.5f, 0.5f}, kIconGrows},
                {"GymLevelScreen", &GymLevelScreen::createScene}},
};
static_assert(kEntries.size() == 3, "theatre, dance hall and gym");

constexpr Menu::Table kTable{
    .coinBadge = {485, 719},
    .coinBar = {630, 719},
    .counterGlobal = &coin_clubhouse_Level,
    .entries = kEntries,
    .bounceTo = {1.1f, Menu::ScaleBy::Mean},
    .bounceBack = {1, Menu::ScaleBy::Mean},
    .waitAfterOpening = 1,
    .home = {"Btn_Menu.png", {76, 701}, 5},
    .homeTest = Menu::HomeTest::AfterEntries,
    .particle = Menu::kCentredBurst,
};

constexpr std::array kBackdrop = {
    Menu::Picture{"Club_House_Level_Screen_BG_Sky.png", {512, 498}, 1},
    Menu::Picture{"Club_House_Sun_Rise.png", {506, 538}, 2},
    Menu::Picture{"Clube_House_Level_Screen_BG.png", {512, 383}, 3},
    Menu::Picture{"Clube_BG_Back_House.png", {511, 537}, 2},
    Menu::Picture{"Club_House_Text.png", {517, 585}, 2},
    Menu::Picture{"Club_HouseWindow.png", {512, 495}, 2},
};
static_assert(kBackdrop.size() == 6);
// This and kTitle are positions in kBackdrop, counted from 0. The check above guards the number of
// pictures but not their order, so reordering the table means changing both.
constexpr size_t kSun = 1;
constexpr size_t kTitle = 4;

// The fourth icon and label stand for a place the clubhouse does not offer: built, never shown.
constexpr Menu::Picture kFourthIcon{
    "Level_club_house_thumb_4.png", {514, 485}, 2, {}, {0.5f, 0.5f}, kIconGrows};
constexpr std::array kLabels = {
    Menu::Picture{"Level_club_house_1.png", {760, 355}, 6, {}, {0, 0.5f}, kLabelGrows},
    Menu::Picture{"Level_club_house_2.png", {109, 347}, 6, {}, {0, 0.5f}, kLabelGrows},
    Menu::Picture{"Level_club_house_3.png", {467, 348}, 6, {}, {0, 0.5f}, kLabelGrows},
    Menu::Picture{"Level_club_house_4.png", {475, 448}, 6, {}, {0, 0.5f}, kLabelGrows},
};
static_assert(kLabels.size() == 4);

constexpr float kSunFade = 1;
constexpr float kSunTurnTime = 3;
constexpr float kSunTurn = 180;
constexpr float kHopTime = 0.5f;
constexpr float kHopHeight = 10;

// Waits a whole 2 or 3 s (drawn once), hops up, hops down and hops back onto its place, for ever.
void hopForEver(eng::Node* node) {
    const float wait = static_cast<float>(eng::Random::uniformInt(2, 3));
    // Read once, before the motion starts, so the node must already stand at its final place. The
    // hops of +10 and -10 cancel out, and the closing JumpTo aims at this stored point, so
    // rounding cannot make the node drift over many rounds. A round takes the wait plus 1.5 s.
    const eng::Vec2 home = node->getPosition();
    node->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::DelayTime::create(wait),
        eng::JumpBy::create(kHopTime, {0, kHopHeight}, kHopHeight, 1),
        eng::JumpBy::create(kHopTime, {0, -kHopHeight}, kHopHeight, 1),
        eng::JumpTo::create(kHopTime, home, kHopHeight, 1),
    })));
}

}  // namespace

eng::Ptr<eng::Scene> clubhouse_levelscreen::createScene() {
    return sceneWith(new clubhouse_levelscreen());
}

clubhouse_levelscreen::clubhouse_levelscreen() : LevelMenu(kTable) {}

void clubhouse_levelscreen::resetAreaState() {
    // The cafe starts afresh whenever the clubhouse is entered.
    isJuiceViewDone = false;
    // The theatre menu clears the same three flags when it opens, and also sets WhichJuiceFlavor
    // back to 1, which is left alone here.
    isJuiceRepairViewDone = false;
    isPopcornViewDone = false;
}

void clubhouse_levelscreen::buildScenery(eng::Node* content) {
    std::vector<eng::Sprite*> backdrop = addPictures(content, kBackdrop);
    eng::Sprite* sun = backdrop[kSun];
    // Fading and turning are separate endless actions because their periods differ: a fade in and
    // out takes 2 s, a full turn 6 s. An endless action never finishes, so neither could follow
    // the other in one sequence.
    sun->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeIn::create(kSunFade), eng::FadeOut::create(kSunFade)})));
    sun->runAction(eng::RepeatForever::create(eng::RotateBy::create(kSunTurnTime, kSunTurn)));
    hopForEver(backdrop[kTitle]);

    addEntries(content, 0, kEntries.size());
    // Added as a plain picture and not through addEntries, so it has no entry number and no scene
    // to open.
    eng::Sprite* fourth = addPicture(content, kFourthIcon);
    fourth->setVisible(false);
    // Index 2 is the third entry, the gym. This overlay is built at full scale and has to be
    // hidden, while the next one has scale 0 and does not show anyway.
    addOverlay(entrySprite(2), "UP_BlackSwimingLevel.png", {}, 1)->setVisible(false);
    addOverlay(entrySprite(2), "UP_ComingSoon.png", {}, 0);
    addOverlay(fourth, "UP_BlackSwimingLevel2.png", {}, 1);
    addOverlay(fourth, "UP_ComingSoon.png", {}, 0);

    std::vector<eng::Sprite*> labels = addPictures(content, kLabels);
    // Relies on the label of the fourth place staying last in kLabels. It still gets its hops in
    // the loop below, unseen.
    labels.back()->setVisible(false);
    for (eng::Sprite* label : labels) hopForEver(label);
}
