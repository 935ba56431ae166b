/*
 * Wears dirts down, or brings them up in the rising form, as a tool's box passes over them. rub()
 * does the work: it tests each candidate against hitArea(), changes the opacity by the step and
 * calls the handlers. Each entry's counted flag and m_vanished record progress, and isShowing()
 * reads that same flag, so hints and rubbing agree on what is finished.
 */
#include "services/mechanics/RubOut.h"

#include <algorithm>
#include <cstdint>

#include "eng/base/Log.h"
#include "eng/scene/Node.h"

void RubOut::add(eng::Node* dirt, eng::Node* area) {
    if (!dirt) {
        eng::logf("%s:%d: a rub-out given no dirt", __FILE__, __LINE__);
        return;
    }
    // Falling back to the dirt itself means hitArea() has a node to measure either way.
    m_dirts.push_back({dirt, area ? area : dirt});
}

eng::Node* RubOut::dirt(int i) const {
    return i >= 0 && i < size() ? m_dirts[static_cast<size_t>(i)].node : nullptr;
}

bool RubOut::isShowing(int i) const {
    eng::Node* d = dirt(i);
    if (!d || m_dirts[static_cast<size_t>(i)].counted) return false;
    // A rising dirt may start at opacity 0, so there only the counted flag decides.
    return m_numbers.rises || d->getOpacity() > 0;
}

int RubOut::firstShowing() const {
    for (int i = 0; i < size(); ++i)
        if (isShowing(i)) return i;
    return -1;
}

eng::Rect RubOut::hitArea(int i) const {
    if (i < 0 || i >= size()) return {};
    const eng::Node* area = m_dirts[static_cast<size_t>(i)].area;
    const eng::Size fromCentre = m_numbers.hitFromCentre;
    // One side at 0 or less is enough to select the whole box. Otherwise a box from (100,100)
    // sized 60x40 with hitFromCentre 30x30 gives a rectangle from (130,120) to (160,150).
    if (fromCentre.width <= 0 || fromCentre.height <= 0) return area->getBoundingBox();
    const eng::Rect box = area->getBoundingBox();
    const eng::Vec2 from = m_numbers.hitAtLowerLeft ? eng::Vec2(box.getMinX(), box.getMinY())
                                                    : eng::Vec2(box.getMidX(), box.getMidY());
    const eng::Vec2 at = from + m_numbers.hitOffset;
    return {at.x, at.y, fromCentre.width, fromCentre.height};
}

int RubOut::rub(const eng::Rect& tip) {
    int rubbed = 0;
    const bool rises = m_numbers.rises;
    // The turn is fixed before the pass, so a dirt that vanishes now hands its turn on only at the
    // next move.
    int inTurn = -1;
    if (m_numbers.inTurn)
        for (int i = 0; i < size() && inTurn < 0; ++i)
            if (!m_dirts[static_cast<size_t>(i)].counted) inTurn = i;
    for (int i = 0; i < size(); ++i) {
        if (m_numbers.inTurn && i != inTurn) continue;
        Dirt& entry = m_dirts[static_cast<size_t>(i)];
        eng::Node* d = entry.node;
        if (!hitArea(i).intersectsRect(tip)) continue;
        if (m_handlers.met) m_handlers.met(i);
        if ((!rises && d->getOpacity() == 0) || entry.counted) continue;
        ++rubbed;
        // With step 5 and threshold 10, a dirt at 255 reaches 10 on the 49th move and is counted
        // there.
        const int opacity = rises ? std::min(255, d->getOpacity() + m_numbers.step)
                                  : std::max(0, d->getOpacity() - m_numbers.step);
        d->setOpacity(static_cast<uint8_t>(opacity));
        if (m_handlers.rubbed) m_handlers.rubbed(i);
        if (rises ? opacity >= m_numbers.threshold : opacity <= m_numbers.threshold) {
            entry.counted = true;
            if (!rises && !m_numbers.keepsAtThreshold) d->setOpacity(0);
            if (rises && m_numbers.risenOpacity) d->setOpacity(*m_numbers.risenOpacity);
            ++m_vanished;
            if (m_handlers.vanished) m_handlers.vanished(i);
            if (m_vanished == size() && m_handlers.finished) m_handlers.finished();
        }
        // Reached only after a real rub: dirts that were met but already counted do not use up the
        // move.
        if (m_numbers.firstOnly) break;
    }
    return rubbed;
}
