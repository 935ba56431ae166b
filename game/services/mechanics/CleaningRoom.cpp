/*
 * Runs a room that is cleaned in two ways: rubbish is carried to a bin, and five tools each rub
 * away one family of dirt. A touch passes through a take method, moveInHand and dropInHand, which
 * share m_inHand and m_toolNumber (0 for rubbish, 1 to 5 for a tool). Moving a tool rubs the
 * family of the same index, and that family's handlers hide arrows, give coins and finally retire
 * the tool through familyFinished. setUpCleaning must come before the build methods, because it
 * replaces the bin, the tool column and the dirt they fill.
 */
#include "services/mechanics/CleaningRoom.h"

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// The five tools are the same in every room that has them, but for their pictures.
struct ToolRow {
    Vec2 home;  // the button's place, design units
    Vec2 anchor;
    float rockStep;  // seconds a rocking step takes; 0: the sprite does not rock
    const char* particle;
    Vec2 particleAt;   // in the sprite, raw
    const char* loop;  // played looping while the tool is in hand
    ToolColumn::Grip grip;
};
// clang-format off
constexpr std::array<ToolRow, CleaningRoom::kFamilies> kTools = {{
    // home      anchor       rock  particle          at          loop                           grip
    {{960, 646}, {0.5f, 0},    0,    "fountain.plist", {60, 128},  "Mouth Spray.mp3",             {{}, {-20, 100}, false}},
    {{960, 525}, {0.5f, 0},    0,    "fountain.plist", {97, 153},  "Mouth Spray.mp3",             {{}, {-30, 110}, false}},
    {{960, 403}, {0.2f, 0},    0.1f, nullptr,          {},         "Web_Clean.mp3",               {{}, {}, true}},
    {{960, 282}, {0.7f, 0.6f}, 0.2f, nullptr,          {},         "living_room_brush_sweep.mp3", {{}, {-20, -200}, false}},
    {{960, 159}, {0.3f, 0.6f}, 0,    nullptr,          {},         nullptr,                       {{}, {20, -160}, false}},
}};
// clang-format on
static_assert(kTools.size() == 5);

constexpr ToolColumn::Numbers kColumnNumbers = {.waitingX = 1200,
                                                .outX = 1500,
                                                .slideTime = 0.2f,
                                                .dimmed = 180,
                                                .putBack = ToolColumn::PutBack::FlyBack};
// A room without tool 1 keeps its button (and icon) this far off to the right.
constexpr float kNoToolX = 960000, kNoIconX = 460000;
constexpr float kProbeScale = 1.8f;
constexpr int kProbeZ = -55;
constexpr int kToolSpriteZ = 10;

constexpr SoundWindow::Numbers kWaterSound = {"WaterClean.mp3", 3.39f, false};
constexpr const char* kEntrySound = "entry_Sound.mp3";

// Tool n's pass over its family, by the rooms' names.
using Check = void (CleaningRoom::*)();
// The order must match kTools and m_dirt, since moveInHand indexes with m_toolNumber - 1: tool
// number 5 runs entry 4, Water_Check.
constexpr std::array<Check, CleaningRoom::kFamilies> kChecks = {
    &CleaningRoom::Green_Check, &CleaningRoom::WallDurt_Check, &CleaningRoom::Web_Check,
    &CleaningRoom::Floor_Check, &CleaningRoom::Water_Check,
};

// The rubbish hint: from piece 1 to the bin, for good.
constexpr int kLeadRotation = -30;
constexpr float kLeadDelay = 1;
constexpr float kHintScale = 0.5f;

}  // namespace

void CleaningRoom::setUpCleaning(const Numbers& numbers, setting_panel* panel,
                                 std::span<Hand_Indication* const> hints) {
    m_numbers = numbers;
    m_panel = panel;
    m_hints = hints;
    // Too few layers is only logged. The rubbed handler and takeTool both test the dirt's number
    // against m_hints, so with 7 dirts and 5 layers, dirts 5 and 6 go without an arrow.
    for (const Dirt& family : numbers.dirt)
        if (family.places.size() > hints.size())
            eng::logf("%s:%d: %s has more dirts than hint layers; the rest get no arrow", __FILE__, __LINE__,
                      family.picture);
    m_bin = BinCountdown(numbers.bin);
    m_tools = ToolColumn(kColumnNumbers);
    // Set after the assignment above, which would otherwise throw the handler away with the old
    // column; the dirt handlers further down follow their own assignment for the same reason.
    m_tools.setCameHome([this] { toolsCameHome(); });
    for (RubOut& dirt : m_dirt) dirt = RubOut(numbers.rubOut);
    m_waterSound = SoundWindow(this, kWaterSound);
    for (int f = 0; f < kFamilies; ++f) {
        RubOut::Handlers handlers;
        handlers.rubbed = [this](int d) {
            // The parameter named hints hides the method of that name in here, hence the this->.
            if (d < static_cast<int>(m_hints.size())) this->hints(d)->HideArrow();
        };
        // f is captured by value, so each family's handler keeps its own index after the loop
        // ends.
        handlers.vanished = [this, f](int d) {
            BridgeClass::Appriciation();
            m_panel->Particle1(m_dirt[static_cast<size_t>(f)].dirt(d)->getPosition(), 0, false,
                               how_many_coin);
        };
        handlers.finished = [this] { familyFinished(); };
        m_dirt[static_cast<size_t>(f)].setHandlers(std::move(handlers));
    }
}

void CleaningRoom::buildDirt(std::span<const Family> families) {
    if (families.empty()) families = m_numbers.dirtOrder;
    ViewScales s = ViewScales::current();
    // The longest family sets the number of rounds, whether or not it is among the families asked
    // for; shorter ones just drop out early.
    size_t most = 0;
    for (const Dirt& d : m_numbers.dirt) most = std::max(most, d.places.size());
    // Dirt is added in rounds, not family by family: places of 2 and 3 give A0, B0, A1, B1, B2.
    // Within a family the dirts still arrive in order of their places, so dirt n stands at place
    // n.
    for (size_t n = 0; n < most; ++n) {
        for (Family f : families) {
            const Dirt& family = m_numbers.dirt[f];
            if (n >= family.places.size()) continue;
            // Numbered pictures start at 1 while n starts at 0. A family with its own picture list
            // needs an entry for each place, as the list is indexed without a check.
            const std::string picture = family.pictures.empty()
                                            ? numberedName(family.picture, static_cast<int>(n) + 1)
                                            : std::string(family.pictures[n]);
            m_dirt[f].add(createSprite(this, picture, s.scaled(family.places[n]), s.sx, s.sy, family.z));
        }
    }
}

void CleaningRoom::buildRubbish() {
    ViewScales s = ViewScales::current();
    const std::span<const eng::Vec2> homes = m_numbers.rubbishHomes;
    if (!m_numbers.rubbishPictures.empty()) {
        // The shorter list ends the loop: 6 homes with 4 pictures make 4 pieces.
        for (size_t i = 0; i < homes.size() && i < m_numbers.rubbishPictures.size(); ++i)
            m_bin.addObject(createSprite(this, m_numbers.rubbishPictures[i], s.scaled(homes[i]), s.sx, s.sy,
                                         m_numbers.rubbishZ));
        return;
    }
    for (eng::Sprite* piece :
         createNumberedSprites(this, m_numbers.rubbish, homes, s.sx, s.sy, m_numbers.rubbishZ))
        m_bin.addObject(piece);
}

void CleaningRoom::buildBin() {
    const int count = static_cast<int>(m_numbers.rubbishHomes.size());
    if (const auto& standing = m_numbers.standingBin) {
        BinCountdown::Bin bin = BinCountdown::buildStandardBin(this, standing->at, 1, standing->z, count,
                                                               m_numbers.binPictures, standing->z);
        // A standing bin gets its own drop area from the room's numbers, replacing the one it was
        // built with.
        bin.dropArea = targetSquare(standing->dropCorner, standing->dropSize);
        m_bin.addBin(bin);
        return;
    }
    m_bin.addBin(
        BinCountdown::buildStandardBin(this, m_numbers.binWaiting, 1, 2, count, m_numbers.binPictures));
}

void CleaningRoom::buildTools() {
    ViewScales s = ViewScales::current();
    for (int n = 1; n <= kFamilies; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        const ToolRow& row = kTools[i];
        const ToolPictures& pictures = m_numbers.toolPictures;
        // A room without the first tool still adds an entry at index 0, far off to the right and
        // without a sprite. Leaving it out would shift the other tools down by one, and each would
        // then rub the wrong family.
        if (n == 1 && m_numbers.withoutFirstTool) {
            const Vec2 home{kNoToolX, row.home.y};
            eng::Sprite* button =
                createSprite(this, pictures.button, s.scaled(home), s.sx, s.sy, m_numbers.toolButtonZ);
            eng::Sprite* icon =
                createSprite(button, numberedName(pictures.icon, n), {kNoIconX, pictures.iconPlaces[i].y},
                             pictures.iconScale, pictures.iconScale, 0);
            m_tools.add({.button = button, .icon = icon, .home = home, .standsIn = true});
            continue;
        }
        eng::Sprite* button =
            createSprite(this, pictures.button, s.scaled(row.home), s.sx, s.sy, m_numbers.toolButtonZ);
        // The icon is a child of the button, so its place and scale are given in the button's own
        // space and take no view scale here.
        eng::Sprite* icon = createSprite(button, numberedName(pictures.icon, n), pictures.iconPlaces[i],
                                         pictures.iconScale, pictures.iconScale, 0);
        eng::Sprite* sprite =
            createSprite(this, pictures.inHand[i], kParkedPosition, s.sx, s.sy, kToolSpriteZ);
        sprite->setAnchorPoint(row.anchor);
        // One full swing is four steps, so a step of 0.1 repeats every 0.4 seconds. It runs from
        // here on, also while the sprite is parked.
        if (row.rockStep > 0) {
            const float t = row.rockStep;
            sprite->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::RotateTo::create(t, -5), eng::RotateTo::create(t, 0),
                                       eng::RotateTo::create(t, 5), eng::RotateTo::create(t, 0)})));
        }
        eng::ParticleSystem* particle =
            row.particle ? createStoppedParticles(sprite, row.particle, row.particleAt, s.sx, s.sy, 1)
                         : nullptr;
        m_tools.add({button, icon, row.home, sprite, row.grip, particle});
    }
    m_tools.makeProbe(this, kProbeScale * s.sx, kProbeScale * s.sy * ScaleXY, kProbeZ);
}

void CleaningRoom::binComesIn() {
    m_bin.slideIn(0);
    ToolEntry();
    // A room without rubbish still gets its bin and the entry sound, but there is no first home
    // for the hint to start from.
    if (m_numbers.rubbishHomes.empty()) return;
    ViewScales s = ViewScales::current();
    hints(0)->OneWayMove(s.scaled(m_numbers.rubbishHomes[0]), s.scaled(m_numbers.bin.binIn), kLeadRotation,
                         kLeadDelay, kHintScale, -1);
}

// --- touches ---------------------------------------------------------------------------------

bool CleaningRoom::takeRubbishOrTool(Vec2 p) {
    // Rubbish is tried first, so a piece lying over a tool's button wins the touch.
    return takeRubbish(p) || takeToolAt(p);
}

bool CleaningRoom::takeRubbish(Vec2 p) {
    if (m_inHand) return false;
    if (m_bin.pick(p) >= 0) {
        Tap_Sound();
        hints(m_numbers.rubbishHint)->HideHand();
        m_inHand = true;
        // Zero marks rubbish; takeTool stores the tool's index plus one, so the two cannot be
        // confused.
        m_toolNumber = 0;
        // The arrow to the bin shows only while nothing has been counted yet, and not for a
        // standing bin.
        if (m_bin.counted() == 0 && !m_numbers.standingBin)
            hints(0)->ArrowHint(ViewScales::current().scaled(m_numbers.binArrow), 30, 0, kHintScale, -1);
        return true;
    }
    return false;
}

bool CleaningRoom::takeToolAt(Vec2 p) {
    if (m_inHand) return false;
    const int tool = m_tools.toolAt(p);
    if (tool < 0) return false;
    takeTool(tool, p);
    return true;
}

// Gives up a held piece without sending it home, and without the sound, panel and hint steps of an
// ordinary drop. A held tool is left alone.
void CleaningRoom::leaveRubbishWhereItIs() {
    if (!m_inHand || m_toolNumber != 0) return;
    m_bin.letGo();
    m_inHand = false;
}

void CleaningRoom::toolsComeIn() {
    m_tools.enter(m_numbers.toolsEnterAfter, m_numbers.toolsEnterGap, [this] { ToolEntry(); });
}

void CleaningRoom::takeTool(int tool, Vec2 p) {
    const ToolRow& row = kTools[static_cast<size_t>(tool)];
    Tap_Sound();
    if (m_numbers.hidesPanelWhileHeld) m_panel->Hide_Panal();
    m_tools.take(tool, p);
    m_toolNumber = tool + 1;
    m_inHand = true;
    const RubOut& family = m_dirt[static_cast<size_t>(tool)];
    const int rotation = m_numbers.dirt[static_cast<size_t>(tool)].hintRotation;
    const int arrowed = m_numbers.dirt[static_cast<size_t>(tool)].arrows;
    // A negative number means an arrow for each dirt, otherwise it is a ceiling. With 8 dirts and
    // 5 hint layers, 3 gives 3 arrows, while -1 gives 8, which the loop then cuts to 5. Dirts no
    // longer showing are passed over, so fewer may appear.
    const int arrows = arrowed < 0 ? family.size() : std::min(arrowed, family.size());
    for (int d = 0; d < arrows && d < static_cast<int>(m_hints.size()); ++d)
        if (family.isShowing(d))
            hints(d)->ArrowHint(family.dirt(d)->getPosition(), rotation, 0, kHintScale, -1);
    // The loop lasts until letGoSteps or familyFinished stops the effects. The last tool has none
    // here, as its sound comes from moveInHand.
    if (row.loop) eng::AudioEngine::getInstance()->playEffect(row.loop, true);
}

void CleaningRoom::moveInHand(Vec2 p) {
    if (!m_inHand) return;
    if (m_toolNumber == 0) {
        m_bin.carry(p);
        // A standing bin swallows the piece as soon as it is carried over it; other bins wait for
        // the finger to lift.
        if (m_numbers.standingBin && m_bin.isOverBin()) countOnTheMove();
        return;
    }
    // The tool must move before the check, which rubs at the tool's tip. The check can also finish
    // the family, and then m_inHand is already false when it returns.
    m_tools.follow(p);
    (this->*kChecks[static_cast<size_t>(m_toolNumber - 1)])();
    if (m_toolNumber == kPuddles + 1) m_waterSound.play();  // touching a puddle or not
}

bool CleaningRoom::dropInHand() {
    // Stopped even when the hand is empty: if the last puddle went during a move, m_inHand was
    // cleared but moveInHand still went on to play the water sound.
    m_waterSound.stop();
    if (!m_inHand) return false;
    m_inHand = false;
    // A piece that reached a standing bin was counted during the move and left the hand, so one
    // still held here has missed and goes home.
    if (m_toolNumber == 0 && m_numbers.standingBin) {
        m_bin.sendHome();
        return true;
    }
    // Comes before the drop itself, because it stops the effects and would cut off a sound that
    // the landing starts.
    letGoSteps();
    if (m_toolNumber == 0)
        dropRubbish();
    else
        m_tools.putDown();
    return true;
}

void CleaningRoom::letGoSteps() {
    eng::AudioEngine::getInstance()->stopAllEffects();
    m_panel->Show_Panal();
    pauseTouchesFor(0.2f);
    // Clears the arrows of each layer, whether they pointed at dirt or at the bin.
    for (Hand_Indication* hint : m_hints) hint->HideArrow();
}

void CleaningRoom::dropRubbish() {
    if (!m_bin.isOverBin()) {
        m_bin.sendHome();
        return;
    }
    if (m_numbers.praiseAtDrop) BridgeClass::Appriciation();
    m_bin.landInside(m_bin.bin(), m_numbers.landing);
    m_panel->Particle1(ViewScales::current().scaled(m_numbers.binBurst), m_numbers.binBurstDelay, false,
                       how_many_coin);
    // Asked after bin() has taken the held piece out of the count; asked earlier, the piece just
    // dropped would still be among those left.
    const bool last = m_bin.firstLeft() < 0;
    if (last) {
        m_bin.slideOut(m_numbers.binOutAfter);
        if (m_numbers.toolsEnterWithLastRubbish) toolsComeIn();
    }
    // Here the room is told after the bin and the tools have been set moving, while countOnTheMove
    // tells it before.
    rubbishCounted(last);
}

void CleaningRoom::countOnTheMove() {
    const Numbers::StandingBin& standing = *m_numbers.standingBin;
    // Cleared at once, so the rest of this touch moves nothing and its end makes dropInHand return
    // false.
    m_inHand = false;
    // bin() gives the index of the piece it took, which is needed to reach its node for the layer
    // change and the coins.
    const int piece = m_bin.bin();
    eng::Node* node = m_bin.object(piece);
    eng::AudioEngine::getInstance()->playEffect(standing.sound);
    node->setLocalZOrder(standing.binnedZ);
    m_bin.jumpIn(piece, standing.landing);
    m_panel->Particle1(node->getPosition(), 0, false, how_many_coin);
    hints(m_numbers.rubbishHint)->HideHand();
    const bool last = m_bin.firstLeft() < 0;
    rubbishCounted(last);
    // The lowest random bit decides, so about half of the pieces earn praise.
    if (eng::arc4random() & 1u) appriciation();
    if (!last) return;
    m_bin.slideOut(m_numbers.binOutAfter);
    if (m_numbers.toolsEnterWithLastRubbish) toolsComeIn();
}

// --- named members ---------------------------------------------------------------------------

void CleaningRoom::ToolEntry() {
    eng::AudioEngine::getInstance()->playEffect(kEntrySound, false, 1.0f, 0.0f, 1.0f);
}

void CleaningRoom::Tool_Come() {
    m_tools.comeHome();
}

void CleaningRoom::Tool_Out() {
    m_tools.out();
}

void CleaningRoom::Sound_Allow() {
    m_waterSound.rearm();
}

// Rubs wherever follow last put the tool's tip. The family's handlers run inside this call, so the
// tool may be finished by the time it returns.
void CleaningRoom::rubFamily(Family family) {
    m_dirt[family].rub(m_tools.tip());
}

// This check and the four after it take no argument, so that kChecks can hold them as plain member
// pointers; each one fixes its family.
void CleaningRoom::Green_Check() {
    rubFamily(kGreen);
}

void CleaningRoom::WallDurt_Check() {
    rubFamily(kWall);
}

void CleaningRoom::Web_Check() {
    rubFamily(kWebs);
}

void CleaningRoom::Floor_Check() {
    rubFamily(kFloor);
}

void CleaningRoom::Water_Check() {
    rubFamily(kPuddles);
}

// Runs in the middle of a move, from the family's finished handler. With m_inHand cleared, the
// later dropInHand returns before letGoSteps, so the looping sound is stopped and the panel shown
// again here.
void CleaningRoom::familyFinished() {
    m_tools.finish();
    m_inHand = false;
    eng::AudioEngine::getInstance()->stopAllEffects();
    // Raised before Done_AllTool, so the number already includes this tool when that method runs.
    ++m_toolsFinished;
    Done_AllTool();
    m_panel->Show_Panal();
}
