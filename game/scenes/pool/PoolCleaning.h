#pragma once
// What the swimming pool and the washroom's hall have in common: rubbish dragged 50 above the
// finger onto the drop strip left of the bin's rim, where it jumps in while the label counts down,
// and the left-hand panel's sponge and web brush (rub step 5, gone at 10), the sponge rubbing with
// a probe 90 below the finger, the brush with one 60 above it on a small square at each dirt's
// centre. The panel waits far to the left until the scene calls it in. One hint at a time: the
// first piece not binned, else the held tool's first dirt left.
//
// A scene derives from this, builds its picture and its panel and hint layers, calls the builders
// and says in the hooks what the last piece and each finished tool open. Every counted step (a
// binned piece, a vanished dirt) pays `how_many_coin` coins. Engine thread only.
#include <array>
#include <span>
#include <vector>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/SidePanelTools.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

class PoolCleaning : public SceneLayer {
public:
    /// The tools, from 0: the sponge and the web brush.
    enum Tool { kSponge = 0, kBrush = 1 };
    /// The hint layers' roles (entries of the scene's array).
    static constexpr int kSpongeHint = 1, kBrushHint = 3, kRubbishHint = 4;
    static constexpr int kHintLayers = 9;

    /// One picture per place, each its own picture, or one numbered pattern for all.
    struct Family {
        const char* pattern = nullptr;            ///< %d: the number, from 1; unless pictures given
        std::span<const char* const> pictures{};  ///< one per place
        std::span<const eng::Vec2> places;        ///< design units
        int z = 0;
    };
    struct Numbers {
        Family rubbish;
        Family stains;  ///< the sponge's
        Family webs;    ///< the brush's
        int rubbishHintRotation = 20;
        int binZ = 2;
    };

    /// The first piece not binned, or the held tool's first dirt left (the tool taken last).
    void checkIndication();
    /// The tools' clips may start again at once.
    void resetSFX();

protected:
    PoolCleaning() = default;

    /// Before the builders: the numbers, the panel that pays and the hint layers (entries 1 to 9).
    void setUpCleaning(const Numbers& numbers, setting_panel* panel, std::span<Hand_Indication* const> hints);
    /// The dirt families at their places (stains, then webs), each at its z.
    void buildDirt();
    /// The rubbish at z 1, then the standard bin at (936, 107) showing how many there are.
    void buildRubbishAndBin();
    /// The panel with its two tools, waiting at (-1500, 0), and the probe.
    void buildTools();

    /// A touch lands: a ready tool, else a piece of rubbish. True when one was taken.
    bool takeToolOrRubbish(eng::Vec2 p);
    /// The finger moves: the held tool rubs, or the carried piece follows and goes in on the strip.
    void moveInHand(eng::Vec2 p);
    /// The finger lifts: the held tool goes back, a carried piece home at once.
    void dropInHand();

    /// The last piece is in (the bin is on its way out).
    virtual void rubbishDone() = 0;
    /// A tool's family has gone; the panel has been sent home unless both are done.
    virtual void toolDone(int tool) = 0;

    [[nodiscard]] Hand_Indication* hint(int entry) const { return m_hints[static_cast<size_t>(entry)]; }
    [[nodiscard]] setting_panel* panel() const { return m_panel; }
    [[nodiscard]] bool isRubbishDone() const { return m_rubbishDone; }
    [[nodiscard]] bool bothToolsDone() const { return m_tools.allDone(); }
    [[nodiscard]] SidePanelTools& tools() { return m_tools; }
    [[nodiscard]] const BinCountdown& rubbish() const { return m_rubbish; }

private:
    std::vector<eng::Sprite*> buildFamily(const Family& family);
    void binCarried();
    void dirtCleared(int tool, int dirt);
    void praiseOnCoinFlip();

    Numbers m_numbers{};
    setting_panel* m_panel = nullptr;
    std::span<Hand_Indication* const> m_hints;
    BinCountdown m_rubbish;
    SidePanelTools m_tools;
    std::array<std::vector<eng::Sprite*>, 2> m_families;
    bool m_rubbishDone = false;
};
