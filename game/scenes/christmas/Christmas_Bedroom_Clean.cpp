/*
 * Plays the tidying level and then leads to the decoration. Rubbish goes into the bin and toys
 * onto their places, in any order; when both are finished the tools come in for the dirt. The
 * frame, the lamp and the pillow can be put right by a tap at any time. Done_AllTool shows the
 * Done button once the dirt families and these three objects are finished, and Redirect then
 * changes the scene. For those three objects opacity is the state: 255 means still to do and 250
 * means fixed.
 */
#include "scenes/christmas/Christmas_Bedroom_Clean.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/scene/TransitionScene.h"
#include "scenes/christmas/Christmas_BedroomCleanDecoreView.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* stn_Christ_BedroomClean = nullptr;
Hand_Indication* hnd_Christ_BedroomClean[16] = {};

namespace {

using eng::Vec2;

struct RoomPicture {
    const char* file;
    Vec2 place;  // design units
};
// Back to front; the low dirt follows the lamp, then the toys' places, then these.
constexpr std::array<RoomPicture, 5> kBehind = {{
    {"Christmas_BDC_BackG.png", {512, 384}},
    {"Christmas_BDC_Frame1.png", {71, 669}},
    {"Christmas_BDC_Frame2.png", {466, 671}},  // the frame that is set right
    {"Christmas_BDC_Table.png", {97, 243}},
    {"Christmas_BDC_Lamp2.png", {71, 383}},  // the lamp that is switched
}};
static_assert(kBehind.size() == 5);
// Indices into kBehind for the two pictures that fixObject changes later; a row added before them
// shifts both.
constexpr size_t kFramePicture = 2, kLampPicture = 4;
constexpr std::array<RoomPicture, 5> kFurniture = {{
    {"Christmas_BDC_Tree.png", {937, 442}},
    {"Christmas_BDC_CLoser.png", {673, 499}},
    {"Christmas_BDC_Bed.png", {497, 309}},
    {"Christmas_BDC_Bed_blanket.png", {564, 286}},
    {"Christmas_BDC_Pillow.png", {245, 356}},
}};
static_assert(kFurniture.size() == 5);
constexpr RoomPicture kTiltedPillow{"Christmas_BDC_Pillow.png", {441, 425}};
// With the anchor at the top right corner, the pillow's place is that corner, and the rotation
// turns it about the same point.
constexpr Vec2 kTiltedAnchor{1, 1};
constexpr float kTilt = -30;

constexpr std::array<Vec2, Christmas_Bedroom_Clean::kTrash> kTrashHomes = {
    {{88, 63}, {229, 122}, {788, 102}, {557, 45}, {358, 45}, {213, 43}, {474, 272}}};
static_assert(kTrashHomes.size() == 7);

// Row n - 1 serves toy n and clean picture n: toy 1 starts at (724, 169) and belongs at (127,
// 605).
struct ToyRow {
    Vec2 home;   // the dirty toy's, design units
    Vec2 place;  // its clean picture's
};
constexpr std::array<ToyRow, Christmas_Bedroom_Clean::kToys> kToyRows = {{
    {{724, 169}, {127, 605}},
    {{454, 115}, {441, 628}},
    {{582, 314}, {347, 717}},
    {{658, 119}, {197, 716}},
    {{149, 143}, {213, 606}},
    {{83, 191}, {372, 625}},
    {{204, 220}, {297, 614}},
    {{312, 160}, {280, 710}},
}};
static_assert(kToyRows.size() == 8);

constexpr std::array<Vec2, 7> kGreenMarks = {
    {{696, 465}, {484, 498}, {594, 484}, {25, 474}, {784, 583}, {497, 420}, {195, 501}}};
constexpr std::array<Vec2, 3> kWallStains = {{{196, 678}, {3, 532}, {893, 654}}};
constexpr std::array<Vec2, 4> kWebs = {{{558, 754}, {36, 248}, {900, 736}, {29, 730}}};
constexpr std::array<Vec2, 3> kFloorDirt = {{{391, 120}, {546, 53}, {56, 73}}};
constexpr std::array<Vec2, 3> kPuddles = {{{562, 67}, {756, 37}, {231, 50}}};
static_assert(kGreenMarks.size() + kWallStains.size() + kWebs.size() + kFloorDirt.size() + kPuddles.size() ==
              20);

// The floor, the puddles and the wall lie under the toys' places; the cobwebs, then the green
// marks, over the toys.
constexpr std::array kLowDirt = {CleaningRoom::kFloor, CleaningRoom::kPuddles, CleaningRoom::kWall};
constexpr std::array kWebsOnly = {CleaningRoom::kWebs};
constexpr std::array kGreenOnly = {CleaningRoom::kGreen};

// Carried rubbish is held 60 above the finger. The bin stands at x 946 and slides out to 1500,
// well past the right edge of a room whose background is centred on 512.
constexpr BinCountdown::Numbers kBinNumbers = {
    .carryOffset = {0, 60},
    .carryScaled = true,
    .onPick = BinCountdown::OnPick::Stays,
    .carriedZ = 10,
    .homeZ = 1,
    .homeTime = 0.2f,
    .binnedOpacity = 250,
    .pulseScale = 1.2f,
    .pulseUp = 0.5f,
    .pulseDown = 0.1f,
    .binIn = {946, 94},
    .binOut = {1500, 94},
    .slideInTime = 0.2f,
    .slideOutTime = 0.5f,
    .slideOutEasesIn = true,
};

// The tools are kept from entering with the last rubbish, since toys may still be lying about;
// tidyingDone brings them in.
constexpr CleaningRoom::Numbers kRoom = {
    .rubbish = "Christmas_BDC_Trash%d.png",
    .rubbishHomes = kTrashHomes,
    .dirt = {{
        {"BD_Pencil_%d.png", kGreenMarks, 30},
        {"BD_WellDurt_%d.png", kWallStains, 30},
        {"BD_Web_%d.png", kWebs, 120},
        {"BD_FoorDurt_%d.png", kFloorDirt, 30},
        {"BD_Water_%d.png", kPuddles, 30},
    }},
    .dirtOrder = {CleaningRoom::kFloor, CleaningRoom::kPuddles, CleaningRoom::kWall, CleaningRoom::kWebs,
                  CleaningRoom::kGreen},
    .bin = kBinNumbers,
    .toolsEnterWithLastRubbish = false,
    .binPictures = {"Christmas_BDC_Dustbin.png", "Christmas_BDC_DustbinFront.png"},
    .toolPictures = {.button = "Christmas_BDC_Button.png",
                     .icon = "Christmas_BDC_ToolObj%d.png",
                     .iconPlaces = {{{46, 59}, {46, 60}, {44, 55}, {56, 68}, {53, 60}}},
                     .iconScale = 0.7f,
                     .inHand = {"Christmas_BDC_GreenDirt.png", "Christmas_BDC_UseWallTool.png",
                                "Christmas_BDC_UseDustTool.png", "Christmas_BDC_UseBroom.png",
                                "Christmas_BDC_UseCleaner.png"}},
};

constexpr SnapFit::Numbers kToyNumbers = {.carryOffset = {0, 80},
                                          .carryScaled = true,
                                          .fit = SnapFit::Fit::BoxHoldsOutline,
                                          .carriedZ = 10,
                                          .homeZ = 1,
                                          .homeTime = 0.2f,
                                          .guide = 150};
constexpr float kToyMove = 0.2f;
constexpr float kPlacePop = 0.1f;

// Just under full opacity, so a fixed object looks the same but no longer passes isReady.
// Done_AllTool compares with this exact value, so fading the frame, the lamp or the pillow would
// keep the level from finishing.
constexpr uint8_t kFixed = 250;
constexpr float kFixBurstDelay = 0.1f;
constexpr int kPraiseEvery = 3;

constexpr int kHintRotation = -30;
constexpr float kHintDelay = 0.1f;
constexpr float kHintScale = 0.5f;
// Taken off the pillow's corner so that the hint falls on the pillow itself: at design size (441,
// 425) becomes (411, 395).
constexpr Vec2 kPillowHintShift{30, 30};
constexpr int kFixBlinks = 1000;
constexpr int kEntryBlinks = 10000;

constexpr RoomPicture kDoneButton{"Christmas_SDV_Done.png", {962, 710}};
constexpr int kDoneZ = 10;
constexpr float kDonePulse = 0.2f;
constexpr float kDonePulseScale = 0.9f;
// Longer than the 1.2 s wait and the 0.3 s fade together, so a second tap cannot schedule another
// change of scene.
constexpr float kDoneBusy = 2;
constexpr float kRedirectAfter = 1.2f;
constexpr float kDecorationFade = 0.3f;
constexpr const char* kRedirectKey = "Redirect";

[[nodiscard]] bool isReady(const eng::Node* node) {
    return node->getOpacity() == 255;
}

}  // namespace

eng::Ptr<eng::Scene> Christmas_Bedroom_Clean::createScene() {
    return sceneWith(new Christmas_Bedroom_Clean());
}

bool Christmas_Bedroom_Clean::init() {
    if (!SceneLayer::init()) return false;
    Trash_Count = kTrash;
    isLevelClean = true;  // no speech intro; the panel keeps the layout the Christmas menu chose

    m_panel = addPanel(this, 110, {641, 719}, {790, 719});
    keepInGlobal(stn_Christ_BedroomClean, m_panel);
    addHintLayers(m_hints, hnd_Christ_BedroomClean, 100);
    // The dirt, bin, rubbish and tool builders called by buildRoom work from these numbers, so
    // they are handed over first.
    setUpCleaning(kRoom, m_panel, m_hints);
    buildRoom();
    binComesIn();

    finishPlaySceneSetUp();
    pauseTouchesFor(1);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Christmas_Bedroom_Clean::buildRoom() {
    ViewScales s = ViewScales::current();
    std::array<eng::Sprite*, kBehind.size()> behind{};
    for (size_t i = 0; i < kBehind.size(); ++i)
        behind[i] = createSprite(this, kBehind[i].file, s.scaled(kBehind[i].place), s.sx, s.sy, 0);
    m_background = behind[0];
    m_frame = behind[kFramePicture];
    m_lamp = behind[kLampPicture];
    buildDirt(kLowDirt);
    for (int n = 1; n <= kToys; ++n) {
        eng::Sprite* place =
            createSprite(this, numberedName("Christmas_BDC_CleanToy%d.png", n),
                         s.scaled(kToyRows[static_cast<size_t>(n - 1)].place), s.sx, s.sy, 0);
        // The clean toys wait unseen; placeToy shows each one when its dirty twin arrives.
        place->setOpacity(0);
        m_places[static_cast<size_t>(n - 1)] = place;
    }
    for (const RoomPicture& piece : kFurniture)
        createSprite(this, piece.file, s.scaled(piece.place), s.sx, s.sy, 0);
    m_pillow = createSprite(this, kTiltedPillow.file, s.scaled(kTiltedPillow.place), s.sx, s.sy, 0);
    m_pillow->setAnchorPoint(kTiltedAnchor);
    m_pillow->setRotation(kTilt);
    buildBin();
    buildRubbish();
    buildToys();
    buildDirt(kWebsOnly);
    buildDirt(kGreenOnly);
    buildTools();
    buildDoneButton();
}

void Christmas_Bedroom_Clean::buildToys() {
    ViewScales s = ViewScales::current();
    // Each toy is paired here with its clean picture, so buildRoom has to fill m_places before it
    // calls this.
    m_toys = SnapFit(kToyNumbers);
    for (int n = 1; n <= kToys; ++n) {
        eng::Sprite* toy = createSprite(this, numberedName("Christmas_BDC_DirtyToy%d.png", n),
                                        s.scaled(kToyRows[static_cast<size_t>(n - 1)].home), s.sx, s.sy, 0);
        m_toys.add(toy, m_places[static_cast<size_t>(n - 1)]);
    }
}

void Christmas_Bedroom_Clean::buildDoneButton() {
    ViewScales s = ViewScales::current();
    m_done = createSprite(this, kDoneButton.file, s.scaled(kDoneButton.place), s.sx, s.sy, kDoneZ);
    m_done->setVisible(false);
}

// --- touches ---------------------------------------------------------------------------------

bool Christmas_Bedroom_Clean::onTouchBegan(Vec2 p) {
    tapDoneButton(p);
    // The hand may have changed since the last touch, so the flag is refreshed before it decides
    // whether to pick. fixObject runs either way: something in the hand does not stop the child
    // from righting the frame.
    noteHolding();
    if (!isHolding) pick(p);
    fixObject(p);
    noteHolding();
    return true;
}

void Christmas_Bedroom_Clean::tapDoneButton(Vec2 p) {
    if (!m_done->isVisible() || !m_done->getBoundingBox().containsPoint(p) ||
        m_background->getNumberOfRunningActions() > 0)
        return;
    Tap_Sound();
    m_background->runAction(eng::DelayTime::create(kDoneBusy));  // later taps wait for it
    scheduleOnce([this](float) { Redirect(); }, kRedirectAfter, kRedirectKey);
}

// Trash, a toy and a tool button are tried in turn on the same point; each one taken puts the one
// before it down where it stands, so only the last follows the finger.
void Christmas_Bedroom_Clean::pick(Vec2 p) {
    // Where rubbish, a toy and a tool button overlap, the toy replaces the rubbish at once and the
    // tool then replaces the toy. The test for trash without a toy keeps the rubbish from being
    // put down twice.
    const bool trash = takeRubbish(p);
    if (trash) Trash_Index = bin().carried();
    const bool toy = takeToy(p);
    if (toy && trash) leaveRubbishWhereItIs();
    if (tools().toolAt(p) < 0) return;
    if (trash && !toy) leaveRubbishWhereItIs();
    if (toy) m_toys.letGo();  // its guides stay until the next toy is let go
    takeToolAt(p);
}

bool Christmas_Bedroom_Clean::takeToy(Vec2 p) {
    const int toy = m_toys.pick(p);
    if (toy < 0) return false;
    Tap_Sound();
    Toy_Index = toy;
    return true;
}

void Christmas_Bedroom_Clean::fixObject(Vec2 p) {
    auto hit = [p](const eng::Sprite* object) {
        return object->getBoundingBox().containsPoint(p) && isReady(object);
    };
    // One touch fixes one object at most: the frame before the lamp, the lamp before the pillow.
    // Lowering the opacity keeps a later tap from paying again. Each branch ends in Done_AllTool,
    // directly or through blinkOnPillow, because any of the three may be the last task of the
    // level.
    if (hit(m_frame)) {
        m_hints[0]->HideHand();
        m_frame->setOpacity(kFixed);
        m_frame->setTexture("Christmas_BDC_Frame1.png");
        m_panel->Particle1(m_frame->getPosition(), kFixBurstDelay, false, how_many_coin);
        // After the frame the hint goes to the lamp if that is still to do, otherwise to the
        // pillow. After the lamp it goes on to the pillow even if the frame is still waiting.
        if (isReady(m_lamp)) {
            m_hints[0]->Blink(m_lamp->getPosition(), kHintRotation, kHintDelay, kHintScale, kFixBlinks);
            Done_AllTool();
            return;
        }
        blinkOnPillow();
    } else if (hit(m_lamp)) {
        m_hints[0]->HideHand();
        m_lamp->setOpacity(kFixed);
        m_lamp->setTexture("Christmas_BDC_Lamp1.png");
        m_panel->Particle1(m_lamp->getPosition(), kFixBurstDelay, false, how_many_coin);
        blinkOnPillow();
    } else if (hit(m_pillow)) {
        m_hints[0]->HideHand();
        m_pillow->setOpacity(kFixed);
        m_panel->Particle1(m_pillow->getPosition(), kFixBurstDelay, false, how_many_coin);
        m_pillow->setRotation(0);
        Done_AllTool();
    }
}

void Christmas_Bedroom_Clean::blinkOnPillow() {
    // With the pillow already straight there is nothing to point at, but the check for the end of
    // the level must still run.
    if (isReady(m_pillow))
        m_hints[0]->Blink(m_pillow->getPosition() - kPillowHintShift, kHintRotation, kHintDelay, kHintScale,
                          kFixBlinks);
    Done_AllTool();
}

void Christmas_Bedroom_Clean::onTouchMoved(Vec2 p) {
    if (m_toys.carried() >= 0)
        m_toys.carry(p);
    else
        moveInHand(p);
}

void Christmas_Bedroom_Clean::onTouchEnded(Vec2) {
    // A toy is dropped only when dropInHand reports that it dropped nothing.
    if (!dropInHand() && m_toys.carried() >= 0) {
        letGoSteps();
        dropToy();
    }
    noteHolding();
}

void Christmas_Bedroom_Clean::dropToy() {
    if (!m_toys.fits()) {
        m_toys.sendHome();
        return;
    }
    placeToy(m_toys.place());
}

void Christmas_Bedroom_Clean::placeToy(int toy) {
    eng::Node* dirty = m_toys.piece(toy);
    eng::Node* place = m_toys.outline(toy);
    // The dirty toy slides for 0.2 s and turns transparent on arrival. The clean picture waits the
    // same 0.2 s, then shows and pops to 1.1 and back, so the two seem to be one toy. The coin
    // burst is held back equally long.
    dirty->runAction(eng::Sequence::create({eng::MoveTo::create(kToyMove, place->getPosition()),
                                            eng::CallFunc::create([dirty] { dirty->setOpacity(0); })}));
    place->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kToyMove), eng::CallFunc::create([place] { place->setOpacity(255); }),
         eng::ScaleTo::create(kPlacePop, 1.1f), eng::ScaleTo::create(kPlacePop, 1.0f)}));
    m_panel->Particle1(place->getPosition(), kToyMove, false, how_many_coin);
    countDrop();
    ++Toy_Placed;
    // The toy is counted at once, while it still slides. Either the eighth toy or the seventh
    // piece of rubbish can come last, so this test and the one in rubbishCounted each look at the
    // other's count, and the later of the two starts the next stage.
    if (Toy_Placed == kToys && Trash_InBin >= kTrash) tidyingDone();
}

void Christmas_Bedroom_Clean::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

void Christmas_Bedroom_Clean::noteHolding() {
    // Both fields are worked out from what is being carried, so this has to run after anything
    // that may fill or empty the hand.
    isHolding = isInHand() || m_toys.carried() >= 0;
    Touch_Mode = m_toys.carried() >= 0 ? kToyMode : toolNumber();
}

// --- the tasks -------------------------------------------------------------------------------

void Christmas_Bedroom_Clean::rubbishCounted(bool last) {
    --Trash_Count;
    countDrop();
    ++Trash_InBin;
    if (last && Toy_Placed >= kToys) tidyingDone();
}

void Christmas_Bedroom_Clean::countDrop() {
    // Rubbish and toys share one counter: from zero, two drops pass without praise, and the third
    // is praised and starts the count again.
    if (++Praise_Count < kPraiseEvery) return;
    Praise_Count = 0;
    BridgeClass::Appriciation();
}

void Christmas_Bedroom_Clean::tidyingDone() {
    // The child may have fixed some objects already, so the hint goes to the first one still to
    // do. With all three fixed there is no hint, and the tools come in all the same.
    if (isReady(m_frame))
        m_hints[0]->Blink(m_frame->getPosition(), kHintRotation, kHintDelay, kHintScale, kEntryBlinks);
    else if (isReady(m_lamp))
        m_hints[0]->Blink(m_lamp->getPosition(), kHintRotation, kHintDelay, kHintScale, kEntryBlinks);
    else if (isReady(m_pillow))
        m_hints[0]->Blink(m_pillow->getPosition() - kPillowHintShift, kHintRotation, kHintDelay, kHintScale,
                          kFixBlinks);
    toolsComeIn();
}

void Christmas_Bedroom_Clean::Done_AllTool() {
    noteHolding();  // a finished family has taken its tool out of the hand
    // The tasks can finish in any order, so every condition is tested on each call. A button
    // already visible also returns here; otherwise each further call would add another endless
    // pulse.
    if (toolsFinished() < kFamilies || m_lamp->getOpacity() != kFixed || m_frame->getOpacity() != kFixed ||
        m_pillow->getOpacity() != kFixed || m_done->isVisible())
        return;
    ViewScales s = ViewScales::current();
    m_done->setVisible(true);
    // The button shrinks to 0.9 of the window's scale and grows back, 0.2 s each way. Tool_Out
    // runs at the end of every cycle, about each 0.4 s, so it has to bear repeated calls.
    m_done->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kDonePulse, kDonePulseScale * s.sx, kDonePulseScale * s.sy),
         eng::ScaleTo::create(kDonePulse, s.sx, s.sy), eng::CallFunc::create([this] { Tool_Out(); })})));
}

void Christmas_Bedroom_Clean::Redirect() {
    // Yes in the exit popup meanwhile has sent the child home: the decoration must not follow.
    eng::Director* director = eng::Director::getInstance();
    // After the 1.2 s wait this scene may no longer be the running one, and replacing then would
    // throw out whatever took its place.
    if (director->getRunningScene() != getScene()) return;
    director->replaceScene(
        eng::TransitionFade::create(kDecorationFade, Christmas_BedroomCleanDecoreView::createScene()));
}
