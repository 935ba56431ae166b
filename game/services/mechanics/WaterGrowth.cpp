/*
 * Counts the moves on which a carried sensor touches a plant and turns those counts into pictures
 * until the plant is grown. take() opens a carry, move() does the hit test and passes hits to
 * countFor(), which hands over to grow() at the limit, and putDown() ends the carry. The grown
 * state lives in the sprite's tag rather than in the plant record, so the tag must not be reused
 * for anything else.
 */
#include "services/mechanics/WaterGrowth.h"

#include <algorithm>

#include "core/GameState.h"
#include "eng/base/Log.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/render/Sprite.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

// Can and sensor are stored together or not at all, which is why move() can use the sensor once
// take() has found a can.
void WaterGrowth::setCan(eng::Node* can, eng::ParticleSystem* shower, eng::Node* sensor,
                         setting_panel* panel) {
    if (!can || !sensor) {
        eng::logf("%s:%d: a watering can without its image or sensor", __FILE__, __LINE__);
        return;
    }
    m_can = can;
    m_shower = shower;
    m_sensor = sensor;
    m_panel = panel;
}

int WaterGrowth::addPlant(eng::Sprite* plant, int limit, const char* finalPicture,
                          std::span<const Stage> stages) {
    if (!plant || limit < 1) {
        eng::logf("%s:%d: a plant without its sprite or limit", __FILE__, __LINE__);
        return -1;
    }
    // The stages are copied, but their picture names and the final one are kept as pointers and
    // must outlive this object.
    m_plants.push_back({plant, limit, finalPicture, {stages.begin(), stages.end()}, 0});
    if (m_numbers.hiddenBelowFirst) plant->setVisible(false);
    return size() - 1;
}

void WaterGrowth::take(eng::Vec2 p) {
    if (!m_can) return;
    m_inHand = true;
    m_can->setVisible(true);
    m_can->setPosition(p);
    if (m_shower) m_shower->resetSystem();
    // The id is kept because putDown() needs it to stop the looping clip.
    m_clipId = eng::AudioEngine::getInstance()->playEffect(m_numbers.clip, true, 1.0f, 0.0f, 1.0f);
}

int WaterGrowth::move(eng::Vec2 p) {
    if (!m_inHand) return 0;
    m_can->setPosition(p);
    m_sensor->setPosition(p + m_numbers.sensorOffset);
    const eng::Rect sensor = m_sensor->getBoundingBox();
    int counted = 0;
    // m_inHand is read again on each pass because a handler run from grow() may put the can down,
    // which ends the move at once.
    for (int i = 0; i < size() && m_inHand; ++i) {
        if (!plant(i)->getBoundingBox().intersectsRect(sensor)) continue;
        if (!isGrown(i)) {
            countFor(i);
            ++counted;
        }
        if (!m_numbers.everyPlantMet) break;
    }
    return counted;
}

// With limit 30 and stages from 10 and 20, counts 1 to 9 change nothing, 10 to 19 show the first
// stage, 20 to 29 the second, and 30 goes to grow().
void WaterGrowth::countFor(int i) {
    Plant& plant = m_plants[static_cast<size_t>(i)];
    ++plant.count;
    if (plant.count >= plant.limit) {
        grow(i);
        return;
    }
    // The picture is set again on every counted move at or above its stage.
    const Stage* at = nullptr;
    // The last stage reached wins, so the stages must be in rising order.
    for (const Stage& stage : plant.stages)
        if (plant.count >= stage.from) at = &stage;
    if (!at) return;
    plant.node->setVisible(true);
    if (at->picture) plant.node->setTexture(at->picture);
}

// Tag, count and picture are settled before the handlers run, so they see the plant as grown. The
// all-grown handler is told only once.
void WaterGrowth::grow(int i) {
    Plant& plant = m_plants[static_cast<size_t>(i)];
    plant.node->setTag(m_numbers.grownTag);
    plant.count = 0;
    if (m_panel) m_panel->Particle1(plant.node->getPosition(), m_numbers.burstDelay, false, how_many_coin);
    plant.node->setVisible(true);
    if (plant.finalPicture) plant.node->setTexture(plant.finalPicture);
    if (m_handlers.grown) m_handlers.grown(i);
    if (!allGrown() || m_doneTold) return;
    m_doneTold = true;
    if (m_handlers.allGrown) m_handlers.allGrown();
}

void WaterGrowth::putDown() {
    m_inHand = false;
    eng::AudioEngine::getInstance()->stopEffect(m_clipId);
    if (m_shower) m_shower->stopSystem();
    if (m_can && m_numbers.parksCan) {
        m_can->setPosition(kParkedPosition);
        m_can->setVisible(false);
    }
    if (m_sensor) m_sensor->setPosition(kParkedPosition);
}

eng::Sprite* WaterGrowth::plant(int i) const {
    return i >= 0 && i < size() ? m_plants[static_cast<size_t>(i)].node : nullptr;
}

int WaterGrowth::count(int i) const {
    return i >= 0 && i < size() ? m_plants[static_cast<size_t>(i)].count : 0;
}

bool WaterGrowth::isGrown(int i) const {
    const eng::Sprite* p = plant(i);
    return p && p->getTag() == m_numbers.grownTag;
}

// No plants counts as not grown, so an empty set cannot report itself done.
bool WaterGrowth::allGrown() const {
    if (m_plants.empty()) return false;
    for (int i = 0; i < size(); ++i)
        if (!isGrown(i)) return false;
    return true;
}
