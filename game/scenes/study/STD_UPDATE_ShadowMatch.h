#pragma once
// The shadow match and table repair, the study room's third sub-game: the hub pushes it through a
// 1 s fade when the cracked table is tapped. Four objects lie in a tray at the top, in one of four
// orders; the child drags each onto its own black shadow in the room. Then the crack on the
// room's table lights up: tapped, a repair popup slides down over the room, and the child drags
// six thumbnails of table parts (four a page until two are in, then the tray closes up) onto the
// table's outline. With the sixth the repaired table shows, the popup slides away, stars fall, and
// 2 s after the last drop the scene marks itself solved (StudyRoomCheckDone[3]) and pops back to
// the hub. The back key does nothing here.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The scene's panel and hint layer while it exists.
extern setting_panel* STD_UPDATE_Shadow;
extern Hand_Indication* STD_ShadowMatch_hint;

class STD_UPDATE_ShadowMatch : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "STD_UPDATE_ShadowMatch"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The objects' homes in the tray: one of four orders, from the platform's arc4random.
    void RandomPos();
    /// The thumbnails of the tray page shown (until two parts are in; then the first four slots).
    void Next_prev_Func();
    /// Marks the shadow match solved and pops back to the hub.
    void ReplaceScene();

    static constexpr int kObjects = 4;
    static constexpr int kParts = 6;

private:
    STD_UPDATE_ShadowMatch() = default;

    void buildRoom();
    void buildPopup();
    void tapArrowOrCrack(eng::Vec2 p);
    void dropObject();
    void dropThumbnail();
    void partPlaced(int k);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_crack = nullptr;
    eng::Node* m_popup = nullptr;
    eng::Sprite* m_next = nullptr;
    eng::Sprite* m_prev = nullptr;
    eng::Sprite* m_repaired = nullptr;
    std::array<eng::Vec2, kObjects> m_homes{};
    std::array<eng::Sprite*, kParts> m_partSprites{};
    std::array<eng::Sprite*, kParts> m_thumbs{};
    SnapFit m_objects;
    SnapFit m_parts;
};
