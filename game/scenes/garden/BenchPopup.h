#pragma once
// The repair popup of one of the big garden's two benches, a layer of the garden over it (the
// garden shows behind): the child drags the two patches onto their cracks, drives four nails in one
// after the other (a nail onto any free place, the hammer onto it, three taps), and paints the
// patches away with the brush. Then the popup closes by itself and the garden marks its bench done.
// The two benches are twins made from one table of their differences. The garden opens it, hands
// it every touch while it is open (in the popup's own space) and hears when it closes.
#include <array>
#include <functional>

#include "eng/scene/Layer.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SnapFit.h"
#include "services/mechanics/SoundWindow.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// What sets one bench's popup apart from the other's.
struct BenchSide {
    const char* bench;
    const char* cracks[2];  // crack A (under patch 1), crack B (under patch 2)
    eng::Vec2 crackAt[2];
    const char* crackShadows[2];
    eng::Vec2 crackShadowAt[2];
    const char* patches[2];
    eng::Vec2 patchIn[2];        // where a patch lies once it is in
    bool dragTakesPatchPicture;  // the carried patch shows the picked one's picture
    const char* place;           // a nail place, before any tap
    const char* placeFrame;      // "%d": the nail after its taps (2, 3, 4)
    std::array<eng::Vec2, 4> places;
    eng::Vec2 nailHints[2];             // the arrows at places 1 and 2, and at places 3 and 4
    std::array<int, 2> placesUnder[2];  // the places a painted patch takes with it (1 to 4)
    bool doneMarkers;                   // four done-nail markers show as the patches are painted
    const char* hammer;
    eng::Vec2 hammerAnchor;
    eng::Vec2 hammerProbe;  // finger to the hammer's probe while it is dragged
    std::array<eng::Vec2, 4> hammerSpots;
    eng::Vec2 sparkAt;
    int sparkZ;
    bool sparkBlinksAtTap;   // else the tap's callback shows it for a moment
    float tapDrop;           // the hammer sinks this far before each swing
    float tapRest;           // and rests this long after it
    bool doneBenchAtTheEnd;  // the garden's bench takes its done picture again when painted
    int otherBenchHint;      // the hint layer whose arrow points at the other bench
    eng::Vec2 otherBench;    // the other bench in the garden
    eng::Vec2 gardenBench;   // this bench in the garden: the closing's coin burst
};
extern const BenchSide kLeftBench;
extern const BenchSide kRightBench;

class BenchPopup : public eng::Layer {
public:
    /// What the popup uses of the garden.
    struct Garden {
        setting_panel* panel = nullptr;
        Hand_Indication** hints = nullptr;  // entries 1 to 4 are the popup's
        eng::Sprite* bench = nullptr;       // the garden's picture of this bench
        std::function<void()> praise{};
        std::function<void()> painted{};  // the last patch is painted: the garden closes the popup
    };

    static eng::Ptr<BenchPopup> create(const BenchSide& side, Garden garden);
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "BenchPopup"; }

    /// Opens: the popup grows in, and its patches a second later.
    void open();
    /// Closes for good: it shrinks away and a coin burst follows at the garden's bench.
    void close();
    [[nodiscard]] bool isOpen() const { return m_open; }

    // The garden's touch handlers hand over every touch while the popup is open.
    void touchBegan(eng::Vec2 p);
    void touchMoved(eng::Vec2 p);
    void touchEnded(eng::Vec2 p);

    /// The next nail icon not used yet grows into the side panel.
    void SetKillOnBench();
    /// The paint clip may start again.
    void resetSFX() { m_sponge.rearm(); }

private:
    enum class Tool { None, Patch, Nail, Hammer, Brush };

    BenchPopup(const BenchSide& side, Garden garden) : m_side(side), m_garden(std::move(garden)) {}
    void build();
    eng::Sprite* add(const char* picture, eng::Vec2 at, float scale = 1, int z = 0);

    void pickPatch(int patch);
    void movePatch(eng::Vec2 p);
    void pickNail(int icon, eng::Vec2 p);
    void moveNail(eng::Vec2 p);
    void pickHammer(eng::Vec2 p);
    void moveHammer(eng::Vec2 p);
    void tapHammer();
    void tapLanded(int place);
    void pickBrush(eng::Vec2 p);
    void moveBrush(eng::Vec2 p);
    void patchPainted(int patch);
    void paintingDone();
    void setIndication();
    [[nodiscard]] Hand_Indication* hint(int entry) const { return m_garden.hints[entry]; }
    [[nodiscard]] eng::Sprite* place(int n) const { return m_places[static_cast<size_t>(n - 1)]; }
    [[nodiscard]] eng::Vec2 full() const;

    const BenchSide& m_side;
    Garden m_garden;
    SnapFit m_patches;
    RubOut m_paint;
    SoundWindow m_sponge;
    std::array<eng::Sprite*, 2> m_patch{}, m_crack{}, m_crackShadow{};
    std::array<eng::Sprite*, 4> m_icons{}, m_places{}, m_markers{};
    std::array<int, 4> m_taps{1, 1, 1, 1};
    std::array<bool, 4> m_hammered{};
    eng::Sprite* m_drag = nullptr;
    eng::Sprite* m_hammerIcon = nullptr;
    eng::Sprite* m_hammer = nullptr;
    eng::Sprite* m_spark = nullptr;
    eng::Sprite* m_probe = nullptr;
    eng::Sprite* m_colourBox = nullptr;
    eng::Sprite* m_brush = nullptr;
    eng::Sprite* m_movingBrush = nullptr;
    Tool m_tool = Tool::None;
    bool m_dragging = false;
    bool m_open = false;
    int m_pickedIcon = 1;  // 1 to 4
    int m_lastPlaced = 1;  // 1 to 4
    int m_hammeredPlace = 1;
};
