/*
 * Runs a matching puzzle: five parts in a side panel are dragged to their silhouettes, which then
 * join into a rocking seesaw before the scene pops itself. The parts are children of the sliding
 * panel and the silhouettes of the layer, so touch points are converted before they reach m_fit. A
 * touch picks a part and sets its silhouette blinking; the end of the touch either places the part
 * or sends it home. A part that fits does not stay on its silhouette: the silhouette loses its
 * grey tint and the part returns to the panel, darkened. Match_Count decides when the puzzle is
 * over.
 */
#include "scenes/beach_games/Shadow_Popup.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/BeachScenery.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* Shadow_setting = nullptr;

namespace {

using eng::Vec2;

constexpr int kPanelZ = 100, kPartZ = 1;
constexpr Vec2 kCoinCounter{485, 719}, kProgressBar{630, 719};  // raw
constexpr float kWideScale = 0.8f;
constexpr float kSidePanelAway = -500, kSidePanelSlide = 0.4f, kEntrySound = 0.24f;
constexpr Vec2 kSidePanelBackAt{107, 377};
constexpr Vec2 kFrameAt{611, 376};

struct PartRow {
    Vec2 home;  // in the side panel
    Vec2 silhouetteAt;
    int silhouetteZ;
};
constexpr auto kPartRows = std::to_array<PartRow>({
    {{108, 623}, {439, 343}, 5},
    {{107, 477}, {782, 394}, 4},
    {{109, 343}, {606, 327}, 3},
    {{109, 223}, {578, 349}, 0},
    {{110, 119}, {611, 329}, 1},
});
static_assert(kPartRows.size() == Shadow_Popup::kParts);
constexpr float kWobbleStep = 0.4f;  // part k's first wobble after k steps

constexpr eng::Color3B kGrey{100, 100, 100}, kWhite{255, 255, 255}, kFittedPart{150, 150, 150};
constexpr float kBlinkHalf = 0.2f;
// The tag lets onTouchEnded stop the blinking alone and leave other actions of the silhouette
// running.
constexpr int kBlinkTag = 0x5a01;

constexpr SnapFit::Numbers kFitNumbers = {.carryOffset = {0, 50},
                                          .carryScaled = false,
                                          .fit = SnapFit::Fit::TopRightBox,
                                          .idleOnly = true,
                                          .homeTime = 0.2f,
                                          .homeEases = true};
constexpr float kWhiteIn = 0.5f, kJumpHeight = 50, kPartBackAfter = 0.5f, kPartGrows = 0.2f;
constexpr int kJumps = 2;
constexpr float kBurstAfter = 0.7f, kCheckAfter = 1;
constexpr const char* kCheckKey = "View_Complition";

// The seesaw put together: the two seats ride on the plank.
constexpr Vec2 kFirstSeatOnPlank{71, 66}, kSecondSeatOnPlank{467, 120};
constexpr float kRock = 7, kRockHalf = 1;
constexpr float kStarsAfter = 0.7f, kPopAfter = 0.3f;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

}  // namespace

eng::Ptr<eng::Scene> Shadow_Popup::createScene() {
    return sceneWith(new Shadow_Popup());
}

// The scenery has to be built before the parts, which are added as children of the side panel made
// there.
bool Shadow_Popup::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    how_open = 2;
    buildPanel();
    buildScenery();
    buildPartsAndSilhouettes();
    finishPlaySceneSetUp();
    setScaleX(kWideScale);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Shadow_Popup::buildPanel() {
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(Shadow_setting, m_panel);
}

void Shadow_Popup::buildScenery() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "Sp_Background.png", windowCentre(), s.sx, s.sy, 0);
    m_sidePanel = addSlidingPanel(this, Top_Z, kSidePanelAway, -static_cast<float>(i5Width), kSidePanelSlide,
                                  "entry_Sound.mp3", kEntrySound);
    createSprite(m_sidePanel, "Castle_View_MainPanel.png", s.scaled(kSidePanelBackAt), s.sx, s.sy, 0);
    createSprite(this, "Shadow_Popup_bg.png", s.scaled(kFrameAt), s.sx, s.sy, 0);
}

void Shadow_Popup::buildPartsAndSilhouettes() {
    const ViewScales s = ViewScales::current();
    m_fit = SnapFit(kFitNumbers);
    // The loop runs downwards, so m_fit numbers the parts the other way round: part 5 is its index
    // 0 and part 1 its index 4. The touch methods turn an index back with kParts - picked, and
    // that holds only as long as this order does.
    for (int k = kParts; k >= 1; --k) {
        const PartRow& row = kPartRows[static_cast<size_t>(k - 1)];
        eng::Sprite* shadow = createSprite(this, numberedName("Shadow_Panel_Tool_%d.png", k),
                                           s.scaled(row.silhouetteAt), s.sx, s.sy, row.silhouetteZ);
        shadow->setColor(kGrey);
        eng::Sprite* p = createSprite(m_sidePanel, numberedName("Panel_Object_%d.png", k), s.scaled(row.home),
                                      s.sx, s.sy, kPartZ);
        Jelly_effect(p, kWobbleStep * static_cast<float>(k), 1);
        m_silhouettes[static_cast<size_t>(k - 1)] = shadow;
        m_parts[static_cast<size_t>(k - 1)] = p;
        m_fit.add(p, shadow);
    }
}

// Goes through world space, so the layer's own sideways scale cancels out and what remains is the
// panel's place in the layer, even while it slides.
Vec2 Shadow_Popup::inSidePanel(Vec2 p) const {
    return m_sidePanel->convertToNodeSpace(convertToWorldSpace(p));
}

// --- touches ---------------------------------------------------------------------------------

bool Shadow_Popup::onTouchBegan(Vec2 p) {
    const Vec2 q = inSidePanel(p);
    for (int k = kParts; k >= 1; --k) {
        eng::Sprite* it = part(k);
        // A part that is still wobbling or flying home is passed over, and the search goes on to
        // the next one down.
        if (!it->getBoundingBox().containsPoint(q) || it->getNumberOfRunningActions() > 0) continue;
        // A placed part stands in the panel again and can be touched, but it is only shaken. This
        // keeps Match_Count from counting it twice.
        if (m_fit.isPlaced(piece(k))) {
            play("wrong_item.mp3");
            refusalShake(it);
            return true;
        }
        // The choice is left to m_fit, which may settle on another part than this loop did where
        // two boxes overlap. So k is worked out again from its answer: 0 gives part 5, 4 gives
        // part 1.
        const int picked = m_fit.pick(q);
        if (picked < 0) return true;
        k = kParts - picked;
        play("tap.mp3");
        Jelly_effect(part(k), 0, 1);
        part(k)->setLocalZOrder(Top_Z);
        // Goes from grey to white and back in 0.4 s, without end, to show where the part belongs
        // until the finger lifts.
        auto blink = eng::RepeatForever::create(
            eng::Sequence::create({eng::TintTo::create(kBlinkHalf, kWhite.r, kWhite.g, kWhite.b),
                                   eng::TintTo::create(kBlinkHalf, kGrey.r, kGrey.g, kGrey.b)}));
        blink->setTag(kBlinkTag);
        silhouette(k)->runAction(blink);
        m_panel->Hide_Panal();
        return true;
    }
    return true;
}

void Shadow_Popup::onTouchMoved(Vec2 p) {
    m_fit.carry(inSidePanel(p));
}

void Shadow_Popup::onTouchEnded(Vec2) {
    ++Top_Z;
    const int picked = m_fit.carried();
    if (picked >= 0) {
        const int k = kParts - picked;
        // The blink can stop at any shade, so the colour is set back to grey by hand. The tint in
        // fitted() then starts from a known colour.
        silhouette(k)->stopAllActionsByTag(kBlinkTag);
        silhouette(k)->setColor(kGrey);
        if (m_fit.fits()) {
            // Placing comes before fitted(), which moves the part away from the spot where the fit
            // was tested.
            m_fit.place();
            fitted(k);
        } else {
            m_fit.sendHome();
        }
    }
    m_panel->Show_Panal();
}

void Shadow_Popup::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the fits and the end ------------------------------------------------------------------------

void Shadow_Popup::fitted(int k) {
    const ViewScales s = ViewScales::current();
    eng::Sprite* shadow = silhouette(k);
    eng::Sprite* it = part(k);
    play("put sound.mp3");
    it->setLocalZOrder(shadow->getLocalZOrder() + 1);
    shadow->runAction(eng::Spawn::create({eng::TintTo::create(kWhiteIn, kWhite.r, kWhite.g, kWhite.b),
                                          eng::JumpBy::create(kWhiteIn, {0, 0}, kJumpHeight, kJumps)}));
    // Back in its place in the panel, greyed, where it can only be shaken.
    it->setVisible(false);
    it->setScale(0);
    it->setPosition(m_fit.home(piece(k)));
    it->setColor(kFittedPart);
    it->runAction(eng::Sequence::create({eng::DelayTime::create(kPartBackAfter), eng::Show::create(),
                                         eng::ScaleTo::create(kPartGrows, s.sx, s.sy)}));
    m_panel->Particle1(shadow->getPosition(), kBurstAfter, false, how_many_coin);
    appriciation();
    ++Match_Count;
    // Fits close together run one check, a second after the last.
    scheduleOnce([this](float) { View_Complition(); }, kCheckAfter, kCheckKey);
}

// Runs a second after a fit, so it is also called with fewer than five matched, and then leaves at
// once.
void Shadow_Popup::View_Complition() {
    if (Match_Count != kParts) return;
    Particle_Use(this, "fallingstar.plist", kStarsAfter, windowCentre(), Top_Z, 2);
    eng::Sprite* plank = silhouette(5);
    // Each seat joins the plank before its position is set, because the position is read in the
    // parent's coordinates. As children the seats follow the plank when it rocks.
    silhouette(1)->reparentTo(plank, silhouette(1)->getLocalZOrder());
    silhouette(1)->setPosition(kFirstSeatOnPlank);
    silhouette(2)->reparentTo(plank, silhouette(2)->getLocalZOrder());
    silhouette(2)->setPosition(kSecondSeatOnPlank);
    BeachScenery::swing(plank, kRock, kRockHalf);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPopAfter), eng::CallFunc::create([this] { popOwnScene(); })}));
}
