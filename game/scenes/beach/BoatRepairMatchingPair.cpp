/*
 * Runs a popup puzzle in which eight parts lie in two rows and three faded slots show the parts
 * that are wanted. init builds the board, shuffles the part numbers and turns the first three into
 * slots, so those steps depend on their order. The touch handlers then drive m_fit, which knows
 * the part in hand: a touch picks it up, a move tests it against the slots, and a release sends it
 * home. Index i in m_parts and m_fit stands for part number i + 1. The third placed part ends the
 * puzzle and the scene pops itself.
 */
#include "scenes/beach/BoatRepairMatchingPair.h"

#include <utility>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* BoatMatching_setting = nullptr;
Hand_Indication* Hand_Boat_Pair = nullptr;

namespace {

using eng::Vec2;

constexpr Vec2 kCoinCounter{775, 719};  // plain, x gains i5Width
constexpr Vec2 kProgressBar{920, 719};
constexpr int kPanelZ = 50;
constexpr int kHintZ = 1000;
constexpr float kWideScale = 0.8f;
constexpr float kGrowTime = 0.5f;

constexpr Vec2 kCentre{512, 384};
constexpr std::array<Vec2, BoatRepairMatchingPair::kParts> kPartHomes = {
    {{321, 424}, {434, 421}, {569, 423}, {690, 422}, {333, 241}, {433, 231}, {574, 238}, {693, 240}}};
constexpr std::array<Vec2, BoatRepairMatchingPair::kWanted> kSlotPlaces = {
    {{357, 609}, {510, 607}, {675, 605}}};
constexpr int kPartZ = 1;
constexpr int kCarriedZ = 100;
constexpr uint8_t kFaded = 150;
// The tag of a finished part. It lies outside the part numbers 1 to 8, so it can't be mistaken for
// one.
constexpr int kDone = 10;

// A part snaps in once its box centre comes within 40 of its slot's on both axes.
constexpr SnapFit::Numbers kFitNumbers = {.carryOffset = {0, 50},
                                          .fit = SnapFit::Fit::CentreSquares,
                                          .square = 40,
                                          .carriedZ = kCarriedZ,
                                          .homeZ = kPartZ,
                                          .homeTime = 0,
                                          .outlineSquare = 40,
                                          .squaresScaled = true,
                                          .openPieces = true};
constexpr float kBurstDelay = 0.3f;
constexpr float kPopAfter = 2;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

}  // namespace

eng::Ptr<eng::Scene> BoatRepairMatchingPair::createScene() {
    return sceneWith(new BoatRepairMatchingPair());
}

bool BoatRepairMatchingPair::init() {
    if (!SceneLayer::init()) return false;
    how_open = 1;
    isLevelClean = true;
    buildPanelAndHints();
    buildBoard();
    // The shuffle must come before buildSlots, which takes its parts from m_order; the hint below
    // needs both, as it reads the first number, its home and its slot.
    generate_random();
    buildSlots();
    setScaleX(kWideScale);
    // The hint leads from the first wanted part to its slot. If m_order starts with 5, that is
    // home 4, at {333, 241} in design units, to the slot at {357, 609}.
    m_hints->OneWayMove(m_fit.home(m_order[0] - 1), m_slots[0]->getPosition(), 0, 1, 0.5f, -1);

    listenToSceneTouches();
    setAnchorPoint({0.5f, 1});
    schedule([this](float) { viewScale(); }, "viewScale");
    after(1.5f, [this] { EnabledKeyBack(); });
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void BoatRepairMatchingPair::buildPanelAndHints() {
    const float inset = static_cast<float>(i5Width);
    m_panel = addPanel(this, kPanelZ, kCoinCounter + Vec2(inset, 0), kProgressBar + Vec2(inset, 0));
    keepInGlobal(BoatMatching_setting, m_panel);
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Hand_Boat_Pair, m_hints);
}

void BoatRepairMatchingPair::buildBoard() {
    const ViewScales s = ViewScales::current();
    // Pictures, parts and slots are children of this one layer, so they grow together from nothing
    // to full size in 0.5 s, slightly overshooting on the way.
    auto board = eng::Layer::create();
    board->setScale(0);
    addChild(board);
    m_board = board.get();
    m_board->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kGrowTime, 1)));
    play("entry_Sound.mp3");

    m_background = createSprite(m_board, "BoatRepair_Bg.png", s.scaled(kCentre), s.sx, s.sy, 0);
    createSprite(m_board, "Black_BG.png", s.scaled(kCentre), s.sx, s.sy, 0);
    createSprite(m_board, "BoatRepair_Popup.png", s.scaled(kCentre), s.sx, s.sy, 0);
    const std::vector<eng::Sprite*> parts =
        createNumberedSprites(m_board, "BoatRepairPopupItem%d.png", kPartHomes, s.sx, s.sy, kPartZ);
    for (int n = 1; n <= kParts; ++n) {
        eng::Sprite* part = parts[static_cast<size_t>(n - 1)];
        part->setTag(n);
        m_parts[static_cast<size_t>(n - 1)] = part;
    }
}

void BoatRepairMatchingPair::buildSlots() {
    const ViewScales s = ViewScales::current();
    // Indexed by part, not by slot place. If m_order starts 5, 2, 8, entries 4, 1 and 7 get the
    // slots and the other five stay null.
    std::array<eng::Sprite*, kParts> outlines{};
    for (int k = 0; k < kWanted; ++k) {
        const int n = m_order[static_cast<size_t>(k)];
        eng::Sprite* slot = createSprite(m_board, numberedName("BoatRepairPopupItem%d.png", n),
                                         s.scaled(kSlotPlaces[static_cast<size_t>(k)]), s.sx, s.sy, 0);
        slot->setTag(n);
        slot->setOpacity(kFaded);
        m_slots[static_cast<size_t>(k)] = slot;
        outlines[static_cast<size_t>(n - 1)] = slot;
    }
    // The parts nobody wants have no slot: they are carried about and never fit.
    m_fit = SnapFit(kFitNumbers);
    // Adding the parts in the order of m_parts keeps the two sets of indices equal, which the
    // touch handlers rely on when they turn an index into a part or a picture number.
    for (size_t i = 0; i < m_parts.size(); ++i) m_fit.add(m_parts[i], outlines[i]);
}

// The order replays from the seed the run was given: a plain shuffle over `rand`, then a second
// pass that swaps each place with one drawn from the rest.
void BoatRepairMatchingPair::generate_random() {
    m_order.clear();
    for (int n = 1; n <= kParts; ++n) m_order.push_back(n);
    // Each pass draws seven numbers, fourteen in all. Adding, dropping or moving a draw would give
    // another order for the same seed.
    for (size_t i = m_order.size() - 1; i > 0; --i) {
        const size_t j = static_cast<size_t>(eng::rand()) % (i + 1);
        std::swap(m_order[i], m_order[j]);
    }
    for (size_t p = 0; p + 1 < m_order.size(); ++p) {
        // p stops one short of the end, so d runs from 8 down to 2 and the modulo never divides by
        // zero. A draw of 0 leaves the place as it is.
        const size_t d = m_order.size() - p;
        const size_t i = static_cast<size_t>(eng::rand()) % d;
        if (i != 0) std::swap(m_order[p], m_order[p + i]);
    }
    for (int n : m_order) eng::logf("random_no %d", n);
}

// Homes and slots are in the board's space, while touches arrive in this layer's, which is
// squeezed to 0.8 in x; going through world space takes both scales into account.
eng::Vec2 BoatRepairMatchingPair::onBoard(Vec2 p) const {
    return m_board->convertToNodeSpace(convertToWorldSpace(p));
}

// --- touches ---------------------------------------------------------------------------------

bool BoatRepairMatchingPair::onTouchBegan(Vec2 p) {
    // After the third part the scene stays up for another 2 s; this keeps parts from being picked
    // up meanwhile.
    if (m_done) return true;
    const int i = m_fit.pick(onBoard(p));
    if (i < 0) return true;
    eng::Sprite* part = m_parts[static_cast<size_t>(i)];
    m_hints->HideHand();
    m_panel->Hide_Panal();
    play("tapbutton.mp3");
    part->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.2f, 1)}));
    part->setTexture(numberedName("BoatRepairPopupUseItem%d.png", i + 1));
    return true;
}

void BoatRepairMatchingPair::onTouchMoved(Vec2 p) {
    if (m_fit.carried() < 0) return;
    m_fit.carry(onBoard(p));
    const int met = m_fit.firstMet();
    if (met < 0) return;
    // Every closeness to a slot is written down, the right one or not.
    eng::logf("%d", m_parts[static_cast<size_t>(m_fit.carried())]->getTag());
    eng::logf("%d", m_fit.outline(met)->getTag());
    // A slot is stored under its own part's index, so equal indices mean the right slot. Part 5
    // near the slot of part 2 compares 4 with 1: both tags are logged and the part stays in hand.
    if (met == m_fit.carried()) placeCarried();
}

// The carried sprite never settles in the slot. It is parked away from the board's places, and the
// slot stands in for it by turning opaque and taking the part's in-use picture.
void BoatRepairMatchingPair::placeCarried() {
    const int i = m_fit.place();
    eng::Sprite* part = m_parts[static_cast<size_t>(i)];
    auto* slot = static_cast<eng::Sprite*>(m_fit.outline(i));
    play("put sound.mp3");
    part->setPosition(kParkedPosition);
    part->setTag(kDone);
    slot->setOpacity(255);
    slot->setTexture(numberedName("BoatRepairPopupUseItem%d.png", i + 1));
    // Both hops have no displacement, one up by 10 and one down by 10, so the slot ends exactly
    // where it began, 0.8 s after the start.
    slot->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.2f, 1),
                                           eng::JumpBy::create(0.2f, {0, 0}, 10, 1),
                                           eng::JumpBy::create(0.2f, {0, 0}, -10, 1)}));
    ++m_placed;
    m_panel->Particle1(slot->getPosition(), kBurstDelay, false, how_many_coin);
    if (m_placed < kWanted) return;
    m_placed = 0;
    m_done = true;
    // This also covers the five parts that had no slot, so no part keeps its number as a tag once
    // the puzzle is over.
    for (eng::Sprite* each : m_parts) each->setTag(kDone);
    // The 2 s leave room for the slot's 0.8 s bounce and for the burst, which starts after 0.3 s.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPopAfter), eng::CallFunc::create([this] { popOwnScene(); })}));
}

void BoatRepairMatchingPair::onTouchEnded(Vec2) {
    // The panel comes back even when nothing was in hand, so a part placed in mid-drag doesn't
    // leave it hidden.
    m_panel->Show_Panal();
    const int i = m_fit.carried();
    if (i < 0) return;
    // Undoes the in-use picture set in onTouchBegan, so a part that found no slot lies at home
    // looking as before.
    m_parts[static_cast<size_t>(i)]->setTexture(numberedName("BoatRepairPopupItem%d.png", i + 1));
    m_fit.sendHome();
}

void BoatRepairMatchingPair::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) guardedPanelBackKey(m_panel, m_background);
}

void BoatRepairMatchingPair::EnabledKeyBack() {
    KeyBackOn();
}
