#pragma once
// One finger: its id and its locations in design space (y up), now, before and at the start.
#include "eng/base/Ref.h"
#include "eng/base/Types.h"

namespace eng {

class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : m_id(id), m_location(location), m_previous(location), m_start(location) {}
    [[nodiscard]] int getID() const { return m_id; }
    [[nodiscard]] Vec2 getLocation() const { return m_location; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return m_previous; }
    [[nodiscard]] Vec2 getStartLocation() const { return m_start; }
    [[nodiscard]] Vec2 getDelta() const { return m_location - m_previous; }
    /// Engine side: the finger moved.
    void moveTo(Vec2 p) {
        m_previous = m_location;
        m_location = p;
    }

private:
    int m_id;
    Vec2 m_location, m_previous, m_start;
};

}  // namespace eng
