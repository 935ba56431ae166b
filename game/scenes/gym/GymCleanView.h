#pragma once
// What the gym's areas have in common, opened by the gym menu without a transition and left only
// through the panel (area code 5, the gym menu). Three phases: the rubbish goes into a bin that
// slides in from the right 1.5 s after the start (each piece counts the move its box meets the
// bin's); then the tool buttons slide in and each tool rubs its own family of dirt away, through a
// probe at its offset from the finger, the buttons out while a tool is in hand and dimmed to 150
// once it is done; then the machine may be tapped, which opens the area's repair popup, a layer
// of the scene. When the popup has done its work the area closes it and the level ends with the
// panel's end-of-level menu. Nothing is stored.
//
// An area derives from this with its table and builds its popup in buildPopup(); the popup's own
// drags are modes of the area's (pickInPopup / moveInPopup / dropInPopup). Engine thread only.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

class GymCleanView : public SceneLayer {
public:
    static constexpr int kMaxTools = 5;
    static constexpr int kHintLayers = 9;
    static constexpr int kMachineReadyTag = 20, kMachineOpenedTag = 33;

    /// One family of dirt; families of one group are built interleaved by number.
    struct Dirt {
        const char* picture;                ///< %d: the dirt's number, from 1
        std::span<const eng::Vec2> places;  ///< design units
        int group = 0;
    };
    /// How a tool's hint points at its dirt.
    enum class Hint {
        Arrows,  ///< an arrow on hint layer j over each dirt j left; a vanished dirt's arrow goes
        Hand,    ///< hint layer 1's hand swings across the first dirt left, moving on as one goes
    };
    /// Where the area's dust cloud follows a tool, if it does.
    enum class Dust { None, AtProbe, AtFinger };
    struct Tool {
        const char* inHand;  ///< the picture that follows the finger
        eng::Vec2 probeOffset, toolOffset;
        int step;  ///< opacity a rubbing move takes
        SoundWindow::Numbers sound;
        Dust dust = Dust::None;
        eng::Vec2 dustOffset{};      ///< Dust::AtFinger: from the finger
        const char* mist = nullptr;  ///< a particle inside the tool, restarted at each take
        eng::Vec2 mistAt{};          ///< raw, in the tool
        Hint hint = Hint::Arrows;
        float hintSwing = 10, hintScale = 0.5f;  ///< Hint::Hand: either side of the dirt
    };
    struct Table {
        const char* machine;
        eng::Vec2 machineAt;   ///< design units
        float machineBlinkDy;  ///< where the hand blinks once the machine may be tapped
        int panelZ = 110;
        eng::Vec2 coinAt, barAt;  ///< raw, in the panel
        setting_panel** panelGlobal;
        std::span<Hand_Indication*> hintGlobals;  ///< entries 1 to 9 are filled
        const char* rubbish;                      ///< %d: the piece's number, from 1
        const char* shadow = nullptr;             ///< %d likewise; null: the pieces have none
        std::span<const eng::Vec2> rubbishHomes;  ///< design units
        std::span<const eng::Vec2> shadowPlaces{};
        float binBurstDelay;
        int firstPieceZ = 0;                    ///< the first piece's local z (the others lie at 0)
        const char* icon;                       ///< %d: the tool's number
        std::span<const eng::Vec2> iconPlaces;  ///< raw, in the buttons
        float iconScale;
        std::span<const Dirt> dirt;  ///< one family per tool, in tool order
        std::span<const Tool> tools;
        float probeScale;
    };

    bool init() override;
    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    void Tool_Out();
    void Tool_Come();
    /// After a finished tool: with every tool done the machine may be tapped, else the column comes.
    void checkView();
    /// The hint for what is in hand (or the first piece of rubbish left).
    void setIndication();
    /// The rubbing clips may start again.
    void resetSFX();
    /// The level's end: stars from hint layer 1 after 1 s and the end-of-level menu.
    void ViewComplete();

protected:
    explicit GymCleanView(const Table& table) : m_table(table) {}

    /// The area's popup, at scale 0, built between the tools in hand and the probe.
    virtual void buildPopup() = 0;
    /// The machine was tapped: the popup opens.
    virtual void OpenLayerRepair() = 0;
    /// While the popup is open: a pick of its own (true when it took one, which sets dragging).
    virtual bool pickInPopup(eng::Vec2 /*p*/) { return false; }
    virtual void moveInPopup(eng::Vec2 /*p*/) {}
    virtual void dropInPopup() {}
    /// The popup's hint for its mode.
    virtual void popupIndication() {}

    /// Whatever is dragged: 0 nothing, 1 to 4 the popup's, 5 rubbish, 6 onwards the tools.
    static constexpr int kRubbishMode = 5, kFirstToolMode = 6;
    [[nodiscard]] int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    [[nodiscard]] bool dragging() const { return m_dragging; }
    void setDragging(bool dragging) { m_dragging = dragging; }
    [[nodiscard]] setting_panel* panel() const { return m_panel; }
    [[nodiscard]] Hand_Indication* hint(int i) const { return m_hints[static_cast<size_t>(i)]; }
    [[nodiscard]] eng::Sprite* machine() const { return m_machine; }
    [[nodiscard]] eng::Sprite* background() const { return m_background; }
    [[nodiscard]] bool popupOpen() const { return m_popupOpen; }
    void setPopupOpen(bool open) { m_popupOpen = open; }
    /// The repair popup's layer at z 99, at scale 0 until it opens, with the board and the tool
    /// panel every gym popup shows.
    eng::Node* makePopupLayer();
    /// A picture in the popup at a design place, scaled with the window.
    eng::Sprite* addToPopup(eng::Node* popup, const std::string& picture, eng::Vec2 at, int z = 0);
    /// The popup's own probe ("CloseNormal.png" at scale 1), invisible and parked.
    eng::Sprite* makePopupProbe(eng::Node* popup);
    /// "Panel Entry.mp3", the layer to full size in 0.5 s, hint layer 1's hand hidden.
    void openPopup(eng::Node* popup);
    /// The machine takes its repaired picture, "Panel Exit.mp3", the layer shrinks in 0.5 s, coins
    /// 60 below the machine after 1.5 s and the level's end 1.5 s after the close.
    void closePopup(eng::Node* popup, const char* repaired);
    /// The touch in the popup layer's space.
    [[nodiscard]] eng::Vec2 inPopup(eng::Node* popup, eng::Vec2 p) const;

private:
    [[nodiscard]] int tools() const { return static_cast<int>(m_table.tools.size()); }
    void buildRoom();
    void buildRubbishAndBin();
    void buildDirt();
    void buildTools();
    bool takeTool(eng::Vec2 p);
    bool tapMachine(eng::Vec2 p);
    bool takeRubbish(eng::Vec2 p);
    void carryRubbish(eng::Vec2 p);
    void binned();
    void rub(eng::Vec2 p);
    void dirtRubbed(int tool);
    void dirtVanished(int tool, int dirt);
    void toolFinished(int tool);
    void putToolDown();
    void dustFollows(const Tool& tool, eng::Vec2 p);

    Table m_table;
    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers + 1> m_hints{};  // entry 0 stays empty
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_machine = nullptr;
    BinCountdown m_bin;
    std::vector<eng::Sprite*> m_shadows;
    ToolColumn m_column;
    std::array<RubOut, kMaxTools> m_dirt{};
    std::array<SoundWindow, kMaxTools> m_sounds{};
    eng::ParticleSystem* m_dust = nullptr;
    int m_mode = 0;
    bool m_dragging = false;
    bool m_popupOpen = false;
};
