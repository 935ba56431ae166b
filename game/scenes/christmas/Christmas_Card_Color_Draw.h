#pragma once
// The card maker's colouring: pushed when the card's outline is tapped. The outline chosen last
// (`Maintain_Image`) fills a canvas clipped to its own shape, and the finger paints it in one colour
// drawn when the scene is built. The close button cuts the painted card out along the outline,
// saves it into the writable path as "ScreenShot2.png" (a 1024 x 768 picture, which the card maker
// shows as its outline) and "ScreenSort1.png" (the outline's own size), and pops back to the card
// maker. The back key does nothing; the panel's home button leads to the exit popup as anywhere.
#include <vector>

#include "services/SceneLayer.h"

class setting_panel;
namespace eng {
class ClippingNode;
class RenderTexture;
class Sprite;
class Texture;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* stn_Card_Color_Draw;
extern Hand_Indication* Color_Draw_Hand_Indication;

class Christmas_Card_Color_Draw : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Christmas_Card_Color_Draw"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The picture cut out by the mask's alpha, offset by (a, b) against the mask; saves the cut-out
    /// into the writable path as "ScreenSort1.png" and, centred on a 1024 x 768 picture, as
    /// "ScreenShot2.png". Returns the cut-out shown
    /// upright at the mask's place.
    eng::Ptr<eng::Sprite> maskedSpriteWithSprite(eng::Sprite* picture, eng::Sprite* mask, float a, float b);

    /// The colour the finger paints with in this visit.
    [[nodiscard]] eng::Color3B brushColour() const { return m_brushColour; }

private:
    Christmas_Card_Color_Draw() = default;

    void buildCanvas();
    void close();
    /// Shows the cut-out over the canvas and saves it as maskedSpriteWithSprite says; `cut` is
    /// stored upside down, or the other way up when `mirrored`. Returns it shown upright at `place`.
    eng::Ptr<eng::Sprite> keepCutOut(eng::Texture* cut, bool mirrored, eng::Vec2 place);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_outline = nullptr;
    eng::Sprite* m_close = nullptr;
    eng::ClippingNode* m_clip = nullptr;
    eng::RenderTexture* m_canvas = nullptr;
    std::vector<eng::Ptr<eng::Sprite>> m_dots;  // the last painted segment's dots
    eng::Color3B m_brushColour;
    eng::Vec2 m_previous, m_current;
};
