#pragma once
// A character dressed on the beach: the girl's and the boy's dress-ups are this one scene, each
// with its table (DressupCharacter). A category panel slides in from the left; a category tap slides
// in the item panel from the right with that category's nine items; an item tap puts it on (coin-
// bought from item 3 on, through CoinPurchase, the key family the table names) and a tap on the
// item worn takes it off. Clothing is the alpha of the skeleton's slots. What is worn lives in the
// table's two run-wide arrays (kept and worn) and goes back on at the next visit. Once an item went
// on in every category during the visit, Done shows; its tap opens the end-of-level menu. The way
// out is the panel's, back to the dress-up picker. Engine thread only.
//
// Buttons act on the lift only: a touch down, a move or a long press choose nothing, and a drag
// that scrolls a list cancels the press.
#include <array>
#include <span>

#include "eng/ui/Widget.h"
#include "services/SceneLayer.h"
#include "services/mechanics/CoinPurchase.h"
#include "services/mechanics/ThumbnailList.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The slots one category's item k shows: the main family's slot k and, for items in
/// [secondFrom, secondTo], the second family's slot k; taking the category off hides the main
/// family's 1 to 10 and the second's [hideFrom, hideTo]. A category with a base shows slot 10 of its
/// main family while nothing of it is worn.
struct DressupSlots {
    const char* main;
    const char* second = nullptr;
    int secondFrom = 0, secondTo = 0;
    int hideFrom = 0, hideTo = 0;
    bool hasBase = false;
};

struct DressupCategory {
    DressupSlots slots;
    const char* itemPicture;  ///< two %d: the picture category, then the item
    int pictureCategory;      ///< the category whose pictures the items show
    eng::Vec2 sparkleAt;      ///< design units: the put-on sparkle
    eng::Vec2 coinTarget;     ///< design units: where a purchase's coins fly
};

/// The figures' idle clips, drawn uniformly: the girl has the first eleven, the boy all twelve.
inline constexpr std::array<const char*, 12> kDressupIdleClips = {
    "Down", "Full_Happy",      "Happy", "Happy_EB",         "Idle",           "Idle_EB",
    "Left", "Left_Cross_Down", "Right", "Right_Cross_Down", "Right_Cross_Up", "Left_Cross_Up"};
inline constexpr std::array<const char*, 2> kDressupSadClips = {"Sad", "Sad_EB"};

struct DressupCharacter {
    std::span<const DressupCategory> categories;
    const char* categoryPicture;  ///< one %d: the category's picture behind its frame
    float categoryListHeight;     ///< the category list's inner height, in frame heights
    const char* keyPattern;       ///< the bought items' keys: category, item
    int* kept;                    ///< by category: the item kept (0 none)
    int* worn;                    ///< by category: the item worn (0 none)
    const char* skeleton;
    const char* atlas;
    std::span<const char* const> idleClips;
    std::span<const char* const> sadClips;
    bool logsChain;       ///< the idle and sad steps write their log lines
    int loggedCategory;   ///< a category whose kept item is logged at each tap (0 none)
    const char* keptLog;  ///< its line, one %d: the kept item
    float panelsLeave;    ///< seconds the panels glide out at Done (0: they jump)
    setting_panel** panelGlobal;
    Hand_Indication** hintGlobal;
};

class DressUpScene : public SceneLayer {
public:
    static constexpr int kMaxCategories = 7;
    static constexpr int kItems = 9;

    bool init() override;
    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The one handler of every category and item button.
    void onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type);
    /// The item list shows the current category's items, its bought ones without price tags.
    void Change_Texture_Scroll();
    /// The tapped item's purchase: false when it was refused for lack of coins.
    bool Apply_Coin(int category, int item);
    void Hide_Slot(int category);
    void Hide_All_Slot();
    void Maintain_Dressup_Tool();
    void Main_Panal_Enter();
    void EnabledKeyBack() { KeyBackOn(); }
    void Idle_Animation(eng::SkeletonAnimation* figure);
    void Sad_Animation(eng::SkeletonAnimation* figure);

protected:
    explicit DressUpScene(const DressupCharacter& character) : m_character(character) {}

private:
    [[nodiscard]] int categoryCount() const { return static_cast<int>(m_character.categories.size()); }
    [[nodiscard]] const DressupCategory& category(int c) const {
        return m_character.categories[static_cast<size_t>(c - 1)];
    }
    void buildBackgrounds();
    void buildClouds();
    void buildFigure();
    void buildCategoryPanel();
    void buildItemPanel();
    void tapCategory(int c);
    void wear(int c, int item);
    void showItem(int c, int item);
    void doneRule();
    void tapDone();
    void queueClip(eng::SkeletonAnimation* figure, const char* clip, const std::function<void()>& next);

    const DressupCharacter& m_character;
    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    CoinPurchase m_purchase;
    eng::Sprite* m_backBackground = nullptr;
    eng::Sprite* m_sky = nullptr;
    eng::Sprite* m_frontBackground = nullptr;
    eng::SkeletonAnimation* m_figure = nullptr;
    eng::Sprite* m_categoryPanel = nullptr;
    eng::Sprite* m_itemPanel = nullptr;
    eng::Sprite* m_done = nullptr;
    ThumbnailList m_categories;
    ThumbnailList m_items;
    int m_current = 0;
    std::array<bool, kMaxCategories + 1> m_putOn{};
    bool m_refused = false;
};
