/*
 * Builds the world choice from a shared choice page, a coin counter and two drifting decorations,
 * and turns taps into page slides or a chosen world. A choice travels in two steps: the tap stores
 * the world in the global SelectedMap and blocks further touches, then a delayed RedirectScene
 * reads it and leaves for the map. The page's running actions and the arrows' opacity serve as the
 * state that decides which taps count.
 */
#include "app/LevelSelection.h"

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/base/Platform.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/coin_panal.h"

coin_panal* coin_level_selection = nullptr;

namespace {

constexpr eng::Vec2 kCoinHolderPlace{485, 719};  // unscaled
constexpr eng::Vec2 kBarPlace{630, 719};
constexpr int kZCoins = 100;

constexpr eng::Vec2 kRightArrowPlace{1054, 600};
constexpr eng::Vec2 kLeftArrowPlace{0, 600};
// Opacity doubles as the arrow's state: tapArrows answers an arrow only at exactly 255, so fading
// one for looks would also switch it off.
constexpr uint8_t kArrowLive = 255;
constexpr uint8_t kArrowDimmed = 150;
constexpr float kPageWidth = 1200;
constexpr float kPageSlide = 2.0f;
constexpr float kArrowWobbleDelay = 0.2f;

// Drifting decorations on the page layer, below the pages' art.
struct Drift {
    const char* picture;
    eng::Vec2 place;
    // Multiplies the view scale on both axes.
    float extraScale;
    float distance;  // first to the left, then back
    float seconds;   // each way
};
// At a view scale of 1 this starts at x 1090, reaches 690 after 25 s and is back after 50 s. The
// place is scaled with the view; the distance is used as it stands.
constexpr Drift kFarDecoration{"LevelSelectM2.png", {1090, 384}, 0.8f, 400, 25};
constexpr Drift kNearDecoration{"LevelSelectM1.png", {333, 379}, 1.0f, 100, 7};
constexpr int kZDecoration = 0;

constexpr int kTown = 1;
constexpr int kBeach = 2;
constexpr const char* kComingSoonMessage = "Keep updating for new levels.";
constexpr const char* kComingSoonTitle = "Coming Soon!";

constexpr int kWideScreenInset = 130;
constexpr float kWideScreenScaleX = 0.8f;
constexpr float kBeachScaleXY = 0.85f;
constexpr float kRedirectDelay = 1.0f;
constexpr float kMapFade = 1.0f;
constexpr float kTouchesOffAtStart = 1.0f;

eng::Sprite* addDrift(eng::Node* page, const Drift& d) {
    const ViewScales s = ViewScales::current();
    eng::Sprite* sprite = createSprite(page, d.picture, s.scaled(d.place), s.sx * d.extraScale,
                                       s.sy * d.extraScale, kZDecoration);
    // The two moves cancel out, so the sprite starts every round from the same place.
    sprite->runAction(
        eng::RepeatForever::create(eng::Sequence::create({eng::MoveBy::create(d.seconds, {-d.distance, 0}),
                                                          eng::MoveBy::create(d.seconds, {d.distance, 0})})));
    return sprite;
}

}  // namespace

eng::Ptr<eng::Scene> LevelSelection::createScene() {
    return sceneWith(new LevelSelection());
}

LevelSelection::~LevelSelection() {
    // Another world choice may have registered its own counter before this one is destroyed, so
    // the global is cleared only while it still points at this scene's counter.
    if (coin_level_selection == m_coins) coin_level_selection = nullptr;
}

bool LevelSelection::init() {
    if (!SceneLayer::init()) return false;
    addCoinCounter();
    if (isIphon5) i5Width = kWideScreenInset;
    clearDressupAndArea();
    buildPages();
    // The buttons hang on this layer rather than on the sliding page. They stay put during a
    // slide, and their taps are tested with the layer's own point.
    m_page.addButtons(this, kRightArrowPlace, kLeftArrowPlace);
    if (isIphon5) setScaleX(kWideScreenScaleX);
    scheduleKeyBackOn(2.0f);
    setAnchorPoint({0.5f, 1});
    listenForTouches([this](eng::Vec2 p) { return onTouchBegan(p); });
    pauseTouchesFor(kTouchesOffAtStart);
    return true;
}

void LevelSelection::addCoinCounter() {
    auto coins = coin_panal::create();
    addChild(coins, kZCoins);
    // The raw pointer stays valid because the counter is a child of this layer.
    m_coins = coins.get();
    coin_level_selection = m_coins;
    m_coins->coinHolder()->setPosition(kCoinHolderPlace);
    m_coins->barBackground()->setPosition(kBarPlace);
}

void LevelSelection::clearDressupAndArea() {
    // Categories count from 1, so index 0 of both arrays is left untouched.
    for (int category = 1; category <= 10; ++category) {
        Dressup_Maintain[category] = 0;
        Even_Odd[category] = 0;
    }
    WhichSubLevelCall = kAreaTown;
}

void LevelSelection::buildPages() {
    m_page = ChoicePage::build(this, "LevelSelect_Round%d.png");
    m_farDecoration = addDrift(m_page.page, kFarDecoration);
    m_nearDecoration = addDrift(m_page.page, kNearDecoration);
}

bool LevelSelection::onTouchBegan(eng::Vec2 point) {
    // A tap may be on several things at once; each later step still gets its say.
    if (m_page.home->getBoundingBox().containsPoint(point)) {
        Touch_Disable();
        m_page.pressHome();
    }
    tapArrows(point);
    // The worlds move with the page, so the point is converted to page space first; after a slide
    // the layer's point would be 1200 off.
    if (int world = worldAt(m_page.toPage(this, point))) chooseWorld(world);
    return true;
}

void LevelSelection::tapArrows(eng::Vec2 point) {
    // A tap during the 2 s slide is dropped. Otherwise a second move would be added to the running
    // one.
    if (m_page.page->getNumberOfRunningActions() > 0) return;
    eng::Sprite* tapped = nullptr;
    eng::Sprite* other = nullptr;
    float slide = 0;
    if (m_page.rightArrow->getBoundingBox().containsPoint(point) &&
        m_page.rightArrow->getOpacity() == kArrowLive) {
        tapped = m_page.rightArrow;
        other = m_page.leftArrow;
        slide = -kPageWidth;
    } else if (m_page.leftArrow->getBoundingBox().containsPoint(point) &&
               m_page.leftArrow->getOpacity() == kArrowLive) {
        tapped = m_page.leftArrow;
        other = m_page.rightArrow;
        slide = kPageWidth;
    } else {
        return;
    }
    // Swapping the two states makes slides alternate: after a move of -1200 only the left arrow
    // answers, and its +1200 brings the page back to where it was.
    tapped->setOpacity(kArrowDimmed);
    other->setOpacity(kArrowLive);
    Tap_Sound();
    Jelly_effect(tapped, kArrowWobbleDelay, 1);
    m_page.page->runAction(eng::MoveBy::create(kPageSlide, {slide, 0}));
}

int LevelSelection::worldAt(eng::Vec2 pagePoint) {
    // The checks below run in a fixed order and the first match wins. A coming-soon icon shows its
    // message and still returns 0, so no world is chosen.
    if (!m_page.isIdle()) return 0;
    auto comingSoon = [&](int which) {
        const eng::Sprite* icon = m_page.comingSoonIcons[which];
        return icon->getBoundingBox().containsPoint(pagePoint) && icon->getOpacity() == 255;
    };
    if (m_page.choiceAt(0, pagePoint)) return kTown;
    if (comingSoon(0)) {
        eng::messageBox(kComingSoonMessage, kComingSoonTitle);
        return 0;
    }
    if (m_page.choiceAt(1, pagePoint)) return kBeach;
    if (comingSoon(1)) eng::messageBox(kComingSoonMessage, kComingSoonTitle);
    return 0;
}

void LevelSelection::chooseWorld(int world) {
    Touch_Disable();
    // Choices count from 0 and worlds from 1, so the beach (2) celebrates choice 1. Touches are
    // already off, which keeps a second tap from changing SelectedMap during the delay.
    m_page.celebrate(world - 1);
    SelectedMap = world;
    after(kRedirectDelay, [this] { RedirectScene(); });
}

void LevelSelection::RedirectScene() {
    if (SelectedMap == kTown) {
        // Undoes the inset of 130 that init sets on a wide screen.
        i5Width = 0;
        leaveFor(Place::TownMap, {kMapFade});
    } else if (SelectedMap == kBeach) {
        if (isIphon5) {
            ScaleXY = kBeachScaleXY;
            i5Width = kWideScreenInset;
        }
        // While the beach map is not built the choice stays, and so it must take touches again.
        if (!leaveFor(Place::BeachMap, {kMapFade})) Touch_Enable();
    }
}

void LevelSelection::ParticleCall(eng::Vec2 at) {
    m_page.ParticleCall(at);
}

void LevelSelection::menuCloseCallback() {
    eng::Director::getInstance()->end();
}

void LevelSelection::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) ChoicePage::backToMainMenu(this);
}
