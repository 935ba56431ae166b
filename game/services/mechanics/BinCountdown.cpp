/*
 * Runs a drag-and-count game over nodes it holds as raw pointers, so they must outlive it. Objects
 * and bins sit in vectors and are named by index, and m_carried says which object is in hand. pick
 * or grip sets it, carry and the overlap tests read it, and bin, sendHome or letGo clears it. bin
 * returns the index of the object it counted, which the caller then hands to one of the landings.
 * Movement is left to actions on the nodes, so the calls return before it is over.
 */
#include "services/mechanics/BinCountdown.h"

#include <string>
#include <utility>

#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"

namespace {

// The move home carries this tag, so a pick can stop it and the object follows the finger only.
constexpr int kHomeTag = 0x7c02;

// Catches the -1 that pick, grip and bin return for nothing, so a caller may pass it straight to a
// landing or a lookup.
bool validIndex(int i, size_t size) {
    return i >= 0 && static_cast<size_t>(i) < size;
}

/// The bin first, then what slides and squashes with it.
std::vector<eng::Node*> bodyAndParts(const BinCountdown::Bin& b) {
    // A copy, so that putting the body in front does not change the bin's own list of parts.
    std::vector<eng::Node*> nodes = b.parts;
    nodes.insert(nodes.begin(), b.body);
    return nodes;
}

}  // namespace

BinCountdown::Bin BinCountdown::buildStandardBin(eng::Node* parent, eng::Vec2 place, float scale, int frontZ,
                                                 int count) {
    return buildStandardBin(parent, place, scale, frontZ, count, BinPictures{});
}

BinCountdown::Bin BinCountdown::buildStandardBin(eng::Node* parent, eng::Vec2 place, float scale, int frontZ,
                                                 int count, const BinPictures& pictures, int z) {
    if (!parent) {
        eng::logf("%s:%d: a bin without parent", __FILE__, __LINE__);
        // This bin has a null body, which addBin refuses in turn, so the failure reaches the
        // caller as an index of -1.
        return {};
    }
    ViewScales s = ViewScales::current();
    auto bin = eng::Sprite::create(pictures.body);
    bin->setPosition(s.scaled(place));
    bin->setScale(scale * s.sx, scale * s.sy);
    parent->addChild(bin, z);
    // Children are placed in the bin's own unscaled space, so the content size gives the centre
    // here, not the scaled bounding box.
    const eng::Size size = bin->getContentSize();
    auto front = eng::Sprite::create(pictures.front);
    front->setPosition(size.width / 2, size.height / 2);
    bin->addChild(front, frontZ);
    auto shadow = eng::Sprite::create("KC_Sedow.png");
    shadow->setPosition(82, 17);
    bin->addChild(shadow, -z);
    auto label = eng::Label::createWithTTF(std::to_string(count), "CarterOne.ttf", 40);
    label->setTextColor({0, 0, 0, 255});
    label->setPosition(size.width / 2, size.height / 2 - 20);
    bin->addChild(label, 30);
    return {bin.get(), label.get(), count};
}

int BinCountdown::addBin(const Bin& bin) {
    if (!bin.body) {
        eng::logf("%s:%d: a bin without body", __FILE__, __LINE__);
        return -1;
    }
    // The two vectors grow together so that one index serves both. m_left counts down while
    // Bin::count keeps its starting value, and both must be in place before showLeft reads them.
    m_bins.push_back(bin);
    m_left.push_back(bin.count);
    showLeft(static_cast<int>(m_bins.size()) - 1, false);
    return static_cast<int>(m_bins.size()) - 1;
}

int BinCountdown::addObject(eng::Node* object, int bin, int round) {
    if (!object || bin < 0) {
        eng::logf("%s:%d: an object without node or bin", __FILE__, __LINE__);
        return -1;
    }
    m_objects.push_back({object, object->getPosition(), bin, false, round});
    return objectCount() - 1;
}

// Rounds need not follow on from each other: with objects in rounds 0, 0 and 3, the last stays out
// of play until both of the others are counted.
bool BinCountdown::inPlay(const Object& o) const {
    for (const Object& other : m_objects)
        if (other.round < o.round && !other.counted) return false;
    return true;
}

eng::Node* BinCountdown::object(int i) const {
    return validIndex(i, m_objects.size()) ? m_objects[static_cast<size_t>(i)].node : nullptr;
}

eng::Vec2 BinCountdown::home(int i) const {
    return validIndex(i, m_objects.size()) ? m_objects[static_cast<size_t>(i)].home : eng::Vec2();
}

bool BinCountdown::isCounted(int i) const {
    return validIndex(i, m_objects.size()) && m_objects[static_cast<size_t>(i)].counted;
}

// Goes by index and not by round; when objects are added in round order, the one it finds is also
// in play.
int BinCountdown::firstLeft() const {
    for (int i = 0; i < objectCount(); ++i)
        if (!isCounted(i)) return i;
    return -1;
}

int BinCountdown::left(int bin) const {
    return validIndex(bin, m_left.size()) ? m_left[static_cast<size_t>(bin)] : 0;
}

eng::Node* BinCountdown::binBody(int bin) const {
    return validIndex(bin, m_bins.size()) ? m_bins[static_cast<size_t>(bin)].body : nullptr;
}

int BinCountdown::pick(eng::Vec2 p) {
    if (m_carried >= 0) return -1;
    for (int i = 0; i < objectCount(); ++i) {
        Object& o = m_objects[static_cast<size_t>(i)];
        // Bounding boxes are in the parent's space, so p must be given in the space of the
        // objects' parent.
        if (o.counted || !inPlay(o) || !o.node->getBoundingBox().containsPoint(p)) continue;
        // A busy object is passed over without ending the search, so an idle one with a higher
        // index under the same point can still be picked.
        if (m_numbers.idleOnly && o.node->getNumberOfRunningActions() > 0) continue;
        m_carried = i;
        // The tag is on the whole sequence, so its last step goes too: homeZ cannot undo the
        // carried z set next, and that trip's arrived callback does not run.
        o.node->stopAllActionsByTag(kHomeTag);
        o.node->setLocalZOrder(m_numbers.carriedZ);
        // Measured before the node moves, since ToFinger would make it zero. A node at (300, 200)
        // picked at (290, 190) gives (10, 10), which carry adds back when keepsGrabOffset is set.
        m_grabOffset = o.node->getPosition() - p;
        if (m_numbers.onPick == OnPick::ToFinger) o.node->setPosition(p);
        if (m_numbers.onPick == OnPick::ToCarryPoint) carry(p);
        return i;
    }
    return -1;
}

int BinCountdown::grip(const eng::Rect& tip, eng::Size square) {
    if (m_carried >= 0) return -1;
    for (int i = 0; i < objectCount(); ++i) {
        const Object& o = m_objects[static_cast<size_t>(i)];
        if (o.counted || !inPlay(o)) continue;
        // True means a miss. Only the whole-box form asks for a visible object; the centre square
        // is tested on hidden ones too.
        if (m_numbers.gripsWholeBox ? !o.node->isVisible() || !tip.intersectsRect(o.node->getBoundingBox())
                                    : !tip.intersectsRect(areaFromCentre(o.node, square)))
            continue;
        m_carried = i;
        return i;
    }
    return -1;
}

eng::Rect BinCountdown::dropAreaOf(const ToolDrop& drop, int bin) const {
    if (!validIndex(bin, m_bins.size())) return {};
    const eng::Rect box = m_bins[static_cast<size_t>(bin)].body->getBoundingBox();
    // This point becomes the area's lower-left corner, not its centre. A box centred at (900, 100)
    // with from (-10, 20), size 25 x 50 and fromTop off gives x 890 to 915 and y 120 to 170.
    const eng::Vec2 from{box.getMidX() + drop.from.x,
                         (drop.fromTop ? box.getMaxY() : box.getMidY()) + drop.from.y};
    return {from.x, from.y, drop.size.width, drop.size.height};
}

bool BinCountdown::isTipOverBin(const eng::Rect& tip, const ToolDrop& drop) const {
    if (m_carried < 0) return false;
    const Object& o = m_objects[static_cast<size_t>(m_carried)];
    if (!validIndex(o.bin, m_bins.size())) return false;
    const Bin& b = m_bins[static_cast<size_t>(o.bin)];
    return tip.intersectsRect(b.dropArea ? *b.dropArea : dropAreaOf(drop, o.bin));
}

void BinCountdown::carry(eng::Vec2 p) {
    if (m_carried < 0) return;
    // The last rule that applies wins: a kept grab offset replaces carryOffset, and it is not
    // scaled because it was measured between two window positions.
    eng::Vec2 offset = m_numbers.carryOffset;
    if (m_numbers.carryScaled) offset = ViewScales::current().scaled(offset);
    if (m_numbers.keepsGrabOffset) offset = m_grabOffset;
    m_objects[static_cast<size_t>(m_carried)].node->setPosition(p + offset);
}

// Does not check the index: isOverBin tests it first and isOverOtherBin loops within the range.
eng::Rect BinCountdown::targetOf(int bin) const {
    const Bin& b = m_bins[static_cast<size_t>(bin)];
    return b.dropArea ? *b.dropArea : b.body->getBoundingBox();
}

bool BinCountdown::isOverBin() const {
    if (m_carried < 0) return false;
    const Object& o = m_objects[static_cast<size_t>(m_carried)];
    if (!validIndex(o.bin, m_bins.size())) return false;
    const eng::Rect box = o.node->getBoundingBox();
    const eng::Rect target = targetOf(o.bin);
    if (!m_numbers.hitSquare) return box.intersectsRect(target);
    const float side = *m_numbers.hitSquare;
    const eng::Rect object(box.getMinX(), box.getMinY(), side, side);
    // The y given is the square's lower edge, so a squareDrop of 0 would set it on top of the box.
    // A target from (900, 40) to (1000, 200) with side 50, squareRight 10 and squareDrop 60 gives
    // a square from (910, 140) to (960, 190).
    const eng::Rect bin(target.getMinX() + m_numbers.squareRight, target.getMaxY() - m_numbers.squareDrop,
                        side, side);
    return object.intersectsRect(bin);
}

// Compares whole boxes or fixed drop areas even when hitSquare is set.
bool BinCountdown::isOverOtherBin() const {
    if (m_carried < 0) return false;
    const Object& o = m_objects[static_cast<size_t>(m_carried)];
    const eng::Rect box = o.node->getBoundingBox();
    for (int b = 0; b < static_cast<int>(m_bins.size()); ++b)
        if (b != o.bin && box.intersectsRect(targetOf(b))) return true;
    return false;
}

// Does not test for an overlap itself; the caller asks isOverBin or isTipOverBin first.
int BinCountdown::bin() {
    if (m_carried < 0) return -1;
    // The hand is empty from here on, even if the bin turns out to be unknown; the object then
    // stays uncounted and can be picked again.
    const int i = std::exchange(m_carried, -1);
    Object& o = m_objects[static_cast<size_t>(i)];
    if (!validIndex(o.bin, m_bins.size())) {
        eng::logf("%s:%d: object %d has no bin %d", __FILE__, __LINE__, i, o.bin);
        return -1;
    }
    o.counted = true;
    ++m_counted;
    // These tests ask whether a value was given, so an opacity or a tag of 0 is applied as well.
    if (m_numbers.binnedOpacity) o.node->setOpacity(*m_numbers.binnedOpacity);
    if (m_numbers.binnedTag) o.node->setTag(*m_numbers.binnedTag);
    // Counts down from the number given with the bin, not from the objects added, so the two must
    // agree for the label to end at 0.
    --m_left[static_cast<size_t>(o.bin)];
    showLeft(o.bin, true);
    return i;
}

void BinCountdown::letGo() {
    m_carried = -1;
}

void BinCountdown::sendHome(std::function<void()> arrived) {
    if (m_carried < 0) return;
    Object& o = m_objects[static_cast<size_t>(std::exchange(m_carried, -1))];
    // Without a travel time the callback runs inside this call; otherwise it is the last step of
    // the action.
    if (m_numbers.homeTime <= 0) {
        o.node->setLocalZOrder(m_numbers.homeZ);
        o.node->setPosition(o.home);
        if (arrived) arrived();
        return;
    }
    // The action runs later, so its step takes the node and z by value: o refers into m_objects,
    // whose storage can move when an object is added.
    eng::Node* node = o.node;
    const int z = m_numbers.homeZ;
    auto home = eng::Sequence::create({eng::MoveTo::create(m_numbers.homeTime, o.home),
                                       eng::CallFunc::create([node, z, arrived = std::move(arrived)] {
                                           node->setLocalZOrder(z);
                                           if (arrived) arrived();
                                       })});
    home->setTag(kHomeTag);
    node->runAction(home);
}

void BinCountdown::showLeft(int bin, bool pulse) {
    eng::Label* label = m_bins[static_cast<size_t>(bin)].label;
    if (!label) return;
    label->setString(std::to_string(left(bin)));
    if (!pulse) return;
    ViewScales s = ViewScales::current();
    const float k = m_numbers.pulseScale;
    // The pulse ends at the window factors, not at the scale the label had before. With k 1.2 and
    // both factors 1 it grows to 1.2 and returns to 1.
    label->runAction(eng::Sequence::create({eng::ScaleTo::create(m_numbers.pulseUp, k * s.sx, k * s.sy),
                                            eng::ScaleTo::create(m_numbers.pulseDown, s.sx, s.sy)}));
}

void BinCountdown::landInside(int object, const InsideLanding& landing) {
    if (!validIndex(object, m_objects.size())) return;
    const Object& o = m_objects[static_cast<size_t>(object)];
    if (!validIndex(o.bin, m_bins.size())) return;
    eng::Node* node = o.node;
    // From here on positions are in the bin's space, so the entry point is set after this; the
    // object also moves along when the bin slides away.
    node->reparentTo(m_bins[static_cast<size_t>(o.bin)].body, landing.entryZ);
    node->setPosition(landing.entry);
    // Gives 0 to span - 1 either way, so a span must be at least 1. With restMin.x 45 and a span
    // of 71, x lies between 45 and 115.
    auto draw = [&landing](int span) {
        if (landing.drawsFromSharedEngine) return eng::Random::uniformInt(0, span - 1);
        return static_cast<int>(eng::arc4random() % static_cast<uint32_t>(span));
    };
    const float x = landing.restMin.x + static_cast<float>(draw(landing.restSpanX));
    const float y = landing.restMin.y + static_cast<float>(draw(landing.restSpanY));
    // Copied because the z step below runs after this call, when the landing may be gone.
    const int restZ = landing.restZ;
    const float t = landing.moveTime;
    if (landing.jumps) {
        // The drawn point is where the jump starts, not where it ends: from (60, 80) with jumpBy
        // (0, -20) the object comes to rest at (60, 60).
        node->setPosition({x, y});
        node->runAction(eng::Spawn::create({eng::JumpBy::create(t, landing.jumpBy, landing.jumpHeight, 1),
                                            eng::RotateBy::create(t, landing.turn),
                                            eng::ScaleTo::create(t, landing.restScale)}));
        return;
    }
    // The z changes between the moves, while the object is at the rim: it rises at entryZ and
    // comes down at restZ. A moveTime of 0.2 makes the whole landing last 0.4.
    node->runAction(eng::Sequence::create({
        eng::MoveTo::create(t, landing.rim),
        eng::CallFunc::create([node, restZ] { node->setLocalZOrder(restZ); }),
        eng::Spawn::create({eng::MoveTo::create(t, {x, y}), eng::RotateTo::create(t, landing.turn),
                            eng::ScaleTo::create(t, landing.restScale)}),
    }));
}

void BinCountdown::jumpIn(int object, const JumpLanding& landing, std::function<void()> turned) {
    eng::Node* node = this->object(object);
    if (!node) return;
    ViewScales s = ViewScales::current();
    if (!landing.fromWhereItIs) node->setPosition(s.scaled(landing.start));
    eng::Ptr<eng::FiniteTimeAction> turn;
    // Repeats add up, while the single turn goes to an absolute angle. Three repeats of 360
    // degrees at 0.2 each turn the object by 1080 in 0.6.
    if (landing.turnRepeats > 0)
        turn = eng::Repeat::create(eng::RotateBy::create(landing.turnTime, landing.turn),
                                   static_cast<uint32_t>(landing.turnRepeats));
    else
        turn = eng::RotateTo::create(landing.turnTime, landing.turn);
    // Tied to the turn alone, so with the default times it runs at 0.7, before the 0.8 jump has
    // ended.
    if (turned) turn = eng::Sequence::create({turn, eng::CallFunc::create(std::move(turned))});
    const float shrink = landing.shrinkTime > 0 ? landing.shrinkTime : landing.time;
    auto jump = eng::JumpTo::create(landing.time, s.scaled(landing.end), landing.height, landing.jumps);
    if (landing.keepsSize) {
        node->runAction(eng::Spawn::create({jump, turn}));
        return;
    }
    node->runAction(eng::Spawn::create({jump, eng::ScaleTo::create(shrink, 0), turn}));
}

void BinCountdown::throwIn(int object, const ThrowLanding& landing) {
    eng::Node* node = this->object(object);
    if (!node) return;
    node->setLocalZOrder(landing.z);
    // The scale drops to 0 only when both the move and the turn are over. The node is hidden but
    // stays in its parent, so the pointer in m_objects remains usable.
    node->runAction(eng::Sequence::create({
        eng::Spawn::create({eng::EaseBackIn::create(
                                eng::MoveTo::create(landing.time, ViewScales::current().scaled(landing.end))),
                            eng::RotateTo::create(landing.time, landing.turn)}),
        eng::CallFunc::create([node] { node->setScale(0); }),
    }));
}

void BinCountdown::slideIn(float delay, int bin, std::function<void()> arrived) {
    if (m_numbers.slideInPlain) {
        if (!validIndex(bin, m_bins.size())) return;
        const Bin& b = m_bins[static_cast<size_t>(bin)];
        const eng::Vec2 place = ViewScales::current().scaled(m_numbers.binIn);
        for (eng::Node* node : bodyAndParts(b)) {
            std::vector<eng::Ptr<eng::FiniteTimeAction>> steps = {
                eng::DelayTime::create(delay), eng::MoveTo::create(m_numbers.slideInTime, place)};
            if (node == b.body && arrived) steps.push_back(eng::CallFunc::create(arrived));
            node->runAction(eng::Sequence::create(steps));
        }
        return;
    }
    slide(bin, delay, m_numbers.binIn, m_numbers.slideInTime, false, std::move(arrived));
}

void BinCountdown::slideOut(float delay, int bin, std::optional<eng::Vec2> to,
                            std::function<void()> arrived) {
    // A place given in the call wins over the distance in the numbers.
    if (m_numbers.slideOutBy && !to) {
        slideBy(bin, delay, *m_numbers.slideOutBy, m_numbers.slideOutTime, std::move(arrived));
        return;
    }
    slide(bin, delay, to.value_or(m_numbers.binOut), m_numbers.slideOutTime, m_numbers.slideOutEasesIn,
          std::move(arrived));
}

void BinCountdown::slide(int bin, float delay, eng::Vec2 to, float time, bool easeIn,
                         std::function<void()> arrived) {
    // An unknown bin starts nothing, and arrived is then never called.
    if (!validIndex(bin, m_bins.size())) return;
    const Bin& b = m_bins[static_cast<size_t>(bin)];
    // The body and its parts all head for this one place, so any offset between them is lost on
    // arrival; slideBy keeps it.
    const eng::Vec2 place = ViewScales::current().scaled(to);
    for (eng::Node* node : bodyAndParts(b)) {
        // Each node gets actions of its own, because a running action drives a single target.
        auto move = eng::MoveTo::create(time, place);
        eng::Ptr<eng::FiniteTimeAction> eased;
        if (easeIn)
            eased = eng::EaseBackIn::create(move);
        else
            eased = eng::EaseBackOut::create(move);
        std::vector<eng::Ptr<eng::FiniteTimeAction>> steps = {eng::DelayTime::create(delay), eased};
        // Only the body carries the callback, so it runs once however many parts there are.
        if (node == b.body && arrived) steps.push_back(eng::CallFunc::create(arrived));
        node->runAction(eng::Sequence::create(steps));
    }
}

void BinCountdown::slideBy(int bin, float delay, eng::Vec2 by, float time, std::function<void()> arrived) {
    if (!validIndex(bin, m_bins.size())) return;
    const Bin& b = m_bins[static_cast<size_t>(bin)];
    for (eng::Node* node : bodyAndParts(b)) {
        std::vector<eng::Ptr<eng::FiniteTimeAction>> steps = {eng::DelayTime::create(delay),
                                                              eng::MoveBy::create(time, by)};
        if (node == b.body && arrived) steps.push_back(eng::CallFunc::create(arrived));
        node->runAction(eng::Sequence::create(steps));
    }
}

void BinCountdown::squash(float delay, eng::Vec2 scale, float time, int bin) {
    if (!validIndex(bin, m_bins.size())) return;
    const Bin& b = m_bins[static_cast<size_t>(bin)];
    for (eng::Node* node : bodyAndParts(b))
        node->runAction(eng::Sequence::create({eng::DelayTime::create(delay),
                                               eng::ScaleTo::create(time, scale.x, scale.y),
                                               eng::ScaleTo::create(time, 1, 1)}));
}
