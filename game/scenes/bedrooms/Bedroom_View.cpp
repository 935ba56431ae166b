#include "scenes/bedrooms/Bedroom_View.h"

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
constexpr Vec2 kCounterInFront{85, 70};
constexpr BinCountdown::Numbers kBinNumbers = {
    .carryOffset = {0, 40},
    .carryScaled = false,
    .carriedZ = kRubbishZ,
    .homeZ = kRubbishZ,
    .homeTime = 0.2f,
    .binnedOpacity = 254,
    .binIn = kBinPlace,
    .binOut = {kBinPlace.x + kBinAway, kBinPlace.y},
    .slideInTime = 0.5f,
    .slideOutTime = 0.5f,
    .idleOnly = true,
    .hitSquare = 50,
    .squareDrop = 25,
};
constexpr float kBinMovesAfter = 1;
constexpr float kBinBurstDelay = 1;
constexpr BinCountdown::JumpLanding kLanding = {.start = {850, 230},
                                                .end = {850, 80},
                                                .time = 1,
                                                .height = 80,
                                                .turn = 360,
                                                .turnTime = 0.2f,
                                                .shrinkTime = 1.5f,
                                                .turnRepeats = 4};
constexpr Vec2 kRubbishHintToBin{0, 60};

struct ToyRow {
    int picture;  // "BD_CleanToy_%d.png", the toy and its silhouette
    Vec2 silhouette;
    float silhouetteScale;
    Vec2 home;
};
constexpr std::array<ToyRow, Bedroom_View::kToys> kToyRows = {{
    {1, {125, 498}, 0.5f, {329, 327}},
    {7, {311, 500}, 0.75f, {930, 317}},
    {8, {230, 495}, 0.75f, {665, 255}},
}};
static_assert(kToyRows.size() == 3);
constexpr SnapFit::Numbers kToyNumbers = {.carryOffset = {0, 40}, .carryScaled = false, .idleOnly = true};
constexpr eng::Color3B kEmpty{0, 0, 0};
constexpr eng::Color3B kBlinkLight{255, 255, 255};
constexpr eng::Color3B kBlinkDark{155, 155, 155};
constexpr float kBlinkTime = 0.1f;

constexpr Vec2 kFramePlace{87, 680};
constexpr float kFrameTilt = -45;
constexpr Vec2 kLampPlace{50, 369};
constexpr Vec2 kFanPlace{455, 683};

// The tool panel: its layer waits 500 to the right; x positions gain i5Width after scaling.
constexpr Vec2 kPanelBack{924, 418};
constexpr Vec2 kDownButton{925, 111};
constexpr Vec2 kUpButton{925, 727};
constexpr std::array<Vec2, Bedroom_View::kTools> kThumbHomes = {
    {{913, 586}, {920, 419}, {933, 252}, {912, 587}, {924, 431}, {917, 254}}};
static_assert(kThumbHomes.size() == 6);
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
constexpr int kMirroredScribble = 3;
constexpr std::array<int, 2> kMirroredWebs = {1, 4};

constexpr std::array<PanelTools::Tool, 5> kRubbingTools = {{
    BedroomTools::kSponge,
    BedroomTools::kSpray,
    BedroomTools::kDuster,
    {.picture = 4,
     .probeOffset = {-15, -145},
     .hitArea = {25, 50},
     .clip = {"Web_Clean.mp3", 0.42f},
     .sparks = PanelTools::Sparks::WhileRubbing,
     .wiggles = true,
     .hint = {{-20, 0}, {0, 0}, 180}},
    {.picture = 5,
     .probeOffset = {0, -100},
     .clip = {"WaterClean.mp3", 3.37f},
     .sparks = PanelTools::Sparks::WhileRubbing,
     .wiggles = true,
     .praises = false,  // puddles are counted without a praise clip
     .hint = {{-20, 0}, {0, 0}, 0}},
}};
static_assert(kRubbingTools.size() == Bedroom_View::kTools - 1);
constexpr PanelTools::Carry kFanTool = {.picture = BedroomTools::kFanToolPicture,
                                        .probeOffset = BedroomTools::kFanToolProbe,
                                        .setAside = {-10, 620},
                                        .hintAt = {456, 682},
                                        .hintScale = 0.4f,
                                        .closeUp = &Fan_Popup::createScene,
                                        .fade = 1,
                                        .doneAfter = 1.2f};

constexpr std::array<PanelTools::Particles, 5> kSparks = {{
    BedroomTools::kSparks[0],
    BedroomTools::kSparks[1],
    BedroomTools::kSparks[2],
    {"DirtSearPart.plist", -1, {70, 50}},
    {"WaterParticle.plist", -1, {90, 25}, 200},
}};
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
    ScaleXY = 0.85f;
    isIphon5 = true;
    i5Width = 130;  // the house menu had set it to 0
    buildPanelAndHints();
    buildRoom();
    buildBin();
    buildToys();
    buildToolPanel();
    buildDirtAndTools();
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
    const float cloudY = 446 + static_cast<float>(eng::arc4random() % 150);
    eng::Sprite* cloud = createSprite(this, "BV_bg_Cloud.png", {-100, cloudY}, 1, 1, 0);
    cloud->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveTo::create(15, {1300, cloudY}), eng::Place::create({-100, cloudY})})));
    m_room = createSprite(this, "BV_BG1.png", centre, 1, 1, 0);

    m_rubbish = BinCountdown(kBinNumbers);
    for (int n = 1; n <= kPieces; ++n) {
        eng::Sprite* piece =
            createSprite(this, numberedName("BD_WestObj_%d.png", n),
                         s.scaled(kRubbishHomes[static_cast<size_t>(n - 1)]), 1, 1, kRubbishZ);
        if (n == kPieceShowingSeven) piece->setTexture("BD_WestObj_7.png");
        m_rubbish.addObject(piece);
    }
}

void Bedroom_View::buildBin() {
    const Vec2 waiting = ViewScales::current().scaled(kBinPlace) + Vec2(kBinAway, 0);
    m_bin = createSprite(this, "KC_bin.png", waiting, 1, 1, 0);
    m_binFront = createSprite(this, "KC_binFront.png", waiting, 1, 1, 2);
    auto counter = eng::Label::createWithSystemFont(std::to_string(kPieces), "Marker Felt.ttf", 50);
    counter->setTextColor({0, 0, 0, 255});
    counter->setPosition(kCounterInFront);
    m_binFront->addChild(counter);
    m_counter = counter.get();
    // The label changes only when a piece has landed, so the countdown keeps none of its own.
    m_rubbish.addBin({.body = m_bin, .label = nullptr, .count = kPieces, .parts = {m_binFront}});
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
    for (size_t i = 0; i < kToyRows.size(); ++i) {
        const ToyRow& row = kToyRows[i];
        eng::Sprite* toy =
            createSprite(this, numberedName("BD_CleanToy_%d.png", row.picture), s.scaled(row.home), 1, 1, 0);
        m_toys.add(toy, silhouettes[i]);
    }
}

void Bedroom_View::buildToolPanel() {
    ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    layer->setPosition(kPanelMoves.out);
    addChild(layer, 1);
    m_panelLayer = layer.get();
    auto inColumn = [&](Vec2 p) { return s.scaled(p) + Vec2(static_cast<float>(i5Width), 0); };
    createSprite(m_panelLayer, "BDV_Panel_Use.png", inColumn(kPanelBack), 1, 1, 0);
    eng::Sprite* down = createSprite(m_panelLayer, "BDV_Panel_Btn_Up.png", inColumn(kDownButton), 1, 1, 0);
    down->setFlippedY(true);
    eng::Sprite* up = createSprite(m_panelLayer, "BDV_Panel_Btn_Up.png", inColumn(kUpButton), 1, 1, 0);
    up->setOpacity(150);
    for (size_t i = 0; i < kThumbHomes.size(); ++i)
        m_thumbs[i] =
            createSprite(m_panelLayer, numberedName("BDV_Panel_Thumb_%d.png", static_cast<int>(i + 1)),
                         inColumn(kThumbHomes[i]), 1, 1, 0);

    m_tools.setUp(
        this, m_panel, m_hints, {.panel = kPanelMoves},
        {.ended = [this] { endTouch(); }, .carriedBack = [this] { m_fan->setTexture("BDV_Fan_Clean.png"); }});
    m_tools.setPanelLayer(m_panelLayer);
    const std::array<eng::Node*, 2> pageButtons = {up, down};
    m_tools.setPages(kToolsPerPage, pageButtons);
}

void Bedroom_View::buildDirtAndTools() {
    std::array<std::vector<eng::Sprite*>, kDirt.size()> families;
    for (Family f : kDirtBuildOrder)
        families[f] = createNumberedSprites(this, kDirt[f].picture, kDirt[f].places, 1, 1, 0);
    families[kScribbleFamily][0]->setScale(kFirstScribbleScale);
    families[kScribbleFamily][kMirroredScribble - 1]->setFlippedX(true);
    for (int web : kMirroredWebs) families[kWebFamily][static_cast<size_t>(web - 1)]->setFlippedX(true);
    m_tools.makeProbe(this, 0);
    buildFrameLampAndFan();

    for (size_t i = 0; i < kRubbingTools.size(); ++i) {
        eng::ParticleSystem* sparks = PanelTools::addParticles(m_thumbs[i], kSparks[i]);
        m_tools.addRubbing(kRubbingTools[i], m_thumbs[i], sparks, m_room, families[i]);
    }
    m_tools.addCarry(kFanTool, m_thumbs[kTools - 1], m_fan);
}

void Bedroom_View::buildFrameLampAndFan() {
    ViewScales s = ViewScales::current();
    m_frame = createSprite(this, "BD_frame_3.png", s.scaled(kFramePlace), 1, 1, 0);
    m_frame->setAnchorPoint({0.5f, 1});
    m_frame->setRotation(kFrameTilt);
    m_lamp = createSprite(this, "BD_lamp_2.png", s.scaled(kLampPlace), 1, 1, 0);
    m_fan = createSprite(this, "BDV_Fan_Dust.png", s.scaled(kFanPlace), 1, 1, 0);
}

// --- touches ---------------------------------------------------------------------------------

bool Bedroom_View::onTouchBegan(Vec2 p) {
    takeRubbish(p);
    takeToy(p);
    tapFrameOrLamp(p);
    if (!m_tools.turnPage(p)) m_tools.take(p, m_nextZ);
    return true;
}

void Bedroom_View::takeRubbish(Vec2 p) {
    const int i = m_rubbish.pick(p);
    if (i < 0) return;
    eng::Node* piece = m_rubbish.object(i);
    play("tap.mp3");
    Jelly_effect(piece, 0, 1);
    piece->setLocalZOrder(m_nextZ);
    m_hints->HideHand();
    m_panel->Hide_Panal();
}

void Bedroom_View::takeToy(Vec2 p) {
    if (m_rubbish.left() != 0) return;
    const int i = m_toys.pick(p);
    if (i < 0) return;
    eng::Node* toy = m_toys.piece(i);
    play("tap.mp3");
    m_hints->HideHand();
    Jelly_effect(toy, 0, 1);
    toy->setLocalZOrder(m_nextZ);
    m_panel->Hide_Panal();
    eng::Node* silhouette = m_toys.outline(i);
    silhouette->stopAllActions();
    silhouette->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::TintTo::create(kBlinkTime, kBlinkLight.r, kBlinkLight.g, kBlinkLight.b),
                               eng::TintTo::create(kBlinkTime, kBlinkDark.r, kBlinkDark.g, kBlinkDark.b)})));
}

void Bedroom_View::tapFrameOrLamp(Vec2 p) {
    if (m_toys.placedCount() != kToys) return;
    auto ready = [p](eng::Sprite* s) {
        return s->getBoundingBox().containsPoint(p) && s->getNumberOfRunningActions() == 0 &&
               s->getOpacity() == 255;
    };
    if (ready(m_frame)) {
        play("Screw.mp3");
        m_frame->setOpacity(254);
        m_hints->HideHand();
        m_frame->runAction(eng::RotateTo::create(0.3f, 0));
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
    if (m_rubbish.carried() >= 0) {
        m_rubbish.carry(p);
        if (m_rubbish.isOverBin()) binCarriedPiece();
    } else if (m_toys.carried() >= 0) {
        m_toys.carry(p);
    }
    m_tools.move(p);
}

void Bedroom_View::binCarriedPiece() {
    const int i = m_rubbish.bin();
    eng::Node* piece = m_rubbish.object(i);
    for (eng::Node* part : {static_cast<eng::Node*>(m_bin), static_cast<eng::Node*>(m_binFront)})
        part->runAction(
            eng::Sequence::create({eng::DelayTime::create(1), eng::ScaleTo::create(0.1f, 1.1f, 0.9f),
                                   eng::ScaleTo::create(0.1f, 1, 1)}));
    m_panel->Show_Panal();
    play("Dustbin.mp3");
    appriciation();
    m_panel->Particle1(m_bin->getPosition(), kBinBurstDelay, false, how_many_coin);
    piece->setLocalZOrder(1);
    m_rubbish.jumpIn(i, kLanding, [this] { pieceCounted(); });
}

void Bedroom_View::pieceCounted() {
    m_counter->setString(std::to_string(m_rubbish.left()));
    Trash_Hint_Function();
    if (m_rubbish.left() == 0) Trash_Entry_Exit_Effect(2);
}

void Bedroom_View::onTouchEnded(Vec2) {
    endTouch();
}

void Bedroom_View::endTouch() {
    m_panel->Show_Panal();
    ++m_nextZ;
    m_tools.release();
    if (m_rubbish.carried() >= 0) m_rubbish.sendHome([this] { Trash_Hint_Function(); });
    putToyDown();
    if (m_tools.allFinished() && !m_done) levelEnd();
}

void Bedroom_View::putToyDown() {
    const int i = m_toys.carried();
    if (i < 0) return;
    eng::Node* toy = m_toys.piece(i);
    eng::Node* silhouette = m_toys.outline(i);
    silhouette->stopAllActions();
    if (m_toys.fits() && toy->isVisible()) {
        m_toys.place();
        play("Toy_Put.mp3");
        toy->setVisible(false);
        silhouette->setColor(eng::Color3B::WHITE);
        appriciation();
        m_panel->Particle1(silhouette->getPosition(), 0, false, how_many_coin);
        if (m_toys.placedCount() == kToys) Lamp_Frame_Indication();
    } else {
        silhouette->setColor(kEmpty);
        m_toys.sendHome();
    }
    Toy_Hint_Function();
}

void Bedroom_View::levelEnd() {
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
    if (mode == 1)
        m_rubbish.slideIn(kBinMovesAfter, 0, [this] { Trash_Hint_Function(); });
    else
        m_rubbish.slideOut(kBinMovesAfter, 0, {}, [this] { Toy_Hint_Function(); });
}

void Bedroom_View::Trash_Hint_Function() {
    m_hints->HideHand();
    const int i = m_rubbish.firstLeft();
    if (i < 0) return;
    m_hints->OneWayMove(m_rubbish.home(i), m_bin->getPosition() + kRubbishHintToBin, 0, 0.1f, 0.7f, -1);
}

void Bedroom_View::Toy_Hint_Function() {
    m_hints->HideHand();
    const int i = m_toys.firstOpen();
    if (i < 0) return;
    m_hints->Tap_Effect(m_toys.home(i) + Vec2(0, 45), 180, 0.2f, 0.5f, -1, 0, 20);
}

void Bedroom_View::Lamp_Frame_Indication() {
    m_hints->HideHand();
    if (m_frame->getOpacity() == 255)
        m_hints->Tap_Effect(m_frame->getPosition() + Vec2(70, -70), 0, 0.1f, 0.4f, -1, 0, 20);
    else if (m_lamp->getOpacity() == 255)
        m_hints->Tap_Effect(m_lamp->getPosition() + Vec2(0, 30), 180, 0.1f, 0.4f, -1, 0, 20);
    if (m_frame->getOpacity() == 254 && m_lamp->getOpacity() == 254) m_tools.comeHome();
}

void Bedroom_View::Panel_Tool_Hint_Func() {
    m_tools.indicate();
}

void Bedroom_View::Next_Prev_Func(int page) {
    m_tools.showPage(page);
}

void Bedroom_View::Tool_Image_Change(int tool, int inUse) {
    m_tools.showPicture(tool - 1, inUse != 0);
}
