/*
 * Builds a demonstration layer once in init and afterwards reacts to a single input, the button.
 * The z-orders stack the content: 0 for the backdrop, 1 for the tiles, 2 for the title and
 * controls, 3 for the effects. The only state kept between calls is m_bar, which addButtonAndBar
 * sets and onButtonTapped reads and animates, so the bar has to exist before a tap can arrive.
 */
#include "app/TestCard.h"

#include "core/SceneFactory.h"

#include <array>

#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/render/Label.h"
#include "eng/ui/ActionProgress.h"
#include "eng/ui/Button.h"

namespace {

constexpr const char* kBackdrop = "testcard/backdrop.png";
constexpr const char* kTile = "testcard/tile.png";
constexpr const char* kButton = "testcard/button.png";
constexpr const char* kButtonPressed = "testcard/button_pressed.png";
constexpr const char* kBar = "testcard/bar.png";
constexpr const char* kTapSound = "GOOD_JOB.mp3";

struct TilePlace {
    float x, y, rotation;
    uint8_t opacity;
};
constexpr std::array kTiles = {
    TilePlace{150, 560, 0, 255},  TilePlace{300, 560, 15, 255},  TilePlace{450, 560, 45, 200},
    TilePlace{600, 560, 90, 150}, TilePlace{750, 560, -30, 100}, TilePlace{900, 560, 180, 60},
};
static_assert(kTiles.size() == 6);

}  // namespace

eng::Ptr<eng::Scene> TestCard::createScene() {
    return sceneWith(new TestCard());
}

bool TestCard::init() {
    if (!eng::Layer::init()) return false;
    addBackdropAndSprites();
    addTitle();
    addButtonAndBar();
    addEffects();
    return true;
}

void TestCard::addBackdropAndSprites() {
    auto backdrop = eng::Sprite::create(kBackdrop);
    backdrop->setPosition(512, 384);
    addChild(backdrop, 0);
    for (const TilePlace& t : kTiles) {
        auto tile = eng::Sprite::create(kTile);
        tile->setPosition(t.x, t.y);
        tile->setRotation(t.rotation);
        tile->setOpacity(t.opacity);
        addChild(tile, 1);
    }
}

void TestCard::addTitle() {
    auto title = eng::Label::createWithTTF("Glimmerpath test card", "CarterOne.ttf", 48);
    title->setPosition(512, 700);
    title->setTextColor({255, 255, 255, 255});
    addChild(title, 2);
}

void TestCard::addButtonAndBar() {
    auto button = eng::Button::create(kButton, kButtonPressed);
    button->setPosition({512, 300});
    button->addTouchEventListener([this](eng::Ref*, eng::Widget::TouchEventType type) {
        // Only the end of a touch counts, so one press and release moves the bar by one step.
        if (type == eng::Widget::TouchEventType::ENDED) onButtonTapped();
    });
    addChild(button, 2);

    auto bar = eng::ProgressTimer::create(eng::Sprite::create(kBar));
    bar->setType(eng::ProgressTimer::Type::BAR);
    // The fixed point lies on the left edge and the change rate is along x only, so the bar grows
    // rightwards at full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setPosition(512, 180);
    addChild(bar, 2);
    // A plain pointer is enough while the bar stays a child of this layer; it must not be used
    // after the bar is removed.
    m_bar = bar.get();
}

void TestCard::addEffects() {
    auto sparkle = eng::ParticleSystem::create("Flower.plist");
    sparkle->setPosition(150, 300);
    addChild(sparkle, 3);
    auto fish = eng::SkeletonAnimation::createWithFile("fish_1.json", "fish_1.atlas");
    fish->setPosition(850, 300);
    fish->setAnimation(0, "Idle_EB", true);
    addChild(fish, 3);
}

void TestCard::onButtonTapped() {
    eng::AudioEngine::getInstance()->playEffect(kTapSound);
    // Steps by ten and wraps: from 90 the target is 100 and the bar fills, from 100 the sum is
    // 110, so the target becomes 0 and the bar empties.
    float next = m_bar->getPercentage() + 10;
    m_bar->runAction(eng::ProgressTo::create(0.3f, next > 100 ? 0 : next));
}
