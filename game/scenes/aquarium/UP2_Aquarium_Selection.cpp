/*
 * Builds a strip of four aquariums side by side and turns touches into paging, a way home or the
 * opening of a cleaning scene. The build methods fill m_houses and the loose pointers; showClean
 * then changes what they stored, so it has to run after them. Progress is kept in globals:
 * Counter_Aq_Screen and AquariumLevelMaintain hold the page and the strip's place and must agree,
 * isOpenAquarium tells which houses show clean, and Aquarium_Selection carries the tapped house to
 * ReplaceScene. The opacity of buttons and waters doubles as their tap state. A clean house's fish
 * runs an idle chain that keeps rescheduling itself.
 */
#include "scenes/aquarium/UP2_Aquarium_Selection.h"

#include <string>

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/render/NodeGrid.h"
#include "scenes/aquarium/UP2_Aquarium_BathView.h"
#include "scenes/aquarium/UP2_Aquarium_CleanView.h"
#include "scenes/aquarium/UP2_Aquarium_CleanView2.h"
#include "scenes/aquarium/UP2_Aquarium_CleanView_2.h"
#include "services/AdBridge.h"
#include "services/AquariumTank.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"

namespace {

using eng::Vec2;

// In raw units, before scaling. Both inHouse and the page turn in tapPaging use it, so one page
// moves the strip by exactly one house.
constexpr float kHouseShift = 1300;  // house i stands 1300 i to the right on the strip
// Indices count from 0, while picture names and the notes here count houses from 1. The second
// house has no constant and is written as a plain 1.
constexpr int kFirstHouse = 0, kThirdHouse = 2, kBathHouse = 3;

// The scenes the houses open, by house; a house whose scene is not built yet has no factory.
struct HouseScene {
    const char* name;
    SceneFactory factory;
};
// The order must match the house index, because ReplaceScene looks up Aquarium_Selection here.
// Entries 1 and 2 differ by one underscore in their names, so a swap is easy to miss and would
// open the wrong house.
constexpr std::array<HouseScene, UP2_Aquarium_Selection::kHouses> kHouseScenes = {{
    {"UP2_Aquarium_CleanView", &UP2_Aquarium_CleanView::createScene},
    {"UP2_Aquarium_CleanView_2", &UP2_Aquarium_CleanView_2::createScene},
    {"UP2_Aquarium_CleanView2", &UP2_Aquarium_CleanView2::createScene},
    {"UP2_Aquarium_BathView", &UP2_Aquarium_BathView::createScene},
}};

// What every house holds, within the house, in the order it is added.
struct Piece {
    const char* file;
    Vec2 at;
    int z;
};
// These share z 0 with the water, the dirt and the fish, so the order of adding decides what
// covers what.
constexpr std::array<Piece, 3> kBehindWater = {{
    {"UP2_Aquarium_Clean_House_BG1.png", {512, 456}, 0},
    {"UP2_Aquarium_Clean_House_BG2.png", {512, 445}, 0},
    {"UP2_Aquarium_Clean_House_up.png", {512, 445}, 0},
}};
constexpr Piece kWater{"UP2_Aquarium_Clean_House_Water.png", {512, 452}, 0};
constexpr Vec2 kWavesAt{780, 700}, kBubblesAt{800, 500};
constexpr std::array<Piece, 5> kInFront = {{
    {"UP2_Aquarium_Clean_Glass.png", {512, 421}, 1},
    {"UP2_Aquarium_Clean_Panel.png", {512, 121}, 2},
    {"UP2_Aquarium_Clean_House_Pipe.png", {1019, 491}, 2},
    {"UP2_Aquarium_Clean_House_PipeWheel.png", {983, 543}, 2},
    {"UP2_Aquarium_Clean_House_PipeWheel.png", {983, 452}, 2},
}};
// The file is a pattern, so this piece needs the addPiece overload that takes a finished name;
// house index 0 shows InfoBoard1.
constexpr Piece kBoard{"UP2_Aquarium_InfoBoard%d.png", {931, 224}, 2};
constexpr Piece kFrame{"UP2_Aquarium_Clean_BG.png", {512, 384}, 1};

// The dirt the cleaning scenes take away, within its house.
constexpr Piece kGlassDirt{"UP2_Aquarium_Clean_House_GlassD.png", {523, 474}, 1};  // house 1
// The index picks the picture: entry 0 is PluckD1, entry 6 is PluckD7. Reordering the list would
// give the places other pictures.
constexpr std::array<Vec2, 7> kPluckedAt = {
    {{833, 274}, {557, 255}, {286, 289}, {313, 235}, {841, 210}, {746, 219}, {591, 379}}};  // house 2
// Shared by the second and third houses, so moving a spot here moves it in both.
constexpr std::array<Vec2, 5> kVacuumedAt = {{{720, 254}, {625, 293}, {479, 341}, {128, 394}, {539, 233}}};
struct Blade {
    int picture;
    Vec2 at;
};
// Each blade names its picture because pictures repeat: 8 pictures make 13 blades, with number 5
// used four times and number 4 three times.
constexpr std::array<Blade, 13> kGrass = {{{1, {191, 331}},
                                           {2, {333, 319}},
                                           {3, {738, 212}},
                                           {4, {410, 670}},
                                           {5, {256, 695}},
                                           {6, {188, 651}},
                                           {7, {802, 741}},
                                           {8, {263, 246}},
                                           {5, {144, 699}},
                                           {5, {520, 741}},
                                           {5, {735, 692}},
                                           {4, {633, 727}},
                                           {4, {863, 719}}}};  // house 3
constexpr Vec2 kWavingWaterAt{550, 200};
constexpr std::array<Vec2, 3> kWaterStainsAt = {{{201, 63}, {806, 58}, {513, 56}}};
// Above the glass at z 1 and level with the panel; the stains are added after the panel, so they
// cover it.
constexpr int kWaterStainZ = 2;
constexpr Piece kCrack{"UP2_Aquarium_Clean_House_PipeCrack.png", {1004, 707}, 2};
constexpr Vec2 kCrackSprayAt{1005, 659};

// House 4's bath, within the house, and its rocking.
constexpr std::array<Piece, 3> kBathBelowFish = {{
    {"UP2_Aquarium_BthBack.png", {511, 420}, 0},
    {"UP2_Aquarium_Btth_Water1.png", {511, 420}, 0},
    {"UP2_Aquarium_Btth_Foam1.png", {518, 354}, 0},
}};
constexpr std::array<Piece, 2> kBathAboveFish = {{
    {"UP2_Aquarium_Btth_Foam2.png", {501, 285}, 0},
    {"UP2_Aquarium_BthUp.png", {511, 420}, 0},
}};
constexpr float kRock = 2, kRockStep = 1;

// The fish, at absolute strip places.
constexpr std::array<Vec2, UP2_Aquarium_Selection::kHouses> kFishAt = {
    {{300, 324}, {1800, 304}, {3100, 140}, {4151, 185}}};
// The fish places skip inHouse, so kFishAt already includes the house shift: 1800 is 1300 + 500
// for the second house, 4151 is 3900 + 251 for the fourth. A new kHouseShift has to be worked into
// them by hand.
constexpr float kFishScale = 0.6f, kBathFishScale = 1, kFishPace = 0.6f;
// Both legs take 20 s whatever their length. The first runs from 300 to 900, or 30 units a second;
// later eastward legs start at -300 and run at 60, and the westward leg from 1300 to -300 at 80.
constexpr Vec2 kSwimEast{900, 324}, kSwimRestart{1300, 324}, kSwimWest{-300, 324};
constexpr float kSwim = 20, kBob = 100, kBobTime = 7;
constexpr int kFoamSlots = 24, kDropSlots = 10, kDirtSlots = 5;

// The idle animations, by the number drawn.
constexpr std::array kFirstFishIdles = {"Idal_EB",          "Left",          "Right", "UP", "Happy", "Idal",
                                        "Right_Cross_Down", "Right_Cross_UP"};
// The mask 7 gives 0 to 7, so the list needs exactly 8 names: with fewer the draw would read past
// the end, with more the last would never come up.
static_assert(kFirstFishIdles.size() == 8, "drawn with & 7");
constexpr std::array kOtherFishIdles = {
    "Idal_EB", "Left", "Right", "UP", "Happy", "Idal", "Right_Cross_Down", "Right_Cross_Up", "Full_Happy"};
// Nine is no power of two, so a mask would not do here; the remainder gives 0 to 8.
static_assert(kOtherFishIdles.size() == 9, "drawn with % 9");
constexpr std::array kBathFishIdles = {"Idal_EB", "Idal_Left",  "Idal_Right", "Oh",  "Happy",
                                       "Speech",  "Full_Happy", "Idal_Down",  "Clap"};
static_assert(kBathFishIdles.size() == 9, "drawn with % 9");
constexpr float kIdleBeat = 2;

// The buttons, on the hub itself.
constexpr Vec2 kHomeAt{67, 712};  // x loses i5Width
constexpr Vec2 kNextAt{903, 719}, kPreviousAt{163, 717};
constexpr float kPagingScale = 0.8f;
constexpr int kButtonZ = 1, kSparkleZ = 50;
constexpr float kPageTime = 1;
constexpr int kLastPage = UP2_Aquarium_Selection::kHouses - 1;

// Opacity is the tap state: 255 takes taps, 150 marks a paging button at the end of the strip, and
// 254 looks the same as 255 but refuses a second tap.
constexpr uint8_t kEnabled = 255, kDimmed = 150, kUsed = 254;
constexpr float kWideScale = 0.8f;
constexpr float kKeyBackAfter = 2, kReplaceAfter = 1;
constexpr float kHouseFade = 0.5f, kHomeFade = 0.5f, kBackFade = 1;

// The shift is added before scaling, so it grows with the screen like the place itself. The water
// at x 512 in house index 2 becomes 512 + 2600 = 3112 raw.
[[nodiscard]] Vec2 inHouse(Vec2 at, int house) {
    return ViewScales::current().scaled(at + Vec2(kHouseShift * static_cast<float>(house), 0));
}

eng::Sprite* addPiece(eng::Node* strip, const Piece& piece, int house, const std::string& file) {
    return createSprite(strip, file, inHouse(piece.at, house), 1, 1, piece.z);
}
eng::Sprite* addPiece(eng::Node* strip, const Piece& piece, int house) {
    return addPiece(strip, piece, house, piece.file);
}

// One round takes 4 s: to 2 degrees, back to 0, to -2 and back to 0. Ending at 0 lets the rounds
// join without a jump.
void rockForEver(eng::Node* node) {
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::RotateTo::create(kRockStep, kRock), eng::RotateTo::create(kRockStep, 0),
         eng::RotateTo::create(kRockStep, -kRock), eng::RotateTo::create(kRockStep, 0)})));
}

// Up 100 in 7 s and down 100 in 7 s. The moves are relative and cancel out, so the fish keeps the
// place it was given and does not drift.
void bobForEver(eng::Node* fish) {
    fish->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(kBobTime, {0, kBob}), eng::MoveBy::create(kBobTime, {0, -kBob})})));
}

}  // namespace

eng::Ptr<eng::Scene> UP2_Aquarium_Selection::createScene() {
    return sceneWith(new UP2_Aquarium_Selection());
}

bool UP2_Aquarium_Selection::init() {
    if (!SceneLayer::init()) return false;
    WhichSubLevelCall = kAreaBeachAquariums;
    AdBridge::Show_Banner_Bottom();
    AdBridge::Hide_BoxAD();
    auto strip = eng::Layer::create();
    addChild(strip, 0);
    // Brings back the place stored by tapHouse, so a return from a cleaning scene shows the same
    // house. The children are placed in strip coordinates and do not depend on it.
    strip->setPosition(AquariumLevelMaintain);
    m_strip = strip.get();
    buildHouses();
    buildDirt();
    buildFish();
    buildBath();
    buildButtons();
    // Has to follow the build calls: showClean uses the fish, dirt, particles and crack through
    // pointers they set, which are null before.
    showCleanedHouses();
    if (isIphon5) setScaleX(kWideScale);
    scheduleKeyBackOn(kKeyBackAfter);
    shrinkAboveBanner();
    listenToSceneTouches();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void UP2_Aquarium_Selection::buildHouses() {
    const float sm = ViewScales::current().mean;
    for (int i = 0; i < kHouses; ++i) {
        House& house = m_houses[static_cast<size_t>(i)];
        for (const Piece& piece : kBehindWater) addPiece(m_strip, piece, i);
        house.water = addPiece(m_strip, kWater, i);
        // Waves and bubbles are created stopped; showClean starts them for a cleaned house among
        // the first three. The bath returns early there, so its own stay still.
        house.waves = createStoppedParticles(m_strip, "WawParticle.plist", inHouse(kWavesAt, i), sm, sm, 0);
        house.bubbles = createStoppedParticles(m_strip, "bubble.plist", inHouse(kBubblesAt, i), sm, sm, 0);
        for (const Piece& piece : kInFront) addPiece(m_strip, piece, i);
        addPiece(m_strip, kBoard, i, numberedName(kBoard.file, i + 1));
        addPiece(m_strip, kFrame, i);
    }
}

void UP2_Aquarium_Selection::buildDirt() {
    // What goes into a dirt list is hidden in one sweep by showClean. This house gets 7 + 5 = 12
    // sprites; the bath house's list stays empty.
    std::vector<eng::Sprite*>& second = m_houses[1].dirt;
    for (size_t k = 0; k < kPluckedAt.size(); ++k)
        second.push_back(createSprite(m_strip,
                                      numberedName("UP2_Aquarium_Clean_House_PluckD%d.png", int(k) + 1),
                                      inHouse(kPluckedAt[k], 1), 1, 1, 0));
    for (size_t k = 0; k < kVacuumedAt.size(); ++k)
        second.push_back(createSprite(m_strip,
                                      numberedName("UP2_Aquarium_Clean_House_VacD%d.png", int(k) + 1),
                                      inHouse(kVacuumedAt[k], 1), 1, 1, 0));

    std::vector<eng::Sprite*>& third = m_houses[kThirdHouse].dirt;
    for (const Blade& blade : kGrass)
        third.push_back(createSprite(m_strip, numberedName("UP2_Aquarium_Clean2_Grass%d.png", blade.picture),
                                     inHouse(blade.at, kThirdHouse), 1, 1, 0));
    for (size_t k = 0; k < kVacuumedAt.size(); ++k)
        third.push_back(createSprite(m_strip, numberedName("UP2_Aquarium_Clean_House_VacD%d.png", int(k) + 1),
                                     inHouse(kVacuumedAt[k], kThirdHouse), 1, 1, 0));
    // The grid is not a sprite and cannot join the dirt list, so it has its own member and
    // showClean hides it separately.
    m_wavingWater = AquariumTank::addWavingWater(m_strip, inHouse(kWavingWaterAt, kThirdHouse), 0).grid;
    for (size_t k = 0; k < kWaterStainsAt.size(); ++k)
        third.push_back(createSprite(m_strip, numberedName("UP2_Aquarium_clean2_WaterD%d.png", int(k) + 1),
                                     inHouse(kWaterStainsAt[k], kThirdHouse), 1, 1, kWaterStainZ));
}

void UP2_Aquarium_Selection::buildFish() {
    const ViewScales s = ViewScales::current();
    // The bath fish is left to buildBath, since it must be added between the layers of the bath.
    for (int i = 0; i < kBathHouse; ++i) {
        const std::string name = numberedName("UP2_Aquarium_LevelFish%d", i + 1);
        auto fish = eng::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", 1);
        fish->setScale(kFishScale);
        fish->setAnimation(0, i == kFirstHouse ? "Idal" : "Sad", true);
        fish->setTimeScale(kFishPace);
        fish->setPosition(s.scaled(kFishAt[static_cast<size_t>(i)]));
        m_strip->addChild(fish, 0);
        m_houses[static_cast<size_t>(i)].fish = fish.get();
        // The first fish swims across by its own MoveTo actions, so it gets no bobbing.
        if (i != kFirstHouse) bobForEver(fish.get());
    }
    // The zero-time ScaleTo turns the fish by mirroring x, and Place moves it to 1300 for the swim
    // west. The last ScaleTo undoes the mirroring; without it the next round would head east still
    // facing west.
    m_houses[kFirstHouse].fish->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveTo::create(kSwim, s.scaled(kSwimEast)), eng::ScaleTo::create(0, -kFishScale, kFishScale),
         eng::Place::create(s.scaled(kSwimRestart)), eng::MoveTo::create(kSwim, s.scaled(kSwimWest)),
         eng::ScaleTo::create(0, kFishScale, kFishScale)})));

    m_houses[kFirstHouse].dirt.push_back(addPiece(m_strip, kGlassDirt, kFirstHouse));
    m_crack = addPiece(m_strip, kCrack, kThirdHouse);
    m_crackSpray = createRunningParticles(m_strip, "PipeCrackParticle.plist",
                                          inHouse(kCrackSprayAt, kThirdHouse), s.mean, s.mean, kCrack.z);
}

void UP2_Aquarium_Selection::buildBath() {
    // Bath pieces and fish all have z 0, so adding these first, then the fish, then kBathAboveFish
    // puts the fish inside the bath.
    for (const Piece& piece : kBathBelowFish) {
        eng::Sprite* sprite = addPiece(m_strip, piece, kBathHouse);
        // This compares pointers, not text. It works because piece refers to the same array, so
        // just the first entry, the back of the bath, matches and stays still while water and foam
        // rock.
        if (piece.file != kBathBelowFish[0].file) rockForEver(sprite);
    }
    auto fish = eng::SkeletonAnimation::createWithFile("UP2_Aquarium_LevelFish4.json",
                                                       "UP2_Aquarium_LevelFish4.atlas", 1);
    fish->setScale(kBathFishScale);
    fish->setAnimation(0, "Sad", true);
    fish->setTimeScale(kFishPace);
    fish->setPosition(ViewScales::current().scaled(kFishAt[kBathHouse]));
    // Slot names count from 1, so the loops run up to and including the limit: Shop_1 to Shop_24.
    for (int n = 1; n <= kFoamSlots; ++n) fish->setSlotAlpha("Shop_" + std::to_string(n), 0);
    for (int n = 1; n <= kDropSlots; ++n) fish->setSlotAlpha("Drop_" + std::to_string(n), 0);
    for (int n = 1; n <= kDirtSlots; ++n) fish->setSlotAlpha("dirt_1/" + std::to_string(n), 0);
    m_strip->addChild(fish, 0);
    m_houses[kBathHouse].fish = fish.get();
    rockForEver(addPiece(m_strip, kBathAboveFish[0], kBathHouse));
    addPiece(m_strip, kBathAboveFish[1], kBathHouse);
}

void UP2_Aquarium_Selection::buildButtons() {
    const ViewScales s = ViewScales::current();
    // On the strip rather than the hub, so tapHouse can give it a water's position unchanged. It
    // stays stopped at the origin until then.
    m_tapSparkle = createStoppedParticles(m_strip, "toolComplete.plist", {}, s.mean, s.mean, kSparkleZ);
    // The three buttons are children of the hub itself and so stay in place while the strip slides
    // beneath them.
    m_home = createSprite(this, "Btn_Menu.png", s.scaled(kHomeAt) - Vec2(static_cast<float>(i5Width), 0), 1,
                          1, kButtonZ);
    m_next = createSprite(this, "LS_NextButton.png", s.scaled(kNextAt), kPagingScale, kPagingScale, kButtonZ);
    m_previous =
        createSprite(this, "LS_NextButton.png", s.scaled(kPreviousAt), kPagingScale, kPagingScale, kButtonZ);
    m_previous->setFlippedX(true);
    // The page may be an end page when the hub is rebuilt. Page 3 dims next and page 0 dims
    // previous, which also keeps tapPaging from leaving the range 0 to 3.
    if (Counter_Aq_Screen == kLastPage) m_next->setOpacity(kDimmed);
    if (Counter_Aq_Screen == 0) m_previous->setOpacity(kDimmed);
}

void UP2_Aquarium_Selection::showCleanedHouses() {
    for (int i = 0; i < kHouses; ++i)
        if (isOpenAquarium[i]) showClean(i);
}

void UP2_Aquarium_Selection::showClean(int i) {
    House& house = m_houses[static_cast<size_t>(i)];
    auto happy = [&house] {
        // Clearing also drops whatever is queued, so where this runs in relation to the first idle
        // step matters.
        house.fish->clearTracks();
        house.fish->setAnimation(0, "Happy", true);
    };
    for (eng::Sprite* dirt : house.dirt) dirt->setVisible(false);
    if (i == kBathHouse) {
        // Here the tracks are cleared before the first idle is drawn, so that idle stays queued,
        // unlike in the other houses below.
        happy();
        idel_animationF4();
        for (int n = 1; n <= kDirtSlots; ++n) house.fish->setSlotAlpha("dirt_1/" + std::to_string(n), 0);
        for (int n = 1; n <= kDropSlots; ++n) house.fish->setSlotAlpha("Drop_" + std::to_string(n), 0);
        return;
    }
    // The first idle is queued before the tracks are cleared, so the first that plays is drawn 2 s on.
    if (i == kFirstHouse)
        idel_animationF1();
    else if (i == 1)
        idel_animationF2();
    else
        idel_animationF3();
    happy();
    house.waves->resetSystem();
    house.bubbles->resetSystem();
    // The crack, its spray and the waving water belong to the third house alone; without this
    // return, cleaning the first or second would mend the third's pipe.
    if (i != kThirdHouse) return;
    m_crackSpray->stopSystem();
    m_crack->setVisible(false);
    m_wavingWater->setVisible(false);
}

// --- touches ---------------------------------------------------------------------------------

bool UP2_Aquarium_Selection::onTouchBegan(Vec2 p) {
    // Buttons come first because they lie over the strip; a tap one of them accepts never reaches
    // a house beneath.
    if (tapHome(p) || tapPaging(p, 1) || tapPaging(p, -1)) return true;
    // The point goes from the hub's space through world space into the strip's, where the waters'
    // boxes are. With scale 1 and the strip at x -1300, a tap at 512 becomes 1812, the middle of
    // the second house's water.
    tapHouse(m_strip->convertToNodeSpace(convertToWorldSpace(p)));
    return true;
}

bool UP2_Aquarium_Selection::tapHome(Vec2 p) {
    if (!m_home->getBoundingBox().containsPoint(p) || m_home->getOpacity() != kEnabled) return false;
    Touch_Disable();
    m_home->setOpacity(kUsed);
    Tap_Sound();
    // The fade gives input back; were the map not there, the hub takes it back itself.
    if (!leaveFor(Place::BeachMap, {kHomeFade})) Touch_Enable();
    return true;
}

bool UP2_Aquarium_Selection::tapPaging(Vec2 p, int step) {
    eng::Sprite* button = step > 0 ? m_next : m_previous;
    eng::Sprite* other = step > 0 ? m_previous : m_next;
    // While the strip slides no new page turn starts, so the counter and the strip cannot run
    // apart through overlapping moves.
    if (!button->getBoundingBox().containsPoint(p) || m_strip->getNumberOfRunningActions() > 0) return false;
    if (button->getOpacity() != kEnabled) return false;
    Tap_Sound();
    Counter_Aq_Screen += step;
    other->setOpacity(kEnabled);
    // Going from page 2 to 3 dims next, going from 1 to 0 dims previous. The other button was
    // enabled above, since after any step there is a page to go back to.
    if (Counter_Aq_Screen == (step > 0 ? kLastPage : 0)) button->setOpacity(kDimmed);
    // The strip moves against the step: next shifts it left by 1300 times the horizontal scale.
    m_strip->runAction(
        eng::MoveBy::create(kPageTime, {-kHouseShift * ViewScales::current().sx * float(step), 0}));
    return true;
}

bool UP2_Aquarium_Selection::tapHouse(Vec2 onStrip) {
    // A tap during the slide would store a place between two pages in AquariumLevelMaintain, and
    // the hub would come back half way.
    if (m_strip->getNumberOfRunningActions() > 0) return false;
    for (int i = 0; i < kHouses; ++i) {
        eng::Sprite* water = m_houses[static_cast<size_t>(i)].water;
        // A cleaned house and a water already used are passed over, not treated as a hit, so the
        // search goes on to the next house.
        if (!water->getBoundingBox().containsPoint(onStrip) || isOpenAquarium[i] ||
            water->getOpacity() != kEnabled)
            continue;
        Touch_Disable();
        water->setOpacity(kUsed);
        m_tapSparkle->setPosition(water->getPosition());
        m_tapSparkle->resetSystem();
        eng::AudioEngine::getInstance()->playEffect("Sparkle 4.mp3");
        // Both globals are set before the wait: ReplaceScene reads the house 1 s later, and the
        // next init reads the strip's place.
        Aquarium_Selection = i;
        AquariumLevelMaintain = m_strip->getPosition();
        after(kReplaceAfter, [this] { ReplaceScene(); });
        return true;
    }
    return false;
}

void UP2_Aquarium_Selection::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK) return;
    // Switched off first so a second press during the fade does nothing; it is switched on again
    // if leaving fails.
    setKeypadEnabled(false);
    if (!leaveFor(Place::BeachMap, {kBackFade})) KeyBackOn();
}

// --- named members ---------------------------------------------------------------------------

void UP2_Aquarium_Selection::ReplaceScene() {
    // Checked before the cast below, which would turn -1 into a huge index.
    if (Aquarium_Selection < 0 || Aquarium_Selection >= kHouses) return;
    BridgeClass::admobFullAd();
    const HouseScene& next = kHouseScenes[static_cast<size_t>(Aquarium_Selection)];
    // A house whose scene is not built yet says so, and the hub listens again.
    if (!leaveForScene(next.name, next.factory, {kHouseFade})) Touch_Enable();
}

void UP2_Aquarium_Selection::idel_animationF1() {
    // Passing its own address makes the step repeat with a fresh draw each time. A second call
    // from outside would start a second chain beside the first.
    idle(m_houses[0].fish, kFirstFishIdles[eng::arc4random() & 7], &UP2_Aquarium_Selection::idel_animationF1);
}

void UP2_Aquarium_Selection::idel_animationF2() {
    idle(m_houses[1].fish, kOtherFishIdles[eng::arc4random() % 9], &UP2_Aquarium_Selection::idel_animationF2);
}

void UP2_Aquarium_Selection::idel_animationF3() {
    idle(m_houses[2].fish, kOtherFishIdles[eng::arc4random() % 9], &UP2_Aquarium_Selection::idel_animationF3);
}

void UP2_Aquarium_Selection::idel_animationF4() {
    idle(m_houses[3].fish, kBathFishIdles[eng::arc4random() % 9], &UP2_Aquarium_Selection::idel_animationF4);
}

void UP2_Aquarium_Selection::idle(eng::SkeletonAnimation* fish, const char* drawn,
                                  void (UP2_Aquarium_Selection::*again)()) {
    // A pick every 2 s behind picks that last longer would pile up: the newest replaces one waiting.
    fish->replaceQueued(0, drawn, false);
    // Nothing here ends the chain; showClean starts it once for each cleaned house.
    after(kIdleBeat, [this, again] { (this->*again)(); });
}
