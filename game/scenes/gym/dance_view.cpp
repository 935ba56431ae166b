/*
 * Plays a clean-up scene in three phases and sends each touch to the phase that is current. Until
 * m_jigsawDone is set, touches go to the floor crack and the jigsaw; afterwards m_tools is asked
 * first, and the light gets what no tool took. m_tools reports back through the handlers given in
 * buildTools, and toolFinished asks check_done whether the light may be freed, which m_lightHinted
 * records. checkIndication chooses its hint from m_jigsawDone and m_mode, so both must be up to
 * date before it is called. hangLight closes the last phase and schedules the change of scene.
 */
#include "scenes/gym/dance_view.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "scenes/gym/dance_decoration.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

// These are global copies of the panel and the hint layers, handed over in init; the methods below
// work from m_panel and m_hints instead.
setting_panel* setting_dance = nullptr;
Hand_Indication* hand_dance[5] = {};

namespace {

using eng::Vec2;

constexpr Vec2 kCrackAt{211, 258}, kWallCrackAt{876, 522};
constexpr std::array<Vec2, dance_view::kDustSpots> kDustAt = {{{422, 136}, {798, 214}, {412, 276}}};
constexpr std::array<Vec2, dance_view::kFloorObjects> kFloorObjectsAt = {{{157, 116}, {632, 103}}};
constexpr Vec2 kLightRigAt{512, 766}, kLightAt{659, 283}, kLightOutlineAt{516, 694};
constexpr Vec2 kLightHintTo{515, 690};
// Two of these tags are both 10 but sit on different sprites: one marks a crack that can still be
// tapped, the other a tray thumbnail whose piece is in place.
constexpr int kCrackReadyTag = 10, kCrackMendedTag = 20, kPlacedTag = 10;
// The light's opacity doubles as its state. 254 looks the same as 255 on screen, but pickLight
// asks for exactly 255, so a hung light cannot be taken again.
constexpr uint8_t kLightReady = 255, kLightHung = 254;

// The jigsaw popup, in its own space.
constexpr int kPopupZ = 30;
constexpr Vec2 kFrameAt{512, 446}, kTrayAt{512, 78}, kBoardAt{512, 444};
// Entry k here, entry k of kThumbnails and the two pictures numbered k + 1 belong to the same
// piece, so a reordering must change all of them together.
constexpr std::array<Vec2, dance_view::kPieces> kTargets = {
    {{365, 419}, {373, 598}, {657, 285}, {622, 443}, {504, 321}, {604, 594}}};
constexpr std::array<Vec2, dance_view::kPieces> kThumbnails = {
    {{76, 62}, {237, 67}, {419, 68}, {588, 75}, {757, 75}, {900, 62}}};
static_assert(kTargets.size() == 6 && kThumbnails.size() == 6);
constexpr float kFitSquare = 25;  // raw
constexpr SnapFit::Numbers kJigsawNumbers = {.fit = SnapFit::Fit::CentreSquares,
                                             .putAtFinger = true,
                                             .placed = SnapFit::Placed::OutlineStandsIn,
                                             .square = kFitSquare,
                                             .homeTime = 0,
                                             .outlineSquare = kFitSquare,
                                             .pieceHidesWhileCarried = true};
// In seconds, counted from the last piece: the popup waits 1 and shrinks for 0.5, so it is gone at
// 1.5, just before the tool panel is due at 1.6.
constexpr float kPopupOpen = 0.5f, kPopupCloseAfter = 1, kPopupClose = 0.5f, kPanelAfterJigsaw = 1.6f;

// The light is carried 50 above the finger and hangs once its box meets its outline's.
constexpr SnapFit::Numbers kLightNumbers = {.carryOffset = {0, 50},
                                            .fit = SnapFit::Fit::BoxMeetsOutline,
                                            .placed = SnapFit::Placed::OnOutline,
                                            .homeTime = 0};
constexpr float kStageAfter = 1;

constexpr SoundWindow::Numbers kRubClip = {"Web_Clean.mp3", 0.43f};
// The rows stand in the order of the Tool enum, because the handlers and addFamily name a tool by
// its row number; moving a row means changing the enum too.
constexpr std::array<SidePanelTools::Tool, 3> kToolRows = {{
    {.button = {80, 498}, .probeOffset = {0, -90}, .clip = kRubClip, .wiggles = true},
    {.button = {90, 286},
     .spriteOffset = {0, 50},
     .probeOffset = {0, 60},
     .clip = kRubClip,
     .wiggles = true,
     .stopsAllSounds = true,
     .hitFromCentre = {10, 10}},
    {.button = {94, 141},
     .spriteOffset = {0, 50},
     .probeOffset = {0, 90},
     .clip = kRubClip,
     .wiggles = true,
     .stopsAllSounds = true},
}};
constexpr SidePanelTools::Numbers kToolNumbers = {.side = SidePanelTools::Side::Left,
                                                  .panelPicture = "Rv_LeftPanel.png",
                                                  .panelAt = {93, 345},
                                                  .buttonPicture = "dance_view_use_tool_%d.png",
                                                  .toolPicture = "dance_view_use_tool_%d.png",
                                                  .panelZ = 100,
                                                  .panelStartsOut = true,
                                                  .toolZ = 20,
                                                  .rubStep = 5,
                                                  .snapAt = 10,
                                                  .probeScale = {1.2f, 2},
                                                  .probeZ = 100,
                                                  .waitingAt = Vec2{-1500, 0},
                                                  .firstTools = 3};

// Hints: hand 1 the crack, the floor objects, the wall crack and the light; hand 2 the jigsaw;
// hand 3 the dust spots.
constexpr int kMainHint = 1, kJigsawHint = 2, kDustHint = 3;
constexpr int kHintRotation = -25;
constexpr float kHintDelay = 0.2f, kHintScale = 0.5f, kJigsawHintDelay = 0.7f, kLightHintScale = 1;
// These two are used as they are, while kDustSwing is multiplied by the vertical view scale in
// checkIndication.
constexpr float kCrackSwing = 20, kObjectSwing = 30;  // raw
constexpr float kDustSwing = 10;                      // design units

}  // namespace

eng::Ptr<eng::Scene> dance_view::createScene() {
    return sceneWith(new dance_view());
}

// The order matters: the tools need the panel and the hall's sprites, and checkIndication needs
// the hint layers and the crack, so it comes after all the building.
bool dance_view::init() {
    if (!SceneLayer::init()) return false;
    WhichSubLevelCall = kAreaClubhouse;
    how_open = 0;
    isLevelClean = true;
    m_panel = addPanel(this, 110, {815, 660}, {950, 660});
    keepInGlobal(setting_dance, m_panel);
    // Both spans skip entry 0, so hand numbers such as kMainHint = 1 can index m_hints directly.
    addHintLayers(std::span(m_hints).subspan(1), std::span(hand_dance).subspan(1, 4), 100);
    buildHall();
    createJigsawPopup();
    buildTools();
    checkIndication();
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void dance_view::buildHall() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "Dance_View_BG.png", windowCentre(), s.sx, s.sy, 1);
    m_crack = createSprite(this, "dance_floor_crack.png", s.scaled(kCrackAt), s.sx, s.sy, 1);
    m_crack->setTag(kCrackReadyTag);
    m_wallCrack = createSprite(this, "dance_wall_crack.png", s.scaled(kWallCrackAt), s.sx, s.sy, 2);
    // Picture names count from 1 and the arrays from 0, so spot 0 loads dance_dust_obj_1.png; the
    // floor objects follow the same rule.
    for (size_t k = 0; k < kDustAt.size(); ++k)
        m_dustSpots[k] = createSprite(this, numberedName("dance_dust_obj_%d.png", static_cast<int>(k) + 1),
                                      s.scaled(kDustAt[k]), s.sx, s.sy, 2);
    for (size_t k = 0; k < kFloorObjectsAt.size(); ++k)
        m_floorObjects[k] =
            createSprite(this, numberedName("dance_floor_obj_%d.png", static_cast<int>(k) + 1),
                         s.scaled(kFloorObjectsAt[k]), s.sx, s.sy, 2);
    createSprite(this, "bg_light.png", s.scaled(kLightRigAt), s.sx, s.sy, 2);
    m_light = createSprite(this, "Light_Floor.png", s.scaled(kLightAt), s.sx, s.sy, 2);
    m_lightOutline = createSprite(this, "Light_Up_Shadow.png", s.scaled(kLightOutlineAt), s.sx, s.sy, 3);
    m_lightFit = SnapFit(kLightNumbers);
    // The light and its outline are the one pair in m_lightFit, so pickLight needs to know only
    // whether something was picked, not which index.
    m_lightFit.add(m_light, m_lightOutline);
}

void dance_view::createJigsawPopup() {
    const ViewScales s = ViewScales::current();
    auto popup = eng::Layer::create();
    // The popup is built in full but at scale 0, so it stays unseen until openJigsaw grows it to
    // 1.
    popup->setScale(0);
    addChild(popup, kPopupZ);
    m_popup = popup.get();
    createSprite(m_popup, "Tile_PopUp.png", s.scaled(kFrameAt), s.sx, s.sy, 0);
    createSprite(m_popup, "Tile_Puzzle_Panel.png", s.scaled(kTrayAt), s.sx, s.sy, 0);
    createSprite(m_popup, "Puzzle_Tile.png", s.scaled(kBoardAt), s.sx, s.sy, 0);
    m_jigsaw = SnapFit(kJigsawNumbers);
    for (size_t k = 0; k < kTargets.size(); ++k) {
        m_placed[k] = createSprite(m_popup, numberedName("dance_jigsaw_%d.png", static_cast<int>(k) + 1),
                                   s.scaled(kTargets[k]), s.sx, s.sy, 0);
        // The finished pieces start hidden. This scene does not show them itself; that is left to
        // m_jigsaw and its OutlineStandsIn setting.
        m_placed[k]->setVisible(false);
    }
    for (size_t k = 0; k < kThumbnails.size(); ++k) {
        m_thumbnails[k] =
            createSprite(m_popup, numberedName("dance_jigsaw_panel_%d.png", static_cast<int>(k) + 1),
                         s.scaled(kThumbnails[k]), s.sx, s.sy, 0);
        m_jigsaw.add(m_thumbnails[k], m_placed[k]);
    }
    // One sprite serves as the carried picture for all six pieces; pickPiece gives it the right
    // texture each time.
    m_drag = createSprite(m_popup, "UP_PGV_PanelPopI3.png", kParkedPosition, s.sx, s.sy, 0);
    m_drag->setVisible(false);
    m_jigsaw.setStandIn(m_drag);
}

void dance_view::buildTools() {
    m_tools.build(this, m_panel, kToolNumbers, kToolRows,
                  {.taken =
                       [this](int tool) {
                           // The mode has to be set before checkIndication, which reads it to
                           // decide whose dirt to point at.
                           m_mode = tool == kFloorTool  ? Mode::FloorTool
                                    : tool == kDustTool ? Mode::DustTool
                                                        : Mode::WallTool;
                           checkIndication();
                       },
                   .vanished = [this](int tool, int dirt) { dirtCleared(tool, dirt); },
                   .finished = [this](int tool) { toolFinished(tool); },
                   .putDown = [this](int tool) { toolPutDown(tool); }});
    m_tools.addFamily(kFloorTool, m_floorObjects);
    m_tools.addFamily(kDustTool, m_dustSpots);
    // The wall crack is a family of one, so clearing it also finishes its tool; dirtCleared and
    // toolFinished rely on this to praise it once.
    const std::array<eng::Sprite*, 1> wall = {m_wallCrack};
    m_tools.addFamily(kWallTool, wall);
    m_tools.makeProbeAndFountain();
}

// --- touches ---------------------------------------------------------------------------------

bool dance_view::onTouchBegan(Vec2 p) {
    if (!m_jigsawDone) {
        // The tag and visibility checks let the crack open the popup once. Without them a touch at
        // the crack's place during the puzzle would open it again instead of reaching pickPiece.
        if (m_crack->getBoundingBox().containsPoint(p) && m_crack->getTag() == kCrackReadyTag &&
            m_crack->isVisible())
            openJigsaw();
        else
            pickPiece(p);
        return true;
    }
    if (!m_tools.take(p)) pickLight(p);
    return true;
}

void dance_view::onTouchMoved(Vec2 p) {
    // A held tool takes the whole move, so the light and the jigsaw are not looked at while one is
    // in hand.
    if (m_tools.isHeld()) {
        m_tools.move(p);
        return;
    }
    if (m_mode == Mode::Light && m_lightFit.carried() >= 0) {
        m_lightFit.carry(p);
        // The fit is tested on each move, so the light hangs as soon as it meets the outline,
        // without waiting for the finger to lift. Jigsaw pieces work the same way.
        if (m_lightFit.fits()) hangLight();
        return;
    }
    if (m_jigsaw.carried() < 0) return;
    m_jigsaw.carry(inPopup(p));
    if (m_jigsaw.fits()) placePiece();
}

void dance_view::onTouchEnded(Vec2) {
    if (m_tools.isHeld()) {
        m_tools.release();
        return;
    }
    // After a failed drop the mode stays Light. pickLight does not test the mode, so the light can
    // be picked up again.
    if (m_mode == Mode::Light && m_lightFit.carried() >= 0) {
        // Let go short, the light falls back at once; its hint does not come back.
        m_lightFit.sendHome();
        m_hints[kMainHint]->HideHand();
        return;
    }
    if (m_jigsaw.carried() >= 0) m_jigsaw.sendHome();
}

void dance_view::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the jigsaw --------------------------------------------------------------------------------

Vec2 dance_view::inPopup(Vec2 p) const {
    // Touches arrive in this layer's space, while pieces and targets are placed in the popup's, so
    // the point goes through world space to the popup.
    return m_popup->convertToNodeSpace(convertToWorldSpace(p));
}

void dance_view::openJigsaw() {
    m_hints[kMainHint]->HideHand();
    // Retagging the crack is what stops a second opening; hiding it takes it out of view under the
    // popup.
    m_crack->setTag(kCrackMendedTag);
    m_crack->setVisible(false);
    Tap_Sound();
    eng::AudioEngine::getInstance()->playEffect("pop_up_open.mp3");
    m_popup->runAction(eng::ScaleTo::create(kPopupOpen, 1));
    BridgeClass::admobFullAd();
    // The hint runs between popup positions, which match the scene's only at full scale. Its delay
    // of 0.7 is longer than the 0.5 the popup takes to open.
    m_hints[kJigsawHint]->TowWayMove(m_thumbnails[0]->getPosition(), m_placed[0]->getPosition(),
                                     kHintRotation, kJigsawHintDelay, kHintScale, -1);
}

void dance_view::pickPiece(Vec2 p) {
    // A popup still at scale 0 converts the point to nowhere, so nothing is picked before it opens.
    const int i = m_jigsaw.pick(inPopup(p));
    if (i < 0) return;
    m_hints[kJigsawHint]->HideHand();
    Tap_Sound();
    // Index 0 becomes dance_jigsaw_1.png, the full piece rather than its tray picture, so what is
    // carried looks like what will be placed.
    m_drag->setTexture(numberedName("dance_jigsaw_%d.png", i + 1));
}

void dance_view::placePiece() {
    // place() must come first, as its index selects the thumbnail to clear and the spot where the
    // coins burst.
    const int i = m_jigsaw.place();
    eng::Sprite* thumbnail = m_thumbnails[static_cast<size_t>(i)];
    thumbnail->setTag(kPlacedTag);
    thumbnail->setScale(0);
    m_panel->Particle1(m_placed[static_cast<size_t>(i)]->getPosition(), 0, false, how_many_coin);
    eng::AudioEngine::getInstance()->playEffect("Put Sound.mp3");
    praiseOnCoinFlip();
    if (m_jigsaw.allPlaced()) jigsawDone();
}

void dance_view::jigsawDone() {
    // Set at once, not when the popup has closed, so from here touches already go to the tools and
    // the light, and no further piece can be picked.
    m_jigsawDone = true;
    m_popup->runAction(
        eng::Sequence::create({eng::DelayTime::create(kPopupCloseAfter),
                               eng::EaseBackIn::create(eng::ScaleTo::create(kPopupClose, 0))}));
    // The last piece gets a second coin burst here, on top of the one from placePiece, delayed to
    // the moment the tool panel is called in.
    m_panel->Particle1(m_crack->getPosition(), kPanelAfterJigsaw, false, how_many_coin);
    scheduleOnce([this](float) { panelIn(); }, kPanelAfterJigsaw, "panelIn");
    BridgeClass::admobFullAd();
}

// --- the tools ---------------------------------------------------------------------------------

void dance_view::panelIn() {
    m_tools.panelIn();
}

void dance_view::dirtCleared(int tool, int dirt) {
    eng::Node* d = m_tools.family(tool).dirt(dirt);
    m_panel->Particle1(d->getPosition(), 0, false, how_many_coin);
    // The dust tool has its own hand, while the floor and wall tools share hand 1. Hiding comes
    // before checkIndication, so when no dirt is left the hint simply stays away.
    m_hints[tool == kDustTool ? kDustHint : kMainHint]->HideHand();
    checkIndication();
    // The wall crack's coin flip is left to toolFinished; flipping here too would give that single
    // step two chances of praise.
    if (tool != kWallTool) praiseOnCoinFlip();
}

void dance_view::toolFinished(int tool) {
    check_done();
    // This cannot wipe out a light hint that check_done has just started: the finished tool has no
    // dirt left, so checkIndication returns before touching a hand.
    if (tool != kFloorTool) checkIndication();
    m_panel->Show_Panal();
    if (tool == kWallTool) praiseOnCoinFlip();
}

void dance_view::toolPutDown(int tool) {
    m_hints[tool == kDustTool ? kDustHint : kMainHint]->HideHand();
}

void dance_view::resetSFX() {
    m_tools.resetSFX();
}

void dance_view::checkIndication() {
    const ViewScales s = ViewScales::current();
    // Swings hand 1 level through a node's centre. A crack at x 211 with a swing of 20 gives a
    // path from 191 to 231. The earlier hint is hidden first so that two do not overlap.
    const auto across = [this](eng::Node* at, float by) {
        const Vec2 p = at->getPosition();
        m_hints[kMainHint]->HideHand();
        m_hints[kMainHint]->OneWayMove(p - Vec2(by, 0), p + Vec2(by, 0), kHintRotation, kHintDelay,
                                       kHintScale, -1);
    };
    if (!m_jigsawDone) {
        across(m_crack, kCrackSwing);
        return;
    }
    if (m_mode == Mode::FloorTool || m_mode == Mode::WallTool) {
        if (eng::Node* dirt = m_tools.firstDirtLeft(m_mode == Mode::FloorTool ? kFloorTool : kWallTool))
            across(dirt, kObjectSwing);
        return;
    }
    // With no tool taken yet, or once the light is in play, there is nothing to point at here; the
    // light's hint comes from check_done.
    if (m_mode != Mode::DustTool) return;
    eng::Node* dust = m_tools.firstDirtLeft(kDustTool);
    if (!dust) return;
    const Vec2 p = dust->getPosition();
    m_hints[kDustHint]->HideHand();
    // The dust hint moves downwards: at scale 1, a spot at y 136 gives a path from 146 to 126.
    m_hints[kDustHint]->OneWayMove(p + Vec2(0, kDustSwing * s.sy), p - Vec2(0, kDustSwing * s.sy),
                                   kHintRotation, kHintDelay, kHintScale, -1);
}

// --- the light ---------------------------------------------------------------------------------

void dance_view::check_done() {
    // m_lightHinted keeps the hint from starting twice and is also the permission that pickLight
    // checks.
    if (!m_tools.allDone() || m_lightHinted) return;
    m_lightHinted = true;
    m_hints[kMainHint]->HideHand();
    m_hints[kMainHint]->TowWayMove(m_light->getPosition(), ViewScales::current().scaled(kLightHintTo),
                                   kHintRotation, kHintDelay, kLightHintScale, -1);
}

bool dance_view::pickLight(Vec2 p) {
    // The light stays locked until check_done has run with every tool finished, and locks again at
    // opacity 254 once hung.
    if (m_light->getOpacity() != kLightReady || !m_tools.isDone(kWallTool) || !m_lightHinted) return false;
    if (m_lightFit.pick(p) < 0) return false;
    m_mode = Mode::Light;
    Tap_Sound();
    m_hints[kMainHint]->HideHand();
    return true;
}

void dance_view::hangLight() {
    m_lightFit.place();
    // Dropping to 254 blocks another pick during the second before the scene changes, so
    // start_decoration is not scheduled again.
    m_light->setOpacity(kLightHung);
    m_lightOutline->setVisible(false);
    m_panel->Particle1(m_light->getPosition(), 0, false, how_many_coin);
    appriciation();
    m_mode = Mode::None;
    scheduleOnce([this](float) { start_decoration(); }, kStageAfter, "start_decoration");
}

void dance_view::start_decoration() {
    eng::Director::getInstance()->replaceScene(dance_decoration::createScene());
}

void dance_view::praiseOnCoinFlip() {
    // Tests the lowest random bit, so about half of the calls bring praise.
    if (eng::arc4random() & 1u) appriciation();
}
