/*
 * Builds the choice page, keeps two figures moving on it and turns a tap into a saved choice.
 * init() makes the page first, since the buttons, figures and ticks hang on it, and starts the
 * idle moves last. The boy's moves form a chain in which each one starts the next, while the
 * girl's come from a repeating timer. A tap that hits a character goes through chooseCharacter(),
 * which saves the flag that RedirectScene() reads a second later before it leaves.
 */
#include "app/Character_Selection.h"

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/base/Random.h"
#include "eng/base/SettingsStore.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/scene/TransitionScene.h"
#include "services/Effects.h"
#include "services/ViewScales.h"

namespace {

// The values kept in select_character. Icons and ticks are indexed from 0, so code that reaches
// them subtracts 1: kGirl is icon 1 and tick 1.
enum Character { kBoy = 1, kGirl = 2 };

// Both arrows stand far off screen: this scene has one page.
constexpr eng::Vec2 kArrowsPlace{97312, 80988};

// `skeleton` is the base name of both the .json and the .atlas file; `place` is in unscaled units
// and goes through ViewScales when the figure is added.
struct Figure {
    const char* skeleton;
    eng::Vec2 place;
};
constexpr Figure kBoyFigure{"Ms_Boy", {133, 0}};
constexpr Figure kGirlFigure{"Foorball_Girl", {759, -90}};
constexpr float kFigureScale = 0.8f;
// Backdrops and figures share this z order, so addCharacters() adds the backdrops first.
constexpr int kZBehindPage = 0;

constexpr const char* kBackdrop = "Character_LevelSelectM2.png";
constexpr eng::Vec2 kGirlBackdropPlace{764, 380};
constexpr eng::Vec2 kBoyBackdropPlace{257, 375};

constexpr const char* kTick = "Castle_Shadow_Right_sign.png";
constexpr eng::Vec2 kTickPlace{277, 55};  // in the icon's own space
constexpr int kZTick = 5;
constexpr float kTickSpin = 0.5f;

// The boy's moves, drawn by index. The wait after a move is the duration of the skeleton's
// animation at the same index, so his file keeps these first and in this order.
constexpr std::array kBoyMoves = {"Happy_EB", "Down",  "Full_Happy", "Happy", "Idle", "Idle_EB",
                                  "Left",     "Right", "Tap_4",      "Tap_2", "Up"};
static_assert(kBoyMoves.size() == 11);

// A one-shot move and the pose that is queued right behind it.
struct GirlMove {
    const char* move;
    const char* then;  // looping
};
constexpr std::array kGirlMoves = {
    GirlMove{"Down", "Idle"},
    GirlMove{"Left", "Idle_EB"},
    GirlMove{"Tap_5_Dance", "Idle"},
    GirlMove{"Happy", "Idle_EB"},
    GirlMove{"Left_Cross_Down", "Idle"},
    GirlMove{"Left_Cross_Up", "Idle_EB"},
    GirlMove{"Right_Cross_Up", "Idle"},
    GirlMove{"Full_Happy", "Idle"},
    GirlMove{"Tap_2_Hi", "Idle"},
};
static_assert(kGirlMoves.size() == 9);
constexpr int kGirlIntervalMin = 3;
constexpr int kGirlIntervalMax = 4;
constexpr const char* kGirlScheduleKey = "idle_animation_girl";

constexpr float kFirstBoyMove = 1.0f;
constexpr float kRedirectDelay = 1.0f;
constexpr float kWorldChoiceFade = 1.0f;
constexpr float kWideScreenScaleX = 0.8f;

// The page holds the figure once it is added, so the raw pointer returned stays usable after the
// local one is gone.
eng::SkeletonAnimation* addFigure(eng::Node* page, const Figure& f) {
    const ViewScales s = ViewScales::current();
    const std::string name = f.skeleton;
    auto figure = eng::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", 1.0f);
    figure->setPosition(s.scaled(f.place));
    figure->setScale(kFigureScale);
    page->addChild(figure, kZBehindPage);
    return figure.get();
}

}  // namespace

eng::Ptr<eng::Scene> Character_Selection::createScene() {
    return sceneWith(new Character_Selection());
}

// The order matters: buildPage() assigns m_page, which addButtons() then uses, and startIdles()
// needs the figures and ticks to exist.
bool Character_Selection::init() {
    if (!SceneLayer::init()) return false;
    clearDressup();
    buildPage();
    m_page.addButtons(this, kArrowsPlace, kArrowsPlace);
    if (isIphon5) setScaleX(kWideScreenScaleX);
    scheduleKeyBackOn(2.0f);
    setAnchorPoint({0.5f, 1});
    listenForTouches([this](eng::Vec2 p) { return onTouchBegan(p); });
    startIdles();
    return true;
}

// Clears entries 1 to 10 of both global arrays; entry 0 is left as it is.
void Character_Selection::clearDressup() {
    for (int category = 1; category <= 10; ++category) {
        Dressup_Maintain[category] = 0;
        Even_Odd[category] = 0;
    }
}

void Character_Selection::buildPage() {
    m_page = ChoicePage::build(this, "Character_LevelSelect_Round%d.png");
    addCharacters();
    addTicks();
}

void Character_Selection::addCharacters() {
    const ViewScales s = ViewScales::current();
    m_backdrops[0] =
        createSprite(m_page.page, kBackdrop, s.scaled(kGirlBackdropPlace), s.sx, s.sy, kZBehindPage);
    m_backdrops[1] =
        createSprite(m_page.page, kBackdrop, s.scaled(kBoyBackdropPlace), s.sx, s.sy, kZBehindPage);
    m_boy = addFigure(m_page.page, kBoyFigure);
    m_girl = addFigure(m_page.page, kGirlFigure);
}

// Each tick is a child of its icon and starts at scale 0, which hides it until startIdles() or
// chooseCharacter() scales it up.
void Character_Selection::addTicks() {
    for (int i = 0; i < ChoicePage::kChoices; ++i) {
        m_ticks[i] = createSprite(m_page.icons[i], kTick, kTickPlace, 1, 1, kZTick);
        m_ticks[i]->setScale(0);
    }
}

void Character_Selection::startIdles() {
    // Her first move is queued at once instead of waiting for the timer set up below.
    idle_animation_girl();
    // Only a choice made in this run is shown: the saved key says a choice was made, not which.
    if (select_character == kBoy || select_character == kGirl) m_ticks[select_character - 1]->setScale(1);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kFirstBoyMove), eng::CallFunc::create([this] { idle_animation(m_boy); })}));
    // Drawn once per scene, so she keeps the same rhythm of either 3 or 4 seconds for as long as
    // the scene lives.
    const int interval = eng::Random::uniformInt(kGirlIntervalMin, kGirlIntervalMax);
    schedule([this](float) { idle_animation_girl(); }, static_cast<float>(interval), kGirlScheduleKey);
}

// Queues one move and waits for its duration before calling itself again, so moves don't pile up
// on track 0. A draw of 4, for example, queues "Idle" and waits for the length of the skeleton's
// animation 4. The wait runs as an action of this layer; a null boy ends the chain.
void Character_Selection::idle_animation(eng::SkeletonAnimation* boy) {
    if (!boy) return;
    const int b = eng::Random::uniformInt(0, static_cast<int>(kBoyMoves.size()) - 1);
    boy->addAnimation(0, kBoyMoves[b], false, 0);
    runAction(eng::Sequence::create({eng::DelayTime::create(boy->getAnimationDuration(b)),
                                     eng::CallFunc::create([this, boy] { idle_animation(boy); })}));
}

// The draw runs from 1 to 9 and the table from 0: a draw of 3 takes entry 2, "Tap_5_Dance",
// followed by "Idle". The looping pose fills the time until the next call queues another move.
void Character_Selection::idle_animation_girl() {
    const int draw = eng::Random::uniformInt(1, static_cast<int>(kGirlMoves.size()));
    const GirlMove& m = kGirlMoves[draw - 1];
    m_girl->addAnimation(0, m.move, false, 0);
    m_girl->addAnimation(0, m.then, true, 0);
}

bool Character_Selection::onTouchBegan(eng::Vec2 point) {
    // The home button is tested with the untouched point and only while none of its actions run,
    // so a second tap during its animation does nothing.
    if (m_page.home->getBoundingBox().containsPoint(point) && m_page.home->getNumberOfRunningActions() == 0)
        m_page.pressHome();
    // Past this point a tap counts only while the page is idle. The icons are tested in the page's
    // own coordinates, hence the conversion.
    if (!m_page.isIdle()) return true;
    const eng::Vec2 pagePoint = m_page.toPage(this, point);
    if (m_page.choiceAt(0, pagePoint))
        chooseCharacter(kBoy);
    else if (m_page.choiceAt(1, pagePoint))
        chooseCharacter(kGirl);
    return true;
}

// Expects kBoy or kGirl, as the value less 1 indexes the icons and ticks.
void Character_Selection::chooseCharacter(int character) {
    m_page.celebrate(character - 1);
    select_character = character;
    ischaracter_selected = true;
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setBoolForKey(kKeyCharacterSelected, true);
    // Flushed now, before the delayed scene change that depends on the flag.
    store->flush();
    // Hides both ticks first, so a choice shown from earlier in this run doesn't stay beside the
    // new one.
    for (eng::Sprite* tick : m_ticks) tick->setScale(0);
    const ViewScales s = ViewScales::current();
    // Spin and growth run together for 0.5 s, which ends well within the 1 s before the redirect.
    m_ticks[character - 1]->runAction(
        eng::Spawn::create({eng::RotateBy::create(kTickSpin, 360),
                            eng::EaseBackOut::create(eng::ScaleTo::create(kTickSpin, s.sx, s.sy))}));
    after(kRedirectDelay, [this] { RedirectScene(); });
}

void Character_Selection::RedirectScene() {
    // Without the saved flag the scene stays; chooseCharacter() sets it before it schedules this
    // call.
    if (!eng::SettingsStore::getInstance()->getBoolForKey(kKeyCharacterSelected)) return;
    // Leaves for good: pushed over the main menu, the choice must not leave the menu below the world
    // choice for ever, so the stack goes with the change.
    leaveFor(Place::WorldChoice, {kWorldChoiceFade});
}

void Character_Selection::ParticleCall(eng::Vec2 at) {
    m_page.ParticleCall(at);
}

void Character_Selection::menuCloseCallback() {
    eng::Director::getInstance()->end();
}

void Character_Selection::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) ChoicePage::backToMainMenu(this);
}
