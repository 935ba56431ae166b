#pragma once
// A further bedroom that no menu opens: only the scene table reaches it (--scene RoomCleanView).
// The left-hand tool panel slides in after 1.5 s with the floor-dirt and floor-dust tools, then the
// wall and web tools take their places; with all four done, twelve messy things are tapped tidy,
// and after the twelfth the bed opens: the pillow, the sheet and the carpet each bring down a strip
// of ten thumbnails, three a page, that dress the bed for coins. The strip's done button, once all
// three were tapped, saves house level 6 as done and opens the end-of-level menu, whose home button
// leads back with whatever area code is current.
#include <array>
#include <vector>

#include "services/SceneLayer.h"
#include "services/mechanics/SidePanelTools.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The room's panel and its hint layers (entries 1 to 10) while the room exists.
extern setting_panel* setting_roomclean;
extern Hand_Indication* hand_RoomClean[25];

class RoomCleanView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "RoomCleanView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The tool panel, out of view to the left, and the tools' sprites.
    void createPanel();
    /// Unless all four tools are done, the panel slides home.
    void panelIn();
    /// Once tools 1 and 2 are done, buttons 3 and 4 take the places of 1 and 2.
    void CheckView();
    /// The tidy ring on the first messy thing left, and the held tool's next dirt.
    void checkIndication();
    void resetSFX();
    /// The bed's strip of thumbnails, above the screen.
    void createBedLayer();
    /// The strip shows the page of the selected kind, its thumbnails growing in one by one.
    void ItemNextPrev();

    static constexpr int kTools = 4;
    static constexpr int kTidy = 12;
    static constexpr int kMessy = 13;
    static constexpr int kKinds = 3;  // pillows, sheets, carpets
    static constexpr int kItems = 10;
    static constexpr int kPages = 4;

private:
    RoomCleanView() = default;

    void buildPanelAndHints();
    void buildRoom();

    void tidyAt(eng::Vec2 p);
    void bedTouch(eng::Vec2 p);
    [[nodiscard]] bool tapBedItem(eng::Vec2 p);
    void markBedItem(int kind);
    [[nodiscard]] bool turnPage(eng::Vec2 onStrip);
    [[nodiscard]] bool tapDone(eng::Vec2 onStrip);
    void chooseThumbnail(eng::Vec2 onStrip);
    void dirtCleared(int tool, eng::Node* dirt);
    void toolDone(int tool);
    void levelEnd();
    void bounce(eng::Node* node) const;
    [[nodiscard]] eng::Vec2 stripShown() const;
    [[nodiscard]] eng::Vec2 stripHidden() const;
    [[nodiscard]] Hand_Indication* hint(int entry) const { return hand_RoomClean[entry]; }

    setting_panel* m_panel = nullptr;
    SidePanelTools m_tools;
    eng::Sprite* m_background = nullptr;
    std::array<eng::Sprite*, kKinds> m_bedItems{};  // the pillow, the sheet, the carpet
    std::array<eng::Sprite*, kTidy> m_tidy{};
    std::array<eng::Sprite*, kMessy> m_messy{};
    std::array<std::vector<eng::Sprite*>, kTools> m_families;  // handed to the tools at set-up

    eng::Node* m_bedLayer = nullptr;
    eng::Vec2 m_bedHome{};
    eng::Sprite* m_previous = nullptr;
    eng::Sprite* m_next = nullptr;
    eng::Sprite* m_done = nullptr;
    std::array<std::array<eng::Sprite*, kItems>, kKinds> m_thumbnails{};

    int m_tidyCount = 0;
    bool m_ringShown = false;
    bool m_bedOpen = false;
    int m_selectedKind = 1;
    int m_page = 1;
};
