// Compiled by the OwnershipAtCompileTime tests, never linked. GP_CASE 0 holds the forms that must
// compile; every other case is one form that must not (a factory's only owner would be dropped at
// the end of the statement and the raw pointer left dangling).
#include "eng/Engine.h"

using namespace eng;

#if GP_CASE == 0
void allowed(Node* parent) {
    auto kept = Sprite::create("a.png");
    Sprite* observer = kept;  // from a Ptr that lives on
    Node* asNode = kept;
    parent->addChild(Sprite::create("b.png"));
    parent->addChild(kept, 2);
    parent->addChild(observer, 3, "named");
    parent->addChild(asNode, 4, 7);
    parent->runAction(MoveTo::create(1, {10, 10}));
    kept->runAction(Sequence::create({DelayTime::create(1), RemoveSelf::create()}));
    parent->addChild(Menu::create(MenuItemImage::create("i.png"), MenuItemImage::create("j.png")));
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, Scene::create()));
    Director::getInstance()->pushScene(Scene::create());
    auto listener = EventListenerTouchOneByOne::create();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1, parent);
    if (Sprite::create("c.png")) observer->setVisible(false);
}
#elif GP_CASE == 1
void factoryToRaw() {
    Sprite* s = Sprite::create("a.png");
    s->setVisible(false);
}
#elif GP_CASE == 2
void factoryToBaseRaw() {
    Node* n = Sprite::create("a.png");
    n->setVisible(false);
}
#elif GP_CASE == 3
Scene* factoryReturnedRaw() {
    return Scene::create();
}
#elif GP_CASE == 4
void actionToRaw(Node* target) {
    Action* a = MoveTo::create(1, {0, 0});
    target->runAction(a);
}
#endif
