#pragma once
// The side panel of the dressing scenes (the snowman, the Christmas tree): a column of category
// buttons on the right, three to a page, that unfolds once at the start; tapping a category slides
// the column away and slides in that category's five variants, three to a page, with a close
// button that brings the categories back. The arrow that leads to the other page is bright (255)
// and answers; the other is dim (150) and does not; the page shown is read from the down arrow.
// Tapping a variant other than the one chosen since the column opened hands the choice to the
// scene, squeezes the button and now and then plays praise.
//
// The scene gives its pictures and its count of categories, a node whose running action locks
// input (a category tap holds every touch off for 1 s through a delay on it) and what a choice
// does; it hands each touch that lands to touch(). Positions are design units scaled by the
// window's factors. Engine thread only.
#include <array>
#include <cstdint>
#include <functional>

#include "eng/base/Types.h"

namespace eng {
class Layer;
class Node;
class Sprite;
}  // namespace eng
class setting_panel;

class SidePanelChooser {
public:
    static constexpr int kMaxCategories = 6;
    static constexpr int kItems = 5;

    struct Numbers {
        int categories = kMaxCategories;
        const char* categoryIcon = "";    ///< %d: the category, from 1
        const char* itemIcon = "";        ///< %d_%d: the category and the variant, from 1
        uint8_t itemButtonOpacity = 255;  ///< the button picture behind each variant's icon
    };
    /// A variant tapped: the category and the variant, from 1.
    using Choice = std::function<void(int category, int item)>;

    /// Builds both panel layers on parent at z 10 (the item panel one window width right of its
    /// home); everything starts hidden, at scale 0, until StartingEffect.
    void build(eng::Node* parent, eng::Node* lock, const Numbers& numbers, Choice choice,
               std::function<void()> praise);

    /// A touch that lands, in the parent's space; true when something answered it.
    bool touch(eng::Vec2 p);

    /// The opening: the category panel unfolds from the right edge, then the arrows and the first
    /// page of categories come in.
    void StartingEffect();
    /// Shows the category page the arrows select.
    void NextPrevAction();
    /// Shows the variant page the arrows select.
    void NextPrevItemAction();
    /// Swaps the categories for the current category's variants (page 1).
    void MainItemSelectAction();
    /// Every variant button of every category hidden (scale 0, its actions stopped).
    void resetAllItem();
    /// Swaps the variants back for the categories; the category page stays as it was.
    void CloseButtonAction();

    /// Once every category has had a choice, and only the first time: the panel's end-of-level
    /// menu, the falling stars and "ending particle.mp3".
    void CompleteLevel(setting_panel* panel);

    [[nodiscard]] int currentCategory() const { return m_category; }
    [[nodiscard]] int currentItem() const { return m_item; }
    [[nodiscard]] bool chosen(int category) const;
    [[nodiscard]] bool allChosen() const;
    [[nodiscard]] bool itemColumnOpen() const;
    [[nodiscard]] eng::Layer* categoryPanel() const { return m_categoryPanel; }
    [[nodiscard]] eng::Layer* itemPanel() const { return m_itemPanel; }

private:
    struct Column {
        eng::Sprite* up = nullptr;
        eng::Sprite* down = nullptr;
    };

    eng::Layer* makePanel(eng::Node* parent, Column& arrows, float panelScaleX, eng::Sprite** picture);
    void buildCategories();
    void buildItems();
    bool arrowTouch(Column& column, eng::Vec2 p, bool categories);
    bool categoryTouch(eng::Vec2 p);
    bool itemTouch(eng::Vec2 p);
    void squeeze(eng::Sprite* button, std::function<void()> then = {});
    void grow(eng::Sprite* button, float delay, float time);
    [[nodiscard]] eng::Sprite* itemButton(int category, int item) const;
    [[nodiscard]] static bool onFirstPage(const Column& column);

    Numbers m_numbers;
    Choice m_choice;
    std::function<void()> m_praise;
    eng::Node* m_parent = nullptr;
    eng::Node* m_lock = nullptr;
    eng::Layer* m_categoryPanel = nullptr;
    eng::Layer* m_itemPanel = nullptr;
    eng::Vec2 m_categoryHome, m_itemHome;
    eng::Sprite* m_categoryPicture = nullptr;
    Column m_categoryArrows, m_itemArrows;
    eng::Sprite* m_close = nullptr;
    std::array<eng::Sprite*, kMaxCategories> m_categoryButtons{};
    std::array<std::array<eng::Sprite*, kItems>, kMaxCategories> m_itemButtons{};
    std::array<bool, kMaxCategories> m_chosen{};
    int m_category = 1;
    int m_item = 0;
    bool m_done = false;
};
