/*
 * Runs a table scene in which one of six pictures is put in place for each of four categories. The
 * set-up order matters: the lists take their item position from the side panel's width and their
 * pictures from the name tables, so both are built first. Button events arrive at onButtonClick,
 * which reads the tag and passes on to openCategory, closeList or chooseItem. openCategory records
 * the category in m_openCategory, and the other two rely on that value. chooseItem swaps the
 * picture, finishes the level the first time the four flags are set, and then lets reward pay.
 */
#include "scenes/dining/dininghall_decoration.h"

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/ThumbnailList.h"
#include "services/setting_panel.h"

setting_panel* dininghall_decoration_setting = nullptr;
Hand_Indication* hand_dininghall_decoration[10] = {};

namespace {

using eng::Vec2;
using Category = size_t;  // index into the category tables: category number - 1

// Positions are in design units and go through ViewScales; the two picture names are formats that
// take an item number from 1 to 6.
struct CategoryRow {
    Vec2 button;
    const char* listPicture;    // %d: the item number
    const char* placedPicture;  // %d: the item number
    Vec2 placedAt;
    float placedAddendY;  // added after scaling
    int z;
};
// The row index is the button's tag minus one, so reordering the rows changes which list a button
// opens. z rises from 4 to 7 so that the plate is drawn over the towel and the towel over the
// table picture.
constexpr std::array<CategoryRow, dininghall_decoration::kCategories> kCategoryRows = {{
    {{918, 615}, "table_thumb_%d.png", "table_use_%d.png", {505, 107}, 0, 4},
    {{918, 474}, "towel_thumb_%d.png", "towel_use_%d.png", {502, 231}, 0, 5},
    {{918, 333}, "plate_thumb_%d.png", "plate_use_%d.png", {504, 239}, 0, 6},
    {{918, 198}, "decoration_thumb_%d.png", "decoration_use_%d.png", {505, 201}, 70, 7},
}};
static_assert(kCategoryRows.size() == 4);
constexpr int kTowel = 2, kPlate = 3;

// The towel and the plate pay their coins at one spot and sparkle at three.
constexpr Vec2 kLinenBurst{254, 224};
constexpr std::array<Vec2, 3> kLinenSparkles = {{{401, 273}, {613, 265}, {753, 215}}};
static_assert(kLinenSparkles.size() == 3);
// One tap can start the stars and the sparkles together, so they use separate hint layers: 2 to 4
// for the three sparkles and 6 for the stars.
constexpr int kFirstSparkleHint = 2;
constexpr int kStarsHint = 6;

constexpr Vec2 kCategoriesAway{1300, 0};  // unscaled
constexpr float kCategoriesMove = 1;
constexpr float kCategoryGrowFrom = 1.0f, kCategoryGrowStep = 0.1f, kCategoryGrow = 0.2f;

constexpr Vec2 kPanelAway{1400, 416};
constexpr Vec2 kPanelOpen{920, 416};
constexpr float kPanelIn = 0.5f, kPanelOut = 0.3f;

// Six free items a list, stacked without gaps; the corner and the scale follow the window.
constexpr ThumbnailList::Numbers kList = {.view = {200, 540},
                                          .z = 3,
                                          .items = dininghall_decoration::kItems,
                                          .heightInItems = dininghall_decoration::kItems,
                                          .gap = 0,
                                          .itemZ = 31,
                                          .priced = false};
constexpr Vec2 kListAt{827, 140};
// Equal to kPanelIn, so the list and the close button appear as the panel comes to rest.
constexpr float kListShowAfter = 0.5f;
constexpr float kListScroll = 1;
constexpr float kListReset = 0.1f;
constexpr float kListHideAfter = 0.1f;

constexpr Vec2 kCloseAt{849, 689};
constexpr float kBurstDelay = 0.1f;

constexpr const char* kSidePanel = "Tv_Panel.png";

eng::Ptr<eng::FiniteTimeAction> delayed(float delay, const eng::Ptr<eng::FiniteTimeAction>& action) {
    return eng::Sequence::create({eng::DelayTime::create(delay), action});
}

}  // namespace

eng::Ptr<eng::Scene> dininghall_decoration::createScene() {
    return sceneWith(new dininghall_decoration());
}

bool dininghall_decoration::init() {
    if (!SceneLayer::init()) return false;
    buildPanelAndHints();
    buildTable();
    buildCategories();
    buildSidePanel();
    buildNameTables();
    buildLists();
    buildCloseButton();

    scheduleKeyBackOn(2);
    shrinkAboveBanner();
    listenForTouches([](Vec2) { return true; });
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void dininghall_decoration::buildPanelAndHints() {
    for (size_t i = 1; i < m_hints.size(); ++i) {
        m_hints[i] = addHintLayer(100);
        keepInGlobal(hand_dininghall_decoration[i], m_hints[i]);
    }
    isLevelClean = true;  // no speech intro here
    m_panel = addPanel(this, 110, {215, 680}, {350, 680});
    keepInGlobal(dininghall_decoration_setting, m_panel);
}

void dininghall_decoration::buildTable() {
    ViewScales s = ViewScales::current();
    createSprite(this, "DH_BG.png", {512, 384}, s.sx, s.sy, 0);
    createSprite(this, "DH_Tabel.png", s.scaled(506, 127), s.sx, s.sy, 0);
}

void dininghall_decoration::buildCategories() {
    ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    layer->setPosition(kCategoriesAway);
    layer->runAction(eng::EaseBackIn::create(eng::MoveTo::create(kCategoriesMove, {0, 0})));
    addChild(layer, 3);
    m_categoryLayer = layer.get();
    for (int c = 1; c <= kCategories; ++c) {
        const CategoryRow& row = kCategoryRows[static_cast<Category>(c - 1)];
        eng::Button* button = makeButton(m_categoryLayer, numberedName("dining_decoration_%d.png", c), c, 3);
        button->setPosition(s.scaled(row.button));
        button->setScale(0);
        // Category 1 waits 1.0 + 0.1 * 1 = 1.1 s and category 4 waits 1.4 s, so the buttons pop up
        // one after another once the layer's slide of 1 s has ended.
        const float grow = kCategoryGrowFrom + kCategoryGrowStep * static_cast<float>(c);
        button->runAction(
            delayed(grow, eng::EaseBackOut::create(eng::ScaleTo::create(kCategoryGrow, s.sx, s.sy))));

        const Vec2 placed = s.scaled(row.placedAt) + Vec2(0, row.placedAddendY);
        // Item 1's picture only gives the sprite something to be made from; it stays hidden until
        // chooseItem sets the chosen picture.
        eng::Sprite* chosen =
            createSprite(this, numberedName(row.placedPicture, 1), placed, s.sx, s.sy, row.z);
        chosen->setVisible(false);
        m_chosenSprites[static_cast<Category>(c - 1)] = chosen;
    }
}

void dininghall_decoration::buildSidePanel() {
    ViewScales s = ViewScales::current();
    m_sidePanel = createSprite(this, kSidePanel, s.scaled(kPanelAway), 0.9f * s.sx, s.sy, 2);
}

void dininghall_decoration::buildNameTables() {
    // Names are built once and then looked up by category and item; the four entries past the
    // sixth stay empty strings.
    for (Category c = 0; c < kCategories; ++c)
        for (int n = 1; n <= kItems; ++n) {
            m_listPictures[c][static_cast<size_t>(n - 1)] = numberedName(kCategoryRows[c].listPicture, n);
            m_placedPictures[c][static_cast<size_t>(n - 1)] = numberedName(kCategoryRows[c].placedPicture, n);
        }
}

void dininghall_decoration::buildLists() {
    ViewScales s = ViewScales::current();
    ThumbnailList::Numbers numbers = kList;
    numbers.corner = s.scaled(kListAt);
    numbers.scale = s.mean;
    numbers.itemX = m_sidePanel->getContentSize().width / 2;
    for (Category c = 0; c < kCategories; ++c) {
        // onButtonClick takes the last digit of a tag as the item, so the bases step by ten:
        // category 3 gets 30, and tag 34 means its item 4.
        numbers.tagBase = 10 * static_cast<int>(c + 1);
        m_lists[c].build(
            this, numbers, [this, c](int item) { return m_listPictures[c][static_cast<size_t>(item - 1)]; },
            [this](eng::Ref* sender, auto type) { onButtonClick(sender, type); });
    }
    // This fires before the first category button starts to grow at 1.1 s, so it does not disturb
    // a list the child has opened.
    after(1, [this] {
        for (ThumbnailList& list : m_lists) list.view()->scrollToBottom(kListScroll, false);
    });
}

void dininghall_decoration::buildCloseButton() {
    ViewScales s = ViewScales::current();
    m_close = makeButton(this, "Rv_DonePanel.png", kCloseTag, 3);
    m_close->setPosition(s.scaled(kCloseAt));
    m_close->setScale(s.sx, s.sy);
    m_close->setVisible(false);
}

eng::Button* dininghall_decoration::makeButton(eng::Node* parent, const std::string& picture, int tag,
                                               int z) {
    auto button = eng::Button::create(picture);
    button->setTag(tag);
    button->addTouchEventListener([this](eng::Ref* sender, auto type) { onButtonClick(sender, type); });
    parent->addChild(button, z);
    return button.get();
}

// --- the buttons -----------------------------------------------------------------------------

void dininghall_decoration::onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type) {
    if (type != eng::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    Tap_Sound();
    // A tap during a slide is heard but dropped. Without this, opening and closing in quick
    // succession would leave two moves pulling the panel to different places.
    if (m_sidePanel->getNumberOfRunningActions() > 0) return;  // still sliding
    if (tag >= 1 && tag <= kCategories) {
        openCategory(tag);
    } else if (tag == kCloseTag) {
        closeList();
    } else if (tag >= 11 && tag <= 10 * kCategories + kItems && tag % 10 >= 1 && tag % 10 <= kItems) {
        // Tag 34 passes because 4 lies in 1 to 6; tags 30 and 37 fall through. The tens digit is
        // not used: the category comes from m_openCategory, which fits because openCategory hides
        // the other lists.
        chooseItem(tag % 10);
    }
}

void dininghall_decoration::openCategory(int category) {
    ViewScales s = ViewScales::current();
    for (ThumbnailList& list : m_lists) {
        list.hide();
        list.view()->scrollToBottom(kListReset, false);
    }
    // Must be set before the list appears, since chooseItem and closeList index their tables with
    // it. It keeps its value after the list is closed.
    m_openCategory = category;
    // Out of view at once, even while the close button is still bringing the buttons back.
    m_categoryLayer->stopAllActions();
    // The return started by closeList lasts 1 s but the panel is gone after 0.3 s, so a category
    // can be tapped while the layer still moves. That move has to be stopped first or it would
    // override this position.
    m_categoryLayer->setPosition(kCategoriesAway);
    m_sidePanel->setPosition(s.scaled(kPanelAway));
    m_sidePanel->runAction(eng::MoveTo::create(kPanelIn, s.scaled(kPanelOpen)));
    ThumbnailList& list = m_lists[static_cast<Category>(category - 1)];
    // The callback holds a reference into m_lists, a member array, so it stays good as long as the
    // scene does.
    list.view()->runAction(
        delayed(kListShowAfter, eng::CallFunc::create([&list] { list.open(kListScroll); })));
    m_close->runAction(delayed(kListShowAfter, eng::Show::create()));
}

void dininghall_decoration::closeList() {
    ViewScales s = ViewScales::current();
    m_categoryLayer->runAction(eng::EaseBackIn::create(eng::MoveTo::create(kCategoriesMove, {0, 0})));
    m_sidePanel->runAction(eng::MoveTo::create(kPanelOut, s.scaled(kPanelAway)));
    // The list disappears after 0.1 s, while the panel needs 0.3 s to leave; the list does not
    // slide along with it.
    m_lists[static_cast<Category>(m_openCategory - 1)].view()->runAction(
        delayed(kListHideAfter, eng::Hide::create()));
    m_close->runAction(delayed(kListHideAfter, eng::Hide::create()));
}

void dininghall_decoration::chooseItem(int item) {
    const Category c = static_cast<Category>(m_openCategory - 1);
    m_tappedItem = item;
    eng::Sprite* chosen = m_chosenSprites[c];
    // Each category has one sprite, so a new choice replaces the old picture instead of lying on
    // top of it.
    chosen->setTexture(m_placedPictures[c][static_cast<size_t>(item - 1)]);
    chosen->setVisible(true);
    m_chosen[c] = 1;

    bool allChosen = true;
    for (int flag : m_chosen) allChosen = allChosen && flag == 1;
    // m_done makes this a one-time step. With flags 1, 1, 1, 0 a first choice in category 4
    // completes the set; later changes still pay coins but do not open the menu again.
    if (allChosen && m_done == 0) {
        m_done = 1;
        m_hints[kStarsHint]->Particle(windowCentre(), kBurstDelay, true);
        markRoomDone(kRoomDinningHall_Clean);
        m_panel->OpenSetting_Pannal();
    }
    reward(m_openCategory, item);
    // Tests the lowest random bit, so about every second choice brings praise.
    if (eng::arc4random() & 1u) appriciation();
}

// Coins depend on a change from the category's last item. Items count from 1 and m_lastItem starts
// at 0, so a first choice pays. Choosing 3, 3, 5, 3 pays for the first, third and fourth taps,
// because only the latest item is remembered.
void dininghall_decoration::reward(int category, int item) {
    const Category c = static_cast<Category>(category - 1);
    const bool changed = item != m_lastItem[c];
    if (changed) m_lastItem[c] = item;
    if (category == kTowel || category == kPlate) {
        ViewScales s = ViewScales::current();
        if (changed) m_panel->Particle1(s.scaled(kLinenBurst), kBurstDelay, false, how_many_coin);
        // The sparkles run even when the same item is tapped again; only the coins need a change.
        for (size_t i = 0; i < kLinenSparkles.size(); ++i)
            m_hints[kFirstSparkleHint + i]->Particle(s.scaled(kLinenSparkles[i]), kBurstDelay, false);
        return;
    }
    if (changed) m_panel->Particle1(m_chosenSprites[c]->getPosition(), kBurstDelay, false, how_many_coin);
}

void dininghall_decoration::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}
