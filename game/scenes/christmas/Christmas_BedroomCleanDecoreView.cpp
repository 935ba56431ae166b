/*
 * Runs the room's picture chooser on two sliding panels. A tap on a category button points the
 * five shared thumbnails at that category and slides the item panel in; a tap on a thumbnail
 * changes the texture of that category's sprite in the room; the close button brings the category
 * buttons back. Running actions double as state: a sprite that has one is busy and ignores taps,
 * and a delay on m_overlay spaces out the praise. Categories and variants count from 1, as in the
 * picture names, while the arrays count from 0.
 */
#include "scenes/christmas/Christmas_BedroomCleanDecoreView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* stn_Christ_Decoration = nullptr;

namespace {

using eng::Vec2;
using Decoration = Christmas_BedroomCleanDecoreView;

// Higher z is drawn in front, and equal z in the order of adding. Category 4 at z 2 is therefore
// in front of 2 and 3 at z 1, and the others stay at z 0 under the overlay, which is added after
// them.
struct RoomRow {
    Vec2 place;  // design units
    int z;
};
// By category; they are added 7 first, down to 1.
constexpr std::array<RoomRow, Decoration::kCategories> kRoom = {{
    {{945, 430}, 0},
    {{641, 570}, 1},
    {{511, 760}, 1},
    {{514, 746}, 2},
    {{934, 561}, 0},
    {{512, 394}, 0},
    {{512, 384}, 0},
}};
static_assert(kRoom.size() == 7);
constexpr const char* kRoomPicture = "Christmas_BDV_Use_%d_%d.png";  // category, variant
constexpr const char* kThumbnail = "Christmas_BDV_Thumb_%d_%d.png";  // category, variant
constexpr Vec2 kOverlay{509, 346};

constexpr const char* kPanelPicture = "Christmas_BDV_MainPanel.png";
constexpr Vec2 kCategoryPanelPicture{512, 60};
// Button k stands at 60 + 150 * (k - 1), so the seven run from 60 to 960.
constexpr float kFirstButtonX = 60, kButtonGap = 150, kButtonY = 52;
constexpr Vec2 kIcon{53, 55};  // in its button
constexpr Vec2 kItemPanelPicture{480, 63};
constexpr float kItemPanelWidth = 0.8f;
// Thumbnail i stands at 160 * i, so the five run from 160 to 800 around the panel picture's 480.
constexpr float kThumbnailGap = 160, kThumbnailY = 55;
constexpr Vec2 kClose{895, 128};

constexpr PanelSwap::Numbers kSwap = {};  // both panels rest at 0 and at -200
constexpr float kSwapAfterTap = 0.7f;

constexpr float kPraiseQuiet = 2.5f;

constexpr Vec2 kStars{512, 512};  // window pixels
constexpr int kStarsZ = 3;

// The pattern must hold two %d, category first: kRoomPicture with 3 and 2 gives
// Christmas_BDV_Use_3_2.png. A name longer than 63 characters would be cut short.
[[nodiscard]] std::string variantName(const char* pattern, int category, int variant) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, category, variant);
    return name;
}

// The busy test for buttons, thumbnails, the close button and the overlay. Any further action put
// on one of them would block its taps, or the praise, while it runs.
[[nodiscard]] bool isIdle(const eng::Node* node) {
    return node->getNumberOfRunningActions() == 0;
}

}  // namespace

eng::Ptr<eng::Scene> Christmas_BedroomCleanDecoreView::createScene() {
    return sceneWith(new Christmas_BedroomCleanDecoreView());
}

bool Christmas_BedroomCleanDecoreView::init() {
    if (!SceneLayer::init()) return false;
    BridgeClass::admobFullAd();
    isLevelClean = true;  // the panel keeps the layout the Christmas menu chose

    m_panel = addPanel(this, 110, {641, 719}, {790, 719});
    keepInGlobal(stn_Christ_Decoration, m_panel);
    buildRoom();
    buildPanels();
    // buildPanels gives m_swap its two panels, so the first slide has to come after it.
    Main_panel_entry(0);

    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Christmas_BedroomCleanDecoreView::buildRoom() {
    ViewScales s = ViewScales::current();
    for (int k = kCategories; k >= 1; --k) {
        const RoomRow& row = kRoom[static_cast<size_t>(k - 1)];
        // The room's pictures keep their own size whatever the window.
        m_room[static_cast<size_t>(k - 1)] =
            createSprite(this, variantName(kRoomPicture, k, 1), s.scaled(row.place), 1, 1, row.z);
        // Variant 1 is what the room shows at the start, but m_chosen stays false: a starting
        // picture does not count as a choice.
        m_selected[static_cast<size_t>(k - 1)] = 1;
    }
    m_overlay = createSprite(this, "Christmas_BDV_Static.png", s.scaled(kOverlay), s.sx, s.sy, 0);
}

void Christmas_BedroomCleanDecoreView::buildPanels() {
    ViewScales s = ViewScales::current();
    auto categories = eng::Layer::create();
    addChild(categories, 0);
    m_categoryPanel = categories.get();
    createSprite(m_categoryPanel, kPanelPicture, s.scaled(kCategoryPanelPicture), s.sx, s.sy, 0);
    for (int k = 1; k <= kCategories; ++k) {
        const Vec2 at = s.scaled(kFirstButtonX + kButtonGap * static_cast<float>(k - 1), kButtonY);
        eng::Sprite* button = createSprite(m_categoryPanel, "Christmas_SDV_Button.png", at, s.sx, s.sy, 0);
        createSprite(button, numberedName("Christmas_BDV_MPI_%d.png", k), kIcon, 1, 1, 0);
        m_buttons[static_cast<size_t>(k - 1)] = button;
    }

    auto items = eng::Layer::create();
    addChild(items, 0);
    m_itemPanel = items.get();
    createSprite(m_itemPanel, kPanelPicture, s.scaled(kItemPanelPicture), kItemPanelWidth * s.sx, s.sy, 0);
    for (int i = 1; i <= kVariants; ++i)
        m_thumbnails[static_cast<size_t>(i - 1)] =
            createSprite(m_itemPanel, variantName(kThumbnail, 1, i),
                         s.scaled(kThumbnailGap * static_cast<float>(i), kThumbnailY), 1, 1, 0);
    m_close = createSprite(m_itemPanel, "Christmas_SDV_Close.png", s.scaled(kClose), s.sx, s.sy, 0);

    m_swap = PanelSwap(m_categoryPanel, m_itemPanel, kSwap);
}

// --- touches ---------------------------------------------------------------------------------

bool Christmas_BedroomCleanDecoreView::onTouchBegan(Vec2 p) {
    // Sprites are placed in their panel's own space, which moves as the panel slides, so the
    // finger is converted for each panel. At design size, with the item panel lowered by 200, a
    // finger at height 52 reads as 252 there, well above the thumbnails centred at 55.
    const Vec2 world = convertToWorldSpace(p);
    tapCategory(m_categoryPanel->convertToNodeSpace(world));
    const Vec2 inItems = m_itemPanel->convertToNodeSpace(world);
    tapThumbnail(inItems);
    tapClose(inItems);
    return true;
}

bool Christmas_BedroomCleanDecoreView::tapCategory(Vec2 p) {
    for (int k = 1; k <= kCategories; ++k) {
        eng::Sprite* button = m_buttons[static_cast<size_t>(k - 1)];
        if (!button->getBoundingBox().containsPoint(p) || !isIdle(button)) continue;
        Tap_Sound();
        m_category = k;
        // A pulse still running belongs to the category opened before, so it stops before the new
        // one starts. m_selected counts from 1: a stored 3 pulses the thumbnail at index 2.
        stopThumbnails();
        Jelly_effect(m_thumbnails[static_cast<size_t>(m_selected[static_cast<size_t>(k - 1)] - 1)], 0, -1);
        Jelly_effect(button, 0, 1);
        Main_panel_exit(kSwapAfterTap);
        for (int i = 1; i <= kVariants; ++i)
            m_thumbnails[static_cast<size_t>(i - 1)]->setTexture(variantName(kThumbnail, k, i));
        return true;
    }
    return false;
}

// The pulsing thumbnail of the current choice runs an action, so it cannot be chosen again.
bool Christmas_BedroomCleanDecoreView::tapThumbnail(Vec2 p) {
    // Before the first category tap m_category is 0, which would give an index of -1 below.
    if (m_category < 1) return false;
    for (int i = 1; i <= kVariants; ++i) {
        eng::Sprite* thumbnail = m_thumbnails[static_cast<size_t>(i - 1)];
        // As the current variant is pulsing, a category still at its starting variant 1 counts as
        // chosen only after one of 2 to 5 is tapped.
        if (!thumbnail->getBoundingBox().containsPoint(p) || !isIdle(thumbnail)) continue;
        const size_t k = static_cast<size_t>(m_category - 1);
        Tap_Sound();
        stopThumbnails();
        m_selected[k] = i;
        m_chosen[k] = true;
        Jelly_effect(thumbnail, 0, -1);
        m_room[k]->setTexture(variantName(kRoomPicture, m_category, i));
        // Praise comes before the delay, because appriciation stays silent while the overlay has
        // an action. Each choice adds a new 2.5 s delay whether or not a clip played: with choices
        // at 0, 2 and 4 s, only the first is praised.
        appriciation();
        m_overlay->runAction(eng::DelayTime::create(kPraiseQuiet));
        m_panel->Particle1(m_room[k]->getPosition(), 0, false, how_many_coin);
        Level_complete();
        return true;
    }
    return false;
}

void Christmas_BedroomCleanDecoreView::tapClose(Vec2 p) {
    if (!m_close->getBoundingBox().containsPoint(p) || !isIdle(m_close)) return;
    Tap_Sound();
    Jelly_effect(m_close, 0, 1);
    Main_panel_entry(kSwapAfterTap);
}

void Christmas_BedroomCleanDecoreView::stopThumbnails() {
    for (eng::Sprite* thumbnail : m_thumbnails) {
        thumbnail->stopAllActions();
        // A pulse stopped halfway leaves its scale behind; 1 is the scale the thumbnails were
        // created with.
        thumbnail->setScale(1);
    }
}

void Christmas_BedroomCleanDecoreView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void Christmas_BedroomCleanDecoreView::Main_panel_entry(float delay) {
    m_swap.showFirst(delay);
}

void Christmas_BedroomCleanDecoreView::Main_panel_exit(float delay) {
    m_swap.showSecond(delay);
}

void Christmas_BedroomCleanDecoreView::appriciation() {
    if (!isIdle(m_overlay)) return;
    BridgeClass::Appriciation(BridgeClass::PraiseOrder::Decoration);
}

void Christmas_BedroomCleanDecoreView::Level_complete() {
    for (bool chosen : m_chosen)
        if (!chosen) return;
    // The room stays open to choices, so each later one gets this far with all seven flags set.
    if (m_done) return;
    m_done = true;
    auto stars = eng::ParticleSystem::create("fallingstar.plist");
    stars->setPosition(kStars);
    addChild(stars, kStarsZ);
    eng::AudioEngine::getInstance()->playEffect("ending particle.mp3");
    m_panel->OpenSetting_Pannal();
}
