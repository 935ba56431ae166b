#pragma once
// The Christmas house's level 4: the child dresses a snowman. The Christmas menu opens it through
// a 1 s cross-fade. The side panel on the right offers six categories (hat, eyes, nose, mouth,
// hands, scarf) of five variants each; a chosen variant shows on the snowman at once with a
// sparkle and a coin burst. A variant in every category ends the level (the panel's end-of-level
// menu, falling stars), just before the sixth part shows; the child may go on changing the
// snowman, and each change still pays. The exit popup (back key or home) leads to the Christmas
// menu.
#include <array>

#include "services/mechanics/DressingScene.h"

namespace eng {
class ParticleSystem;
}

/// The scene's panel while it exists.
extern setting_panel* stn_Christ_Snowman;

class Christmas_SnowManDecoreView : public DressingScene {
public:
    static constexpr int kCategories = 6;
    static constexpr int kHands = 5;

    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "Christmas_SnowManDecoreView"; }

    void changeTextureItem() override;

private:
    Christmas_SnowManDecoreView();

    void buildFigure() override;
    void buildSparkles() override;

    std::array<eng::Sprite*, kCategories> m_parts{};
    eng::ParticleSystem* m_sparkle = nullptr;
    std::array<eng::ParticleSystem*, 2> m_handSparkles{};
};
