/*
 * Builds a character's beach scene from its table and runs the dressing. init stacks scenery,
 * figure and panels, clears the skeleton's slots, puts the kept items back on and starts the idle
 * chain; the category panel slides in later on a timer. A button tap goes through onButtonClick
 * either to tapCategory, which refills the item list, or to Apply_Coin and then wear, and doneRule
 * decides whether Done may show. Actions running on the background sprites double as clocks and
 * busy flags, so stopping a sprite's actions also cancels whatever it was timing.
 */
#include "scenes/beach/DressUpScene.h"

#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/SkeletonAnimation.h"
#include "services/BeachScenery.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

constexpr int kPanelZ = 100, kHintZ = 99;
constexpr int kSpeechCode = 26;
constexpr Vec2 kCoinHolder{425, 719}, kBar{1570, 719};  // raw, plus the inset: the bar lies off screen
constexpr Vec2 kCentre{512, 384};
constexpr Vec2 kSkyAt{512, 707};
constexpr int kClouds = 3;
constexpr float kCloudWaitStep = 5;                      // cloud i waits 5 i s at its start
constexpr int kCloudFromMin = 150, kCloudFromMax = 300;  // raw, left of the window
constexpr int kCloudYMin = 628, kCloudYMax = 696;        // raw
constexpr int kCloudDriftMin = 20, kCloudDriftMax = 30;
constexpr Vec2 kWaterAt{-3, 417};  // x scaled, then the inset taken off
constexpr Vec2 kShadowAt{584, 98};
constexpr float kShadowScale = 2.5f;
constexpr Vec2 kFigureAt{600, -100};
constexpr float kFigureFrom = 1000;  // raw, right of where the figure stands
constexpr float kFigureWalk = 1;
constexpr float kWideBackground = 1.3f;
constexpr float kWideScale = 0.8f;

constexpr const char* kPanelPicture = "Castle_View_MainPanel.png";
constexpr const char* kFrame = "Castle_View_Btn.png";
constexpr const char* kPlaceholder = "DV_Side_Panel_Thumb_1.png";
constexpr const char* kDonePicture = "Castle_Done_btn.png";
constexpr float kCategoryPanelOut = -300;  // raw x
constexpr float kItemPanelOut = 1500;      // raw x
constexpr float kCategoryPanelY = 392, kItemPanelY = 372;
constexpr float kCategoryPanelIn = 90;  // scaled, then the inset taken off
constexpr float kItemPanelIn = 932;     // scaled, then the inset added
constexpr float kItemPanelFlat = 0.9f;
constexpr Vec2 kDoneAt{242, 711};
constexpr float kPanelMove = 1;
constexpr float kListScroll = 1;
constexpr float kListShowAfter = 0.1f;
constexpr float kBusyWindow = 0.5f;
constexpr float kSparkleAfter = 0.1f;
constexpr float kEnterAfter = 1.5f;
constexpr float kSadAfter = 15;
// One past the nine items, so a category's base look never shares a slot with an item.
constexpr int kBaseSlot = 10;
constexpr int kFamilySlots = 10;
// Above the highest tag a category can give: with seven categories the last item tag is 79.
constexpr int kNoCategoryTags = 90;  // the item list's tags before any category opened it
// The largest 32-bit count, so the repeat does end in theory: at 0.4 s a pulse that takes over
// fifty years.
constexpr uint32_t kEndless = 4294967295u;
constexpr const char* kTap = "tapbutton.mp3";
constexpr const char* kEntry = "entry_Sound.mp3";

ThumbnailList::Numbers categoryList(float panelWidth, int categories, float heightInItems) {
    return {.corner = {10, 26},
            .view = {panelWidth, 615},
            .z = 10,
            .items = categories,
            .heightInItems = heightInItems,
            .gap = 24,
            .frame = kFrame,
            .pressZoom = 0,
            .priced = false,
            .thumbnailBehind = true,
            .itemXShift = 15};
}

ThumbnailList::Numbers itemList(float panelWidth) {
    return {.corner = {20, 23},
            .view = {panelWidth, 610},
            .z = 0,
            .items = DressUpScene::kItems,
            .heightInItems = 11,
            .gap = 17,
            .pressZoom = 0,
            .tagBase = kNoCategoryTags,
            .itemX = panelWidth / 2 - 20,
            .priceTagOnTop = true,
            .priceTagRight = 70};
}

// The family is itself a printf pattern with one %d for the slot number. Names longer than 63
// characters are cut by the buffer.
std::string slotName(const char* family, int n) {
    char name[64];
    std::snprintf(name, sizeof name, family, n);
    return name;
}

std::string picture(const char* pattern, int category, int item) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, category, item);
    return name;
}

// One pulse lasts twice the half time and ends at scale 1. Stopping it midway leaves the node at
// an in-between size, so whoever stops it must also reset the scale. The running action also
// serves callers as the sign that the node is pulsing.
void pulseForever(eng::Node* node, float to, float half) {
    node->runAction(eng::Repeat::create(
        eng::Sequence::create({eng::ScaleTo::create(half, to), eng::ScaleTo::create(half, 1)}), kEndless));
}

}  // namespace

bool DressUpScene::init() {
    if (!SceneLayer::init()) return false;
    how_open = 3;
    const float inset = static_cast<float>(i5Width);
    m_panel = addPanel(this, kPanelZ, {kCoinHolder.x + inset, kCoinHolder.y}, {kBar.x + inset, kBar.y});
    keepInGlobal(*m_character.panelGlobal, m_panel);
    m_panel->PopUpCome(kSpeechCode);
    m_hint = addHintLayer(kHintZ);
    keepInGlobal(*m_character.hintGlobal, m_hint);
    // Needs the panel, so it comes after addPanel.
    m_purchase = CoinPurchase(m_character.keyPattern, m_panel);

    buildBackgrounds();
    buildFigure();
    // Needs the figure, and must run before Maintain_Dressup_Tool, or it would wipe the restored
    // clothes.
    Hide_All_Slot();
    buildCategoryPanel();
    buildItemPanel();
    const ViewScales s = ViewScales::current();
    // Made at scale 0 so that it is neither seen nor tappable; doneRule raises the scale to 1.
    m_done = createSprite(this, kDonePicture, s.scaled(kDoneAt), 0, 0, 0);

    listenToSceneTouches();
    scheduleOnce([this](float) { EnabledKeyBack(); }, kEnterAfter, "EnabledKeyBack");
    // The figure's walk takes 1 s, so at 1.5 s it already stands when the panel starts to move.
    scheduleOnce([this](float) { Main_Panal_Enter(); }, kEnterAfter, "Main_Panal_Enter");
    if (isIphon5) {
        // The whole layer is squeezed to 0.8 of its width, so the back and the sky are stretched
        // to 1.3 to make up for it: 1.3 x 0.8 = 1.04 of the picture's own width. This replaces the
        // scale they were built with.
        setScaleX(kWideScale);
        m_backBackground->setScaleX(kWideBackground);
        m_sky->setScaleX(kWideBackground);
    }
    Maintain_Dressup_Tool();
    // Comes last because the chain puts its timers on the front and back backgrounds, which must
    // exist by now.
    Idle_Animation(m_figure);
    return true;
}

void DressUpScene::buildBackgrounds() {
    const ViewScales s = ViewScales::current();
    // The three carry the timers: the sky the busy window, the front the idle chain, the back the
    // sad timers.
    m_backBackground = createSprite(this, "DV_Back_Bg.png", s.scaled(kCentre), s.sx, s.sy, 0);
    m_sky = createSprite(this, "DV_Sky_Bg.png", s.scaled(kSkyAt), s.sx, s.sy, 0);
    buildClouds();
    BeachScenery::addSeaFigure(this, "Castle_water.json", "Castle_water.atlas",
                               {kWaterAt.x * s.sx - static_cast<float>(i5Width), kWaterAt.y * s.sy}, 0,
                               "Animation_1", 1);
    m_frontBackground = createSprite(this, "DV_Up_Bg.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(this, "DressupShadow.png", s.scaled(kShadowAt), kShadowScale, kShadowScale, 0);
}

void DressUpScene::buildClouds() {
    // Both ends can be drawn.
    auto draw = [](int lo, int hi) { return static_cast<float>(eng::Random::uniformInt(lo, hi)); };
    for (int i = 1; i <= kClouds; ++i) {
        // Each cloud's five numbers, drawn once in this order: its start, its drift, its return.
        const float a = draw(kCloudFromMin, kCloudFromMax);
        const float b = draw(kCloudYMin, kCloudYMax);
        const float d = draw(kCloudDriftMin, kCloudDriftMax);
        const float a2 = draw(kCloudFromMin, kCloudFromMax);
        const float b2 = draw(kCloudYMin, kCloudYMax);
        // Starts 150 to 300 left of the window's edge, out of sight, and waits there: 5, 10 and 15
        // s for the three clouds, so they don't enter together.
        eng::Sprite* cloud = createSprite(this, "Castle_View_cloud.png", {-a, b}, 1, 1, 0);
        BeachScenery::driftCloud(cloud, {.start = {-a, b},
                                         .wait = kCloudWaitStep * static_cast<float>(i),
                                         .drift = d,
                                         .back = {-a2, b2}});
    }
}

void DressUpScene::buildFigure() {
    const ViewScales s = ViewScales::current();
    auto figure = eng::SkeletonAnimation::createWithFile(m_character.skeleton, m_character.atlas);
    const Vec2 at = s.scaled(kFigureAt);
    // The offset is added after scaling, so the walk is 1000 raw units long on any screen.
    figure->setPosition({at.x + kFigureFrom, at.y});
    addChild(figure, 0);
    // The layer keeps the figure alive once it is a child; this plain pointer is valid only as
    // long as the figure stays one.
    m_figure = figure.get();
    m_figure->runAction(eng::EaseBackOut::create(eng::MoveTo::create(kFigureWalk, at)));
    for (const auto& animation : m_figure->getSkeletonData()->getAnimations())
        eng::logf("Animation----%s", animation.name.c_str());
}

void DressUpScene::buildCategoryPanel() {
    const ViewScales s = ViewScales::current();
    m_categoryPanel =
        createSprite(this, kPanelPicture, {kCategoryPanelOut, kCategoryPanelY * s.sy}, s.sx, s.sy, 1);
    const float width = m_categoryPanel->getContentSize().width;
    const char* pattern = m_character.categoryPicture;
    // The builder captures only the pattern's pointer, so the table's text has to outlive its use.
    m_categories.build(
        m_categoryPanel, categoryList(width, categoryCount(), m_character.categoryListHeight),
        [pattern](int c) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, c);
            return std::string(name);
        },
        [this](eng::Ref* sender, eng::Widget::TouchEventType type) { onButtonClick(sender, type); });
    // Can be visible from the start, since it travels with a panel that is still off screen. The
    // item list is shown by a category tap instead.
    m_categories.view()->setVisible(true);
}

void DressUpScene::buildItemPanel() {
    const ViewScales s = ViewScales::current();
    m_itemPanel = createSprite(this, kPanelPicture, {kItemPanelOut, kItemPanelY * s.sy}, s.sx,
                               kItemPanelFlat * s.sy, 0);
    // The placeholder picture stands in until Change_Texture_Scroll gives the buttons a category's
    // pictures and tags.
    m_items.build(
        m_itemPanel, itemList(m_itemPanel->getContentSize().width),
        [](int) { return std::string(kPlaceholder); },
        [this](eng::Ref* sender, eng::Widget::TouchEventType type) { onButtonClick(sender, type); });
}

void DressUpScene::Main_Panal_Enter() {
    const ViewScales s = ViewScales::current();
    eng::AudioEngine::getInstance()->playEffect(kEntry);
    const Vec2 to{kCategoryPanelIn * s.sx - static_cast<float>(i5Width), kCategoryPanelY * s.sy};
    m_categoryPanel->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kPanelMove, to),
         eng::CallFunc::create([this] { m_categories.view()->scrollToTop(kListScroll, false); })}));
}

// --- buttons -----------------------------------------------------------------------------------

void DressUpScene::onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type) {
    if (type != eng::Widget::TouchEventType::ENDED) return;
    const auto* button = dynamic_cast<const eng::Node*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    eng::logf("Tag %d", tag);
    eng::AudioEngine::getInstance()->playEffect(kTap);
    // Category tags run from 1 to the category count, item tags from 11 up, so a category tap
    // never passes the item test below. It is handled before the busy check, so categories can be
    // switched during the window while item taps are dropped.
    if (tag >= 1 && tag <= categoryCount()) tapCategory(tag);
    if (m_sky->getNumberOfRunningActions() > 0) return;  // the last purchase's busy window
    const int c = m_current;
    // Only the current category's tags count. With category 3 open, 31 to 39 pass, and tag 34
    // gives item 34 % 10 = 4; the remainder can't be 0.
    if (c >= 1 && tag > 10 * c && tag <= 10 * c + kItems) {
        const int item = tag % 10;
        if (!Apply_Coin(c, item)) return;
        // Has to stand between the two calls: Apply_Coin has just stored the item, and wear may
        // set it back to 0.
        if (c == m_character.loggedCategory && m_character.keptLog)
            eng::logf(m_character.keptLog, m_character.kept[c]);
        wear(c, item);
    }
    doneRule();
}

void DressUpScene::tapCategory(int c) {
    m_current = c;
    eng::Button* tapped = m_categories.item(c);
    // The pulsing category is open already; while the item panel slides, only the category changes.
    if (tapped->getNumberOfRunningActions() > 0 || m_itemPanel->getNumberOfRunningActions() > 0) return;
    // Ends the previous category's pulse and undoes the size it stopped at. It covers the tapped
    // button too, so the new pulse must start after this loop.
    for (int n = 1; n <= categoryCount(); ++n) {
        m_categories.item(n)->stopAllActions();
        m_categories.item(n)->setScale(1);
    }
    pulseForever(tapped, 1.1f, 0.2f);
    // Pictures and tags change before the delayed step below makes the list visible.
    Change_Texture_Scroll();
    eng::ScrollView* list = m_items.view();
    list->runAction(
        eng::Sequence::create({eng::DelayTime::create(kListShowAfter), eng::CallFunc::create([list] {
                                   list->setVisible(true);
                                   list->scrollToTop(kListScroll, true);
                               })}));
    const ViewScales s = ViewScales::current();
    const Vec2 in{kItemPanelIn * s.sx + static_cast<float>(i5Width), kItemPanelY * s.sy};
    // If the panel already stands in place, a category change only swaps its contents, with no
    // slide and no entry sound.
    if (m_itemPanel->getPositionX() != in.x) {
        eng::AudioEngine::getInstance()->playEffect(kEntry);
        m_itemPanel->runAction(eng::MoveTo::create(kPanelMove, in));
    }
}

void DressUpScene::Change_Texture_Scroll() {
    // m_current must be at least 1 here, since category() subtracts one to get the index;
    // tapCategory sets it first.
    const DressupCategory& row = category(m_current);
    // Pictures come from the row's picture category, which may differ from the category itself,
    // while tags and purchases use m_current.
    m_items.reimage([&row](int item) { return picture(row.itemPicture, row.pictureCategory, item); });
    // Category 4's items get the tags 41 to 49, the range onButtonClick checks.
    m_items.retag(10 * m_current);
    // Starting from the bottom lets tapCategory's scroll to the top run past the whole list.
    m_items.view()->jumpToBottom();
    // First all tags return, then the bought ones go; otherwise items would keep tags hidden for
    // the category shown before.
    m_items.showTags();
    m_items.hideTagsOfBought(m_purchase, m_current);
}

bool DressUpScene::Apply_Coin(int c, int item) {
    // Starts before the answer is known, so a refused tap also blocks further item taps for half a
    // second.
    m_sky->runAction(eng::DelayTime::create(kBusyWindow));
    const ViewScales s = ViewScales::current();
    if (m_purchase.offer(c, item, s.scaled(category(c).coinTarget), m_items.priceTag(item)) ==
        CoinPurchase::Answer::Refused) {
        m_refused = true;
        return false;
    }
    // Stored for every answer but a refusal. wear clears it again when the tap turns out to be a
    // take-off.
    m_character.kept[c] = item;
    m_refused = false;
    return true;
}

void DressUpScene::wear(int c, int item) {
    // Read before anything changes, as it decides between the two cases. With item 4 worn, tapping
    // 6 hides the category and shows 6; tapping 4 again hides it and leaves the category bare or
    // on its base.
    const int worn = m_character.worn[c];
    Hide_Slot(c);
    if (worn != item) {
        showItem(c, item);
        // Taking the item off later doesn't reset this, so Done asks for one put-on per category,
        // not for a fully dressed figure.
        m_putOn[static_cast<size_t>(c)] = true;
        m_character.worn[c] = item;
        m_hint->Particle(ViewScales::current().scaled(category(c).sparkleAt), kSparkleAfter, false);
        return;
    }
    const DressupSlots& slots = category(c).slots;
    if (slots.hasBase) m_figure->setSlotAlpha(slotName(slots.main, kBaseSlot), 1);
    // Both arrays go to 0 together, or the next visit would put the removed item back on.
    m_character.kept[c] = 0;
    m_character.worn[c] = 0;
}

// Only turns slots on, so the caller must have hidden the category's earlier item. If the second
// family covers items 4 to 6, item 5 shows in both families and item 7 in the main one alone.
void DressUpScene::showItem(int c, int item) {
    const DressupSlots& slots = category(c).slots;
    m_figure->setSlotAlpha(slotName(slots.main, item), 1);
    if (slots.second && item >= slots.secondFrom && item <= slots.secondTo)
        m_figure->setSlotAlpha(slotName(slots.second, item), 1);
}

// Also hides slot 10, the base, so a caller that leaves the category bare has to show the base
// again.
void DressUpScene::Hide_Slot(int c) {
    const DressupSlots& slots = category(c).slots;
    for (int n = 1; n <= kFamilySlots; ++n) m_figure->setSlotAlpha(slotName(slots.main, n), 0);
    if (slots.second)
        for (int n = slots.hideFrom; n <= slots.hideTo; ++n)
            m_figure->setSlotAlpha(slotName(slots.second, n), 0);
}

void DressUpScene::Hide_All_Slot() {
    for (int c = 1; c <= categoryCount(); ++c) Hide_Slot(c);
    // A second pass, so that if two categories share a slot family, hiding the later one can't
    // take away a base already shown.
    for (int c = 1; c <= categoryCount(); ++c)
        if (category(c).slots.hasBase) m_figure->setSlotAlpha(slotName(category(c).slots.main, kBaseSlot), 1);
}

void DressUpScene::Maintain_Dressup_Tool() {
    for (int c = 1; c <= categoryCount(); ++c) {
        const int kept = m_character.kept[c];
        if (kept < 1) continue;
        const DressupSlots& slots = category(c).slots;
        // Hide_All_Slot has left the base showing, and it must go before the kept item appears.
        // Categories without a base are already blank. m_putOn isn't touched, so clothes from an
        // earlier visit don't count towards Done.
        if (slots.hasBase)
            for (int n = 1; n <= kFamilySlots; ++n) m_figure->setSlotAlpha(slotName(slots.main, n), 0);
        showItem(c, kept);
    }
}

// --- Done --------------------------------------------------------------------------------------

void DressUpScene::doneRule() {
    for (int c = 1; c <= categoryCount(); ++c)
        if (!m_putOn[static_cast<size_t>(c)]) return;
    // One pulse: the button shows once and keeps the pulse it got.
    if (m_done->getOpacity() != 255 || m_done->getNumberOfRunningActions() > 0) return;
    m_done->setScale(1);
    pulseForever(m_done, 1.1f, 0.5f);
}

bool DressUpScene::onTouchBegan(Vec2 p) {
    // Opacity 255 means not tapped yet, scale above 0 means already shown; both are needed,
    // because the button exists at scale 0 from the start.
    if (m_done->getOpacity() == 255 && m_done->getScale() > 0 && m_done->getBoundingBox().containsPoint(p))
        tapDone();
    return true;
}

void DressUpScene::tapDone() {
    eng::AudioEngine::getInstance()->playEffect(kTap);
    // Marks Done as used: onTouchBegan and doneRule both test for 255, so it can't be tapped or
    // shown again in this scene.
    m_done->setOpacity(0);
    m_panel->OpenSetting_Pannal();
    m_hint->Particle(ViewScales::current().scaled(kCentre), 0, true);
    const float sy = ViewScales::current().sy;
    const Vec2 itemsOut{kItemPanelOut, kItemPanelY * sy},
        categoriesOut{kCategoryPanelOut, kCategoryPanelY * sy};
    if (m_character.panelsLeave > 0) {
        m_itemPanel->runAction(eng::MoveTo::create(m_character.panelsLeave, itemsOut));
        m_categoryPanel->runAction(eng::MoveTo::create(m_character.panelsLeave, categoriesOut));
    } else {
        m_itemPanel->setPosition(itemsOut);
        m_categoryPanel->setPosition(categoriesOut);
    }
}

void DressUpScene::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the figure's chains -------------------------------------------------------------------------

void DressUpScene::queueClip(eng::SkeletonAnimation* figure, const char* clip,
                             const std::function<void()>& next) {
    // The clip plays once, and the next step is timed by a delay of the clip's length on the front
    // background. Stopping that sprite's actions therefore breaks the chain.
    figure->addAnimation(0, clip, false);
    m_frontBackground->runAction(eng::Sequence::create(
        {eng::DelayTime::create(figure->getAnimationDuration(clip)), eng::CallFunc::create(next)}));
}

void DressUpScene::Idle_Animation(eng::SkeletonAnimation* figure) {
    if (m_character.logsChain) eng::logf("Idle_Animation...");
    const auto& clips = m_character.idleClips;
    // The draw is 1 to the count, less one for the index: eleven clips give 0 to 10. The list must
    // not be empty.
    const char* clip =
        clips[static_cast<size_t>(eng::Random::uniformInt(1, static_cast<int>(clips.size())) - 1)];
    // Called later from the action, not from inside this call, so the endless chain doesn't deepen
    // the stack.
    queueClip(figure, clip, [this, figure] { Idle_Animation(figure); });
    // Every idle clip adds a timer; the first to run out turns the figure sad, whatever the child does.
    m_backBackground->runAction(
        eng::Sequence::create({eng::DelayTime::create(kSadAfter), eng::CallFunc::create([this, figure] {
                                   // Drops the pending idle step; otherwise it would start a
                                   // second chain beside the sad one.
                                   m_frontBackground->stopAllActions();
                                   Sad_Animation(figure);
                               })}));
}

void DressUpScene::Sad_Animation(eng::SkeletonAnimation* figure) {
    if (m_character.logsChain) eng::logf("Sad_Animation");
    const auto& clips = m_character.sadClips;
    const char* clip =
        clips[static_cast<size_t>(eng::Random::uniformInt(1, static_cast<int>(clips.size())) - 1)];
    figure->addAnimation(0, clip, false);
    // Clears the sad timers left by later idle clips. With 4 s clips, timers started at 0, 4, 8
    // and 12 s; the first fires at 15 s, and the others would cut into the next idle round at 19,
    // 23 and 27 s.
    m_backBackground->stopAllActions();
    // Going back to Idle_Animation starts a fresh 15 s timer, so the idle and sad rounds keep
    // alternating.
    m_frontBackground->runAction(
        eng::Sequence::create({eng::DelayTime::create(figure->getAnimationDuration(clip)),
                               eng::CallFunc::create([this, figure] { Idle_Animation(figure); })}));
}
