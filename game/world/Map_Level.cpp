/*
 * Builds the town scene in `init`, then follows a tap from hit test to scene change. Two constant
 * tables drive it, one row per building: where it stands and leads, and where its maintenance
 * bubble goes. A tap is converted to map space, matched to a building number and checked with the
 * host; the number then either starts a zoom, waits in `m_chosen` and is read back when the zoom
 * is over, or picks a bubble. The global `isFirstTimeCallMap` decides between the long and the
 * short opening. If leaving fails, the map returns to its resting state and takes taps again.
 */
#include "world/Map_Level.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/base/Platform.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/garden/Main_GardenView.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "scenes/playground/PlaygroundCleanView.h"
#include "scenes/sports/BasketBallCleanView.h"
#include "scenes/sports/CricketCleanView.h"
#include "scenes/sports/FootBallCleanView.h"
#include "services/ViewScales.h"

namespace {

// Default for rows without an area code; `writeAreaGlobals` then leaves `WhichSubLevelCall` as it
// was.
constexpr int kNoArea = -1;

// Where a building leads once its zoom has run: a shared place (the loading hop, an area menu) or
// a scene of its own. A scene of its own is connected by naming its factory in its row.
struct Building {
    const char* picture;
    eng::Vec2 place;  // design units on the map layer
    // The key the host is asked with, both at the tap and in the optional second check.
    const char* hostName;
    // Goes to the move action as it stands, unlike `place`, which is multiplied by the view scales
    // first.
    eng::Vec2 zoomTarget;  // the map layer's position at the end of the zoom, unscaled
    int areaCode = kNoArea;
    bool leavesLevelScreen = false;  // isLevelScreen = false
    bool leavesMainScreen = false;   // isMainScreen = false
    bool interstitial = false;
    bool asksHostAgain = false;  // the host is asked once more when the zoom ends
    // Read only when `sceneName` is null.
    Place destination = Place::Loading;
    const char* sceneName = nullptr;  // set: a scene of its own rather than the place
    SceneFactory scene = nullptr;     // null while that scene is not built
};

// In the order a tap tests them; number n is row n - 1.
constexpr std::array<Building, Map_Level::kBuildings> kBuildingTable = {{
    {.picture = "Map_House1.png",
     .place = {279, 648},
     .hostName = "CityHouseCleaningView",
     .zoomTarget = {300, -360},
     .areaCode = kAreaFirstHouse,
     .leavesLevelScreen = true,
     .leavesMainScreen = true,
     .destination = Place::Loading},
    {.picture = "Map_House2.png",
     .place = {726, 650},
     .hostName = "CityHouseCleaningView2",
     .zoomTarget = {-300, -360},
     .areaCode = kAreaSecondHouse,
     .leavesLevelScreen = true,
     .leavesMainScreen = true,
     .destination = Place::Loading},
    {.picture = "Map_Garden.png",
     .place = {844, 452},
     .hostName = "GardenView",
     .zoomTarget = {-400, -200},
     .interstitial = true,
     .sceneName = "Main_GardenView",
     .scene = &Main_GardenView::createScene},
    {.picture = "Map_playground.png",
     .place = {861, 301},
     .hostName = "CityPlayGroundView",
     .zoomTarget = {-400, 100},
     .interstitial = true,
     .asksHostAgain = true,
     .sceneName = "PlaygroundCleanView",
     .scene = &PlaygroundCleanView::createScene},
    {.picture = "Map_ClubHouse.png",
     .place = {507, 652},
     .hostName = "CityClubHouse",
     .zoomTarget = {-1, -360},
     .areaCode = kAreaClubhouse,
     .leavesLevelScreen = true,
     .interstitial = true,
     .destination = Place::ClubhouseMenu},
    {.picture = "Map_Pool.png",
     .place = {183, 399},
     .hostName = "CitySwimingClean",
     .zoomTarget = {400, -90},
     .areaCode = kAreaSwimming,
     .leavesLevelScreen = true,
     .leavesMainScreen = true,
     .destination = Place::Loading},
    {.picture = "Map_Cricket.png",
     .place = {510, 409},
     .hostName = "CityCricketView",
     .zoomTarget = {10, -10},
     .interstitial = true,
     .sceneName = "CricketCleanView",
     .scene = &CricketCleanView::createScene},
    {.picture = "Map_Football.png",
     .place = {833, 148},
     .hostName = "CityFootballGroundClean",
     .zoomTarget = {-400, 350},
     .interstitial = true,
     .sceneName = "FootBallCleanView",
     .scene = &FootBallCleanView::createScene},
    {.picture = "Map_CarParking.png",
     .place = {548, 132},
     .hostName = "CityCarWashView",
     .zoomTarget = {10, 350},
     .destination = Place::CarParkMenu},
    {.picture = "Map_VollyBall.png",
     .place = {209, 166},
     .hostName = "CityBasketBallGroundCleanView",
     .zoomTarget = {410, 350},
     .interstitial = true,
     .sceneName = "BasketBallCleanView",
     .scene = &BasketBallCleanView::createScene},
    {.picture = "Christmas_Map_House.png",
     .place = {117, 618},
     .hostName = "ChristmasHouse",
     .zoomTarget = {500, -360},
     .areaCode = kAreaChristmasHouse,
     .interstitial = true,
     .destination = Place::ChristmasMenu},
}};
// The size comes from `kBuildings`, so a new building needs that constant raised, a row here, a
// row at the same index in `kBubbles` and an `addBuilding` call. Without that call its slot in
// `m_buildings` stays null, and `buildingAt` dereferences every slot it tests.
static_assert(kBuildingTable.size() == 11);

// The maintenance bubble of a closed building: "MaintainPopup1.png" flipped as given at the point,
// the text above (or below) it by the offset.
struct Bubble {
    eng::Vec2 point;  // design units on the map layer
    bool flipX;
    bool flipY;
    // Added to the y of the already scaled point, so it is not scaled itself. For building 1 the
    // text sits 15 below the bubble's point, for building 3 it sits 15 above.
    float textOffset;
};
// Same row order as `kBuildingTable`: both are indexed with the building number minus one.
constexpr std::array<Bubble, Map_Level::kBuildings> kBubbles = {{
    {{223, 494}, false, true, -15},
    {{656, 520}, false, true, -15},
    {{770, 583}, false, false, 15},
    {{770, 414}, false, false, 15},
    {{438, 534}, false, true, -15},
    {{266, 287}, true, true, 0},
    {{425, 514}, false, false, 15},
    {{749, 305}, false, false, 20},
    {{499, 302}, false, false, 20},
    {{217, 293}, false, false, 20},
    {{221, 475}, true, true, -15},
}};
static_assert(kBubbles.size() == kBuildingTable.size());

constexpr const char* kBackground = "Map_Background.png";
constexpr const char* kStartCloud = "Map_StartCloud.png";
constexpr const char* kMenuButton = "Btn_Menu.png";
constexpr const char* kSparkle = "toolComplete.plist";
constexpr const char* kBubblePicture = "MaintainPopup1.png";
constexpr const char* kBubbleText = "MaintainPopuptext.png";
constexpr const char* kBurstSound = "tool_particle.mp3";
constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kMaintenanceMessage = "This level is Under Maintenance.";
constexpr const char* kMaintenanceTitle = "Wait.";

// clang-format off
constexpr std::array<eng::Vec2, 13> kStartClouds = {{
    {76, 609}, {633, 563}, {317, 251}, {900, 230}, {175, 405}, {747, 373}, {336, 668},
    {506, 160}, {949, 704}, {513, 666}, {655, 6}, {164, 45}, {495, 402},
}};
// clang-format on
static_assert(kStartClouds.size() == 13);
// A cloud lives 0.7 + 5.0 = 5.7 s, so the last faint traces are still drifting when the 5 s touch
// gate opens.
constexpr float kCloudWait = 0.7f;
constexpr float kCloudDrift = 5.0f;
constexpr float kCloudDistance = 900;

constexpr float kFirstShowingZoom = 2.0f;
// The opening zoom ends after 0.3 + 2.0 = 2.3 s, well inside the 5 s gate, so the map is at rest
// before a tap can start another zoom.
constexpr float kZoomOutWait = 0.3f;
constexpr float kZoomOut = 2.0f;
constexpr float kFirstShowingGate = 5.0f;
constexpr float kLaterGate = 2.0f;
constexpr float kSwayInterval = 1.5f;
constexpr float kBuildingZoom = 2.0f;
constexpr float kBuildingZoomTime = 3.0f;
// Must stay above `kBuildingZoomTime`: the 0.1 s margin lets the 3 s zoom finish before the scene
// is left or the map is put back.
constexpr float kOpenDelay = 3.1f;
constexpr float kLeaveFade = 1.0f;

constexpr eng::Vec2 kMenuButtonStart{970, 900};
constexpr eng::Vec2 kMenuButtonPlace{970, 700};
constexpr float kMenuButtonSlide = 0.5f;
constexpr float kMenuButtonHopWait = 1.0f;
constexpr float kMenuButtonHops = 1.0f;
constexpr float kMenuButtonHopHeight = 5;
constexpr float kMenuButtonPress = 0.2f;
constexpr float kMenuButtonPressed = 0.9f;

// Fade in, stay and fade out add up to 0.5 + 2.0 + 0.5 = 3 s, during which no other bubble can
// start.
constexpr float kBubbleFade = 0.5f;
constexpr float kBubbleStay = 2.0f;

// These depths belong to two parents. The sparkle and the bubble are ordered inside the map layer,
// above the buildings at 0; the others are ordered in the scene layer.
constexpr int kZMap = 0;
constexpr int kZStartClouds = 1;
constexpr int kZMenuButton = 3;
constexpr int kZSparkle = 10;
constexpr int kZBubble = 11;
constexpr int kZVideoBackdrop = 100;
constexpr int kZVideoPopup = 101;

// Does no range check: the number must be 1 to 11. A 0 would become a huge index after the cast,
// so callers rule it out first.
const Building& row(int number) {
    return kBuildingTable[static_cast<size_t>(number - 1)];
}

bool isBuilding(int number) {
    return number >= 1 && number <= Map_Level::kBuildings;
}

void playOnce(const char* file) {
    eng::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// Writes just what the row asks for. The first house sets all three globals; the garden row
// touches none, so earlier values stay.
void writeAreaGlobals(const Building& b) {
    if (b.areaCode != kNoArea) WhichSubLevelCall = b.areaCode;
    if (b.leavesLevelScreen) isLevelScreen = false;
    if (b.leavesMainScreen) isMainScreen = false;
}

// A scene name in the row takes precedence over the place. The result is passed on because
// `Repalce_Level` takes false to mean that the map is still showing.
bool leaveForBuilding(const Building& b, Handover handover) {
    if (b.sceneName) return leaveForScene(b.sceneName, b.scene, handover);
    return leaveFor(b.destination, handover);
}

}  // namespace

eng::Ptr<eng::Scene> Map_Level::createScene() {
    return sceneWith(new Map_Level());
}

// The order of steps matters. The map layer must exist before anything is placed on it, and the
// second background before the cover check and the touch gate use it. `addMapLayer` must also read
// `isFirstTimeCallMap` before `startTouchGate` sets it, or the first showing would lose its zoom.
bool Map_Level::init() {
    if (!SceneLayer::init()) return false;
    how_open = 0;
    isDishPopupOpen = false;
    BridgeClass::ShowBannerAd();
    const ViewScales s = ViewScales::current();
    m_firstBackground = createSprite(this, kBackground, s.scaled(512, 384), s.sx, s.sy, 0);
    addMapLayer();
    addBuildingsAndScenery();
    hideCoveredBackground();
    // Repeated because the zooms change what the map's copy covers; the direct call above settles
    // the state before the first scheduled run.
    schedule([this](float) { hideCoveredBackground(); }, "hideCoveredBackground");
    startTouchGate();
    schedule([this](float) { setAnimationTree(); }, kSwayInterval, "setAnimationTree");
    addSparkle();
    m_scenery.addCars(m_map);
    addMenuButton();
    createVideoPopup();
    addMaintenanceBubble();
    scheduleKeyBackOn(2.0f);
    shrinkAboveBanner();
    listenForTouches([this](eng::Vec2 p) { return onTouchBegan(p); });
    return true;
}

void Map_Level::addMapLayer() {
    auto map = eng::Layer::create();
    map->setPosition(0, 0);
    addChild(map, kZMap);
    // A plain pointer: the scene layer holds the map as its child, and the local owner ends with
    // this method.
    m_map = map.get();
    // Zoomed, the map's hundreds of pictures and figures would each be scaled afresh every frame.
    m_map->setScaledThroughPicture(true);
    // Despite its name the flag is false on the first showing and true afterwards. The map then
    // starts at double size, holds for 0.3 s and shrinks to normal over 2 s.
    if (!isFirstTimeCallMap) {
        m_map->setScale(kFirstShowingZoom);
        m_map->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kZoomOutWait), eng::ScaleTo::create(kZoomOut, 1.0f)}));
    }
}

// Hides the rear picture while the map's copy reaches past it on all four sides, and shows it
// again as soon as one condition fails. With the map at scale 1 and position (0, 0) the two
// pictures coincide, since both are created with the same place and scale, so the rear one is
// hidden.
void Map_Level::hideCoveredBackground() {
    // Both boxes in the scene layer's space; only a map that is moved and scaled (not turned or
    // skewed) and draws its copy fully opaque hides the first.
    const eng::Affine toLayer = m_map->getNodeToParentTransform();
    const eng::Rect inMap = m_secondBackground->getBoundingBox();
    // Two opposite corners are enough because the test below demands a transform without turn or
    // skew. The min and max there keep the comparison right even if a negative scale swaps the
    // corners.
    const eng::Vec2 low = toLayer.apply({inMap.getMinX(), inMap.getMinY()});
    const eng::Vec2 high = toLayer.apply({inMap.getMaxX(), inMap.getMaxY()});
    const eng::Rect first = m_firstBackground->getBoundingBox();
    // Tolerance for rounding: at rest the edges are equal, and a tiny float difference would
    // otherwise make the rear picture count as uncovered.
    constexpr float kNoise = 0.01f;
    const bool covers = m_map->isVisible() && m_secondBackground->isVisible() &&
                        m_secondBackground->getOpacity() == 255 && m_secondBackground->getRotation() == 0 &&
                        toLayer.b == 0 && toLayer.c == 0 && std::min(low.x, high.x) <= first.getMinX() + kNoise &&
                        std::max(low.x, high.x) >= first.getMaxX() - kNoise &&
                        std::min(low.y, high.y) <= first.getMinY() + kNoise &&
                        std::max(low.y, high.y) >= first.getMaxY() - kNoise;
    m_firstBackground->setVisible(!covers);
}

// The background and the buildings share depth 0, so the order of these calls decides what
// overlaps what. The number lists are therefore drawing order, not the table order that taps
// follow.
void Map_Level::addBuildingsAndScenery() {
    const ViewScales s = ViewScales::current();
    m_secondBackground = createSprite(m_map, kBackground, s.scaled(512, 384), s.sx, s.sy, 0);
    for (int n : {2, 1, 5, 4, 3}) addBuilding(n);
    m_scenery.addGardenGateAndShop(m_map);
    for (int n : {6, 7, 10, 8, 9}) addBuilding(n);
    m_scenery.addParkingGateUmbrellasAndBigTrees(m_map);
    m_scenery.addChristmasBack(m_map);
    addBuilding(11);
    m_scenery.addChristmasFront(m_map);
    m_scenery.addFountainsTreesAndClouds(m_map);
}

void Map_Level::addBuilding(int number) {
    const ViewScales s = ViewScales::current();
    const Building& b = row(number);
    m_buildings[static_cast<size_t>(number - 1)] =
        createSprite(m_map, b.picture, s.scaled(b.place), s.sx, s.sy, 0);
}

// The gate is a bare delay running on the second background; `onTouchBegan` ignores taps while
// that sprite has a running action. Any other action put on the sprite would block taps too.
void Map_Level::startTouchGate() {
    if (isFirstTimeCallMap) {
        m_secondBackground->runAction(eng::DelayTime::create(kLaterGate));
        return;
    }
    m_secondBackground->runAction(eng::DelayTime::create(kFirstShowingGate));
    // Set only now, after `addMapLayer` has read it, so that later showings take the short branch.
    isFirstTimeCallMap = true;
    addStartClouds();
}

void Map_Level::addStartClouds() {
    const ViewScales s = ViewScales::current();
    for (size_t k = 0; k < kStartClouds.size(); ++k) {
        // Child of the scene layer rather than the map, so the map's opening zoom does not enlarge
        // the clouds.
        eng::Sprite* cloud =
            createSprite(this, kStartCloud, s.scaled(kStartClouds[k]), s.sx, s.sy, kZStartClouds);
        // Even indexes drift left and odd ones right. At a view scale of 1, cloud 0 goes from x 76
        // to -824 and cloud 1 from 633 to 1533.
        const float away = k % 2 == 0 ? -kCloudDistance : kCloudDistance;
        cloud->runAction(
            eng::Sequence::create({eng::DelayTime::create(kCloudWait),
                                   eng::Spawn::create({eng::MoveBy::create(kCloudDrift, {away, 0}),
                                                       eng::FadeOut::create(kCloudDrift)}),
                                   eng::RemoveSelf::create()}));
    }
}

void Map_Level::addSparkle() {
    auto sparkle = eng::ParticleSystem::create(kSparkle);
    sparkle->setScale(ViewScales::current().mean);
    sparkle->setPosition(kParkedPosition);
    m_map->addChild(sparkle, kZSparkle);
    // Keeps the emitter quiet at its parked position until `openBuilding` moves it and resets it.
    sparkle->stopSystem();
    m_sparkle = sparkle.get();
}

void Map_Level::addMenuButton() {
    const ViewScales s = ViewScales::current();
    m_menuButton = createSprite(this, kMenuButton, s.scaled(kMenuButtonStart), s.sx, s.sy, kZMenuButton);
    m_menuButton->runAction(
        eng::EaseBounceInOut::create(eng::MoveTo::create(kMenuButtonSlide, s.scaled(kMenuButtonPlace))));
    // Runs alongside the slide. The 1 s wait outlasts the 0.5 s slide, so the first hop starts
    // from the resting place; a jump by (0, 0) returns there, so repeats do not shift the button.
    m_menuButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(kMenuButtonHopWait),
                               eng::JumpBy::create(kMenuButtonHops, {0, 0}, kMenuButtonHopHeight, 2)})));
}

void Map_Level::createVideoPopup() {
    const ViewScales s = ViewScales::current();
    auto popup = eng::Layer::create();
    popup->setScale(0);
    addChild(popup, kZVideoPopup);
    m_videoPopup = popup.get();
    createSprite(m_videoPopup, "Map_Video_Popup.png", s.scaled(512, 384), s.sx, s.sy, 0);
    createSprite(m_videoPopup, "Main_ExitPopupYes.png", s.scaled(361, 324), s.sx * 0.8f, s.sy * 0.8f, 0);
    createSprite(m_videoPopup, "Main_ExitPopupNo.png", s.scaled(661, 321), s.sx * 0.8f, s.sy * 0.8f, 0);
    // Sits in the scene layer, not in the popup, so the popup's zero scale does not hide it and it
    // needs its own zero opacity.
    m_videoBackdrop = createSprite(this, "Tv_BlackBG.png", s.scaled(512, 384), s.sx, s.sy, kZVideoBackdrop);
    m_videoBackdrop->setOpacity(0);
}

void Map_Level::addMaintenanceBubble() {
    // Both sprites live on the map layer so that their points share the buildings' coordinates.
    // Real positions come with each showing.
    m_bubble = createSprite(m_map, kBubblePicture, {0, 0}, 1, 1, kZBubble);
    m_bubble->setOpacity(0);
    m_bubbleText = createSprite(m_map, kBubbleText, kParkedPosition, 1, 1, kZBubble);
    m_bubbleText->setOpacity(0);
}

bool Map_Level::onTouchBegan(eng::Vec2 point) {
    // The gate also holds back the menu button, but not the back key, which does not pass through
    // here.
    if (m_secondBackground->getNumberOfRunningActions() > 0) return true;
    // Tested before the buildings and in the scene layer's own space, so the button wins over a
    // building beneath it.
    if (m_menuButton->getBoundingBox().containsPoint(point)) {
        pressMenuButton();
        return true;
    }
    // Going through world space takes the map's current scale and position into account; the
    // result is comparable with the buildings' boxes.
    const int number = buildingAt(m_map->convertToNodeSpace(convertToWorldSpace(point)));
    if (number == 0) return true;
    if (BridgeClass::isLevelOpen(row(number).hostName))
        openBuilding(number);
    else
        showMaintenanceBubble(number);
    return true;
}

void Map_Level::pressMenuButton() {
    Tap_Sound();
    // Input goes off before the 0.4 s press animation, so a second tap cannot queue another scene
    // change.
    Touch_Disable();
    const ViewScales s = ViewScales::current();
    m_menuButton->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(kMenuButtonPress, s.sx * kMenuButtonPressed, s.sy * kMenuButtonPressed),
         eng::ScaleTo::create(kMenuButtonPress, s.sx, s.sy),
         eng::CallFunc::create([this] { Replace_Home(); })}));
}

// Tests whole bounding boxes in number order. Where two boxes overlap, the lower number wins, even
// if the other building is drawn on top.
int Map_Level::buildingAt(eng::Vec2 mapPoint) const {
    for (int n = 1; n <= kBuildings; ++n)
        if (m_buildings[static_cast<size_t>(n - 1)]->getBoundingBox().containsPoint(mapPoint)) return n;
    return 0;
}

void Map_Level::openBuilding(int number) {
    const Building& b = row(number);
    playOnce(kBurstSound);
    playOnce(kTapSound);
    // Stays off through the zoom; `restoreMap` turns it back on if the building does not open.
    Touch_Disable();
    // The sparkle and the building share the map as parent, so the position carries over unchanged
    // and the burst grows with the zoom.
    m_sparkle->setPosition(m_buildings[static_cast<size_t>(number - 1)]->getPosition());
    m_sparkle->resetSystem();
    writeAreaGlobals(b);
    m_chosen = number;
    // Scale and move run together for the same 3 s. For the clubhouse the map ends at double size
    // at (-1, -360).
    m_map->runAction(eng::Spawn::create({eng::ScaleTo::create(kBuildingZoomTime, kBuildingZoom),
                                         eng::MoveTo::create(kBuildingZoomTime, b.zoomTarget)}));
    scheduleOnce([this](float) { Repalce_Level(); }, kOpenDelay, "Repalce_Level");
}

void Map_Level::showMaintenanceBubble(int number) {
    // While one bubble runs, taps on other closed buildings are dropped instead of moving it
    // mid-fade. The text runs the same sequence, so checking the bubble alone is enough.
    if (m_bubble->getNumberOfRunningActions() > 0) return;
    const ViewScales s = ViewScales::current();
    const Bubble& b = kBubbles[static_cast<size_t>(number - 1)];
    const eng::Vec2 point = s.scaled(b.point);
    m_bubble->setFlippedX(b.flipX);
    m_bubble->setFlippedY(b.flipY);
    m_bubble->setPosition(point);
    m_bubbleText->setPosition(point + eng::Vec2(0, b.textOffset));
    m_bubble->stopAllActions();
    // The sequence is built inside the loop because a running action drives a single target; the
    // two sprites cannot share one.
    for (eng::Sprite* sprite : {m_bubble, m_bubbleText})
        sprite->runAction(
            eng::Sequence::create({eng::FadeIn::create(kBubbleFade), eng::DelayTime::create(kBubbleStay),
                                   eng::FadeOut::create(kBubbleFade)}));
}

void Map_Level::Repalce_Level() {
    // `m_chosen` is 0 until a building is opened and again after `restoreMap`; `row` must not see
    // that value.
    if (!isBuilding(m_chosen)) return;
    const Building& b = row(m_chosen);
    // Set for the playground alone: the host's answer may have changed in the 3.1 s since the tap,
    // and a refusal now shows a message and puts the map back.
    if (b.asksHostAgain && !BridgeClass::isLevelOpen(b.hostName)) {
        eng::messageBox(kMaintenanceMessage, kMaintenanceTitle);
        restoreMap();
        return;
    }
    if (b.interstitial) BridgeClass::admobFullAd();
    // A false result means the scene stays, so the zoom has to be undone and input switched on
    // again.
    if (!leaveForBuilding(b, {kLeaveFade})) restoreMap();
}

void Map_Level::restoreMap() {
    // Stopped first, since a zoom still running would overwrite the scale and position set next.
    m_map->stopAllActions();
    m_map->setScale(1);
    m_map->setPosition(0, 0);
    m_chosen = 0;
    Touch_Enable();
}

// Shared end of the menu button and the back key. The flags are set before leaving, so they
// already hold when the world choice is built.
void Map_Level::Replace_Home() {
    isMainScreen = true;
    isLevelScreen = false;
    leaveFor(Place::WorldChoice, {kLeaveFade});
}

void Map_Level::setAnimationTree() {
    m_scenery.sway();
}

void Map_Level::menuCloseCallback() {
    eng::Director::getInstance()->end();
}

void Map_Level::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK) return;
    // Keys and touches both go off before leaving, so neither a second back press nor a tap can
    // start another change during the 1 s fade.
    setKeypadEnabled(false);
    Touch_Disable();
    Replace_Home();
}
