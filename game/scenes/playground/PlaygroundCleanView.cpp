/*
 * Runs a playground clean-up in stages: litter is dragged to a bin, then one tool rubs the floor
 * dirt away and a second the dirt on the objects, after which a tap zone opens first the swing's
 * and then the bench's popup. The litter count and the rub helpers report back here, and those
 * reports start the next stage. m_mode says what is being handled and steers moves, releases and
 * hints alike, while m_dragging says whether it is held. A scheduled check waits for the jigsaw
 * flag and then ends the level.
 */
#include "scenes/playground/PlaygroundCleanView.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_Playground = nullptr;
Hand_Indication* hand_Playground = nullptr;

namespace {

using eng::Vec2;

constexpr std::array<Vec2, PlaygroundCleanView::kFloorDirts> kFloorDirtPlaces = {
    {{88, 167}, {900, 155}, {735, 175}, {709, 463}, {955, 403}}};
constexpr size_t kFirstRaisedFloorDirt = 3;  // dirts 4 and 5 lie over the objects
constexpr std::array<Vec2, 5> kObjects = {{{342, 444}, {172, 150}, {817, 311}, {619, 102}, {208, 108}}};
constexpr std::array<Vec2, PlaygroundCleanView::kWiperDirts> kWiperDirtPlaces = {
    {{602, 216}, {733, 58}, {817, 90}, {312, 71}}};
constexpr std::array<Vec2, PlaygroundCleanView::kLitter> kLitterHomes = {{{212, 271},
                                                                          {798, 186},
                                                                          {522, 212},
                                                                          {349, 189},
                                                                          {24, 236},
                                                                          {455, 130},
                                                                          {539, 164},
                                                                          {125, 220},
                                                                          {252, 217},
                                                                          {695, 145},
                                                                          {593, 98},
                                                                          {695, 220},
                                                                          {364, 108},
                                                                          {38, 355},
                                                                          {404, 252}}};
// The first and third arrays take their size from the class's constants. Raising a constant
// without adding a row would quietly leave a default position at the end of the table; these
// checks make the build fail instead.
static_assert(kFloorDirtPlaces.size() == 5 && kObjects.size() == 5 && kWiperDirtPlaces.size() == 4);
static_assert(kLitterHomes.size() == 15);
constexpr Vec2 kShadowAt{342, 447};
constexpr size_t kSwing = 2, kBench = 4;  // objects 3 and 5
// Sprite tags used as state. kTaskStarted marks the swing and the bench once tapped, so hubTest
// does not open them a second time, and it is also the tag set for binned litter.
constexpr int kShadowWaits = 20, kTaskStarted = 10;

// The scene is laid out 1024 wide, so x = 1500 is beyond the right edge. The bin comes from here
// and leaves to here.
constexpr Vec2 kBinWaiting{1500, 94};
constexpr float kBinScale = 0.7f, kBinInAfter = 1.5f, kBinOutAfter = 1;
constexpr int kBinFrontZ = 21;
constexpr BinCountdown::Numbers kLitterNumbers = {
    .carryOffset = {0, 60},
    .carryScaled = false,
    .onPick = BinCountdown::OnPick::ToFinger,
    .carriedZ = 20,
    .homeZ = 1,
    .homeTime = 0,
    .binnedTag = kTaskStarted,
    .binIn = {946, 94},
    .binOut = kBinWaiting,
};
constexpr Vec2 kLandingStart{946, 115};
// The piece hops 100 high and comes down 20 lower than it started, making two full turns. The
// turning takes 0.7 of the 0.8 seconds, so it is upright just before it lands.
constexpr BinCountdown::JumpLanding kLanding = {
    .start = kLandingStart, .end = {946, 95}, .time = 0.8f, .height = 100, .turn = 720, .turnTime = 0.7f};
// Equal to the landing time, so the burst comes as the piece reaches the bin; change the two
// together.
constexpr float kLitterBurstDelay = 0.8f;

// The two tools take turns at their own rest points; each wobbles while held.
enum Tool { kFloorTool = 0, kWiperTool = 1 };
constexpr float kToolsAfterLitter = 1.2f;
// x comes to 1442, off the right edge, and both tools wait at this one spot until they are called.
constexpr Vec2 kToolsWait{930 + 512, 546};
constexpr ToolColumn::Wobble kToolWobble = ToolColumn::Wobble::rocking(5, 0.2f);
struct ToolRow {
    ToolColumn::Slide slide;
    ToolColumn::Grip grip;
    SoundWindow::Numbers clip;
};
// Row order must match the Tool enum: the sounds are looked up by its values, and buildTools adds
// the tools in this order, so the index a touch gives back is compared with the same values.
constexpr std::array<ToolRow, 2> kToolRows = {{
    {{.waits = kToolsWait,
      .rest = {932, 150},
      .exit = {1500, 150},
      .in = {.easing = ToolColumn::Easing::BackOut},
      .wobble = kToolWobble,
      .heldZ = 20,
      .restZ = 1},
     {.spriteOffset = {0, -90}, .probeOffset = {0, -140}},
     {"Web_Clean.mp3", 0.43f}},
    {{.waits = kToolsWait,
      .rest = {930, 166},
      .exit = {1500, 166},
      .wobble = kToolWobble,
      .heldZ = 20,
      .restZ = 1},
     {.spriteOffset = {0, -80}, .probeOffset = {0, -170}},
     {"sponge rub.mp3", 1.29f}},
}};
constexpr Vec2 kDustAtFinger{0, -170};
constexpr RubOut::Numbers kDirtNumbers = {.step = 5, .threshold = 29};
constexpr float kDirtBurstDelay = 0.5f;

constexpr Vec2 kZoneAt{513, 536};
// One sprite plays two parts: at 1.2 it is the tip of the held tool, and at 3, two and a half
// times as large, it is the zone to tap for the swing and the bench.
constexpr float kZoneScale = 1.2f, kSwingZoneScale = 3;
constexpr int kZoneZ = 100;
constexpr Vec2 kSwingZoneAt{869, 251}, kBenchZoneAt{316, 149};

constexpr float kHintDelay = 1, kFirstHintDelay = 2, kHintScale = 0.5f, kHintSwing = 30,
                kZoneBlinkDelay = 1.5f;
constexpr int kDirtHintRotation = -25;
constexpr Vec2 kBenchHintFrom{435, 180}, kBenchHintTo{587, 400};
constexpr Vec2 kFirstRopeHintFrom{657, 608}, kFirstRopeHintTo{651, 449};
constexpr Vec2 kSecondRopeHintFrom{741, 477}, kSecondRopeHintTo{745, 286};
constexpr float kPieceBurstDelay = 0.5f, kPieceGrow = 0.5f;
constexpr float kSwingBlinkDelay = 0.5f, kStarsDelay = 0.5f, kStartAfter = 1;

}  // namespace

eng::Ptr<eng::Scene> PlaygroundCleanView::createScene() {
    return sceneWith(new PlaygroundCleanView());
}

bool PlaygroundCleanView::init() {
    if (!SceneLayer::init()) return false;
    m_hammerPositionIndex = 1;
    isLevelClean = true;  // its panel takes the layout the last scene set
    // The panel and the hint layer come first because later steps and callbacks use both without
    // testing for null.
    buildPanelAndHint();
    buildGround();
    createPopupLayer();
    createBench();
    createSwing();
    buildBin();
    buildTools();
    // The end is polled, not called: the jigsaw's code needs only to set m_puzzleDone, and the
    // check removes itself once it has acted.
    schedule([this](float) { isPuzzleDone(); }, "isPuzzleDone");
    // StartView adds its own delays to this second: 1.5 for the bin, about 2.5 seconds after
    // set-up, and 2 for the first hint, about 3.
    scheduleOnce([this](float) { StartView(); }, kStartAfter, "StartView");
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void PlaygroundCleanView::buildPanelAndHint() {
    // Depth 110 keeps the panel above the hint layer and the tap zone, which are both at 100.
    m_panel = addPanel(this, 110, {485, 719}, {630, 719});
    keepInGlobal(setting_Playground, m_panel);
    m_hand = addHintLayer(100);
    keepInGlobal(hand_Playground, m_hand);
}

void PlaygroundCleanView::buildGround() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "UP_PGV_Background.png", s.scaled(512, 384), s.sx, s.sy, 0);
    m_floor = RubOut(kDirtNumbers);
    m_wiper = RubOut(kDirtNumbers);
    // The first three dirts go in at depth 0, before the objects are made, and so lie beneath
    // them; the last two go in at depth 1, above.
    for (size_t k = 0; k < kFloorDirtPlaces.size(); ++k)
        m_floor.add(createSprite(this, numberedName("UP_PGV_FlorDirt%d.png", static_cast<int>(k) + 1),
                                 s.scaled(kFloorDirtPlaces[k]), s.sx, s.sy,
                                 k >= kFirstRaisedFloorDirt ? 1 : 0));
    // Made before the objects at the same depth, so it is drawn beneath them. It stands in for the
    // first object until isPuzzleDone swaps the two.
    m_shadow = createSprite(this, "UP_PGV_ShadowObject.png", s.scaled(kShadowAt), s.sx, s.sy, 0);
    m_shadow->setTag(kShadowWaits);
    for (size_t k = 0; k < kObjects.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        m_objects[k] =
            createSprite(this, numberedName("UP_PGV_Object%d.png", n), s.scaled(kObjects[k]), s.sx, s.sy, 0);
        // There are four wiper dirts for five objects, so the fifth object gets none. Depth 1
        // keeps the dirt above the objects.
        if (k < kWiperDirtPlaces.size())
            m_wiper.add(createSprite(this, numberedName("UP_PGV_WiperDirt%d.png", n),
                                     s.scaled(kWiperDirtPlaces[k]), s.sx, s.sy, 1));
    }
    m_objects[0]->setOpacity(0);  // the missing object, shown at the end
    m_litter = BinCountdown(kLitterNumbers);
    for (eng::Sprite* litter :
         createNumberedSprites(this, "UP_PGV_Garabage%d.png", kLitterHomes, s.sx, s.sy, 0))
        m_litter.addObject(litter);
    // The three reports split the work: a rub makes sound and dust, a vanished dirt pays and moves
    // the hint on, and the last one ends the tool's stage.
    m_floor.setHandlers({.rubbed = [this](int) { rubbed(m_floorSound); },
                         .vanished = [this](int i) { dirtCleared(m_floor.dirt(i)); },
                         .finished = [this] { floorDone(); }});
    m_wiper.setHandlers({.rubbed = [this](int) { rubbed(m_wiperSound); },
                         .vanished = [this](int i) { dirtCleared(m_wiper.dirt(i)); },
                         .finished = [this] { wiperDone(); }});
    m_floorSound = SoundWindow(this, kToolRows[kFloorTool].clip);
    m_wiperSound = SoundWindow(this, kToolRows[kWiperTool].clip);
}

void PlaygroundCleanView::buildBin() {
    m_litter.addBin(BinCountdown::buildStandardBin(this, kBinWaiting, kBinScale, kBinFrontZ, kLitter));
}

void PlaygroundCleanView::buildTools() {
    const ViewScales s = ViewScales::current();
    m_tools = ToolColumn({.offsetsScaled = false});
    for (size_t k = 0; k < kToolRows.size(); ++k) {
        const ToolRow& row = kToolRows[k];
        eng::Sprite* tool = createSprite(this, numberedName("UP_PGV_ToolItem%d.png", static_cast<int>(k) + 1),
                                         s.scaled(row.slide.waits), s.sx, s.sy, 0);
        // Each tool is a single sprite that serves as both the button to touch and the thing
        // carried, so no second picture has to be shown or hidden when it is taken.
        m_tools.add({.button = tool, .sprite = tool, .grip = row.grip}, row.slide);
    }
    m_tools.makeProbe(this, kZoneScale * s.sx, kZoneScale * s.sy, kZoneZ);
    // m_zone and the tools' probe are the same node. Moving or scaling one changes the other,
    // which is why the zone is put to its second use only when the wiper has finished.
    m_zone = m_tools.probe();
    m_zone->setPosition(s.scaled(kZoneAt));
    m_dust = createStoppedParticles(this, "dust_particles_big.plist", {}, 1, 1, 0);
}

// --- touches ---------------------------------------------------------------------------------

bool PlaygroundCleanView::onTouchBegan(Vec2 p) {
    // While something is already dragged, no litter is picked, but the touch still goes on to the
    // tests below.
    const int litter = m_dragging ? -1 : m_litter.pick(p);
    if (litter >= 0) {
        m_dragging = true;
        m_mode = Mode::Litter;
        m_hand->HideHand();
        Tap_Sound();
        return true;
    }
    // The jigsaw's panel gets the touch only when none of the earlier tests claimed it.
    if (!hubTest(p)) jigsawPick(p);
    return true;
}

/// The tests after the litter's, in their order; true when one of them took the touch (only the
/// jigsaw's panel may follow, and only when it is open).
bool PlaygroundCleanView::hubTest(Vec2 p) {
    const int tool = m_tools.toolAt(p);
    // A tool that has done its work is refused here, as is a touch on neither tool, and the touch
    // falls through to the later tests.
    if ((tool == kFloorTool && !m_floorDone) || (tool == kWiperTool && !m_wiperDone)) {
        toolTaken(tool, p);
        return true;
    }
    const bool inZone = m_zone->getBoundingBox().containsPoint(p);
    // m_wiperDone has to be tested too: until then the zone is the tip of a tool, and its box says
    // nothing about a tap on the swing.
    if (m_wiperDone && inZone && m_objects[kSwing]->getTag() != kTaskStarted) {
        m_swingOpened = true;
        Tap_Sound();
        m_objects[kSwing]->setTag(kTaskStarted);
        m_hand->HideHand();
        // The zone moves on to the bench straight away, but the bench cannot answer until the
        // swing's popup has closed.
        m_zone->setPosition(ViewScales::current().scaled(kBenchZoneAt));
        BridgeClass::admobFullAd();
        openSwingPopup();
        return false;
    }
    // The bench waits for the swing's popup to close: opened beneath it, it would take every touch
    // while the swing on screen stopped answering.
    if (m_swingOpened && !m_swingPopupOpen && inZone && m_objects[kBench]->getTag() != kTaskStarted) {
        Tap_Sound();
        m_objects[kBench]->setTag(kTaskStarted);
        // Both tasks have been opened by now, so the zone is parked out of use.
        m_zone->setPosition(kParkedPosition);
        m_objects[kBench]->setTexture("UP_PGV_Object5_1.png");
        m_hand->HideHand();
        BridgeClass::admobFullAd();
        openBenchPopup();
        return false;
    }
    if (m_benchPopupOpen) {
        // Popup touches are turned into the popup's own space first, since its layer may be
        // scaled.
        benchTouchBegan(inBench(p));
        return false;
    }
    if (m_swingPopupOpen) {
        swingTouchBegan(inSwing(p));
        return false;
    }
    return openJigsaw(p);
}

void PlaygroundCleanView::onTouchMoved(Vec2 p) {
    if (m_dragging) {
        m_panel->Hide_Panal();
        switch (m_mode) {
            case Mode::Litter:
                m_litter.carry(p);
                // Tested on each move, so litter drops in as soon as it is over the bin, without
                // waiting for the finger to lift.
                if (m_litter.isOverBin()) litterBinned();
                return;
            case Mode::FloorTool:
                // The tool moves before the rub, because the rub is made at the tip's new place
                // and would otherwise trail one move behind.
                m_tools.follow(p);
                m_dust->setPosition(p + kDustAtFinger);
                m_floor.rub(m_tools.tip());
                return;
            case Mode::WiperTool:
                m_tools.follow(p);
                m_wiper.rub(m_tools.tip());
                return;
            case Mode::BenchPlank:
            case Mode::BenchNails:
            case Mode::BenchHammer:
            case Mode::BenchBrush:
                benchTouchMoved(inBench(p));
                return;
            default:
                return;
        }
    }
    // Reached when nothing is dragged: the swing is asked first, and the jigsaw gets the move only
    // if the swing did not use it.
    if (!swingTouchMoved(p)) jigsawTouchMoved(p);
}

void PlaygroundCleanView::onTouchEnded(Vec2) {
    if (m_dragging) {
        m_dragging = false;
        m_panel->Show_Panal();
        // All three sounds are cut whichever tool was held, so the release need not know which one
        // was playing.
        m_floorSound.cutKeepingWindow();
        m_wiperSound.cutKeepingWindow();
        m_paintSound.cutKeepingWindow();
        switch (m_mode) {
            case Mode::Litter:
                m_litter.sendHome();
                m_hand->HideHand();
                break;
            case Mode::FloorTool:
            case Mode::WiperTool:
                m_hand->HideHand();
                m_tools.putDown();
                break;
            case Mode::BenchPlank:
            case Mode::BenchNails:
            case Mode::BenchHammer:
            case Mode::BenchBrush:
                benchTouchEnded();
                break;
            default:
                break;
        }
    }
    // Runs after a drag has been dealt with as well as without one. Here the jigsaw is asked
    // before the swing, the reverse of the order for moves.
    if (!jigsawTouchEnded()) swingTouchEnded();
}

void PlaygroundCleanView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the litter and the two tools ------------------------------------------------------------

void PlaygroundCleanView::litterBinned() {
    const int i = m_litter.bin();
    // Ends the drag at once, so lifting the finger later does not send the binned piece home.
    m_dragging = false;
    eng::AudioEngine::getInstance()->playEffect("seed put in aquarium.mp3");
    m_litter.jumpIn(i, kLanding);
    m_panel->Show_Panal();
    // m_mode is still Litter, so the hint moves to the first piece left, or stays as it is when
    // there is none.
    setIndication();
    m_panel->Particle1(ViewScales::current().scaled(kLandingStart), kLitterBurstDelay, false, how_many_coin);
    // After the 14th piece this returns; the 15th goes on to send the bin out and call the first
    // tool.
    if (m_litter.counted() < kLitter) return;
    appriciation();
    m_litter.slideOut(kBinOutAfter);
    m_tools.callToStation(kToolsAfterLitter);  // no hint points at it
}

void PlaygroundCleanView::toolTaken(int tool, Vec2 p) {
    m_dragging = true;
    // Set before setIndication, which chooses the hint by the mode.
    m_mode = tool == kFloorTool ? Mode::FloorTool : Mode::WiperTool;
    Tap_Sound();
    m_tools.take(tool, p);
    setIndication();
}

void PlaygroundCleanView::rubbed(SoundWindow& sound) {
    // The dust restarts when play() reports true, not on each rub, and for the floor tool alone;
    // the wiper has no dust.
    if (sound.play() && m_mode == Mode::FloorTool) m_dust->resetSystem();
}

void PlaygroundCleanView::dirtCleared(eng::Node* dirt) {
    // A cleared dirt is still there to give its place for the burst. setIndication then passes
    // over it, as its opacity is 0, and points at another.
    m_panel->Particle1(dirt->getPosition(), kDirtBurstDelay, false, how_many_coin);
    m_hand->HideHand();
    setIndication();
}

void PlaygroundCleanView::floorDone() {
    appriciation();
    // The finger is usually still down here. With the flag cleared, onTouchEnded skips its release
    // work, so showing the panel and cutting the sound are done in this method instead.
    m_dragging = false;
    m_floorDone = true;
    m_panel->Show_Panal();
    m_floorSound.cutKeepingWindow();
    m_hand->HideHand();
    m_tools.finish();  // the wiper comes in as the floor tool leaves
}

void PlaygroundCleanView::wiperDone() {
    const ViewScales s = ViewScales::current();
    appriciation();
    m_dragging = false;
    // From here on hubTest refuses the wiper and accepts a tap on the swing's zone.
    m_wiperDone = true;
    m_wiperSound.cutKeepingWindow();
    m_panel->Show_Panal();
    m_hand->HideHand();
    m_tools.finish();
    // The tip turns into the swing's tap zone.
    m_zone->setScale(kSwingZoneScale * s.sx, kSwingZoneScale * s.sy);
    m_zone->setPosition(s.scaled(kSwingZoneAt));
    m_hand->Blink(s.scaled(kSwingZoneAt), 0, kZoneBlinkDelay, kHintScale, -1);
}

eng::Node* PlaygroundCleanView::addPopupLayer(int z) {
    auto layer = eng::Layer::create();
    // At scale 0 the popup and all its children are in the scene but unseen until it is opened by
    // scaling it up.
    layer->setScale(0);
    addChild(layer, z);
    return layer.get();
}

// Swaps a dragged piece for the finished picture in its slot: the piece is hidden and the slot
// grows in its place. One index serves both, so slots must be in the order the pieces were added.
// The index is returned so that the caller can tell which piece landed.
int PlaygroundCleanView::landPiece(SnapFit& puzzle, const eng::Node* layer,
                                   std::span<eng::Sprite* const> slots, std::function<void()> grown) {
    const ViewScales s = ViewScales::current();
    const int i = puzzle.place();
    eng::Node* piece = puzzle.piece(i);
    piece->setVisible(false);
    piece->setScale(0);
    eng::Sprite* slot = slots[static_cast<size_t>(i)];
    // The slot's position is in the popup's space, so it goes through world space into the
    // scene's, where the burst is placed. This needs layer to be the slot's parent.
    m_panel->Particle1(convertToNodeSpace(layer->convertToWorldSpace(slot->getPosition())), kPieceBurstDelay,
                       false, how_many_coin);
    eng::AudioEngine::getInstance()->playEffect("Put Sound.mp3");
    // Shrunk before it is shown, so the slot does not flash at full size ahead of its growth.
    slot->setScale(0);
    slot->setVisible(true);
    eng::Ptr<eng::FiniteTimeAction> grow =
        eng::EaseBackOut::create(eng::ScaleTo::create(kPieceGrow, s.sx, s.sy));
    // grown runs when the slot has reached full size, not when the piece lands. An empty function
    // is left out of the sequence, as calling it would throw.
    if (grown)
        slot->runAction(eng::Sequence::create({grow, eng::CallFunc::create(std::move(grown))}));
    else
        slot->runAction(grow);
    return i;
}

// --- named members ---------------------------------------------------------------------------

void PlaygroundCleanView::StartView() {
    // Aims at where the bin will stand, not at its present position, because the bin has not yet
    // slid in.
    m_hand->OneWayMove(m_litter.home(0), ViewScales::current().scaled(kLitterNumbers.binIn), 0,
                       kFirstHintDelay, kHintScale, -1);
    m_litter.slideIn(kBinInAfter);
}

void PlaygroundCleanView::setIndication() {
    const ViewScales s = ViewScales::current();
    // For fixed hint paths given in layout coordinates; it scales both ends. The litter and dirt
    // hints below read live sprite positions, which are scaled already.
    const auto move = [this, s](Vec2 from, Vec2 to) {
        m_hand->HideHand();
        m_hand->OneWayMove(s.scaled(from), s.scaled(to), kDirtHintRotation, kHintDelay, kHintScale, -1);
    };
    switch (m_mode) {
        case Mode::Litter: {
            const int i = m_litter.firstLeft();
            // With no litter left the method returns before hiding anything, so a hint already on
            // screen is not touched.
            if (i < 0) return;
            m_hand->HideHand();
            m_hand->OneWayMove(m_litter.object(i)->getPosition(), m_litter.binBody()->getPosition(), 0,
                               kHintDelay, kHintScale, -1);
            return;
        }
        case Mode::FloorTool:
        case Mode::WiperTool: {
            // The highest-numbered dirt left keeps the hint.
            const RubOut& dirts = m_mode == Mode::FloorTool ? m_floor : m_wiper;
            m_hand->HideHand();
            // Counts down and skips dirts that have faded to 0. With five dirts and the last two
            // gone, i stops at 2 and the hand swings 30 to each side of the third. With none left
            // it stays hidden.
            for (int i = dirts.size() - 1; i >= 0; --i) {
                if (dirts.dirt(i)->getOpacity() == 0) continue;
                const Vec2 at = dirts.dirt(i)->getPosition();
                m_hand->OneWayMove(at - Vec2(kHintSwing, 0), at + Vec2(kHintSwing, 0), kDirtHintRotation,
                                   kHintDelay, kHintScale, -1);
                return;
            }
            return;
        }
        case Mode::BenchPlank:
        case Mode::BenchNails:
        case Mode::BenchHammer:
            move(kBenchHintFrom, kBenchHintTo);
            return;
        case Mode::SwingPopup:
            m_hand->HideHand();
            m_hand->Blink(windowCentre(), 0, kSwingBlinkDelay, kHintScale, -1);
            return;
        case Mode::FirstRope:
            move(kFirstRopeHintFrom, kFirstRopeHintTo);
            return;
        case Mode::SecondRope:
            move(kSecondRopeHintFrom, kSecondRopeHintTo);
            return;
        // The remaining modes, the bench brush among them, get no new hint, and one already
        // showing is left alone.
        default:
            return;
    }
}

void PlaygroundCleanView::isPuzzleDone() {
    if (!m_puzzleDone) return;
    m_shadow->setVisible(false);
    m_objects[0]->setOpacity(255);
    // Without this the check would come round again and start the stars and the menu anew each
    // time.
    unschedule("isPuzzleDone");
    m_hand->Particle(windowCentre(), kStarsDelay, true);
    m_panel->OpenSetting_Pannal();
}
