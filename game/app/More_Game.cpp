/*
 * Builds an overlay panel once and then opens and closes it by moving, scaling and fading one
 * container. Set-up parks the container off screen before filling it with the frame and the list,
 * and the list step needs the scroll view that the frame step creates. The close button and the
 * play buttons share one handler, which tells them apart by tag. Opening and closing also set two
 * global flags and the ad state, so both must go through their methods rather than move the
 * container directly.
 */
#include "app/More_Game.h"

#include <array>
#include <cmath>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/base/Platform.h"
#include "eng/media/AudioEngine.h"
#include "services/AdBridge.h"
#include "services/BridgeClass.h"
#include "services/ViewScales.h"

namespace {

// One list entry. Its place in the table, counted from 1, is also its button tag and the number in
// its icon's file name, so reordering the titles means renumbering the icon files.
struct Title {
    const char* name;
    const char* blurb;
    const char* storePage;
};
// The maker's other titles, top of the list first.
constexpr std::array kTitles = {
    Title{"Bubble Bakery", "Bake cupcakes and cookies and decorate them with sprinkles.",
          "https://glimmerpath.example/store/bubble-bakery"},
    Title{"Tidy Town Trucks", "Drive the recycling truck around town and sort the rubbish.",
          "https://glimmerpath.example/store/tidy-town-trucks"},
    Title{"Seaside Pet Rescue", "Wash, feed and cuddle the little animals of the beach.",
          "https://glimmerpath.example/store/seaside-pet-rescue"},
    Title{"Starlight Garden", "Plant seeds, water the flowers and watch the garden grow.",
          "https://glimmerpath.example/store/starlight-garden"},
};
// The count is fixed on purpose: a fifth title also needs an NT_MA_Icon_5.png and a wider range in
// the header's description of More_App_Call.
static_assert(kTitles.size() == 4);

constexpr const char* kClickSound = "general_click.mp3";
constexpr const char* kFont = "Arial_Rounded_MT_ExtraBold_1.ttf";
constexpr eng::Color4B kTextColour{64, 18, 22, 255};

constexpr eng::Vec2 kClosedAt{0, -1200};
constexpr float kOpenSeconds = 0.3f;
// Opacity doubles as the mark of an open panel: 254 once the opening has finished, 255 while
// closed, a difference too small to see.
constexpr uint8_t kOpenedOpacity = 254;
// Zero belongs to the close button, which is why entry tags start at 1.
constexpr int kCloseTag = 0;
constexpr int kTagBase = 100;

// These places are plain units within the container or an entry; unlike the frame's pictures they
// do not pass through ViewScales.
constexpr eng::Vec2 kListAt{130, 90};
constexpr float kListHeight = 530;
constexpr float kEntryGap = 10;
constexpr eng::Vec2 kTitleAt{560, 118};
constexpr eng::Vec2 kBlurbAt{380, 50};
constexpr eng::Vec2 kIconAt{75, 80};
constexpr float kPlayFromRight = 100;
constexpr float kPlayY = 55;

eng::Ptr<eng::Label> entryLabel(const char* text, float size, float wrap, eng::Vec2 at) {
    auto label = eng::Label::createWithTTF(text, kFont, size);
    // A height of 0 fixes only the wrapping width and lets the text take as many lines as it
    // needs.
    label->setDimensions(wrap, 0);
    label->setTextColor(kTextColour);
    label->setPosition(at);
    return label;
}

}  // namespace

eng::Ptr<eng::Scene> More_Game::createScene() {
    return sceneWith(new More_Game());
}

eng::Ptr<More_Game> More_Game::create() {
    return setUpLayer(new More_Game());
}

bool More_Game::init() {
    if (!SceneLayer::init()) return false;
    isPromotionOpen = false;
    auto container = eng::Layer::create();
    addChild(container);
    container->setPosition(kClosedAt);
    m_container = container.get();
    buildFrame();
    buildList();

    setAnchorPoint({0.5f, 1});
    // Claims without swallowing: the main menu underneath hears every touch the panel's own
    // widgets leave alone.
    TouchHandlers handlers;
    handlers.began = [](eng::Vec2) { return true; };
    handlers.swallow = false;
    setTouchHandlers(std::move(handlers));
    return true;
}

void More_Game::buildFrame() {
    ViewScales s = ViewScales::current();
    // No handler: as a widget it takes every touch on the screen while the panel is open.
    auto backdrop = eng::Button::create("Black_BG.png", "Black_BG.png");
    backdrop->setScale(s.sx, s.sy);
    backdrop->setPosition(s.scaled(512, 384));
    m_container->addChild(backdrop);

    auto picture = eng::MenuItemImage::create("NT_MA_BG.png", "NT_MA_BG.png");
    picture->setScale(s.sx, s.sy);
    picture->setPosition(s.scaled(512, 384));
    auto pictureMenu = eng::Menu::create(picture.get());
    pictureMenu->setPosition(0, 0);
    m_container->addChild(pictureMenu);

    auto close = eng::Button::create("NT_MA_close.png");
    close->setPosition(s.scaled(937, 683));
    close->setTag(kCloseTag);
    close->addTouchEventListener([this](eng::Ref* sender, auto type) { onButtonClick(sender, type); });
    m_container->addChild(close);

    auto list = eng::ScrollView::create();
    list->setDirection(eng::ScrollView::Direction::VERTICAL);
    list->setPosition(kListAt);
    list->setScale(1);
    list->setBounceEnabled(true);
    list->setTouchEnabled(true);
    list->setScrollBarOpacity(0);
    m_container->addChild(list);
    m_list = list.get();
}

void More_Game::buildList() {
    // Borrowed pointers: the list owns the entries. They are collected here because their
    // positions depend on the inner height, which is worked out after the loop.
    std::array<eng::Button*, kTitles.size()> entries{};
    for (size_t i = 0; i < kTitles.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        auto entry = eng::Button::create("NT_MA_Panel.png");
        // No zoom on press, so the entry and its icon stay still under a finger that is only
        // scrolling.
        entry->setZoomScale(0);
        m_list->addChild(entry);
        const eng::Size size = entry->getContentSize();
        entry->addChild(entryLabel(kTitles[i].name, 30, 800, kTitleAt));
        entry->addChild(entryLabel(kTitles[i].blurb, 24, 440, kBlurbAt));

        auto icon = eng::Button::create("NT_MA_Icon_" + std::to_string(number) + ".png");
        icon->setZoomScale(0);
        icon->setPosition(kIconAt);
        entry->addChild(icon, 1);

        auto play = eng::Button::create("NT_MA_play.png");
        play->setPosition({size.width - kPlayFromRight, kPlayY});
        play->setTag(number);
        play->addTouchEventListener([this](eng::Ref* sender, auto type) { onButtonClick(sender, type); });
        entry->addChild(play);
        entries[i] = entry.get();
    }

    // The first entry stands for all of them in the width and the inner height, so the panels are
    // expected to share one picture size.
    const eng::Size entrySize = entries[0]->getContentSize();
    m_list->setContentSize({entrySize.width, kListHeight});
    // The extra half entry makes room for the gaps. With entries 160 high the inner height is 4.5
    // * 160 = 720, the centres lie at 640, 470, 300 and 130, and 50 units stay free below the
    // last.
    const float innerHeight = (static_cast<float>(kTitles.size()) + 0.5f) * entrySize.height;
    m_list->setInnerContainerSize({entrySize.width, innerHeight});
    // The y axis points up, so the first title starts half an entry below the top and the others
    // step down from there.
    float y = innerHeight - entrySize.height / 2;
    for (eng::Button* entry : entries) {
        entry->setPosition({m_list->getContentSize().width / 2, std::trunc(y)});
        y -= entry->getContentSize().height + kEntryGap;
    }
}

void More_Game::MoreAppOpen() {
    MoreApp_Open = 1;
    isPromotionOpen = true;
    // Ends an opening still in progress, so that two growth sequences never run on the container
    // together.
    m_container->stopAllActions();
    m_container->setPosition(0, 0);
    m_container->setScale(0);
    m_container->runAction(
        eng::Sequence::create({eng::ScaleTo::create(kOpenSeconds, 1),
                               eng::CallFunc::create([this] { m_container->setOpacity(kOpenedOpacity); })}));
    AdBridge::Hide_Banner();
    BridgeClass::hideAd();
}

void More_Game::MoreAppClose() {
    MoreApp_Open = 0;
    isPromotionOpen = false;
    // An opening still under way would mark the closed panel as open when it ends, and the main
    // menu's back key would then ignore every press.
    m_container->stopAllActions();
    // A stopped opening can leave the container at any scale between 0 and 1, so the resting state
    // is set in full: scale, place and opacity.
    m_container->setScale(1);
    m_container->setPosition(kClosedAt);
    m_container->setOpacity(255);
    AdBridge::Show_Banner_Top();
    BridgeClass::showAd();
}

void More_Game::onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type) {
    // Press, move and cancel events also arrive here; acting on the end alone gives one action for
    // each completed tap.
    if (type != eng::Widget::TouchEventType::ENDED) return;
    eng::log("Button clicked ENDED");
    auto* node = dynamic_cast<eng::Node*>(sender);
    // A sender that is not a node is treated as the close button, so it can never open a store
    // page.
    int tag = node ? node->getTag() : kCloseTag;
    eng::AudioEngine::getInstance()->playEffect(kClickSound);
    if (tag == kCloseTag) {
        MoreAppClose();
        return;
    }
    // Tags from 100 up name the same entries as the small ones: 103 becomes 3.
    if (tag >= kTagBase) tag -= kTagBase;
    More_App_Call(tag);
}

// Input goes off before the page is requested, and the timer to restore it is set for any n, so a
// number outside the list costs a second of input but cannot leave it off. Entry 3 opens
// kTitles[2]; 0 and 5 open nothing.
void More_Game::More_App_Call(int n) {
    Touch_Disable();
    after(1, [this] { Touch_Enable(); });
    if (n >= 1 && n <= static_cast<int>(kTitles.size())) eng::openURL(kTitles[n - 1].storePage);
}

void More_Game::MP_FullAds() {
    eng::AudioEngine::getInstance()->playEffect(kClickSound);
}

void More_Game::Tap_Sound() {
    eng::AudioEngine::getInstance()->playEffect(kClickSound);
}
