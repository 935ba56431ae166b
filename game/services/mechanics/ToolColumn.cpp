/*
 * Moves a set of tool buttons and whichever tool is in hand, driven by take, follow and then
 * putDown or finish, all sharing the index m_inHand. Taking and giving back each branch by form in
 * the same order: station, panel whose button is the tool, standing buttons, then a carried
 * sprite. The station branches hand over to their own methods, and the rest ends in out() and
 * comeHome(), which move either the whole layer or each button. Tools are known by their index in
 * m_tools, with m_finished and, on a panel, m_homes running parallel to it. A panel therefore has
 * to be set before the first add().
 */
#include "services/mechanics/ToolColumn.h"

#include <algorithm>

#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "services/ViewScales.h"

namespace {

// The buttons' slides carry this tag, so a new slide replaces a running one without cutting a
// dimming fade short.
constexpr int kSlideTag = 0x7c01;
// A standing button's icon coming back after the carried sprite's flight carries this tag, so a new
// take can cancel it.
constexpr int kIconBackTag = 0x7c06;
// A standing tool's pending enable or disable carries this tag on its button, so the later call wins.
constexpr int kCallUpTag = 0x7c07;

// Only an earlier slide is stopped; other actions on the button, such as a fade, run on. The tag
// has to be on the action before it runs, or the next slide would not find it.
void slide(eng::Node* button, const eng::Ptr<eng::FiniteTimeAction>& action) {
    button->stopAllActionsByTag(kSlideTag);
    action->setTag(kSlideTag);
    button->runAction(action);
}

// Ease-back-out overshoots the target slightly and then settles on it, so a button is briefly past
// its home.
eng::Ptr<eng::ActionInterval> slideTo(float time, eng::Vec2 to) {
    return eng::EaseBackOut::create(eng::MoveTo::create(time, to));
}

}  // namespace

void ToolColumn::makeProbe(eng::Node* parent, float sx, float sy, int z) {
    if (!parent) {
        eng::logf("%s:%d: a probe without parent", __FILE__, __LINE__);
        return;
    }
    auto probe = eng::Sprite::create(m_numbers.probePicture);
    probe->setScale(sx, sy);
    probe->setVisible(false);
    probe->setPosition(kParkedPosition);
    parent->addChild(probe, z);
    m_probe = probe.get();
}

// add() records a button's home only once m_panel is set, and homeOf() reads that record for every
// tool. A tool added before this call would have no entry there.
void ToolColumn::setPanel(eng::Node* layer, const Panel& panel) {
    if (!layer) {
        eng::logf("%s:%d: a tool panel without its layer", __FILE__, __LINE__);
        return;
    }
    m_panel = layer;
    m_panelMoves = panel;
}

// Returns the new tool's index, or -1 when it is refused. A refused tool leaves all the parallel
// vectors untouched, so later indices stay in step.
int ToolColumn::add(const Tool& tool) {
    if (!tool.button || (!tool.sprite && !tool.standsIn)) {
        eng::logf("%s:%d: a tool without button or sprite", __FILE__, __LINE__);
        return -1;
    }
    // A station reads a Slide for each tool by index, so once there is one, a tool without a Slide
    // is turned away.
    if (m_hasStation) {
        eng::logf("%s:%d: a station's tool without its slide", __FILE__, __LINE__);
        return -1;
    }
    m_tools.push_back(tool);
    if (standing() && m_panelMoves.buttonIsIcon && !tool.icon) m_tools.back().icon = tool.button;
    m_finished.push_back(false);
    if (m_panel) {
        m_homes.push_back(tool.button->getPosition());
        return size() - 1;
    }
    // The waiting x is scaled by the window here, unlike outX, which out() uses raw. The y is
    // already the home's, so the first entry is a purely sideways move.
    ViewScales s = ViewScales::current();
    tool.button->setPosition(m_numbers.waitingX * s.sx, tool.home.y * s.sy);
    return size() - 1;
}

// With no tools this is true, as all_of is on an empty range.
bool ToolColumn::allFinished() const {
    return std::all_of(m_finished.begin(), m_finished.end(), [](bool f) { return f; });
}

eng::Vec2 ToolColumn::offset(eng::Vec2 v) const {
    return m_numbers.offsetsScaled ? ViewScales::current().scaled(v) : v;
}

eng::Vec2 ToolColumn::homeOf(int i) const {
    if (m_panel) return m_homes[static_cast<size_t>(i)];
    return ViewScales::current().scaled(tool(i).home);
}

// Goes through world space because p is in the space of the layer's parent while button boxes are
// in the layer's own. A layer not yet attached to a parent leaves p unchanged.
eng::Vec2 ToolColumn::inPanel(eng::Vec2 p) const {
    if (!m_panel || !m_panel->getParent()) return p;
    return m_panel->convertToNodeSpace(m_panel->getParent()->convertToWorldSpace(p));
}

// Stopping the layer's other actions first keeps an outward and an inward slide from pulling at it
// together.
void ToolColumn::slidePanel(eng::Vec2 to, float time) {
    m_panel->stopAllActions();
    if (m_panelMoves.eased)
        m_panel->runAction(slideTo(time, to));
    else
        m_panel->runAction(eng::MoveTo::create(time, to));
}

int ToolColumn::toolAt(eng::Vec2 p) const {
    if (m_hasStation) return stationToolAt(p);
    // On a panel the finished flag decides, not opacity: a finished tool may be tinted and keep
    // full opacity, and a waiting one may be dimmed without being finished.
    if (m_panel) {
        const eng::Vec2 onPanel = inPanel(p);
        for (int i = 0; i < size(); ++i) {
            const eng::Node* button = tool(i).button;
            if (button->isVisible() && !isFinished(i) && button->getBoundingBox().containsPoint(onPanel))
                return i;
        }
        return -1;
    }
    // Here opacity alone rules a tool out, the finished flag is not read. That holds as long as
    // Numbers::dimmed is below 255.
    for (int i = 0; i < size(); ++i) {
        eng::Node* button = tool(i).button;
        if (tool(i).standsIn) continue;
        if (button->getBoundingBox().containsPoint(p) && button->getOpacity() == 255) return i;
    }
    return -1;
}

void ToolColumn::take(int i, eng::Vec2 p) {
    if (i < 0 || i >= size() || tool(i).standsIn) {
        eng::logf("%s:%d: no tool %d to take", __FILE__, __LINE__, i);
        return;
    }
    // Set before the forms branch, so each of the paths below leaves the tool in hand, even the
    // one that moves nothing yet.
    m_inHand = i;
    const Tool& t = tool(i);
    if (m_hasStation) {
        takeAtStation(i, p);
        return;
    }
    if (m_panel && m_panelMoves.buttonIsTool) {
        // The tool goes out with the layer by as much as the layer moves, so it stays under the finger.
        const Panel& m = m_panelMoves;
        // The layer does not move, so there is nothing to compensate: a move home still running is
        // cut and the button is put at the finger directly.
        if (m.staysPut) {
            t.button->stopAllActions();
            if (m.staysAtTake) return;
            t.button->setPosition(inPanel(p) + t.grip.buttonOffset);
            if (m_probe) m_probe->setPosition(p + offset(t.grip.probeOffset));
            return;
        }
        // With the default panel the layer goes from x 0 to 500, so the button's target inside it
        // is the finger's place minus 500, and on screen the two cancel out.
        slidePanel(m.out, m.outTime);
        t.button->runAction(slideTo(m.outTime, inPanel(p) + m.in - m.out));
        return;
    }
    out();
    if (standing()) {
        takeStanding(t, p);
        return;
    }
    // giveBackToPanel() shows the button again.
    if (m_panel) t.button->setVisible(false);
    // flyBack() fades the icon in again; with Vanish the icon stays on its button and slides out
    // with it.
    if (m_numbers.putBack == PutBack::FlyBack && t.icon) t.icon->setOpacity(0);
    t.sprite->setVisible(true);
    t.sprite->setOpacity(255);
    t.sprite->setPosition(p);
    // Sprite and probe both start at the finger itself; the grip's offsets first apply at the next
    // follow().
    if (m_probe && !t.grip.rubsWithSprite) m_probe->setPosition(p);
    if (t.particle) {
        // A particle system inside the sprite moves with its parent; placing it at a scene point
        // would throw it off.
        if (t.particle->getParent() != t.sprite) t.particle->setPosition(p);
        t.particle->resetSystem();
    }
}

void ToolColumn::follow(eng::Vec2 p) {
    if (m_inHand < 0) return;
    // True means the tool moved along its track and is done. Otherwise a station tool is carried
    // by the sprite code below like any other.
    if (m_hasStation && followAtStation(p)) return;
    const Tool& t = tool(m_inHand);
    if (m_panel && m_panelMoves.buttonIsTool) {
        t.button->setPosition(inPanel(p) + t.grip.buttonOffset);
        if (m_probe) m_probe->setPosition(p + offset(t.grip.probeOffset));
        return;
    }
    t.sprite->setPosition(p + offset(t.grip.spriteOffset));
    // Worked out even when the sprite does the rubbing and the probe stays parked, since a free
    // particle system without an offset of its own still follows this point.
    eng::Vec2 probeAt = p + offset(t.grip.probeOffset);
    if (m_probe && !t.grip.rubsWithSprite) m_probe->setPosition(probeAt);
    if (t.particle && t.particle->getParent() != t.sprite)
        t.particle->setPosition(t.particleOffset ? p + offset(*t.particleOffset) : probeAt);
}

// Empty when nothing is in hand. Without a probe the sprite's box stands in for it.
eng::Rect ToolColumn::tip() const {
    if (m_inHand < 0) return {};
    const Tool& t = tool(m_inHand);
    if (t.grip.rubsWithSprite || !m_probe) return t.sprite->getBoundingBox();
    return m_probe->getBoundingBox();
}

void ToolColumn::putDown() {
    giveBack(false);
}

void ToolColumn::finish() {
    giveBack(true);
}

// Does nothing with an empty hand, so a second putDown() or finish() has no effect. The hand is
// emptied and the finished flag set before anything moves, because comeHome() asks allFinished()
// and may run the scene's callback, and both must see the new state.
void ToolColumn::giveBack(bool finished) {
    if (m_inHand < 0) return;
    const int i = m_inHand;
    const Tool& t = tool(i);
    m_inHand = -1;
    if (finished) m_finished[static_cast<size_t>(i)] = true;
    if (m_hasStation) {
        giveBackToStation(i, finished);
        return;
    }
    parkProbe();
    if (t.particle) t.particle->stopSystem();
    if (standing()) {
        giveBackStanding(i, finished);
        return;
    }
    if (m_panel && m_panelMoves.buttonIsTool) {
        if (finished) markFinished(i);
        // Ends the slide that take() started, which would otherwise go on pulling the button away
        // from its home.
        t.button->stopAllActions();
        if (m_panelMoves.homeTime <= 0)
            t.button->setPosition(homeOf(i));
        else if (m_panelMoves.homeEases)
            t.button->runAction(slideTo(m_panelMoves.homeTime, homeOf(i)));
        else
            t.button->runAction(eng::MoveTo::create(m_panelMoves.homeTime, homeOf(i)));
        comeHome();
        return;
    }
    if (m_panel) {
        giveBackToPanel(i, finished);
        return;
    }
    if (m_numbers.putBack == PutBack::FlyBack) {
        flyBack(t, finished);
        return;
    }
    // Vanish. A finished tool returns without comeHome(), so the buttons stay out until the scene
    // calls it.
    t.sprite->stopAllActions();
    t.sprite->setVisible(false);
    if (!finished) {
        comeHome();
        return;
    }
    t.sprite->setPosition(kParkedPosition);
    t.button->setOpacity(m_numbers.dimmed);
    if (t.icon) t.icon->setOpacity(m_numbers.dimmed);
}

// With the default times the sprite arrives at 0.2 s and is gone at 0.3 s, the icon fades in over
// the same last 0.1 s, and the column sets off at 0.3 s. The target is the button's position read
// once, now, so sprite and button need to share a parent's space.
void ToolColumn::flyBack(const Tool& t, bool finished) {
    const float fly = m_numbers.flyTime, fade = m_numbers.fadeTime;
    const uint8_t iconTo = finished ? m_numbers.dimmed : 255;
    t.sprite->runAction(eng::Sequence::create(
        {eng::MoveTo::create(fly, t.button->getPosition()), eng::FadeTo::create(fade, 0)}));
    if (t.icon)
        t.icon->runAction(
            eng::Sequence::create({eng::DelayTime::create(fly), eng::FadeTo::create(fade, iconTo)}));
    if (finished)
        t.button->runAction(eng::Sequence::create(
            {eng::DelayTime::create(fly), eng::FadeTo::create(fade, m_numbers.dimmed)}));
    // The column comes home once the icon is back, so the tool cannot be taken while it flies.
    t.button->after(fly + fade, [this] { comeHome(); });
}

void ToolColumn::giveBackToPanel(int i, bool finished) {
    const Tool& t = tool(i);
    t.sprite->stopAllActions();
    t.sprite->setVisible(false);
    t.button->setVisible(true);
    if (finished) markFinished(i);
    comeHome();
}

void ToolColumn::takeStanding(const Tool& t, eng::Vec2 p) {
    if (t.icon) {
        // Only the pending return is cancelled. A pulse started by enable() carries on unseen, so
        // the icon is still pulsing when it shows again.
        t.icon->stopAllActionsByTag(kIconBackTag);
        t.icon->setVisible(false);
    }
    // One sprite may serve several tools and still be flying back from the last one; left running,
    // that flight would carry it off and park it while in hand.
    t.sprite->stopAllActions();
    if (t.carriedPicture) {
        if (auto* sprite = dynamic_cast<eng::Sprite*>(t.sprite)) sprite->setTexture(t.carriedPicture);
    }
    t.sprite->setAnchorPoint(t.carriedAnchor);
    t.sprite->setVisible(true);
    t.sprite->setOpacity(255);
    // Kept because giveBackStanding() flies the sprite back to this point, not to the button.
    m_takenAt = p + offset(t.grip.spriteOffset);
    t.sprite->setPosition(m_takenAt);
    if (m_probe && !t.grip.rubsWithSprite) m_probe->setPosition(p + offset(t.grip.probeOffset));
    if (t.particle) {
        if (t.particle->getParent() != t.sprite)
            t.particle->setPosition(p + offset(t.particleOffset ? *t.particleOffset : t.grip.probeOffset));
        if (t.particleStartsAtTake) t.particle->resetSystem();
    }
}

void ToolColumn::giveBackStanding(int i, bool finished) {
    const Tool& t = tool(i);
    const float fly = m_numbers.flyTime;
    t.sprite->stopAllActions();
    // No flight: the sprite is hidden and parked at once, and the icon shows without waiting.
    if (fly <= 0) {
        t.sprite->setVisible(false);
        t.sprite->setPosition(kParkedPosition);
        if (t.icon) {
            t.icon->stopAllActionsByTag(kIconBackTag);
            t.icon->setVisible(true);
        }
        if (t.particle && t.particle->getParent() != t.sprite) t.particle->setPosition(kParkedPosition);
        if (finished) markFinished(i);
        comeHome();
        return;
    }
    // The flight and the icon's delay last equally long, so the icon appears as the sprite is
    // parked. The column does not wait for either, and a new take may interrupt both.
    t.sprite->runAction(
        eng::Sequence::create({eng::MoveTo::create(fly, m_takenAt), eng::Place::create(kParkedPosition)}));
    if (t.icon) {
        auto back = eng::Sequence::create({eng::DelayTime::create(fly), eng::Show::create()});
        back->setTag(kIconBackTag);
        t.icon->runAction(back);
    }
    if (t.particle && t.particle->getParent() != t.sprite) t.particle->setPosition(kParkedPosition);
    // The icon is dimmed while still hidden, so it is already dim when it shows.
    if (finished) markFinished(i);
    comeHome();
}

void ToolColumn::parkProbe() {
    if (m_probe) m_probe->setPosition(kParkedPosition);
}

void ToolColumn::out() {
    if (m_panel && m_panelMoves.staysPut) return;
    if (m_panel) {
        slidePanel(m_panelMoves.out, m_panelMoves.outTime);
        return;
    }
    // Each button keeps its current y, so one caught in mid-slide leaves from where it is.
    for (const Tool& t : m_tools)
        slide(t.button, slideTo(m_numbers.slideTime, {m_numbers.outX, t.button->getPositionY()}));
}

// The callback runs as the slides start, not when they end, and also when the layer stays put.
// When the layer stays out because every tool is finished, the early return skips the callback
// too.
void ToolColumn::comeHome() {
    if (m_panel) {
        if (m_panelMoves.staysOutWhenDone && allFinished()) return;
        if (!m_panelMoves.staysPut) slidePanel(m_panelMoves.in, m_panelMoves.inTime);
    } else {
        for (int i = 0; i < size(); ++i) slide(tool(i).button, slideTo(m_numbers.slideTime, homeOf(i)));
    }
    if (m_cameHome) m_cameHome();
}

// With a delay of 1 and a gap of 0.5, button 2 sets off at 2 s. Wait, slide and onEach form one
// action under the slide tag, so an out() or comeHome() before a button's turn replaces its entry
// and its onEach does not run.
void ToolColumn::enter(float delay, float gap, const std::function<void()>& onEach) {
    for (int i = 0; i < size(); ++i) {
        auto setOff = eng::CallFunc::create([onEach] {
            if (onEach) onEach();
        });
        slide(tool(i).button,
              eng::Sequence::create({eng::DelayTime::create(delay + gap * static_cast<float>(i)),
                                     eng::Spawn::create({slideTo(m_numbers.slideTime, homeOf(i)), setOff})}));
    }
}

// --- the panel form ------------------------------------------------------------------------------

int ToolColumn::toolUnder(eng::Vec2 p) const {
    // Buttons are riding on the moving layer, so a hit now would name a tool about to be
    // elsewhere. Finished and dimmed tools do count here; isReady() tells them apart.
    if (m_panel && m_panel->getNumberOfRunningActions() > 0) return -1;
    const eng::Vec2 q = inPanel(p);
    for (int i = 0; i < size(); ++i) {
        eng::Node* button = tool(i).button;
        if (button->isVisible() && button->getBoundingBox().containsPoint(q)) return i;
    }
    return -1;
}

// Leaves the finished flag alone, so a finished tool lit up again is still refused by isReady()
// and toolAt().
void ToolColumn::enable(int i, float delay) {
    if (i < 0 || i >= size()) return;
    const Tool& t = tool(i);
    const float low = m_panelMoves.pulse, half = m_panelMoves.pulseHalf;
    // Captures the node pointers and numbers by value, not the Tool: the action may run after
    // add() has grown m_tools and moved its elements.
    auto up = [button = t.button, icon = t.icon, low, half] {
        button->setOpacity(255);
        if (!icon) return;
        icon->setOpacity(255);
        // With the default numbers the icon shrinks to 0.95 in 0.4 s and returns to 1 in another
        // 0.4 s, a beat of 0.8 s.
        icon->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleTo::create(half, low), eng::ScaleTo::create(half, 1)})));
    };
    t.button->stopAllActionsByTag(kCallUpTag);
    if (delay <= 0) {
        up();
        return;
    }
    auto later = eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create(up)});
    later->setTag(kCallUpTag);
    t.button->runAction(later);
}

void ToolColumn::disable(int i, float delay) {
    if (i < 0 || i >= size()) return;
    const Tool& t = tool(i);
    // Happens at once even when the dimming is delayed. It also drops an icon's pending return
    // after a flight, which is why the dimming step shows the icon itself.
    if (t.icon) t.icon->stopAllActions();
    auto down = [button = t.button, icon = t.icon, sprite = t.sprite, dimmed = m_numbers.dimmed] {
        button->setOpacity(dimmed);
        if (icon) {
            icon->setVisible(true);
            icon->setOpacity(dimmed);
        }
        if (sprite) sprite->setPosition(kParkedPosition);
    };
    t.button->stopAllActionsByTag(kCallUpTag);
    if (delay <= 0) {
        down();
        return;
    }
    auto later = eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create(down)});
    later->setTag(kCallUpTag);
    t.button->runAction(later);
}

bool ToolColumn::isReady(int i) const {
    return i >= 0 && i < size() && !isFinished(i) && tool(i).button->getOpacity() == 255;
}

// May be called for a tool already flagged, as giveBack() does, to apply the look.
void ToolColumn::markFinished(int i) {
    if (i < 0 || i >= size()) return;
    m_finished[static_cast<size_t>(i)] = true;
    const Tool& t = tool(i);
    if (m_panelMoves.doneTag != 0) t.button->setTag(m_panelMoves.doneTag);
    // The tint replaces the dimming, so opacity stays as it was and only the finished flag keeps
    // the tool from being taken.
    if (const auto& tint = m_numbers.finishedTint) {
        t.button->setColor(*tint);
        if (t.icon) t.icon->setColor(*tint);
        return;
    }
    t.button->setOpacity(m_numbers.dimmed);
    if (t.icon) t.icon->setOpacity(m_numbers.dimmed);
}

// Neither comeHome() nor its callback runs. To give the tool back later, call backInHand() with
// its index first, since putDown() and finish() need a tool in hand.
void ToolColumn::setAside(eng::Vec2 at) {
    if (m_inHand < 0) return;
    const Tool& t = tool(m_inHand);
    m_inHand = -1;
    // At a station the sprite is the tool in hand (the button itself, or a picture of its own).
    eng::Node* left = standing() || m_hasStation ? t.sprite : t.button;
    // A slide or flight still running would pull the tool away from where it is left.
    left->stopAllActions();
    left->setPosition(at);
    parkProbe();
}

void ToolColumn::letGo() {
    m_inHand = -1;
    parkProbe();
}

// Restores only the index. The probe stays parked until follow() brings it to the finger.
void ToolColumn::backInHand(int i) {
    if (i < 0 || i >= size()) return;
    m_inHand = i;
}

void ToolColumn::addPageButton(eng::Node* button, int page) {
    if (!button) return;
    m_pageButtons.emplace_back(button, page);
}

void ToolColumn::showPage(int page) {
    m_page = page;
    for (int i = 0; i < size(); ++i) {
        eng::Node* button = tool(i).button;
        button->stopAllActions();
        // Pages follow from whole-number division: with 4 a page, tools 0 to 3 are page 0 and tool
        // 5 is page 1. While no page size is set, every button hides and the division is never
        // reached.
        button->setVisible(m_perPage > 0 && i / m_perPage == page);
    }
    // The dimming also works as a lock: pageButtonAt() accepts only full opacity, so the shown
    // page's button cannot be picked again.
    for (auto [button, shows] : m_pageButtons) button->setOpacity(shows == page ? m_numbers.dimmed : 255);
}

int ToolColumn::pageButtonAt(eng::Vec2 p) const {
    const eng::Vec2 q = inPanel(p);
    for (auto [button, shows] : m_pageButtons)
        if (button->getBoundingBox().containsPoint(q) && button->getNumberOfRunningActions() == 0 &&
            button->getOpacity() == 255)
            return shows;
    return -1;
}

eng::Node* ToolColumn::pageButton(int page) const {
    for (auto [button, shows] : m_pageButtons)
        if (shows == page) return button;
    return nullptr;
}
