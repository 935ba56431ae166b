/*
 * Runs a repair scene in which one tool at a time is dragged from a side panel to the slide.
 * onTouchBegan() hands a free tool to pick(), and each move then feeds the tool's rectangle or a
 * small probe to one of three RubOut families, or lets the hammer strike a loose part. A family's
 * last patch ends the touch early through toolFinished(), while a struck part ends it later
 * through fix(). Both roads meet in Tool_End(), which sends the tool home and then lets
 * View_Complete() look whether all is done. Tool numbers start at 1, ToolColumn and RubOut indexes
 * at 0.
 */
#include "scenes/beach_games/Slide_View.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/SoundAction.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* Slide_setting = nullptr;
Hand_Indication* Slide_Hint = nullptr;

namespace {

using eng::Vec2;

constexpr int kHintZ = 100, kPanelZ = 102, kSidePanelZ = 10, kToolZ = 1, kDirtZ = 1, kProbeZ = -1;
constexpr Vec2 kCoinCounter{485, 719}, kProgressBar{630, 719};  // raw
constexpr float kWideScale = 0.8f;
constexpr float kSidePanelAway = -500, kSidePanelSlide = 0.4f, kEntrySound = 0.24f;
constexpr Vec2 kSidePanelBackAt{107, 377}, kFrameAt{611, 376};

// Places are raw and get scaled in buildTools(). The anchor is the point that getPosition() speaks
// of, so the hammer, with {0, 0}, hangs and turns on its lower left corner, the other three on
// their middle.
struct ToolRow {
    Vec2 home;  // in the side panel
    Vec2 anchor;
    const char* held;  // its look in the finger; none: it keeps its own
};
constexpr auto kToolRows = std::to_array<ToolRow>({
    {{114, 602}, {0.5f, 0.5f}, "Panel_Tool_Plaground_Use_2.png"},
    {{85, 398}, {0, 0}, "Panel_Tool_Plaground_Use_1.png"},
    {{122, 301}, {0.5f, 0.5f}, nullptr},
    {{116, 154}, {0.5f, 0.5f}, "Sv_Spray_Use.png"},
});
static_assert(kToolRows.size() == Slide_View::kTools);
constexpr float kWobbleStep = 0.4f;  // tool t's first wobble after t steps
constexpr eng::Color3B kFinished{120, 120, 120};
constexpr float kHeldAbove = 25;
// The held tool's rectangle: from its place less its size, moved by these, and this much taller.
constexpr Vec2 kRectFrom{25, 35};
constexpr float kRectTaller = 35;

// Parts 1 and 2 keep their look; 3 and 4 are the loose ones. Part 4's anchor {1, 1} makes it turn
// about its upper right corner in fix(), and puts its hint and burst at that corner too.
struct PartRow {
    Vec2 at;
    int z;
    Vec2 anchor;
};
constexpr auto kPartRows = std::to_array<PartRow>({
    {{623, 388}, 0, {0.5f, 0.5f}},
    {{622, 383}, 1, {0.5f, 0.5f}},
    {{461, 417}, 0, {0.5f, 0.5f}},
    {{520, 371}, 0, {1, 1}},
});
static_assert(kPartRows.size() == Slide_View::kParts);
constexpr int kFirstLoosePart = 3;
constexpr auto kDirtPlaces =
    std::to_array<Vec2>({{689, 357}, {612, 481}, {691, 371}, {387, 392}, {588, 366}, {748, 241}});
static_assert(kDirtPlaces.size() == Slide_View::kDirts);
constexpr float kProbeScale = 1.3f;

// z counts from the tool the particles hang on: the two dusts at -1 are drawn behind it, the
// spray's mist at 1 in front.
struct DustRow {
    const char* plist;
    Vec2 at;  // raw, in the tool
    int z;
};
constexpr DustRow kSpongeDust{"GrassDust.plist", {85, 210}, -1};
constexpr DustRow kScraperDust{"GrassDust.plist", {55, 90}, -1};
constexpr DustRow kSprayMist{"spray.plist", {32, 150}, 1};
constexpr eng::Color4F kScraperDustFrom{0.476f, 0.476f, 0.476f, 1}, kScraperDustTo{0.574f, 0.574f, 0.574f, 1};

// The sponge works on dirt 1 where it meets a strip right of part 1's middle; the scraper reaches a
// square at each patch's lower left, the spray a speck at each patch's middle.
constexpr RubOut::Numbers kSpongeNumbers = {
    .step = 5, .threshold = 0, .firstOnly = true, .hitFromCentre = {20, 50}, .hitOffset = {35, 0}};
constexpr RubOut::Numbers kScraperNumbers = {
    .step = 5, .threshold = 0, .firstOnly = true, .hitFromCentre = {80, 80}, .hitAtLowerLeft = true};
constexpr RubOut::Numbers kSprayNumbers = {
    .step = 15, .threshold = 0, .firstOnly = true, .hitFromCentre = {5, 5}};
// Added to the finger's place in the layer's own units: with the finger at 400, 300 the probe
// stands at 415, 315 for the scraper and at 450, 370 for the spray.
constexpr Vec2 kScraperProbe{15, 15}, kSprayProbe{50, 70};
constexpr SoundWindow::Numbers kStrokeSound = {.file = "Web_Clean.mp3", .window = 0.42f};
constexpr float kSpongeBurstAfter = 0.1f;

// A pick puts a wait of this many seconds on m_frame, and onTouchBegan() takes no tool while that
// sprite runs an action. Another action on m_frame would lock the tools for as long as it ran.
constexpr float kPickLock = 1;
constexpr float kStrokeWait = 0.2f, kStroke = 0.17f;
constexpr auto kHammerAt = std::to_array<Vec2>({{398, 360}, {390, 265}});  // for part 3, part 4
static_assert(kHammerAt.size() == 2);
constexpr float kHammerBurstAfter = 0.5f;
constexpr float kWobble = 20, kWobbleHalf = 0.2f;
constexpr float kPartFourTurn = 35, kPartFourTurnTime = 0.6f;
// A loose part's state is kept in its opacity: 255 is what it starts with, and 254 looks the same
// to the eye but marks it as fixed. A fade on part 3 or 4 would upset the hammer, its hint and its
// finish check.
constexpr uint8_t kLoose = 255, kFixed = 254;

constexpr float kHintDelay = 0.2f, kHintScale = 0.7f, kSprayHintScale = 0.4f, kArrowScale = 0.4f;
constexpr float kArrowAbove = 10;
constexpr float kHomeTime = 0.2f;
constexpr float kStarsAfter = 0.23f, kPopAfter = 0.3f;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

}  // namespace

eng::Ptr<Slide_View> Slide_View::create() {
    return setUpLayer(new Slide_View());
}

eng::Ptr<eng::Scene> Slide_View::createScene() {
    eng::Ptr<Slide_View> layer = create();
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer.get());
    scene->setName(layer->getClassName());
    return scene;
}

// The order matters. The hint layer comes first because buildScenery() hides the hints; the side
// panel must exist before the tools are put in it; and buildRubbing() needs the background for its
// sound, the tools' particles for its callbacks, and the parts and dirt that buildSlide() makes.
bool Slide_View::init() {
    if (!SceneLayer::init()) return false;
    buildPanelAndHint();
    buildScenery();
    buildTools();
    buildSlide();
    buildRubbing();
    setScaleX(kWideScale);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Slide_View::buildPanelAndHint() {
    isLevelClean = true;
    m_hint = addHintLayer(kHintZ);
    keepInGlobal(Slide_Hint, m_hint);
    how_open = 2;
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(Slide_setting, m_panel);
}

void Slide_View::buildScenery() {
    const ViewScales s = ViewScales::current();
    m_background = createSprite(this, "Sp_Background.png", windowCentre(), s.sx, s.sy, 0);
    m_sidePanel = addSlidingPanel(this, kSidePanelZ, kSidePanelAway, -static_cast<float>(i5Width),
                                  kSidePanelSlide, "entry_Sound.mp3", kEntrySound);
    hideHints();
    createSprite(m_sidePanel, "Vollyball_Panel.png", s.scaled(kSidePanelBackAt), s.sx, s.sy, 0);
    m_frame = createSprite(this, "Shadow_Popup_bg.png", s.scaled(kFrameAt), s.sx, s.sy, 0);
}

void Slide_View::buildTools() {
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    m_column = ToolColumn({.finishedTint = kFinished, .offsetsScaled = false});
    m_column.setPanel(m_sidePanel, {.in = {-inset, 0},
                                    .out = {-inset, 0},
                                    .buttonIsTool = true,
                                    .homeTime = kHomeTime,
                                    .homeEases = true,
                                    .staysPut = true,
                                    .staysAtTake = true});
    for (int t = kTools; t >= 1; --t) {
        const ToolRow& row = kToolRows[static_cast<size_t>(t - 1)];
        eng::Sprite* it = createSprite(m_sidePanel, numberedName("SV_Panel_Tool_%d.png", t),
                                       s.scaled(row.home), s.sx, s.sy, kToolZ);
        it->setAnchorPoint(row.anchor);
        Jelly_effect(it, kWobbleStep * static_cast<float>(t), 1);
        m_tools[static_cast<size_t>(t - 1)] = it;
    }
    // A second loop, running upwards, because the column is addressed by t - 1 everywhere else:
    // tool 1 has to be added first, although the sprites above are made from the last to the
    // first.
    for (int t = 1; t <= kTools; ++t)
        m_column.add({.button = tool(t),
                      .sprite = tool(t),
                      .grip = {.rubsWithSprite = true, .buttonOffset = {0, kHeldAbove}}});
    // The particles are the tool's children, so they travel with it. They run without end and are
    // only shown or hidden, which is why the callbacks can switch them on many times without
    // starting them anew.
    auto dust = [&](int t, const DustRow& row) {
        eng::ParticleSystem* p = createRunningParticles(tool(t), row.plist, row.at, 1, 1, row.z);
        p->setDuration(eng::ParticleSystem::kDurationInfinity);
        p->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
        p->setVisible(false);
        return p;
    };
    m_spongeDust = dust(kSponge, kSpongeDust);
    m_scraperDust = dust(kScraper, kScraperDust);
    m_scraperDust->setStartColor(kScraperDustFrom);
    m_scraperDust->setEndColor(kScraperDustTo);
    m_sprayMist = dust(kSpray, kSprayMist);
}

void Slide_View::buildSlide() {
    const ViewScales s = ViewScales::current();
    for (int k = 1; k <= kParts; ++k) {
        const PartRow& row = kPartRows[static_cast<size_t>(k - 1)];
        eng::Sprite* p =
            createSprite(this, numberedName("SV_Slide_Part_%d.png", k), s.scaled(row.at), s.sx, s.sy, row.z);
        p->setAnchorPoint(row.anchor);
        m_parts[static_cast<size_t>(k - 1)] = p;
    }
    const auto dirts = createNumberedSprites(this, "SV_Slide_Dirt_%d.png", kDirtPlaces, s.sx, s.sy, kDirtZ);
    for (size_t i = 0; i < dirts.size(); ++i) m_dirts[i] = dirts[i];
    // Never shown: only its bounding box counts, as the spot where the scraper or the spray
    // touches. A larger kProbeScale makes both tools reach further.
    m_probe = createSprite(this, "dummy_dot.png", kParkedPosition, kProbeScale, kProbeScale, kProbeZ);
    m_probe->setVisible(false);
}

void Slide_View::buildRubbing() {
    m_stroke = SoundWindow(m_background, kStrokeSound);
    m_sponge = RubOut(kSpongeNumbers);
    m_sponge.add(dirt(1), part(1));
    m_sponge.setHandlers({.rubbed =
                              [this](int) {
                                  m_stroke.play();
                                  m_spongeDust->setVisible(true);
                              },
                          .vanished =
                              [this](int) {
                                  m_panel->Particle1(part(1)->getPosition(), kSpongeBurstAfter, false,
                                                     how_many_coin);
                              },
                          .finished = [this] { toolFinished(kSponge); }});
    m_scraper = RubOut(kScraperNumbers);
    m_spray = RubOut(kSprayNumbers);
    // Both families are members, so the reference that the vanished callback keeps stays valid
    // after this function returns. The callback gets the index within the family, not the dirt's
    // number: for the scraper, index 0 is dirt 2, for the spray it is dirt 4. Hence family.dirt(i)
    // there and not dirt(i).
    auto patches = [this](RubOut& family, int from, int to, int t) {
        for (int k = from; k <= to; ++k) family.add(dirt(k));
        family.setHandlers({.rubbed = [this, t](int) { particle(t)->setVisible(true); },
                            .vanished =
                                [this, &family](int i) {
                                    Sub_Hint_For_Tool();
                                    m_panel->Particle1(family.dirt(i)->getPosition(), 0, false,
                                                       how_many_coin);
                                },
                            .finished = [this, t] { toolFinished(t); }});
    };
    patches(m_scraper, 2, 3, kScraper);
    patches(m_spray, 4, 6, kSpray);
}

// The hammer has no particles and would get the spray's mist from the default case, so callers
// pass just the sponge, the scraper or the spray.
eng::ParticleSystem* Slide_View::particle(int t) const {
    switch (t) {
        case kSponge:
            return m_spongeDust;
        case kScraper:
            return m_scraperDust;
        default:
            return m_sprayMist;
    }
}

// --- touches ---------------------------------------------------------------------------------

bool Slide_View::onTouchBegan(Vec2 p) {
    m_touch = p;
    // p is in the layer's units, but the tools are children of the side panel and their boxes are
    // in its units. The way through world space takes in the layer's narrowed width and wherever
    // the panel has slid to.
    const Vec2 q = m_sidePanel->convertToNodeSpace(convertToWorldSpace(p));
    for (int t = 1; t <= kTools; ++t) {
        eng::Sprite* it = tool(t);
        // A tool with an action running is passed over. Among others this covers the wait that
        // Tool_End() starts, so a tool can't be caught on its way home.
        if (!it->getBoundingBox().containsPoint(q) || it->getNumberOfRunningActions() > 0) continue;
        // This stands before the lock, so a grey tool answers with its refusal even while picks
        // are locked.
        if (m_column.isFinished(t - 1)) {
            play("wrong_item.mp3");
            refusalShake(it);
            return true;
        }
        // Two locks together. Tool_Busy lasts from the pick to the lift, or for a hammer that has
        // struck, to fix(); the frame's wait lasts 1 s from the pick. After a quick tap of 0.3 s
        // the next tool can thus be taken only 0.7 s later.
        if (m_frame->getNumberOfRunningActions() > 0 || Tool_Busy) continue;
        m_column.take(t - 1, p);
        pick(t);
        return true;
    }
    return true;
}

void Slide_View::pick(int t) {
    play("tap.mp3");
    // Last_Tool outlives Held_Tool, which strike() clears while the hammer is still at work.
    // Tool_End() goes by Last_Tool to know what to send home.
    Held_Tool = Last_Tool = t;
    hideHints();
    Jelly_effect(tool(t), 0, 1);
    tool(t)->setLocalZOrder(Top_Z);
    Texture_Change(t);
    m_panel->Hide_Panal();
    stopLoop();
    m_frame->runAction(eng::DelayTime::create(kPickLock));
    Tool_Busy = true;
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    if (t == kSpray) {
        Loop_Sound_Id = audio->playEffect("cleaningSpray.mp3", true);
        m_sprayMist->setVisible(true);
    }
    if (t == kScraper) Loop_Sound_Id = audio->playEffect("Scratch Remove.mp3", true);
    Sub_Hint_For_Tool();
}

void Slide_View::onTouchMoved(Vec2 p) {
    m_touch = p;
    if (Held_Tool == 0) return;
    m_column.follow(p);
    Point_Rect_Create();
    switch (Held_Tool) {
        case kSponge:
            // The rubbed callback shows the dust, and a move that rubs nothing hides it again. The
            // scraper does the same, while the spray's mist stays on for the whole hold.
            if (m_sponge.rub(m_toolRect) == 0) m_spongeDust->setVisible(false);
            break;
        case kHammer:
            // One part a pick: the loop ends after a strike, and strike() clears Held_Tool, so
            // later moves of the same drag return at the top. The second loose part needs a new
            // pick.
            for (int k = kFirstLoosePart; k <= kParts; ++k)
                if (part(k)->getOpacity() == kLoose && part(k)->getBoundingBox().intersectsRect(m_toolRect)) {
                    strike(k);
                    break;
                }
            break;
        case kScraper:
            m_probe->setPosition(p + kScraperProbe);
            if (m_scraper.rub(m_probe->getBoundingBox()) == 0) m_scraperDust->setVisible(false);
            break;
        case kSpray:
            m_probe->setPosition(p + kSprayProbe);
            m_spray.rub(m_probe->getBoundingBox());
            break;
        default:
            break;
    }
}

void Slide_View::onTouchEnded(Vec2 p) {
    m_touch = p;
    endTouch();
}

// Runs for touches that hold nothing as well, so the steps before the check must do no harm then.
// The early return matters after a strike: Held_Tool is 0 but the hammer is still wobbling, and
// Tool_Busy has to stay set until fix(). Each call raises Top_Z, so the next tool picked is drawn
// above those used before.
void Slide_View::endTouch() {
    stopLoop();
    m_spongeDust->setVisible(false);
    m_panel->Show_Panal();
    ++Top_Z;
    if (Held_Tool == 0) return;
    Tool_End();
    Held_Tool = 0;
    Tool_Busy = false;
}

void Slide_View::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) guardedPanelBackKey(m_panel, this);
}

// --- the tools' work -------------------------------------------------------------------------------

void Slide_View::Point_Rect_Create() {
    // The tool's place is brought from the panel's units into the layer's, where the dirt and the
    // parts live. A tool at 400, 300 with a picture of 100 by 80 gives a rectangle from 325, 255
    // that is 100 wide and 115 tall. The size is the unscaled one, and the place is the tool's
    // anchor.
    eng::Sprite* it = tool(Held_Tool);
    const Vec2 at = convertToNodeSpace(m_sidePanel->convertToWorldSpace(it->getPosition()));
    const eng::Size size = it->getContentSize();
    m_toolRect = eng::Rect(at.x - size.width + kRectFrom.x, at.y - size.height + kRectFrom.y, size.width,
                           size.height + kRectTaller);
}

void Slide_View::Texture_Change(int t) {
    if (const char* held = kToolRows[static_cast<size_t>(t - 1)].held) tool(t)->setTexture(held);
}

// Called while a move is still being handled. endTouch() clears Held_Tool, so the rest of the drag
// does nothing and the finger's real lift stops at the early return there. The tool is marked
// before it goes home, so the end check already counts it.
void Slide_View::toolFinished(int t) {
    Tool_Busy = false;
    m_column.markFinished(t - 1);
    hideHints();
    appriciation();
    // The tool's work is done: the touch ends here, whatever the finger does next.
    endTouch();
}

void Slide_View::strike(int k) {
    const ViewScales s = ViewScales::current();
    runAction(eng::Repeat::create(eng::Sequence::create({eng::DelayTime::create(kStrokeWait),
                                                         SoundAction::create("Hammer 1.mp3", kStroke)}),
                                  2));
    m_panel->Show_Panal();
    const Vec2 at = kHammerAt[static_cast<size_t>(k - kFirstLoosePart)];
    // The spot is given in the layer's units, but the hammer lives in the side panel, which rests
    // i5Width to the left. Adding i5Width makes up for that.
    m_column.setAside({at.x * s.sx + static_cast<float>(i5Width), at.y * s.sy});
    m_panel->Particle1(part(k)->getPosition(), kHammerBurstAfter, false, how_many_coin);
    Sub_Hint_For_Tool();
    const auto wobble = eng::Sequence::create(
        {eng::RotateBy::create(kWobbleHalf, kWobble), eng::RotateBy::create(kWobbleHalf, -kWobble)});
    tool(kHammer)->runAction(eng::Sequence::create(
        {eng::Repeat::create(wobble, 2), eng::CallFunc::create([this, k] { fix(k); })}));
    // From here the finger has no hold on the hammer. Tool_Busy stays true, so no other tool can
    // be picked before fix(), and Last_Tool still means the hammer when Tool_End() runs.
    Held_Tool = 0;
}

void Slide_View::fix(int k) {
    part(k)->setOpacity(kFixed);
    part(k)->setTexture(numberedName("SV_Slide_Part_Move_%d.png", k));
    if (k == kParts) part(k)->runAction(eng::RotateTo::create(kPartFourTurnTime, kPartFourTurn));
    // The hammer is finished only when both loose parts are fixed, in either order. After the
    // first it goes home with its colour unchanged, ready for another pick.
    if (part(kFirstLoosePart)->getOpacity() == kFixed && part(kParts)->getOpacity() == kFixed) {
        appriciation();
        m_column.markFinished(kHammer - 1);
        hideHints();
    }
    Tool_Busy = false;
    Tool_End();
}

// Reached from a lift, from a finished rub or from fix(). In the last case Held_Tool is already 0,
// so nothing here may depend on it.
void Slide_View::Tool_End() {
    stopLoop();
    for (int t : {kSponge, kScraper, kSpray}) particle(t)->setVisible(false);
    m_panel->Show_Panal();
    eng::Sprite* it = tool(Last_Tool);
    const int i = Last_Tool - 1;
    // After a strike the hammer has been set aside, so the column is told again which tool it
    // holds before putDown() sends it home.
    if (m_column.inHand() != i) m_column.backInHand(i);
    m_column.putDown();
    it->setScale(ViewScales::current().sx, ViewScales::current().sy);
    it->setRotation(0);
    it->setTexture(numberedName("SV_Panel_Tool_%d.png", Last_Tool));
    // The wait equals the column's homeTime of 0.2 s, so the end check comes when the tool is back
    // in its place.
    it->runAction(eng::Sequence::create({eng::DelayTime::create(kHomeTime), eng::CallFunc::create([this] {
                                             hideHints();
                                             View_Complete();
                                         })}));
}

void Slide_View::Sub_Hint_For_Tool() {
    hideHints();
    switch (Held_Tool) {
        case kSponge: {
            const Vec2 at = part(1)->getPosition();
            m_hint->TowWayMove(at - Vec2(50, 0), at + Vec2(50, 0), 0, kHintDelay, kHintScale, -1);
            return;
        }
        // The first part still loose gets the arrow, part 3 before part 4, though the child may
        // strike them in either order.
        case kHammer:
            for (int k = kFirstLoosePart; k <= kParts; ++k)
                if (part(k)->getOpacity() == kLoose) {
                    m_hint->ArrowHint(part(k)->getPosition() + Vec2(0, kArrowAbove), 0, 0, kArrowScale, -1);
                    return;
                }
            return;
        case kScraper:
        case kSpray: {
            const RubOut& family = Held_Tool == kScraper ? m_scraper : m_spray;
            // firstShowing() gives a negative index when no patch is left. That has to be caught
            // before dirt(i) is asked for, as the last patch's vanished callback also comes
            // through here.
            const int i = family.firstShowing();
            if (i < 0) return;
            const Vec2 at = family.dirt(i)->getPosition();
            if (Held_Tool == kScraper)
                m_hint->TowWayMove(at - Vec2(25, 0), at + Vec2(25, 0), 0, kHintDelay, kHintScale, -1);
            else
                m_hint->TowWayMove(at - Vec2(0, 10), at + Vec2(0, 10), 0, kHintDelay, kSprayHintScale, -1);
            return;
        }
        default:
            return;
    }
}

// Asked after every trip home, but it passes just once: when all four tools are grey none can be
// picked again, so Tool_End() has no further call. The pop, at 0.3 s, comes shortly after the
// stars are due at 0.23 s.
void Slide_View::View_Complete() {
    if (!m_column.allFinished()) return;
    Particle_Use(this, "fallingstar.plist", kStarsAfter, windowCentre(), Top_Z, 2);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPopAfter), eng::CallFunc::create([this] { popOwnScene(); })}));
}

// The id is kept after the stop, so several calls in a row name the same sound. A new loop must be
// started only after this call, as pick() does: its id overwrites the old one, and a loop still
// playing could no longer be stopped.
void Slide_View::stopLoop() {
    eng::AudioEngine::getInstance()->stopEffect(Loop_Sound_Id);
}

void Slide_View::hideHints() {
    m_hint->HideHand();
    m_hint->HideArrow();
}
