#pragma once
// The silhouette match, pushed by the beach playground's hammer. Five parts of the playground's
// seesaw wait in a side panel; the child drags each onto its own grey silhouette, which turns white
// and pays a burst; a part let go anywhere else flies back. A second after the last fit the seesaw,
// put together, rocks, and 0.3 s later the scene pops back to the hub, which shows it mended. The
// exit popup's yes leaves for the beach map instead.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/SnapFit.h"

class setting_panel;
namespace eng {
class Sprite;
}  // namespace eng

/// The scene's panel while the scene exists.
extern setting_panel* Shadow_setting;

class Shadow_Popup : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Shadow_Popup"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Once every part is in: the stars, the seesaw put together and rocking, and the pop.
    void View_Complition();

    static constexpr int kParts = 5;

private:
    Shadow_Popup() = default;

    void buildPanel();
    void buildScenery();
    void buildPartsAndSilhouettes();

    void fitted(int k);
    /// Part k (1 to 5) is the snap fit's piece 5 - k: the parts are tried from the bottom up.
    [[nodiscard]] static int piece(int k) { return kParts - k; }
    [[nodiscard]] eng::Sprite* part(int k) const { return m_parts[static_cast<size_t>(k - 1)]; }
    [[nodiscard]] eng::Sprite* silhouette(int k) const { return m_silhouettes[static_cast<size_t>(k - 1)]; }
    [[nodiscard]] eng::Vec2 inSidePanel(eng::Vec2 p) const;

    setting_panel* m_panel = nullptr;
    eng::Node* m_sidePanel = nullptr;
    std::array<eng::Sprite*, kParts> m_parts{};
    std::array<eng::Sprite*, kParts> m_silhouettes{};
    SnapFit m_fit;

    int Top_Z = 15;
    int Match_Count = 0;
};
