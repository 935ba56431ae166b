/*
 * Drives two jobs for a derived scene: carrying rubbish to a bin and rubbing dirt away with two
 * tools. setUpCleaning() must come first, then buildDirt() before buildTools(), because the tools
 * are handed the sprites that buildDirt() stores in m_families. Touches then pass through
 * takeToolOrRubbish(), moveInHand() and dropInHand(), with a tool taking precedence over a piece.
 * Progress flows back through binCarried() and the tool callbacks, which pay coins, refresh the
 * hint and call the scene's hooks; m_rubbishDone switches the hint from rubbish to dirt.
 */
#include "scenes/pool/PoolCleaning.h"

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

constexpr Vec2 kBinAt{936, 107};
constexpr Vec2 kDropStrip{899, 150};  // lower-left corner; its size is raw
constexpr eng::Size kDropStripSize{50, 20};
constexpr Vec2 kRubbishHintTo{930, 167};
constexpr int kBinnedZ = 4;
constexpr const char* kBinnedSound = "seed put in aquarium.mp3";

constexpr BinCountdown::Numbers kBinNumbers = {
    .carryOffset = {0, 50},
    .carryScaled = false,
    .carriedZ = 100,
    .homeZ = 1,
    .homeTime = 0,
    .binnedTag = SidePanelTools::kDoneTag,
    .slideOutTime = 1.5f,
    .slideOutBy = Vec2{800, 0},
};
constexpr float kBinLeavesAfter = 1.5f;
// The piece jumps from where it was carried to just above the bin's centre; its two full turns and
// its shrinking take 0.7 s, 0.1 s less than the jump.
constexpr BinCountdown::JumpLanding kLanding = {.end = {935, 120},
                                                .time = 0.8f,
                                                .height = 80,
                                                .jumps = 1,
                                                .turn = 720,
                                                .turnTime = 0.7f,
                                                .shrinkTime = 0.7f,
                                                .fromWhereItIs = true};

// The rows stand in the order of Tool, sponge then brush, because the enum's values serve as the
// tool indices in buildTools().
constexpr std::array<SidePanelTools::Tool, 2> kToolRows = {{
    {.button = {96, 493},
     .probeOffset = {0, -90},
     .clip = {"sponge.mp3", 2},
     .wiggles = true,
     .buttonImage = "KC_Water_cleaner.png",
     .spriteImage = "KC_Water_cleaner.png",
     .buttonScale = 0.8f},
    {.button = {97, 208},
     .spriteOffset = {0, 50},
     .probeOffset = {0, 60},
     .clip = {"Web_Clean.mp3", 0.43f},
     .wiggles = true,
     .stopsAllSounds = true,
     .buttonImage = "Grc_PanelTool3.png",
     .spriteImage = "Grc_UsedTool3.png",
     .hitFromCentre = {10, 10}},
}};
constexpr SidePanelTools::Numbers kToolNumbers = {.side = SidePanelTools::Side::Left,
                                                  .panelPicture = "Rv_LeftPanel.png",
                                                  .panelAt = {93, 345},
                                                  .buttonPicture = "Grc_PanelTool%d.png",
                                                  .toolPicture = "Grc_UsedTool%d.png",
                                                  .panelZ = 100,
                                                  .toolZ = 20,
                                                  .rubStep = 5,
                                                  .snapAt = 10,
                                                  .probeScale = {1.2f, 2},
                                                  .probeZ = 100,
                                                  .waitingAt = Vec2{-1500, 0}};

constexpr float kHintDelay = 0.2f, kHintScale = 0.5f;
// Half the stroke the hint hand makes across a dirt: a stain at x 200 is shown from 170 to 230.
// These are raw units, added to a position that is already scaled.
constexpr float kStainSwing = 30, kWebSwing = 10;
constexpr int kDirtHintRotation = -25;

}  // namespace

// Also replaces m_rubbish, so pieces or a bin added earlier would be lost. Only a view of the
// hints is kept: the scene's array must stay alive as long as hints are used.
void PoolCleaning::setUpCleaning(const Numbers& numbers, setting_panel* panel,
                                 std::span<Hand_Indication* const> hints) {
    m_numbers = numbers;
    m_panel = panel;
    m_hints = hints;
    m_rubbish = BinCountdown(kBinNumbers);
}

std::vector<eng::Sprite*> PoolCleaning::buildFamily(const Family& family) {
    const ViewScales s = ViewScales::current();
    std::vector<eng::Sprite*> sprites;
    for (size_t k = 0; k < family.places.size(); ++k) {
        // A given list of pictures wins over the pattern and must then be at least as long as the
        // places. With a pattern, numbers start at 1: the place at index 0 takes picture 1.
        const std::string name = family.pictures.empty()
                                     ? numberedName(family.pattern, static_cast<int>(k) + 1)
                                     : std::string(family.pictures[k]);
        sprites.push_back(createSprite(this, name, s.scaled(family.places[k]), s.sx, s.sy, family.z));
    }
    return sprites;
}

void PoolCleaning::buildDirt() {
    m_families[kSponge] = buildFamily(m_numbers.stains);
    m_families[kBrush] = buildFamily(m_numbers.webs);
}

void PoolCleaning::buildRubbishAndBin() {
    // The pieces go in first, since the bin is built with objectCount() as its starting number.
    for (eng::Sprite* piece : buildFamily(m_numbers.rubbish)) m_rubbish.addObject(piece);
    BinCountdown::Bin bin = BinCountdown::buildStandardBin(this, kBinAt, 1, m_numbers.binZ,
                                                           m_rubbish.objectCount(), {}, m_numbers.binZ);
    bin.dropArea = targetSquare(kDropStrip, kDropStripSize);
    m_rubbish.addBin(bin);
}

void PoolCleaning::buildTools() {
    m_tools.build(
        this, m_panel, kToolNumbers, kToolRows,
        {.taken = [this](int) { checkIndication(); },
         .vanished = [this](int tool, int dirt) { dirtCleared(tool, dirt); },
         .finished =
             [this](int tool) {
                 hint(tool == kSponge ? kSpongeHint : kBrushHint)->HideHand();
                 toolDone(tool);
             },
         .putDown = [this](int tool) { hint(tool == kSponge ? kSpongeHint : kBrushHint)->HideHand(); }});
    m_tools.addFamily(kSponge, m_families[kSponge]);
    m_tools.addFamily(kBrush, m_families[kBrush]);
    m_tools.makeProbeAndFountain();
}

// --- touches ---------------------------------------------------------------------------------

bool PoolCleaning::takeToolOrRubbish(Vec2 p) {
    // Where a tool and a piece overlap, the tool is taken and pick() is not called, so just one of
    // them is in hand.
    if (m_tools.take(p)) return true;
    if (m_rubbish.pick(p) < 0) return false;
    Tap_Sound();
    hint(kRubbishHint)->HideHand();
    return true;
}

void PoolCleaning::moveInHand(Vec2 p) {
    if (m_tools.isHeld()) {
        m_tools.move(p);
        return;
    }
    if (m_rubbish.carried() < 0) return;
    m_panel->Hide_Panal();
    m_rubbish.carry(p);
    if (m_rubbish.isOverBin()) binCarried();
}

void PoolCleaning::binCarried() {
    const int i = m_rubbish.bin();
    eng::Node* piece = m_rubbish.object(i);
    eng::AudioEngine::getInstance()->playEffect(kBinnedSound);
    piece->setLocalZOrder(kBinnedZ);
    m_rubbish.jumpIn(i, kLanding);
    m_panel->Particle1(piece->getPosition(), 0, false, how_many_coin);
    hint(kRubbishHint)->HideHand();
    // After the last piece this shows nothing: firstLeft() is negative and m_rubbishDone is still
    // false, so the dirt hint waits until the scene or a later tool pick calls checkIndication().
    checkIndication();
    m_panel->Show_Panal();
    praiseOnCoinFlip();
    if (m_rubbish.counted() < m_rubbish.objectCount()) return;
    // Set before rubbishDone(), so a hook that asks isRubbishDone() or calls checkIndication()
    // already sees the tools' stage.
    m_rubbishDone = true;
    hint(kRubbishHint)->HideHand();
    // The bin leaves 1.5 s from now, well after the last piece's 0.8 s jump has ended.
    m_rubbish.slideOut(kBinLeavesAfter);
    rubbishDone();
}

void PoolCleaning::dropInHand() {
    // Called whether or not a tool is held; the rest then handles a carried piece. A piece binned
    // during the move has already brought the panel back in binCarried().
    m_tools.release();
    if (m_rubbish.carried() < 0) return;
    m_panel->Show_Panal();
    m_rubbish.sendHome();
    checkIndication();
}

// --- rewards and hints -----------------------------------------------------------------------

void PoolCleaning::dirtCleared(int tool, int dirt) {
    eng::Node* d = m_tools.family(tool).dirt(dirt);
    // The old hand is hidden first, since checkIndication() starts no dirt hint when this was the
    // family's last dirt.
    hint(tool == kSponge ? kSpongeHint : kBrushHint)->HideHand();
    checkIndication();
    m_panel->Particle1(d->getPosition(), 0, false, how_many_coin);
    praiseOnCoinFlip();
}

void PoolCleaning::praiseOnCoinFlip() {
    if (eng::arc4random() & 1u) appriciation();
}

void PoolCleaning::checkIndication() {
    if (!m_rubbishDone) {
        const int i = m_rubbish.firstLeft();
        if (i >= 0)
            hint(kRubbishHint)
                ->OneWayMove(m_rubbish.home(i), ViewScales::current().scaled(kRubbishHintTo),
                             m_numbers.rubbishHintRotation, kHintDelay, kHintScale, -1);
        return;
    }
    const int tool = m_tools.current();
    eng::Node* dirt = m_tools.firstDirtLeft(tool);
    if (!dirt) return;
    const Vec2 at = dirt->getPosition();
    if (tool == kSponge) {
        hint(kSpongeHint)->HideHand();
        hint(kSpongeHint)
            ->OneWayMove(at - Vec2(kStainSwing, 0), at + Vec2(kStainSwing, 0), kDirtHintRotation, kHintDelay,
                         kHintScale, -1);
    } else {
        hint(kBrushHint)->HideHand();
        hint(kBrushHint)
            ->OneWayMove(at + Vec2(0, kWebSwing), at - Vec2(0, kWebSwing), kDirtHintRotation, kHintDelay,
                         kHintScale, -1);
    }
}

void PoolCleaning::resetSFX() {
    m_tools.resetSFX();
}
