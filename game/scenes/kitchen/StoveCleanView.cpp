/*
 * Sets up the stove close-up on KitchenCloseUp, with garbage to bin and stains to rub off. init
 * hands the base its numbers, buildStove creates the pictures and fills the inherited m_bin and
 * m_tools, and then the bin is sent for and the first hint shown. After that only two steps are
 * decided here: how a piece lands in the bin, and how the scene ends once the tools are finished.
 */
#include "scenes/kitchen/StoveCleanView.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "scenes/kitchen/SpongeAndSpray.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"

setting_panel* setting_Stove = nullptr;
Hand_Indication* hand_Stove = nullptr;

namespace {

using eng::Vec2;

constexpr std::array<Vec2, 6> kSpongeStains = {
    {{339, 193}, {498, 375}, {0, 215}, {522, 658}, {826, 654}, {216, 663}}};
static_assert(kSpongeStains.size() == 6);
constexpr std::array<Vec2, 7> kSprayStains = {
    {{234, 430}, {527, 375}, {881, 269}, {727, 75}, {126, 75}, {203, 216}, {665, 295}}};
static_assert(kSprayStains.size() == 7);
// The first place is also where the opening hint starts, and its piece is the one
// buildGarbageAndBin raises to z 1.
constexpr std::array<Vec2, 5> kGarbage = {{{92, 251}, {656, 556}, {404, 529}, {23, 564}, {510, 138}}};
static_assert(kGarbage.size() == 5);

constexpr SpongeAndSpray::Places kToolPlaces = {
    .spongeHome = {960, 646}, .sprayHome = {960, 525}, .sprayProbe = {0, 80}, .probeScale = 1};

constexpr KitchenCloseUp::Numbers kCloseUp = {.countsInFinger = true, .burstDelay = 0.1f, .hintScale = 0.3f};
constexpr BinCountdown::Numbers kBinNumbers = {
    .carryOffset = {0, 60},
    .carryScaled = false,
    .onPick = BinCountdown::OnPick::ToFinger,
    .carriedZ = 20,
    .homeZ = 1,
    .homeTime = 0,
    .binnedTag = 10,
    .binIn = {946, 94},
    .binOut = {1500, 94},
};
// The jump ends 20 units below its start, from y 115 to 95, about the height of the bin's own
// place, y 94.
constexpr BinCountdown::JumpLanding kLanding = {.start = {946, 115}, .end = {946, 95}};
constexpr Vec2 kBinWaiting{1500, 94};
constexpr float kBinScale = 0.7f;
constexpr float kBinInAfter = 1.5f;
constexpr float kPopAfter = 1.5f;

}  // namespace

eng::Ptr<eng::Scene> StoveCleanView::createScene() {
    return sceneWith(new StoveCleanView());
}

bool StoveCleanView::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    setUpCloseUp(kCloseUp, kBinNumbers, {&setting_Stove, &hand_Stove, {215, 724}, {350, 724}},
                 SpongeAndSpray::kNumbers, SpongeAndSpray::kScrub);
    buildStove();

    // Comes after buildStove, which is where the bin is added to m_bin.
    m_bin.slideIn(kBinInAfter);
    ViewScales s = ViewScales::current();
    m_hint->OneWayMove(s.scaled(kGarbage[0]), s.scaled(kBinNumbers.binIn), 0, 1.8f, 0.3f, -1);
    finishSetUp();
    return true;
}

// At z 0 the order of creation is the order of drawing: background, sponge stains, clean stove
// over them, then the spray stains on top. Creating the clean stove earlier would leave all the
// sponge stains in view from the start.
void StoveCleanView::buildStove() {
    ViewScales s = ViewScales::current();
    const Vec2 centre(windowCentre());
    m_background = createSprite(this, "UP_StoveBG.png", centre, s.sx, s.sy, 0);
    std::vector<eng::Sprite*> sponge =
        createNumberedSprites(this, "UP_Stove_SpongeDirt%d.png", kSpongeStains, s.sx, s.sy, 0);
    sponge[1]->setLocalZOrder(1);  // the only sponge stain drawn above the clean stove
    createSprite(this, "UP_StoveClean.png", centre, s.sx, s.sy, 0);
    std::vector<eng::Sprite*> spray =
        createNumberedSprites(this, "UP_Stove_Dirt%d.png", kSprayStains, s.sx, s.sy, 0);

    SpongeAndSpray tools(kToolPlaces);
    tools.buildButtons(this);
    buildGarbageAndBin();
    tools.buildInHand(this, m_tools);
    tools.handOver(m_tools, sponge, spray);
}

void StoveCleanView::buildGarbageAndBin() {
    ViewScales s = ViewScales::current();
    std::vector<eng::Sprite*> garbage =
        createNumberedSprites(this, "UP_Stove_Garbage%d.png", kGarbage, s.sx, s.sy, 0);
    garbage[0]->setLocalZOrder(1);
    // The bin's count is taken from the garbage itself, so a piece added to kGarbage is counted
    // without a change here.
    m_bin.addBin(
        BinCountdown::buildStandardBin(this, kBinWaiting, kBinScale, 21, static_cast<int>(garbage.size())));
    for (eng::Sprite* piece : garbage) m_bin.addObject(piece);
}

void StoveCleanView::land(int piece) {
    m_bin.jumpIn(piece, kLanding);
}

void StoveCleanView::allToolsFinished() {
    // Set at once and not after the wait, so the flag already holds when the scene pops kPopAfter
    // seconds later.
    isStoveViewDone = true;
    m_hint->HideHand();
    m_background->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPopAfter), eng::CallFunc::create([this] { popOwnScene(); })}));
}
