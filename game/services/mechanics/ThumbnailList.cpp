/*
 * Builds a vertical scroll view of picture buttons, numbered from 1, with optional frames and
 * price tags, and turns touches on them back into item numbers. build() fills three lists in step
 * (holders, thumbnails, price tags), which the other methods index by item number less one. A
 * button's tag is the tag base plus its item number, and that is how liftedOn() finds the item.
 * The chosen item is the one whose thumbnail is wiggling.
 */
#include "services/mechanics/ThumbnailList.h"

#include <cmath>
#include <cstdio>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "services/ViewScales.h"
#include "services/mechanics/CoinPurchase.h"

namespace {

// Degrees to each side; each of the four turns (out, back, out the other way, back) takes
// kWiggleQuarter seconds, so one full wiggle lasts 1.2 seconds.
constexpr float kWiggle = 10;
constexpr float kWiggleQuarter = 0.3f;

}  // namespace

void ThumbnailList::build(eng::Node* parent, const Numbers& numbers,
                          const std::function<std::string(int item)>& picture,
                          eng::Widget::TouchEventCallback onTouch) {
    // layOut() reads the first item, so a list must have at least one.
    if (!parent || numbers.items < 1) {
        eng::logf("%s:%d: a thumbnail list without parent or items", __FILE__, __LINE__);
        return;
    }
    auto view = eng::ScrollView::create();
    view->setDirection(eng::ScrollView::Direction::VERTICAL);
    view->setContentSize(numbers.view);
    view->setBounceEnabled(true);
    view->setTouchEnabled(true);
    view->setPosition(numbers.corner);
    view->setScrollBarOpacity(0);
    view->setScale(numbers.scale);
    view->setVisible(false);
    parent->addChild(view, numbers.z);
    m_view = view.get();

    m_tagBase = numbers.tagBase;
    // When the thumbnail lies behind its frame, the frame takes the touches and the thumbnail is
    // switched off; liftedOn() relies on the same flag.
    m_framesHear = numbers.frame && numbers.thumbnailBehind;
    char price[16];
    std::snprintf(price, sizeof price, "%d", Reduce_Coin_Value);
    for (int item = 1; item <= numbers.items; ++item) {
        auto thumbnail = eng::Button::create(picture(item));
        thumbnail->setTag(m_tagBase + item);
        if (m_framesHear)
            thumbnail->setTouchEnabled(false);
        else
            thumbnail->addTouchEventListener(onTouch);
        if (numbers.pressZoom >= 0) thumbnail->setZoomScale(numbers.pressZoom);
        eng::Button* holder = thumbnail.get();
        if (numbers.frame) {
            auto frame = eng::Button::create(numbers.frame);
            frame->setTag(m_tagBase + item);
            frame->setPressedActionEnabled(false);
            if (m_framesHear) frame->addTouchEventListener(onTouch);
            const eng::Size f = frame->getContentSize();
            thumbnail->setPosition(f.width / 2, f.height / 2);
            frame->addChild(thumbnail, numbers.thumbnailBehind ? -1 : numbers.itemZ);
            m_view->addChild(frame, numbers.itemZ);
            holder = frame.get();
        } else {
            m_view->addChild(thumbnail, numbers.itemZ);
        }
        // The view already carries this scale, so an item shows at its square within the parent:
        // 0.8 gives 0.64.
        holder->setScale(numbers.scale);
        m_items.push_back(holder);
        m_thumbnails.push_back(thumbnail.get());

        eng::Sprite* tag = nullptr;
        if (numbers.priced && CoinPurchase::isPriced(item)) {
            auto sprite = eng::Sprite::create(kPriceTag);
            const eng::Size h = holder->getContentSize();
            sprite->setPosition(h.width / 2 + numbers.priceTagRight,
                                numbers.priceTagOnTop ? h.height : -numbers.priceTagBelow);
            holder->addChild(sprite, kPriceTagZ);
            auto label = eng::Label::createWithTTF(price, kPriceFont, kPriceFontSize);
            label->setTextColor({255, 255, 255, 255});
            const eng::Size t = sprite->getContentSize();
            label->setPosition(t.width / 2, t.height / 2);
            sprite->addChild(label, 1);
            tag = sprite.get();
        }
        // Items without a price get a null entry, which keeps the list in step with the items.
        m_priceTags.push_back(tag);
    }
    layOut(numbers);
    // The list rests at its lower end, so that open() has the whole way up to scroll.
    m_view->jumpToBottom();
}

// Stacks the items downwards from the top of the inner container. With an inner height of 500,
// items 100 high and a gap of 10, the centres are 450, 340 and 230, each multiplied by the
// window's vertical factor only when it is set.
void ThumbnailList::layOut(const Numbers& numbers) {
    const eng::Size first = m_items.front()->getContentSize();
    m_view->setInnerContainerSize({first.width, first.height * numbers.heightInItems});
    const float sy = ViewScales::current().sy;
    const float x = numbers.itemX.value_or(first.width / 2 + numbers.itemXShift);
    float y = m_view->getInnerContainerSize().height - first.height / 2;
    for (eng::Button* item : m_items) {
        // The next item is measured from the truncated value, so a dropped fraction shifts those
        // below as well: 337.5 becomes 337, and with a step of 85 the next centre is 252.
        y = std::trunc(y);
        item->setPosition(x, y * sy);
        y -= item->getContentSize().height + numbers.gap;
    }
}

void ThumbnailList::open(float seconds) {
    if (!m_view) return;
    m_view->setVisible(true);
    m_view->scrollToTop(seconds, false);
}

// Unlike close(), this leaves the scroll position as it is.
void ThumbnailList::hide() {
    if (m_view) m_view->setVisible(false);
}

void ThumbnailList::close() {
    if (!m_view) return;
    m_view->setVisible(false);
    m_view->jumpToBottom();
}

void ThumbnailList::reimage(const std::function<std::string(int item)>& picture) {
    for (int item = 1; item <= size(); ++item) thumbnail(item)->loadTextureNormal(picture(item));
}

void ThumbnailList::hideTagsOfBought(const CoinPurchase& purchase, int category) {
    for (int item = CoinPurchase::kFirstPriced; item <= size(); ++item)
        if (eng::Sprite* tag = priceTag(item); tag && purchase.isBought(category, item))
            tag->setVisible(false);
}

void ThumbnailList::showTags() {
    for (eng::Sprite* tag : m_priceTags)
        if (tag) tag->setVisible(true);
}

// Without a frame, holder and thumbnail are the same button and simply get the same tag twice.
// m_tagBase has to change along with the tags, or itemOfTag() would reckon from the old base.
void ThumbnailList::retag(int base) {
    m_tagBase = base;
    for (int n = 1; n <= size(); ++n) {
        thumbnail(n)->setTag(base + n);
        item(n)->setTag(base + n);
    }
}

int ThumbnailList::itemOfTag(int tag) const {
    const int n = tag - m_tagBase;
    return n >= 1 && n <= size() ? n : 0;
}

// The old wiggle may stop in mid-swing, hence the rotation back to 0. A number outside the list,
// such as 0, just clears the choice.
void ThumbnailList::choose(int item) {
    for (eng::Button* t : m_thumbnails) {
        t->stopAllActions();
        t->setRotation(0);
    }
    eng::Button* chosen = thumbnail(item);
    if (!chosen) return;
    chosen->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::RotateTo::create(kWiggleQuarter, kWiggle),
        eng::RotateTo::create(kWiggleQuarter, 0),
        eng::RotateTo::create(kWiggleQuarter, -kWiggle),
        eng::RotateTo::create(kWiggleQuarter, 0),
    })));
}

// No choice is stored: any running action on the thumbnail makes it count as chosen.
bool ThumbnailList::isChosen(int item) const {
    const eng::Button* t = thumbnail(item);
    return t && t->getNumberOfRunningActions() > 0;
}

int ThumbnailList::liftedOn(eng::Ref* sender, eng::Widget::TouchEventType type) const {
    if (type != eng::Widget::TouchEventType::ENDED) return 0;
    const auto* tapped = dynamic_cast<const eng::Node*>(sender);
    if (!tapped) return 0;
    const int n = itemOfTag(tapped->getTag());
    const eng::Node* hearing = m_framesHear ? item(n) : thumbnail(n);
    // Only the button that hears touches for item n passes, not another node with a matching tag.
    // A tap on the item already chosen gives 0, so it is not chosen twice.
    if (!n || hearing != tapped || isChosen(n)) return 0;
    return n;
}

// Null outside 1 to size(), which lets liftedOn() look up item 0 before it tests n.
eng::Button* ThumbnailList::item(int n) const {
    return n >= 1 && n <= size() ? m_items[static_cast<size_t>(n - 1)] : nullptr;
}

eng::Button* ThumbnailList::thumbnail(int item) const {
    return item >= 1 && item <= size() ? m_thumbnails[static_cast<size_t>(item - 1)] : nullptr;
}

eng::Sprite* ThumbnailList::priceTag(int item) const {
    return item >= 1 && item <= size() ? m_priceTags[static_cast<size_t>(item - 1)] : nullptr;
}
