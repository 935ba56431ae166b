#pragma once
// What the level menus have in common: the house menu and the area menus of the clubhouse, the
// gym, the theatre, the swimming pool, the car park and the Christmas house. Each shows the coin
// counter at the top, a picture with a few entries, a home button and one particle burst for the
// tapped entry; each takes the back key after 2 s and keeps above the banner strip. They differ in
// numbers (places, scales, sounds, busy marks, whether a tap switches input off, how the chosen
// scene opens), which each menu gives in its Table, and in their scenery, which each builds.
//
// Taps: while the menu's busy sprite runs an action, touches are ignored. The home button and the
// entries are tested in the menu's order; an entry answers only while it runs no action (and, in
// the menus whose entries answer once, while it is fully opaque). A tapped entry bounces and then
// opens its scene; a scene that is not built yet opens nothing and the menu takes input again.
#include <span>
#include <vector>

#include "core/GameState.h"
#include "core/Routes.h"
#include "eng/Engine.h"
#include "services/SceneLayer.h"
#include "services/ViewScales.h"
#include "world/SceneLink.h"

class coin_panal;
namespace eng {
class ParticleSystem;
}

class LevelMenu : public SceneLayer {
public:
    /// What a design-space scale is multiplied by.
    enum class ScaleBy {
        Window,    ///< (window width / 1024, window height / 768)
        Mean,      ///< their mean on both axes
        Unscaled,  ///< nothing
    };
    struct Scale {
        float factor = 1;
        ScaleBy by = ScaleBy::Window;
    };
    enum class Ease { Linear, BackOut, BackInOut, BounceInOut };
    /// How a picture comes onto the screen at set-up.
    struct Arrival {
        enum class Kind {
            Stay,  ///< is there from the start
            Grow,  ///< waits `delay` at scale 0, then grows to its scale in `duration`
            Slide  ///< starts at `from` (design units) and moves to its place in `duration`
        };
        Kind kind = Kind::Stay;
        float delay = 0;
        float duration = 0;
        eng::Vec2 from{};
        Ease ease = Ease::Linear;
    };
    /// One picture of a menu (a particle system when the file is a .plist).
    struct Picture {
        const char* file = "";
        eng::Vec2 position{};
        int z = 0;
        Scale scale{};
        eng::Vec2 anchor{0.5f, 0.5f};
        Arrival arrival{};
        bool scaledPosition = true;  ///< false: the position is used as it stands
    };
    struct Entry {
        int number = 0;  ///< stored as the chosen entry
        Picture picture{};
        SceneLink opens{};
        int howOpen = 1;  ///< the panel layout set before opening, in menus that leave the world level
    };
    /// Where the home button is tested against the entries.
    enum class HomeTest {
        Alone,          ///< first; a tap on it tests nothing else
        BeforeEntries,  ///< first, and the entries are tested after it all the same
        AfterEntries,   ///< after the entries, whether or not one answered
    };
    struct Table {
        eng::Vec2 coinBadge{};
        eng::Vec2 coinBar{};
        coin_panal** counterGlobal = nullptr;  ///< the menu's own global for its counter

        std::span<const Entry> entries{};
        bool entrySwitchesInputOff = false;
        bool entryTapSound = false;     ///< "tap button.mp3" before "tool_particle.mp3"
        bool entryAnswersOnce = false;  ///< a tapped entry fades to 250 and never answers again
        float entryBusy = 0;            ///< seconds of busy mark after an entry tap
        Scale bounceTo{0.9f};
        Scale bounceBack{1};
        float waitAfterOpening = 0;   ///< the entry stays busy this long after asking for its scene
        int* chosenGlobal = nullptr;  ///< where the chosen number goes beside the menu's own member
        bool interstitial = false;    ///< an interstitial request before the scene opens
        SceneChange change = SceneChange::Cut;
        bool leavesWorldLevel = false;  ///< sets how_open, isLevelScreen and isMainScreen on the way

        Picture home{};
        HomeTest homeTest = HomeTest::Alone;
        bool homeHops = false;  ///< a 1 s wait and two hops of 5 in 1 s, for ever
        float homePressTo = 0.9f;
        float homePressBack = 1.0f;
        bool homeSwitchesInputOff = true;  ///< the home tap and the back key
        float homeBusy = 0;
        Place homeLeadsTo = Place::TownMap;
        bool homeSetsLevelScreen = true;
        bool homeClearsMainScreen = false;
        const char* homeLogLine = nullptr;

        Picture particle{};
        bool inputOffFirstSecond = false;
        float startBusy = 0;  ///< seconds of busy mark from the start
    };

    /// The tap burst most menus park far away until an entry is tapped.
    static const Picture kParkedBurst;
    /// The tap burst the clubhouse and the gym keep stopped in the middle of the screen.
    static const Picture kCentredBurst;
    /// What the menus of the two town houses and of the Christmas house share: the counter in the
    /// middle, a home button that slides in from the left and hops, a 1.5 s wait before the first
    /// tap, the chosen number in `selectedLevel` and a 1 s cross-fade into the chosen level.
    [[nodiscard]] static constexpr Table houseTable(std::span<const Entry> entries, coin_panal** counter);

    ~LevelMenu() override;
    bool init() override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Sets the home flags and leaves for the home place through a 1 s fade.
    void Replace_Home();
    /// Ends the scene director. No step calls it.
    void menuCloseCallback();

protected:
    explicit LevelMenu(const Table& table) : m_table(table) {}

    // Steps of the set-up a menu fills in, in the order they run.
    /// The globals the menu clears or sets when it opens.
    virtual void resetAreaState() {}
    /// The layer that carries the entries and the particle system (the menu layer by default).
    virtual eng::Node* makeContentLayer() { return this; }
    /// The menu's pictures with its entries among them (addEntries where they belong in the
    /// drawing order); by default the entries alone.
    virtual void buildScenery(eng::Node* content) { addEntries(content, 0, m_table.entries.size()); }
    /// Last word, after the particle system and the home button are built.
    virtual void finishSetUp() {}
    /// The motion that runs before the chosen entry opens; null opens it at once.
    virtual eng::Ptr<eng::FiniteTimeAction> pressMotion(eng::Sprite* entry);

    /// Opens the chosen entry's scene (`selectScreen` or `Replace_Screen` of each menu).
    void openChosen();

    // Helpers for the menus' own scenery.
    /// Builds `count` entries of the table from `first` on into `parent`.
    void addEntries(eng::Node* parent, size_t first, size_t count);
    /// The entry sprite at a table index (null when not built).
    [[nodiscard]] eng::Sprite* entrySprite(size_t index) const;
    [[nodiscard]] eng::Sprite* home() const { return m_home; }
    /// A picture centred on `host` (its child), moved by `offset` in the host's own units.
    eng::Sprite* addOverlay(eng::Sprite* host, const char* file, eng::Vec2 offset, float scale);
    eng::Sprite* addPicture(eng::Node* parent, const Picture& picture);
    std::vector<eng::Sprite*> addPictures(eng::Node* parent, std::span<const Picture> pictures);
    /// Touches are ignored while this sprite runs an action.
    void setBusyMark(eng::Node* node) { m_busyMark = node; }
    void markBusy(float seconds);
    [[nodiscard]] eng::Vec2 scaledScale(const Scale& scale) const;
    [[nodiscard]] eng::Vec2 placeOf(const Picture& picture) const;
    [[nodiscard]] const ViewScales& scales() const { return m_scales; }
    [[nodiscard]] static eng::Ptr<eng::ActionInterval> eased(eng::Ptr<eng::ActionInterval> action, Ease ease);

private:
    void buildParticle(eng::Node* content);
    void buildHome();
    void listenToTouches();
    bool onTouchBegan(eng::Vec2 point) override;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] bool homeContains(eng::Vec2 point) const;
    void pressHome();
    void tapEntries(eng::Vec2 worldPoint);
    void chooseEntry(size_t index);
    [[nodiscard]] bool leaveForHome();
    void arrive(eng::Sprite* sprite, const Picture& picture);

    const Table& m_table;
    ViewScales m_scales;
    coin_panal* m_counter = nullptr;
    eng::Node* m_content = nullptr;
    std::vector<eng::Sprite*> m_entries;  // by table index; null until built
    eng::Sprite* m_home = nullptr;
    eng::ParticleSystem* m_particle = nullptr;
    eng::Node* m_busyMark = nullptr;
    int m_chosen = 0;
};

inline constexpr LevelMenu::Picture LevelMenu::kParkedBurst{
    "toolComplete.plist", kParkedPosition, 10, {1, ScaleBy::Mean}, {0.5f, 0.5f}, {}, false};
inline constexpr LevelMenu::Picture LevelMenu::kCentredBurst{"toolComplete.plist", {512, 384}, 5,    {},
                                                             {0.5f, 0.5f},         {},         false};

constexpr LevelMenu::Table LevelMenu::houseTable(std::span<const Entry> entries, coin_panal** counter) {
    constexpr Arrival kFromLeft{
        .kind = Arrival::Kind::Slide, .duration = 0.5f, .from = {-200, 700}, .ease = Ease::BounceInOut};
    return Table{
        .coinBadge = {485, 719},
        .coinBar = {630, 719},
        .counterGlobal = counter,
        .entries = entries,
        .entryTapSound = true,
        .chosenGlobal = &selectedLevel,
        .change = SceneChange::CrossFade,
        .leavesWorldLevel = true,
        .home = {"Btn_Menu.png", {70, 700}, 0, {}, {0.5f, 0.5f}, kFromLeft},
        .homeTest = HomeTest::BeforeEntries,
        .homeHops = true,
        .homeClearsMainScreen = true,
        .particle = kParkedBurst,
        .inputOffFirstSecond = true,
        .startBusy = 1.5f,
    };
}
