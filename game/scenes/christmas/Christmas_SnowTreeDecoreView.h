#pragma once
// The Christmas house's level 5: the child dresses a Christmas tree. The Christmas menu opens it
// through a 1 s cross-fade. The snowman's side panel offers five decoration categories of five
// variants each; a chosen variant shows on the tree with a sparkle and a coin burst, while a
// glitter runs over the tree all along. A variant in every category ends the level; later changes
// still pay. The exit popup leads to the Christmas menu.
#include <array>

#include "services/mechanics/DressingScene.h"

namespace eng {
class ParticleSystem;
}

/// The scene's panel while it exists.
extern setting_panel* stn_Christ_TreeDecore;

class Christmas_SnowTreeDecoreView : public DressingScene {
public:
    static constexpr int kCategories = 5;

    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "Christmas_SnowTreeDecoreView"; }

    void changeTextureItem() override;

private:
    Christmas_SnowTreeDecoreView();

    void buildFigure() override;
    void buildSparkles() override;

    std::array<eng::Sprite*, kCategories> m_decorations{};
    eng::ParticleSystem* m_sparkle = nullptr;
};
