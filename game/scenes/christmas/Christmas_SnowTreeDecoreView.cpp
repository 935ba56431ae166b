/*
 * Places the tree pictures and one hidden sprite per decoration category, then shows each choice
 * by swapping the texture of that category's sprite and replaying a single shared sparkle over it.
 * The chooser counts categories and variants from 1: picture names take the numbers as they are,
 * array slots are the category minus 1. The sprites and the sparkle must exist before
 * changeTextureItem runs, as it uses them without a null test.
 */
#include "scenes/christmas/Christmas_SnowTreeDecoreView.h"

#include <string>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* stn_Christ_TreeDecore = nullptr;

namespace {

using eng::Vec2;

constexpr Vec2 kTree{513, 398};
// The tree and its two stars, back to front, over the snowman's background.
constexpr std::array<const char*, 3> kTreePictures = {"Christmas_TDV_Tree.png", "Christmas_TDV_TreeSta1.png",
                                                      "Christmas_TDV_TreeStar2.png"};
static_assert(kTreePictures.size() == 3);
constexpr const char* kDecoration = "Christmas_TDV_SetItem%d_%d.png";  // the category, the variant
// Design coordinates, scaled when the sprites are built. Slot i belongs to category i + 1.
constexpr std::array<Vec2, Christmas_SnowTreeDecoreView::kCategories> kDecorations = {{
    {489, 702},
    {507, 394},
    {519, 409},
    {507, 399},
    {136, 230},
}};
static_assert(kDecorations.size() == 5);

constexpr int kSparkleZ = 15;
constexpr float kCoinsAfter = 0.1f;

constexpr SidePanelChooser::Numbers kPanel = {.categories = Christmas_SnowTreeDecoreView::kCategories,
                                              .categoryIcon = "Christmas_TDV_MItem%d.png",
                                              .itemIcon = "Christmas_TDV_Item%d_%d.png",
                                              .itemButtonOpacity = 0};

std::string decoration(int category, int variant) {
    return numberedName(kDecoration, category, variant);
}

}  // namespace

eng::Ptr<eng::Scene> Christmas_SnowTreeDecoreView::createScene() {
    return sceneWith(new Christmas_SnowTreeDecoreView());
}

Christmas_SnowTreeDecoreView::Christmas_SnowTreeDecoreView() : DressingScene(kPanel, stn_Christ_TreeDecore) {}

void Christmas_SnowTreeDecoreView::buildFigure() {
    const ViewScales s = ViewScales::current();
    // The tree, its stars and the decorations share drawing order 0, so the order of creation
    // decides what covers what.
    for (const char* picture : kTreePictures) createSprite(this, picture, s.scaled(kTree), s.sx, s.sy, 0);
    for (size_t i = 0; i < kDecorations.size(); ++i) {
        // Variant 1 is only a placeholder picture: the first choice sets its own texture. Slot 0
        // loads Christmas_TDV_SetItem1_1.png.
        eng::Sprite* d = createSprite(this, decoration(static_cast<int>(i + 1), 1), s.scaled(kDecorations[i]),
                                      s.sx, s.sy, 0);
        d->setVisible(false);
        m_decorations[i] = d;
    }
    // The glitter runs over the tree from the start and never stops.
    createRunningParticles(this, "ShineRandom.plist", s.scaled(kTree), s.sx, s.sy, kSparkleZ);
}

void Christmas_SnowTreeDecoreView::buildSparkles() {
    const ViewScales s = ViewScales::current();
    m_sparkle =
        createStoppedParticles(this, "ParticleChristmas.plist", kParkedPosition, s.sx, s.sy, kSparkleZ);
}

void Christmas_SnowTreeDecoreView::changeTextureItem() {
    // Must lie in 1 to 5, since k - 1 indexes the array. Category 3 with variant 2 shows slot 2
    // with Christmas_TDV_SetItem3_2.png; another variant of category 3 replaces that texture, so a
    // category never shows two decorations.
    const int k = chooser().currentCategory();
    eng::Sprite* d = m_decorations[static_cast<size_t>(k - 1)];
    d->setVisible(true);
    d->setTexture(decoration(k, chooser().currentItem()));
    m_sparkle->setPosition(d->getPosition());
    // Restarts the effect from its beginning, even if the sparkle of the previous choice is still
    // running.
    m_sparkle->resetSystem();
    panel()->Particle1(d->getPosition(), kCoinsAfter, false, how_many_coin);
}
