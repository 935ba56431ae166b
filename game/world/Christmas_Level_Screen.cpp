/*
 * Supplies the entries, pictures and decorations of one house menu and leaves taps, choosing and
 * opening to LevelMenu. The constructor hands kTable to the base, whose init then calls the
 * overrides in a fixed order: makeContentLayer, buildScenery, finishSetUp. Scenery and entries go
 * on a separate layer at z 0, while the snow is added to the menu itself above that layer. The
 * idle motions are started once and repeat until the menu goes.
 */
#include "world/Christmas_Level_Screen.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/base/Random.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/christmas/Christmas_Bedroom_Clean.h"
#include "scenes/christmas/Christmas_GiftView.h"
#include "scenes/christmas/Christmas_SnowManDecoreView.h"
#include "scenes/christmas/Christmas_SnowTreeDecoreView.h"

// LevelMenu fills this through the address stored in kTable and sets it back to null when the menu
// is destroyed, so check it before use elsewhere.
coin_panal* coin_Christmas_Level = nullptr;

namespace {

using Menu = LevelMenu;

// Numbers start at 2, so an entry's number is not its index: a tap on index 0 chooses level 2, and
// openChosen looks the row up by number.
constexpr std::array kEntries = {
    Menu::Entry{2,
                {"Christmas_Level_ItemBG2.png", {256, 459}},
                {"Christmas_Bedroom_Clean", &Christmas_Bedroom_Clean::createScene}},
    Menu::Entry{3,
                {"Christmas_Level_ItemBG3.png", {769, 458}},
                {"Christmas_GiftView", &Christmas_GiftView::createScene}},
    Menu::Entry{4,
                {"Christmas_Level_ItemBG4.png", {215, 219}},
                {"Christmas_SnowManDecoreView", &Christmas_SnowManDecoreView::createScene}},
    Menu::Entry{5,
                {"Christmas_Level_ItemBG5.png", {810, 222}},
                {"Christmas_SnowTreeDecoreView", &Christmas_SnowTreeDecoreView::createScene}},
    Menu::Entry{6, {"Christmas_Level_ItemBG6.png", {514, 419}}, {"Christmas_CardView", nullptr}},
};
static_assert(kEntries.size() == 5, "bedroom, gifts, snowman, tree and card");

// The houses' layout; the Christmas levels also ask for an interstitial, and a chosen level holds
// further taps off for 3 s rather than switching input off.
constexpr Menu::Table kTable = [] {
    // Starting from the shared house table and changing two fields keeps this menu in line with
    // later changes to that layout.
    Menu::Table table = Menu::houseTable(kEntries, &coin_Christmas_Level);
    table.entryBusy = 3;
    table.interstitial = true;
    return table;
}();

constexpr Menu::Picture kBackground{"Christmas_Level_BG.png", {512, 384}};
// Entry 1 belongs to no level: built hidden where it was made, never tested.
constexpr Menu::Picture kFirstEntry{"Christmas_Level_ItemBG1.png", {0, 0}};
constexpr Menu::Picture kHouse{"Christmas_Level_house.png", {512, 384}};
constexpr eng::Vec2 kFoot{0.5f, 0};
constexpr Menu::Picture kSquasher{"Christmas_Level3_Obje1.png", {783, 393}, 0, {}, kFoot};
constexpr Menu::Picture kSlowSwinger{"Christmas_Level4_Obje1.png", {219, 117}, 0, {}, kFoot};
constexpr Menu::Picture kQuickSwinger{"Christmas_Level5_Obje1.png", {818, 141}, 0, {}, kFoot};
constexpr const char* kSnow = "SnowBack.plist";
constexpr int kSnowZ = 9;

constexpr float kStep = 1;
constexpr float kSquashStep = 0.2f;

}  // namespace

eng::Ptr<eng::Scene> Christmas_Level_Screen::createScene() {
    return sceneWith(new Christmas_Level_Screen());
}

Christmas_Level_Screen::Christmas_Level_Screen() : LevelMenu(kTable) {}

eng::Node* Christmas_Level_Screen::makeContentLayer() {
    auto items = eng::Layer::create();
    addChild(items, 0);
    return items.get();
}

void Christmas_Level_Screen::buildScenery(eng::Node* content) {
    // The background serves as the clock for ignored taps because it runs no action of its own;
    // animating it would make the menu deaf for as long as the motion lasts.
    setBusyMark(addPicture(content, kBackground));
    addPicture(content, kFirstEntry)->setVisible(false);
    addEntries(content, 0, kEntries.size());
    // Added after the entries at the same z, so the house is drawn over them.
    addPicture(content, kHouse);

    // The two idle waits are drawn once per visit, the first for the quick swinger.
    const float r1 = eng::Random::uniformReal(1, 2);
    const float r2 = eng::Random::uniformReal(1, 2);
    eng::Sprite* squasher = addPicture(content, kSquasher);
    eng::Sprite* slow = addPicture(content, kSlowSwinger);
    eng::Sprite* quick = addPicture(content, kQuickSwinger);

    // Three 1 s turns and the drawn wait give a round of 4 to 5 s. The middle turn covers 10
    // degrees in the time the others take for 5.
    quick->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(kStep, -5), eng::RotateTo::create(kStep, 5),
                               eng::RotateTo::create(kStep, 0), eng::DelayTime::create(r1)})));
    // ScaleTo takes absolute scales, so both ends are worked out from the view's scale. With a
    // rest of 0.8 by 0.8 the squashed shape is 0.88 by 0.72; plain 1.1 and 0.9 would make the
    // picture jump in size.
    const eng::Vec2 rest = scaledScale({1});
    const eng::Vec2 squashed = {1.1f * rest.x, 0.9f * rest.y};
    auto squash = [&](eng::Vec2 to) {
        return eased(eng::ScaleTo::create(kSquashStep, to.x, to.y), Ease::BounceInOut);
    };
    squasher->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(r2), squash(squashed), squash(rest), squash(squashed), squash(rest)})));
    // The wait here is fixed, so this one keeps a steady 4 s round while the other two vary from
    // visit to visit.
    slow->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(kStep), eng::RotateTo::create(kStep, -10),
                               eng::RotateTo::create(kStep, 10), eng::RotateTo::create(kStep, 0)})));
}

void Christmas_Level_Screen::finishSetUp() {
    auto snow = eng::ParticleSystem::create(kSnow);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The middle of the window's top edge, taken from the real window size, so the source stays
    // there on screens of other shapes.
    snow->setPosition(win.width / 2, win.height);
    snow->setScale(scales().sx, scales().sy);
    addChild(snow, kSnowZ);
}
