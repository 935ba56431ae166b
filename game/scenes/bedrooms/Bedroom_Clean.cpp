/*
 * Runs a tidying room whose progress is held in a few flags and in sprite opacities. A touch may
 * pick up waste, a toy or a tool, and move and release go to whatever is held. The waste and the
 * toys may be finished in either order; the later of the two calls tidyingDone, which brings in
 * the tools. The frame and the lamp can be tapped at any stage. Done_AllTool checks all the
 * conditions again after each such tap, ends the room when they hold and schedules the change of
 * scene. The CleaningRoom base handles the bin, the dirt and the tools from the tables here.
 */
#include "scenes/bedrooms/Bedroom_Clean.h"

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/scene/TransitionScene.h"
#include "scenes/bedrooms/BedroomDecoration.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* stn_BedroomClean = nullptr;
Hand_Indication* hnd_BedroomClean[16] = {};

namespace {

using eng::Vec2;

struct RoomPicture {
    const char* file;
    Vec2 place;  // design units
};
// Back to front, in two halves: the clean toys' places and some dirt lie between them.
constexpr std::array<RoomPicture, 5> kBehind = {{
    {"BD_Backgrounds.png", {512, 384}},
    {"BD_frame_3.png", {71, 669}},
    {"BD_frame_2.png", {466, 671}},  // the picture frame, tapped
    {"BD_Table.png", {97, 243}},
    {"BD_lamp_2.png", {71, 383}},  // the lamp, tapped
}};
static_assert(kBehind.size() == 5);
// Indices into kBehind, by which buildRoom finds the two sprites that can be tapped; they must
// follow any reordering of that table.
constexpr size_t kFramePicture = 2, kLampPicture = 4;
constexpr std::array<RoomPicture, 2> kFurniture = {{
    {"BD_closet.png", {673, 499}},
    {"BD_BED.png", {497, 309}},
}};
static_assert(kFurniture.size() == 2);

constexpr std::array<Vec2, Bedroom_Clean::kWaste> kWasteHomes = {
    {{87, 68}, {302, 130}, {906, 248}, {615, 57}, {390, 65}, {216, 46}, {471, 314}}};
static_assert(kWasteHomes.size() == 7);

struct ToyRow {
    Vec2 home;   // the dirty toy's, design units
    Vec2 place;  // its clean toy's
};
// Row n - 1 belongs to picture n of both the dirty and the clean toy, so the order of the rows
// ties homes, places and pictures together.
constexpr std::array<ToyRow, Bedroom_Clean::kToys> kToyRows = {{
    {{151, 202}, {148, 604}},
    {{352, 360}, {261, 612}},
    {{572, 339}, {370, 622}},
    {{416, 129}, {598, 723}},
    {{538, 117}, {198, 706}},
    {{892, 128}, {997, 325}},
    {{744, 69}, {455, 607}},
    {{221, 101}, {298, 690}},
    {{343, 150}, {126, 343}},
}};
static_assert(kToyRows.size() == 9);

constexpr std::array<Vec2, 7> kScribbles = {
    {{848, 398}, {481, 497}, {975, 416}, {25, 468}, {774, 568}, {497, 430}, {197, 510}}};
constexpr std::array<Vec2, 3> kWallStains = {{{949, 614}, {632, 578}, {786, 654}}};
constexpr std::array<Vec2, 4> kWebs = {{{487, 223}, {518, 709}, {740, 246}, {42, 691}}};
constexpr std::array<Vec2, 3> kFloorDirt = {{{391, 120}, {546, 53}, {56, 73}}};
constexpr std::array<Vec2, 3> kPuddles = {{{562, 67}, {756, 37}, {231, 50}}};
static_assert(kScribbles.size() + kWallStains.size() + kWebs.size() + kFloorDirt.size() + kPuddles.size() ==
              20);
constexpr int kWallStainZ = 5;

// The floor and the wall lie under the toys' places; the cobwebs and scribbles over everything.
constexpr std::array kLowDirt = {CleaningRoom::kFloor, CleaningRoom::kPuddles, CleaningRoom::kWall};
constexpr std::array kHighDirt = {CleaningRoom::kWebs, CleaningRoom::kGreen};

// The bin slides between x 1500 and x 946 at height 94. A binned piece's opacity of 250 matters to
// show_indication, which passes over objects that are not at 255.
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

// The tools must not come in with the last piece of waste, because the toys may still be lying
// about; tidyingDone calls toolsComeIn itself when both tasks are done.
constexpr CleaningRoom::Numbers kRoom = {
    .rubbish = "BD_WestObj_%d.png",
    .rubbishHomes = kWasteHomes,
    .dirt = {{
        {"BD_Pencil_%d.png", kScribbles, 30},
        {"BD_WellDurt_%d.png", kWallStains, 30, kWallStainZ},
        {"BD_Web_%d.png", kWebs, 120},
        {"BD_FoorDurt_%d.png", kFloorDirt, 30},
        {"BD_Water_%d.png", kPuddles, 30},
    }},
    .dirtOrder = {CleaningRoom::kFloor, CleaningRoom::kPuddles, CleaningRoom::kWall, CleaningRoom::kWebs,
                  CleaningRoom::kGreen},
    .bin = kBinNumbers,
    .rubOut = {.step = 10, .threshold = 10},
    .toolButtonZ = 100,
    .toolsEnterWithLastRubbish = false,
};

constexpr SnapFit::Numbers kToyNumbers = {.carryOffset = {0, 80},
                                          .carryScaled = true,
                                          .fit = SnapFit::Fit::BoxHoldsOutline,
                                          .carriedZ = 10,
                                          .homeZ = 1,
                                          .homeTime = 0.2f,
                                          .guide = 150};
constexpr int kPlacedTag = 100;
constexpr float kToyMove = 0.2f;
constexpr float kToyPulse = 0.2f;

// Doubles as the tapped state: isReady fails for anything but 255, and Done_AllTool compares with
// exactly this value.
constexpr uint8_t kTapped = 250;
constexpr float kTapBurstDelay = 0.1f;

constexpr int kHintRotation = -30;
constexpr float kHintDelay = 0.5f;
constexpr float kHintScale = 0.5f;
constexpr Vec2 kBinHintTo{946, 152};
constexpr int kToolHint = 12;  // the hint layer that leads a tool to its dirt
constexpr int kLampBlinks = 1000;
constexpr int kEntryBlinks = 10000;

constexpr float kStarsDelay = 0.1f;
constexpr float kRedirectAfter = 1;
constexpr float kDecorationFade = 0.2f;
constexpr const char* kRedirectKey = "Redirect";

// Full opacity stands for "not tapped yet", so changing the opacity of the frame or the lamp for
// looks alone would also disable its tap.
[[nodiscard]] bool isReady(const eng::Node* node) {
    return node->getOpacity() == 255;
}

}  // namespace

eng::Ptr<eng::Scene> Bedroom_Clean::createScene() {
    return sceneWith(new Bedroom_Clean());
}

bool Bedroom_Clean::init() {
    if (!SceneLayer::init()) return false;
    BridgeClass::admobFullAd();

    // The order matters: setUpCleaning takes the panel and the hint layers made here, and
    // buildRoom then uses what setUpCleaning has prepared.
    buildPanelAndHints();
    // The base gets layers 0 to 11. Layer 12 is kept back for showToolHint.
    setUpCleaning(kRoom, m_panel, std::span<Hand_Indication* const>(m_hints.data(), kToolHint));
    buildRoom();
    buildTools();
    binComesIn();

    finishPlaySceneSetUp();
    pauseTouchesFor(1);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Bedroom_Clean::buildPanelAndHints() {
    m_panel = addPanel(this, 1000, {808, 719}, {938, 719});
    keepInGlobal(stn_BedroomClean, m_panel);
    m_panel->PopUpCome(1);
    addHintLayers(m_hints, hnd_BedroomClean, 900);
}

void Bedroom_Clean::buildRoom() {
    ViewScales s = ViewScales::current();
    std::array<eng::Sprite*, kBehind.size()> behind{};
    for (size_t i = 0; i < kBehind.size(); ++i) {
        // The background keeps its raw place; only its size is scaled.
        const Vec2 at = i == 0 ? kBehind[i].place : s.scaled(kBehind[i].place);
        behind[i] = createSprite(this, kBehind[i].file, at, s.sx, s.sy, 0);
    }
    m_frame = behind[kFramePicture];
    m_lamp = behind[kLampPicture];
    buildDirt(kLowDirt);
    // The clean toys are made now but invisible: they serve as the targets that the dirty toys are
    // matched against, and placeToy reveals them. They share z 0 with the furniture made after
    // them, so the closet and the bed are drawn in front.
    for (int n = 1; n <= kToys; ++n) {
        eng::Sprite* clean =
            createSprite(this, numberedName("BD_CleanToy_%d.png", n),
                         s.scaled(kToyRows[static_cast<size_t>(n - 1)].place), s.sx, s.sy, 0);
        clean->setOpacity(0);
        m_cleanToys[static_cast<size_t>(n - 1)] = clean;
    }
    for (const RoomPicture& piece : kFurniture)
        createSprite(this, piece.file, s.scaled(piece.place), s.sx, s.sy, 0);
    buildBin();
    buildRubbish();
    buildToys();
    buildDirt(kHighDirt);
}

// Needs m_cleanToys filled, so buildRoom calls it after making them. Each dirty toy is added with
// its clean partner, so one index serves for both: picture 3 is index 2 in either role.
void Bedroom_Clean::buildToys() {
    ViewScales s = ViewScales::current();
    m_toys = SnapFit(kToyNumbers);
    for (int n = 1; n <= kToys; ++n) {
        eng::Sprite* toy = createSprite(this, numberedName("BD_DirtToy_%d.png", n),
                                        s.scaled(kToyRows[static_cast<size_t>(n - 1)].home), s.sx, s.sy, 0);
        m_toys.add(toy, m_cleanToys[static_cast<size_t>(n - 1)]);
    }
}

// --- touches ---------------------------------------------------------------------------------

bool Bedroom_Clean::onTouchBegan(Vec2 p) {
    if (!isInHand() && m_toys.carried() < 0) {
        // Waste and toy are both tried at the same point, and a tool only if neither was hit. With
        // both under the finger the toy is kept and the waste is let go, so just one thing stays
        // in hand.
        const bool waste = takeRubbish(p);
        // A toy over the waste wins; the waste stays raised where it is.
        if (takeToy(p)) {
            if (waste) leaveRubbishWhereItIs();
        } else if (!waste && takeToolAt(p)) {
            m_hints[kToolHint]->HideHand();
        }
    }
    // Runs even when this touch has just picked something up, so the frame and the lamp answer at
    // any stage.
    tapFrameOrLamp(p);
    return true;
}

bool Bedroom_Clean::takeToy(Vec2 p) {
    if (m_toys.pick(p) < 0) return false;
    Tap_Sound();
    m_hints[0]->HideHand();
    return true;
}

void Bedroom_Clean::tapFrameOrLamp(Vec2 p) {
    if (m_frame->getBoundingBox().containsPoint(p) && isReady(m_frame)) {
        m_hints[0]->HideHand();
        // Lowered at once, so a second tap fails isReady and can't set off another burst of coins.
        m_frame->setOpacity(kTapped);
        m_frame->setTexture("BD_frame_1.png");
        m_panel->Particle1(m_frame->getPosition(), kTapBurstDelay, false, how_many_coin);
        if (isReady(m_lamp))
            m_hints[0]->Blink(m_lamp->getPosition(), kHintRotation, kTapBurstDelay, kHintScale, kLampBlinks);
        // This tap may be the last condition missing, so the end is checked here as well as after
        // the cleaning.
        Done_AllTool();
    } else if (m_lamp->getBoundingBox().containsPoint(p) && isReady(m_lamp)) {
        m_hints[0]->HideHand();
        m_lamp->setOpacity(kTapped);
        m_lamp->setTexture("BD_lamp_1.png");
        m_panel->Particle1(m_lamp->getPosition(), kTapBurstDelay, false, how_many_coin);
        Done_AllTool();
    }
}

void Bedroom_Clean::onTouchMoved(Vec2 p) {
    if (m_toys.carried() >= 0)
        m_toys.carry(p);
    else
        moveInHand(p);
}

void Bedroom_Clean::onTouchEnded(Vec2) {
    // Whatever the base holds is dropped first; a toy is dealt with only when dropInHand reports
    // that it had nothing to do.
    if (dropInHand() || m_toys.carried() < 0) return;
    letGoSteps();
    dropToy();
}

void Bedroom_Clean::dropToy() {
    if (!m_toys.fits()) {
        m_toys.sendHome();
        return;
    }
    placeToy(m_toys.place());
}

// Swaps the dirty toy for the clean one. The dirty toy glides to the place in 0.2 seconds and
// vanishes; the clean toy waits the same 0.2 seconds, appears, swells to 1.1 times its size and
// settles back. The pulse ends on the view's own scales, not on 1, because the sprite was made
// with those.
void Bedroom_Clean::placeToy(int toy) {
    ViewScales s = ViewScales::current();
    eng::Node* dirty = m_toys.piece(toy);
    eng::Node* clean = m_toys.outline(toy);
    eng::AudioEngine::getInstance()->playEffect("Toy_Put.mp3");
    dirty->setTag(kPlacedTag);
    dirty->runAction(eng::Sequence::create({eng::MoveTo::create(kToyMove, clean->getPosition()),
                                            eng::CallFunc::create([dirty] { dirty->setOpacity(0); })}));
    clean->runAction(eng::Sequence::create({eng::DelayTime::create(kToyMove),
                                            eng::CallFunc::create([clean] { clean->setOpacity(255); }),
                                            eng::ScaleTo::create(kToyPulse, 1.1f * s.sx, 1.1f * s.sy),
                                            eng::ScaleTo::create(kToyPulse, s.sx, s.sy)}));
    m_panel->Particle1(clean->getPosition(), kToyMove, false, how_many_coin);
    show_indication();
    if (!m_toys.allPlaced()) return;
    m_toysDone = true;
    // If waste remains, rubbishCounted makes this call later, so tidyingDone runs once, from
    // whichever task ends second.
    if (m_wasteDone) tidyingDone();
}

void Bedroom_Clean::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the tasks -------------------------------------------------------------------------------

void Bedroom_Clean::rubbishCounted(bool last) {
    show_indication();
    if (!last) return;
    m_wasteDone = true;
    // Asked again because the flag has just changed: the hint now moves on from the waste to the
    // toys, or to the tools if the toys are done.
    show_indication();
    if (m_toysDone) tidyingDone();
}

void Bedroom_Clean::tidyingDone() {
    // Either may have been tapped long ago. The hint blinks at the frame if it is untouched, else
    // at the lamp, and at neither if both are done.
    if (isReady(m_frame))
        m_hints[0]->Blink(m_frame->getPosition(), kHintRotation, kTapBurstDelay, kHintScale, kEntryBlinks);
    else if (isReady(m_lamp))
        m_hints[0]->Blink(m_lamp->getPosition(), kHintRotation, kTapBurstDelay, kHintScale, kEntryBlinks);
    toolsComeIn();
    show_indication();
}

void Bedroom_Clean::toolsCameHome() {
    show_indication();
}

// Hints at the first task still open, in a fixed order: waste, toys, tools. The player may work in
// another order, so the choice is made afresh from the flags at each call.
void Bedroom_Clean::show_indication() {
    ViewScales s = ViewScales::current();
    if (!m_wasteDone) {
        for (int i = 0; i < bin().objectCount(); ++i) {
            // Skips pieces already binned. With objects 0 and 1 at 250, the hand starts from the
            // home of object 2.
            if (bin().object(i)->getOpacity() != 255) continue;
            m_hints[0]->OneWayMove(bin().home(i), s.scaled(kBinHintTo), kHintRotation, kHintDelay, kHintScale,
                                   -1);
            return;
        }
        return;
    }
    if (!m_toysDone) {
        const int toy = m_toys.firstOpen();
        // placeToy calls this before it sets m_toysDone, so after the ninth toy there may be no
        // open one left to point at.
        if (toy >= 0)
            m_hints[0]->OneWayMove(m_toys.piece(toy)->getPosition(), m_toys.outline(toy)->getPosition(),
                                   kHintRotation, kHintDelay, kHintScale, -1);
        return;
    }
    showToolHint();
}

void Bedroom_Clean::showToolHint() {
    // The same number f names a family and the tool that cleans it. If families 0 and 1 are
    // finished, the hand leads from tool 2's home to the first spot of family 2 that still shows.
    for (int f = 0; f < kFamilies; ++f) {
        const RubOut& dirt = family(static_cast<Family>(f));
        if (dirt.isFinished()) continue;
        const int first = dirt.firstShowing();
        if (first < 0) return;
        m_hints[kToolHint]->HideHand();
        m_hints[kToolHint]->OneWayMove(ViewScales::current().scaled(tools().tool(f).home),
                                       dirt.dirt(first)->getPosition(), kHintRotation, kHintDelay, kHintScale,
                                       -1);
        return;
    }
}

void Bedroom_Clean::Done_AllTool() {
    if (toolsFinished() >= kFamilies) m_hints[0]->Particle(windowCentre(), kStarsDelay, true);
    // The end needs all the families clean and both taps made. m_ended lets it through once, so
    // the room isn't marked or the redirect scheduled a second time.
    if (toolsFinished() < kFamilies || m_lamp->getOpacity() != kTapped || m_frame->getOpacity() != kTapped ||
        m_ended)
        return;
    m_ended = true;
    markRoomDone(kRoomBedroom_Clean);
    m_hints[0]->Particle(windowCentre(), kStarsDelay, true);
    m_panel->OpenSetting_Pannal();
    scheduleOnce([this](float) { Redirect(); }, kRedirectAfter, kRedirectKey);
}

void Bedroom_Clean::Redirect() {
    // Yes in the exit popup meanwhile has sent the child home: the decoration must not follow.
    eng::Director* director = eng::Director::getInstance();
    // The delayed call can fire after another scene has taken over, so it acts only while this
    // layer's own scene is the running one.
    if (director->getRunningScene() != getScene()) return;
    director->replaceScene(eng::TransitionFade::create(kDecorationFade, BedroomDecoration::createScene()));
}
