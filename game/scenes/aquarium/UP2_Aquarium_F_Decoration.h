#pragma once
// The aquarium decoration, the last scene of all four aquarium chains: the tank of
// `Aquarium_Selection`, drained. On the first aquarium the tool lifts the glass lid first; then the
// category panel offers a castle, stones (numbered, dragged and deleted), an animated object and a
// picture for the tank's base panel, each from a list, every new choice paying a burst. Once all
// four are chosen Done pulses: it locks the stones, the tool closes the lid, the wheel refills the
// tank and the fish swims back; the fish button opens a fifth list of small fish, and Done once more
// opens the end-of-level menu and, 2 s later, the aquarium hub again. Nothing is bought or stored
// but the coins. Left early through the panel's exit popup, wherever the area code says.
// Engine thread only.
#include <array>
#include <vector>

#include "eng/ui/Widget.h"
#include "services/DoneButton.h"
#include "services/SceneLayer.h"
#include "services/mechanics/DesignChooser.h"
#include "services/mechanics/ThumbnailList.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Label;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* UP2_Aq_Decoration;
extern Hand_Indication* UP2_Aq_Decoration_Indication;

class UP2_Aquarium_F_Decoration : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "UP2_Aquarium_F_Decoration"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The aquarium hub again, through a 0.5 s fade.
    void View_Complete();
    /// The fish of the aquarium on screen swims back and is marked put back; the fish button pulses.
    void FishEntry();
    /// The tapped list item for the chosen category (see DesignChooser): it shows, pays when new,
    /// and praises.
    void Apply_Item();
    /// A new numbered stone at a drawn place in the tank.
    void Sticker_Generate();
    /// The category panel slides in, with its sound.
    void Panal_Entry();
    /// The list buttons' one handler (items and the list's Done); only a lifted finger counts.
    void onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type);
    /// The returned fish's idle steps: a drawn animation queued, and the next when it has played.
    void Idle_Animation1_2_3();
    void Idle_Animation4();
    /// The scene's praise: a draw from 1 to 10 over the seven clips, so that three in ten are quiet.
    void appriciation();
    /// Does nothing: this scene keeps its full height.
    void viewScale() {}

    static constexpr int kCategories = 5;  ///< castle, stones, object, base panel, fish set
    static constexpr int kItems = 5;
    /// The look of the aquariums' Done: waiting at scale 0, then rising to 1.1 and back to 1 for
    /// ever, answering once a show.
    static constexpr DoneButton::Numbers kDoneLook = {.pulseLow = 1,
                                                      .answersOnce = true,
                                                      .pulseHigh = 1.1f,
                                                      .risesFirst = true,
                                                      .picture = "Castle_Done_btn.png",
                                                      .waitsAtZero = true};

private:
    UP2_Aquarium_F_Decoration() = default;

    struct Stone {
        eng::Sprite* sprite;
        int number;
    };

    void buildTank();
    void buildFish();
    void buildPanels();
    void buildButtons();
    void bringTheTool();

    bool tapBubble(eng::Vec2 p);
    bool touchStone(eng::Vec2 p);
    bool tapDelete(eng::Vec2 p);
    bool tapDone(eng::Vec2 p);
    bool tapTool(eng::Vec2 p);
    bool tapWheel(eng::Vec2 p);
    bool tapFishButton(eng::Vec2 p);
    void listDone();
    void finish();
    void redraw(int category, int item);
    [[nodiscard]] eng::Vec2 rewardPlace(int category, int item) const;
    [[nodiscard]] Stone* stoneNumbered(int number);
    void idleStep(const char* drawn, void (UP2_Aquarium_F_Decoration::*next)());

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    int m_aquarium = 0;  ///< 0 to 3
    int m_item = 0;      ///< the tag of the list button tapped last
    int m_zCounter = 5;
    eng::Sprite* m_backWall = nullptr;  ///< busy 0.3 s after an item
    eng::Sprite* m_houseTop = nullptr;  ///< busy 1 s after the list's Done
    eng::Sprite* m_castle = nullptr;
    std::array<eng::SkeletonAnimation*, kItems> m_objects{};
    std::array<eng::Sprite*, kItems> m_smallFish{};
    eng::Sprite* m_water = nullptr;
    eng::SkeletonAnimation* m_fish = nullptr;
    eng::Sprite* m_lid = nullptr;
    eng::Sprite* m_basePanel = nullptr;
    eng::Sprite* m_wheel = nullptr;
    eng::Sprite* m_categoryPanel = nullptr;
    std::array<eng::Sprite*, kCategories - 1> m_bubbles{};
    eng::Sprite* m_listPanel = nullptr;
    std::array<ThumbnailList, kCategories> m_lists{};
    DoneButton m_done;
    eng::Sprite* m_fishButton = nullptr;
    eng::Sprite* m_delete = nullptr;
    eng::Sprite* m_tool = nullptr;
    DesignChooser m_chooser;
    std::vector<Stone> m_stones;
    int m_stoneCounter = 0;
    int m_selectedStone = 0;  ///< 0: none
};
