#pragma once
// What a listener receives beside the touches or key: the node it is attached to, and a way to
// stop the event from reaching listeners further down.
namespace eng {

class Node;

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type t) : m_type(t) {}
    [[nodiscard]] Type getType() const { return m_type; }
    [[nodiscard]] Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* n) { m_currentTarget = n; }
    void stopPropagation() { m_stopped = true; }
    [[nodiscard]] bool isStopped() const { return m_stopped; }

private:
    Type m_type;
    Node* m_currentTarget = nullptr;
    bool m_stopped = false;
};

/// Key codes the game sees. The back key is 6, the code the game's handlers test.
enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_ESCAPE = 6,
    KEY_BACKSPACE = 7,
    KEY_SPACE = 59,
    KEY_ENTER = 35,
};

}  // namespace eng
