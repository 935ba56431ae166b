/*
 * Runs a corner button and a sliding banner, both of which end in the same bridge call. Set-up
 * builds the button, then the hidden backdrop and the banner parked off the right edge, and only
 * then starts the timer that brings the banner in. Closing sends the banner out on the left and
 * parks it on the right again, ready for another entry. The banner's tag follows these phases.
 */
#include "app/MoreApp.h"

#include <string>

#include "core/SceneFactory.h"
#include "services/BridgeClass.h"
#include "services/ViewScales.h"

namespace {

constexpr float kOffRight = 1024;
constexpr float kOffLeft = -1024;
constexpr float kSlideSeconds = 0.5f;
constexpr int kBannerAway = 0;
constexpr int kBannerIn = 1000;
constexpr int kBannerLeaving = 1001;
constexpr int kIconCount = 4;

// The item stays at its menu's origin, so the menu's position decides where it appears. The
// returned pointer is not an owner: the parent keeps the menu, and the menu its item.
eng::Menu* menuAt(eng::Node* parent, const eng::Ptr<eng::MenuItemImage>& item, eng::Vec2 at, int z) {
    auto menu = eng::Menu::create(item.get());
    menu->setPosition(at);
    parent->addChild(menu, z);
    return menu.get();
}

}  // namespace

eng::Ptr<eng::Scene> MoreApp::createScene() {
    return sceneWith(new MoreApp());
}

bool MoreApp::init() {
    if (!SceneLayer::init()) return false;
    // Matches the picture buildCornerButton loads, so the first change goes on to number 2.
    m_iconCounter = 1;
    buildCornerButton();
    buildBanner();
    setKeypadEnabled(false);
    MoreAppBanner_call(2);
    TouchHandlers handlers;
    handlers.began = [](eng::Vec2) { return true; };
    setTouchHandlers(std::move(handlers));
    return true;
}

void MoreApp::buildCornerButton() {
    ViewScales s = ViewScales::current();
    auto corner = eng::MenuItemImage::create("Btn_more_app.png", "Btn_more_app.png",
                                             [this](eng::Ref*) { MoreAction(); });
    corner->setScale(s.sx, s.sy);
    menuAt(this, corner, s.scaled(100, 678), 99);
    m_corner = corner.get();

    auto icon = eng::Sprite::create("More_AppIcon_1.png");
    const eng::Size size = corner->getContentSize();
    // Measured in the button's own unscaled space: a 100 by 80 button puts the icon at (50, 50).
    // As a child it also follows the button's scaling when tapped.
    icon->setPosition(size.width / 2, size.height / 2 + 10);
    corner->addChild(icon);
    m_icon = icon.get();
}

void MoreApp::buildBanner() {
    ViewScales s = ViewScales::current();
    // Added before the banner at the same z, so it is drawn behind it. It has no handler and stays
    // hidden while the banner is away.
    auto backdrop = eng::MenuItemImage::create("Transfer_Bg.png", "Transfer_Bg.png");
    backdrop->setVisible(false);
    menuAt(this, backdrop, s.scaled(512, 384), 120);
    m_backdrop = backdrop.get();

    auto banner = eng::Layer::create();
    banner->setPosition(kOffRight, 0);
    banner->setTag(kBannerAway);
    addChild(banner, 120);
    m_banner = banner.get();

    auto picture = eng::MenuItemImage::create("More_Banner_1.png", "More_Banner_1.png",
                                              [this](eng::Ref*) { MoreAppBanner_Nevigate(); });
    picture->setTag(1);
    picture->setScale(s.sx, s.sy);
    menuAt(m_banner, picture, s.scaled(512, 384), 120);

    auto close = eng::MenuItemImage::create("More_Banner_Close.png", "More_Banner_Close.png",
                                            [this](eng::Ref*) { CloseAction(); });
    close->setScale(1.5f * s.sx, 1.5f * s.sy);
    menuAt(m_banner, close, s.scaled(962, 684), 120);
    m_close = close.get();
}

void MoreApp::MoreAppBanner_call(float delay) {
    after(delay, [this] { MoreAppBanner_Come(); });
}

void MoreApp::MoreAppBanner_Come() {
    // The backdrop appears at once, while the banner still needs half a second to arrive.
    m_backdrop->setVisible(true);
    m_banner->setTag(kBannerIn);
    m_banner->runAction(eng::MoveTo::create(kSlideSeconds, {0, 0}));
}

void MoreApp::CloseAction() {
    ViewScales s = ViewScales::current();
    // The banner leaves only after both bounce steps, 0.2 s after the tap.
    m_close->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 0.9f * s.sx, 0.9f * s.sy),
                                              eng::ScaleTo::create(0.1f, s.sx, s.sy),
                                              eng::CallFunc::create([this] { MoreAppBanner_Out(); })}));
}

void MoreApp::MoreAppBanner_Out() {
    m_banner->setTag(kBannerLeaving);
    // The order matters: the backdrop goes and the tag changes once the slide is over, and the
    // jump back to the right comes last, from one off-screen place to the other. Without that jump
    // the next entry would come from the left.
    m_banner->runAction(eng::Sequence::create({eng::MoveTo::create(kSlideSeconds, {kOffLeft, 0}),
                                               eng::CallFunc::create([this] {
                                                   m_backdrop->setVisible(false);
                                                   m_banner->setTag(kBannerAway);
                                               }),
                                               eng::Place::create({kOffRight, 0})}));
}

void MoreApp::MoreAction() {
    ViewScales s = ViewScales::current();
    Tap_Sound();
    // The redirect waits for the 0.2 s bounce, whereas a tap on the banner redirects immediately.
    m_corner->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 0.9f * s.sx, 0.9f * s.sy),
                                               eng::ScaleTo::create(0.1f, s.sx, s.sy),
                                               eng::CallFunc::create([this] { MoreAppRedirect(); })}));
}

void MoreApp::MoreAppRedirect() {
    BridgeClass::MoreGame(0);
}

void MoreApp::MoreAppBanner_Nevigate() {
    MoreAppRedirect();
}

// The counter holds the number of the icon on show, except after the fourth, when it falls back to
// 0 so that the next increment gives 1. From set-up the pictures run 2, 3, 4, 1, 2. The tag is set
// before that reset and so keeps the real number, 4 included.
void MoreApp::Change_MoreAppIcon() {
    ++m_iconCounter;
    m_icon->setTexture("More_AppIcon_" + std::to_string(m_iconCounter) + ".png");
    m_icon->setTag(m_iconCounter);
    if (m_iconCounter >= kIconCount) m_iconCounter = 0;
}

void MoreApp::menuCloseCallback() {
    eng::Director::getInstance()->end();
}
