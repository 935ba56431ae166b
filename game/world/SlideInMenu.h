#pragma once
// The two-entry menus whose entries slide in from both sides and answer once: the theatre menu
// and the swimming menu, which is built exactly like it. Both show the same background, the same
// slides and easings, a home button that slides in from the right and the same parked particle
// burst; input is off for the first second. A tapped entry fades to 250 (so it never answers
// again), switches input off, bounces and asks for an interstitial before its scene fades in.
#include <array>

#include "world/LevelMenu.h"

class SlideInMenu : public LevelMenu {
public:
    /// The numbers both menus share, with each menu's own pictures, scenes, counter and home.
    struct Own {
        const char* firstPicture;
        SceneLink firstOpens;
        const char* secondPicture;
        SceneLink secondOpens;
    };
    [[nodiscard]] static constexpr std::array<Entry, 2> entries(const Own& own);
    struct Home {
        Place leadsTo;
        bool setsLevelScreen;
    };
    [[nodiscard]] static constexpr Table table(std::span<const Entry> entries, coin_panal** counter,
                                               float waitAfterOpening, Home home);

    /// Opens the chosen entry's scene after an interstitial request: 1 the first, else the second.
    void Replace_Screen() { openChosen(); }

protected:
    /// `overlayDrop`: how far below the second entry's centre its first (unshown) overlay sits.
    SlideInMenu(const Table& table, float overlayDrop) : LevelMenu(table), m_overlayDrop(overlayDrop) {}
    void buildScenery(eng::Node* content) override;

private:
    float m_overlayDrop;
};

constexpr std::array<LevelMenu::Entry, 2> SlideInMenu::entries(const Own& own) {
    constexpr Arrival kFromLeft{
        .kind = Arrival::Kind::Slide, .duration = 1, .from = {-500, 501}, .ease = Ease::BackInOut};
    constexpr Arrival kFromRight{
        .kind = Arrival::Kind::Slide, .duration = 1, .from = {1600, 233}, .ease = Ease::BackInOut};
    return {Entry{1, {own.firstPicture, {265, 501}, 0, {}, {0.5f, 0.5f}, kFromLeft}, own.firstOpens},
            Entry{2, {own.secondPicture, {778, 233}, 0, {}, {0.5f, 0.5f}, kFromRight}, own.secondOpens}};
}

constexpr LevelMenu::Table SlideInMenu::table(std::span<const Entry> entries, coin_panal** counter,
                                              float waitAfterOpening, Home home) {
    constexpr Arrival kHomeFromRight{
        .kind = Arrival::Kind::Slide, .duration = 0.5f, .from = {1600, 700}, .ease = Ease::BounceInOut};
    return Table{
        .coinBadge = {600, 719},
        .coinBar = {730, 719},
        .counterGlobal = counter,
        .entries = entries,
        .entrySwitchesInputOff = true,
        .entryTapSound = true,
        .entryAnswersOnce = true,
        .waitAfterOpening = waitAfterOpening,
        .interstitial = true,
        .change = SceneChange::Fade,
        .home = {"Btn_Menu.png", {954, 700}, 0, {}, {0.5f, 0.5f}, kHomeFromRight},
        .homeLeadsTo = home.leadsTo,
        .homeSetsLevelScreen = home.setsLevelScreen,
        .particle = kParkedBurst,
        .inputOffFirstSecond = true,
    };
}
