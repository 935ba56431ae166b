/*
 * Builds the beach map, a layer that pans and zooms with an icon and a numbered board for each
 * level, and opens the level that is tapped. A touch is judged when it ends: if it was no pan, the
 * level under it is stored in which_level, and a second later ReplaceMyScene reads that number and
 * opens a scene or shows the coming-soon bubble. Touches stay off from the tap until the bubble
 * has faded or the level turns out to open nothing. The level table, the icons and the boards
 * share one index from 0, while which_level counts from 1. The two fish run their own endless idle
 * loops beside all this.
 */
#include "world/MapBeach.h"

#include <array>
#include <optional>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/beach/BoatRepairView.h"
#include "scenes/beach/Castle_Shadow_Popup.h"
#include "scenes/beach/Fish_Minigame.h"
#include "scenes/beach/TubeBoatView.h"
#include "scenes/beach_food/Juice_View.h"
#include "scenes/beach_food/popcorn_view.h"
#include "scenes/beach_games/PlayGround.h"
#include "scenes/beach_games/Volleyball_Full_View.h"
#include "services/BridgeClass.h"
#include "services/PanZoomLayer.h"
#include "services/ViewScales.h"
#include "world/SceneLink.h"

namespace {

using eng::Vec2;

// The food counter is handed its orders: twelve of them, from the first. Its issue connects it
// by naming its factory here.
using FoodCounterFactory = eng::Ptr<eng::Scene> (*)(int* orders, int start, int count);
constexpr FoodCounterFactory kFoodCounter = nullptr;
constexpr std::array<int, 15> kFoodOrders = {2, 3, 1, 4, 2, 3, 1, 4, 2, 3, 1, 4, 0, 0, 0};
// Passed as the count, so the three zeros at the end of the fifteen slots lie beyond the orders
// handed over.
constexpr int kFoodOrderCount = 12;

eng::Ptr<eng::Scene> foodCounterScene() {
    const FoodCounterFactory factory = kFoodCounter;
    // Without a factory the level goes through createLinked like any other row, and ReplaceMyScene
    // handles an empty result.
    if (!factory) return createLinked({"Food_Counter", nullptr});
    // The counter keeps its own copy of the orders.
    std::array<int, kFoodOrders.size()> orders = kFoodOrders;
    // The factory takes a pointer to non-const int, so it gets a local copy of the constant table,
    // which ends with this call.
    return factory(orders.data(), 0, kFoodOrderCount);
}

// Positions are in design units and go through ViewScales before use. When bubbleAt is set,
// ReplaceMyScene shows the bubble and doesn't look at `opens`.
struct BeachLevel {
    const char* name;
    const char* icon;
    Vec2 iconAt;
    Vec2 boardAt;
    SceneLink opens;               // for an open level
    std::optional<Vec2> bubbleAt;  // for a level coming soon
};

// One row a level, numbered from 1. A level's issue connects it by naming its scene's factory.
constexpr std::array<BeachLevel, MapBeach::kLevels> kBeachLevels = {{
    {"BeachBikeRepairing",
     "MapB_Level1.png",
     {554, 561},
     {614, 593},
     {"BoatRepairView", &BoatRepairView::createScene},
     {}},
    {"BeachCastelDesignView",
     "MapB_Level2.png",
     {384, 561},
     {463, 540},
     {"Castle_Shadow_Popup", &Castle_Shadow_Popup::createScene},
     {}},
    {"BeachBoatRepairing", "MapB_Level3.png", {294, 612}, {254, 640}, {"TubeBoatView", &TubeBoatView::createScene}, {}},
    {"BeachJuiceView", "MapB_Level4.png", {156, 548}, {240, 505}, {"Juice_View", &Juice_View::createScene}, {}},
    {"BeachCoffiCouter", "MapB_Level5.png", {96, 331}, {28, 321}, {}, Vec2{150, 384}},
    {"BeachDressupView", "MapB_Level6.png", {112, 111}, {198, 101}, {}, Vec2{209, 200}},
    {"BeachFishMiniGame", "MapB_Level7.png", {352, 219}, {281, 203}, {"Fish_Minigame", &Fish_Minigame::createScene}, {}},
    {"BeachPlayGroundView",
     "MapB_Level8.png",
     {516, 359},
     {415, 334},
     {"PlayGround", &PlayGround::createScene},
     {}},
    {"BeachLightHouse", "MapB_Level9.png", {817, 572}, {795, 574}, {}, Vec2{935, 673}},
    {"BeachChairCleanAndDecorate", "MapB_Level10.png", {783, 349}, {872, 353}, {}, Vec2{899, 423}},
    {"BeachVollyballGroundRepair",
     "MapB_Level11.png",
     {677, 237},
     {781, 225},
     {"Volleyball_Full_View", &Volleyball_Full_View::createScene},
     {}},
    {"BeachPopcornView",
     "MapB_Level12.png",
     {513, 139},
     {507, 60},
     {"popcorn_view", &popcorn_view::createScene},
     {}},
    {"BeachCastelDesignView", "MapB_Level13.png", {333, 51}, {369, 52}, {}, Vec2{420, 180}},
    {"BeachAquariumView", "MapB_Level14.png", {894, 217}, {959, 186}, {}, Vec2{940, 380}},
    {"BeachFoodCounter", "MapB_Level15.png", {713, 108}, {708, 43}, {"Food_Counter", &foodCounterScene}, {}},
    {"BeachTantView", "MapB_Level16.png", {938, 75}, {913, 55}, {}, Vec2{973, 166}},
}};

constexpr int kFirstLevel = 1;
constexpr int kCoffeeLevel = 5;
constexpr int kHiddenIconLevel = 13;
// Level numbers, not indexes: AllLevelCreate subtracts 1.
constexpr std::array kRaisedBoards = {10, 11, 14, 15};

constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kSparkle = "Sparkle 4.mp3";
constexpr float kPanTravel = 25;  // a finger that travels further across is a pan
constexpr float kSceneDelay = 1;
constexpr float kSceneChange = 1;
constexpr uint8_t kTappedIcon = 254;
constexpr int kIconZ = 10;
constexpr int kBubbleZ = 50;
constexpr float kBubbleScale = 0.8f;
constexpr float kBubbleFade = 0.5f;
constexpr float kBubbleStay = 1;
constexpr Vec2 kMenuButtonAt{81, 701};
constexpr float kMenuButtonSlim = 0.85f;
constexpr float kMinZoom = 1;
constexpr float kMaxZoom = 2;
constexpr float kStartZoom = 0.8f;  // below the minimum: the map starts unzoomed

constexpr int kBoardLabelTag = 10;
constexpr float kBoardLabelSize = 25;
// Measured from the middle of the board: on a board of 100 by 80 the label stands at (45, 52).
constexpr Vec2 kBoardLabelNudge{-5, 12};

// Indexed by the type given to showPopup, and used as they stand, without ViewScales.
constexpr std::array<Vec2, 16> kMaintainAt = {{
    {640, 446},
    {476, 415},
    {354, 491},
    {244, 418},
    {214, 445},
    {248, 259},
    {249, 340},
    {435, 484},
    {889, 432},
    {698, 502},
    {579, 389},
    {427, 327},
    {272, 199},
    {794, 378},
    {570, 273},
    {817, 213},
}};
constexpr int kMaintainZ = 40;

// The fish's idle animations, by the number drawn.
constexpr std::array kFirstFishIdles = {"Idal_EB",          "Left",      "Right", "UP", "Happy", "Idal",
                                        "Right_Cross_Down", "Full_Happy"};
static_assert(kFirstFishIdles.size() == 8, "drawn with & 7");
constexpr std::array kFourthFishIdles = {"Idal_EB", "Idal_Left",  "Idal_Right", "Oh",  "Happy",
                                         "Speech",  "Full_Happy", "Idal_Down",  "Clap"};
static_assert(kFourthFishIdles.size() == 9, "drawn with % 9");
constexpr float kFirstFishBeat = 2;
constexpr float kShortestIdle = 0.1f;

// Takes an index from 0 and checks nothing; a caller that starts from a level number subtracts 1
// and must know it is in range.
const BeachLevel& level(int index) {
    return kBeachLevels[static_cast<size_t>(index)];
}

}  // namespace

eng::Ptr<eng::Scene> MapBeach::createScene() {
    return sceneWith(new MapBeach());
}

// The order matters: the pan layer has to exist before scenery and levels are added to it,
// buildOverlays reads the position of an icon, and the idle loops need the fish the scenery has
// made. Touches come last because their handlers use the button, the icons and the boards.
bool MapBeach::init() {
    if (!SceneLayer::init()) return false;
    resetBeachState();
    BridgeClass::ShowBannerAd();
    buildPanLayer();
    m_scenery.buildSeaAndSky(m_pan);
    AllLevelCreate();
    buildOverlays();
    if (isIphon5) {
        m_pan->setScale(kStartZoom);
        m_menuButton->setScaleX(kMenuButtonSlim);
    }
    idel_animationF1();
    idel_animation();
    scheduleKeyBackOn();
    shrinkAboveBanner();
    listenToTouches();
    return true;
}

void MapBeach::resetBeachState() {
    // Whatever led here, the beach scenes start afresh.
    isLevelClean = false;
    customer = 0;
    ShowAdsOnes = false;
    for (int i = 0; i < 4; ++i) {
        isOpenAquarium[i] = false;
        isDecorateDone[i] = 0;
    }
    Counter_Aq_Screen = 0;
    AquariumLevelMaintain = {0, 0};
}

void MapBeach::buildPanLayer() {
    auto background = eng::Sprite::create("MapB_BG.png");
    background->setPosition(512, 384);
    auto pan = PanZoomLayer::create();
    addChild(pan);
    // A plain pointer, like the other node members: the parent holds the node, so it is stored
    // after addChild and is good only while the node stays in the tree.
    m_pan = pan.get();
    // The picture's lower left corner lies at the pan layer's origin; the bounds keep it covering
    // the screen at every scale.
    const eng::Size size = background->getContentSize();
    m_pan->SetPanBoundsRect(eng::Rect(-size.width, -size.height, size.width, size.height));
    m_pan->addChild(background);
    m_background = background.get();
    m_pan->SetMinScale(kMinZoom);
    m_pan->SetMaxScale(kMaxZoom);
}

// --- levels ------------------------------------------------------------------------------------

void MapBeach::AllLevelCreate() {
    // All levels are built first, because the lines below replace scales and drawing orders that
    // buildLevel has set.
    for (int i = 0; i < kLevels; ++i) buildLevel(i);
    // Level 3 gets 0.7 on both axes in place of the window scales.
    m_icons[2]->setScale(0.7f);
    for (int number : kRaisedBoards) m_boards[number - 1]->setLocalZOrder(12);
    // Level 13 has no icon to show, but its place still takes the tap.
    m_icons[kHiddenIconLevel - 1]->setVisible(false);
    // Lifts the icon of level 10 above its own board, which the loop above has just put at 12.
    m_icons[9]->setLocalZOrder(13);
    m_scenery.buildCoffeeCup(m_pan, ViewScales::current().scaled(level(kCoffeeLevel - 1).iconAt));
    for (int i = 0; i < kLevels; ++i)
        m_boards[i]->setPosition(ViewScales::current().scaled(level(i).boardAt));
    m_icons[13]->setLocalZOrder(12);
    // Swings from upright to one side, back, to the other side and back, so the loop closes
    // without a jump. Level 1 leans 3 degrees with 2 s a step, 8 s a round; level 3 leans 5
    // degrees in a round of 4 s.
    auto rock = [](eng::Node* icon, float angle, float step) {
        icon->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::RotateTo::create(step, -angle), eng::RotateTo::create(step, 0),
                                   eng::RotateTo::create(step, angle), eng::RotateTo::create(step, 0)})));
    };
    rock(m_icons[0], 3, 2);
    rock(m_icons[2], 5, 1);
    m_scenery.buildLand(m_pan);
}

// Icon and board are children of the pan layer, so they move and zoom with the map. The board gets
// no position here; AllLevelCreate places the boards once all are built.
void MapBeach::buildLevel(int index) {
    const ViewScales s = ViewScales::current();
    const BeachLevel& row = level(index);
    auto icon = eng::Sprite::create(row.icon);
    icon->setScale(s.sx, s.sy);
    icon->setPosition(s.scaled(row.iconAt));
    m_pan->addChild(icon, kIconZ);
    m_icons[index] = icon.get();

    auto board = eng::Sprite::create("LevelBoard.png");
    board->setScale(s.sx, s.sy);
    m_pan->addChild(board, kIconZ);
    const int number = index + kFirstLevel;
    auto label = eng::Label::createWithSystemFont(std::to_string(number), "CarterOne.ttf", kBoardLabelSize);
    const eng::Size size = board->getContentSize();
    label->setPosition(eng::Vec2(size.width * 0.5f, size.height * 0.5f) + kBoardLabelNudge);
    label->setTag(kBoardLabelTag);
    label->setColor(eng::Color3B::WHITE);
    // As a child of the board, the number takes over its position, scale and drawing order.
    board->addChild(label);
    // Boards 5 and up lie above all icons still at 10; boards 1 to 4 share the icons' order.
    if (number >= 5) board->setLocalZOrder(11);
    m_boards[index] = board.get();
}

// The menu button is added to this layer and stays put while the map pans; the bubble, the burst
// and the maintenance popup go into the pan layer and move with it. Bubble and popup are hidden by
// opacity 0, so showing them takes only a fade.
void MapBeach::buildOverlays() {
    auto bubble = eng::Sprite::create("coming soon Popup.png");
    bubble->setScale(kBubbleScale);
    m_pan->addChild(bubble, kBubbleZ);
    bubble->setPosition(m_icons[1]->getPosition());
    bubble->setOpacity(0);
    m_comingSoon = bubble.get();

    auto button = eng::Sprite::create("Btn_Menu.png");
    addChild(button);
    button->setPosition(kMenuButtonAt);
    m_menuButton = button.get();

    const ViewScales s = ViewScales::current();
    auto particle = eng::ParticleSystem::create("toolComplete.plist");
    particle->setScale(s.mean);
    m_pan->addChild(particle, kBubbleZ);
    // Keeps the burst quiet until takeLevel or ParticleCall moves it and resets it.
    particle->stopSystem();
    m_particle = particle.get();

    auto maintain = eng::Sprite::create("MaintainPopup1.png");
    maintain->setOpacity(0);
    m_pan->addChild(maintain, kMaintainZ);
    m_maintainBubble = maintain.get();
    auto text = eng::Sprite::create("MaintainPopuptext.png");
    text->setPosition(kParkedPosition);
    text->setOpacity(0);
    m_pan->addChild(text, kMaintainZ);
    m_maintainText = text.get();
}

// --- touches -----------------------------------------------------------------------------------

void MapBeach::listenToTouches() {
    TouchHandlers handlers;
    handlers.began = [this](Vec2 p) { return onTouchBegan(p); };
    handlers.moved = [](Vec2) {};
    handlers.ended = [this](Vec2 p) { onTouchEnded(p); };
    // The pan layer hears the same fingers for its pinch.
    handlers.swallow = false;
    setTouchHandlers(std::move(handlers));
}

bool MapBeach::onTouchBegan(Vec2 point) {
    // The button is a direct child of this layer, so its box and the point are in the same space
    // and need no conversion, unlike the levels.
    if (m_menuButton->getBoundingBox().containsPoint(point)) {
        Touch_Disable();
        Tap_Sound();
        m_menuButton->runAction(
            eng::Sequence::create({eng::ScaleTo::create(0.5f, 0.8f), eng::ScaleTo::create(0.5f, 1)}));
        // Doesn't wait for the button's bounce; the two run side by side.
        leaveForWorldChoice();
    }
    // With two fingers down this belongs to the later one.
    m_touchStartX = point.x;
    return true;
}

void MapBeach::onTouchEnded(Vec2 point) {
    // Compares only the x of start and end. From 300, lifting at 325 is still a tap, while 326 is
    // a pan and chooses nothing.
    if (m_touchStartX > point.x + kPanTravel || m_touchStartX < point.x - kPanTravel) return;
    // The boxes of icons and boards are in the pan layer's space, so the point goes through world
    // space into it; otherwise taps would miss as soon as the map is panned or zoomed.
    const int index = levelAt(m_pan->convertToNodeSpace(convertToWorldSpace(point)));
    if (index >= 0) takeLevel(index);
}

int MapBeach::levelAt(Vec2 panPoint) const {
    // Where two levels overlap, the lower number wins.
    for (int i = 0; i < kLevels; ++i) {
        const bool under = m_icons[i]->getBoundingBox().containsPoint(panPoint) ||
                           m_boards[i]->getBoundingBox().containsPoint(panPoint);
        // The board's opacity decides for icon and board alike: a level whose board isn't fully
        // opaque is passed over and the search goes on to higher numbers.
        if (under && m_boards[i]->getOpacity() == 255) return i;
    }
    return -1;
}

// Index 6 becomes level 7 in which_level, which is how the choice reaches ReplaceMyScene after the
// delay. The delay leaves time for the sounds and the burst.
void MapBeach::takeLevel(int index) {
    WhichSubLevelCall = kAreaBeach;
    isLevelScreen = false;
    // levelAt looks at the board's opacity, not the icon's, so this doesn't keep the level from
    // answering again, as a coming-soon level must.
    m_icons[index]->setOpacity(kTappedIcon);
    which_level = index + kFirstLevel;
    eng::AudioEngine::getInstance()->playEffect(kTapSound);
    eng::AudioEngine::getInstance()->playEffect(kSparkle);
    scheduleOnce([this](float) { ReplaceMyScene(); }, kSceneDelay, "ReplaceMyScene");
    m_particle->setPosition(m_icons[index]->getPosition());
    m_particle->resetSystem();
    // A second tap during the delay would overwrite which_level before ReplaceMyScene has read it.
    Touch_Disable();
}

// Level 5 gives index 4, whose row has a bubble position, so the bubble is shown there; level 7
// has none and its link is opened.
void MapBeach::ReplaceMyScene() {
    const int index = which_level - kFirstLevel;
    if (index < 0 || index >= kLevels) return;
    const BeachLevel& row = level(index);
    if (row.bubbleAt) {
        showComingSoon(*row.bubbleAt);
        return;
    }
    eng::Ptr<eng::Scene> scene = createLinked(row.opens);
    // A level not built yet opens nothing: the map listens again.
    if (!scene) {
        Touch_Enable();
        return;
    }
    // Asked for only once a scene exists, so neither a bubble nor a level that opens nothing
    // brings up an ad.
    BridgeClass::admobFullAd();
    replaceRunningScene(scene, SceneChange::Fade, kSceneChange);
}

void MapBeach::showComingSoon(Vec2 bubbleAt) {
    m_comingSoon->setPosition(ViewScales::current().scaled(bubbleAt));
    // Touches come back only after the last fade, 0.5 + 1 + 0.5 = 2 s later, so a new tap can't
    // start a second sequence on the same bubble.
    m_comingSoon->runAction(eng::Sequence::create(
        {eng::FadeTo::create(kBubbleFade, 255), eng::DelayTime::create(kBubbleStay),
         eng::FadeTo::create(kBubbleFade, 0), eng::CallFunc::create([this] { Touch_Enable(); })}));
}

void MapBeach::onKeyReleased(eng::KeyCode code, eng::Event* /*event*/) {
    if (code != eng::KeyCode::KEY_BACK) return;
    // Switched off before leaving, so that a second press during the fade doesn't ask for the
    // change again.
    setKeypadEnabled(false);
    leaveForWorldChoice();
}

// The menu button has switched touches off and the back key the keypad; if the change doesn't
// happen, both are switched on again, whichever way led here.
void MapBeach::leaveForWorldChoice() {
    if (leaveFor(Place::WorldChoice, {.fade = kSceneChange})) return;
    Touch_Enable();
    KeyBackOn();
}

// --- the fish ------------------------------------------------------------------------------------

void MapBeach::idel_animationF1() {
    eng::SkeletonAnimation* fish = m_scenery.firstFish;
    // The mask keeps the lowest three bits, 0 to 7: a draw of 29 gives 5, \"Idal\".
    const char* idle = kFirstFishIdles[eng::arc4random() & 7];
    // Queued every 2 s whatever the length of the ones before; one waiting is enough.
    if (fish->getQueuedCount(0) == 0) fish->addAnimation(0, idle, false);
    // The loop lives as an action on the fish, each round starting the next, so it needs no timer
    // of its own.
    fish->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kFirstFishBeat), eng::CallFunc::create([this] { idel_animationF1(); })}));
}

// Unlike the first fish, this one paces itself by the idle it has drawn. Clearing its actions
// first keeps a single loop going even if this is called from elsewhere.
void MapBeach::idel_animation() {
    eng::SkeletonAnimation* fish = m_scenery.fourthFish;
    fish->stopAllActions();
    const char* idle = kFourthFishIdles[eng::arc4random() % 9];
    float wait = fish->getAnimationDuration(idle);
    // If an idle is already waiting, nothing is queued and the next try comes after the length of
    // the one drawn.
    if (fish->getQueuedCount(0) == 0) wait = fish->addAnimation(0, idle, false)->getEndTime();
    // The floor of 0.1 s keeps an idle of zero length from starting the next round at once, over
    // and over.
    fish->runAction(eng::Sequence::create({eng::DelayTime::create(std::max(wait, kShortestIdle)),
                                           eng::CallFunc::create([this] { idel_animation(); })}));
}

// --- members no step calls -----------------------------------------------------------------------

void MapBeach::showPopup(int type) {
    // An unknown type does nothing, and neither does a call while the last popup still runs, which
    // takes 0.5 + 2 + 0.5 = 3 s.
    if (type < 0 || type >= static_cast<int>(kMaintainAt.size())) return;
    if (m_maintainBubble->getNumberOfRunningActions() > 0) return;
    const Vec2 at = kMaintainAt[static_cast<size_t>(type)];
    m_maintainBubble->setPosition(at);
    // Types 0 to 3 and 8 turn the bubble both ways and set the text 15 lower; the others set it 25
    // higher, with 4 and 5 turned sideways only. Type 8 at (889, 432) puts its text at (889, 417),
    // type 4 at (214, 445) at (214, 470).
    const bool below = type <= 3 || type == 8;
    m_maintainText->setPosition(at + Vec2(0, below ? -15.0f : 25.0f));
    m_maintainBubble->setFlippedX(below || type == 4 || type == 5);
    m_maintainBubble->setFlippedY(below);
    for (eng::Sprite* sprite : {m_maintainBubble, m_maintainText}) {
        sprite->stopAllActions();
        sprite->runAction(eng::Sequence::create(
            {eng::FadeIn::create(0.5f), eng::DelayTime::create(2), eng::FadeOut::create(0.5f)}));
    }
}

// Slides the whole map to one window width left of the origin in 2 s, then to one width right of
// it in another 2 s, at its present height.
void MapBeach::StartingEffect() {
    const float width = eng::Director::getInstance()->getWinSize().width;
    const float y = m_pan->getPositionY();
    m_pan->runAction(
        eng::Sequence::create({eng::MoveTo::create(2, {-width, y}), eng::MoveTo::create(2, {width, y})}));
}

// The position is in the pan layer's space, because the burst is a child of that layer.
void MapBeach::ParticleCall(Vec2 position) {
    m_particle->setPosition(position);
    m_particle->resetSystem();
    eng::AudioEngine::getInstance()->playEffect(kSparkle);
    appriciation();
}

void MapBeach::menuCloseCallback() {
    eng::Director::getInstance()->end();
}
