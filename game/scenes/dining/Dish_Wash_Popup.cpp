/*
 * Flies in three game cards and a menu button, and turns one tap into one scene change. A tapped
 * card stores its number, plays its burst and press animation, and Replace_Screen then opens the
 * game from the matching table row. Touches are switched off as soon as a choice is made, so a
 * second tap cannot start a second change. The global isDishPopupOpen is set in init and cleared
 * by the menu button alone; opening a game or pressing the back key leaves it set.
 */
#include "scenes/dining/Dish_Wash_Popup.h"

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/dining/Hand_Dishwash.h"
#include "scenes/dining/Machine_Dishwash.h"
#include "scenes/dining/washing_machine_cloth.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"

namespace {

using eng::Vec2;

// One card: its picture, its flight in design coordinates and the game behind it. The name and the
// factory must belong to the same scene, as both are handed to leaveForScene.
struct CardRow {
    const char* picture;
    Vec2 from, to;
    const char* game;  // the scene class the card opens
    SceneFactory opens;
    bool interstitial;  // one interstitial request before the game opens
};
// Cards are numbered from 1, so card n uses row n - 1.
constexpr std::array<CardRow, Dish_Wash_Popup::kCards> kCardRows = {{
    {"DP_MACHINE_WASH.png",
     {-500, 578},
     {244, 578},
     "Machine_Dishwash",
     &Machine_Dishwash::createScene,
     true},
    {"DP_WashingMAchinPop.png",
     {-1600, 578},
     {757, 578},
     "washing_machine_cloth",
     &washing_machine_cloth::createScene,
     false},
    {"DP_HAND_WASH.png", {1600, 200}, {512, 200}, "Hand_Dishwash", &Hand_Dishwash::createScene, true},
}};
static_assert(kCardRows.size() == 3);

constexpr float kCardScale = 0.8f;
constexpr float kCardFlight = 1;
constexpr Vec2 kMenuFrom{1600, 700}, kMenuTo{954, 700};
constexpr float kMenuFlight = 0.5f;
constexpr float kPress = 0.2f;
constexpr float kPressScale = 0.9f;
constexpr float kGameFade = 1;
constexpr float kHomeFade = 1;
// Any value other than 255 marks a card as taken; onTouchBegan then ignores it.
constexpr uint8_t kTaken = 250;

}  // namespace

eng::Ptr<eng::Scene> Dish_Wash_Popup::createScene() {
    return sceneWith(new Dish_Wash_Popup());
}

bool Dish_Wash_Popup::init() {
    if (!SceneLayer::init()) return false;
    isDishPopupOpen = true;
    ViewScales s = ViewScales::current();
    createSprite(this, "DP_bg.png", {512, 384}, s.sx, s.sy, 0);
    buildCards();
    buildMenuButton();
    // Drawn above the cards, which are at 0, and parked until takeCard moves it to the chosen one.
    m_burst = createStoppedParticles(this, "toolComplete.plist", kParkedPosition, s.mean, s.mean, 10);

    finishPlaySceneSetUp();
    pauseTouchesFor(1);
    return true;
}

void Dish_Wash_Popup::buildCards() {
    ViewScales s = ViewScales::current();
    for (size_t i = 0; i < kCardRows.size(); ++i) {
        const CardRow& row = kCardRows[i];
        eng::Sprite* card =
            createSprite(this, row.picture, s.scaled(row.from), kCardScale * s.sx, kCardScale * s.sy, 0);
        // All three flights last 1 s whatever their length, so the cards land together: the first
        // travels 744 units, the second 2357.
        card->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(kCardFlight, s.scaled(row.to))));
        m_cards[i] = card;
    }
}

void Dish_Wash_Popup::buildMenuButton() {
    ViewScales s = ViewScales::current();
    m_menuButton = createSprite(this, "Btn_Menu.png", s.scaled(kMenuFrom), s.sx, s.sy, 0);
    m_menuButton->runAction(
        eng::EaseBounceInOut::create(eng::MoveTo::create(kMenuFlight, s.scaled(kMenuTo))));
}

// --- touches ---------------------------------------------------------------------------------

bool Dish_Wash_Popup::onTouchBegan(Vec2 p) {
    // Tested before the cards, so the button wins where they overlap. Unlike a card, it can be
    // pressed while still flying in.
    if (m_menuButton->getBoundingBox().containsPoint(p)) {
        pressMenuButton();
        return true;
    }
    for (int n = 1; n <= kCards; ++n) {
        eng::Sprite* card = m_cards[static_cast<size_t>(n - 1)];
        // A card still in flight has a running action and cannot be chosen before it lands. The
        // loop goes on, so another card under the finger may still take the tap.
        if (!card->getBoundingBox().containsPoint(p) || card->getNumberOfRunningActions() > 0 ||
            card->getOpacity() != 255)
            continue;
        takeCard(n);
        return true;
    }
    return true;
}

void Dish_Wash_Popup::pressMenuButton() {
    Tap_Sound();
    isDishPopupOpen = false;
    Touch_Disable();
    ViewScales s = ViewScales::current();
    // Two steps of 0.2 s, so Replace_Home runs 0.4 s after the tap.
    m_menuButton->runAction(eng::Sequence::create({
        eng::ScaleTo::create(kPress, kPressScale * s.sx, kPressScale * s.sy),
        eng::ScaleTo::create(kPress, s.sx, s.sy),
        eng::CallFunc::create([this] { Replace_Home(); }),
    }));
}

void Dish_Wash_Popup::takeCard(int card) {
    eng::Sprite* sprite = m_cards[static_cast<size_t>(card - 1)];
    Touch_Disable();  // until the game has replaced the chooser
    sprite->setOpacity(kTaken);
    Tap_Sound();
    eng::AudioEngine::getInstance()->playEffect("tool_particle.mp3");
    m_burst->setPosition(sprite->getPosition());
    m_burst->resetSystem();
    // Stored before the animation starts, because Replace_Screen reads it when the animation ends.
    m_chosenGame = card;
    ViewScales s = ViewScales::current();
    // The card rests at 0.8, so going to 0.9 makes it swell for a moment and then settle back,
    // whereas the menu button, resting at 1, shrinks.
    sprite->runAction(eng::Sequence::create({
        eng::ScaleTo::create(kPress, kPressScale * s.sx, kPressScale * s.sy),
        eng::ScaleTo::create(kPress, kCardScale * s.sx, kCardScale * s.sy),
        eng::CallFunc::create([this] { Replace_Screen(); }),
    }));
}

void Dish_Wash_Popup::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK) return;
    // No exit popup here, and the hub flag is left for the house menu to clear.
    Touch_Disable();
    // A second press of the back key must not start another change while the first is under way.
    setKeypadEnabled(false);
    Replace_Home();
}

// --- named members ---------------------------------------------------------------------------

void Dish_Wash_Popup::Replace_Screen() {
    // Without a valid card number nothing opens; the row lookup below would otherwise read outside
    // the table.
    if (m_chosenGame < 1 || m_chosenGame > kCards) return;
    const CardRow& row = kCardRows[static_cast<size_t>(m_chosenGame - 1)];
    // Asked for before leaving. Cards 1 and 3 make the request; card 2 goes straight to
    // washing_machine_cloth.
    if (row.interstitial) BridgeClass::admobFullAd();
    // The chooser stays the hub: isDishPopupOpen is left set, so the game's panel returns here.
    leaveForScene(row.game, row.opens, {kGameFade});
}

void Dish_Wash_Popup::Replace_Home() {
    // The menu button arrives here with the hub flag cleared, the back key with it still set.
    leaveFor(Place::HouseMenu, {kHomeFade});
}
