#pragma once
// The Christmas card maker and its colouring as their tests see them: the category and item panels,
// the strip's slots and page arrows, the card's parts and outline, the stickers and their buttons,
// and a level played as a child would, from the Christmas menu or on its own.
#include <filesystem>
#include <string>
#include <vector>

#include "eng/base/FileUtils.h"
#include "eng/render/RenderTexture.h"
#include "game/scenes/christmas/ChristmasPlay.h"
#include "scenes/christmas/Christmas_CardView.h"
#include "scenes/christmas/Christmas_Card_Color_Draw.h"

namespace gptest {

class CardTest : public ChristmasTest {
protected:
    static constexpr Vec2 kPartPlaces[5] = {{416, 491}, {564, 405}, {562, 406}, {557, 414}, {586, 493}};

    void open() {
        harness->run(Christmas_CardView::createScene());
        harness->step();
    }
    bool openFromTheMenu(Where where = Where::current()) {
        openTheChristmasMenu();
        return enterLevel(6, "Christmas_CardView", where);
    }

    // --- what is on screen ----------------------------------------------------------------------
    [[nodiscard]] eng::Node* categoryButton(int n) const {
        return picture("Christmas_CV_Panel_Tool_%d.png", n)->getParent();
    }
    [[nodiscard]] eng::Node* categoryPanel() const { return categoryButton(1)->getParent(); }
    [[nodiscard]] eng::Node* layer() const { return categoryPanel()->getParent(); }
    [[nodiscard]] eng::Sprite* closeButton() const { return picture("Christmas_CV_Down_btn.png"); }
    [[nodiscard]] eng::Node* itemPanel() const { return closeButton()->getParent(); }
    [[nodiscard]] eng::Sprite* next() const {
        return harness->findAllByPicture("Christmas_SDV_BtnDwon.png").at(0);
    }
    [[nodiscard]] eng::Sprite* previous() const {
        return harness->findAllByPicture("Christmas_SDV_BtnDwon.png").at(1);
    }
    /// Strip slot k (1 to 12): the item panel's children after its picture.
    [[nodiscard]] eng::Sprite* slot(int k) const {
        return dynamic_cast<eng::Sprite*>(itemPanel()->getChildren().at(static_cast<size_t>(k)).get());
    }
    [[nodiscard]] eng::Sprite* background() const { return picture("Christmas_CV_bg.png"); }
    [[nodiscard]] eng::Sprite* onLayerAt(Vec2 place, bool tapArea) const {
        for (const auto& child : layer()->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(child.get());
            if (s && s->getPosition() == place && (s->getLocalZOrder() == 0) == tapArea) return s;
        }
        return nullptr;
    }
    /// Card part k (1 to 5; 5 is the outline).
    [[nodiscard]] eng::Sprite* part(int k) const { return onLayerAt(kPartPlaces[k - 1], false); }
    [[nodiscard]] eng::Sprite* outlineArea() const { return onLayerAt(kPartPlaces[4], true); }
    [[nodiscard]] std::vector<eng::Node*> stickers() const {
        std::vector<eng::Node*> found;
        for (const auto& child : layer()->getChildren())
            if (child->getTag() >= 1) found.push_back(child.get());
        return found;
    }
    [[nodiscard]] eng::Sprite* plus() const { return picture("Christmas_CV_Plus.png"); }
    [[nodiscard]] eng::Sprite* minus() const { return picture("Christmas_CV_Minus.png"); }
    [[nodiscard]] eng::Sprite* bin() const { return picture("Christmas_CV_Delete.png"); }
    [[nodiscard]] bool panelsStill() const {
        return categoryPanel()->getNumberOfRunningActions() == 0 &&
               itemPanel()->getNumberOfRunningActions() == 0;
    }
    [[nodiscard]] bool stripOpen() const { return itemPanel()->getPosition() == Vec2(0, 0) && panelsStill(); }
    [[nodiscard]] bool categoriesOpen() const {
        return categoryPanel()->getPosition() == Vec2(0, 0) && panelsStill();
    }
    [[nodiscard]] static std::string savedCard() {
        return eng::FileUtils::getInstance()->getWritablePath() + "ScreenShot2.png";
    }

    // --- a child's play --------------------------------------------------------------------------
    bool openCategory(int n, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return categoriesOpen() && background()->getNumberOfRunningActions() == 0 &&
                           harness->reach(categoryButton(n));
                },
                4, where))
            return false;
        if (!tapNode(categoryButton(n), {}, where)) return false;
        return advanceUntil([&] { return stripOpen(); }, 2, where);
    }
    /// Item k of the open strip, turning its page first when needed.
    bool pick(int k, int count = 10, Where where = Where::current()) {
        const bool onSecond = k > count / 2;
        eng::Sprite* arrow = onSecond ? next() : previous();
        if (arrow->getOpacity() == 255) {
            if (!advanceUntil([&] { return arrow->getNumberOfRunningActions() == 0; }, 1, where))
                return false;
            if (!tapNode(arrow, {}, where)) return false;
        }
        eng::Sprite* s = slot(k);
        if (!advanceUntil([&] { return s->getNumberOfRunningActions() == 0 && harness->reach(s); }, 1, where))
            return false;
        return tapNode(s, {}, where);
    }
    bool closeStrip(Where where = Where::current()) {
        if (!advanceUntil([&] { return closeButton()->getNumberOfRunningActions() == 0; }, 1, where))
            return false;
        if (!tapNode(closeButton(), {}, where)) return false;
        return advanceUntil([&] { return categoriesOpen(); }, 2, where);
    }
    /// Item k in category n, from the category panel back to it.
    bool choose(int n, int k, Where where = Where::current()) {
        return openCategory(n, where) && pick(k, n == 6 ? 12 : 10, where) && closeStrip(where);
    }
    /// A point of the outline's tap area that no sticker covers.
    [[nodiscard]] Vec2 freeSpotOnTheOutline() const {
        const eng::Rect box = outlineArea()->getBoundingBox();
        for (float y = box.getMinY() + 5; y < box.getMaxY(); y += 10)
            for (float x = box.getMinX() + 5; x < box.getMaxX(); x += 10) {
                bool covered = false;
                for (eng::Node* s : stickers())
                    covered = covered || s->getBoundingBox().containsPoint({x, y});
                if (!covered) return {x, y};
            }
        return box.origin;
    }
    /// The outline tapped once the card is idle: the colouring scene shows 0.5 s later.
    bool tapTheOutline(Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return background()->getNumberOfRunningActions() == 0 &&
                           part(5)->getNumberOfRunningActions() == 0 && panelsStill();
                },
                3, where))
            return false;
        if (!tapNode(outlineArea(),
                     {.at = outlineArea()->convertToNodeSpace(
                          layer()->convertToWorldSpace(freeSpotOnTheOutline()))},
                     where))
            return false;
        return advanceUntil([&] { return shownScene() == "Christmas_Card_Color_Draw"; }, 1, where);
    }
    /// One stroke across the middle of the colouring canvas.
    void paintAStroke() { harness->drag({300, 300}, {600, 400}, 20); }
    /// The colouring's close button: back on the card maker.
    bool closeTheColouring(Where where = Where::current()) {
        if (!tapNode(picture("Christmas_SDV_Close.png"), {}, where)) return false;
        return advanceUntil([&] { return shownScene() == "Christmas_CardView"; }, 1, where);
    }
};

}  // namespace gptest
