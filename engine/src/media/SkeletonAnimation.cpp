/*
 * Keeps the animation clocks of a skeleton figure and draws a placeholder for it; the tracks
 * advance in time but do not move bones or change slots. Each track is a queue whose front entry
 * is the current one: setAnimation() replaces the queue, addAnimation() appends to it, and
 * advanceTrack() moves on when the front has run its time. For an unknown animation these calls
 * log and return the figure's m_inert entry, so callers need no null check. Slot colours are the
 * figure's own copy, held in the order of the skeleton data.
 */
#include "eng/media/SkeletonAnimation.h"

#include <algorithm>

#include "eng/actions/Action.h"
#include "eng/base/Log.h"
#include "eng/media/SkeletonDataCache.h"
#include "eng/render/Renderer.h"

namespace eng {

// The tolerance lets a sum of frame times that falls just short of the duration count as complete.
// Time is not wrapped for loops, so a looping entry is complete from the end of its first pass.
bool SkeletonAnimation::TrackEntry::isComplete() const {
    return m_time + kTimeEpsilon >= m_duration;
}

SkeletonAnimation::SkeletonAnimation(Ptr<SkeletonData> data) : m_data(std::move(data)) {
    // The bounds' origin is relative to the skeleton's, so an origin x of -50 and a width of 200
    // put the anchor at 0.25. An empty box has fixed anchors, to avoid dividing by zero.
    const Rect& b = m_data->getBounds();
    setContentSize(b.size);
    // The anchor sits on the skeleton's origin, so node positions place the figure's feet.
    setAnchorPoint(Vec2(b.size.width > 0 ? -b.origin.x / b.size.width : 0.5f,
                        b.size.height > 0 ? -b.origin.y / b.size.height : 0.0f));
    // The order must stay that of the data: setToSetupPose() and draw() pair the two lists by
    // index.
    for (const auto& s : m_data->getSlots()) m_slots.push_back({s.name, s.color});
    scheduleUpdate();
}

void SkeletonAnimation::onEnter() {
    // A removal with cleanup cancelled the clock of the tracks; the figure plays on.
    if (!isUpdateScheduled()) scheduleUpdate();
    Node::onEnter();
}

Ptr<SkeletonAnimation> SkeletonAnimation::createWithFile(const std::string& jsonFile,
                                                         const std::string& atlasFile, float scale) {
    Ptr<SkeletonData> data = SkeletonDataCache::getInstance()->get(jsonFile, atlasFile, scale);
    // The constructor and the other methods use m_data without a null check, so an empty skeleton
    // takes the place of one that failed to load.
    if (!data) data = SkeletonData::createEmpty(jsonFile);
    Ptr<SkeletonAnimation> figure(new SkeletonAnimation(std::move(data)));
    figure->init();
    return figure;
}

Ptr<SkeletonAnimation> SkeletonAnimation::createWithData(const Ptr<SkeletonData>& data) {
    Ptr<SkeletonData> shared(data);
    if (!shared) {
        log("skeleton animation made without skeleton data; an empty figure is used");
        shared = SkeletonData::createEmpty("");
    }
    Ptr<SkeletonAnimation> figure(new SkeletonAnimation(std::move(shared)));
    figure->init();
    return figure;
}

const SkeletonAnimationData* SkeletonAnimation::animationOrLog(const std::string& name) const {
    const SkeletonAnimationData* anim = m_data->findAnimation(name);
    if (!anim)
        logf("skeleton \"%s\" has no animation \"%s\"; nothing changes", m_data->getSource().c_str(),
             name.c_str());
    return anim;
}

std::unique_ptr<SkeletonAnimation::TrackEntry> SkeletonAnimation::makeEntry(const SkeletonAnimationData& anim,
                                                                            bool loop, float delay) {
    auto entry = std::make_unique<TrackEntry>();
    entry->m_name = anim.name;
    entry->m_duration = anim.duration;
    entry->m_loop = loop;
    // A negative delay becomes 0, so a queued entry cannot cut short the one before it.
    entry->m_delay = std::max(0.0f, delay);
    return entry;
}

SkeletonAnimation::TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name,
                                                               bool loop) {
    // Looked up before the track is touched, so an unknown name leaves it playing. Otherwise the
    // old entries are destroyed, and pointers returned for them earlier become invalid.
    const SkeletonAnimationData* anim = animationOrLog(name);
    if (!anim) return &m_inert;
    Track& t = m_tracks[track];
    t.clear();
    t.push_back(makeEntry(*anim, loop, 0));
    return t.back().get();
}

SkeletonAnimation::TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop,
                                                               float delay) {
    const SkeletonAnimationData* anim = animationOrLog(name);
    if (!anim) return &m_inert;
    Track& t = m_tracks[track];
    // The track owns each entry through its own pointer, so the one returned stays valid as the
    // queue grows, until the entry is handed over, replaced or cleared. On an empty track with a
    // delay of 0.5, the entry's time starts at -0.5.
    t.push_back(makeEntry(*anim, loop, delay));
    // On an empty track the delay counts from now.
    if (t.size() == 1) t.back()->m_time = -t.back()->m_delay;
    return t.back().get();
}

// Drops what is waiting but keeps the current entry. The name is checked first, so an unknown one
// does not cost the track its queue.
SkeletonAnimation::TrackEntry* SkeletonAnimation::replaceQueued(int track, const std::string& name, bool loop,
                                                                float delay) {
    if (!animationOrLog(name)) return &m_inert;
    auto it = m_tracks.find(track);
    if (it != m_tracks.end() && it->second.size() > 1)
        it->second.erase(it->second.begin() + 1, it->second.end());
    return addAnimation(track, name, loop, delay);
}

SkeletonAnimation::TrackEntry* SkeletonAnimation::getCurrent(int track) {
    // Uses find() because operator[] would add an empty track just by asking.
    auto it = m_tracks.find(track);
    return it == m_tracks.end() || it->second.empty() ? nullptr : it->second.front().get();
}

size_t SkeletonAnimation::getQueuedCount(int track) const {
    auto it = m_tracks.find(track);
    return it == m_tracks.end() || it->second.empty() ? 0 : it->second.size() - 1;
}

void SkeletonAnimation::clearTracks() {
    m_tracks.clear();
}

void SkeletonAnimation::clearTrack(int track) {
    m_tracks.erase(track);
}

void SkeletonAnimation::advanceTrack(Track& track, double dt) {
    if (track.empty()) return;
    track.front()->m_time += dt;
    // One long step can pass through several short entries. The last entry has nothing to hand
    // over to, so it stays current and its time keeps growing.
    while (track.size() > 1) {
        TrackEntry& current = *track.front();
        TrackEntry& next = *track[1];
        // With a duration of 1 and a delay of 0.2, the next entry takes over at 1.2. If a step of
        // 0.1 brings the time to 1.25, the next one starts at about 0.05.
        double handOver = static_cast<double>(current.m_duration) + next.m_delay;
        if (current.m_time + kTimeEpsilon < handOver) break;
        // Only this step's time carries over: a loop that ran long past its end starts the next
        // entry now, not somewhere inside it.
        double carried = std::clamp(current.m_time - handOver, 0.0, dt);
        next.m_time = carried;
        track.pop_front();
    }
}

void SkeletonAnimation::update(float dt) {
    // One factor for all tracks: 0 freezes them and 2 doubles their speed.
    double scaled = static_cast<double>(dt) * m_timeScale;
    for (auto& [index, track] : m_tracks) advanceTrack(track, scaled);
}

// Resets slot colours, including alphas set by hand, and leaves the tracks running.
void SkeletonAnimation::setToSetupPose() {
    const auto& slots = m_data->getSlots();
    for (size_t i = 0; i < m_slots.size(); ++i) m_slots[i].color = slots[i].color;
}

float SkeletonAnimation::getAnimationDuration(int index) const {
    const auto& anims = m_data->getAnimations();
    if (index < 0 || static_cast<size_t>(index) >= anims.size()) {
        logf("skeleton \"%s\" has no animation at index %d (it has %zu); 0 s is used",
             m_data->getSource().c_str(), index, anims.size());
        return 0;
    }
    return anims[static_cast<size_t>(index)].duration;
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const SkeletonAnimationData* anim = animationOrLog(name);
    return anim ? anim->duration : 0.0f;
}

SkeletonAnimation::Slot* SkeletonAnimation::findSlot(const std::string& name) {
    for (auto& s : m_slots)
        if (s.name == name) return &s;
    logf("skeleton \"%s\" has no slot \"%s\"; nothing changes", m_data->getSource().c_str(), name.c_str());
    return nullptr;
}

void SkeletonAnimation::setSlotAlpha(const std::string& name, float alpha) {
    if (Slot* s = findSlot(name)) s->color.a = alpha;
}

float SkeletonAnimation::getSlotAlpha(const std::string& name) {
    Slot* s = findSlot(name);
    return s ? s->color.a : 0.0f;
}

const SkeletonBone* SkeletonAnimation::findBone(const std::string& name) const {
    const SkeletonBone* bone = m_data->findBone(name);
    if (!bone)
        logf("skeleton \"%s\" has no bone \"%s\"; (0, 0) is used", m_data->getSource().c_str(), name.c_str());
    return bone;
}

// Measured from the skeleton's origin, not from the node's corner; draw() adds the anchor point to
// get from one to the other.
Vec2 SkeletonAnimation::getBonePosition(const std::string& name) const {
    const SkeletonBone* bone = findBone(name);
    return bone ? bone->world : Vec2();
}

void SkeletonAnimation::draw(Renderer& renderer, const Affine& world) {
    // A placeholder figure: its box, a dot per slot (as opaque as the slot) and the animation's name.
    const Size& size = getContentSize();
    uint8_t opacity = getDisplayedOpacity();
    Color3B tint = getDisplayedColor();
    // Slot colours may be set past 0..1 (scenes step alphas by hand); each part is held to it
    // before it becomes a byte, NaN included.
    auto part = [](float v, uint8_t full) {
        return static_cast<uint8_t>((v > 0 ? (v < 1 ? v : 1.0f) : 0.0f) * static_cast<float>(full));
    };
    // The argument is a share of the node's opacity: 0.8 at an opacity of 200 gives 160.
    auto shade = [&](float alpha) { return Color4B{tint.r, tint.g, tint.b, part(alpha, opacity)}; };
    renderer.drawPolygon({{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}}, shade(0.15f),
                         2, shade(0.8f), world);
    Vec2 origin = getAnchorPointInPoints();
    const auto& bones = m_data->getBones();
    const auto& slots = m_data->getSlots();
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const Color4F& c = m_slots[i].color;
        // A negative bone index means the slot hangs on no bone, and it must not be used to index
        // the bones below.
        if (c.a <= 0 || slots[i].bone < 0) continue;
        Vec2 at = origin + bones[static_cast<size_t>(slots[i].bone)].world;
        // The node's colour scales the slot's: a red of 0.5 under a tint of 200 gives 100.
        Color4B dot{part(c.r, tint.r), part(c.g, tint.g), part(c.b, tint.b), part(c.a, opacity)};
        renderer.drawCircle(at, 6, 12, dot, world);
    }
    TrackEntry* current = getCurrent(0);
    // Only track 0 is named. A negative time means the entry is still waiting out its delay, so
    // the name stays blank until 0.
    std::string name = current && current->getTrackTime() >= 0 ? current->getAnimationName() : std::string();
    if (!m_nameLabel) {
        m_nameLabel = Label::createWithSystemFont(name, "Arial", 18);
        m_nameLabel->setAnchorPoint({0.5f, 0});
        m_nameLabel->setTextColor({0, 0, 0, 255});
    }
    // The text is set only when it changes, so a steady animation does not set it again each
    // frame.
    if (m_nameLabel->getString() != name) m_nameLabel->setString(name);
    m_nameLabel->setPosition(size.width / 2, 4);
    m_nameLabel->setOpacity(opacity);
    // The label is not added as a child here, so it is positioned, faded and visited by hand on
    // each draw.
    m_nameLabel->visit(renderer, world);
}

}  // namespace eng
