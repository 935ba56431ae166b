#pragma once
// Washing dishes by hand, opened by the dish-wash chooser's third card. Eight dirty plates lie in
// two piles on the left, a sink in the middle, a drying basket on the right. Each plate goes
// through the same six steps: into the sink, soap from the bottle (three drops), the sponge until
// the grime is gone (bubbles rise under it), the blue tap (water runs, the bubbles fade), the red
// tap, and the plate into its slot in the basket. The eighth plate marks the room done and opens
// the panel's end-of-level menu, whose home button leads back to the chooser.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The game's panel and hint layer while the game exists.
extern setting_panel* stn_Hand_Dishwash;
extern Hand_Indication* hnd_Hand_Dishwash;

class Hand_Dishwash : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Hand_Dishwash"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The bubbles to their places over the sink.
    void Bubble_Pos();
    /// One scrub of the sponge over the plate in the sink.
    void Spoomch_Chk();
    /// "Drop.mp3", once.
    void Drop_Sound();
    /// The third drop has fallen: the bottle goes back and the sponge is next.
    void Liquid_Drop_Done();
    /// The running water washes the bubbles away, then the red tap is next.
    void Remove_Bubble();
    void Water_Done();
    /// The scrub may be heard again.
    void Sound_Allow();

    static constexpr int kPlates = 8;
    static constexpr int kBubbles = 65;

private:
    Hand_Dishwash() = default;

    /// The step the current plate is at; each is entered only from the one before.
    enum class WashStep { ToSink = 1, Soap, Sponge, BlueTap, RedTap, ToBasket };

    void buildPanelAndHints();
    void buildRoom();
    void buildPlates();
    void buildSink();
    void buildCarried();

    void takePlate(eng::Vec2 p);
    void takeBottle(eng::Vec2 p);
    void takeSponge(eng::Vec2 p);
    void openBlueTap();
    void closeRedTap();
    void takeCleanPlate(eng::Vec2 p);

    void dropPlateInSink();
    void dropBottle();
    void pourSoap();
    void dropCleanPlate();
    void plateClean();
    void sendSpongeBack(uint8_t panelOpacity);
    void pressTap(eng::Sprite* tap);
    void levelDone();

    [[nodiscard]] eng::Sprite* currentPlate() const { return m_plates[static_cast<size_t>(m_plate)]; }
    [[nodiscard]] bool hintsShown() const { return m_plate == 0; }

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    std::array<eng::Sprite*, kPlates> m_plates{};
    std::array<eng::Sprite*, kPlates> m_plateDirt{};
    std::array<eng::Vec2, kPlates> m_plateHomes{};
    std::array<eng::Sprite*, kPlates> m_basketPlates{};
    std::array<eng::Sprite*, kBubbles> m_bubbles{};
    eng::Sprite* m_sinkPlate = nullptr;
    eng::Sprite* m_sinkDirt = nullptr;
    eng::Sprite* m_film = nullptr;
    eng::Sprite* m_soapBottle = nullptr;
    eng::Sprite* m_spongePanel = nullptr;
    eng::Sprite* m_blueTap = nullptr;
    eng::Sprite* m_redTap = nullptr;
    eng::Sprite* m_carriedBottle = nullptr;
    eng::Sprite* m_carriedSponge = nullptr;
    eng::Sprite* m_drop = nullptr;
    eng::Sprite* m_wetFloor = nullptr;
    eng::Sprite* m_probe = nullptr;
    eng::ParticleSystem* m_fountain = nullptr;

    RubOut m_scrubbing;  // the grime of the plate in the sink, made afresh for each plate
    SoundWindow m_scrubSound;
    unsigned int m_waterId = 0;

    int m_plate = 0;
    WashStep m_step = WashStep::ToSink;
    bool m_dragging = false;
};
