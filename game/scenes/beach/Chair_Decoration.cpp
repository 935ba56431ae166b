/*
 * Lets the player dress the chair by picking a part in one panel and a design for it in another.
 * Taps on thumbnails in onTouchBegan and button events in onButtonClick both go to m_chooser,
 * which answers through the handlers given to it in buildPanels: they switch the lists, redraw the
 * part, start the coin burst and reveal Done. Tapping Done runs finale, which opens the settings
 * panel and sends both side panels away.
 */
#include "scenes/beach/Chair_Decoration.h"

#include <string>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/FileUtils.h"
#include "eng/media/AudioEngine.h"
#include "eng/ui/ScrollView.h"
#include "services/BeachScenery.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* CD_setting_panel = nullptr;
Hand_Indication* Hand_Chair_Decoration = nullptr;

namespace {

using eng::Vec2;

// The overlay's z of 2 puts it above part 1 and just below part 4, whose decoration has z 3 and
// stands at the same point.
constexpr int kPanelZ = 100, kHintZ = 100, kDoneZ = 50, kOverlayZ = 2, kThumbZ = 1, kCloseZ = 2;
constexpr Vec2 kCoinCounter{230, 719}, kProgressBar{370, 719};  // raw
constexpr float kWideScale = 0.8f, kBackdropWide = 1.3f;

constexpr Vec2 kBackdropAt{446, 218}, kSkyAt{410, 707}, kBeachObjectAt{509, 128};

struct PieceRow {
    Vec2 at;
    int z;
};
constexpr std::array<PieceRow, Chair_Decoration::kParts> kDecorations = {
    {{{691, 504}, 1}, {{298, 234}, 5}, {{942, 314}, 0}, {{321, 473}, 3}}};
constexpr std::array<PieceRow, Chair_Decoration::kParts> kFixedPieces = {
    {{{688, 228}, 0}, {{525, 435}, 0}, {{581, 308}, 2}, {{314, 158}, 0}}};
constexpr Vec2 kOverlayAt{321, 473};
constexpr Vec2 kDoneAt{843, 717};  // x gains i5Width

constexpr Vec2 kPanelAway{-500, 393}, kDesignAway{-500, 385};
constexpr float kPartPanelX = 61, kDesignPanelX = 54, kPanelY = 393, kDesignY = 385;
constexpr float kSlide = 0.5f, kEntryAfter = 1, kKeyBackAfter = 2, kListsUp = 1;
constexpr float kDesignPanelScaleY = 0.9f;
constexpr std::array<Vec2, Chair_Decoration::kParts> kThumbsAt = {
    {{111, 547}, {117, 403}, {107, 253}, {105, 100}}};
constexpr Vec2 kCloseAt{180, 640};
constexpr float kThumbGrow = 1.1f, kThumbGrowTime = 0.5f, kThumbHold = 0.5f;
constexpr float kPop = 1.1f, kPopHalf = 0.2f;
constexpr ThumbnailList::Numbers kListNumbers = {.corner = {40, 26},
                                                 .view = {120, 600},
                                                 .z = 1,
                                                 .items = Chair_Decoration::kDesigns,
                                                 .heightInItems = 6,
                                                 .gap = 25,
                                                 .priced = false};
constexpr DesignChooser::Numbers kChooserNumbers = {.parts = Chair_Decoration::kParts,
                                                    .partTagBase = 100,
                                                    .designTagOffset = -1,
                                                    .praiseCooldown = 2.5f,
                                                    .designsAfter = 0,
                                                    .partsAfter = 0};
constexpr float kStarsAfter = 1;

// Swells the node to 1.1 and back to 1 in 0.4 s. The end scale is absolute, so a node with another
// resting scale would finish at 1.
void pop(eng::Node* node) {
    node->runAction(
        eng::Sequence::create({eng::ScaleTo::create(kPopHalf, kPop), eng::ScaleTo::create(kPopHalf, 1)}));
}

}  // namespace

eng::Ptr<eng::Scene> Chair_Decoration::createScene() {
    return sceneWith(new Chair_Decoration());
}

bool Chair_Decoration::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    how_open = 2;
    // The panel has to exist before buildPieces, which asks it to keep Done clear of the gear.
    // Likewise buildScenery must run before buildPanels, which gives m_beachObject to the chooser.
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(CD_setting_panel, m_panel);
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Hand_Chair_Decoration, m_hints);
    buildScenery();
    buildPieces();
    buildPanels();

    listenToSceneTouches();
    // The part panel starts at 1 s and is in place at 1.5 s, half a second before the back key
    // comes on.
    after(kEntryAfter, [this] { Entry_Effect(); });
    scheduleKeyBackOn(kKeyBackAfter);
    setAnchorPoint({0.5f, 1});
    setScaleX(kWideScale);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Chair_Decoration::buildScenery() {
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    m_backdrop = createSprite(this, "DV_Back_Bg.png", s.scaled(kBackdropAt), s.sx * kBackdropWide, s.sy, 0);
    createSprite(this, "DV_Sky_Bg.png", s.scaled(kSkyAt), s.sx * kBackdropWide, s.sy, 0);
    m_beachObject = createSprite(this, "CD_bg_Object.png", s.scaled(kBeachObjectAt), s.sx, s.sy, 0);
    BeachScenery::addChairCorner(this, inset);
}

void Chair_Decoration::buildPieces() {
    const ViewScales s = ViewScales::current();
    // A single overlay sprite serves all the parts. It stays hidden until redraw finds an overlay
    // picture for the chosen design.
    m_overlay = createSprite(this, "Blank_Texture.png", s.scaled(kOverlayAt), s.sx, s.sy, kOverlayZ);
    m_overlay->setVisible(false);
    for (int k = 1; k <= kParts; ++k) {
        const PieceRow& row = kDecorations[static_cast<size_t>(k - 1)];
        eng::Sprite* d = createSprite(this, numberedName("CD_Use_Image_%d_%d.png", k, 1), s.scaled(row.at),
                                      s.sx, s.sy, row.z);
        // A decoration stays hidden until redraw gives its part a design, so the chair starts with
        // its fixed pieces alone.
        d->setVisible(false);
        m_decorations[static_cast<size_t>(k)] = d;
        const PieceRow& fixed = kFixedPieces[static_cast<size_t>(k - 1)];
        createSprite(this, numberedName("CD_Static_Image_%d.png", k), s.scaled(fixed.at), s.sx, s.sy,
                     fixed.z);
    }
    m_done = createSprite(this, "Castle_Done_btn.png",
                          s.scaled(kDoneAt) + Vec2(static_cast<float>(i5Width), 0), s.sx, s.sy, kDoneZ);
    m_panel->keepClearOfGear(m_done);
    // A scale of 0 means that Done is not available yet. onTouchBegan tests for it, and the
    // allDesigned handler sets the scale to 1.
    m_done->setScale(0);
}

void Chair_Decoration::buildPanels() {
    const ViewScales s = ViewScales::current();
    m_partPanel = createSprite(this, "Vollyball_Panel.png", kPanelAway, s.sx, s.sy, 0);
    for (int k = 1; k <= kParts; ++k)
        m_thumbs[static_cast<size_t>(k)] = createSprite(m_partPanel, numberedName("CD_Panel_Thumb_%d.png", k),
                                                        kThumbsAt[static_cast<size_t>(k - 1)], 1, 1, kThumbZ);
    m_designPanel =
        createSprite(this, "Castle_View_MainPanel.png", kDesignAway, s.sx, s.sy * kDesignPanelScaleY, 0);
    m_close = createSprite(m_designPanel, "Castle_View_Close.png", kCloseAt, 1, 1, kCloseZ);
    auto onButton = [this](eng::Ref* sender, eng::Widget::TouchEventType type) {
        onButtonClick(sender, type);
    };
    for (int k = 1; k <= kParts; ++k) {
        ThumbnailList::Numbers list = kListNumbers;
        // Gives each part's buttons their own block of ten tags. For part 2 the base is 19, so its
        // first design has tag 20, and onButtonClick reads the last digit plus one as design 1.
        list.tagBase = 10 * k - 1;
        m_lists[static_cast<size_t>(k)].build(
            m_designPanel, list, [k](int d) { return numberedName("CD_Side_Thumb_%d_%d.png", k, d); },
            onButton);
        m_lists[static_cast<size_t>(k)].view()->setScrollBarOpacity(0);
    }

    const float inset = static_cast<float>(i5Width);
    // The chooser is built last because its PanelSwap needs both panels. Its handlers use the
    // lists, the thumbnails and Done, all made by now.
    m_chooser = DesignChooser(
        kChooserNumbers,
        PanelSwap(m_partPanel, m_designPanel,
                  {.firstUp = {kPartPanelX - inset, kPanelY},
                   .firstDown = kPanelAway,
                   .secondUp = {kDesignPanelX - inset, kDesignY},
                   .secondDown = kDesignAway,
                   .moveTime = kSlide,
                   .gap = 0,
                   .sound = nullptr,
                   .leavingEasesOut = true}),
        m_beachObject,
        {.picked =
             [this](int k) {
                 // Resets all the parts first, so that just one list is open and just one
                 // thumbnail is enlarged. Stopping the actions keeps an unfinished growth from
                 // changing the scale again afterwards.
                 for (int j = 1; j <= kParts; ++j) {
                     m_lists[static_cast<size_t>(j)].close();
                     eng::Sprite* thumb = m_thumbs[static_cast<size_t>(j)];
                     thumb->stopAllActions();
                     thumb->setScale(1);
                 }
                 // Nothing shrinks the thumbnail again here, so it stays at 1.1 to mark the chosen
                 // part until the next pick resets it.
                 m_thumbs[static_cast<size_t>(k)]->runAction(eng::Sequence::create(
                     {eng::ScaleTo::create(kThumbGrowTime, kThumbGrow), eng::DelayTime::create(kThumbHold)}));
                 m_lists[static_cast<size_t>(k)].view()->setVisible(true);
             },
         .redraw = [this](int k, int d) { redraw(k, d); },
         .paid =
             [this](int k) {
                 m_panel->Particle1(m_decorations[static_cast<size_t>(k)]->getPosition(), 0, false,
                                    how_many_coin);
             },
         .allDesigned =
             [this] {
                 // From here on Done can be tapped. The pulse changes its scale between 1 and 1.1
                 // and never reaches 0, so the test in onTouchBegan keeps passing.
                 m_done->setScale(1);
                 m_done->runAction(eng::RepeatForever::create(eng::Sequence::create(
                     {eng::ScaleTo::create(kPopHalf, kPop), eng::ScaleTo::create(kPopHalf, 1)})));
             },
         .designsArrived =
             [this] {
                 for (int j = 1; j <= kParts; ++j)
                     m_lists[static_cast<size_t>(j)].view()->scrollToTop(kListsUp, true);
             }});
}

// --- touches ---------------------------------------------------------------------------------

bool Chair_Decoration::onTouchBegan(Vec2 p) {
    // Done is tested first and ends the touch, so a tap on it can't also reach a panel. It counts
    // just when it has been revealed and finale has not yet made it transparent.
    if (m_done->getBoundingBox().containsPoint(p) && m_done->getScaleX() != 0 &&
        m_done->getOpacity() == 255) {
        finale();
        return true;
    }
    // The thumbnails are children of the panel, so their boxes are in its space. Going through
    // world space takes the layer's own scale into account.
    const Vec2 onParts = m_partPanel->convertToNodeSpace(convertToWorldSpace(p));
    for (int k = 1; k <= kParts; ++k) {
        if (!m_thumbs[static_cast<size_t>(k)]->getBoundingBox().containsPoint(onParts)) continue;
        // A tap while the panel is sliding is ignored, so a part can't be picked in the middle of
        // a swap.
        if (m_partPanel->getNumberOfRunningActions() == 0) m_chooser.pickPart(k);
        break;
    }
    const Vec2 onDesigns = m_designPanel->convertToNodeSpace(convertToWorldSpace(p));
    // While the button's 0.4 s pop is running a further tap does nothing, so one closing isn't
    // started twice.
    if (m_close->getBoundingBox().containsPoint(onDesigns) && m_close->getNumberOfRunningActions() == 0) {
        eng::AudioEngine::getInstance()->playEffect("tap.mp3");
        pop(m_close);
        m_chooser.close();
    }
    return true;
}

// Takes the design from the tag's last digit: tag 23 gives 3 + 1 = design 4. The part is not read
// from the tag, since the chooser knows which one was picked. Senders that aren't nodes and events
// during the design panel's slide are dropped.
void Chair_Decoration::onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node || m_designPanel->getNumberOfRunningActions() > 0) return;
    eng::logf("Tag---%d,Rem---%d", node->getTag(), node->getTag() % 10);
    if (type != eng::Widget::TouchEventType::ENDED) return;
    m_chooser.chooseDesign(node->getTag() % 10 + 1);
}

void Chair_Decoration::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) guardedPanelBackKey(m_panel, m_backdrop);
}

// --- the designs -------------------------------------------------------------------------------

void Chair_Decoration::redraw(int part, int design) {
    eng::Sprite* d = m_decorations[static_cast<size_t>(part)];
    d->setVisible(true);
    d->setTexture(numberedName("CD_Use_Image_%d_%d.png", part, design));
    // A pop cut short would leave the piece at some size in between, so it is stopped and the
    // scale reset before the new one starts.
    d->stopAllActions();
    d->setScale(1);
    pop(d);
    if (design < 3) return;
    // Not every part has an overlay picture for every design: a missing one leaves the overlay empty.
    const std::string overlay = "CD_Use_Image_" + std::to_string(part) + "_" + std::to_string(design) + "_" +
                                std::to_string(design) + ".png";
    // The overlay's name repeats the design number: part 4 with design 3 looks for
    // CD_Use_Image_4_3_3.png.
    if (eng::FileUtils::getInstance()->isFileExist(overlay)) {
        m_overlay->setTexture(overlay);
        m_overlay->setVisible(true);
    } else {
        m_overlay->setVisible(false);
    }
}

void Chair_Decoration::finale() {
    m_panel->OpenSetting_Pannal();
    eng::AudioEngine::getInstance()->playEffect("tap.mp3");
    // Full transparency keeps Done from being tapped again, as onTouchBegan asks for opacity 255.
    // The pulse may go on, because it changes the scale alone.
    m_done->setOpacity(0);
    m_hints->Particle(windowCentre(), kStarsAfter, true);
    Exit_Effect();
}

void Chair_Decoration::Entry_Effect() {
    m_partPanel->runAction(eng::MoveTo::create(kSlide, {kPartPanelX - static_cast<float>(i5Width), kPanelY}));
    eng::AudioEngine::getInstance()->playEffect("entry_Sound.mp3");
}

// Clears both side panels whichever of them is showing. Running slides are stopped first so that
// they don't compete with the new moves, and a panel already away simply moves to where it stands.
void Chair_Decoration::Exit_Effect() {
    m_partPanel->stopAllActions();
    m_designPanel->stopAllActions();
    m_partPanel->runAction(eng::MoveTo::create(kSlide, kPanelAway));
    eng::AudioEngine::getInstance()->playEffect("entry_Sound.mp3");
    m_designPanel->runAction(eng::EaseBackOut::create(eng::MoveTo::create(kSlide, kDesignAway)));
    for (int k = 1; k <= kParts; ++k) m_lists[static_cast<size_t>(k)].hide();
}
