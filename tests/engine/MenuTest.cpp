// Menus claim only fingers that land on a visible, enabled item, show the selected picture while
// the finger stays there, and activate the item when it lifts over it.
#include <functional>

#include "WidgetStage.h"
#include "eng/ui/Menu.h"
#include "eng/ui/MenuItemImage.h"

using namespace eng;

namespace {

// One menu holding one item sits under a plain holder node in the stage's scene, and the tests
// drive it with taps and drags. The item's callback counts activations, while `reachedBelow()`
// tells whether a touch got past the menu. The raw pointers stay good because the scene tree keeps
// the nodes alive after the constructor's own handles are gone.
class MenuTest : public gptest::WidgetStage {
public:
    MenuTest() {
        Ptr<MenuItemImage> madeItem =
            MenuItemImage::create("item.png", "item_on.png", "item_off.png", [this](Ref* sender) {
                ++activations;
                // Reads the member when the item fires, so it doesn't matter that `item` is still
                // null when the callback is made.
                EXPECT_EQ(sender, item);
            });
        item = madeItem.get();
        item->setPosition(512, 384);
        Ptr<Menu> madeMenu = Menu::create(madeItem);
        menu = madeMenu.get();
        // With menu and holder at the origin, the item's position is also its place in the scene,
        // so a tap at (512, 384) hits its centre.
        menu->setPosition(0, 0);
        Ptr<Node> madeHolder = Node::create();
        holder = madeHolder.get();
        holder->addChild(menu);
        scene()->addChild(holder);
    }
    MenuItemImage* item = nullptr;
    Menu* menu = nullptr;
    Node* holder = nullptr;
    int activations = 0;
};

TEST_F(MenuTest, ClaimsOnlyOverAVisibleEnabledItem) {
    // `setUp` gets the fixture as an argument, so the rows need no captures. The item is 100 wide:
    // its right edge is at 512 + 50 = 562, so x = 600 misses it, but at twice the size the edge is
    // at 612 and the same tap hits.
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> setUp;
        Vec2 tap;
        bool activates;
    } cases[] = {
        {"on the item", [](MenuTest&) {}, {512, 384}, true},
        {"on the item's edge", [](MenuTest&) {}, {562, 409}, true},
        {"beside the item", [](MenuTest&) {}, {600, 384}, false},
        {"item disabled", [](MenuTest& t) { t.item->setEnabled(false); }, {512, 384}, false},
        {"item hidden", [](MenuTest& t) { t.item->setVisible(false); }, {512, 384}, false},
        {"menu disabled", [](MenuTest& t) { t.menu->setEnabled(false); }, {512, 384}, false},
        {"ancestor hidden", [](MenuTest& t) { t.holder->setVisible(false); }, {512, 384}, false},
        {"ancestor at scale 0", [](MenuTest& t) { t.holder->setScale(0); }, {512, 384}, false},
        {"item at scale 0", [](MenuTest& t) { t.item->setScale(0); }, {512, 384}, false},
        {"item flat (y scale 0)", [](MenuTest& t) { t.item->setScaleY(0); }, {512, 384}, false},
        {"item grown to twice its size", [](MenuTest& t) { t.item->setScale(2); }, {600, 384}, true},
    };
    for (const Case& c : cases) {
        MenuTest& t = *this;
        // All rows share one fixture, so whatever any row changes must be put back here.
        // `setScale(1)` sets both axes and so undoes the row that flattens only y.
        t.item->setEnabled(true);
        t.item->setVisible(true);
        t.menu->setEnabled(true);
        t.holder->setVisible(true);
        t.holder->setScale(1);
        t.item->setScale(1);
        // Both counters run on through the rows, so each row compares differences.
        int before = reachedBelow(), activated = activations;
        c.setUp(t);
        h.tap(c.tap);
        EXPECT_EQ(activations - activated, c.activates ? 1 : 0) << c.name;
        EXPECT_EQ(reachedBelow() - before, c.activates ? 0 : 1) << c.name << ": swallowed wrongly";
    }
}

TEST_F(MenuTest, SelectedPictureFollowsTheFingerAndOnlyALiftOverTheItemActivates) {
    h.touchDown(0, {512, 384});
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Beyond the right edge at 562, so the item is no longer under the finger.
    h.touchMove(0, {700, 384});
    EXPECT_TRUE(item->getNormalImage()->isVisible()) << "off the item it looks normal again";
    h.touchUp(0, {700, 384});
    EXPECT_EQ(activations, 0);

    // Leaving the item doesn't end the press: coming back selects it again, and only the place of
    // the lift decides.
    h.touchDown(0, {512, 384});
    h.touchMove(0, {700, 384});
    h.touchMove(0, {520, 390});
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    h.touchUp(0, {520, 390});
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
}

TEST_F(MenuTest, TopMostMenuTakesStackedItemsAndItemsSizeFromTheirPicture) {
    int lowerActivations = 0;
    auto lower = MenuItemImage::create("item.png", "", [&](Ref*) { ++lowerActivations; });
    lower->setPosition(512, 384);
    auto lowerMenu = Menu::create(lower);
    lowerMenu->setPosition(0, 0);
    // Placed behind the holder, which has the default order, so both items lie under the same tap.
    scene()->addChild(lowerMenu, -1);
    h.tap(512, 384);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(lowerActivations, 0);

    // The new picture changes the size from 100 x 50 to 80 x 40 at once, with no frame in between.
    item->setNormalImage("button.png");
    EXPECT_EQ(item->getContentSize(), Size(80, 40));
}

}  // namespace
