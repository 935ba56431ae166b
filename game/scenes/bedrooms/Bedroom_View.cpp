/*
 * Runs a second cleaning room in which each task opens the next: rubbish into a bin, toys onto
 * their silhouettes, taps on a tilted frame and a lamp, then a paged column of tools for the dirt
 * and the fan. Each touch is offered to all the handlers, and the gates sit inside them: the toys
 * wait for the rubbish, the frame and the lamp for the toys, and the tools come home after both
 * taps. endTouch lets go of whatever is held and checks for the end. An opacity of 255 or 254
 * tells whether the frame or the lamp has been tapped.
 */
#include "scenes/bedrooms/Bedroom_View.h"

#include <algorithm>
#include <string>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/bedrooms/BedroomTools.h"
#include "scenes/bedrooms/Fan_Popup.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/PanelToolRows.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* BV_Setting = nullptr;
Hand_Indication* BV_Hand = nullptr;

namespace {

using eng::Vec2;

constexpr std::array<Vec2, Bedroom_View::kPieces> kRubbishHomes = {
    {{77, 176}, {537, 194}, {767, 237}, {217, 192}, {475, 114}, {257, 54}}};
static_assert(kRubbishHomes.size() == 6);
constexpr int kRubbishZ = 5;
// Piece 2 is made with its own number and then shows the seventh picture: there is no second one.
constexpr int kPieceShowingSeven = 2;

constexpr Vec2 kBinPlace{858, 110};
constexpr float kBinAway = 500;  // raw, to the right of its place while it waits and once it has left
// The lambda takes the shared rim numbers and changes only the carrying offset and the two layers,
// which lets the whole table remain a compile-time constant.
constexpr SlidingBin::Numbers kBinNumbers = {
    .countdown =
        [] {
            BinCountdown::Numbers n = SlidingBin::rimSquares(kBinPlace, kBinPlace, kBinAway);
            n.carryOffset = {0, 40};
            n.carriedZ = kRubbishZ;
            n.homeZ = kRubbishZ;
            return n;
        }(),
    .landing = SlidingBin::overTheRim({850, 230}, {850, 80}),
    .waitingAt = kBinPlace,
    .away = kBinAway,
};

struct ToyRow {
    int picture;  // "BD_CleanToy_%d.png", the toy and its silhouette
    Vec2 silhouette;
    float silhouetteScale;
    Vec2 home;
};
// Pictures 1, 7 and 8 are used, so a row's index is not its picture number. The silhouettes are
// drawn at 0.5 or 0.75 of the size of the toys that belong on them.
constexpr std::array<ToyRow, Bedroom_View::kToys> kToyRows = {{
    {1, {125, 498}, 0.5f, {329, 327}},
    {7, {311, 500}, 0.75f, {930, 317}},
    {8, {230, 495}, 0.75f, {665, 255}},
}};
static_assert(kToyRows.size() == 3);
constexpr SnapFit::Numbers kToyNumbers = {.carryOffset = {0, 40}, .carryScaled = false, .idleOnly = true};
// A tint multiplies the picture's colours: black leaves a plain silhouette, white shows the true
// colours, and 155 dims them to about 61 percent (155 / 255).
constexpr eng::Color3B kEmpty{0, 0, 0};
constexpr eng::Color3B kBlinkLight{255, 255, 255};
constexpr eng::Color3B kBlinkDark{155, 155, 155};
constexpr float kBlinkTime = 0.1f;

constexpr Vec2 kFramePlace{87, 680};
constexpr float kFrameTilt = -45;
constexpr Vec2 kLampPlace{50, 369};
constexpr Vec2 kFanPlace{455, 683};

// The tool panel: its layer waits 500 to the right; x positions gain i5Width after scaling.
constexpr std::array<Vec2, Bedroom_View::kTools> kThumbHomes = {
    {{913, 586}, {920, 419}, {933, 252}, {912, 587}, {924, 431}, {917, 254}}};
static_assert(kThumbHomes.size() == 6);
// Six thumbs make two pages. Entries 0 to 2 and 3 to 5 of kThumbHomes have nearly the same places,
// since only one page is meant to show at a time.
constexpr int kToolsPerPage = 3;
constexpr ToolColumn::Panel kPanelMoves = {.in = {0, 0}, .out = {500, 0}, .outTime = 1, .inTime = 1};

enum Family : size_t { kWallFamily, kScribbleFamily, kWebFamily, kFloorFamily, kPuddleFamily };
struct DirtRow {
    const char* picture;
    std::span<const Vec2> places;
};
constexpr std::array<Vec2, 3> kPuddles = {{{229, 129}, {501, 43}, {657, 180}}};
constexpr std::array<Vec2, 3> kWallStains = {{{243, 579}, {575, 655}, {859, 599}}};
constexpr std::array<Vec2, 7> kScribbles = {
    {{772, 657}, {346, 640}, {18, 581}, {257, 446}, {623, 655}, {408, 497}, {186, 570}}};
constexpr std::array<Vec2, 4> kWebs = {{{458, 615}, {730, 705}, {33, 701}, {988, 719}}};
constexpr std::array<Vec2, 3> kFloorDirt = {{{664, 73}, {367, 28}, {47, 56}}};
static_assert(kPuddles.size() + kWallStains.size() + kScribbles.size() + kWebs.size() + kFloorDirt.size() ==
              20);
// By family, in the order of the tools; built puddles first, as they lie under the rest.
constexpr std::array<DirtRow, 5> kDirt = {{
    {"BD_WellDurt_%d.png", kWallStains},
    {"BD_Pencil_%d.png", kScribbles},
    {"BD_Web_%d.png", kWebs},
    {"BD_FoorDurt_%d.png", kFloorDirt},
    {"BD_Water_%d.png", kPuddles},
}};
constexpr std::array<Family, 5> kDirtBuildOrder = {kPuddleFamily, kWallFamily, kScribbleFamily, kWebFamily,
                                                   kFloorFamily};
constexpr float kFirstScribbleScale = 0.6f;
// One-based like the picture names: scribble 3 is index 2 of its family, and webs 1 and 4 are
// indices 0 and 3.
constexpr int kMirroredScribble = 3;
constexpr std::array<int, 2> kMirroredWebs = {1, 4};

constexpr const auto& kRubbingTools = PanelToolRows::kTools;
// Five of the six tools rub dirt. The last one is carried to the fan instead and is added
// separately, so it must keep the final thumb.
static_assert(kRubbingTools.size() == Bedroom_View::kTools - 1);
// Holds a pointer to the close-up's scene factory, not a scene, so nothing of the close-up is
// built along with this room.
constexpr PanelTools::Carry kFanTool = {.picture = BedroomTools::kFanToolPicture,
                                        .probeOffset = BedroomTools::kFanToolProbe,
                                        .setAside = {-10, 620},
                                        .hintAt = {456, 682},
                                        .hintScale = 0.4f,
                                        .closeUp = &Fan_Popup::createScene,
                                        .fade = 1,
                                        .doneAfter = 1.2f};

constexpr const auto& kSparks = PanelToolRows::kSparks;
static_assert(kSparks.size() == kRubbingTools.size());

constexpr Vec2 kStars{512, 384};

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

}  // namespace

eng::Ptr<eng::Scene> Bedroom_View::createScene() {
    return sceneWith(new Bedroom_View());
}

bool Bedroom_View::init() {
    if (!SceneLayer::init()) return false;
    // These shared layout values are set before anything is built, because the tool panel's
    // positions depend on i5Width.
    ScaleXY = 0.85f;
    isIphon5 = true;
    i5Width = 130;  // the house menu had set it to 0
    buildPanelAndHints();
    buildRoom();
    buildBin();
    buildToys();
    buildToolPanel();
    buildDirtAndTools();
    // Picks the first page once all the tools have been added.
    Next_Prev_Func(0);

    scheduleKeyBackOn(2);
    shrinkAboveBanner();
    Trash_Entry_Exit_Effect(1);
    // The wide layout squeezes the whole room, its tool panel included, for the scene's life.
    setScaleX(0.8f);
    listenToSceneTouches();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Bedroom_View::buildPanelAndHints() {
    m_hints = addHintLayer(100);
    keepInGlobal(BV_Hand, m_hints);
    how_open = 1;
    m_panel = addPanel(this, 100, {208, 719}, {338, 719});
    keepInGlobal(BV_Setting, m_panel);
    m_panel->PopUpCome(10);
}

void Bedroom_View::buildRoom() {
    ViewScales s = ViewScales::current();
    const Vec2 centre(windowCentre());
    createSprite(this, "BV_bg_sky.png", centre, 1, 1, 0);
    // A random height from 446 to 595, drawn once for the scene. Each pass takes 15 seconds from x
    // -100 to x 1300, then Place puts the cloud back at the start without a visible return.
    const float cloudY = 446 + static_cast<float>(eng::arc4random() % 150);
    eng::Sprite* cloud = createSprite(this, "BV_bg_Cloud.png", {-100, cloudY}, 1, 1, 0);
    cloud->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveTo::create(15, {1300, cloudY}), eng::Place::create({-100, cloudY})})));
    // Made after the sky and the cloud on the same layer, so the cloud drifts behind it.
    // buildDirtAndTools later hands this sprite to each rubbing tool.
    m_room = createSprite(this, "BV_BG1.png", centre, 1, 1, 0);

    m_rubbish.setUp(this, m_panel, m_hints, kBinNumbers, [this] { Toy_Hint_Function(); });
    for (int n = 1; n <= kPieces; ++n) {
        eng::Sprite* piece =
            createSprite(this, numberedName("BD_WestObj_%d.png", n),
                         s.scaled(kRubbishHomes[static_cast<size_t>(n - 1)]), 1, 1, kRubbishZ);
        if (n == kPieceShowingSeven) piece->setTexture("BD_WestObj_7.png");
        m_rubbish.addPiece(piece);
    }
}

void Bedroom_View::buildBin() {
    m_rubbish.buildBin(kPieces);
}

void Bedroom_View::buildToys() {
    ViewScales s = ViewScales::current();
    std::array<eng::Sprite*, kToys> silhouettes{};
    for (size_t i = 0; i < kToyRows.size(); ++i) {
        const ToyRow& row = kToyRows[i];
        silhouettes[i] = createSprite(this, numberedName("BD_CleanToy_%d.png", row.picture),
                                      s.scaled(row.silhouette), row.silhouetteScale, row.silhouetteScale, 0);
        silhouettes[i]->setColor(kEmpty);
    }
    m_toys = SnapFit(kToyNumbers);
    // A second loop, so that all the toys are made after all the silhouettes and are drawn over
    // them. Each toy is added with the silhouette of the same index, which is how takeToy and
    // putToyDown find its partner.
    for (size_t i = 0; i < kToyRows.size(); ++i) {
        const ToyRow& row = kToyRows[i];
        eng::Sprite* toy =
            createSprite(this, numberedName("BD_CleanToy_%d.png", row.picture), s.scaled(row.home), 1, 1, 0);
        m_toys.add(toy, silhouettes[i]);
    }
}

void Bedroom_View::buildToolPanel() {
    // A tool that ends its own use goes through endTouch, just as a lifted finger does. When the
    // tool carried to the fan comes back, the fan's dusty picture is changed for the clean one.
    m_tools.setUp(
        this, m_panel, m_hints, {.panel = kPanelMoves},
        {.ended = [this] { endTouch(); }, .carriedBack = [this] { m_fan->setTexture("BDV_Fan_Clean.png"); }});
    const std::vector<eng::Sprite*> thumbs =
        m_tools.buildPagedPanel(this, 1, {.thumbs = kThumbHomes, .toolsPerPage = kToolsPerPage});
    // std::copy doesn't check the target's size, so the panel must not return more thumbs than
    // m_thumbs can hold.
    std::copy(thumbs.begin(), thumbs.end(), m_thumbs.begin());
}

void Bedroom_View::buildDirtAndTools() {
    std::array<std::vector<eng::Sprite*>, kDirt.size()> families;
    // Created in drawing order but stored under each family's own index, so the later lookups
    // don't depend on the build order.
    for (Family f : kDirtBuildOrder)
        families[f] = createNumberedSprites(this, kDirt[f].picture, kDirt[f].places, 1, 1, 0);
    families[kScribbleFamily][0]->setScale(kFirstScribbleScale);
    families[kScribbleFamily][kMirroredScribble - 1]->setFlippedX(true);
    for (int web : kMirroredWebs) families[kWebFamily][static_cast<size_t>(web - 1)]->setFlippedX(true);
    m_tools.makeProbe(this, 0);
    // Must come before addCarry below, which needs m_fan.
    buildFrameLampAndFan();

    // Tool i is given dirt family i, so the Family enum, kDirt and the shared tool rows have to
    // keep the same order.
    for (size_t i = 0; i < kRubbingTools.size(); ++i) {
        eng::ParticleSystem* sparks = PanelTools::addParticles(m_thumbs[i], kSparks[i]);
        m_tools.addRubbing(kRubbingTools[i], m_thumbs[i], sparks, m_room, families[i]);
    }
    m_tools.addCarry(kFanTool, m_thumbs[kTools - 1], m_fan);
}

void Bedroom_View::buildFrameLampAndFan() {
    ViewScales s = ViewScales::current();
    m_frame = createSprite(this, "BD_frame_3.png", s.scaled(kFramePlace), 1, 1, 0);
    // With the anchor at the middle of the top edge, the frame turns as if hung from a nail. Its
    // position is therefore its top, not its centre.
    m_frame->setAnchorPoint({0.5f, 1});
    m_frame->setRotation(kFrameTilt);
    m_lamp = createSprite(this, "BD_lamp_2.png", s.scaled(kLampPlace), 1, 1, 0);
    m_fan = createSprite(this, "BDV_Fan_Dust.png", s.scaled(kFanPlace), 1, 1, 0);
}

// --- touches ---------------------------------------------------------------------------------

bool Bedroom_View::onTouchBegan(Vec2 p) {
    // The handlers are called without checking the stage, as each has its own gate. Only the page
    // arrows and the tools exclude each other: a touch that turns the page can't also pick up a
    // tool.
    m_rubbish.take(p, m_nextZ);
    takeToy(p);
    tapFrameOrLamp(p);
    if (!m_tools.turnPage(p)) m_tools.take(p, m_nextZ);
    return true;
}

void Bedroom_View::takeToy(Vec2 p) {
    // Toys can't be lifted until no rubbish is left.
    if (m_rubbish.left() != 0) return;
    const int i = m_toys.pick(p);
    if (i < 0) return;
    eng::Node* toy = m_toys.piece(i);
    play("tap.mp3");
    m_hints->HideHand();
    Jelly_effect(toy, 0, 1);
    // endTouch raises m_nextZ after each touch, so the thing picked up last lies above those
    // handled earlier.
    toy->setLocalZOrder(m_nextZ);
    m_panel->Hide_Panal();
    eng::Node* silhouette = m_toys.outline(i);
    // Clears earlier actions first, so two blinks can't run on one silhouette. The new one
    // alternates light and dark every 0.1 seconds until putToyDown stops it.
    silhouette->stopAllActions();
    silhouette->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::TintTo::create(kBlinkTime, kBlinkLight.r, kBlinkLight.g, kBlinkLight.b),
                               eng::TintTo::create(kBlinkTime, kBlinkDark.r, kBlinkDark.g, kBlinkDark.b)})));
}

void Bedroom_View::tapFrameOrLamp(Vec2 p) {
    if (m_toys.placedCount() != kToys) return;
    // Besides the tapped mark, this asks that no action is running, so a sprite in the middle of a
    // movement ignores the tap.
    auto ready = [p](eng::Sprite* s) {
        return s->getBoundingBox().containsPoint(p) && s->getNumberOfRunningActions() == 0 &&
               s->getOpacity() == 255;
    };
    if (ready(m_frame)) {
        play("Screw.mp3");
        // Looks the same as 255 but marks the frame as tapped. It is set before
        // Lamp_Frame_Indication, which reads it to choose the next hint.
        m_frame->setOpacity(254);
        m_hints->HideHand();
        m_frame->runAction(eng::RotateTo::create(0.3f, 0));
        // The burst waits the 0.3 seconds that the frame needs to swing upright, and starts 50
        // below its position because that position is the top edge.
        m_panel->Particle1(m_frame->getPosition() - Vec2(0, 50), 0.3f, false, how_many_coin);
        Lamp_Frame_Indication();
    } else if (ready(m_lamp)) {
        play("tap.mp3");
        m_hints->HideHand();
        m_lamp->setTexture("BD_lamp_1.png");
        m_lamp->setOpacity(254);
        m_panel->Particle1(m_lamp->getPosition(), 0, false, how_many_coin);
        Lamp_Frame_Indication();
    }
}

void Bedroom_View::onTouchMoved(Vec2 p) {
    m_rubbish.move(p);
    if (m_toys.carried() >= 0) m_toys.carry(p);
    m_tools.move(p);
}

void Bedroom_View::onTouchEnded(Vec2) {
    endTouch();
}

// Also serves as the tools' ended callback, so it must cope with nothing being held: putToyDown
// returns when no toy is carried, and m_done keeps levelEnd from running twice.
void Bedroom_View::endTouch() {
    m_panel->Show_Panal();
    ++m_nextZ;
    m_tools.release();
    m_rubbish.release();
    putToyDown();
    if (m_tools.allFinished() && !m_done) levelEnd();
}

void Bedroom_View::putToyDown() {
    // The index is read before place or sendHome changes the carrying state; the toy and its
    // silhouette are both looked up from it.
    const int i = m_toys.carried();
    if (i < 0) return;
    eng::Node* toy = m_toys.piece(i);
    eng::Node* silhouette = m_toys.outline(i);
    silhouette->stopAllActions();
    if (m_toys.fits() && toy->isVisible()) {
        m_toys.place();
        play("Toy_Put.mp3");
        // The toy itself disappears, and its silhouette, tinted white, becomes the placed toy.
        // That is why a placed toy is smaller than the one that was carried.
        toy->setVisible(false);
        silhouette->setColor(eng::Color3B::WHITE);
        appriciation();
        m_panel->Particle1(silhouette->getPosition(), 0, false, how_many_coin);
        if (m_toys.placedCount() == kToys) Lamp_Frame_Indication();
    } else {
        // The blink may have stopped at any shade, so the black has to be put back by hand.
        silhouette->setColor(kEmpty);
        m_toys.sendHome();
    }
    Toy_Hint_Function();
}

void Bedroom_View::levelEnd() {
    // Set first, so a further endTouch finds the level already ended.
    m_done = true;
    isLevel_Done[kRoomBedroom_View] = true;  // this run only: nothing is saved for this room
    m_tools.out();
    Particle_Use(this, "fallingstar.plist", 0, ViewScales::current().scaled(kStars), 1, 2);
    m_panel->OpenSetting_Pannal();
}

void Bedroom_View::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void Bedroom_View::Trash_Entry_Exit_Effect(int mode) {
    // The bin leaves by itself after the last piece (and the toy hint follows), so only its way in
    // is asked for.
    if (mode == 1) m_rubbish.comeIn();
}

void Bedroom_View::Trash_Hint_Function() {
    m_rubbish.hint();
}

void Bedroom_View::Toy_Hint_Function() {
    m_hints->HideHand();
    const int i = m_toys.firstOpen();
    if (i < 0) return;
    // Points at the toy's home and not at its present position, so a toy still gliding back after
    // a miss is hinted where it will come to rest.
    m_hints->Tap_Effect(m_toys.home(i) + Vec2(0, 45), 180, 0.2f, 0.5f, -1, 0, 20);
}

// Works out the next step from the two opacities alone: the frame while it is at 255, then the
// lamp. The player may tap them in either order; if the lamp went first, the hint stays with the
// frame.
void Bedroom_View::Lamp_Frame_Indication() {
    m_hints->HideHand();
    if (m_frame->getOpacity() == 255)
        m_hints->Tap_Effect(m_frame->getPosition() + Vec2(70, -70), 0, 0.1f, 0.4f, -1, 0, 20);
    else if (m_lamp->getOpacity() == 255)
        m_hints->Tap_Effect(m_lamp->getPosition() + Vec2(0, 30), 180, 0.1f, 0.4f, -1, 0, 20);
    // Holds only on the call made by the second of the two taps, since neither sprite answers
    // again at 254. This is what lets the tools in.
    if (m_frame->getOpacity() == 254 && m_lamp->getOpacity() == 254) m_tools.comeHome();
}

void Bedroom_View::Panel_Tool_Hint_Func() {
    m_tools.indicate();
}

void Bedroom_View::Next_Prev_Func(int page) {
    m_tools.showPage(page);
}

void Bedroom_View::Tool_Image_Change(int tool, int inUse) {
    // Callers count tools from 1 while the tool set counts from 0, so tool 6, the one for the fan,
    // is index 5.
    m_tools.showPicture(tool - 1, inUse != 0);
}
