/*
 * Drives a two-level picker on two layers that trade places by sliding one window width. The
 * buttons are made up front by build and afterwards only scaled, moved or dimmed, so much of the
 * state lives in the nodes: scale 0 hides a button, the down arrow's opacity gives the page, and
 * the item layer's tag says whether its column is open. A touch is converted into each layer's
 * space and offered to arrows, categories, close button and variants; the one that answers updates
 * that state, then starts the matching motion. Call build first, then StartingEffect.
 */
#include "services/mechanics/SidePanelChooser.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

constexpr const char* kPanelPicture = "Christmas_SDV_Panel.png";
constexpr const char* kButtonPicture = "Christmas_SDV_Button.png";
constexpr const char* kDownPicture = "Christmas_SDV_BtnDwon.png";
constexpr const char* kUpPicture = "Christmas_SDV_BtnUp.png";
constexpr const char* kClosePicture = "Christmas_SDV_Close.png";
constexpr Vec2 kDownArrow{950, 99};
constexpr Vec2 kUpArrow{950, 667};
constexpr Vec2 kClose{880, 667};
// Slots 1 to 3 from the top; a second page reuses them.
constexpr std::array<Vec2, 3> kSlots = {{{952, 541}, {952, 378}, {952, 215}}};
constexpr int kPerPage = 3;

constexpr int kPanelZ = 10;
// Tag of the item layer while its column is open; any other tag counts as closed. It has nothing
// to do with the equal z-order above.
constexpr int kOpenMark = 10;
// Opacity doubles as state: arrowTouch and onFirstPage compare with exactly 255, so fading an
// arrow for looks would also switch it off.
constexpr uint8_t kBright = 255, kDim = 150;

constexpr float kUnfold = 0.5f;
constexpr std::array<float, 3> kFirstCategories = {0.5f, 1.0f, 1.5f};
constexpr float kCategoryGrow = 0.5f;
constexpr std::array<float, 3> kCategoryPage1 = {0.2f, 0.4f, 0.6f};
constexpr std::array<float, 3> kCategoryPage2 = {0, 0.2f, 0.4f};
constexpr float kItemGrow = 0.2f;
constexpr std::array<float, 3> kItemPage1 = {0.25f, 0.5f, 0.75f};
// Two delays because page 2 holds 5 - 3 = 2 variants; a larger kItems needs a longer array here.
constexpr std::array<float, 2> kItemPage2 = {0, 0.25f};
constexpr float kSwap = 0.5f;
// Outlasts what a category tap starts: the swap takes 0.5 s and the third variant is full size at
// 0.75 + 0.2 = 0.95 s.
constexpr float kInputLock = 1;
constexpr float kSqueeze = 0.2f, kSqueezeTo = 0.9f;
constexpr float kEntryAfterClose = 0.3f;
constexpr int kPraiseOneIn = 6;

constexpr Vec2 kStars{512, 512};  // window pixels
constexpr int kStarsZ = 3;

eng::AudioEngine* audio() {
    return eng::AudioEngine::getInstance();
}

// A button shrunk to scale 0 is hidden: its box takes no touch.
bool hits(const eng::Node* node, Vec2 p) {
    return node->getBoundingBox().containsPoint(p);
}

float windowWidth() {
    return eng::Director::getInstance()->getWinSize().width;
}

}  // namespace

void SidePanelChooser::build(eng::Node* parent, eng::Node* lock, const Numbers& numbers, Choice choice,
                             std::function<void()> praise) {
    m_numbers = numbers;
    // The button arrays have kMaxCategories entries and are indexed by category - 1, so the count
    // is brought into range before anything is built: 8 becomes 6, 0 becomes 1.
    if (m_numbers.categories < 1 || m_numbers.categories > kMaxCategories) {
        eng::logf("%s:%d: %d categories do not fit the panel", __FILE__, __LINE__, m_numbers.categories);
        m_numbers.categories = std::clamp(m_numbers.categories, 1, kMaxCategories);
    }
    m_choice = std::move(choice);
    m_praise = std::move(praise);
    m_parent = parent;
    m_lock = lock;
    const ViewScales s = ViewScales::current();

    // Width scale 0 keeps the picture folded until StartingEffect; the arrows are shrunk too, so
    // they take no touch before then.
    m_categoryPanel = makePanel(parent, m_categoryArrows, 0, &m_categoryPicture);
    m_categoryArrows.up->setScale(0);
    m_categoryArrows.down->setScale(0);
    buildCategories();
    m_categoryHome = m_categoryPanel->getPosition();

    eng::Sprite* itemPicture = nullptr;
    // Full width from the start, since this panel slides in whole instead of unfolding. Its home
    // is read before it is moved aside, because both swaps are measured from it.
    m_itemPanel = makePanel(parent, m_itemArrows, s.sx, &itemPicture);
    m_close = createSprite(m_itemPanel, kClosePicture, s.scaled(kClose), s.sx, s.sy, 0);
    buildItems();
    m_itemHome = m_itemPanel->getPosition();
    m_itemPanel->setPosition(m_itemHome + Vec2(windowWidth(), 0));
}

// Leaves the arrows in the state that means page 1, with only the up arrow dimmed. Anchoring the
// picture at the middle of its right edge pins that edge to the window's border, so a growing x
// scale spreads it leftwards. The raw pointer returned relies on the parent to keep the layer
// alive.
eng::Layer* SidePanelChooser::makePanel(eng::Node* parent, Column& arrows, float panelScaleX,
                                        eng::Sprite** picture) {
    const ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    parent->addChild(layer, kPanelZ);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    *picture = createSprite(layer.get(), kPanelPicture, {win.width, win.height / 2}, panelScaleX, s.sy, 0);
    (*picture)->setAnchorPoint({1, 0.5f});
    arrows.down = createSprite(layer.get(), kDownPicture, s.scaled(kDownArrow), s.sx, s.sy, 0);
    arrows.up = createSprite(layer.get(), kUpPicture, s.scaled(kUpArrow), s.sx, s.sy, 0);
    arrows.up->setOpacity(kDim);
    return layer.get();
}

// The icon is a child at the button's centre, so one scale action shows or hides both. Slots
// repeat by page: category 5 gives (5 - 1) % 3 = 1, the middle slot, which category 2 uses as
// well.
void SidePanelChooser::buildCategories() {
    const ViewScales s = ViewScales::current();
    for (int k = 1; k <= m_numbers.categories; ++k) {
        const Vec2 slot = s.scaled(kSlots[static_cast<size_t>((k - 1) % kPerPage)]);
        eng::Sprite* button = createSprite(m_categoryPanel, kButtonPicture, slot, 0, 0, 0);
        const eng::Size size = button->getContentSize();
        createSprite(button, numberedName(m_numbers.categoryIcon, k), {size.width / 2, size.height / 2}, 1, 1,
                     0);
        m_categoryButtons[static_cast<size_t>(k - 1)] = button;
    }
}

// Up to 6 x 5 = 30 buttons are stacked on the same three slots. Only their scale keeps them apart,
// which is why the others must be at 0 before a page is grown.
void SidePanelChooser::buildItems() {
    const ViewScales s = ViewScales::current();
    for (int k = 1; k <= m_numbers.categories; ++k)
        for (int i = 1; i <= kItems; ++i) {
            const Vec2 slot = s.scaled(kSlots[static_cast<size_t>((i - 1) % kPerPage)]);
            eng::Sprite* button = createSprite(m_itemPanel, kButtonPicture, slot, 0, 0, 0);
            button->setOpacity(m_numbers.itemButtonOpacity);
            const eng::Size size = button->getContentSize();
            createSprite(button, numberedName(m_numbers.itemIcon, k, i), {size.width / 2, size.height / 2}, 1,
                         1, 0);
            m_itemButtons[static_cast<size_t>(k - 1)][static_cast<size_t>(i - 1)] = button;
        }
}

// --- the panel's motions -------------------------------------------------------------------------

void SidePanelChooser::StartingEffect() {
    const ViewScales s = ViewScales::current();
    audio()->playEffect("Panel Entry.mp3");
    auto unfold = eng::EaseBackOut::create(eng::ScaleTo::create(kUnfold, s.sx, s.sy));
    m_categoryPicture->runAction(
        eng::Sequence::create({unfold, eng::CallFunc::create([this, s] {
                                   m_categoryArrows.up->setScale(s.mean);
                                   m_categoryArrows.down->setScale(s.mean);
                                   // With fewer than three categories the remaining entries are
                                   // null and are skipped.
                                   for (size_t i = 0; i < kFirstCategories.size(); ++i)
                                       if (m_categoryButtons[i])
                                           grow(m_categoryButtons[i], kFirstCategories[i], kCategoryGrow);
                               })}));
}

// Shrinks all the category buttons, then grows those of the page in view. The actions are stopped
// first because a button still waiting out its delay would otherwise grow over the new page. With
// 5 categories, page 2 starts at 4 and the loop ends after 5.
void SidePanelChooser::NextPrevAction() {
    for (int k = 1; k <= m_numbers.categories; ++k) {
        eng::Sprite* button = m_categoryButtons[static_cast<size_t>(k - 1)];
        button->stopAllActions();
        button->setScale(0);
    }
    const bool first = onFirstPage(m_categoryArrows);
    const std::array<float, 3>& delays = first ? kCategoryPage1 : kCategoryPage2;
    const int from = first ? 1 : kPerPage + 1;
    for (int k = from; k < from + kPerPage && k <= m_numbers.categories; ++k)
        grow(m_categoryButtons[static_cast<size_t>(k - 1)], delays[static_cast<size_t>(k - from)],
             kCategoryGrow);
}

void SidePanelChooser::NextPrevItemAction() {
    for (int i = 1; i <= kItems; ++i) {
        eng::Sprite* button = itemButton(m_category, i);
        button->stopAllActions();
        button->setScale(0);
    }
    if (onFirstPage(m_itemArrows)) {
        for (int i = 1; i <= kPerPage; ++i)
            grow(itemButton(m_category, i), kItemPage1[static_cast<size_t>(i - 1)], kItemGrow);
    } else {
        // The delay index restarts on this page: variant 4 takes entry 4 - 3 - 1 = 0.
        for (int i = kPerPage + 1; i <= kItems; ++i)
            grow(itemButton(m_category, i), kItemPage2[static_cast<size_t>(i - kPerPage - 1)], kItemGrow);
    }
}

// Needs m_category set beforehand. It grows page 1 without reading the arrows, which is right
// because build and CloseButtonAction both leave the item arrows on page 1.
void SidePanelChooser::MainItemSelectAction() {
    m_itemPanel->setTag(kOpenMark);
    m_categoryPanel->runAction(eng::MoveTo::create(kSwap, m_categoryHome + Vec2(windowWidth(), 0)));
    m_itemPanel->runAction(eng::MoveTo::create(kSwap, m_itemHome));
    resetAllItem();
    for (int i = 1; i <= kPerPage; ++i)
        grow(itemButton(m_category, i), kItemPage1[static_cast<size_t>(i - 1)], kItemGrow);
}

void SidePanelChooser::resetAllItem() {
    for (int k = 1; k <= m_numbers.categories; ++k)
        for (int i = 1; i <= kItems; ++i) {
            eng::Sprite* button = itemButton(k, i);
            button->stopAllActions();
            button->setScale(0);
        }
}

void SidePanelChooser::CloseButtonAction() {
    audio()->playEffect("Panel Exit.mp3");
    m_itemPanel->setTag(0);
    m_categoryPanel->runAction(eng::MoveTo::create(kSwap, m_categoryHome));
    m_itemPanel->runAction(eng::MoveTo::create(kSwap, m_itemHome + Vec2(windowWidth(), 0)));
    m_itemArrows.down->setOpacity(kBright);
    m_itemArrows.up->setOpacity(kDim);
    // Forgetting the variant lets the same one be chosen again when a column next opens.
    m_item = 0;
}

// Without a panel the menu is skipped, but the stars and the sound still run and the level counts
// as completed.
void SidePanelChooser::CompleteLevel(setting_panel* panel) {
    if (!allChosen() || m_done) return;
    m_done = true;
    if (panel) panel->OpenSetting_Pannal();
    Particle_Use(m_parent, "fallingstar.plist", 0, kStars, kStarsZ, 0);
    audio()->playEffect("ending particle.mp3");
}

// --- touches ---------------------------------------------------------------------------------------

bool SidePanelChooser::touch(Vec2 p) {
    // The lock node serves as a timer: while any action runs on it, touches are refused.
    if (!m_parent || m_lock->getNumberOfRunningActions() > 0) return false;
    const Vec2 world = m_parent->convertToWorldSpace(p);
    const Vec2 inCategories = m_categoryPanel->convertToNodeSpace(world);
    const Vec2 inItems = m_itemPanel->convertToNodeSpace(world);
    if (arrowTouch(m_categoryArrows, inCategories, true)) return true;
    const bool category = categoryTouch(inCategories);
    if (itemColumnOpen()) {
        if (hits(m_close, inItems)) {
            audio()->playEffect("tap button.mp3");
            // Cleared at once, although CloseButtonAction clears it again after the 0.4 s squeeze:
            // a second tap in between must not start a second closing.
            m_itemPanel->setTag(0);
            squeeze(m_close, [this] {
                CloseButtonAction();
                m_close->runAction(eng::Sequence::create(
                    {eng::DelayTime::create(kEntryAfterClose),
                     eng::CallFunc::create([] { audio()->playEffect("Panel Entry.mp3"); })}));
            });
            return true;
        }
        if (arrowTouch(m_itemArrows, inItems, false)) return true;
    }
    return itemTouch(inItems) || category;
}

// The opacities are swapped before the page action is called, because that action reads the page
// from the down arrow.
bool SidePanelChooser::arrowTouch(Column& column, Vec2 p, bool categories) {
    for (eng::Sprite* arrow : {column.up, column.down}) {
        if (arrow->getOpacity() != kBright || !hits(arrow, p)) continue;
        audio()->playEffect("tap button.mp3");
        eng::Sprite* other = arrow == column.up ? column.down : column.up;
        other->setOpacity(kBright);
        arrow->setOpacity(kDim);
        squeeze(arrow);
        if (categories)
            NextPrevAction();
        else
            NextPrevItemAction();
        return true;
    }
    return false;
}

bool SidePanelChooser::categoryTouch(Vec2 p) {
    for (int k = 1; k <= m_numbers.categories; ++k) {
        eng::Sprite* button = m_categoryButtons[static_cast<size_t>(k - 1)];
        if (!hits(button, p)) continue;
        audio()->playEffect("tap button.mp3");
        m_category = k;
        audio()->playEffect("Panel Exit.mp3");
        squeeze(button, [] { audio()->playEffect("Panel Entry.mp3"); });
        m_lock->runAction(eng::DelayTime::create(kInputLock));
        MainItemSelectAction();
        return true;
    }
    return false;
}

// The category is marked before the scene's handler runs, so a handler that asks allChosen already
// finds this one counted. Skipping m_item keeps a repeated tap from handing over the same choice
// twice in a row.
bool SidePanelChooser::itemTouch(Vec2 p) {
    for (int i = 1; i <= kItems; ++i) {
        eng::Sprite* button = itemButton(m_category, i);
        if (i == m_item || !hits(button, p)) continue;
        audio()->playEffect("tap button.mp3");
        m_item = i;
        m_chosen[static_cast<size_t>(m_category - 1)] = true;
        if (m_choice) m_choice(m_category, i);
        squeeze(button, [this] {
            if (eng::Random::uniformInt(1, kPraiseOneIn) == 1 && m_praise) m_praise();
        });
        return true;
    }
    return false;
}

// --- helpers -------------------------------------------------------------------------------------

void SidePanelChooser::squeeze(eng::Sprite* button, std::function<void()> then) {
    // Both steps aim at absolute scales, so the button ends at full size whatever its scale was.
    // The callback comes last, at 0.4 s, and is lost if the button's actions are stopped earlier.
    const ViewScales s = ViewScales::current();
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps = {
        eng::ScaleTo::create(kSqueeze, kSqueezeTo * s.sx, kSqueezeTo * s.sy),
        eng::ScaleTo::create(kSqueeze, s.sx, s.sy)};
    if (then) steps.push_back(eng::CallFunc::create(std::move(then)));
    button->runAction(eng::Sequence::create(steps));
}

// During the delay the button keeps its scale, normally 0, so it takes no touch until it starts to
// grow.
void SidePanelChooser::grow(eng::Sprite* button, float delay, float time) {
    const ViewScales s = ViewScales::current();
    button->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::ScaleTo::create(time, s.sx, s.sy)}));
}

// Both numbers count from 1 and are not checked here.
eng::Sprite* SidePanelChooser::itemButton(int category, int item) const {
    return m_itemButtons[static_cast<size_t>(category - 1)][static_cast<size_t>(item - 1)];
}

bool SidePanelChooser::onFirstPage(const Column& column) {
    return column.down->getOpacity() == kBright;
}

bool SidePanelChooser::chosen(int category) const {
    return category >= 1 && category <= m_numbers.categories && m_chosen[static_cast<size_t>(category - 1)];
}

bool SidePanelChooser::allChosen() const {
    for (int k = 1; k <= m_numbers.categories; ++k)
        if (!chosen(k)) return false;
    return true;
}

bool SidePanelChooser::itemColumnOpen() const {
    return m_itemPanel && m_itemPanel->getTag() == kOpenMark;
}
