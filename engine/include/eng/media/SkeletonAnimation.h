#pragma once
// A figure of our own skeletal-animation runtime: skeleton data shared with every other figure made
// from the same file, plus the state of this figure (animation tracks, slot colours, time scale).
// It is drawn as a placeholder: the figure's box, a dot for each visible slot and the name of the
// animation playing on track 0.
//
// Tracks play one entry at a time. A queued entry starts once the entry before it has played to
// its end at least once and its own delay has passed after that; a looping entry keeps looping
// until something is queued behind it, a finished one holds its last pose. Time runs with the
// figure's time scale.
//
// Skeleton space is measured from the node's anchor point: bone positions convert to the parent
// or the world with convertToWorldSpaceAR, and the bounding box is the figure's box.
//
// A figure taken out of the tree and added back animates on, also after a removal with cleanup.
//
// A missing file, animation, slot, bone or index logs one line and changes nothing; calls that
// return an entry then return an inert one (never null), so a caller may read it safely.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "eng/media/SkeletonData.h"
#include "eng/render/Label.h"
#include "eng/scene/Node.h"

namespace eng {

class SkeletonAnimation : public Node {
public:
    class TrackEntry {
    public:
        [[nodiscard]] const std::string& getAnimationName() const { return m_name; }
        /// Where the animation ends on the entry's own clock: its duration.
        [[nodiscard]] float getEndTime() const { return m_duration; }
        [[nodiscard]] float getDelay() const { return m_delay; }
        [[nodiscard]] bool getLoop() const { return m_loop; }
        /// Seconds the entry has played (negative while it waits for its delay).
        [[nodiscard]] double getTrackTime() const { return m_time; }
        /// True once it has played to its end (for a looping entry: at least once).
        [[nodiscard]] bool isComplete() const;

    private:
        friend class SkeletonAnimation;
        std::string m_name;
        float m_duration = 0;
        float m_delay = 0;
        bool m_loop = false;
        double m_time = 0;
    };

    struct Slot {
        std::string name;
        Color4F color;
    };

    /// Loads through SkeletonDataCache; a missing file gives an empty figure and one log line.
    static Ptr<SkeletonAnimation> createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.0f);
    /// A fresh figure sharing `data` (null gives an empty figure and one log line).
    static Ptr<SkeletonAnimation> createWithData(const Ptr<SkeletonData>& data);

    /// Never null: an empty figure holds empty data.
    [[nodiscard]] SkeletonData* getSkeletonData() const { return m_data.get(); }

    /// Drops what the track holds and plays `name` now. The entry stays valid until the track is
    /// set or cleared again, or a later entry takes over.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    /// Queues `name` behind what the track holds (plays it after `delay` on an empty track).
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    /// Queues `name` as the one entry waiting behind the one playing on the track: entries still
    /// waiting are dropped first, so picks made faster than they play never pile up. On an empty
    /// track it plays after `delay`, as addAnimation.
    TrackEntry* replaceQueued(int track, const std::string& name, bool loop, float delay = 0);
    /// The entry playing (or waiting to play) on the track; null when the track is empty.
    [[nodiscard]] TrackEntry* getCurrent(int track = 0);
    /// How many entries wait behind the one playing on the track (0 for an empty track).
    [[nodiscard]] size_t getQueuedCount(int track = 0) const;
    void clearTracks();
    void clearTrack(int track);

    /// Puts every slot colour back to the file's.
    void setToSetupPose();
    void setSlotsToSetupPose() { setToSetupPose(); }
    void setTimeScale(float scale) { m_timeScale = scale; }
    [[nodiscard]] float getTimeScale() const { return m_timeScale; }

    /// Duration of the animation at `index` in the file's order, or by name; 0 when missing.
    [[nodiscard]] float getAnimationDuration(int index) const;
    [[nodiscard]] float getAnimationDuration(const std::string& name) const;

    /// This figure's slot by name; null (and one log line) when the skeleton has no such slot.
    [[nodiscard]] Slot* findSlot(const std::string& name);
    /// Slot colour alpha by slot name (stored as given); a missing slot logs and is left alone (reads give
    /// 0).
    void setSlotAlpha(const std::string& name, float alpha);
    [[nodiscard]] float getSlotAlpha(const std::string& name);
    /// A bone by name; null (and one log line) when missing.
    [[nodiscard]] const SkeletonBone* findBone(const std::string& name) const;
    /// The bone's position in skeleton space; (0, 0) when missing.
    [[nodiscard]] Vec2 getBonePosition(const std::string& name) const;

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& worldTransform) override;
    void onEnter() override;
    [[nodiscard]] const char* getClassName() const override { return "SkeletonAnimation"; }

protected:
    explicit SkeletonAnimation(Ptr<SkeletonData> data);

private:
    const SkeletonAnimationData* animationOrLog(const std::string& name) const;
    using Track = std::deque<std::unique_ptr<TrackEntry>>;
    static std::unique_ptr<TrackEntry> makeEntry(const SkeletonAnimationData& anim, bool loop, float delay);
    static void advanceTrack(Track& track, double dt);

    Ptr<SkeletonData> m_data;
    std::vector<Slot> m_slots;
    std::map<int, Track> m_tracks;
    TrackEntry m_inert;
    Ptr<Label> m_nameLabel;  // made on the first draw, so undrawn runs never lay out text
    float m_timeScale = 1.0f;
};

}  // namespace eng
