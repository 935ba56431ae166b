/*
 * Lets the child restyle a sand castle part by part and then plays a finale in which the castle
 * lifts apart and settles again. Thumbnail taps go through onButtonClick to m_chooser, which swaps
 * the two side panels and calls back into redraw, paid and Phase_Complete; the last one reveals
 * the done button, and tapping that runs finale. The build order matters: the settings panel must
 * exist before buildScenery registers the done button with it, and the castle sprites before
 * buildPanels hands them to the chooser. The done button's opacity also decides whether it can be
 * tapped.
 */
#include "scenes/beach/Castle_View.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/ui/ScrollView.h"
#include "services/BeachScenery.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* Castle_View_setting = nullptr;

namespace {

using eng::Vec2;

constexpr int kPanelZ = 100, kSandFrontZ = 16, kDustZ = 100, kStarsZ = 10, kPanelsZ = 1, kCloseZ = 2;
constexpr Vec2 kCoinCounter{655, 719}, kProgressBar{800, 719};  // raw
constexpr float kWideScale = 0.8f;

// A sprite's position before view scaling, and its depth. Row 0 of the table belongs to part 1.
struct PartRow {
    Vec2 at;
    int z;
};
// 1 to 8: the parts; 9 to 13: the twins of 4 to 8, mirrored.
constexpr std::array<PartRow, Castle_View::kCastleParts> kPartRows = {{
    {{557, 281}, 1},
    {{544, 424}, 2},
    {{546, 587}, 1},
    {{402, 485}, 15},
    {{400, 407}, 5},
    {{399, 372.5f}, 15},
    {{400, 326}, 14},
    {{399, 246}, 8},
    {{704, 485}, 15},
    {{704, 407}, 10},
    {{701, 372.5f}, 15},
    {{703, 326}, 14},
    {{707, 246}, 13},
}};
// Guards the constant only; a missing row would be filled with zeros without an error, so change
// the table and kCastleParts together.
static_assert(kPartRows.size() == 13);
// Part k from 4 up has its mirrored twin at k + 5: part 4 pairs with sprite 9, part 8 with 13.
constexpr int kFirstTwinned = 4, kTwinOffset = 5;

// The rise and the settle: each part's delay (index 0 unused), relative moves that add up.
constexpr std::array<float, Castle_View::kCastleParts + 1> kRiseDelays = {
    0, 0.39f, 0.26f, 0.13f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
// The order is the reverse of the rise. In each column the highest part lifts first and the lowest
// settles first: part 3 rises at 0.13 s and part 1 at 0.39 s, but part 1 settles at 0.1 s and part
// 3 at 0.36 s. Twins share the delays of their originals, which keeps both sides level.
constexpr std::array<float, Castle_View::kCastleParts + 1> kSettleDelays = {
    0, 0.1f, 0.23f, 0.36f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
constexpr float kRiseBy = 200, kRiseTime = 1, kBackRiseWait = 0.39f, kBackSettleAt = 0.9f,
                kBackSettleWait = 0.13f;
// The last part lands at 0.9 + 0.5 + 1 = 2.4 s and the done button returns at 0.9 + 2 = 2.9 s.
// Keep that margin if any delay grows.
constexpr float kPanelsLeaveWait = 0.2f, kPanelsLeave = 0.3f, kDustAt = 1.3f, kSettleAt = 0.9f,
                kDoneBackAfter = 2;

constexpr Vec2 kBackAt{559, 301}, kWaterAt{-3, 330}, kFishAt{428, 480}, kShoreAt{917, 299},
    kSandBackAt{568, 316}, kSandFrontAt{564, 313}, kDustParticlesAt{550, 250}, kDoneAt{845, 710};
constexpr Vec2 kPanelOut{-500, -200};
constexpr float kPanelY = -200;
constexpr Vec2 kBackdropAt{116, 576}, kCloseAt{223, 895};
constexpr ThumbnailList::Numbers kPartListNumbers = {.corner = {49, 263},
                                                     .view = {90, 615},
                                                     .z = 10,
                                                     .items = Castle_View::kParts,
                                                     .heightInItems = Castle_View::kParts,
                                                     .gap = 0,
                                                     .tagBase = 100,
                                                     .priced = false};
constexpr ThumbnailList::Numbers kDesignListNumbers = {.corner = {50, 267},
                                                       .view = {90, 620},
                                                       .z = 10,
                                                       .items = Castle_View::kDesigns,
                                                       .heightInItems = Castle_View::kDesigns,
                                                       .gap = 0,
                                                       .priced = false};
constexpr float kPartListDown = 1.5f, kPartListUp = 3, kDesignListUp = 1, kFirstEntry = 0.5f;
constexpr float kSquash = 0.09f, kSquashHalf = 0.3f, kCloseJelly = 0.1f, kCloseHalf = 0.3f;
// partTagBase must equal the tagBase of kPartListNumbers, since a tap reaches the chooser as a
// bare tag.
constexpr DesignChooser::Numbers kChooserNumbers = {.parts = Castle_View::kParts,
                                                    .partTagBase = 100,
                                                    .praiseCooldown = 2,
                                                    .designsAfter = 0.2f,
                                                    .partsAfter = 0.7f};

constexpr std::array<float, 3> kCloudWaits = {5, 10, 15};

Vec2 cloudStart() {
    // The draw is scaled to a fraction of 150 and shifted left: 0 gives -300, and the largest draw
    // stays just short of -150.
    const float x = static_cast<float>(static_cast<double>(eng::arc4random()) * 150.0 / 4294967296.0) - 300;
    const float y = 580 + static_cast<float>(eng::arc4random() % 171);
    return {x, y};
}

eng::Ptr<eng::FiniteTimeAction> riseBy(float wait, float by) {
    // The whole step lasts wait + 1 seconds, and a negative amount lowers the node. The back-out
    // easing overshoots the target a little before coming to rest. The move is relative, so a rise
    // and a settle that overlap on one node still cancel out.
    return eng::Sequence::create(
        {eng::DelayTime::create(wait), eng::EaseBackOut::create(eng::MoveBy::create(kRiseTime, {0, by}))});
}

}  // namespace

eng::Ptr<eng::Scene> Castle_View::createScene() {
    return sceneWith(new Castle_View());
}

bool Castle_View::init() {
    if (!SceneLayer::init()) return false;
    buildPanel();
    buildScenery();
    buildCastle();
    buildPanels();
    finishPlaySceneSetUp();
    // Asks for the parts panel only after buildPanels has given the chooser its panels and
    // callbacks.
    Main_panel_entry(kFirstEntry);
    setScaleX(kWideScale);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Castle_View::buildPanel() {
    const ViewScales s = ViewScales::current();
    m_background = createSprite(this, "Castle_View_Bg.png", windowCentre(), s.sx, s.sy, 0);
    isLevelClean = true;
    how_open = 2;
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(Castle_View_setting, m_panel);
}

void Castle_View::buildScenery() {
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    for (float wait : kCloudWaits) {
        const Vec2 start = cloudStart();
        // Between 20 and 30, drawn separately for each cloud.
        const float drift = 20 + static_cast<float>(eng::arc4random() % 11);
        const Vec2 back = cloudStart();
        eng::Sprite* cloud = createSprite(this, "Castle_View_cloud.png", start, s.sx, s.sy, 0);
        BeachScenery::driftCloud(cloud, {.start = start, .wait = wait, .drift = drift, .back = back});
    }
    BeachScenery::addSeaFigure(this, "Castle_water.json", "Castle_water.atlas",
                               s.scaled(kWaterAt) - Vec2(inset, 0), 0, "Animation_1", 1);
    BeachScenery::addSeaFigure(this, "fish.json", "fish.atlas", s.scaled(kFishAt), 0, "Animation", 1);
    createSprite(this, "Castle_view_extra.png", s.scaled(kShoreAt) + Vec2(inset, 0), s.sx, s.sy, 0);
    createSprite(this, "Castle_View_Sand_back.png", s.scaled(kSandBackAt), s.sx, s.sy, 0);
    m_done = createSprite(this, "Castle_Done_btn.png", s.scaled(kDoneAt) + Vec2(kWideScale * inset, 0), s.sx,
                          s.sy, 0);
    // Needs m_panel, so buildPanel has to come before this method.
    m_panel->keepClearOfGear(m_done);
    // Hidden by opacity, which is also what onTouchBegan tests: the button stays dead until
    // Phase_Complete sets 255.
    m_done->setOpacity(0);
}

void Castle_View::buildCastle() {
    const ViewScales s = ViewScales::current();
    // Sprites are stored from index 1; index 0 stays null, which finale allows for when it walks
    // the whole array.
    for (int i = 1; i <= kCastleParts; ++i) {
        const PartRow& row = kPartRows[static_cast<size_t>(i - 1)];
        // A twin shows its original's first design, flipped: sprite 11 uses the picture of part 6.
        const int part = i <= kParts ? i : i - kTwinOffset;
        eng::Sprite* sprite = createSprite(this, numberedName("Castle_View_%d_%d.png", part, 1),
                                           s.scaled(row.at), s.sx, s.sy, i);
        sprite->setLocalZOrder(row.z);
        sprite->setFlippedX(i > kParts);
        m_parts[static_cast<size_t>(i)] = sprite;
    }
    m_back = createSprite(this, "Castle_View_Back.png", kBackAt, s.sx, s.sy, 0);
    m_front = createSprite(this, "Castle_View_Up.png", kBackAt, s.sx, s.sy, 0);
}

void Castle_View::buildPanels() {
    // Builds two layers with the same backdrop, one listing the parts and one listing the designs
    // of the chosen part. The chooser is created last because it needs both.
    const ViewScales s = ViewScales::current();
    auto parts = eng::Layer::create();
    addChild(parts, kPanelsZ);
    m_partsPanel = parts.get();
    auto designs = eng::Layer::create();
    addChild(designs, kPanelsZ);
    m_designPanel = designs.get();
    auto onButton = [this](eng::Ref* sender, eng::Widget::TouchEventType type) {
        onButtonClick(sender, type);
    };

    createSprite(m_partsPanel, "Castle_View_MainPanel.png", s.scaled(kBackdropAt), s.sx, s.sy, 0);
    ThumbnailList::Numbers partList = kPartListNumbers;
    partList.scale = s.mean;
    m_partList.build(
        m_partsPanel, partList, [](int k) { return numberedName("Castle_View_thumb_%d_%d.png", k, 1); },
        onButton);
    m_partList.view()->setVisible(true);
    // Starts the list at its lower end, so that the scroll to the top on arrival runs past all the
    // parts.
    m_partList.view()->scrollToBottom(kPartListDown, false);

    createSprite(m_designPanel, "Castle_View_MainPanel.png", s.scaled(kBackdropAt), s.sx, s.sy, 0);
    m_close = createSprite(m_designPanel, "Castle_View_Close.png", s.scaled(kCloseAt), s.sx, s.sy, kCloseZ);
    // Each part has its own design list in the same spot; the picked callback decides which one is
    // seen.
    for (int k = 1; k <= kParts; ++k) {
        ThumbnailList::Numbers list = kDesignListNumbers;
        list.scale = s.mean;
        // Tags go up in tens, from 10 for part 1 to 80 for part 8, below the part list's 100. The
        // ranges stay apart only while a list needs no more than ten tags.
        list.tagBase = 10 * k;
        m_designLists[static_cast<size_t>(k)].build(
            m_designPanel, list, [k](int d) { return numberedName("Castle_View_thumb_%d_%d.png", k, d); },
            onButton);
    }

    // Both panels share this resting place and the same exit, so only one of them should be in at
    // a time.
    const Vec2 in{-kWideScale * static_cast<float>(i5Width), kPanelY};
    m_chooser = DesignChooser(
        kChooserNumbers,
        PanelSwap(m_partsPanel, m_designPanel,
                  {.firstUp = in,
                   .firstDown = kPanelOut,
                   .secondUp = in,
                   .secondDown = kPanelOut,
                   .moveTime = 0.6f,
                   .gap = 0.6f,
                   .arrivedAfter = 0.2f}),
        m_background,
        {.picked =
             [this](int k) {
                 // Closes all the lists before showing one, so the designs of the previous part do
                 // not stay underneath. The 0.6 in the delay below repeats moveTime above: 0.2 +
                 // 0.6 = 0.8 s, and the two must change together.
                 for (int j = 1; j <= kParts; ++j) m_designLists[static_cast<size_t>(j)].close();
                 m_designLists[static_cast<size_t>(k)].view()->setVisible(true);
                 // The part list drops back to its bottom once its panel is down.
                 after(kChooserNumbers.designsAfter + 0.6f, [this] { m_partList.view()->jumpToBottom(); });
             },
         .redraw = [this](int k, int d) { redraw(k, d); },
         .paid = [this](int k) { paid(k); },
         .allDesigned = [this] { Phase_Complete(); },
         .designsArrived =
             [this] {
                 // The selection is read when the panel arrives, not when this callback is made,
                 // so the list that scrolls is the one for the current part.
                 const int k = m_chooser.selected();
                 m_designLists[static_cast<size_t>(k)].view()->scrollToTop(kDesignListUp, true);
             },
         .partsArrived = [this] { m_partList.view()->scrollToTop(kPartListUp, true); }});
    // Only the eight originals are registered; redraw and paid find the twins through twinOf.
    for (int k = 1; k <= kParts; ++k) m_chooser.setPartNode(k, m_parts[static_cast<size_t>(k)]);

    createSprite(this, "Castle_View_Sand_up.png", s.scaled(kSandFrontAt), s.sx, s.sy, kSandFrontZ);
    // Created stopped, because the dust belongs to the finale, which starts it with resetSystem.
    m_dust =
        createStoppedParticles(this, "Dust_Particle_Castle.plist", s.scaled(kDustParticlesAt), 1, 1, kDustZ);
}

// --- touches ---------------------------------------------------------------------------------

bool Castle_View::onTouchBegan(Vec2 p) {
    const ViewScales s = ViewScales::current();
    // The close button sits in the design panel, which moves, so the point is converted to that
    // panel first. The done button is a direct child of this layer and is tested with p as it is.
    const Vec2 q = m_designPanel->convertToNodeSpace(convertToWorldSpace(p));
    // The squash below lasts 2 * 0.3 = 0.6 s, and a button with a running action is ignored, so a
    // quick second tap does not close twice.
    if (m_close->getBoundingBox().containsPoint(q) && m_close->getNumberOfRunningActions() == 0) {
        eng::AudioEngine::getInstance()->playEffect("tap.mp3");
        m_close->runAction(
            eng::Sequence::create({eng::ScaleTo::create(kCloseHalf, s.sx + kCloseJelly, s.sy - kCloseJelly),
                                   eng::ScaleTo::create(kCloseHalf, s.sx, s.sy)}));
        m_chooser.close();
        return true;
    }
    // All three conditions are needed: full opacity shows that the button has been revealed, and
    // waiting for the swap keeps finale from moving a panel that the chooser is still moving.
    if (m_done->getBoundingBox().containsPoint(p) && m_done->getOpacity() == 255 &&
        !m_chooser.swap().isMoving())
        finale();
    return true;
}

void Castle_View::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

void Castle_View::onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    // Presses, drags and cancelled touches are dropped; only a release counts, and only while the
    // chooser is idle. A sender that is not a node has no tag to read.
    if (!node || m_chooser.isBusy() || type != eng::Widget::TouchEventType::ENDED) return;
    m_chooser.tapped(node->getTag());
}

// --- the designs -------------------------------------------------------------------------------

eng::Sprite* Castle_View::twinOf(int part) const {
    // Gives null for parts 1 to 3, which stand in the middle and have no mirror image; callers
    // must test for it.
    return part >= kFirstTwinned ? m_parts[static_cast<size_t>(part + kTwinOffset)] : nullptr;
}

void Castle_View::redraw(int part, int design) {
    const ViewScales s = ViewScales::current();
    // Treats a part and its twin alike, so both sides always show the same design. The twin keeps
    // its flip, as only the texture changes.
    for (eng::Sprite* sprite : {m_parts[static_cast<size_t>(part)], twinOf(part)}) {
        if (!sprite) continue;
        // Restores the normal size first, so a choice made during an earlier squash does not start
        // from a shrunken sprite.
        sprite->setScale(s.sx, s.sy);
        sprite->runAction(
            eng::Sequence::create({eng::ScaleTo::create(kSquashHalf, s.sx - kSquash, s.sy - kSquash),
                                   eng::ScaleTo::create(kSquashHalf, s.sx, s.sy)}));
        sprite->setTexture(numberedName("Castle_View_%d_%d.png", part, design));
    }
}

void Castle_View::paid(int part) {
    // The coins burst from the right-hand twin where there is one: part 5 pays at sprite 10, part
    // 2 at its own place.
    eng::Sprite* at = twinOf(part) ? twinOf(part) : m_parts[static_cast<size_t>(part)];
    m_panel->Particle1(at->getPosition(), 0, false, how_many_coin);
}

// The chooser calls this as allDesigned. It does not leave the scene; it celebrates and makes the
// done button available.
void Castle_View::Phase_Complete() {
    const ViewScales s = ViewScales::current();
    eng::ParticleSystem* stars =
        createStoppedParticles(this, "fallingstar.plist", s.scaled(512, 384), s.mean, s.mean, kStarsZ);
    stars->resetSystem();
    eng::AudioEngine::getInstance()->playEffect("Sparkle 3.mp3");
    Scale_In_out(m_done, 0, -1);
    // This is what makes the button respond to touches, besides showing it.
    m_done->setOpacity(255);
}

void Castle_View::Main_panel_entry(float delay) {
    m_chooser.showParts(delay);
}

void Castle_View::Main_panel_exit(float delay) {
    m_chooser.showDesigns(delay);
}

// --- the finale ----------------------------------------------------------------------------------

void Castle_View::finale() {
    // Clears leftover squashes and the done button's own animation before the new moves start. The
    // moves are relative, so stopping one halfway would leave a part out of place; the hidden done
    // button prevents that by blocking a second finale until all have landed.
    for (eng::Sprite* part : m_parts)
        if (part) part->stopAllActions();
    for (eng::Node* node :
         {static_cast<eng::Node*>(m_done), static_cast<eng::Node*>(m_back), static_cast<eng::Node*>(m_front)})
        node->stopAllActions();
    m_panel->OpenSetting_Pannal();
    eng::AudioEngine::getInstance()->playEffect("tap.mp3");
    Jelly_effect(m_done, 0, 1);
    // Sends both panels out without asking which one is showing; the one already outside just
    // moves to where it is.
    for (eng::Node* panel : {static_cast<eng::Node*>(m_partsPanel), static_cast<eng::Node*>(m_designPanel)})
        panel->runAction(
            eng::Sequence::create({eng::DelayTime::create(kPanelsLeaveWait),
                                   eng::EaseBackIn::create(eng::MoveTo::create(kPanelsLeave, kPanelOut))}));
    // Takes the button out of play for the length of the show, as onTouchBegan accepts it only at
    // 255.
    m_done->setOpacity(0);
    for (int i = 1; i <= kCastleParts; ++i)
        m_parts[static_cast<size_t>(i)]->runAction(riseBy(kRiseDelays[static_cast<size_t>(i)], kRiseBy));
    // Both moves are queued at once: the rise runs from 0.39 to 1.39 s and the settle from 0.9 +
    // 0.13 = 1.03 to 2.03 s. They overlap, and the sum of +200 and -200 brings both pieces back to
    // their starting height.
    for (eng::Node* node : {static_cast<eng::Node*>(m_back), static_cast<eng::Node*>(m_front)}) {
        node->runAction(riseBy(kBackRiseWait, kRiseBy));
        node->runAction(riseBy(kBackSettleAt + kBackSettleWait, -kRiseBy));
    }
    // The dust starts at 1.3 s, when the lowest parts, which begin to settle at 1.0 s, are on
    // their way down.
    after(kDustAt, [this] { m_dust->resetSystem(); });
    // The button serves as the timer here. The sequence has to be started after the stopAllActions
    // above, or it would be cancelled and the castle would stay raised.
    m_done->runAction(eng::Sequence::create({eng::DelayTime::create(kSettleAt),
                                             eng::CallFunc::create([this] { Castle_Enter_Effect(); }),
                                             eng::DelayTime::create(kDoneBackAfter),
                                             eng::CallFunc::create([this] { m_done->setOpacity(255); })}));
}

void Castle_View::Castle_Enter_Effect() {
    // Lowers each part by exactly what finale raised it. The delays count from this call, 0.9 s
    // into the finale, so part 4 starts down at 0.9 + 0.5 = 1.4 s. Calling it without the rise
    // would sink the castle by 200.
    for (int i = 1; i <= kCastleParts; ++i)
        m_parts[static_cast<size_t>(i)]->runAction(riseBy(kSettleDelays[static_cast<size_t>(i)], -kRiseBy));
}
