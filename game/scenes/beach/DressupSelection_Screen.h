#pragma once
// The dress-up picker: two large thumbnails, the girl's and the boy's, rock side by side; a tap on
// one opens that character's dress-up a second after the last tap. It is entered only by the
// panel's way back from a dress-up (area code 9, which only this picker writes), and its menu
// button and the back key lead to the beach map. No panel, no hint, no coins. Engine thread only.
#include "services/SceneLayer.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

class DressupSelection_Screen : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "DressupSelection_Screen"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Opens the dress-up `wichDressup` names (1 the girl's, 2 the boy's) in a 1 s fade.
    void ReplaceSceen();

private:
    void rock(eng::Sprite* thumbnail, float lean);
    void choose(eng::Sprite* thumbnail, int character);
    /// The menu button's and the back key's way out; a dress-up still waiting to open does not.
    void leaveForTheBeachMap();

    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_girl = nullptr;
    eng::Sprite* m_boy = nullptr;
    eng::ParticleSystem* m_sparkle = nullptr;
    eng::Sprite* m_menuButton = nullptr;
};
