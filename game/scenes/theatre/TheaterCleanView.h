#pragma once
// The theatre hall, the theatre menu's first entry and the first scene of the theatre level: eight
// pieces of rubbish into the bin, three tools that take turns at a station (chair dirt, sponge
// dirt, floor dirt), the torn seat stitched in its popup, and the projector, whose tap replaces the
// hall with the projector's front (TheatorFrontView) without a transition. Home through the
// panel leads back to the theatre menu.
#include <array>
#include <vector>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/NeedleStitch.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Layer;
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The hall's panel and hint layer while the scene exists.
extern setting_panel* setting_Theater;
extern Hand_Indication* hand_Theater;

class TheaterCleanView : public SceneLayer {
public:
    static constexpr int kPieces = 8;
    static constexpr int kTools = 3;

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "TheaterCleanView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The seat popup, shrunk to nothing.
    void createLayer();
    void OpenLayer();
    void CloseLayer();
    /// The hint for what is in hand (or next).
    void setIndication();
    /// The hand on the torn seat, which may be tapped from now on.
    void CleanComplete();
    void resetSFX();

private:
    enum class Mode { None, Piece, Chair, Sponge, Floor, Needle };

    TheaterCleanView() = default;

    void buildPanelAndHint();
    void buildHall();
    void buildRubbish();
    void buildTools();
    void buildDirt();

    bool takeTool(eng::Vec2 p);
    bool tapSeat(eng::Vec2 p);
    bool takePiece(eng::Vec2 p);
    void tapProjector(eng::Vec2 p);
    void pieceBinned();
    void rubbed(int tool);
    void dirtCleaned(int tool, int dirt);
    void familyCleaned(int tool);
    [[nodiscard]] eng::Vec2 inPopup(eng::Vec2 p) const;

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;
    eng::Sprite* m_projector = nullptr;
    eng::Sprite* m_seat = nullptr;
    std::array<eng::Sprite*, kPieces> m_shadows{};
    std::array<eng::Sprite*, kTools> m_toolSprites{};
    std::array<std::vector<eng::Sprite*>, kTools> m_dirts{};
    eng::ParticleSystem* m_dust = nullptr;
    eng::ParticleSystem* m_bubbles = nullptr;
    eng::Layer* m_popup = nullptr;
    eng::Sprite* m_closeUp = nullptr;

    BinCountdown m_rubbish;
    ToolColumn m_tools;
    std::array<RubOut, kTools> m_families{};
    SoundWindow m_sound;
    NeedleStitch m_stitch;

    bool m_dragging = false;
    Mode m_mode = Mode::None;
    int m_tool = -1;
    bool m_popupOpen = false;
    eng::Vec2 m_lastTouch{};  // the previous touch sample, in window units
};
