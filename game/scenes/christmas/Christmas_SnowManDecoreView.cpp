/*
 * Supplies the snowman's own pictures, places and sparkles to the DressingScene it derives from.
 * buildFigure() stacks the body, the face and one hidden sprite per category, and buildSparkles()
 * prepares stopped particle systems. changeTextureItem() then reads the chooser's current category
 * and item, and shows that part with its new picture, a sparkle and coins. It uses the stored
 * pointers unchecked, so both build methods have to run first.
 */
#include "scenes/christmas/Christmas_SnowManDecoreView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* stn_Christ_Snowman = nullptr;

namespace {

using eng::Vec2;

constexpr Vec2 kSnowman{456, 310};

struct PartRow {
    const char* picture;  // %d: the variant, from 1
    Vec2 place;           // design units
};
// By category: hat, eyes, nose, mouth, hands, scarf.
constexpr std::array<PartRow, Christmas_SnowManDecoreView::kCategories> kParts = {{
    {"Christmas_SDV_Hate%d.png", {461, 523}},
    {"Christmas_SDV_Eye%d.png", {452, 448}},
    {"Christmas_SDV_Nose%d.png", {473, 417}},
    {"Christmas_SDV_Lips%d.png", {453, 378}},
    {"Christmas_SDV_Hand%d.png", {472, 380}},
    {"Christmas_SDV_Weijin%d.png", {455, 294}},
}};
static_assert(kParts.size() == 6);

// Back to front over the background: a positive number is a part's category, 0 the body, -1 the face.
constexpr int kBody = 0, kFace = -1;
// Everything here shares z order 0, so the order of creation decides what covers what: the hands
// go behind the body, the scarf over the body but under the face.
constexpr std::array<int, 8> kDrawingOrder = {5, kBody, 6, kFace, 2, 1, 3, 4};
static_assert(kDrawingOrder.size() == 8);

constexpr const char* kSparkle = "ParticleChristmas.plist";
constexpr std::array<Vec2, 2> kHandSparkles = {{{264, 413}, {663, 413}}};
constexpr int kSparkleZ = 15;

constexpr SidePanelChooser::Numbers kPanel = {.categories = Christmas_SnowManDecoreView::kCategories,
                                              .categoryIcon = "Christmas_SDV_MItem%d.png",
                                              .itemIcon = "Christmas_SDV_Item%d_%d.png"};

}  // namespace

eng::Ptr<eng::Scene> Christmas_SnowManDecoreView::createScene() {
    return sceneWith(new Christmas_SnowManDecoreView());
}

Christmas_SnowManDecoreView::Christmas_SnowManDecoreView() : DressingScene(kPanel, stn_Christ_Snowman) {}

void Christmas_SnowManDecoreView::buildFigure() {
    const ViewScales s = ViewScales::current();
    for (int entry : kDrawingOrder) {
        if (entry == kBody || entry == kFace) {
            createSprite(this, entry == kBody ? "Christmas_SDV_SnowMan.png" : "Christmas_SDV_SnowFace.png",
                         s.scaled(kSnowman), s.sx, s.sy, 0);
            continue;
        }
        // Categories count from 1 and the arrays from 0: entry 6, the scarf, reads kParts[5] and
        // is kept in m_parts[5].
        const PartRow& row = kParts[static_cast<size_t>(entry - 1)];
        // Variant 1 only gives the sprite a picture to start with; the part stays hidden until
        // changeTextureItem() shows it.
        eng::Sprite* part =
            createSprite(this, numberedName(row.picture, 1), s.scaled(row.place), s.sx, s.sy, 0);
        part->setVisible(false);
        m_parts[static_cast<size_t>(entry - 1)] = part;
    }
}

void Christmas_SnowManDecoreView::buildSparkles() {
    const ViewScales s = ViewScales::current();
    // One system serves every category but the hands and is moved to the chosen part; the other
    // two stay fixed, one at each hand.
    m_sparkle = createStoppedParticles(this, kSparkle, kParkedPosition, s.sx, s.sy, kSparkleZ);
    for (size_t i = 0; i < kHandSparkles.size(); ++i)
        m_handSparkles[i] =
            createStoppedParticles(this, kSparkle, s.scaled(kHandSparkles[i]), s.sx, s.sy, kSparkleZ);
}

void Christmas_SnowManDecoreView::changeTextureItem() {
    const int k = chooser().currentCategory();
    eng::Sprite* part = m_parts[static_cast<size_t>(k - 1)];
    part->setVisible(true);
    // Each category has a single sprite, so a new choice replaces the earlier one and keeps its
    // place. Category 3 with item 2 loads "Christmas_SDV_Nose2.png".
    part->setTexture(numberedName(kParts[static_cast<size_t>(k - 1)].picture, chooser().currentItem()));
    // Both hands are one picture centred at x 472, so a sparkle at its position would land on the
    // body instead of at the hands, x 264 and 663.
    if (k == kHands) {
        for (eng::ParticleSystem* sparkle : m_handSparkles) sparkle->resetSystem();
    } else {
        // The part's position was scaled when it was created, so it must not be scaled again here.
        m_sparkle->setPosition(part->getPosition());
        m_sparkle->resetSystem();
    }
    panel()->Particle1(part->getPosition(), 0, false, how_many_coin);
}
