#include "eng/ui/Menu.h"

#include "eng/input/EventDispatcher.h"
#include "eng/input/Touch.h"
#include "eng/scene/Director.h"

namespace eng {

Ptr<Menu> Menu::create() {
    return createWithArray({});
}

Ptr<Menu> Menu::createWithArray(const std::vector<Ptr<MenuItem>>& items) {
    Ptr<Menu> menu(new Menu());
    menu->init();
    for (const auto& item : items) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    m_listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    m_listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    m_listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    m_listener->onTouchForgotten = [this](int id) {
        if (id == m_finger) forgetPress();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
    return true;
}

void Menu::onEnter() {
    // A removal with cleanup took the listener away; the menu still takes touches.
    Director::getInstance()->getEventDispatcher()->restoreEventListener(m_listener, this);
    Layer::onEnter();
}

void Menu::onExit() {
    Layer::onExit();
    forgetPress();
}

void Menu::forgetPress() {
    m_finger = -1;
    Ptr<MenuItem> item = std::move(m_selected);
    if (item) item->unselected();
}

Menu::~Menu() {
    if (m_listener && Director::hasInstance())
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener.get());
}

MenuItem* Menu::getItemAt(const Vec2& worldPoint) const {
    const auto& children = getChildren();
    // Children are kept in drawing order once sorted; the last drawn is the top-most.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A press whose lift never came (input off, finger dropped) is over.
    if (m_finger != -1 && !m_listener->holdsTouch(m_finger)) forgetPress();
    if (!m_enabled) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    sortAllChildren();
    MenuItem* item = getItemAt(touch->getLocation());
    if (!item) return false;
    // Another finger on an item while one is pressed is taken and ignored: let through, it would
    // press whatever the menu covers.
    if (m_finger != -1) return true;
    m_finger = touch->getID();
    m_selected = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (touch->getID() != m_finger || !m_selected) return;
    // Only the item the finger went down on reacts; sliding onto another one does not pick it.
    bool over = getItemAt(touch->getLocation()) == m_selected.get();
    if (over && !m_selected->isSelected()) m_selected->selected();
    if (!over && m_selected->isSelected()) m_selected->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (touch->getID() != m_finger) return;
    Ptr<Node> keepAlive(this);
    Ptr<MenuItem> item = std::move(m_selected);
    m_finger = -1;
    if (!item) return;
    bool over = m_enabled && getItemAt(touch->getLocation()) == item.get();
    item->unselected();
    if (over) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (touch->getID() == m_finger) forgetPress();
}

}  // namespace eng
