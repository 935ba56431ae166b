/*
 * Shows a bubble that grows from nothing and then brings two figures to life one after the other.
 * Set-up builds the whole tree at scale zero before the show starts, because each later step
 * reaches its nodes through the stored raw pointers. The end of the bubble's growth starts the
 * first figure, and a timer set from that figure's duration starts the second. Closing runs the
 * scaling backwards and removes no node.
 */
#include "app/MaintenanceScreen.h"

#include "core/SceneFactory.h"
#include "services/ViewScales.h"

namespace {

constexpr float kBubbleScale = 0.7f;
constexpr float kSecondFigureScale = 0.7f;

// Clearing the tracks first drops whatever was still playing or queued. The looping animation is
// queued on the same track, so it takes over only when the single intro run ends.
void playIntroThenLoop(eng::SkeletonAnimation* figure) {
    figure->clearTracks();
    figure->setAnimation(0, "Animation_1", false);
    figure->addAnimation(0, "Animation_2", true);
}

}  // namespace

eng::Ptr<eng::Scene> MaintenanceScreen::createScene() {
    return sceneWith(new MaintenanceScreen());
}

bool MaintenanceScreen::init() {
    if (!SceneLayer::init()) return false;
    ViewScales s = ViewScales::current();

    auto root = eng::Layer::create();
    addChild(root, 500);
    root->setScale(0);
    m_root = root.get();

    auto bubble = eng::Sprite::create("MaitenancePopup.png");
    bubble->setScale(s.sx, s.sy);
    bubble->setPosition(s.scaled(64, 32));
    m_root->addChild(bubble);
    // With the anchor in the lower left corner, the bubble grows out of that corner and its
    // position stays fixed.
    bubble->setAnchorPoint({0, 0});
    bubble->setScale(0);
    m_bubble = bubble.get();

    auto first =
        eng::SkeletonAnimation::createWithFile("Under_Construction.json", "Under_Construction.atlas", 1);
    first->setScale(s.mean);
    m_bubble->addChild(first, 0);
    first->setPosition(10, 89);
    m_first = first.get();

    auto second = eng::SkeletonAnimation::createWithFile("we_will_come_back_soon.json",
                                                         "we_will_come_back_soon.atlas", 1);
    // Scales multiply down the tree: with a mean of 1 the open bubble stands at 0.7, so the first
    // figure shows at 0.7 and this one at 0.7 * 0.7 = 0.49.
    second->setScale(s.mean * kSecondFigureScale);
    m_bubble->addChild(second, 0);
    second->setPosition(715, 50);
    m_second = second.get();

    auto close = eng::MenuItemImage::create("ButtonClose.png", "ButtonClose.png",
                                            [this](eng::Ref*) { ActionClose(); });
    close->setScale(s.sx, s.sy);
    auto menu = eng::Menu::create(close.get());
    menu->setPosition(s.scaled(900, 700));
    m_root->addChild(menu, 99);

    showMainLayer();

    scheduleKeyBackOn(2);
    shrinkAboveBanner();
    TouchHandlers handlers;
    handlers.began = [this](eng::Vec2 p) {
        m_lastTouch = p;
        return true;
    };
    handlers.moved = [this](eng::Vec2 p) { m_lastTouch = p; };
    // The lift is recorded like a move, so the last touch ends up where the finger left the
    // screen.
    handlers.ended = handlers.moved;
    setTouchHandlers(std::move(handlers));
    return true;
}

void MaintenanceScreen::showMainLayer() {
    m_root->runAction(eng::ScaleTo::create(0.2f, 1));
    const float bubbleScale = ViewScales::current().mean * kBubbleScale;
    m_bubble->runAction(
        eng::Sequence::create({eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, bubbleScale)),
                               eng::CallFunc::create([this] { BoyCharEntry(); })}));
}

void MaintenanceScreen::BoyCharEntry() {
    playIntroThenLoop(m_first);
    after(m_first->getAnimationDuration(0), [this] { GirlCharEntry(); });
}

void MaintenanceScreen::GirlCharEntry() {
    playIntroThenLoop(m_second);
}

void MaintenanceScreen::ActionClose() {
    m_root->runAction(eng::ScaleTo::create(0.2f, 0));
    // The root reaches zero after 0.2 s and hides everything below it, so only the start of this
    // 0.5 s shrink is seen.
    m_bubble->runAction(eng::EaseBackIn::create(eng::ScaleTo::create(0.5f, 0)));
}
