/*
 * Runs a decorating screen in which a category is picked first, then an item from its list, which
 * lands on the tank once the purchase allows it. onTouchBegan sets m_category and calls
 * EnterScroll, which opens the list; the list's touches reach OnButtonClick, which sets m_item,
 * asks Apply_Coin and ends in putOnTank. These steps hand their results on through m_category,
 * m_item and m_refused, so their order matters. Categories and items count from 1, as in the
 * picture names, and 0 means none.
 */
#include "scenes/garden/AquariumDecoration.h"

#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/ui/Button.h"
#include "scenes/garden/AquariumTank.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/SoundAction.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* AquariumDecoration_Setting = nullptr;
Hand_Indication* AquariumDecoration_hint = nullptr;

namespace {

using eng::Vec2;

// The starting state of one category's sprite. Its place also serves later, because the purchase
// and the sparkle both read the sprite's position.
struct PieceRow {
    Vec2 place;  // design units
    int z;
    bool shown;  // at set-up
};
// Row c - 1 belongs to category c. The lid's z of 2 puts it in front of the box and glass at 1,
// while the second category at 0 stays behind them.
constexpr std::array<PieceRow, AquariumDecoration::kCategories> kPieces = {{
    {{512, 588}, 2, true},
    {{512, 442}, 0, true},
    {{350, 368}, 1, false},
    {{570, 358}, 1, false},
    {{762, 364}, 1, false},
}};
// These are category numbers, not array indexes.
constexpr int kLid = 1, kWithBoxAndGlass = 2;
constexpr Vec2 kBoxPlace{512, 440};

constexpr float kCategoryX = 966;
constexpr std::array<float, AquariumDecoration::kCategories> kCategoryY = {680, 550, 420, 290, 160};
constexpr int kCategoryZ = 5;
constexpr float kEntryGap = 0.2f, kEntryTime = 0.2f, kEntrySound = 0.24f;
constexpr float kPulse = 0.2f, kPulseScale = 0.9f;

constexpr Vec2 kBackdropWaiting{-500, 382}, kBackdropOpen{104, 382};
constexpr float kBackdropScaleY = 0.89f, kBackdropMove = 0.2f;
// Lies above the tank's pieces at 0 to 2 and below the category buttons and lists at 5.
constexpr int kBackdropZ = 3;
constexpr float kListScroll = 1;

// The lists' corners (raw) and inner heights, in thumbnail heights.
constexpr std::array<Vec2, AquariumDecoration::kCategories> kListCorners = {
    {{20, 120}, {25, 120}, {28, 120}, {27, 120}, {30, 120}}};
constexpr std::array<float, AquariumDecoration::kCategories> kListHeights = {32, 17.5f, 17.5f, 15.5f, 17.5f};
// The numbers shared by the five lists; buildLists copies them and fills in the corner and height,
// which differ by category.
constexpr ThumbnailList::Numbers kList = {.view = {300, 520},
                                          .z = 5,
                                          .items = AquariumDecoration::kItems,
                                          .gap = 60,
                                          .itemZ = 10,
                                          .priceTagBelow = 20,
                                          .pressZoom = 0};

constexpr Vec2 kStars{512, 384};
constexpr float kStarsDelay = 0.2f;

// The pattern must hold exactly two int conversions. snprintf cuts a result longer than 95
// characters, and the return copies the local buffer into a string.
std::string twoNumbers(const char* pattern, int a, int b) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

}  // namespace

eng::Ptr<eng::Scene> AquariumDecoration::createScene() {
    return sceneWith(new AquariumDecoration());
}

// The order counts: the fish caches are filled before buildPieces adds fish, the panel exists
// before the purchase receives it, and the buttons exist before Btn_Entry animates them.
bool AquariumDecoration::init() {
    if (!SceneLayer::init()) return false;
    fillFishCaches();
    buildPanelAndSparkles();
    m_purchase = CoinPurchase("Aquarium_Decoration_%d_%d", m_panel);
    buildRoom();
    buildPieces();
    buildLists();
    Btn_Entry();
    listenForTouches([this](Vec2 p) { return onTouchBegan(p); });
    KeyBackOn();  // heard, and left unanswered
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void AquariumDecoration::buildPanelAndSparkles() {
    m_sparkles = addHintLayer(50);
    keepInGlobal(AquariumDecoration_hint, m_sparkles);
    m_panel = addPanel(this, 50, {410, 719}, {540, 719});
    keepInGlobal(AquariumDecoration_Setting, m_panel);
}

void AquariumDecoration::buildRoom() {
    ViewScales s = ViewScales::current();
    createSprite(this, "AC_Backgrounds.png", windowCentre(), s.sx, s.sy, 0);
    for (Vec2 tap : {Vec2(136, 720), Vec2(865, 720)})
        createSprite(this, "AC_taps1.png", s.scaled(tap), s.sx, s.sy, 0)->setOpacity(250);
    createSprite(this, "AC_table.png", s.scaled(505, 172), s.sx, s.sy, 0);
    addTankWater(this, 0);
    createSprite(this, "AC_AquiramSand.png", s.scaled(512, 435), s.sx, s.sy, 1);
    createSprite(this, "AC_Green_1.png", s.scaled(117, 476), s.sx, s.sy, 0)->setOpacity(250);
    createSprite(this, "AC_Red_1.png", s.scaled(907, 475), s.sx, s.sy, 0)->setOpacity(250);
}

void AquariumDecoration::buildPieces() {
    ViewScales s = ViewScales::current();
    for (int c = 1; c <= kCategories; ++c) {
        const PieceRow& row = kPieces[static_cast<size_t>(c - 1)];
        // Each piece starts with item 1's picture, but this does not mark its category as done;
        // only a choice through putOnTank does.
        eng::Sprite* p = createSprite(this, twoNumbers("AquariumDecorationUsetItem_%d_%d.png", c, 1),
                                      s.scaled(row.place), 1, 1, row.z);
        p->setVisible(row.shown);
        m_pieces[static_cast<size_t>(c - 1)] = p;
    }
    // The tank keeps the cleaning's lid until a lid is chosen.
    piece(kLid)->setTexture("AC_Aquiramcap_1.png");
    for (int c = 1; c <= kCategories; ++c) {
        eng::Sprite* button =
            createSprite(this, numberedName("AquariumDecorationMainThumb%d.png", c),
                         s.scaled(kCategoryX, kCategoryY[static_cast<size_t>(c - 1)]), 1, 1, kCategoryZ);
        // Zero scale hides the button until Btn_Entry grows it to 1.
        button->setScale(0);
        m_categoryButtons[static_cast<size_t>(c - 1)] = button;
    }
    for (int k = 1; k <= 4; ++k) addSwimmingFish(this, k, kTankSwims[static_cast<size_t>(k - 1)], 1, true);
    m_box = createSprite(this, "AquariumDecorationBox1.png", s.scaled(kBoxPlace), 1, 1, 1);
    m_glass = createSprite(this, "AquariumDecorationGlass1.png", s.scaled(kBoxPlace), 1, 1, 1);
    m_backdrop =
        createSprite(this, "AC_Popup.png", s.scaled(kBackdropWaiting), 1, kBackdropScaleY, kBackdropZ);
}

void AquariumDecoration::buildLists() {
    for (int c = 1; c <= kCategories; ++c) {
        // A fresh copy for each list, so one category's corner and height never reach the next.
        ThumbnailList::Numbers numbers = kList;
        numbers.corner = kListCorners[static_cast<size_t>(c - 1)];
        numbers.heightInItems = kListHeights[static_cast<size_t>(c - 1)];
        // The picture callback captures c by value because the loop moves on. The touch callback
        // is the same for each list, so OnButtonClick relies on m_category to know which one is
        // open.
        list(c).build(
            this, numbers, [c](int item) { return twoNumbers("AquariumDecorationThumb_%d_%d.png", c, item); },
            [this](eng::Ref* sender, eng::Widget::TouchEventType type) { OnButtonClick(sender, type); });
    }
}

void AquariumDecoration::Btn_Entry() {
    // The delay grows with the index: the first button starts after 0.2 s, the second after 0.4 s
    // and the fifth after 1 s.
    for (size_t i = 0; i < m_categoryButtons.size(); ++i)
        m_categoryButtons[i]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kEntryGap * static_cast<float>(i + 1)),
             eng::Spawn::create({eng::ScaleTo::create(kEntryTime, 1),
                                 SoundAction::create("entry_Sound.mp3", kEntrySound)})}));
}

// --- touches ---------------------------------------------------------------------------------

bool AquariumDecoration::onTouchBegan(Vec2 p) {
    for (int c = 1; c <= kCategories; ++c) {
        eng::Sprite* tapped = m_categoryButtons[static_cast<size_t>(c - 1)];
        // A button still popping in, or the open category's pulsing one, cannot be taken.
        if (!tapped->getBoundingBox().containsPoint(p) || tapped->getNumberOfRunningActions() > 0) continue;
        Tap_Sound();
        for (int other = 1; other <= kCategories; ++other) {
            eng::Sprite* button = m_categoryButtons[static_cast<size_t>(other - 1)];
            // This may cut off a pulse halfway or an entry still waiting at scale 0, so the scale
            // must be set to 1 by hand. An early tap on the first button thus makes the later ones
            // appear at once.
            button->stopAllActions();
            button->setScale(1);
            list(other).close();
        }
        // Must be set before EnterScroll, which reads it.
        m_category = c;
        // Besides marking the open category, the endless pulse counts as a running action, which
        // is what the check above uses to ignore a second tap.
        tapped->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(kPulse, kPulseScale), eng::ScaleTo::create(kPulse, 1.0f)})));
        EnterScroll(0);
        return true;
    }
    return true;
}

void AquariumDecoration::EnterScroll(float) {
    if (m_category < 1) return;
    const int category = m_category;
    // Also drops a list opening still pending from an earlier tap: with two categories tapped
    // within 0.2 s, only the second list opens.
    m_backdrop->stopAllActions();
    // The backdrop is never sent back, so for later categories the move covers no distance and
    // merely delays the opening by 0.2 s. The callback holds its own copy of the category.
    m_backdrop->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kBackdropMove, ViewScales::current().scaled(kBackdropOpen)),
         eng::CallFunc::create([this, category] { list(category).open(kListScroll); })}));
    list(category).hideTagsOfBought(m_purchase, category);
}

void AquariumDecoration::OnButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type) {
    if (m_category < 1) return;
    // Zero means this touch chose nothing, so the earlier choice stands.
    const int item = list(m_category).liftedOn(sender, type);
    if (item == 0) return;
    m_item = item;
    Apply_Coin();
    if (m_refused) return;
    putOnTank();
}

void AquariumDecoration::Apply_Coin() {
    // Rewritten on every offer, so an earlier refusal does not block the next item. Any answer
    // other than Refused lets the item through.
    m_refused = m_purchase.offer(m_category, m_item, piece(m_category)->getPosition(),
                                 list(m_category).priceTag(m_item)) == CoinPurchase::Answer::Refused;
}

void AquariumDecoration::putOnTank() {
    eng::Sprite* shown = piece(m_category);
    shown->setVisible(true);
    shown->setTexture(twoNumbers("AquariumDecorationUsetItem_%d_%d.png", m_category, m_item));
    m_sparkles->Particle(shown->getPosition(), 0, false);

    // Flags are set and never cleared, so changing an item keeps its category done.
    m_categoryDone[static_cast<size_t>(m_category - 1)] = true;
    bool all = true;
    for (bool done : m_categoryDone) all = all && done;
    // With four categories done, the first choice in the fifth gets here; m_complete then keeps
    // later changes from repeating the stars and the menu.
    if (all && !m_complete) {
        m_sparkles->Particle(ViewScales::current().scaled(kStars), kStarsDelay, true);
        m_complete = true;
        m_panel->OpenSetting_Pannal();
    }
    list(m_category).choose(m_item);
    // Only this category has two more sprites that must match the chosen item; item 4 also loads
    // Box4 and Glass4.
    if (m_category != kWithBoxAndGlass) return;
    m_box->setTexture(numberedName("AquariumDecorationBox%d.png", m_item));
    m_glass->setTexture(numberedName("AquariumDecorationGlass%d.png", m_item));
}
