#pragma once
// The floor-clean cabin's three repairs, each in a popup layer of the cabin that waits parked at
// scale 0 and opens over the cabin in 0.5 s: the cracked bucket and the broken shower, whose cracks
// a glue tube fades away (a rub-out through the cabin's probe, 83 left of and 60 above the tube),
// and the wall crack, along which wall tool 1 runs by itself once its tip reaches the crack's start
// (every touch off for 3.1 s meanwhile) before wall tool 2 brings up three overlays in turn.
//
// The targets in the cabin carry their state in their tag and opacity: locked (100, 254), unlocked
// (10, 255, a hand resting on it; a tap opens the popup), open (100, 255) and repaired (254). The
// repairs unlock one another in that order; the cabin unlocks the bucket. A tube answers whenever
// its target is at 255, the popup open or not, as the cabin always had it: glued unseen, the repair
// finishes all the same, and its target, at 254, no longer opens.
//
// The cabin builds the targets and popups through this, and calls the touch steps from its own
// handlers in its order. Engine thread only.
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "eng/base/Types.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/TargetSpots.h"

class Hand_Indication;
class SceneLayer;
class setting_panel;
namespace eng {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace eng

class CabinRepairs {
public:
    struct Links {
        SceneLayer* cabin = nullptr;
        setting_panel* panel = nullptr;
        std::span<Hand_Indication* const> hints;  ///< entries 0 to 9
        eng::Sprite* probe = nullptr;             ///< the cabin's, borrowed by the glue tubes
        std::function<void()> taskDone;           ///< the bucket or the shower is repaired
        std::function<void()> wallDone;           ///< the wall is repaired: the cabin is done
    };
    static constexpr int kUnlockedTag = 10, kLockedTag = 100;
    /// A picture of a popup: design units, z within the popup.
    struct Picture {
        const char* file;
        eng::Vec2 at;
        int z;
    };
    static constexpr uint8_t kReady = 255, kSpent = 254;

    void setUp(const Links& links) { m_links = links; }
    /// The bucket, the shower and the floor crack in the cabin, all locked.
    void buildTargets();
    void create_bucket_mini_game();
    void create_shower_mini_game();
    void create_Wall_mini_game();
    /// The bucket opens for a tap, with a hand resting on it.
    void unlockBucket();

    // The cabin's touch steps, in the order its handlers call them.
    /// A wall tool thumb under the finger (only while the wall popup is open).
    bool takeThumb(eng::Vec2 p);
    /// An unlocked target tapped: its popup opens.
    bool tapTarget(eng::Vec2 p);
    /// The glue tube of the bucket or the shower, while its target is at 255.
    bool takeTube(eng::Vec2 p);
    /// The glue tube or wall tool in hand follows the finger and works.
    void move(eng::Vec2 p);
    /// The finger lifts: the tube or wall tool goes home.
    void release();

    void crack_check();
    void shower_check();

private:
    enum Target : size_t { kBucket, kShower, kCrack };
    struct Glue {
        eng::Node* popup = nullptr;
        eng::Sprite* tube = nullptr;
        std::vector<eng::Sprite*> spots;
        RubOut rubOut;
    };

    eng::Node* makePopup();
    void open(eng::Node* popup);
    void close(eng::Node* popup, float after, float time);
    void unlock(Target target);
    void buildGlue(size_t which, std::span<const Picture> bodies, std::span<const Picture> spots);
    void glueFinished(size_t which);
    void glueMove(eng::Vec2 p);
    void wallMove(eng::Vec2 p);
    void runToolOne();
    void wallFinished();
    [[nodiscard]] Hand_Indication* hint(int i) const { return m_links.hints[static_cast<size_t>(i)]; }

    Links m_links;
    std::array<eng::Sprite*, 3> m_targets{};
    std::array<Glue, 2> m_glue;
    int m_glueMode = 0;  // 0 none, 1 the bucket's tube, 2 the shower's
    int m_savedZ = 0;

    eng::Node* m_wall = nullptr;
    eng::Sprite* m_crackImage = nullptr;
    std::array<eng::Sprite*, 3> m_thumbs{};  // entries 1 and 2
    eng::ProgressTimer* m_bar = nullptr;
    std::array<eng::Sprite*, 3> m_layers{};
    RubOut m_rising;
    TargetSpots m_start;
    int m_wallTool = 0;
};
