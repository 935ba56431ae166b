/*
 * Runs a sliding panel whose thumbs are the tools. take() picks a thumb, move() rubs its dirt or
 * tests its target, and release() sends it home, while the tool column keeps which thumb is in
 * hand, finished or on the page shown. An index means the same tool in the column and in
 * m_entries, so both are filled together. The end of a tool comes back through callbacks that mark
 * it finished and run the scene's `ended` steps.
 */
#include "services/mechanics/PanelTools.h"

#include <array>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/SceneLayer.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

namespace {

constexpr uint8_t kPageShown = 150;  // the button of the page shown

void play(const char* clip) {
    if (clip) eng::AudioEngine::getInstance()->playEffect(clip);
}

}  // namespace

void PanelTools::setUp(SceneLayer* owner, setting_panel* panel, Hand_Indication* hints,
                       const Numbers& numbers, Handlers handlers) {
    m_owner = owner;
    m_panel = panel;
    m_hints = hints;
    m_numbers = numbers;
    m_handlers = std::move(handlers);
    // The column is replaced by a new one built from the numbers, so the panel layer, the probe
    // and the tools have to be given after this.
    m_column =
        ToolColumn({.dimmed = numbers.used, .offsetsScaled = false, .probePicture = numbers.probePicture});
}

void PanelTools::setPanelLayer(eng::Node* layer) {
    m_column.setPanel(layer, m_numbers.panel);
}

void PanelTools::makeProbe(eng::Node* parent, int z) {
    m_column.makeProbe(parent, m_numbers.probeScale, m_numbers.probeScale, z);
}

// Gives null for any index out of range, so callers can pass on the column's -1 for no tool
// without testing it first.
PanelTools::Entry* PanelTools::entry(int i) const {
    return i >= 0 && i < static_cast<int>(m_entries.size()) ? m_entries[static_cast<size_t>(i)].get()
                                                            : nullptr;
}

eng::Sprite* PanelTools::thumb(int i) const {
    Entry* e = entry(i);
    return e ? e->thumb : nullptr;
}

// Null for a carried tool, which has no dirt. The entry lives on the heap, so the pointer stays
// good when more tools are added.
const RubOut* PanelTools::family(int i) const {
    Entry* e = entry(i);
    return e && !e->carries ? &e->family : nullptr;
}

bool PanelTools::allFinished() const {
    for (int i = 0; i < size(); ++i)
        if (!isFinished(i)) return false;
    // A panel without tools does not count as finished.
    return size() > 0;
}

// The thumb is both what is touched and what is dragged. Each caller stores its entry just before
// this, which keeps the column's indexes in step with m_entries.
void PanelTools::addThumb(eng::Sprite* thumb, eng::Vec2 probeOffset) {
    ToolColumn::Tool t;
    t.button = thumb;
    t.sprite = thumb;
    t.grip.probeOffset = probeOffset;
    m_column.add(t);
}

void PanelTools::addRubbing(const Tool& tool, eng::Sprite* thumb, eng::Node* sparks, eng::Node* clipOwner,
                            std::span<eng::Sprite* const> dirt) {
    if (!m_owner || !m_panel || !m_hints || !thumb || !clipOwner) {
        eng::logf("%s:%d: a panel tool without its scene, thumb or clip owner", __FILE__, __LINE__);
        return;
    }
    // Taken before the entry is stored, so it is the place the new tool will have.
    const int index = static_cast<int>(m_entries.size());
    auto e = std::make_unique<Entry>();
    e->tool = tool;
    e->thumb = thumb;
    e->sparks = sparks;
    e->family =
        RubOut({.step = m_numbers.step, .threshold = 0, .firstOnly = true, .hitFromCentre = tool.hitArea});
    for (eng::Sprite* d : dirt) e->family.add(d);
    e->clip = std::make_unique<SoundWindow>(clipOwner, tool.clip);
    // The handlers keep this plain pointer. It survives growth of m_entries because the list moves
    // the owning pointers, not the entries.
    Entry* self = e.get();
    RubOut::Handlers handlers;
    handlers.rubbed = [this, self](int) {
        if (self->tool.sparks == Sparks::WhileRubbing && self->sparks) self->sparks->setVisible(true);
        self->clip->play();
        // Remembered so that release() can stop the clip without knowing which tool played it.
        m_lastClip = self->clip.get();
    };
    handlers.vanished = [this, self](int d) {
        if (self->tool.praises) m_owner->appriciation();
        indicate();
        m_panel->Particle1(self->family.dirt(d)->getPosition(), 0, false, how_many_coin);
    };
    // The tool is marked finished before the touch-end steps run, since those steps put the thumb
    // down and should find it already used.
    handlers.finished = [this, index] {
        m_column.markFinished(index);
        if (m_handlers.ended) m_handlers.ended();
    };
    e->family.setHandlers(std::move(handlers));
    m_entries.push_back(std::move(e));
    addThumb(thumb, tool.probeOffset);
}

void PanelTools::addCarry(const Carry& carry, eng::Sprite* thumb, eng::Node* target) {
    if (!m_owner || !m_panel || !m_hints || !thumb || !target || !carry.closeUp) {
        eng::logf("%s:%d: a carried tool without its scene, thumb, target or close-up", __FILE__, __LINE__);
        return;
    }
    auto e = std::make_unique<Entry>();
    e->carries = true;
    e->carry = carry;
    e->thumb = thumb;
    e->target = target;
    m_entries.push_back(std::move(e));
    addThumb(thumb, carry.probeOffset);
}

// The thumb takes the system as its child, so the returned pointer is only good while the thumb
// keeps it. Null comes back without a thumb or a file.
eng::ParticleSystem* PanelTools::addParticles(eng::Node* thumb, const Particles& particles) {
    if (!thumb || !particles.file) return nullptr;
    auto system = eng::ParticleSystem::create(particles.file);
    system->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
    system->setPosition(particles.at);
    if (particles.total > 0) system->setTotalParticles(particles.total);
    system->setVisible(false);
    thumb->addChild(system, particles.z);
    return system.get();
}

// A button's place in the list is its page number.
void PanelTools::setPages(int toolsPerPage, std::span<eng::Node* const> pageButtons) {
    m_column.setPages(toolsPerPage);
    for (size_t page = 0; page < pageButtons.size(); ++page)
        m_column.addPageButton(pageButtons[page], static_cast<int>(page));
}

std::vector<eng::Sprite*> PanelTools::buildPagedPanel(eng::Node* owner, int z, const PagedPanel& panel) {
    std::vector<eng::Sprite*> thumbs;
    if (!owner) return thumbs;
    ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    layer->setPosition(m_numbers.panel.out);
    owner->addChild(layer, z);
    // The shift is added after the scaling, so it is not scaled itself.
    auto inColumn = [&](eng::Vec2 p) { return s.scaled(p) + eng::Vec2(static_cast<float>(i5Width), 0); };
    createSprite(layer.get(), panel.backPicture, inColumn(panel.back), 1, 1, 0);
    eng::Sprite* down = createSprite(layer.get(), panel.buttonPicture, inColumn(panel.downButton), 1, 1, 0);
    down->setFlippedY(true);
    eng::Sprite* up = createSprite(layer.get(), panel.buttonPicture, inColumn(panel.upButton), 1, 1, 0);
    up->setOpacity(kPageShown);  // page 0 shows first
    // Pictures count from 1 and the list from 0: the first thumb shows BDV_Panel_Thumb_1.png with
    // the default name.
    for (size_t i = 0; i < panel.thumbs.size(); ++i)
        thumbs.push_back(createSprite(layer.get(),
                                      numberedName(m_numbers.restPicture, static_cast<int>(i + 1)),
                                      inColumn(panel.thumbs[i]), 1, 1, 0));
    setPanelLayer(layer.get());
    // The up button stands first because it shows page 0.
    const std::array<eng::Node*, 2> pageButtons = {up, down};
    setPages(panel.toolsPerPage, pageButtons);
    return thumbs;
}

// --- touches ---------------------------------------------------------------------------------

PanelTools::Took PanelTools::take(eng::Vec2 p, int z) {
    const int i = m_column.toolUnder(p);
    Entry* e = entry(i);
    if (!e) return Took::Nothing;
    // A tool that isn't ready stays on the panel and only shakes, and nothing is in hand
    // afterwards.
    if (!m_column.isReady(i)) {
        refuse(e->thumb);
        return Took::Refused;
    }
    play(m_numbers.takeSound);
    Jelly_effect(e->thumb, 0, 1);
    showPicture(i, true);
    m_hints->HideHand();
    e->thumb->setLocalZOrder(z);
    // The column must hold the tool before indicate() runs, because the hint is chosen from the
    // tool in hand.
    m_column.take(i, p);
    indicate();
    m_panel->Hide_Panal();
    // Particles and rocking belong to rubbing tools only.
    if (e->carries) return Took::Taken;
    if (e->tool.sparks == Sparks::WhileHeld && e->sparks) e->sparks->setVisible(true);
    if (e->tool.wiggles) {
        const float d = m_numbers.wiggle, t = m_numbers.wiggleTime;
        // The first turn goes from rest to one side, and each later one swings the full arc: with
        // the default 3 degrees, from 3 to -3 and back, 0.2 seconds each way.
        e->thumb->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::RotateTo::create(t, d), eng::RotateTo::create(t, -d)})));
    }
    return Took::Taken;
}

void PanelTools::move(eng::Vec2 p) {
    const int i = m_column.inHand();
    Entry* e = entry(i);
    if (!e) return;
    m_column.follow(p);
    if (e->carries) {
        carryStep(i);
        return;
    }
    // Cleaning the last dirt runs the finished handler, and with it the scene's touch-end steps,
    // so the tool may already be put down when this returns.
    const int rubbed = e->family.rub(m_column.tip());
    // The rubbed handler shows these particles; a move that meets no dirt hides them again.
    if (rubbed == 0 && e->tool.sparks == Sparks::WhileRubbing && e->sparks) e->sparks->setVisible(false);
}

void PanelTools::release() {
    // The clip and the particles stop even when no thumb is in hand, so release() can be called at
    // the end of any touch.
    if (m_lastClip) m_lastClip->stop();
    for (const auto& e : m_entries)
        if (e->sparks) e->sparks->setVisible(false);
    // The index is read before the thumb is put down, as the picture must still be changed back
    // afterwards.
    const int i = m_column.inHand();
    if (i < 0) return;
    m_hints->HideHand();
    m_column.putDown();
    showPicture(i, false);
}

void PanelTools::refuse(eng::Node* thumb) const {
    play(m_numbers.refusal);
    refusalShake(thumb, m_numbers.refusalTurn, m_numbers.refusalTime);
}

// --- the carried tool ------------------------------------------------------------------------

void PanelTools::carryStep(int i) {
    Entry* e = entry(i);
    // Opacity serves as the target's state: at 255 it still waits for the tool, and any other
    // value makes this step return.
    if (e->target->getOpacity() != 255) return;
    if (!m_column.tip().intersectsRect(areaFromCentre(e->target, e->carry.hitArea))) return;
    play(e->carry.sound);
    // One step below full looks almost the same, but it keeps a further move from pushing the
    // close-up a second time.
    e->target->setOpacity(254);
    m_owner->Touch_Disable();
    m_hints->HideHand();
    m_column.setAside(e->carry.setAside);
    eng::Director::getInstance()->pushScene(eng::TransitionFade::create(e->carry.fade, e->carry.closeUp()));
    // The owner is paused while the close-up covers it, so the rest of the wait runs after the pop.
    m_owner->runAction(eng::Sequence::create(
        {eng::DelayTime::create(e->carry.doneAfter), eng::CallFunc::create([this, i] { carriedBack(i); })}));
}

void PanelTools::carriedBack(int i) {
    Entry* e = entry(i);
    m_column.markFinished(i);
    m_owner->Touch_Enable();
    m_owner->appriciation();
    // The thumb is in hand again before `ended` runs, so the release() among those steps finds it
    // and sends it home like any other tool.
    m_column.backInHand(i);
    if (m_handlers.carriedBack) m_handlers.carriedBack();
    if (m_handlers.ended) m_handlers.ended();
    m_panel->Particle1(e->target->getPosition(), 0, false, how_many_coin);
}

// --- pictures, hints and pages -----------------------------------------------------------------

void PanelTools::showPicture(int i, bool held) {
    Entry* e = entry(i);
    if (!e) return;
    // The same number serves both names: picture 3 gives BDV_Panel_Use_3.png in the hand and
    // BDV_Panel_Thumb_3.png on the panel.
    const int picture = e->carries ? e->carry.picture : e->tool.picture;
    e->thumb->setTexture(numberedName(held ? m_numbers.heldPicture : m_numbers.restPicture, picture));
}

void PanelTools::indicate() {
    Entry* e = entry(m_column.inHand());
    if (!e) return;
    m_hints->HideHand();
    if (e->carries) {
        m_hints->Tap_Effect(ViewScales::current().scaled(e->carry.hintAt), e->carry.hintRotation, 0,
                            e->carry.hintScale, -1, 0, 20);
        return;
    }
    const int d = e->family.firstShowing();
    // No dirt of this tool is left, so the hand stays hidden.
    if (d < 0) return;
    const eng::Vec2 at = e->family.dirt(d)->getPosition();
    const Hint& hint = e->tool.hint;
    // The offsets are added to the dirt's own position: for dirt at (400, 300), a hint from (20,
    // 100) to (0, 100) gives the places (420, 400) and (400, 400).
    m_hints->TowWayMove(at + hint.from, at + hint.to, hint.rotation, m_numbers.hintDelay, m_numbers.hintScale,
                        -1);
}

bool PanelTools::turnPage(eng::Vec2 p) {
    const int page = m_column.pageButtonAt(p);
    if (page < 0) return false;
    play(m_numbers.takeSound);
    Jelly_effect(m_column.pageButton(page), 0, 1);
    showPage(page);
    return true;
}

void PanelTools::showPage(int page) {
    m_column.showPage(page);
    // The pulse goes to the thumbs of all pages, not just the one now shown.
    for (const auto& e : m_entries) Scale_In_out(e->thumb, 0, 1);
}
