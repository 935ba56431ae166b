/*
 * Hangs two overlay layers under a panel, both shrunk to nothing, and hands back raw pointers to
 * the parts used later. Points are written in one fixed design space and turned into screen
 * positions through ViewScales, read once per build. The pointers are borrowed: the nodes live in
 * the tree under the panel, so none may be used once that tree is gone. Clicks are not acted on
 * here; each button carries a tag for the shared handler to tell it by.
 */
#include "services/PanelExits.h"

#include <string>

#include "services/ViewScales.h"

namespace {

constexpr int kZExitPopup = 1000;
constexpr int kZMoreApps = 1001;
constexpr int kZPopupChildren = 300;

constexpr std::array<eng::Vec2, PanelExits::kBannerCount> kBannerAt = {{{184, 358}, {517, 358}, {848, 358}}};
// The maker's other titles on the banners, left to right.
constexpr std::array<const char*, PanelExits::kBannerCount> kBannerPages = {
    "https://glimmerpath.example/store/bubble-bakery",
    "https://glimmerpath.example/store/tidy-town-trucks",
    "https://glimmerpath.example/store/seaside-pet-rescue",
};
constexpr float kPlayY = 100;

// The local Ptr ends with this call, so the button must be in the parent's tree before its raw
// pointer is returned.
eng::Button* button(eng::Node* parent, const std::string& picture, eng::Vec2 at, int tag,
                    const PanelExits::ClickHandler& onClick, int z = 0) {
    auto b = eng::Button::create(picture);
    b->setPosition(at);
    b->setTag(tag);
    b->addTouchEventListener(onClick);
    parent->addChild(b, z);
    return b.get();
}

}  // namespace

PanelExits PanelExits::build(eng::Node* panel, const ClickHandler& onClick) {
    ViewScales s = ViewScales::current();
    PanelExits exits;

    auto popup = eng::Layer::create();
    popup->setScale(0);
    panel->addChild(popup, kZExitPopup);
    exits.exitPopup = popup.get();
    // The yes and more-games buttons sit above and below no by a distance scaled across, not up.
    eng::Button* background = button(popup.get(), "Tv_PopupBG.png", s.scaled(512, 384), kExitBackgroundTag,
                                     onClick, kZPopupChildren);
    background->setScale(1.5f * s.sx, 1.5f * s.sy);
    // With sx 2 and sy 1 this lands at y 384 + 320 = 704, where an offset scaled by sy would give
    // 544.
    exits.yes = button(popup.get(), "UP_ExitYes.png", {812 * s.sx, 384 * s.sy + 160 * s.sx}, kExitYesTag,
                       onClick, kZPopupChildren);
    exits.yes->setScale(s.sx, s.sy);
    exits.no = button(popup.get(), "UP_ExitNo.png", s.scaled(812, 384), kExitNoTag, onClick, kZPopupChildren);
    exits.no->setScale(s.sx, s.sy);
    eng::Button* moreGames =
        button(popup.get(), "UP_MoreGamesButon.png", {812 * s.sx, 384 * s.sy - 160 * s.sx}, kExitMoreGamesTag,
               onClick, kZPopupChildren);
    // Hidden by scale and by visibility, so showing it takes undoing both; exits keeps no pointer
    // to it, which leaves its tag to find it by.
    moreGames->setScale(0);
    moreGames->setVisible(false);
    auto question = eng::Sprite::create("Up_TextExitPopup.png");
    question->setPosition(s.scaled(512, 100));
    question->setScale(0.7f * s.mean);
    popup->addChild(question, kZPopupChildren);

    auto moreApps = eng::Layer::create();
    moreApps->setScale(0);
    panel->addChild(moreApps, kZMoreApps);
    exits.moreApps = moreApps.get();
    // No callback: it swallows every touch on the screen while the layer is open.
    auto backdrop = eng::MenuItemImage::create("MA_BG.jpg", "MA_BG.jpg");
    backdrop->setScale(s.sx, s.sy);
    auto backdropMenu = eng::Menu::create(backdrop.get());
    backdropMenu->setPosition(s.scaled(512, 384));
    moreApps->addChild(backdropMenu);
    auto heading = eng::Sprite::create("MP_moreLabel.png");
    heading->setScale(s.sx, s.sy);
    heading->setPosition(s.scaled(512, 733));
    moreApps->addChild(heading);
    exits.moreAppsClose =
        button(moreApps.get(), "MA_close.png", s.scaled(979, 723), kMoreAppCloseTag, onClick);
    // k counts from 1 as the picture names and tags do: banner 1 is MA_Banner_1.png with tag 1001,
    // yet has index 0 in the arrays.
    for (int k = 1; k <= kBannerCount; ++k) {
        eng::Button* banner = button(moreApps.get(), "MA_Banner_" + std::to_string(k) + ".png",
                                     s.scaled(kBannerAt[k - 1]), kMoreAppBannerTags + k, onClick);
        auto play = eng::Sprite::create("MA_play.png");
        // In the banner's own units, since the play picture is its child.
        play->setPosition(banner->getContentSize().width / 2, kPlayY);
        banner->addChild(play);
        exits.banners[k - 1] = banner;
    }
    return exits;
}

const char* PanelExits::storePage(int k) {
    return k >= 1 && k <= kBannerCount ? kBannerPages[k - 1] : nullptr;
}
