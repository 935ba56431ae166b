/*
 * Supplies the table of one gym area and plays its repair popup, while the base class runs the
 * cleaning before it and the level's end after it. The popup has two stages: each loose part is
 * dragged onto its outline, and the last fit makes the spark tool grow into view; that tool then
 * welds the points one by one. The base calls pickInPopup(), moveInPopup() and dropInPopup() with
 * mode 1 for a part and mode 2 for the spark tool. Tags on the fitted sprites and outlines record
 * what is done, and when all points are welded the popup closes after a second.
 */
#include "scenes/gym/GymPushupCleanView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

// kTable takes the address of this pointer and a span over the array below, so both must outlive
// the view; as globals they do.
setting_panel* setting_GymPushup = nullptr;
// The base fills entries 1 to 9, so the array may not shrink below 10.
Hand_Indication* hand_PushRunup[15] = {};

namespace {

using eng::Vec2;

// Place i belongs to picture i + 1. The first entry is also special: it gets firstPieceZ, and the
// scene's first hint starts from it.
constexpr std::array<Vec2, 14> kRubbish = {{{709, 457},
                                            {346, 313},
                                            {335, 165},
                                            {704, 523},
                                            {391, 239},
                                            {933, 270},
                                            {837, 492},
                                            {243, 96},
                                            {890, 370},
                                            {454, 137},
                                            {445, 469},
                                            {284, 456},
                                            {509, 324},
                                            {126, 235}}};
constexpr std::array<Vec2, 5> kHands = {{{739, 703}, {236, 681}, {525, 688}, {961, 697}, {77, 705}}};
constexpr std::array<Vec2, 2> kFloor = {{{900, 200}, {271, 321}}};
constexpr std::array<Vec2, 2> kWall = {{{970, 495}, {60, 496}}};
constexpr std::array<Vec2, 3> kDust = {{{86, 186}, {590, 302}, {617, 151}}};
static_assert(kHands.size() + kFloor.size() + kWall.size() + kDust.size() == 12);
// The floor and wall dirt are built interleaved: floor 1, wall 1, floor 2, wall 2.
constexpr std::array<GymCleanView::Dirt, 4> kDirt = {{
    {"UP_GymP_Hand%d.png", kHands, 0},
    {"UP_GymP_FlrDirt%d.png", kFloor, 1},
    {"UP_GymP_WallDirt%d.png", kWall, 1},
    {"UP_GymP_FlrDust%d.png", kDust, 2},
}};
constexpr std::array<Vec2, 4> kIconPlaces = {{{52, 62}, {46, 62}, {54, 60}, {56, 65}}};
using Hint = GymCleanView::Hint;
using Dust = GymCleanView::Dust;
// Row t rubs row t of kDirt, so the two arrays have to be reordered together. Offsets are from the
// finger with y upwards: the first tool's probe lies 80 above the finger, the second's 180 below
// it. The second's dust offset has the same -180, which keeps the cloud level with its probe, 50
// to the left.
constexpr std::array<GymCleanView::Tool, 4> kTools = {{
    {.inHand = "Tv_UseTool1.png",
     .probeOffset = {0, 80},
     .toolOffset = {0, 60},
     .step = 2,
     .sound = {"Web_Clean.mp3", 0.42f, true},
     .dust = Dust::AtProbe,
     .hint = Hint::Hand},
    {.inHand = "Tv_UseTool2.png",
     .probeOffset = {0, -180},
     .toolOffset = {0, -60},
     .step = 3,
     .sound = {"Web_Clean.mp3", 0.42f, true},
     .dust = Dust::AtFinger,
     .dustOffset = {-50, -180},
     .hint = Hint::Hand},
    {.inHand = "Tv_UseTool3.png",
     .probeOffset = {0, 80},
     .toolOffset = {0, 90},
     .step = 3,
     .sound = {"sponge rub.mp3", 1.29f, true},
     .hint = Hint::Hand},
    {.inHand = "Tv_UseTool4.png",
     .probeOffset = {0, -230},
     .toolOffset = {0, -90},
     .step = 2,
     .sound = {"sponge rub.mp3", 1.29f, true},
     .hint = Hint::Hand},
}};

// No shadow picture is given, so the base keeps its list of shadows empty and skips them.
constexpr GymCleanView::Table kTable = {
    .machine = "UP_GymP_Machine.png",
    .machineAt = {513, 330},
    .machineBlinkDy = 100,
    .coinAt = {215, 719},
    .barAt = {350, 719},
    .panelGlobal = &setting_GymPushup,
    .hintGlobals = hand_PushRunup,
    .rubbish = "UP_GymP_Garbage%d.png",
    .rubbishHomes = kRubbish,
    .binBurstDelay = 0.5f,
    .firstPieceZ = 1,
    .icon = "Tv_PanelTool%d.png",
    .iconPlaces = kIconPlaces,
    .iconScale = 0.3f,
    .dirt = kDirt,
    .tools = kTools,
    .probeScale = 1,
};

// The popup.
constexpr std::array<Vec2, GymPushupCleanView::kParts + 1> kItemPlaces = {
    {{}, {929, 620}, {931, 514}, {932, 371}, {930, 206}}};
constexpr Vec2 kSparkToolAt{910, 400};
// Indexed by part number from 1, entry 0 being unused, and shared by the outline and the fitted
// picture, so a fitted part lands exactly on its outline.
constexpr std::array<Vec2, GymPushupCleanView::kParts + 1> kOutlines = {
    {{}, {389, 361}, {406, 260}, {649, 618}, {755, 598}}};
// Counted from 0, unlike the outlines: point i is the weld of part i + 1, so {656, 316} belongs to
// the part outlined at {389, 361}.
constexpr std::array<Vec2, GymPushupCleanView::kParts> kWeldPoints = {
    {{656, 316}, {666, 255}, {641, 587}, {744, 561}}};
constexpr eng::Size kWeldSquare{20, 20};
constexpr int kFittedTag = 10, kWeldedTag = 101;
constexpr int kInHandZ = 20;
// The welding tip lies 40 to the left of the finger and 60 above it, so the finger doesn't cover
// the point.
constexpr Vec2 kSparkProbe{-40, 60};
constexpr float kPartBurstDelay = 0.1f, kWeldBurstDelay = 0.3f;
constexpr float kSparkToolGrows = 0.5f;
constexpr float kGlowTime = 0.2f, kGlowScale = 0.8f;
constexpr float kCloseAfter = 1;
constexpr float kHintDelay = 0.3f, kHintScale = 0.3f;

}  // namespace

eng::Ptr<eng::Scene> GymPushupCleanView::createScene() {
    return sceneWith(new GymPushupCleanView());
}

GymPushupCleanView::GymPushupCleanView() : GymCleanView(kTable) {}

// Builds everything the popup needs up front and hides what comes later; nothing is created during
// play. The spark tool must exist before its glow, which is its child.
void GymPushupCleanView::createLayerRepair() {
    m_popup = makePopupLayer();
    auto add = [this](const std::string& picture, Vec2 at, int z = 0) {
        return addToPopup(m_popup, picture, at, z);
    };
    add("UP_GRV_MachinBroken.png", {432, 337});
    for (int n = 1; n <= kParts; ++n)
        m_items[static_cast<size_t>(n)] =
            add(numberedName("UP_GymP_PanelTool%d.png", n), kItemPlaces[static_cast<size_t>(n)]);
    eng::Sprite* spark = add("UP_GymP_PanelTool5.png", kSparkToolAt);
    // Scale 0 doubles as the sign that the tool isn't available yet: pickInPopup() tests for it,
    // and fitMove() ends it with the last part.
    spark->setScale(0);
    m_items[5] = spark;
    for (int n = 1; n <= kParts; ++n) {
        eng::Sprite* outline =
            add(numberedName("UP_GymP_SdwObj%d.png", n), kOutlines[static_cast<size_t>(n)]);
        outline->setVisible(false);
        m_outlines[static_cast<size_t>(n)] = outline;
        eng::Sprite* fitted = add(numberedName("UP_GymP_Obj%d.png", n), kOutlines[static_cast<size_t>(n)]);
        fitted->setVisible(false);
        m_fitted[static_cast<size_t>(n)] = fitted;
    }
    for (int n = 1; n <= kParts; ++n) {
        // These copies follow the finger in place of the panel item. They start at z 1, above the
        // outlines and fitted pictures at 0, and move to kInHandZ once picked.
        eng::Sprite* part = add(numberedName("UP_GymP_Obj%d.png", n), {}, 1);
        part->setPosition(kParkedPosition);
        part->setVisible(false);
        m_inHand[static_cast<size_t>(n)] = part;
    }
    // Being a child, the glow moves and scales with the tool, so it is invisible too while the
    // tool has scale 0; its place is in the tool's own space.
    m_glow = createSprite(spark, "UP_GymP_Effect.png", {10, 125}, 1, 1, -1);
    m_probe = makePopupProbe(m_popup);
    for (Vec2 point : kWeldPoints) m_welds.add(point, kWeldSquare);
}

void GymPushupCleanView::OpenLayerRepair() {
    openPopup(m_popup);
}

bool GymPushupCleanView::pickInPopup(Vec2 p) {
    if (dragging()) return false;
    const Vec2 q = inPopup(m_popup, p);
    eng::Sprite* spark = m_items[5];
    // The tool can be taken as soon as it starts to grow, since any scale other than 0 passes.
    if (spark->getScaleX() != 0 && spark->getBoundingBox().containsPoint(q)) {
        Tap_Sound();
        setDragging(true);
        setMode(2);
        spark->setVisible(true);
        spark->setLocalZOrder(kInHandZ);
        m_probe->setPosition(q);
        m_glow->stopAllActions();
        // The sound loops, so its handle is kept for sparkToolHome(); losing it would leave no way
        // to stop this one clip.
        m_sparks = eng::AudioEngine::getInstance()->playEffect("fireworks.mp3", true);
        // One pulse shrinks the glow to 0.8 and brings it back to 1, 0.2 s each way, so it repeats
        // every 0.4 s.
        m_glow->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(kGlowTime, kGlowScale), eng::ScaleTo::create(kGlowTime, 1)})));
        setIndication();
        return true;
    }
    for (int n = 1; n <= kParts; ++n) {
        eng::Sprite* it = m_items[static_cast<size_t>(n)];
        // A hidden item is either in hand or already fitted, so a fitted part can't be picked a
        // second time.
        if (!it->isVisible() || !it->getBoundingBox().containsPoint(q)) continue;
        Tap_Sound();
        m_part = n;
        setDragging(true);
        setMode(1);
        m_outlines[static_cast<size_t>(n)]->setVisible(true);
        eng::Sprite* part = m_inHand[static_cast<size_t>(n)];
        part->setPosition(q);
        part->setVisible(true);
        part->setLocalZOrder(kInHandZ);
        it->setVisible(false);
        m_probe->setPosition(q);
        setIndication();
        return true;
    }
    return false;
}

void GymPushupCleanView::moveInPopup(Vec2 p) {
    const Vec2 q = inPopup(m_popup, p);
    if (mode() == 1)
        fitMove(q);
    else if (mode() == 2)
        weldMove(q);
}

void GymPushupCleanView::fitMove(Vec2 q) {
    const size_t n = static_cast<size_t>(m_part);
    m_inHand[n]->setPosition(q);
    m_probe->setPosition(q);
    eng::Sprite* fitted = m_fitted[n];
    // The boxes need only touch, so a part snaps in before the finger reaches the outline's
    // centre. The tag keeps a fitted part from being counted twice in m_placed.
    if (fitted->getTag() == kFittedTag ||
        !m_probe->getBoundingBox().intersectsRect(m_outlines[n]->getBoundingBox()))
        return;
    // With the drag ended, the base ignores the release and dropInPopup() doesn't put the part
    // back on the panel.
    setDragging(false);
    eng::AudioEngine::getInstance()->playEffect("cooking drop.mp3");
    fitted->setVisible(true);
    fitted->setTag(kFittedTag);
    panel()->Particle1(fitted->getPosition(), kPartBurstDelay, false, how_many_coin);
    panel()->Show_Panal();
    m_inHand[n]->setVisible(false);
    m_inHand[n]->setPosition(kParkedPosition);
    // The count rises once per fitted part; the fourth one reaches kParts and the spark tool grows
    // to the window's scale in 0.5 s.
    if (++m_placed == kParts)
        m_items[5]->runAction(
            eng::ScaleTo::create(kSparkToolGrows, ViewScales::current().sx, ViewScales::current().sy));
}

void GymPushupCleanView::weldMove(Vec2 q) {
    m_items[5]->setPosition(q);
    m_probe->setPosition(q + ViewScales::current().scaled(kSparkProbe));
    m_welds.apply(m_probe->getBoundingBox());
    // Two points may weld on one move: each welded one is marked on its outline.
    for (int i = 0; i < kParts; ++i) {
        eng::Sprite* outline = m_outlines[static_cast<size_t>(i + 1)];
        // Applied points stay applied, so without the tag each later move would pay coins for them
        // again.
        if (!m_welds.isApplied(i) || outline->getTag() == kWeldedTag) continue;
        hint(i + 1)->HideArrow();
        outline->setTag(kWeldedTag);
        panel()->Particle1(ViewScales::current().scaled(kWeldPoints[static_cast<size_t>(i)]), kWeldBurstDelay,
                           false, how_many_coin);
    }
    // Ends the drag before the delayed close, so further moves of this touch can't schedule
    // another one.
    if (!m_welds.allApplied()) return;
    setDragging(false);
    panel()->Show_Panal();
    sparkToolHome();
    after(kCloseAfter, [this] { CloseLayerRepair(); });
}

// Shared by the finished weld and a release halfway: both must stop the looping sound and the
// pulse, and parking the probe takes it off the weld points.
void GymPushupCleanView::sparkToolHome() {
    m_glow->stopAllActions();
    eng::AudioEngine::getInstance()->stopEffect(m_sparks);
    m_items[5]->setPosition(ViewScales::current().scaled(kSparkToolAt));
    m_probe->setPosition(kParkedPosition);
}

// Reached when a touch ends with the drag still on, so the work was not completed. A part goes
// back to its panel place and its outline hides again; welds already made are kept, and the next
// pick carries on with the rest.
void GymPushupCleanView::dropInPopup() {
    if (mode() == 1) {
        const size_t n = static_cast<size_t>(m_part);
        m_inHand[n]->setVisible(false);
        m_items[n]->setVisible(true);
        m_outlines[n]->setVisible(false);
        m_probe->setPosition(kParkedPosition);
        return;
    }
    if (mode() != 2) return;
    sparkToolHome();
    for (int i = 1; i <= kParts; ++i) hint(i)->HideArrow();
}

// Parts get no hint, as their outline already shows where they go. Arrows for all points not yet
// welded appear together, point i on hint layer i + 1, the layer weldMove() hides when that point
// is done.
void GymPushupCleanView::popupIndication() {
    if (mode() != 2) return;
    for (int i = 0; i < kParts; ++i) {
        if (m_outlines[static_cast<size_t>(i + 1)]->getTag() == kWeldedTag) continue;
        Hand_Indication* arrow = hint(i + 1);
        arrow->HideArrow();
        arrow->ArrowHint(ViewScales::current().scaled(kWeldPoints[static_cast<size_t>(i)]), 0, kHintDelay,
                         kHintScale, -1);
    }
}

void GymPushupCleanView::CloseLayerRepair() {
    closePopup(m_popup, "UP_GymP_DoneMAchine.png");
}
