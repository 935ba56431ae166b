#pragma once
// The slide repair, pushed by the beach playground's sponge. The slide has two loose parts and six
// patches of dirt; four tools wait in a side panel, to be used in any order: the sponge wipes the
// slide's top, the hammer fixes one loose part a pick, the scraper scrapes two patches and the spray
// cleans three. A finished tool turns grey; once all four are grey and the last is home, stars fall
// and the scene pops back to the hub, which shows the slide mended. The exit popup's yes leaves for
// the beach map instead.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* Slide_setting;
extern Hand_Indication* Slide_Hint;

class Slide_View : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<Slide_View> create();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Slide_View"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The held tool's working rectangle, from where it stands.
    void Point_Rect_Create();
    /// Tool t's look while held.
    void Texture_Change(int t);
    /// The hint for the held tool: its next dirt or loose part.
    void Sub_Hint_For_Tool();
    /// The tool picked last back home; then the end check.
    void Tool_End();
    /// Once every tool is grey: the stars and the pop.
    void View_Complete();

    static constexpr int kTools = 4;
    static constexpr int kParts = 4;
    static constexpr int kDirts = 6;
    enum Tool { kSponge = 1, kHammer = 2, kScraper = 3, kSpray = 4 };

private:
    Slide_View() = default;

    void buildPanelAndHint();
    void buildScenery();
    void buildTools();
    void buildSlide();
    void buildRubbing();

    void pick(int t);
    void strike(int part);
    void fix(int part);
    void toolFinished(int t);
    /// The touch's end steps, also when a tool's work ends the touch at once.
    void endTouch();
    void stopLoop();
    void hideHints();
    [[nodiscard]] eng::Sprite* tool(int t) const { return m_tools[static_cast<size_t>(t - 1)]; }
    [[nodiscard]] eng::Sprite* part(int k) const { return m_parts[static_cast<size_t>(k - 1)]; }
    [[nodiscard]] eng::Sprite* dirt(int k) const { return m_dirts[static_cast<size_t>(k - 1)]; }
    [[nodiscard]] eng::ParticleSystem* particle(int t) const;

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_frame = nullptr;  // its wait is the lock between two picks
    eng::Node* m_sidePanel = nullptr;
    std::array<eng::Sprite*, kTools> m_tools{};
    std::array<eng::Sprite*, kParts> m_parts{};
    std::array<eng::Sprite*, kDirts> m_dirts{};
    eng::Sprite* m_probe = nullptr;  // the scraper's and the spray's tip
    eng::ParticleSystem* m_spongeDust = nullptr;
    eng::ParticleSystem* m_scraperDust = nullptr;
    eng::ParticleSystem* m_sprayMist = nullptr;

    ToolColumn m_column;
    RubOut m_sponge;
    RubOut m_scraper;
    RubOut m_spray;
    SoundWindow m_stroke;

    eng::Vec2 m_touch{};
    eng::Rect m_toolRect{};
    int Top_Z = 5;
    int Held_Tool = 0;
    int Last_Tool = 1;
    unsigned int Loop_Sound_Id = 0;
    bool Tool_Busy = false;
};
