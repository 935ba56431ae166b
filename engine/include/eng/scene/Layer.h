#pragma once
// A full-screen node that game scenes derive from. It can take the back key: with the keypad
// enabled, a released key calls onKeyReleased. The keypad is a switch of the layer: it works again
// when the layer comes back into the tree after a removal with cleanup.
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

protected:
    Layer();

private:
    Ptr<EventListenerKeyboard> m_keyboardListener;
};

}  // namespace eng
