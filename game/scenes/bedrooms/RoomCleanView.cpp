/*
 * Runs a bedroom's clean-up as a chain of stages that live in one scene layer. Touches go first to
 * m_tools, whose callbacks report each cleared dirt and each finished tool; from there the hints,
 * the particle bursts and the side panel are driven. Once the tools report that all are done, taps
 * tidy the messy things, and a count of these opens the bed stage. There a tap on a bed item
 * selects a kind, ItemNextPrev lays out its page on a sliding strip, and a chosen thumbnail
 * changes the item's texture. Tags on the bed items and the background remember what was already
 * tapped or finished.
 */
#include "scenes/bedrooms/RoomCleanView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_roomclean = nullptr;
// Hint numbers start at 1 and hint() uses them as indices without shifting, so entry 0 is never
// filled by this room.
Hand_Indication* hand_RoomClean[25] = {};

namespace {

using eng::Vec2;

// The layers made are 1 to 10, so every hint number below must stay in that range.
constexpr int kHintLayers = 10;
constexpr int kStarsHint = 5, kTidyRing = 9, kBedRing = 10;
// Indexed by tool, counted from 0: tool 2 shows its hint on layer 6.
constexpr std::array<int, RoomCleanView::kTools> kToolHints = {1, 2, 6, 7};

// The values index kBedItems, m_bedItems and m_thumbnails alike, so their order must match the
// rows below. m_selectedKind holds the same value plus one.
enum Kind : size_t { kPillow, kSheet, kCarpet };
struct BedItemRow {
    const char* picture;  // the bed item's pictures, %d the item's number
    const char* first;    // what it shows at first
    Vec2 place;
    const char* thumbnail;
    // One x for each item, in three columns that repeat from page to page: items 1, 4, 7 and 10
    // share the left column. Thumbnails of different pages therefore overlap, and only their scale
    // tells which are on show.
    std::array<float, RoomCleanView::kItems> thumbnailX;
};
// The item number in picture and in thumbnail is the same, so thumbnail 4 dresses the bed with
// picture 4.
constexpr std::array<BedItemRow, RoomCleanView::kKinds> kBedItems = {{
    {"Rv_UsedTakiya%d.png",
     "Rv_UsedTakiya0.png",
     {614, 413},
     "Rv_ThumbTakiya%d.png",
     {351, 551, 734, 351, 551, 734, 351, 551, 734, 351}},
    // The fourth sheet stands a little left of the others of its column.
    {"Rv_UseChader%d.png",
     "Rv_UseChader1.png",
     {615, 294},
     "Rv_ThumbChader%d.png",
     {348, 532, 720, 343, 532, 720, 348, 532, 720, 348}},
    {"Rv_UseCarpat%d.png",
     "Rv_UseCarpat0.png",
     {600, 92},
     "Rv_ThumbCarpat%d.png",
     {351, 550, 734, 351, 550, 734, 351, 550, 734, 351}},
}};
static_assert(kBedItems.size() == 3);
// The room adds them in this order, the pillow, the carpet and then the sheet.
constexpr std::array<Kind, 3> kBedBuildOrder = {kPillow, kCarpet, kSheet};
// In the strip layer's own coordinates; the strip's slide is added to it.
constexpr float kThumbnailY = 540;

struct TidyRow {
    Vec2 tidy, messy;
};
// Row i belongs to the pictures numbered i + 1. The two places differ because a tidied thing is
// shown by a second sprite and not by moving the first.
constexpr std::array<TidyRow, RoomCleanView::kTidy> kTidyRows = {{
    {{650, 723}, {657, 716}},
    {{192, 399}, {215, 400}},
    {{561, 569}, {564, 561}},
    {{706, 578}, {696, 576}},
    {{250, 441}, {229, 437}},
    {{148, 349}, {283, 216}},
    {{334, 437}, {341, 437}},
    {{370, 464}, {399, 443}},
    {{343, 716}, {299, 704}},
    {{876, 718}, {916, 727}},
    {{446, 579}, {472, 570}},
    {{794, 579}, {812, 552}},
}};
static_assert(kTidyRows.size() == 12);
// The thirteenth messy thing has no tidy picture: the floor-dirt tool takes it away.
constexpr Vec2 kLastMessy{140, 352};

constexpr std::array<Vec2, 10> kFloorDirt = {{{308, 267},
                                              {718, 81},
                                              {484, 64},
                                              {171, 123},
                                              {332, 150},
                                              {721, 81},
                                              {279, 97},
                                              {627, 220},
                                              {621, 311},
                                              {620, 294}}};
// Picture numbers, counted from 1, so these are entries 0, 4 and 6 of the floor dirt.
constexpr std::array<int, 3> kReimagedFloorDirt = {1, 5, 7};
constexpr std::array<Vec2, 5> kFloorDust = {{{189, 60}, {950, 220}, {900, 89}, {245, 187}, {239, 130}}};
constexpr std::array<Vec2, 6> kWallDirt = {
    {{810, 569}, {511, 626}, {102, 608}, {125, 427}, {266, 612}, {883, 526}}};
constexpr std::array<Vec2, 4> kWebDirt = {{{650, 693}, {157, 685}, {82, 678}, {247, 677}}};
static_assert(kFloorDirt.size() + kFloorDust.size() + kWallDirt.size() + kWebDirt.size() == 25);

// Tools 2 and 3 have nearly the same button places as tools 0 and 1, which they replace on the
// panel. The row order is also the order of m_families and kToolHints.
constexpr std::array<SidePanelTools::Tool, RoomCleanView::kTools> kToolRows = {{
    {.button = {96, 493}, .clip = {"Web_Clean.mp3", 0.43f}, .wiggles = true},
    {.button = {97, 208}, .probeOffset = {0, -140}, .clip = {"WaterClean.mp3", 3.38f}},
    {.button = {92, 461},
     .spriteOffset = {0, 50},
     .probeOffset = {0, 50},
     .clip = {"Mouth Spray.mp3", 8},
     .fountain = true,
     .stopsAllSounds = true},
    {.button = {92, 207},
     .spriteOffset = {0, 50},
     .probeOffset = {0, 50},
     .clip = {"Web_Clean.mp3", 0.43f},
     .fountain = true},
}};
static_assert(kToolRows.size() == 4);
constexpr SidePanelTools::Numbers kToolNumbers = {.side = SidePanelTools::Side::Left,
                                                  .panelPicture = "Rv_LeftPanel.png",
                                                  .panelAt = {93, 345},
                                                  .buttonPicture = "Rv_PanelTool%d.png",
                                                  .toolPicture = "Rv_UsedTool%d.png",
                                                  .panelZ = 0,
                                                  .panelStartsOut = true,
                                                  .toolZ = 0,
                                                  .later = SidePanelTools::Later::Shrunk,
                                                  .rubStep = 20,
                                                  .snapAt = 50,
                                                  .probeScale = {1.2f, 1.2f},
                                                  .probeZ = 100,
                                                  .fountainOn = 2};
constexpr float kPanelInAfter = 1.5f;

constexpr Vec2 kStripBack{542, 545};
constexpr Vec2 kPreviousButton{231, 551};
constexpr Vec2 kNextButton{856, 551};
constexpr Vec2 kDoneButton{832, 455};
constexpr float kStripShownAbove = 120;  // times the height factor, over the layer's home
constexpr float kStripTime = 1;
// The opacity of a page button is also its state: turnPage accepts a tap only at kUsable.
constexpr uint8_t kUsable = 255, kAtTheEnd = 150;
constexpr float kGrowStep = 0.25f, kGrowTime = 0.3f, kLastItemWait = 0.5f;
constexpr float kBounceScale = 0.9f, kBounceTime = 0.2f;

constexpr float kHintDelay = 0.1f, kRingDelay = 0.5f, kHintScale = 0.5f, kHintSwing = 30;
constexpr int kHintRotation = -25;
constexpr float kBedRingFirst = 0.3f, kBedRingNext = 1;
constexpr float kDirtBurstDelay = 0.1f, kTidyBurstDelay = 0.5f, kChoiceBurstDelay = 0.2f;
constexpr float kStarsDelay = 1;

}  // namespace

eng::Ptr<eng::Scene> RoomCleanView::createScene() {
    return sceneWith(new RoomCleanView());
}

// The order matters: createPanel needs m_panel from buildPanelAndHints and the dirt sprites that
// buildRoom puts into m_families. A failed base set-up returns before anything is built.
bool RoomCleanView::init() {
    if (!SceneLayer::init()) return false;
    how_open = 0;
    m_selectedKind = 1;
    buildPanelAndHints();
    buildRoom();
    createPanel();
    createBedLayer();
    m_tools.makeProbeAndFountain();

    after(kPanelInAfter, [this] { panelIn(); });
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void RoomCleanView::buildPanelAndHints() {
    m_panel = addPanel(this, 110, {835, 500}, {970, 500});
    keepInGlobal(setting_roomclean, m_panel);
    m_panel->PopUpCome(10);
    for (int i = 1; i <= kHintLayers; ++i) keepInGlobal(hand_RoomClean[i], addHintLayer(100));
}

void RoomCleanView::buildRoom() {
    const ViewScales s = ViewScales::current();
    auto add = [&](const std::string& picture, Vec2 place) {
        return createSprite(this, picture, s.scaled(place), s.sx, s.sy, 0);
    };
    m_background = add("Rv_Background.png", {512, 384});
    add("Rv_BedDefault.png", {622, 293});
    for (Kind kind : kBedBuildOrder) m_bedItems[kind] = add(kBedItems[kind].first, kBedItems[kind].place);

    std::vector<eng::Sprite*>& floorDirt = m_families[0];
    // One pass makes three sets of different lengths: 12 tidy, 13 messy and 10 floor dirts. At k =
    // 11 no dirt is added, and at k = 13 only the messy sprite is, placed by kLastMessy because
    // kTidyRows has no row for it.
    for (int k = 1; k <= kMessy; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        if (k <= kTidy) {
            m_tidy[i] = add(numberedName("Rv_Object%d.png", k), kTidyRows[i].tidy);
            m_tidy[i]->setVisible(false);
        }
        m_messy[i] = add(numberedName("Rv_ObjectD%d.png", k), k <= kTidy ? kTidyRows[i].messy : kLastMessy);
        if (i < kFloorDirt.size())
            floorDirt.push_back(add(numberedName("Rv_FloorDirt%d.png", k), kFloorDirt[i]));
    }
    for (int n : kReimagedFloorDirt) floorDirt[static_cast<size_t>(n - 1)]->setTexture("KC_FoorDurt_2.png");
    // The wall dirt has all six pieces and sets the loop's length; the floor dust stops after five
    // and the web dirt after four, hence their index checks.
    for (int k = 1; k <= 6; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        if (i < kFloorDust.size())
            m_families[1].push_back(add(numberedName("Rv_FloorDust%d.png", k), kFloorDust[i]));
        m_families[2].push_back(add(numberedName("Rv_WallDirt%d.png", k), kWallDirt[i]));
        if (i < kWebDirt.size())
            m_families[3].push_back(add(numberedName("Rv_WebDirt%d.png", k), kWebDirt[i]));
    }
}

void RoomCleanView::createPanel() {
    // The callbacks tie the tools to the room: taking a tool looks for its next dirt to point at,
    // putting it down hides that tool's hand. A vanished dirt arrives as an index into the tool's
    // family and is turned into its sprite here.
    m_tools.build(
        this, m_panel, kToolNumbers, kToolRows,
        {.taken = [this](int) { checkIndication(); },
         .vanished = [this](int tool, int dirt) { dirtCleared(tool, m_tools.family(tool).dirt(dirt)); },
         .finished = [this](int tool) { toolDone(tool); },
         .putDown = [this](int tool) { hint(kToolHints[static_cast<size_t>(tool)])->HideHand(); }});
    for (int tool = 0; tool < kTools; ++tool) m_tools.addFamily(tool, m_families[static_cast<size_t>(tool)]);
}

void RoomCleanView::createBedLayer() {
    const ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    addChild(layer, 0);
    m_bedLayer = layer.get();
    // The home is read before the layer is moved, since stripShown and stripHidden both measure
    // from it.
    m_bedHome = m_bedLayer->getPosition();
    m_bedLayer->setPosition(stripHidden());
    auto add = [&](const std::string& picture, Vec2 place) {
        return createSprite(m_bedLayer, picture, s.scaled(place), s.sx, s.sy, 0);
    };
    add("Rv_DownPanel.png", kStripBack);
    m_previous = add("Rv_PanelBtnLeft.png", kPreviousButton);
    m_next = add("Rv_PanelBtnRight.png", kNextButton);
    m_done = add("Rv_DonePanel.png", kDoneButton);
    for (int k = 1; k <= kItems; ++k)
        for (size_t kind = 0; kind < kBedItems.size(); ++kind) {
            const size_t i = static_cast<size_t>(k - 1);
            eng::Sprite* thumbnail =
                add(numberedName(kBedItems[kind].thumbnail, k), {kBedItems[kind].thumbnailX[i], kThumbnailY});
            // Thumbnails rest at scale 0, which chooseThumbnail takes as not on show; ItemNextPrev
            // grows those of the current page.
            thumbnail->setScale(0);
            m_thumbnails[kind][i] = thumbnail;
        }
}

// --- touches ---------------------------------------------------------------------------------

bool RoomCleanView::onTouchBegan(Vec2 p) {
    m_tools.take(p);
    tidyAt(p);
    if (m_bedOpen) bedTouch(p);
    return true;
}

// Tidies at most one thing a tap: where boxes overlap, the lowest number that is still visible
// wins. Hiding the messy sprite also keeps a thing from being counted twice.
void RoomCleanView::tidyAt(Vec2 p) {
    if (!m_tools.allDone()) return;
    for (size_t k = 0; k < m_tidy.size(); ++k) {
        eng::Sprite* messy = m_messy[k];
        if (!messy->isVisible() || !messy->getBoundingBox().containsPoint(p)) continue;
        ++m_tidyCount;
        Tap_Sound();
        checkIndication();
        messy->setVisible(false);
        messy->setPosition(kParkedPosition);
        m_tidy[k]->setVisible(true);
        // The ring stays away until the finger lifts.
        hint(kTidyRing)->HideRound1();
        // The burst takes the tidy sprite's place, as the messy one has just been parked
        // elsewhere.
        m_panel->Particle1(m_tidy[k]->getPosition(), kTidyBurstDelay, false, how_many_coin);
        return;
    }
}

void RoomCleanView::onTouchMoved(Vec2 p) {
    m_tools.move(p);
}

void RoomCleanView::onTouchEnded(Vec2) {
    m_tools.release();
    // After the first ring m_ringShown stays true, so each lift moves the ring to the next messy
    // thing. When none is visible, checkIndication starts no new ring.
    if (m_ringShown) checkIndication();
    // The test of m_bedOpen lets this run once; later lifts would otherwise start the pillow's
    // ring again.
    if (m_tidyCount >= kTidy && !m_bedOpen) {
        m_bedOpen = true;
        hint(kBedRing)->Round1Indi1(m_bedItems[kPillow]->getPosition(), kBedRingFirst, -1);
    }
}

void RoomCleanView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the bed -----------------------------------------------------------------------------------

void RoomCleanView::bedTouch(Vec2 p) {
    // The strip moves, so the touch is taken through world space into the strip's own space, where
    // its children's bounding boxes are. The hits stay right even in the middle of a slide. The
    // bed items belong to the room and are tested with p itself.
    const Vec2 onStrip = m_bedLayer->convertToNodeSpace(convertToWorldSpace(p));
    if (!tapBedItem(p) && !turnPage(onStrip)) (void)tapDone(onStrip);
    // A tap that changed the page found every thumbnail shrunk to nothing.
    chooseThumbnail(onStrip);
}

// Boxes are tried in the order pillow, sheet, carpet, and the first that contains the point wins.
// Each hit starts again at page 1, even for the kind already selected.
bool RoomCleanView::tapBedItem(Vec2 p) {
    for (size_t kind = 0; kind < m_bedItems.size(); ++kind) {
        if (!m_bedItems[kind]->getBoundingBox().containsPoint(p)) continue;
        m_selectedKind = static_cast<int>(kind) + 1;
        m_page = 1;
        // A slide still under way, perhaps the one that hides the strip, must stop first or the
        // two moves would fight over the position.
        m_bedLayer->stopAllActions();
        m_bedLayer->runAction(eng::MoveTo::create(kStripTime, stripShown()));
        ItemNextPrev();
        Tap_Sound();
        markBedItem(static_cast<int>(kind));
        return true;
    }
    return false;
}

void RoomCleanView::markBedItem(int kind) {
    eng::Sprite* item = m_bedItems[static_cast<size_t>(kind)];
    // The carpet goes through this on every tap; the pillow and the sheet only on their first.
    if (kind != kCarpet && item->getTag() == SidePanelTools::kDoneTag) return;
    item->setTag(SidePanelTools::kDoneTag);
    Hand_Indication* ring = hint(kBedRing);
    ring->HideRound1();
    // The next ring goes to the carpet, then the sheet, then the pillow, whichever is first
    // without the done tag. Tapping the pillow first moves it to the carpet; once all three are
    // tagged the ring stays hidden.
    auto untapped = [this](Kind k) { return m_bedItems[k]->getTag() != SidePanelTools::kDoneTag; };
    if (untapped(kCarpet))
        ring->Round1Indi1(m_bedItems[kCarpet]->getPosition(), kBedRingNext, -1);
    else if (untapped(kSheet))
        ring->Round1Indi1(m_bedItems[kSheet]->getPosition(), kBedRingNext, -1);
    else if (untapped(kPillow))
        ring->Round1Indi1(m_bedItems[kPillow]->getPosition(), kBedRingFirst, -1);
}

bool RoomCleanView::turnPage(Vec2 onStrip) {
    for (auto [button, by] : {std::pair{m_next, 1}, std::pair{m_previous, -1}}) {
        // The dimmed button at either end is skipped, which keeps m_page between 1 and kPages.
        if (!button->getBoundingBox().containsPoint(onStrip) || button->getOpacity() != kUsable) continue;
        m_page += by;
        ItemNextPrev();
        Tap_Sound();
        bounce(button);
        return true;
    }
    return false;
}

bool RoomCleanView::tapDone(Vec2 onStrip) {
    if (!m_done->getBoundingBox().containsPoint(onStrip)) return false;
    bounce(m_done);
    m_bedLayer->stopAllActions();
    m_bedLayer->runAction(eng::MoveTo::create(kStripTime, stripHidden()));
    Tap_Sound();
    const bool allTapped = std::all_of(m_bedItems.begin(), m_bedItems.end(), [](const eng::Sprite* item) {
        return item->getTag() == SidePanelTools::kDoneTag;
    });
    // The strip closes on every tap of the button, but the level ends only with all three items
    // tagged. levelEnd tags the background, so reopening the strip and closing it again does not
    // end the level twice.
    if (allTapped && m_background->getTag() != SidePanelTools::kDoneTag) levelEnd();
    return true;
}

void RoomCleanView::chooseThumbnail(Vec2 onStrip) {
    for (size_t i = 0; i < static_cast<size_t>(kItems); ++i)
        for (size_t kind = 0; kind < m_thumbnails.size(); ++kind) {
            eng::Sprite* thumbnail = m_thumbnails[kind][i];
            // A thumbnail still waiting for its turn to grow has scale 0 and cannot be chosen yet.
            if (thumbnail->getScaleX() == 0 || !thumbnail->getBoundingBox().containsPoint(onStrip)) continue;
            Tap_Sound();
            bounce(thumbnail);
            eng::Sprite* item = m_bedItems[kind];
            item->setTexture(numberedName(kBedItems[kind].picture, static_cast<int>(i) + 1));
            m_panel->Particle1(item->getPosition(), kChoiceBurstDelay, false, how_many_coin);
            return;
        }
}

// Shrinks the thumbnails of all kinds, then grows the page of the selected one. Page 2 has first =
// 3 and grows entries 3, 4 and 5 after 0.25, 0.5 and 0.75 s; page 4 has first = 9 and grows only
// entry 9 after 0.5 s.
void RoomCleanView::ItemNextPrev() {
    const ViewScales s = ViewScales::current();
    for (auto& kind : m_thumbnails)
        for (eng::Sprite* thumbnail : kind) {
            // Without this, a delayed growth or a bounce left from the previous page would bring
            // its thumbnail back over the new ones.
            thumbnail->stopAllActions();
            thumbnail->setScale(0);
        }
    if (m_page < 1 || m_page > kPages) return;
    m_previous->setOpacity(m_page == 1 ? kAtTheEnd : kUsable);
    m_next->setOpacity(m_page == kPages ? kAtTheEnd : kUsable);
    const auto& items = m_thumbnails[static_cast<size_t>(m_selectedKind - 1)];
    const int first = (m_page - 1) * 3;
    const int count = m_page == kPages ? 1 : 3;
    for (int j = 1; j <= count; ++j) {
        const float wait = m_page == kPages ? kLastItemWait : kGrowStep * static_cast<float>(j);
        items[static_cast<size_t>(first + j - 1)]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(wait), eng::ScaleTo::create(kGrowTime, s.sx, s.sy)}));
    }
}

// Both steps go to fixed scales, not relative ones, so quick repeated taps cannot make the node
// drift in size. It suits only nodes whose resting scale is the view's own.
void RoomCleanView::bounce(eng::Node* node) const {
    const ViewScales s = ViewScales::current();
    node->runAction(
        eng::Sequence::create({eng::ScaleTo::create(kBounceTime, kBounceScale * s.sx, kBounceScale * s.sy),
                               eng::ScaleTo::create(kBounceTime, s.sx, s.sy)}));
}

// With a height factor of 1, the thumbnails at y 540 come to rest at 660.
Vec2 RoomCleanView::stripShown() const {
    return {m_bedHome.x, m_bedHome.y + kStripShownAbove * ViewScales::current().sy};
}

// A whole window height above home, so the strip's parts leave the view together.
Vec2 RoomCleanView::stripHidden() const {
    return {m_bedHome.x, m_bedHome.y + eng::Director::getInstance()->getWinSize().height};
}

// --- the stages --------------------------------------------------------------------------------

void RoomCleanView::dirtCleared(int tool, eng::Node* dirt) {
    // The hand is hidden first, because checkIndication shows it again only if the held tool has
    // dirt left.
    hint(kToolHints[static_cast<size_t>(tool)])->HideHand();
    checkIndication();
    m_panel->Particle1(dirt->getPosition(), kDirtBurstDelay, false, how_many_coin);
}

void RoomCleanView::toolDone(int tool) {
    // The last messy thing has no tidy twin and is not counted in m_tidyCount, so it goes with the
    // floor dirt.
    if (tool == 0) m_messy[kMessy - 1]->setVisible(false);
    CheckView();
    // Tools 2 and 3 come last, so only one of them can complete the set, and this call then brings
    // up the first tidy ring.
    if (tool >= 2) checkIndication();
    m_panel->Show_Panal();
}

void RoomCleanView::levelEnd() {
    markRoomDone(kRoomBedroom_View);
    m_background->setTag(SidePanelTools::kDoneTag);
    m_panel->OpenSetting_Pannal();
    hint(kStarsHint)->Particle(windowCentre(), kStarsDelay, true);
}

// --- named members ---------------------------------------------------------------------------

void RoomCleanView::panelIn() {
    m_tools.panelIn();
}

void RoomCleanView::CheckView() {
    m_tools.showLaterTools();
}

// Handles two hints in turn: the tidy ring once all tools are done, then the hand for the tool now
// held. It is called after each change that could make either one out of date.
void RoomCleanView::checkIndication() {
    if (m_tools.allDone())
        for (size_t k = 0; k < m_tidy.size(); ++k) {
            if (!m_messy[k]->isVisible()) continue;
            m_ringShown = true;
            hint(kTidyRing)->Round1Indi1(m_messy[k]->getPosition(), kRingDelay, -1);
            break;
        }
    const int tool = m_tools.current();
    eng::Node* dirt = m_tools.firstDirtLeft(tool);
    // This return also comes before the tool number is used as an index into kToolHints.
    if (!dirt) return;
    const Vec2 at = dirt->getPosition();
    // The floor-dirt tool sweeps across, the others upward.
    const Vec2 swing = tool == 0 ? Vec2(kHintSwing, 0) : Vec2(0, kHintSwing);
    hint(kToolHints[static_cast<size_t>(tool)])
        ->OneWayMove(at - swing, at + swing, kHintRotation, kHintDelay, kHintScale, -1);
}

void RoomCleanView::resetSFX() {
    m_tools.resetSFX();
}
