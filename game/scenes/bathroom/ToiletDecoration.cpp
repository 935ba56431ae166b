/*
 * Runs the decoration as a chain of four panels, each with a list of thumbnails and a done button.
 * build must come first, since it makes the sprites and lists that the other calls use. comeIn
 * starts the chain, and each successful tapDoneButton sends one panel off and slides in the next,
 * or runs the end callback after the last. m_category changes when a list opens, and buy, apply
 * and isChosen work on that category; m_body, set by apply, selects the variant's pictures.
 */
#include "scenes/bathroom/ToiletDecoration.h"

#include <cstdio>
#include <string>

#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

struct CategoryRow {
    int items;
    float heightInItems;  // the list's inner height, in thumbnail heights
    float gap;            // between thumbnails
    const char* thumbnail;
    const char* applied;
    Vec2 coinTarget;  // design units: where a purchase's coins fly
};
// Thumbnails and items of the variant are drawn for a body: their first %d is the body.
constexpr std::array<CategoryRow, ToiletDecoration::kCategories> kRows = {{
    {5, 6.0f, 25, "ToiletDecorationThumb1_%d.png", "ToiletDecorationUseItem1_%d.png", {536, 409}},
    {5, 6.5f, 35, "ToiletDecorationThumb2_%d_%d.png", "ToiletDecorationUseItem2_%d_%d.png", {536, 409}},
    {10, 15.0f, 50, "ToiletDecorationThumb3_%d.png", "ToiletDecoration_UseItem3_%d.png", {129, 439}},
    // The background has no place of its own for the coins: they fly to its centre.
    {10, 14.0f, 40, "ToiletDecorationThumb4_%d.png", "ToiletDecoration_UseItem4_%d.png", {512, 384}},
}};
static_assert(kRows.size() == 4);

constexpr const char* kPanelPicture = "ToiletDecorationPanel.png";
constexpr const char* kDonePicture = "Castle_Done_btn.png";
constexpr float kPanelScale = 0.85f;
constexpr int kPanelZ = 2, kDoneZ = 2;
constexpr Vec2 kPanelWaiting{1500, 436};
constexpr Vec2 kPanelOpen{920, 436};
constexpr Vec2 kDoneInPanel{-2, 732};  // in the panel's own space, scaled per axis
constexpr float kPanelWait = 0.5f, kPanelMove = 0.7f;
// A distance, not a place: at a scale of 1 an open panel at x 920 leaves for 920 + 1200 = 2120.
constexpr Vec2 kPanelAway{1200, 0};  // raw
constexpr float kPanelLeave = 0.3f;
constexpr float kListScroll = 1;
// One step below full opacity: hardly visible, yet enough for tapDoneButton to tell a tapped
// button from a fresh one.
constexpr uint8_t kDoneTapped = 254;

constexpr ThumbnailList::Numbers kList = {.corner = {864, 122}, .view = {300, 624}, .z = 5, .itemZ = 10};

constexpr Vec2 kBodyWater{542, 338};
constexpr Vec2 kBodyAt{495, 431};  // raw

// Categories count from 1 and the table from 0, so category 3 reads kRows[2]; a category of 0
// would index far outside the array.
const CategoryRow& row(int category) {
    return kRows[static_cast<size_t>(category - 1)];
}

// The variant's patterns take two numbers and the others one, so pattern and category must belong
// together. Category 2, body 3, item 4 gives ToiletDecorationThumb2_3_4.png; elsewhere the body is
// ignored.
std::string itemPicture(const char* pattern, int category, int body, int item) {
    char name[96];
    if (category == ToiletDecoration::kVariant)
        std::snprintf(name, sizeof name, pattern, body, item);
    else
        std::snprintf(name, sizeof name, pattern, item);
    return name;
}

}  // namespace

void ToiletDecoration::build(eng::Node* layer, setting_panel* panel, Hand_Indication* sparkles,
                             const Slots& slots, eng::Widget::TouchEventCallback onThumbnail,
                             std::function<void()> onEnd) {
    m_layer = layer;
    m_panel = panel;
    m_sparkles = sparkles;
    m_slots = slots;
    m_onEnd = std::move(onEnd);
    m_purchase = CoinPurchase("Toilet_Clean_Item_%d_%d", panel);
    ViewScales s = ViewScales::current();
    for (int c = 1; c <= kCategories; ++c) {
        eng::Sprite* sheet =
            createSprite(layer, kPanelPicture, s.scaled(kPanelWaiting), kPanelScale, kPanelScale, kPanelZ);
        m_panels[static_cast<size_t>(c - 1)] = sheet;
        m_doneButtons[static_cast<size_t>(c - 1)] =
            createSprite(sheet, kDonePicture, s.scaled(kDoneInPanel), 1, 1, kDoneZ);
    }
    for (int c = 1; c <= kCategories; ++c) {
        ThumbnailList::Numbers numbers = kList;
        numbers.items = row(c).items;
        numbers.heightInItems = row(c).heightInItems;
        numbers.gap = row(c).gap;
        const char* pattern = row(c).thumbnail;
        // The variant's thumbnails start with body 1, which matches m_body's initial value, and
        // are replaced once the body's done button is tapped.
        m_lists[static_cast<size_t>(c - 1)].build(
            layer, numbers, [pattern, c](int item) { return itemPicture(pattern, c, 1, item); }, onThumbnail);
        m_lists[static_cast<size_t>(c - 1)].hideTagsOfBought(m_purchase, c);
    }
}

void ToiletDecoration::comeIn() {
    slideIn(kBody);
}

// The list opens 0.5 + 0.7 = 1.2 s after the call, when the panel has arrived. The 0.5 s wait also
// outlasts the 0.3 s a leaving panel needs, so the old one is gone before the new one moves. The
// callback holds this, so the object must outlive the panel's action.
void ToiletDecoration::slideIn(int category) {
    ViewScales s = ViewScales::current();
    panel(category)->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPanelWait), eng::MoveTo::create(kPanelMove, s.scaled(kPanelOpen)),
         eng::CallFunc::create([this, category] { open(category); })}));
}

void ToiletDecoration::open(int category) {
    eng::AudioEngine::getInstance()->playEffect("entry_Sound.mp3", false, 1.0f, 0.0f, 1.0f);
    m_lists[static_cast<size_t>(category - 1)].open(kListScroll);
    // Until this line runs, buy, apply and isChosen still refer to the previous category, even
    // though its panel has left.
    m_category = category;
}

bool ToiletDecoration::tapDoneButton(Vec2 p) {
    // p is in the layer's space but a button's box is in its panel's, so the point goes through
    // world space into each panel in turn.
    const Vec2 world = m_layer->convertToWorldSpace(p);
    for (int c = 1; c <= kCategories; ++c) {
        eng::Sprite* done = doneButton(c);
        // Full opacity doubles as the not-yet-tapped flag, so fading a done button for looks would
        // also stop it answering.
        if (done->getOpacity() != 255 ||
            !done->getBoundingBox().containsPoint(panel(c)->convertToNodeSpace(world)))
            continue;
        done->setOpacity(kDoneTapped);
        eng::AudioEngine::getInstance()->playEffect("tap button.mp3", false, 1.0f, 0.0f, 1.0f);
        Scale_In_out(done, 0, 1);
        panel(c)->runAction(eng::MoveBy::create(kPanelLeave, kPanelAway));
        m_lists[static_cast<size_t>(c - 1)].hide();
        if (c == kBody) {
            // Copied, so the thumbnails stay with the body confirmed here: body 3 gives
            // ToiletDecorationThumb2_3_1.png to ToiletDecorationThumb2_3_5.png.
            const int body = m_body;
            m_lists[kVariant - 1].reimage(
                [body](int item) { return itemPicture(row(kVariant).thumbnail, kVariant, body, item); });
            m_lists[kVariant - 1].hideTagsOfBought(m_purchase, kVariant);
        } else if (c == kVariant) {
            m_lists[kPaper - 1].hideTagsOfBought(m_purchase, kPaper);
        }
        if (c < kCategories)
            slideIn(c + 1);
        else if (m_onEnd)
            m_onEnd();
        return true;
    }
    return false;
}

// This makes the offer and passes back the answer; the picture changes in apply, so the caller has
// to act on the answer.
CoinPurchase::Answer ToiletDecoration::buy(int item) {
    return m_purchase.offer(m_category, item, coinTarget(m_category),
                            m_lists[static_cast<size_t>(m_category - 1)].priceTag(item));
}

void ToiletDecoration::apply(int item) {
    ViewScales s = ViewScales::current();
    eng::Sprite* sparkleAt = nullptr;
    switch (m_category) {
        case kBody:
        case kVariant:
            m_slots.toiletWater->setPosition(s.scaled(kBodyWater));
            m_slots.toiletTop->setVisible(false);
            m_slots.toiletCover->setVisible(false);
            m_slots.toiletBack->setPosition(kBodyAt);
            m_slots.toiletBack->setTexture(itemPicture(row(m_category).applied, m_category, m_body, item));
            // A variant must not overwrite m_body: after body 3 and variant 2 it stays 3, so a
            // later variant 5 still gives ToiletDecorationUseItem2_3_5.png.
            if (m_category == kBody) m_body = item;
            sparkleAt = m_slots.toiletBack;
            break;
        case kPaper:
            m_slots.hungPaper->setTexture(itemPicture(row(kPaper).applied, kPaper, m_body, item));
            sparkleAt = m_slots.hungPaper;
            break;
        default:
            m_slots.paperHolder->setVisible(true);
            m_slots.background->setTexture(itemPicture(row(kBackground).applied, kBackground, m_body, item));
            sparkleAt = m_slots.background;
            break;
    }
    m_sparkles->Particle(sparkleAt->getPosition(), 0, false);
    m_lists[static_cast<size_t>(m_category - 1)].choose(item);
}

bool ToiletDecoration::isChosen(int item) const {
    return list(m_category).isChosen(item);
}

const ThumbnailList& ToiletDecoration::list(int category) const {
    return m_lists[static_cast<size_t>(category - 1)];
}

eng::Sprite* ToiletDecoration::panel(int category) const {
    return m_panels[static_cast<size_t>(category - 1)];
}

eng::Sprite* ToiletDecoration::doneButton(int category) const {
    return m_doneButtons[static_cast<size_t>(category - 1)];
}

Vec2 ToiletDecoration::coinTarget(int category) const {
    return ViewScales::current().scaled(row(category).coinTarget);
}
