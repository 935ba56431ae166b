/*
 * Shows a tidied bedroom with a sliding panel of category buttons, and lets the player fill each
 * category's slot from a list of thumbnails. A tap on a button stores the category and schedules
 * its list; lifting a finger from a thumbnail offers the item for purchase and, unless refused,
 * puts its picture in the slot; the done button closes the lists and brings the buttons back. The
 * steps pass the current category and item through members, not arguments. The buttons' opacity is
 * the lock that keeps a second category from being picked while a list is up.
 */
#include "scenes/bedrooms/BedroomDecoration.h"

#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/ui/Button.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* bedroomDecoration_Setting = nullptr;
Hand_Indication* BrdroomDecoration_Hint[3] = {};

namespace {

using eng::Vec2;

struct RoomPicture {
    const char* file;
    Vec2 place;  // design units
    int z;
};
// The background must stay first: buildRoom leaves entry 0 at its raw place and scales the places
// of the others.
constexpr std::array<RoomPicture, 4> kRoom = {{
    {"BD_Backgrounds.png", {512, 384}, 0},
    {"BD_closet.png", {673, 499}, 1},
    {"BedrromDecorationBed.png", {497, 309}, 1},
    {"BD_Table.png", {97, 243}, 1},
}};
static_assert(kRoom.size() == 4);

// The cleaned room's toys where the room put them, but for toy 7, which the decoration has always
// shown a little higher and to the right; kept so the decorated room looks as it always has.
constexpr std::array<Vec2, 9> kPlacedToys = {{{148, 604},
                                              {261, 612},
                                              {370, 622},
                                              {598, 723},
                                              {198, 706},
                                              {997, 325},
                                              {456, 622},
                                              {298, 690},
                                              {126, 343}}};
static_assert(kPlacedToys.size() == 9);
// Zero-based, so this is the ninth entry, {126, 343}, which lies close to the fifth category's
// slot at {138, 336}.
constexpr size_t kHiddenToy = 8;

struct CategoryRow {
    Vec2 slot;    // design units: where the chosen item shows
    Vec2 button;  // in the decoration panel, design units
};
constexpr std::array<CategoryRow, BedroomDecoration::kCategories> kCategoryRows = {{
    {{508, 256}, {88, 620}},
    {{326, 396}, {88, 490}},
    {{82, 382}, {88, 360}},
    {{62, 664}, {88, 230}},
    {{138, 336}, {88, 100}},
}};
static_assert(kCategoryRows.size() == 5);
// One-based like the other category numbers, so its row in kCategoryRows is index 3, whose own
// slot is {62, 664}.
constexpr int kFrames = 4;                  // the category with a second slot
constexpr Vec2 kSecondFrameSlot{476, 700};  // design units
constexpr int kShownAtStart = 2;            // categories 1 and 2 show item 1 from the start

constexpr const char* kPanelPicture = "BedroomDecorationPanel.png";
constexpr const char* kRoundPicture = "BedroomDecorationRound.png";
constexpr Vec2 kPanelWaiting{1500, 405};
constexpr Vec2 kPanelOpen{942, 405};
constexpr float kPanelScaleY = 0.95f;
constexpr float kPanelWait = 1, kPanelMove = 0.7f;
constexpr int kPanelZ = 0, kSlotZ = 1, kButtonZ = 1;

// One step below full opacity: the eye sees no change, but tapCategory's test for 255 fails, which
// locks the button.
constexpr uint8_t kCategoryTapped = 254;
constexpr float kCategoryPulse = 0.2f;
// Just longer than the tapped button's pulse of 0.2 + 0.2 = 0.4 seconds. EnterScroll sets the
// buttons' scale to 0, and a pulse still running would write its own scale over that.
constexpr float kEnterScrollAfter = 0.41f;
constexpr float kListScroll = 1;
constexpr float kButtonsBack = 0.2f;

constexpr Vec2 kDonePlace{856, 718};
constexpr int kDoneZ = 5;

constexpr ThumbnailList::Numbers kList = {.corner = {894, 84},
                                          .view = {300, 640},
                                          .z = 5,
                                          .items = BedroomDecoration::kItems,
                                          .heightInItems = 14,
                                          .gap = 40,
                                          .itemZ = 10,
                                          .frame = kRoundPicture};

constexpr Vec2 kStars{512, 384};
constexpr float kStarsDelay = 0.5f;

// The pattern must hold exactly two %d. For example "BedroomDecorationUse%d_%d.png" with 4 and 1
// gives "BedroomDecorationUse4_1.png". A name longer than 95 characters would be cut short by
// snprintf, not overrun the buffer.
std::string twoNumbers(const char* pattern, int a, int b) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

}  // namespace

eng::Ptr<eng::Scene> BedroomDecoration::createScene() {
    return sceneWith(new BedroomDecoration());
}

bool BedroomDecoration::init() {
    if (!SceneLayer::init()) return false;
    buildPanelAndSparkles();
    // Has to come after buildPanelAndSparkles, which sets m_panel.
    m_purchase = CoinPurchase("Bedroom_Clean_Item_%d_%d", m_panel);
    buildRoom();
    buildCategories();
    buildLists();
    // The slots exist only once buildCategories has run, and they already carry item 1's picture,
    // so showing them is enough. m_chosenOnce stays false for both, so these categories still need
    // a real choice before the ending.
    for (int c = 1; c <= kShownAtStart; ++c) slot(c)->setVisible(true);
    m_doneButton =
        createSprite(this, "Castle_Done_btn.png", ViewScales::current().scaled(kDonePlace), 1, 1, kDoneZ);
    m_doneButton->setVisible(false);

    listenForTouches([this](Vec2 p) { return onTouchBegan(p); });
    KeyBackOn();  // heard, and left unanswered
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void BedroomDecoration::buildPanelAndSparkles() {
    // Entry 0 stays empty: the sparkles are entries 1 and 2.
    addHintLayers(std::span(m_sparkles).subspan(1), std::span(BrdroomDecoration_Hint).subspan(1), 50);
    m_panel = addPanel(this, 50, {598, 719}, {728, 719});
    keepInGlobal(bedroomDecoration_Setting, m_panel);
}

void BedroomDecoration::buildRoom() {
    ViewScales s = ViewScales::current();
    for (size_t i = 0; i < kRoom.size(); ++i) {
        const Vec2 at = i == 0 ? kRoom[i].place : s.scaled(kRoom[i].place);
        createSprite(this, kRoom[i].file, at, s.sx, s.sy, kRoom[i].z);
    }
    // Made with item 1's picture but kept hidden; putInPlace gives it the chosen picture and shows
    // it.
    m_secondFrameSlot = createSprite(this, twoNumbers("BedroomDecorationUse%d_%d.png", kFrames, 1),
                                     s.scaled(kSecondFrameSlot), s.sx, s.sy, kSlotZ);
    m_secondFrameSlot->setVisible(false);
    std::vector<eng::Sprite*> toys =
        createNumberedSprites(this, "BD_CleanToy_%d.png", kPlacedToys, s.sx, s.sy, 0);
    toys[kHiddenToy]->setScale(0);
}

void BedroomDecoration::buildCategories() {
    ViewScales s = ViewScales::current();
    m_decorationPanel = createSprite(this, kPanelPicture, s.scaled(kPanelWaiting), 1, kPanelScaleY, kPanelZ);
    // After one second the panel slides left from x 1500 to x 942 in 0.7 seconds; the Spawn starts
    // the sound together with the move. The category buttons are the panel's children and travel
    // with it.
    m_decorationPanel->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPanelWait),
         eng::Spawn::create({eng::MoveTo::create(kPanelMove, s.scaled(kPanelOpen)), eng::CallFunc::create([] {
                                 eng::AudioEngine::getInstance()->playEffect("entry_Sound.mp3");
                             })})}));
    for (int c = 1; c <= kCategories; ++c) {
        const CategoryRow& row = kCategoryRows[static_cast<size_t>(c - 1)];
        eng::Sprite* slotSprite = createSprite(this, twoNumbers("BedroomDecorationUse%d_%d.png", c, 1),
                                               s.scaled(row.slot), 1, 1, kSlotZ);
        slotSprite->setVisible(false);
        m_slots[static_cast<size_t>(c - 1)] = slotSprite;
        eng::Sprite* button =
            createSprite(m_decorationPanel, kRoundPicture, s.scaled(row.button), 1, 1, kButtonZ);
        // The label is the button's child, so half the button's unscaled content size centres it,
        // and it shrinks and grows with the button.
        const eng::Size size = button->getContentSize();
        createSprite(button, numberedName("BedroomDecorationRoundT%d.png", c),
                     {size.width / 2, size.height / 2}, 1, 1, 1);
        m_categoryButtons[static_cast<size_t>(c - 1)] = button;
    }
}

void BedroomDecoration::buildLists() {
    // The picture callback captures c by value, so each list keeps its own category number. The
    // click callback carries no category: OnButtonClick relies on m_category for that.
    for (int c = 1; c <= kCategories; ++c)
        list(c).build(
            this, kList, [c](int item) { return twoNumbers("BedroomDecorationThumb%d_%d.png", c, item); },
            [this](eng::Ref* sender, eng::Widget::TouchEventType type) { OnButtonClick(sender, type); });
}

// --- touches ---------------------------------------------------------------------------------

bool BedroomDecoration::onTouchBegan(Vec2 p) {
    // The category test goes first. A touch on the done button restores the buttons' full opacity
    // only afterwards, so the same touch can't pick a category as well.
    tapCategory(p);
    tapDone(p);
    return true;
}

bool BedroomDecoration::tapCategory(Vec2 p) {
    // Bounding boxes are in the parent's space, and the buttons' parent is the moving panel, so
    // the touch goes through world space into the panel's.
    const Vec2 inPanel = m_decorationPanel->convertToNodeSpace(convertToWorldSpace(p));
    for (int c = 1; c <= kCategories; ++c) {
        eng::Sprite* tapped = m_categoryButtons[static_cast<size_t>(c - 1)];
        if (!tapped->getBoundingBox().containsPoint(inPanel) || tapped->getOpacity() != 255) continue;
        Tap_Sound();
        // Locks all the buttons, not just the tapped one, until tapDone sets them back to 255.
        for (eng::Sprite* button : m_categoryButtons) {
            button->setOpacity(kCategoryTapped);
            button->setScale(1);
        }
        m_category = c;
        tapped->runAction(eng::Sequence::create(
            {eng::ScaleTo::create(kCategoryPulse, 0.9f), eng::ScaleTo::create(kCategoryPulse, 1.0f)}));
        scheduleOnce([this](float dt) { EnterScroll(dt); }, kEnterScrollAfter, "EnterScroll");
        return true;
    }
    return false;
}

// Closes all the lists without looking up the open one. m_category keeps its last value, and the
// next category tap replaces it.
void BedroomDecoration::tapDone(Vec2 p) {
    if (!m_doneButton->isVisible() || !m_doneButton->getBoundingBox().containsPoint(p)) return;
    Tap_Sound();
    m_doneButton->setVisible(false);
    for (int c = 1; c <= kCategories; ++c) {
        list(c).close();
        eng::Sprite* button = m_categoryButtons[static_cast<size_t>(c - 1)];
        button->runAction(eng::ScaleTo::create(kButtonsBack, 1.0f));
        button->setOpacity(255);
    }
}

void BedroomDecoration::EnterScroll(float) {
    // Category 0 means nothing has been picked yet; list(0) would index far outside the array.
    if (m_category < 1) return;
    m_doneButton->setVisible(true);
    list(m_category).open(kListScroll);
    for (eng::Sprite* button : m_categoryButtons) button->setScale(0);
    list(m_category).hideTagsOfBought(m_purchase, m_category);
}

void BedroomDecoration::OnButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type) {
    if (type != eng::Widget::TouchEventType::ENDED || m_category < 1) return;
    auto* thumbnail = dynamic_cast<eng::Node*>(sender);
    if (!thumbnail) return;
    m_item = thumbnail->getTag();
    // Lifting on the item already shown ends here, before any purchase is offered.
    if (list(m_category).isChosen(m_item)) return;
    Apply_Coin();
    if (m_refused) return;
    putInPlace();
}

// Leaves its result in m_refused for OnButtonClick to read. Any answer other than Refused lets the
// item through.
void BedroomDecoration::Apply_Coin() {
    m_refused = m_purchase.offer(m_category, m_item, slot(m_category)->getPosition(),
                                 list(m_category).priceTag(m_item)) == CoinPurchase::Answer::Refused;
}

void BedroomDecoration::putInPlace() {
    const std::string picture = twoNumbers("BedroomDecorationUse%d_%d.png", m_category, m_item);
    eng::Sprite* shown = slot(m_category);
    shown->setTexture(picture);
    shown->setVisible(true);
    m_sparkles[1]->Particle(shown->getPosition(), 0, false);

    // Repeated choices in one category count once. With categories 1, 2, 3 and 5 chosen, the first
    // item taken in 4 completes the set; m_ended then keeps later changes from opening the menu
    // again.
    m_chosenOnce[static_cast<size_t>(m_category - 1)] = true;
    bool all = true;
    for (bool chosen : m_chosenOnce) all = all && chosen;
    if (all && !m_ended) {
        m_ended = true;
        m_panel->OpenSetting_Pannal();
        m_sparkles[1]->Particle(kStars, kStarsDelay, true);
    }
    list(m_category).choose(m_item);
    // Only category 4 goes on from here, to show the same picture in its second slot.
    if (m_category != kFrames) return;
    m_secondFrameSlot->setTexture(picture);
    m_secondFrameSlot->setVisible(true);
    m_sparkles[2]->Particle(m_secondFrameSlot->getPosition(), 0, false);
}
