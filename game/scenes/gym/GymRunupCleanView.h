#pragma once
// The gym's run-up area, the gym menu's first entry: eight pieces of rubbish, five tools over
// twenty-nine dirts, then the treadmill, whose repair popup takes four steps in turn: three cracks
// filled with tool 1, a part fitted, tool 2 rubbed over the fillers and the new part, and the top
// part put on. 1 s after the last step the popup shrinks away and the level ends.
#include <array>

#include "scenes/gym/GymCleanView.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"

extern setting_panel* setting_GymRunup;
/// Entries 1 to 9 while the area exists; the others stay empty.
extern Hand_Indication* hand_GymRunup[15];

class GymRunupCleanView : public GymCleanView {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "GymRunupCleanView"; }

    void createLayerRepair();
    void OpenLayerRepair() override;
    void CloseLayerRepair();

private:
    GymRunupCleanView();

    void buildPopup() override { createLayerRepair(); }
    bool pickInPopup(eng::Vec2 p) override;
    void moveInPopup(eng::Vec2 p) override;
    void dropInPopup() override;
    void popupIndication() override;

    void fillMove(eng::Vec2 q);
    void fitMove(eng::Vec2 q, eng::Sprite* target, int step);
    void rubClearMove(eng::Vec2 q);
    void filled();
    void clearedOne(eng::Node* at);
    void partFitted();
    void topPartOn();
    void parkProbe();
    [[nodiscard]] eng::Sprite* item(int n) const { return m_items[static_cast<size_t>(n)]; }

    eng::Node* m_popup = nullptr;
    std::array<eng::Sprite*, 6> m_items{};        // panel items 1 to 5
    std::array<eng::Sprite*, 4> m_fillers{};      // 1 to 3
    std::array<eng::Sprite*, 3> m_toolsInHand{};  // 1 and 2
    eng::Sprite* m_topPart = nullptr;
    eng::Sprite* m_fittedPart = nullptr;
    eng::Sprite* m_finishedPart = nullptr;
    eng::Sprite* m_probe = nullptr;
    RubOut m_fill, m_clearFillers, m_clearPart;
    SoundWindow m_rubSound;
    int m_cleared = 0;
};
