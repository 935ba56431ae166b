#pragma once
// The gym's push-up area, the gym menu's second entry: fourteen pieces of rubbish, four tools over
// twelve dirts, then the push-up machine, whose repair popup takes four loose parts onto their
// outlines in any order and then a spark tool held over four weld points until each is welded.
// 1 s after the fourth weld the popup shrinks away and the level ends.
#include <array>

#include "scenes/gym/GymCleanView.h"
#include "services/mechanics/TargetSpots.h"

extern setting_panel* setting_GymPushup;
/// Entries 1 to 9 while the area exists; the others stay empty.
extern Hand_Indication* hand_PushRunup[15];

class GymPushupCleanView : public GymCleanView {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "GymPushupCleanView"; }

    void createLayerRepair();
    void OpenLayerRepair() override;
    void CloseLayerRepair();

    static constexpr int kParts = 4;

private:
    GymPushupCleanView();

    void buildPopup() override { createLayerRepair(); }
    bool pickInPopup(eng::Vec2 p) override;
    void moveInPopup(eng::Vec2 p) override;
    void dropInPopup() override;
    void popupIndication() override;

    void fitMove(eng::Vec2 q);
    void weldMove(eng::Vec2 q);
    void sparkToolHome();

    eng::Node* m_popup = nullptr;
    std::array<eng::Sprite*, kParts + 2> m_items{};     // 1 to 4 the parts, 5 the spark tool
    std::array<eng::Sprite*, kParts + 1> m_outlines{};  // 1 to 4
    std::array<eng::Sprite*, kParts + 1> m_fitted{};
    std::array<eng::Sprite*, kParts + 1> m_inHand{};
    eng::Sprite* m_glow = nullptr;
    eng::Sprite* m_probe = nullptr;
    TargetSpots m_welds{30};
    int m_part = 0;
    int m_placed = 0;
    unsigned int m_sparks = 0;  // the looping sparks' clip while the tool is held
};
