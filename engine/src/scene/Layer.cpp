#include "eng/scene/Layer.h"

#include "eng/input/EventDispatcher.h"
#include "eng/scene/Director.h"

namespace eng {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Layer::~Layer() {
    if (m_keyboardListener && Director::hasInstance())
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_keyboardListener.get());
}

Ptr<Layer> Layer::create() {
    Ptr<Layer> l(new Layer());
    l->init();
    return l;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter() {
    // A removal with cleanup took the keypad's listener away; the switch is still on.
    Director::getInstance()->getEventDispatcher()->restoreEventListener(m_keyboardListener, this);
    Node::onEnter();
}

void Layer::setKeypadEnabled(bool enabled) {
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    if (m_keyboardListener) {
        d->removeEventListener(m_keyboardListener.get());
        m_keyboardListener = nullptr;
    }
    if (!enabled) return;
    m_keyboardListener = EventListenerKeyboard::create();
    m_keyboardListener->onKeyReleased = [this](KeyCode code, Event* e) { onKeyReleased(code, e); };
    m_keyboardListener->onKeyPressed = [this](KeyCode code, Event* e) { onKeyPressed(code, e); };
    d->addEventListenerWithSceneGraphPriority(m_keyboardListener, this);
}

}  // namespace eng
