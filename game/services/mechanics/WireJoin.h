#pragma once
// Wire joining: broken wires, each with two ends, that the child joins by dragging one end onto
// the other. Only the two ends of one wire join; an end dropped on another wire's end does
// nothing, and a joined wire's ends take no more drags. What the finger carries is either the end
// itself (it follows the finger and goes home when let go unjoined) or, with fixed ends, a probe
// under the finger whose box has to reach the other end.
//
// The scene builds the ends (pictures or invisible handles) where they belong, adds them wire by
// wire, and calls take() from its touch-began handler, drag() on every move and release() on the
// lift; what a join is worth (sounds, coins, the next hint) it says in the handlers. Sparks, if
// the scene hands them over, come with the drag: started where the end is taken, they follow the
// finger and stop at the join or the lift.
// Engine thread only.
#include <array>
#include <functional>
#include <vector>

#include "eng/base/Types.h"

namespace eng {
class Node;
class ParticleSystem;
}

class WireJoin {
public:
    enum class Carry { End, Probe };
    struct Handlers {
        std::function<void(int wire, int end)> taken{};      ///< an end was taken (end 0 or 1)
        std::function<void(int wire, eng::Vec2 p)> moved{};  ///< the finger moved with it, unjoined
        std::function<void(int wire)> joined{};              ///< its two ends met
        std::function<void(int wire)> dropped{};             ///< let go unjoined
    };

    WireJoin() = default;
    explicit WireJoin(Carry carry) : m_carry(carry) {}
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    /// Carry::Probe: the node whose box is carried `offset` (raw units) from the finger.
    void setProbe(eng::Node* probe, eng::Vec2 offset = {});
    /// The drag's sparks: one for every wire, or one per wire (index = wire), stopped until a take.
    void setSparks(std::vector<eng::ParticleSystem*> sparks);

    /// Adds the next wire (index = how many were added before it); its ends' homes are where they
    /// stand now.
    int add(eng::Node* endA, eng::Node* endB);

    /// Takes the first end, wire by wire and end 0 before end 1, of a wire not yet joined whose box
    /// holds p. The wire, or -1.
    int take(eng::Vec2 p);
    /// The finger moves with the taken end: it (or the probe) follows, and when it meets the
    /// wire's other end the wire is joined. True on the join.
    bool drag(eng::Vec2 p);
    /// The finger lifts: an unjoined wire's ends go home.
    void release();

    /// The wire in hand and which of its ends was taken, or -1.
    [[nodiscard]] int heldWire() const { return m_heldWire; }
    [[nodiscard]] int heldEnd() const { return m_heldEnd; }
    [[nodiscard]] int size() const { return static_cast<int>(m_wires.size()); }
    [[nodiscard]] bool isJoined(int wire) const;
    [[nodiscard]] int joinedCount() const { return m_joined; }
    [[nodiscard]] bool allJoined() const { return !m_wires.empty() && m_joined == size(); }
    /// The first wire not yet joined, or -1: where a hint points next.
    [[nodiscard]] int firstOpen() const;
    [[nodiscard]] eng::Node* end(int wire, int which) const;
    [[nodiscard]] eng::Vec2 home(int wire, int which) const;

private:
    struct Wire {
        std::array<eng::Node*, 2> ends{};
        std::array<eng::Vec2, 2> homes{};
        bool joined = false;
    };
    void sendHome(const Wire& wire);
    void parkProbe();
    [[nodiscard]] eng::ParticleSystem* sparkOf(int wire) const;
    void stopSparks();

    Carry m_carry = Carry::End;
    Handlers m_handlers;
    eng::Node* m_probe = nullptr;
    eng::Vec2 m_probeOffset;
    std::vector<Wire> m_wires;
    std::vector<eng::ParticleSystem*> m_sparks;
    int m_heldWire = -1;
    int m_heldEnd = -1;
    int m_joined = 0;
};
