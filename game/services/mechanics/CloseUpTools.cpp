/*
 * Joins the tool column, one rub-out family per tool and the clips into a single touch flow. The
 * index the column gives out picks the same tool in m_tools and m_families. A touch runs through
 * take(), move() and release(); move() rubs, and the family reports back through the handlers from
 * add(), which pay the burst, move the hint on and lead to finished(). setUp() has to come first,
 * since add() turns tools away without an owner, panel and hint layer.
 */
#include "services/mechanics/CloseUpTools.h"

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Hand_Indication.h"
#include "services/SceneLayer.h"
#include "services/setting_panel.h"

void CloseUpTools::setUp(SceneLayer* owner, setting_panel* panel, Hand_Indication* hints,
                         const Numbers& numbers, const SoundWindow::Numbers& scrub) {
    m_owner = owner;
    m_panel = panel;
    m_hints = hints;
    m_numbers = numbers;
    m_column = ToolColumn(numbers.column);
    m_scrub = SoundWindow(owner, scrub);
}

void CloseUpTools::makeProbe(eng::Node* parent, float sx, float sy, int z) {
    m_column.makeProbe(parent, sx, sy, z);
}

void CloseUpTools::add(const Tool& tool, std::span<eng::Sprite* const> stains) {
    if (!m_owner || !m_panel || !m_hints) {
        eng::logf("%s:%d: close-up tools used before they were set up", __FILE__, __LINE__);
        return;
    }
    // A refused tool leaves before either vector grows, so an index means the same tool in the
    // column, m_tools and m_families.
    const int index = m_column.add(tool.column);
    if (index < 0) return;
    m_tools.push_back(tool);
    RubOut family(m_numbers.rubOut);
    for (eng::Sprite* stain : stains) family.add(stain);
    RubOut::Handlers handlers;
    if (tool.scrubs) handlers.rubbed = [this](int) { m_scrub.play(); };
    // Captures the index and looks the family up when it runs: the local family is moved into the
    // vector below, and a later add() may move the elements again.
    handlers.vanished = [this, index](int stain) {
        m_hints->HideHand();
        eng::Node* dirt = m_families[static_cast<size_t>(index)].dirt(stain);
        m_panel->Particle1(dirt->getPosition(), m_numbers.burstDelay, false, how_many_coin);
        indicate();
    };
    handlers.finished = [this, index] { finished(index); };
    family.setHandlers(std::move(handlers));
    m_families.push_back(std::move(family));
}

bool CloseUpTools::allFinished() const {
    for (int i = 0; i < m_column.size(); ++i)
        if (!m_column.isFinished(i)) return false;
    // An empty column counts as unfinished.
    return m_column.size() > 0;
}

bool CloseUpTools::take(eng::Vec2 p) {
    const int i = m_column.toolAt(p);
    if (i < 0) return false;
    const Tool& tool = m_tools[static_cast<size_t>(i)];
    // Set before indicate(), which reads it to find the family, and kept after release().
    m_lastTaken = i;
    m_column.take(i, p);
    m_owner->Tap_Sound();
    indicate();
    eng::Node* sprite = tool.column.sprite;
    if (tool.wiggles) {
        const float d = m_numbers.wiggle, t = m_numbers.wiggleTime;
        sprite->stopAllActions();
        sprite->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveBy::create(t, {-d, 0}), eng::MoveBy::create(t, {d, 0})})));
    }
    if (tool.loop) m_loopId = eng::AudioEngine::getInstance()->playEffect(tool.loop, true);
    return true;
}

void CloseUpTools::move(eng::Vec2 p) {
    const int i = m_column.inHand();
    if (i < 0) return;
    m_column.follow(p);
    m_families[static_cast<size_t>(i)].rub(m_column.tip());
}

void CloseUpTools::release() {
    // Comes before the test for a held tool, so a lift with an empty hand still stops the clips.
    stopClips();
    if (m_column.inHand() < 0) return;
    m_column.putDown();
    m_hints->HideHand();
}

void CloseUpTools::stopClips() {
    eng::AudioEngine::getInstance()->stopEffect(m_loopId);
    m_scrub.stop();
}

void CloseUpTools::indicate() {
    if (m_lastTaken < 0) return;
    const RubOut& family = m_families[static_cast<size_t>(m_lastTaken)];
    const int stain = family.firstShowing();
    if (stain < 0) return;
    const eng::Vec2 at = family.dirt(stain)->getPosition();
    // With a swing of 10, a stain at x 200 has the hand going between 190 and 210.
    const eng::Vec2 swing(m_numbers.hintSwing, 0);
    m_hints->HideHand();
    m_hints->TowWayMove(at - swing, at + swing, m_tools[static_cast<size_t>(m_lastTaken)].hintRotation,
                        m_numbers.hintDelay, m_numbers.hintScale, -1);
}

void CloseUpTools::finished(int tool) {
    if (m_tools[static_cast<size_t>(tool)].loop) eng::AudioEngine::getInstance()->stopEffect(m_loopId);
    m_scrub.rearm();
    m_hints->HideHand();
    m_panel->Show_Panal();
    m_column.finish();
    m_owner->appriciation();
    if (allFinished()) {
        if (m_onAllFinished) m_onAllFinished();
    } else {
        m_column.comeHome();
    }
}
