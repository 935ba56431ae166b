#pragma once
// Playing the beach's dress-ups as a child does: the picker's thumbnails, the category and item
// buttons of the two panels, the Done button and the way home through the panel.
#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/ui/ScrollView.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/beach/Dress_Up_View.h"
#include "scenes/beach/Dress_Up_ViewBoy.h"
#include "scenes/beach/DressupSelection_Screen.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace dressup {
inline constexpr int kGirl = 1, kBoy = 2;
}  // namespace dressup
using namespace dressup;

class DressupTest : public ScenePlayTest {
protected:
    DressupTest() {
        // As start-up leaves them: the wide layout, the beach side's inset.
        isIphon5 = true;
        i5Width = 130;
        allowLog("Tag ");
        allowLog("Animation----");
        allowLog("Idle_Animation...");
        allowLog("Sad_Animation");
        allowLog("DressupBoy_Maintain[3]=");
    }

    static std::string key(int character, int category, int item) {
        return std::string(character == kGirl ? "Dressup_Girl_Item_" : "Dressup_Boy_Item_") +
               std::to_string(category) + "_" + std::to_string(item);
    }
    void setCoins(int coins) {
        Total_Coin = coins;
        harness->store().setIntegerForKey("Total_Coin_Value", coins);
    }

    /// The dress-up opened straight, as the picker opens it.
    void openDressup(int character) {
        wichDressup = character;
        WhichSubLevelCall = kAreaDressup;
        harness->run(character == kGirl ? Dress_Up_View::createScene() : Dress_Up_ViewBoy::createScene());
    }
    [[nodiscard]] eng::Sprite* thumbnail(int character) const {
        return picture("Dressup_SelectionThumb%d.png", character);
    }

    /// The category's frame button (the one that hears the taps).
    [[nodiscard]] eng::Node* categoryButton(int character, int category) const {
        eng::Sprite* shown = picture(
            character == kGirl ? "DV_Main_Panel_Thumb_%d.png" : "DVBoy_Main_Panel_Thumb_%d.png", category);
        return shown ? shown->getParent()->getParent() : nullptr;
    }
    /// The item's button in the item list, as the category pictures it.
    [[nodiscard]] eng::Node* itemButton(int character, int category, int item) const {
        char name[64];
        if (character == kBoy && category != 6)
            std::snprintf(name, sizeof name, "DVBoy_Side_Panel_Thumb_%d_%d.png", category, item);
        else
            std::snprintf(name, sizeof name, "DV_Side_Panel_Thumb_%d_%d.png",
                          character == kBoy ? 4 : category, item);
        eng::Sprite* shown = picture(name);
        return shown ? shown->getParent() : nullptr;
    }
    [[nodiscard]] eng::Sprite* priceTag(int character, int category, int item) const {
        eng::Node* button = itemButton(character, category, item);
        if (!button) return nullptr;
        for (const auto& child : button->getChildren())
            if (auto* tag = dynamic_cast<eng::Sprite*>(child.get());
                tag && tag->getFileName() == "GUI_Progressbar_Back.png")
                return tag;
        return nullptr;
    }
    [[nodiscard]] eng::SkeletonAnimation* figure() const {
        auto found = harness->findByClass("SkeletonAnimation");
        for (eng::Node* n : found)
            if (auto* f = dynamic_cast<eng::SkeletonAnimation*>(n))
                for (const auto& s : f->getSkeletonData()->getSlots())
                    if (s.name == "Dressup/TShirt/10") return f;
        return nullptr;
    }
    [[nodiscard]] float slot(const std::string& name) const { return figure()->getSlotAlpha(name); }
    [[nodiscard]] float slot(const char* family, int n) const {
        char name[64];
        std::snprintf(name, sizeof name, family, n);
        return slot(name);
    }
    [[nodiscard]] eng::Sprite* done() const { return picture("Castle_Done_btn.png"); }

    /// The category tapped once the category panel has come in and stopped; then its list open.
    bool openCategory(int character, int category, Where where = Where::current()) {
        eng::Node* button = categoryButton(character, category);
        if (!advanceUntil([&] { return button && harness->reach(button) && !isMoving(button); }, 12, where))
            return false;
        if (!tapNode(button, {}, where)) return false;
        return advanceUntil(
            [&] {
                eng::Node* first = itemButton(character, category, 1);
                return first && harness->reach(first) && !isMoving(first);
            },
            3, where);
    }
    /// The item tapped (brought into the list's view first), then the busy window let pass.
    bool tapItem(int character, int category, int item, Where where = Where::current()) {
        eng::Node* button = itemButton(character, category, item);
        if (!button || (!harness->reach(button) && !scrollTo(button))) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "item " << item << " out of view";
            return false;
        }
        if (!tapNode(button, {}, where)) return false;
        harness->advance(0.55);
        return true;
    }
    /// Item `firsts` of every category but `skip`, in order.
    bool wearFirstItems(int character, int categories, int skip, Where where = Where::current()) {
        for (int c = 1; c <= categories; ++c) {
            if (c == skip) continue;
            if (!openCategory(character, c, where) || !tapItem(character, c, 1, where)) return false;
        }
        return true;
    }
    bool tapDoneWhenShown(Where where = Where::current()) {
        if (!advanceUntil([&] { return harness->reach(done()).ok && done()->getScale() >= 1; }, 2, where))
            return false;
        return tapNode(done(), {}, where);
    }

private:
    [[nodiscard]] bool isMoving(const eng::Node* node) const {
        for (const eng::Node* n = node; n; n = n->getParent()) {
            if (auto* list = dynamic_cast<const eng::ScrollView*>(n); list && list->isAutoScrolling())
                return true;
            if (n->getClassName() == std::string("Sprite") && n->getNumberOfRunningActions() > 0) return true;
        }
        return false;
    }
};

}  // namespace gptest
