/*
 * Turns taps on a two-panel decoration screen into handler calls, keeping the state of each part
 * in arrays indexed by part number. `tapped` decodes a tag and routes it to `pickPart` or
 * `chooseDesign`, and both refuse while `isBusy` holds. A part must be selected before a design
 * counts, because `m_selected` decides which slot the design is recorded in.
 */
#include "services/mechanics/DesignChooser.h"

#include <algorithm>
#include <utility>

#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/BridgeClass.h"

// Slot 0 stays unused so that part numbers index directly: 8 parts give 9 slots. `m_partNodes`
// must stay declared before the two arrays sized from it.
DesignChooser::DesignChooser(const Numbers& numbers, const PanelSwap& swap, eng::Node* praiseHolder,
                             Handlers handlers)
    : m_numbers(numbers),
      m_swap(swap),
      m_praiseHolder(praiseHolder),
      m_handlers(std::move(handlers)),
      m_partNodes(static_cast<size_t>(std::max(0, numbers.parts)) + 1, nullptr),
      m_chosen(m_partNodes.size(), 0),
      m_designed(m_partNodes.size(), false) {}

void DesignChooser::setPartNode(int part, eng::Node* node) {
    if (part < 1 || part > m_numbers.parts) {
        eng::logf("%s:%d: no part %d", __FILE__, __LINE__, part);
        return;
    }
    m_partNodes[static_cast<size_t>(part)] = node;
}

bool DesignChooser::isBusy() const {
    if (m_swap.isMoving()) return true;
    // No part chosen yet: there is no part to be squashing.
    if (m_selected < 1) return false;
    const eng::Node* part = m_partNodes[static_cast<size_t>(m_selected)];
    return part && part->getNumberOfRunningActions() > 0;
}

bool DesignChooser::tapped(int tag) {
    if (isBusy()) return false;
    if (tag > m_numbers.partTagBase) return pickPart(tag - m_numbers.partTagBase);
    // With offset 0, tag 23 gives design 3. The part digit is dropped and the selected part is
    // used; a remainder of 0 is refused by `chooseDesign`.
    return chooseDesign((tag - m_numbers.designTagOffset) % 10);
}

bool DesignChooser::pickPart(int part) {
    if (!selectPart(part)) return false;
    showDesigns(m_numbers.designsAfter);
    return true;
}

bool DesignChooser::selectPart(int part) {
    if (part < 1 || part > m_numbers.parts || isBusy()) return false;
    if (m_numbers.tapSound) eng::AudioEngine::getInstance()->playEffect(m_numbers.tapSound);
    m_selected = part;
    if (m_handlers.picked) m_handlers.picked(part);
    return true;
}

bool DesignChooser::chooseDesign(int design) {
    if (m_selected < 1 || design < 1 || isBusy()) return false;
    if (m_numbers.tapSound) eng::AudioEngine::getInstance()->playEffect(m_numbers.tapSound);
    const auto k = static_cast<size_t>(m_selected);
    m_designed[k] = true;
    // Runs before `m_chosen` is updated, so `chosen()` still returns the previous design inside
    // this handler.
    if (m_handlers.redraw) m_handlers.redraw(m_selected, design);
    if (m_chosen[k] != design) {
        m_chosen[k] = design;
        if (m_handlers.paid) m_handlers.paid(m_selected);
    }
    praise();
    if (!m_doneShown && allDesigned()) {
        // Set before the handler runs, so a design chosen from inside it cannot announce Done
        // twice.
        m_doneShown = true;
        if (m_handlers.allDesigned) m_handlers.allDesigned();
    }
    return true;
}

void DesignChooser::close() {
    m_swap.showFirst(m_numbers.partsAfter, m_handlers.partsArrived);
}

void DesignChooser::showDesigns(float delay) {
    m_swap.showSecond(delay, m_handlers.designsArrived);
}

void DesignChooser::showParts(float delay) {
    m_swap.showFirst(delay, m_handlers.partsArrived);
}

int DesignChooser::chosen(int part) const {
    return part >= 1 && part <= m_numbers.parts ? m_chosen[static_cast<size_t>(part)] : 0;
}

bool DesignChooser::isDesigned(int part) const {
    return part >= 1 && part <= m_numbers.parts && m_designed[static_cast<size_t>(part)];
}

bool DesignChooser::allDesigned() const {
    // Capped at the part count to keep the range inside `m_designed`: 12 asked for with 8 parts
    // checks 8.
    const int due =
        m_numbers.partsForDone > 0 ? std::min(m_numbers.partsForDone, m_numbers.parts) : m_numbers.parts;
    // `all_of` is true for an empty range, so without this test a chooser with no parts would
    // count as finished.
    return due > 0 &&
           std::all_of(m_designed.begin() + 1, m_designed.begin() + 1 + due, [](bool d) { return d; });
}

void DesignChooser::praise() {
    if (m_handlers.praise) {
        m_handlers.praise();
        return;
    }
    if (!m_praiseHolder || m_praiseHolder->getNumberOfRunningActions() > 0) return;
    // The running delay is itself the cool-down: until it ends, the action count above is not
    // zero.
    m_praiseHolder->runAction(eng::DelayTime::create(m_numbers.praiseCooldown));
    BridgeClass::Appriciation();
}
