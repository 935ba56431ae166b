/*
 * A node that takes the director's window size and passes key and touch events on, keys to its own
 * methods and touches to functions given by the caller. It holds one listener of each kind at
 * most, and setting a new one first takes the old one off the dispatcher. The listeners capture a
 * plain pointer to the layer, so they must not stay registered after it is gone.
 */
#include "eng/scene/Layer.h"

#include "eng/base/Log.h"
#include "eng/input/EventDispatcher.h"
#include "eng/input/Touch.h"
#include "eng/scene/Director.h"

namespace eng {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Layer::~Layer() {
    // Without this check, getInstance would build a new director for a layer that outlives the old
    // one.
    if (!Director::hasInstance()) return;
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    if (m_keyboardListener) d->removeEventListener(m_keyboardListener.get());
    if (m_touchListener) d->removeEventListener(m_touchListener.get());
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
    // Taken off even when enabling, so a second call with true does not leave two listeners
    // reporting each key.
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

// --- touches ---------------------------------------------------------------------------------

void Layer::setTouchHandlers(TouchHandlers handlers) {
    removeTouchHandlers();
    if (!handlers.began)
        logf("%s:%d: Layer::setTouchHandlers without a began handler: no finger will be claimed", __FILE__,
             __LINE__);
    // The listener owns its own copy, so a handler that replaces the handlers (or removes the layer)
    // never destroys the function that is running.
    auto h = std::make_shared<const TouchHandlers>(std::move(handlers));
    m_touchListener = EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(h->swallow);
    m_touchListener->onTouchBegan = [this, h](Touch* t, Event*) {
        // A hidden layer (or one under a hidden parent) claims no finger, as a hidden button does.
        for (const Node* n = this; n; n = n->getParent())
            if (!n->isVisible()) return false;
        // Without a began handler the answer is false and the finger is not claimed. Visibility is
        // checked only at this point; the handlers below run without asking again.
        return h->began && h->began(convertToNodeSpace(t->getLocation()));
    };
    m_touchListener->onTouchMoved = [this, h](Touch* t, Event*) {
        if (h->moved) h->moved(convertToNodeSpace(t->getLocation()));
    };
    m_touchListener->onTouchEnded = [this, h](Touch* t, Event*) {
        if (h->ended) h->ended(convertToNodeSpace(t->getLocation()));
    };
    m_touchListener->onTouchCancelled = [this, h](Touch* t, Event*) {
        if (h->cancelled) h->cancelled(convertToNodeSpace(t->getLocation()));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_touchListener.get(), this);
}

void Layer::removeTouchHandlers() {
    if (!m_touchListener) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(m_touchListener.get());
    m_touchListener = nullptr;
}

bool Layer::hasTouchHandlers() const {
    // A listener can be held here and yet be off the dispatcher, so holding one is not enough.
    return m_touchListener && m_touchListener->isRegistered();
}

bool Layer::isSwallowingTouches() const {
    return hasTouchHandlers() && m_touchListener->isSwallowTouches();
}

}  // namespace eng
