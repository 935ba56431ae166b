/*
 * Runs a level menu from a table: it builds the counter, entries, burst and home button, answers
 * taps and opens the chosen scene. Subclasses add their scenery through hooks that init calls in a
 * fixed order. A touch goes from onTouchBegan either to pressHome or through tapEntries to
 * chooseEntry, which plays the entry's motion and ends in openChosen. The home button and the back
 * key meet in leaveForHome. Sprites in m_entries keep the index of their table row, and a way out
 * that fails switches input on again.
 */
#include "world/LevelMenu.h"

#include <string_view>

#include "core/GameState.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/BridgeClass.h"
#include "services/coin_panal.h"

namespace {

constexpr const char* kEntrySound = "tool_particle.mp3";
constexpr float kPressStep = 0.2f;    // each half of a button's or an entry's bounce
constexpr float kSceneChange = 1.0f;  // every way out of a menu takes 1 s
constexpr float kHomeHopWait = 1.0f;
constexpr float kHomeHopHeight = 5;
constexpr int kHomeHops = 2;
constexpr float kHomeHopTime = 1.0f;

bool endsWith(const char* text, const char* tail) {
    // The length check must come first: with a shorter text the subtraction would wrap round and
    // substr would throw.
    std::string_view t(text), e(tail);
    return t.size() >= e.size() && t.substr(t.size() - e.size()) == e;
}

}  // namespace

LevelMenu::~LevelMenu() {
    // The counter's global is this menu's only while the menu lives.
    if (m_table.counterGlobal && *m_table.counterGlobal == m_counter) *m_table.counterGlobal = nullptr;
}

bool LevelMenu::init() {
    if (!SceneLayer::init()) return false;
    m_scales = ViewScales::current();

    auto counter = coin_panal::create();
    addChild(counter, 100);
    m_counter = counter.get();
    if (m_table.counterGlobal) *m_table.counterGlobal = m_counter;
    m_counter->coinHolder()->setPosition(m_table.coinBadge);
    m_counter->barBackground()->setPosition(m_table.coinBar);

    resetAreaState();
    m_content = makeContentLayer();
    // Sized before buildScenery because addEntries writes by index and stops at this size. Slots a
    // subclass doesn't fill stay null and are skipped by taps.
    m_entries.assign(m_table.entries.size(), nullptr);
    buildScenery(m_content);
    buildParticle(m_content);
    buildHome();
    // Runs after the home button exists, so a subclass may move or change it here.
    finishSetUp();

    scheduleKeyBackOn();
    shrinkAboveBanner();
    listenToTouches();
    if (m_table.inputOffFirstSecond) pauseTouchesFor(1);
    // Works only if buildScenery has named a busy mark; without one there is nothing to carry the
    // delay and taps count at once.
    if (m_table.startBusy > 0) markBusy(m_table.startBusy);
    return true;
}

// --- building ----------------------------------------------------------------------------------

eng::Vec2 LevelMenu::scaledScale(const Scale& scale) const {
    // Window stretches each axis on its own: a factor of 0.5 with sx 1.2 and sy 0.8 gives 0.6 by
    // 0.4. Mean uses one value for both axes and so keeps the picture's proportions.
    switch (scale.by) {
        case ScaleBy::Window:
            return {scale.factor * m_scales.sx, scale.factor * m_scales.sy};
        case ScaleBy::Mean:
            return {scale.factor * m_scales.mean, scale.factor * m_scales.mean};
        case ScaleBy::Unscaled:
            break;
    }
    return {scale.factor, scale.factor};
}

eng::Vec2 LevelMenu::placeOf(const Picture& picture) const {
    return picture.scaledPosition ? m_scales.scaled(picture.position) : picture.position;
}

eng::Ptr<eng::ActionInterval> LevelMenu::eased(eng::Ptr<eng::ActionInterval> action, Ease ease) {
    switch (ease) {
        case Ease::Linear:
            break;
        case Ease::BackOut:
            return eng::EaseBackOut::create(action);
        case Ease::BackInOut:
            return eng::EaseBackInOut::create(action);
        case Ease::BounceInOut:
            return eng::EaseBounceInOut::create(action);
    }
    return action;
}

eng::Sprite* LevelMenu::addPicture(eng::Node* parent, const Picture& picture) {
    auto sprite = eng::Sprite::create(picture.file);
    const eng::Vec2 scale = scaledScale(picture.scale);
    sprite->setScale(scale.x, scale.y);
    sprite->setAnchorPoint(picture.anchor);
    sprite->setPosition(placeOf(picture));
    parent->addChild(sprite, picture.z);
    // Must stay last: arrive takes the scale and position set above as the goal of the motion.
    arrive(sprite.get(), picture);
    return sprite.get();
}

std::vector<eng::Sprite*> LevelMenu::addPictures(eng::Node* parent, std::span<const Picture> pictures) {
    std::vector<eng::Sprite*> sprites;
    sprites.reserve(pictures.size());
    for (const Picture& picture : pictures) sprites.push_back(addPicture(parent, picture));
    return sprites;
}

void LevelMenu::arrive(eng::Sprite* sprite, const Picture& picture) {
    const Arrival& a = picture.arrival;
    switch (a.kind) {
        case Arrival::Kind::Stay:
            break;
        case Arrival::Kind::Grow: {
            // The final scale is read before it is set to 0; read afterwards, the sprite would
            // grow from nothing to nothing.
            const float sx = sprite->getScaleX();
            const float sy = sprite->getScaleY();
            sprite->setScale(0);
            sprite->runAction(eng::Sequence::create(
                {eng::DelayTime::create(a.delay), eased(eng::ScaleTo::create(a.duration, sx, sy), a.ease)}));
            break;
        }
        case Arrival::Kind::Slide: {
            const eng::Vec2 place = sprite->getPosition();
            // The start point follows the same scaling choice as the goal, so both ends of the
            // slide lie in one coordinate system.
            sprite->setPosition(picture.scaledPosition ? m_scales.scaled(a.from) : a.from);
            sprite->runAction(eng::Sequence::create(
                {eng::DelayTime::create(a.delay), eased(eng::MoveTo::create(a.duration, place), a.ease)}));
            break;
        }
    }
}

void LevelMenu::addEntries(eng::Node* parent, size_t first, size_t count) {
    // Entries can be added in portions, so a subclass may put other pictures between them. A range
    // reaching past the table is cut off at its end.
    for (size_t i = first; i < first + count && i < m_entries.size(); ++i)
        m_entries[i] = addPicture(parent, m_table.entries[i].picture);
}

eng::Sprite* LevelMenu::entrySprite(size_t index) const {
    return index < m_entries.size() ? m_entries[index] : nullptr;
}

eng::Sprite* LevelMenu::addOverlay(eng::Sprite* host, const char* file, eng::Vec2 offset, float scale) {
    const eng::Size size = host->getContentSize();
    auto overlay = eng::Sprite::create(file);
    // Counted in the host's unscaled content size: on a 100 by 60 host an offset of (5, 0) gives
    // (55, 30). The overlay then takes on the host's scale and motion.
    overlay->setPosition(eng::Vec2(size.width / 2, size.height / 2) + offset);
    overlay->setScale(scale);
    host->addChild(overlay);
    return overlay.get();
}

void LevelMenu::buildParticle(eng::Node* content) {
    const Picture& p = m_table.particle;
    // Only a particle file builds a burst; with another name m_particle isn't set here, which is
    // why chooseEntry tests it.
    if (!endsWith(p.file, ".plist")) return;
    auto particle = eng::ParticleSystem::create(p.file);
    const eng::Vec2 scale = scaledScale(p.scale);
    particle->setScale(scale.x, scale.y);
    particle->setPosition(placeOf(p));
    // Keeps the burst silent until chooseEntry moves it to the tapped entry and restarts it.
    particle->stopSystem();
    content->addChild(particle, p.z);
    m_particle = particle.get();
}

void LevelMenu::buildHome() {
    // A child of the menu itself, not of the content layer, so its box can be tested against the
    // touch point without conversion.
    m_home = addPicture(this, m_table.home);
    if (!m_table.homeHops) return;
    m_home->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(kHomeHopWait),
                               eng::JumpBy::create(kHomeHopTime, {0, 0}, kHomeHopHeight, kHomeHops)})));
}

void LevelMenu::listenToTouches() {
    TouchHandlers handlers;
    handlers.began = [this](eng::Vec2 p) { return onTouchBegan(p); };
    // The other phases only note the finger; every answer is given when it lands.
    handlers.moved = [](eng::Vec2) {};
    handlers.ended = [](eng::Vec2) {};
    setTouchHandlers(std::move(handlers));
}

// --- taps --------------------------------------------------------------------------------------

void LevelMenu::markBusy(float seconds) {
    // The delay does nothing but count as a running action. Overlapping calls don't add up: the
    // menu is busy until the longest has run out.
    if (m_busyMark) m_busyMark->runAction(eng::DelayTime::create(seconds));
}

bool LevelMenu::isBusy() const {
    // Any action on the mark counts, not just the delays from markBusy, so the mark must be a node
    // without motions of its own.
    return m_busyMark && m_busyMark->getNumberOfRunningActions() > 0;
}

bool LevelMenu::homeContains(eng::Vec2 point) const {
    return m_home->getBoundingBox().containsPoint(point);
}

bool LevelMenu::onTouchBegan(eng::Vec2 point) {
    if (isBusy()) return true;
    const eng::Vec2 world = convertToWorldSpace(point);
    // With Alone a touch on the home button never reaches the entries. In the other two modes both
    // tests are made, so where an icon and the button overlap both answer, and the mode decides
    // which goes first.
    switch (m_table.homeTest) {
        case HomeTest::Alone:
            if (homeContains(point))
                pressHome();
            else
                tapEntries(world);
            break;
        case HomeTest::BeforeEntries:
            if (homeContains(point)) pressHome();
            tapEntries(world);
            break;
        case HomeTest::AfterEntries:
            tapEntries(world);
            if (homeContains(point)) pressHome();
            break;
    }
    return true;
}

void LevelMenu::pressHome() {
    Tap_Sound();
    if (m_table.homeSwitchesInputOff) Touch_Disable();
    if (m_table.homeBusy > 0) markBusy(m_table.homeBusy);
    const eng::Vec2 to = scaledScale({m_table.homePressTo});
    const eng::Vec2 back = scaledScale({m_table.homePressBack});
    // Two steps of 0.2 s, so the way home starts 0.4 s after the press.
    m_home->runAction(eng::Sequence::create({eng::ScaleTo::create(kPressStep, to.x, to.y),
                                             eng::ScaleTo::create(kPressStep, back.x, back.y),
                                             eng::CallFunc::create([this] { Replace_Home(); })}));
}

void LevelMenu::tapEntries(eng::Vec2 worldPoint) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        eng::Sprite* sprite = m_entries[i];
        if (!sprite) continue;
        // A bounding box is given in the parent's coordinates, and entries may have different
        // parents, so the point is converted for each one.
        const eng::Vec2 p = sprite->getParent()->convertToNodeSpace(worldPoint);
        if (!sprite->getBoundingBox().containsPoint(p)) continue;
        // Refuses an entry that is still arriving or already bouncing. The search goes on, so
        // another entry under the same point may still take the tap; otherwise the first match in
        // table order wins.
        if (sprite->getNumberOfRunningActions() > 0) continue;
        // The opacity doubles as a memory: chooseEntry lowers it to 250, hardly visible, and any
        // value but 255 means the entry has had its tap.
        if (m_table.entryAnswersOnce && sprite->getOpacity() != 255) continue;
        chooseEntry(i);
        return;
    }
}

eng::Ptr<eng::FiniteTimeAction> LevelMenu::pressMotion(eng::Sprite* /*entry*/) {
    const eng::Vec2 to = scaledScale(m_table.bounceTo);
    const eng::Vec2 back = scaledScale(m_table.bounceBack);
    return eng::Sequence::create(
        {eng::ScaleTo::create(kPressStep, to.x, to.y), eng::ScaleTo::create(kPressStep, back.x, back.y)});
}

void LevelMenu::chooseEntry(size_t index) {
    eng::Sprite* sprite = m_entries[index];
    const Entry& entry = m_table.entries[index];
    if (m_table.entryAnswersOnce) sprite->setOpacity(250);
    if (m_table.entrySwitchesInputOff) Touch_Disable();
    if (m_table.entryTapSound) Tap_Sound();
    m_chosen = entry.number;
    // Written before the motion starts, because openChosen reads it back once the motion is over.
    if (m_table.chosenGlobal) *m_table.chosenGlobal = entry.number;
    if (m_table.entryBusy > 0) markBusy(m_table.entryBusy);
    eng::AudioEngine::getInstance()->playEffect(kEntrySound);
    if (m_particle) {
        m_particle->setPosition(sprite->getPosition());
        m_particle->resetSystem();
    }

    eng::Ptr<eng::FiniteTimeAction> motion = pressMotion(sprite);
    // An override of pressMotion may return null to say that no motion is wanted; the level then
    // opens at once.
    if (!motion) {
        openChosen();
        return;
    }
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps = {motion,
                                                          eng::CallFunc::create([this] { openChosen(); })};
    // Comes after the opening call on purpose: the entry keeps a running action for this time, so
    // tapEntries goes on refusing it while the scene changes.
    if (m_table.waitAfterOpening > 0) steps.push_back(eng::DelayTime::create(m_table.waitAfterOpening));
    sprite->runAction(eng::Sequence::create(steps));
}

// --- ways on -----------------------------------------------------------------------------------

void LevelMenu::openChosen() {
    if (m_table.leavesWorldLevel) {
        // A provisional value: once a row is found, its own howOpen replaces it, but a choice
        // without a row leaves it at 1.
        how_open = 1;
        isLevelScreen = false;
        isMainScreen = false;
    }
    // The global wins where the menu keeps one: it is what the menu's own routine reads.
    const int chosen = m_table.chosenGlobal ? *m_table.chosenGlobal : m_chosen;
    const Entry* entry = nullptr;
    for (const Entry& e : m_table.entries)
        if (e.number == chosen) {
            entry = &e;
            break;
        }
    // A choice that opens nothing must not leave the child with a menu that no longer listens.
    if (!entry) {
        Touch_Enable();
        return;
    }
    if (m_table.leavesWorldLevel) how_open = entry->howOpen;
    eng::Ptr<eng::Scene> scene = createLinked(entry->opens);
    if (!scene) {
        Touch_Enable();
        return;
    }
    // Asked for only when the new scene exists, so a choice that fails doesn't bring up an
    // advertisement.
    if (m_table.interstitial) BridgeClass::admobFullAd();
    replaceRunningScene(scene, m_table.change, kSceneChange);
}

bool LevelMenu::leaveForHome() {
    if (m_table.homeClearsMainScreen) isMainScreen = false;
    if (m_table.homeSetsLevelScreen) isLevelScreen = true;
    // The flags above are written first, so they are already in place while the home scene is
    // being made. They keep their new values even if leaving fails.
    const bool left = leaveFor(m_table.homeLeadsTo, {.fade = kSceneChange});
    if (m_table.homeLogLine) eng::log(m_table.homeLogLine);
    if (!left) Touch_Enable();
    return left;
}

void LevelMenu::Replace_Home() {
    (void)leaveForHome();
}

void LevelMenu::onKeyReleased(eng::KeyCode code, eng::Event* /*event*/) {
    if (code != eng::KeyCode::KEY_BACK) return;
    if (m_table.homeSwitchesInputOff) Touch_Disable();
    // Stops a second press from starting another change during the 1 s transition. The key is
    // given back only if leaving failed.
    setKeypadEnabled(false);
    if (!leaveForHome()) KeyBackOn();
}

void LevelMenu::menuCloseCallback() {
    eng::Director::getInstance()->end();
}
