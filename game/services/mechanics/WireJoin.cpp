/*
 * Tracks one drag at a time from a wire's end to its partner and records the join when their boxes
 * overlap. take() sets the held wire and end, drag() moves the end or the probe and tests for the
 * join, and release() undoes an unfinished drag. The held pair is -1 whenever nothing is carried,
 * and drag() and release() do nothing then. Handlers are called last, once the state is up to
 * date.
 */
#include "services/mechanics/WireJoin.h"

#include "eng/base/Log.h"
#include "eng/media/ParticleSystem.h"
#include "eng/scene/Node.h"
#include "services/ViewScales.h"

void WireJoin::setProbe(eng::Node* probe, eng::Vec2 offset) {
    m_probe = probe;
    m_probeOffset = offset;
}

void WireJoin::setSparks(std::vector<eng::ParticleSystem*> sparks) {
    m_sparks = std::move(sparks);
}

// A single spark serves every wire, whatever the index. With several, the index picks one, and a
// wire beyond the list gets none: with three sparks, wire 3 returns null.
eng::ParticleSystem* WireJoin::sparkOf(int wire) const {
    if (m_sparks.empty()) return nullptr;
    if (m_sparks.size() == 1) return m_sparks.front();
    return wire >= 0 && static_cast<size_t>(wire) < m_sparks.size() ? m_sparks[static_cast<size_t>(wire)] : nullptr;
}

void WireJoin::stopSparks() {
    for (eng::ParticleSystem* spark : m_sparks)
        if (spark) spark->stopSystem();
}

int WireJoin::add(eng::Node* endA, eng::Node* endB) {
    if (!endA || !endB) {
        eng::logf("%s:%d: a wire without both ends", __FILE__, __LINE__);
        return -1;
    }
    // The homes are read from the nodes now, so the ends must already stand in place when they are
    // added.
    m_wires.push_back({{endA, endB}, {endA->getPosition(), endB->getPosition()}});
    return size() - 1;
}

bool WireJoin::isJoined(int wire) const {
    return wire >= 0 && wire < size() && m_wires[static_cast<size_t>(wire)].joined;
}

int WireJoin::firstOpen() const {
    for (int i = 0; i < size(); ++i)
        if (!isJoined(i)) return i;
    return -1;
}

eng::Node* WireJoin::end(int wire, int which) const {
    if (wire < 0 || wire >= size() || which < 0 || which > 1) return nullptr;
    return m_wires[static_cast<size_t>(wire)].ends[static_cast<size_t>(which)];
}

eng::Vec2 WireJoin::home(int wire, int which) const {
    if (wire < 0 || wire >= size() || which < 0 || which > 1) return {};
    return m_wires[static_cast<size_t>(wire)].homes[static_cast<size_t>(which)];
}

// A second take during a drag is refused, so the held wire cannot be swapped before a join or a
// release.
int WireJoin::take(eng::Vec2 p) {
    if (m_heldWire >= 0) return -1;
    // Checked before any end is tried, because a hit below uses the probe directly.
    if (m_carry == Carry::Probe && !m_probe) {
        eng::logf("%s:%d: wires carried by a probe, but there is none", __FILE__, __LINE__);
        return -1;
    }
    for (int i = 0; i < size(); ++i) {
        const Wire& wire = m_wires[static_cast<size_t>(i)];
        if (wire.joined) continue;
        for (int which = 0; which < 2; ++which) {
            eng::Node* e = wire.ends[static_cast<size_t>(which)];
            if (!e->getBoundingBox().containsPoint(p)) continue;
            m_heldWire = i;
            m_heldEnd = which;
            // The end itself jumps to the finger, while a probe keeps its offset and the end stays
            // where it is.
            if (m_carry == Carry::End)
                e->setPosition(p);
            else
                m_probe->setPosition(p + m_probeOffset);
            if (eng::ParticleSystem* spark = sparkOf(i)) {
                spark->setPosition(p);
                spark->resetSystem();
            }
            if (m_handlers.taken) m_handlers.taken(i, which);
            return i;
        }
    }
    return -1;
}

// The carried box is tested only against the same wire's other end, found as 1 - m_heldEnd, so
// other wires are never joined by accident. Overlapping boxes are enough; the positions need not
// match.
bool WireJoin::drag(eng::Vec2 p) {
    if (m_heldWire < 0) return false;
    Wire& wire = m_wires[static_cast<size_t>(m_heldWire)];
    eng::Node* carried = m_carry == Carry::End ? wire.ends[static_cast<size_t>(m_heldEnd)] : m_probe;
    carried->setPosition(m_carry == Carry::End ? p : p + m_probeOffset);
    eng::Node* other = wire.ends[static_cast<size_t>(1 - m_heldEnd)];
    if (!carried->getBoundingBox().intersectsRect(other->getBoundingBox())) {
        if (eng::ParticleSystem* spark = sparkOf(m_heldWire)) spark->setPosition(p);
        if (m_handlers.moved) m_handlers.moved(m_heldWire, p);
        return false;
    }
    // The index is copied because the held state is cleared before the handler runs, which lets
    // the handler start another take. In End mode the joined end stays where it was dragged.
    const int joined = m_heldWire;
    wire.joined = true;
    ++m_joined;
    m_heldWire = m_heldEnd = -1;
    if (m_carry == Carry::Probe) parkProbe();
    stopSparks();
    if (m_handlers.joined) m_handlers.joined(joined);
    return true;
}

// After a join nothing is held any more, so the finger's lift returns here at once and the dropped
// handler is not called for a joined wire.
void WireJoin::release() {
    if (m_heldWire < 0) return;
    const int wire = m_heldWire;
    m_heldWire = m_heldEnd = -1;
    if (m_carry == Carry::End)
        sendHome(m_wires[static_cast<size_t>(wire)]);
    else
        parkProbe();
    stopSparks();
    if (m_handlers.dropped) m_handlers.dropped(wire);
}

// Both ends are put back, though only one was carried; the other is simply set to its home again.
void WireJoin::sendHome(const Wire& wire) {
    for (size_t e = 0; e < 2; ++e) wire.ends[e]->setPosition(wire.homes[e]);
}

void WireJoin::parkProbe() {
    if (m_probe) m_probe->setPosition(kParkedPosition);
}
