#pragma once
// A full-screen node that game scenes derive from. It can take the back key: with the keypad
// enabled, a released key calls onKeyReleased. The keypad is a switch of the layer: it works again
// when the layer comes back into the tree after a removal with cleanup. It can take touches in one
// call: setTouchHandlers hands each finger's points to the handlers already converted into this
// layer's space.
#include <functional>
#include <memory>

#include "eng/input/Event.h"
#include "eng/input/EventListener.h"
#include "eng/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Ptr<Layer> create();
    bool init() override;
    ~Layer() override;
    [[nodiscard]] const char* getClassName() const override { return "Layer"; }
    void onEnter() override;

    void setKeypadEnabled(bool enabled);
    [[nodiscard]] bool isKeypadEnabled() const { return m_keyboardListener != nullptr; }
    virtual void onKeyReleased(KeyCode /*code*/, Event* /*event*/) {}
    virtual void onKeyPressed(KeyCode /*code*/, Event* /*event*/) {}

    /// A one-by-one touch listener on this layer: each finger separately, top-most listeners
    /// first, heard only while the layer is in the running scene and not paused. Points are in
    /// this layer's space (convertToNodeSpace of the finger's location).
    struct TouchHandlers {
        /// True claims the finger; only a claimed finger's moves, lift or cancel come here.
        /// Without it no finger is claimed, nor while the layer or a parent of it is hidden (a
        /// finger claimed before it hid is followed to its lift).
        std::function<bool(Vec2 point)> began{};
        std::function<void(Vec2 point)> moved{};
        std::function<void(Vec2 point)> ended{};
        std::function<void(Vec2 point)> cancelled{};
        /// A claimed finger reaches no listener below this one.
        bool swallow = true;
    };
    /// Replaces the layer's handlers (safe from inside one of them). Like the layer's other
    /// listeners they go when the layer is cleaned up or destroyed.
    void setTouchHandlers(TouchHandlers handlers);
    void removeTouchHandlers();
    [[nodiscard]] bool hasTouchHandlers() const;
    /// Whether the handlers keep a claimed finger from the listeners below.
    [[nodiscard]] bool isSwallowingTouches() const;

protected:
    Layer();

private:
    Ptr<EventListenerKeyboard> m_keyboardListener;
    Ptr<EventListenerTouchOneByOne> m_touchListener;
};

}  // namespace eng
