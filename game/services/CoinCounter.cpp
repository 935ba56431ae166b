/*
 * Builds the coin display in one pass and returns plain pointers into the node tree, which stay
 * valid only while the parent keeps those nodes. The balance and the percentage are copied in at
 * that moment, so later changes to either global show only when the label and bar are updated
 * through the pointers. The parent must not be null.
 */
#include "services/CoinCounter.h"

#include <string>

#include "core/GameState.h"
#include "services/ViewScales.h"

namespace {

constexpr eng::Vec2 kLabelPlace{92, 30};
constexpr eng::Color4B kLabelColour{99, 31, 55, 255};
constexpr int kZCounter = 0;
constexpr int kZPool = 100;

}  // namespace

CoinCounter CoinCounter::build(eng::Node* parent, eng::Vec2 holderPlace, eng::Vec2 barPlace) {
    CoinCounter c;
    auto holder = eng::Sprite::create("GO_Coin.png");
    holder->setPosition(holderPlace);
    parent->addChild(holder, kZCounter);
    c.holder = holder.get();

    auto label = eng::Label::createWithTTF("100", "CarterOne.ttf", 27, eng::Size(), eng::TextHAlignment::LEFT,
                                           eng::TextVAlignment::TOP);
    label->setPosition(kLabelPlace);
    label->setTextColor(kLabelColour);
    // Replaces the "100" the label was created with.
    label->setString(std::to_string(Total_Coin));
    c.holder->addChild(label);
    c.label = label.get();

    // The slot is taken by reference so that each new coin's pointer lands in the returned array.
    for (eng::Sprite*& slot : c.coins) {
        auto coin = eng::Sprite::create("ballon_coin_img.png");
        coin->setPosition(kParkedPosition);
        coin->setVisible(false);
        parent->addChild(coin, kZPool);
        slot = coin.get();
    }

    auto back = eng::Sprite::create("GUI_Progressbar_Back.png");
    back->setPosition(barPlace);
    parent->addChild(back, kZCounter);
    c.barBackground = back.get();

    auto bar = eng::ProgressTimer::create(eng::Sprite::create("GUI_Progressbar_Green.png"));
    bar->setType(eng::ProgressTimer::Type::BAR);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});  // fills from the left
    eng::Size size = back->getContentSize();
    // A child's position counts from its parent's lower left corner, so half the background's size
    // centres the bar on it.
    bar->setPosition(size.width / 2, size.height / 2);
    bar->setPercentage(static_cast<float>(percentage_value));
    c.barBackground->addChild(bar);
    c.bar = bar.get();
    return c;
}
