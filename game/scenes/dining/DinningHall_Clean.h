#pragma once
// The dining hall, the first scene of the dining level, opened by the house menu's dining hall.
// The child sorts 24 objects lying about the hall: 11 into the laundry basket on the left, 13
// into the bin on the right, each container counting down what it still wants. Then two tool
// buttons come in: the spray covers each of the ten table stains with bubbles, and the towel wipes
// stain and bubbles away, each wiped stain paying a coin burst. The moment the tenth stain is
// wiped the hall gives way, without a transition, to the table's decoration, which ends the level.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}  // namespace eng

/// The hall's panel and hint layers while the hall exists (entries 10 and 11 stay unused).
extern setting_panel* stn_DinningHall;
extern Hand_Indication* hnd_DinningHall[12];

class DinningHall_Clean : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "DinningHall_Clean"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// "entry_Sound.mp3": each tool button as it comes in.
    void ToolEntry();
    void Tool_Come();
    void Tool_Out();
    /// The sorted object, alive, into its container, where it drops over the rim and comes to rest.
    void Change_ObjParant(int object);
    /// Every object still lying about back at its own drawing order (its index).
    void West_Change_Zorde();
    /// The spray's step: every unsprayed stain under the probe gets its bubbles.
    void WaterSpred_Check();
    /// The towel's step: a rub over the stains under the towel.
    void Towel_Check();
    /// The towel's rub sound may play again.
    void Sound_Allow();

    static constexpr int kObjects = 24;
    static constexpr int kStains = 10;

private:
    DinningHall_Clean() = default;

    /// What is in the child's finger.
    enum class InHand { Nothing, Object, Spray, Towel };

    void buildPanelAndHints();
    void buildHall();
    void buildStains();
    void buildObjects();
    void buildContainers();
    void buildTools();

    void pickObject(eng::Vec2 p);
    void takeTool(int tool, eng::Vec2 p);
    void dropObject();
    void sortingDone(int lastContainer);
    void sprayingDone();
    void wipingDone();
    void pointAtStains(bool unsprayedOnly);

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, 12> m_hints{};
    std::array<eng::Sprite*, kStains> m_stains{};
    std::array<eng::Sprite*, kStains> m_bubbles{};
    std::array<eng::Node*, 2> m_containers{};  // the bin, the basket

    BinCountdown m_sorting;
    ToolColumn m_tools;
    RubOut m_wiping;
    SoundWindow m_rubSound;

    InHand m_inHand = InHand::Nothing;
    int m_sprayed = 0;
};
