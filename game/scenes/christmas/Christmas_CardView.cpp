/*
 * Builds the card scene and routes its touches. A touch is turned into each panel's own
 * coordinates and offered in turn to the categories, the close button, the arrows, the slots, the
 * stickers and the sticker buttons. A category tap fills the shared slots; a slot tap then changes
 * one card part or makes a sticker. Stickers are known by their tags, and the highest tag handed
 * out marks the current one. Running actions and button opacity double as state: they hold back
 * repeated taps and tell which page is open. The colouring scene hands its result back as a file,
 * which a poll picks up.
 */
#include "scenes/christmas/Christmas_CardView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/FileUtils.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/christmas/Christmas_Card_Color_Draw.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* stn_Christ_CardView = nullptr;

namespace {

using eng::Vec2;
using Card = Christmas_CardView;

constexpr const char* kCardPicture = "Christmas_CV_%d_%d.png";                      // item, category
constexpr const char* kTexturePicture = "Christmas_CV_Texture_SidePanel%d_%d.png";  // item, category

// Card parts 1 to 5 (design units); each shows item 1 of its category at first.
constexpr std::array<Vec2, 5> kPartPlaces = {{{416, 491}, {564, 405}, {562, 406}, {557, 414}, {586, 493}}};
constexpr float kOutlineScale = 0.45f;

// The strip of each category: how many items, where the first stands (the item panel's raw units),
// how far apart, at what scale, and the pictures of its slots.
struct StripRow {
    // Must not exceed kSlots, because Next_Prev_Method uses it to index the slots. It is split
    // over two pages: 10 gives 5 and 5, 12 gives 6 and 6.
    int count;
    Vec2 origin;
    float spacing;
    float scale;
    const char* picture;  // item, category
};
// Indexed by category - 1. Category 4 shows side panel textures in its strip, while the part it
// changes still takes its picture from kCardPicture.
constexpr std::array<StripRow, Card::kCategories> kStrips = {{
    {10, {130, 70}, 190, 0.2f, kCardPicture},
    {10, {130, 70}, 190, 0.2f, kCardPicture},
    {10, {130, 70}, 190, 0.2f, kCardPicture},
    {10, {130, 70}, 190, 1.0f, kTexturePicture},
    {10, {130, 70}, 190, 0.17f, kCardPicture},
    {12, {100, 70}, 160, 0.36f, kCardPicture},
}};
constexpr float kSlotPulse = 0.09f;
constexpr float kPulseHalf = 0.3f;
constexpr float kWobbleDegrees = 10, kWobbleHalf = 0.2f;

constexpr const char* kPanelPicture = "Christmas_BDV_MainPanel.png";
constexpr Vec2 kPanelPicturePlace{512, 75};
constexpr float kPanelPictureScale = 1.2f;
constexpr float kFirstButtonX = 85, kButtonGap = 170, kButtonY = 80;
constexpr Vec2 kIcon{53, 55};  // in its button
constexpr float kButtonPulseDelay = 0.1f, kButtonPulseGap = 0.25f;

constexpr const char* kArrowPicture = "Christmas_SDV_BtnDwon.png";
constexpr Vec2 kNextPlace{990, 200}, kPreviousPlace{34, 200};
constexpr float kArrowScale = 1.5f;
// These opacities are also state: arrows and sticker buttons take a tap only at kFull, and the dim
// arrow tells which page is open.
constexpr uint8_t kDim = 150, kFull = 255;
constexpr Vec2 kClosePlace{127, 169};
constexpr float kCloseScale = 1.2f;

// The panels rest at 0; the category panel hides at -200 and the item panel at -500 (raw units).
constexpr PanelSwap::Numbers kSwap = {{0, 0}, {0, -200}, {0, 0}, {0, -500}};
constexpr float kSwapAfterTap = 0.7f;

// Sticker buttons, raw units once shown.
constexpr Vec2 kDeletePlace{719, 715}, kPlusPlace{819, 715}, kMinusPlace{919, 715};
constexpr float kStickerShrink = 0.36f;
constexpr float kStickerStep = 0.1f, kStickerStepTime = 0.5f;
constexpr float kLargest = 1.0f, kSmallest = 0.5f;
constexpr uint32_t kStickerRangeX = 588, kStickerRangeY = 338;
constexpr Vec2 kStickerCorner{275, 246};

constexpr float kCategoryBusy = 2, kOutlineBusy = 0.5f;
constexpr float kBeforePush = 0.5f, kAfterReturn = 1;
constexpr const char* kPollKey = "colouredCardPoll";

constexpr Vec2 kStars{512, 512};  // raw units
constexpr int kStarsZ = 3;

// Serves as a lock: a node with a running action, be it a pulse, a wobble or a plain wait, counts
// as busy and its taps are passed over.
[[nodiscard]] bool isIdle(const eng::Node* node) {
    return node->getNumberOfRunningActions() == 0;
}

// The box is in the coordinates of the node's parent, so p must be too: panel space for buttons
// and slots, layer space for stickers.
[[nodiscard]] bool holds(const eng::Node* node, Vec2 p) {
    return node->getBoundingBox().containsPoint(p);
}

// Categories count from 1. With 0 the index would wrap round, so a category must have been opened
// before this is called.
[[nodiscard]] const StripRow& strip(int category) {
    return kStrips[static_cast<size_t>(category - 1)];
}

}  // namespace

// The tails begin with a slash, so one at the end of the folder is dropped first: "/data/" and
// "/ScreenShot2.png" give "/data/ScreenShot2.png". The colouring scene builds its paths here as
// well, so both scenes use the same string as file name and texture key.
std::string Christmas_CardView::savedPath(const char* tail) {
    std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir + tail;
}

eng::Ptr<eng::Scene> Christmas_CardView::createScene() {
    return sceneWith(new Christmas_CardView());
}

bool Christmas_CardView::init() {
    if (!SceneLayer::init()) return false;
    m_stickerZ = 5;
    // Matches the pictures buildCard starts with. The sticker category stays at 0, meaning no
    // item, until a sticker is tapped.
    for (int k = 1; k <= 5; ++k) selected(k) = 1;
    isLevelClean = true;  // the panel keeps the layout the Christmas menu chose

    m_panel = addPanel(this, 110, {210, 719}, {340, 719});
    keepInGlobal(stn_Christ_CardView, m_panel);
    buildCard();
    buildPanels();

    finishPlaySceneSetUp();
    Main_panel_entry(0);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Christmas_CardView::buildCard() {
    ViewScales s = ViewScales::current();
    m_background = createSprite(this, "Christmas_CV_bg.png", s.scaled(512, 384), 1, 1, 0);
    for (int k = 5; k >= 1; --k) {
        const float scale = k == kOutline ? kOutlineScale : 1;
        m_parts[static_cast<size_t>(k - 1)] =
            createSprite(this, numberedName(kCardPicture, 1, k),
                         s.scaled(kPartPlaces[static_cast<size_t>(k - 1)]), scale, scale, k);
    }
    reorderChild(m_parts[3], 3);  // part 4 draws above part 3
    // A still copy of the outline behind the card, used for the touch test in onTouchEnded. The
    // part itself pulses and later shows a 1024 x 768 picture, so its own box would not keep to
    // the outline.
    m_outlineArea = createSprite(this, numberedName(kCardPicture, 1, kOutline), s.scaled(kPartPlaces[4]),
                                 kOutlineScale, kOutlineScale, 0);

    // The three sticker buttons wait off their places until pickSticker first sets them there;
    // after that only their opacity changes.
    m_plus = createSprite(this, "Christmas_CV_Plus.png", kParkedPosition, 1, 1, 0);
    m_minus = createSprite(this, "Christmas_CV_Minus.png", kParkedPosition, 1, 1, 0);
    m_delete = createSprite(this, "Christmas_CV_Delete.png", kParkedPosition, 1, 1, 1);
}

void Christmas_CardView::buildPanels() {
    ViewScales s = ViewScales::current();
    auto categories = eng::Layer::create();
    addChild(categories, 1);
    m_categoryPanel = categories.get();
    createSprite(m_categoryPanel, kPanelPicture, s.scaled(kPanelPicturePlace), kPanelPictureScale,
                 kPanelPictureScale, 0);
    for (int n = 1; n <= kCategories; ++n) {
        const Vec2 at = s.scaled(kFirstButtonX + kButtonGap * static_cast<float>(n - 1), kButtonY);
        eng::Sprite* button = createSprite(m_categoryPanel, "Christmas_BDC_Button.png", at, 1, 1, 0);
        createSprite(button, numberedName("Christmas_CV_Panel_Tool_%d.png", n), kIcon, 1, 1, 0);
        Jelly_effect(button, kButtonPulseDelay + kButtonPulseGap * static_cast<float>(n - 1), 1);
        m_buttons[static_cast<size_t>(n - 1)] = button;
    }

    auto items = eng::Layer::create();
    addChild(items, 1);
    m_itemPanel = items.get();
    createSprite(m_itemPanel, kPanelPicture, s.scaled(kPanelPicturePlace), kPanelPictureScale,
                 kPanelPictureScale, 0);
    // The slots are shared by the six categories and have no picture until Next_Prev_Method gives
    // them one.
    for (eng::Sprite*& slot : m_slots) {
        auto empty = eng::Sprite::create();
        empty->setPosition(kParkedPosition);
        m_itemPanel->addChild(empty, 0);
        slot = empty.get();
    }
    m_next = createSprite(m_itemPanel, kArrowPicture, s.scaled(kNextPlace), kArrowScale, kArrowScale, 0);
    m_next->setRotation(-90);
    m_previous =
        createSprite(m_itemPanel, kArrowPicture, s.scaled(kPreviousPlace), kArrowScale, kArrowScale, 0);
    m_previous->setRotation(90);
    // A dim previous arrow beside a full next arrow means the first page.
    m_previous->setOpacity(kDim);
    m_close = createSprite(m_itemPanel, "Christmas_CV_Down_btn.png", s.scaled(kClosePlace), kCloseScale,
                           kCloseScale, 0);

    m_swap = PanelSwap(m_categoryPanel, m_itemPanel, kSwap);
}

// --- touches ---------------------------------------------------------------------------------

bool Christmas_CardView::onTouchBegan(Vec2 p) {
    // A finger taken away while the colouring scene covered this one never lifted here: its
    // sticker is not held any more.
    m_dragged = 0;
    m_lastTouch = p;
    // While a panel slides nothing is tapped, but the touch is still claimed, so its move and end
    // arrive as usual.
    if (!isIdle(m_categoryPanel) || !isIdle(m_itemPanel)) return true;
    const Vec2 world = convertToWorldSpace(p);
    const Vec2 inItems = m_itemPanel->convertToNodeSpace(world);
    // Each panel is asked in its own space, which keeps the hidden one out of reach: with the item
    // panel at -500, a touch 80 high is 580 high there, far above its strip at 70.
    tapCategory(m_categoryPanel->convertToNodeSpace(world));
    if (tapClose(inItems) || tapArrows(inItems)) return true;
    tapSlot(inItems);
    pickSticker(p);
    if (tapPlusOrMinus(p)) return true;
    tapDelete(p);
    return true;
}

bool Christmas_CardView::tapCategory(Vec2 p) {
    if (!isIdle(m_background)) return false;
    for (int n = 1; n <= kCategories; ++n) {
        eng::Sprite* button = m_buttons[static_cast<size_t>(n - 1)];
        if (!holds(button, p)) continue;
        Tap_Sound();
        // A wait on the background is a 2 s lock: meanwhile no other category opens and
        // onTouchEnded does not start the colouring.
        m_background->runAction(eng::DelayTime::create(kCategoryBusy));
        m_category = n;
        Main_panel_exit(kSwapAfterTap);
        Jelly_effect(button, 0, 1);
        // Back to the first page. This has to come before Common_Call, which leads to the code
        // that reads the page from these opacities.
        m_next->setOpacity(kFull);
        m_previous->setOpacity(kDim);
        stopSlots();
        // Comes after stopSlots, which would end the wobble again. Stickers are left out: their
        // selection may still be 0, which is no slot, and the same sticker may be chosen
        // repeatedly.
        if (n != kStickers) wobble(m_slots[static_cast<size_t>(selected(n) - 1)]);
        Common_Call();
        return true;
    }
    return false;
}

bool Christmas_CardView::tapClose(Vec2 p) {
    if (!holds(m_close, p) || !isIdle(m_close)) return false;
    Tap_Sound();
    Jelly_effect(m_close, 0, 1);
    Main_panel_entry(kSwapAfterTap);
    return true;
}

bool Christmas_CardView::tapArrows(Vec2 p) {
    for (eng::Sprite* arrow : {m_next, m_previous}) {
        if (!holds(arrow, p) || !isIdle(arrow) || arrow->getOpacity() != kFull) continue;
        Tap_Sound();
        Jelly_effect(arrow, 0, 1);
        // The two arrows swap their opacity, so just one of them is dim and just one page is
        // placed.
        const bool toSecondPage = arrow == m_next;
        m_next->setOpacity(toSecondPage ? kDim : kFull);
        m_previous->setOpacity(toSecondPage ? kFull : kDim);
        Common_Call();
        return true;
    }
    return false;
}

void Christmas_CardView::tapSlot(Vec2 p) {
    if (m_category < 1) return;
    for (int k = 1; k <= kSlots; ++k) {
        eng::Sprite* slot = m_slots[static_cast<size_t>(k - 1)];
        // The chosen slot wobbles without end and so is not idle: for a card part only a different
        // item can be picked. Slots also refuse taps during the 0.6 s pulse after a page opens.
        if (!isIdle(slot) || !holds(slot, p)) continue;
        Tap_Sound();
        stopSlots();
        selected(m_category) = k;
        // The colouring scene reads Maintain_Image to choose its outline picture. Picking an
        // outline does not mark the category done; only colouringReturned does.
        if (m_category == kOutline) {
            Maintain_Image = k;
        } else {
            m_done[static_cast<size_t>(m_category - 1)] = true;
            Maintain_Image = selected(kOutline);
        }
        // Has to return before the part is changed: there are five parts, and category 6 would
        // index past them.
        if (m_category == kStickers) {
            Sticker_Generate();
            appriciation();
            Level_complete();
            return;
        }
        wobble(slot);
        eng::Sprite* part = m_parts[static_cast<size_t>(m_category - 1)];
        part->setTexture(numberedName(kCardPicture, k, m_category));
        m_panel->Particle1(part->getPosition(), 0, false, how_many_coin);
        appriciation();
        Level_complete();
        return;
    }
}

void Christmas_CardView::pickSticker(Vec2 p) {
    // Searched from the highest tag down, since the sticker made or let go last lies on top.
    // Numbers without a sticker, left by deleting or retagging, are simply passed.
    for (int n = m_stickerCount; n >= 1; --n) {
        eng::Node* picked = nullptr;
        for (const auto& child : getChildren())
            if (child->getTag() == n && holds(child.get(), p)) {
                picked = child.get();
                break;
            }
        if (!picked) continue;
        m_delete->setPosition(kDeletePlace);
        m_plus->setPosition(kPlusPlace);
        m_minus->setPosition(kMinusPlace);
        // The picked sticker becomes the current one only when the finger lifts and onTouchEnded
        // gives it a new tag.
        m_dragged = n;
        reorderChild(picked, m_stickerZ);
        for (eng::Sprite* button : {m_delete, m_plus, m_minus}) button->setOpacity(kFull);
        if (picked->getScale() > kLargest) m_plus->setOpacity(kDim);
        if (picked->getScale() < kSmallest) m_minus->setOpacity(kDim);
        return;
    }
}

bool Christmas_CardView::tapPlusOrMinus(Vec2 p) {
    eng::Node* current = currentSticker();
    if (!current) return false;
    for (eng::Sprite* button : {m_plus, m_minus}) {
        if (!holds(button, p) || !isIdle(button) || button->getOpacity() != kFull) continue;
        const bool larger = button == m_plus;
        Tap_Sound();
        Jelly_effect(button, 0, 1);
        const float before = current->getScale();
        current->runAction(eng::EaseBackOut::create(
            eng::ScaleTo::create(kStickerStepTime, before + (larger ? kStickerStep : -kStickerStep))));
        // The limit is tested on the scale before this step, so the step that dims the button
        // still runs. From 0.64, finished steps give 0.74, 0.84, 0.94 and 1.04; a further tap
        // finds 1.04 above 1, dims plus and ends at 1.14.
        if (larger ? before > kLargest : before < kSmallest) button->setOpacity(kDim);
        (larger ? m_minus : m_plus)->setOpacity(kFull);
        return true;
    }
    return false;
}

void Christmas_CardView::tapDelete(Vec2 p) {
    eng::Node* current = currentSticker();
    if (!current || !holds(m_delete, p) || !isIdle(m_delete) || m_delete->getOpacity() != kFull) return;
    Tap_Sound();
    Jelly_effect(m_delete, 0, 1);
    // The count is not lowered, so there is no current sticker until one is made or is picked up
    // and let go.
    current->removeFromParent();
    for (eng::Sprite* button : {m_delete, m_minus, m_plus}) button->setOpacity(0);
}

void Christmas_CardView::onTouchMoved(Vec2 p) {
    // Moving by the difference keeps the sticker's offset from the finger, so it does not jump to
    // the touch point.
    const Vec2 by = p - m_lastTouch;
    m_lastTouch = p;
    if (m_dragged == 0) return;
    m_panel->Hide_Panal();
    if (eng::Node* held = sticker(m_dragged)) held->setPosition(held->getPosition() + by);
}

void Christmas_CardView::onTouchEnded(Vec2 p) {
    m_lastTouch = p;
    m_panel->Show_Panal();
    // Rises with each lifted finger, so the next sticker picked or made is drawn above the earlier
    // ones.
    ++m_stickerZ;
    if (m_dragged != 0) {
        ++m_stickerCount;
        // With stickers 1, 2 and 3, dragging 1 retags it 4: it is now the current one and the
        // first to be found. The held sticker can be gone already, if the same touch also hit the
        // delete button.
        if (eng::Node* held = sticker(m_dragged)) held->setTag(m_stickerCount);
        m_dragged = 0;
    } else if (holds(m_outlineArea, p) && isIdle(m_parts[4]) && isIdle(m_background)) {
        startColouring();
    } else {
        // Keeps the panel above the stickers, whose z keeps growing.
        reorderChild(m_panel, m_stickerZ + 10);
    }
}

void Christmas_CardView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the colouring visit ---------------------------------------------------------------------

void Christmas_CardView::startColouring() {
    Tap_Sound();
    Jelly_effect(m_parts[4], 0, 1);
    m_background->runAction(eng::DelayTime::create(kOutlineBusy));
    // Covered by the colouring scene this layer is paused, so the wait after the push runs only
    // once the colouring scene has popped.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kBeforePush), eng::CallFunc::create([this] { pushColouring(); }),
         eng::DelayTime::create(kAfterReturn), eng::CallFunc::create([this] { colouringReturned(); })}));
}

void Christmas_CardView::pushColouring() {
    BridgeClass::admobFullAd();
    // A card saved on an earlier visit must not stand in for this one when the save fails; where
    // it cannot be deleted (a folder the game may not change), whatever is found there later is
    // that old file, so the outline stays.
    m_oldCardGone = eng::FileUtils::getInstance()->removeFile(savedPath(kColouredCard));
    eng::Director::getInstance()->pushScene(Christmas_Card_Color_Draw::createScene());
    // Started only after the old file was dealt with, so the poll does not take up a card from an
    // earlier visit.
    schedule([this](float) { pollColouredCard(); }, kPollKey);
}

void Christmas_CardView::pollColouredCard() {
    const std::string path = savedPath(kColouredCard);
    // The file holds the cut-out in the middle of a transparent picture, so the part can keep its
    // place and scale. The colouring scene drops the cached texture of this path when it closes,
    // so the new file is read.
    if (m_oldCardGone && eng::FileUtils::getInstance()->isFileExist(path)) m_parts[4]->setTexture(path);
}

void Christmas_CardView::colouringReturned() {
    // The visit itself counts, whether or not a coloured card was found.
    m_done[kOutline - 1] = true;
    // The coloured card is written off the engine thread: should it still be on its way, it is
    // waited for rather than missed.
    eng::Director::getInstance()->getScheduler()->finishBackgroundWork();
    pollColouredCard();
    unschedule(kPollKey);
    Level_complete();
}

// --- named members ---------------------------------------------------------------------------

void Christmas_CardView::Main_panel_entry(float delay) {
    m_swap.showFirst(delay);
}

void Christmas_CardView::Main_panel_exit(float delay) {
    m_swap.showSecond(delay);
}

void Christmas_CardView::Common_Call() {
    if (m_category < 1) return;
    const StripRow& row = strip(m_category);
    Next_Prev_Method(row.origin, row.count, row.spacing, row.scale);
}

void Christmas_CardView::Next_Prev_Method(Vec2 origin, int count, float spacing, float scale) {
    for (eng::Sprite* slot : m_slots) {
        // Parking the whole set first leaves only the open page in view, and setting the scale
        // restores a slot caught in the middle of a pulse.
        slot->setPosition(kParkedPosition);
        slot->setScale(scale);
        slot->runAction(eng::Sequence::create(
            {eng::ScaleTo::create(kPulseHalf, scale - kSlotPulse), eng::ScaleTo::create(kPulseHalf, scale)}));
    }
    // For 10 items, slots 1 to 5 stand at x 130 to 890 on the first page and slots 6 to 10 at the
    // same places on the second. An odd count would put the extra item on the second page.
    const int half = count / 2;
    if (m_previous->getOpacity() == kDim) {
        for (int k = 1; k <= half; ++k)
            m_slots[static_cast<size_t>(k - 1)]->setPosition(origin.x + static_cast<float>(k - 1) * spacing,
                                                             origin.y);
    }
    if (m_next->getOpacity() == kDim) {
        for (int j = 0; j < count - half; ++j)
            m_slots[static_cast<size_t>(half + j)]->setPosition(origin.x + static_cast<float>(j) * spacing,
                                                                origin.y);
    }
    const char* picture = strip(m_category).picture;
    for (int k = 1; k <= kSlots; ++k)
        m_slots[static_cast<size_t>(k - 1)]->setTexture(numberedName(picture, k, m_category));
}

void Christmas_CardView::Sticker_Generate() {
    // Raised before the sticker is made, so the new one carries the highest tag and is at once the
    // one the buttons act on.
    ++m_stickerCount;
    auto made = eng::Sprite::create(numberedName(kCardPicture, selected(kStickers), kStickers));
    made->setScale(made->getScale() - kStickerShrink);
    const uint32_t r1 = eng::arc4random();
    const uint32_t r2 = eng::arc4random();
    // The remainders run from 0 to 587 and 0 to 337, so x falls in 275 to 862 and y in 246 to 583.
    made->setPosition(kStickerCorner.x + static_cast<float>(r1 % kStickerRangeX),
                      kStickerCorner.y + static_cast<float>(r2 % kStickerRangeY));
    made->setTag(m_stickerCount);
    addChild(made, m_stickerZ);
    m_panel->Particle1(made->getPosition(), 0, false, how_many_coin);
    for (eng::Sprite* button : {m_plus, m_minus, m_delete}) button->setOpacity(kFull);
}

void Christmas_CardView::Level_complete() {
    for (bool done : m_done)
        if (!done) return;
    if (m_complete) return;
    // Level_complete is called again after later picks; this flag keeps the menu, stars and sound
    // to one time.
    m_complete = true;
    m_panel->OpenSetting_Pannal();
    auto stars = eng::ParticleSystem::create("fallingstar.plist");
    stars->setPosition(kStars);
    addChild(stars, kStarsZ);
    eng::AudioEngine::getInstance()->playEffect("ending particle.mp3");
}

// --- helpers ---------------------------------------------------------------------------------

void Christmas_CardView::stopSlots() {
    for (eng::Sprite* slot : m_slots) {
        slot->stopAllActions();
        // A wobble stopped in mid-swing would leave the slot tilted, and the next wobble would
        // swing about that tilt.
        slot->setRotation(0);
    }
}

void Christmas_CardView::wobble(eng::Node* slot) {
    // Ten degrees out and the same back, 0.4 s a round, so the turns do not add up.
    slot->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateBy::create(kWobbleHalf, -kWobbleDegrees),
                               eng::RotateBy::create(kWobbleHalf, kWobbleDegrees)})));
}

eng::Node* Christmas_CardView::sticker(int tag) const {
    // Tags start at 1, so 0 stands for no sticker, both for an empty hand and before the first one
    // is made.
    return tag > 0 ? getChildByTag(tag) : nullptr;
}
