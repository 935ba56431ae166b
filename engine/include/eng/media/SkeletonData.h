#pragma once
// The parsed content of one skeleton file in our own small JSON form, shared by every
// SkeletonAnimation made from it. It never changes after loading: the per-figure state (slot
// colours, tracks) lives in the animation. Load through SkeletonDataCache so a file is read once.
//
// File form ("name.json"), every member optional except "animations":
//   { "bounds": {"x": -60, "y": 0, "width": 120, "height": 200},
//     "bones": [ {"name": "root"}, {"name": "hand", "parent": "root", "x": 30, "y": 90} ],
//     "slots": [ {"name": "hat", "bone": "root", "color": [1, 1, 1, 1]} ],
//     "animations": [ {"name": "Idle", "duration": 1.5} ] }
// Bone x/y are offsets from the parent bone; animations keep the file's order. The atlas
// ("name.atlas") holds lines "page PICTURE"; it must exist, its pages are the figure's pictures.
#include <string>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"

namespace eng {

struct SkeletonBone {
    std::string name;
    int parent = -1;  ///< index into the bones, -1 for a root
    Vec2 local;       ///< offset from the parent, scaled
    Vec2 world;       ///< position in skeleton space, scaled
};

struct SkeletonSlotData {
    std::string name;
    int bone = -1;
    Color4F color;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  ///< seconds
};

class SkeletonData : public Ref {
public:
    /// Reads and parses the files; null (and one log line) when the skeleton file is missing or
    /// malformed. A missing atlas logs one line but the skeleton still loads.
    static Ptr<SkeletonData> load(const std::string& jsonFile, const std::string& atlasFile, float scale);
    /// Data with no bones, slots or animations, the stand-in for a file that failed to load.
    static Ptr<SkeletonData> createEmpty(const std::string& source);
    /// Parses skeleton text directly; `source` names it in log lines.
    static Ptr<SkeletonData> parse(const std::string& jsonText, const std::string& source, float scale);

    [[nodiscard]] const std::string& getSource() const { return m_source; }
    [[nodiscard]] const std::vector<SkeletonBone>& getBones() const { return m_bones; }
    [[nodiscard]] const std::vector<SkeletonSlotData>& getSlots() const { return m_slots; }
    [[nodiscard]] const std::vector<SkeletonAnimationData>& getAnimations() const { return m_animations; }
    [[nodiscard]] const std::vector<std::string>& getAtlasPages() const { return m_pages; }
    /// Skeleton-space box of the figure, scaled.
    [[nodiscard]] const Rect& getBounds() const { return m_bounds; }

    [[nodiscard]] const SkeletonAnimationData* findAnimation(const std::string& name) const;
    [[nodiscard]] int findSlotIndex(const std::string& name) const;
    [[nodiscard]] const SkeletonBone* findBone(const std::string& name) const;

private:
    SkeletonData() = default;

    std::string m_source;
    std::vector<SkeletonBone> m_bones;
    std::vector<SkeletonSlotData> m_slots;
    std::vector<SkeletonAnimationData> m_animations;
    std::vector<std::string> m_pages;
    Rect m_bounds{-50, 0, 100, 100};
};

}  // namespace eng
