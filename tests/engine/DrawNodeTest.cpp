// Shapes drawn into a DrawNode stay until cleared; a colour layer takes its colour's alpha as opacity.
#include "WidgetStage.h"
#include "eng/render/DrawNode.h"
#include "eng/render/LayerColor.h"

using namespace eng;
using Kind = DrawNode::Primitive::Kind;

namespace {

// Draws shapes into a node and reads back its list of primitives, which must keep the order of the
// calls and change only through drawing or clearing. The colour layer test reads colour, opacity
// and size straight after creation. Both start a Harness first, which also provides the screen
// size.
TEST(DrawNodeTest, KeepsShapesInOrderUntilCleared) {
    eng::testing::Harness h;
    Ptr<DrawNode> d = DrawNode::create();
    const Color4F red{1, 0, 0, 1};
    d->drawDot({5, 5}, 3, red);
    d->drawSegment({0, 0}, {10, 0}, 2, red);
    d->drawRect({0, 0}, {20, 10}, red);
    d->drawSolidCircle({0, 0}, 10, 0, 12, red);
    // The `true` adds a line to the outline, so this call leaves a polygon and a line, and five
    // calls give six primitives.
    d->drawCircle({0, 0}, 10, 0, 12, true, red);
    std::vector<Kind> kinds;
    for (const auto& p : d->getPrimitives()) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Dot, Kind::Segment, Kind::Polygon, Kind::Polygon, Kind::Polygon,
                                        Kind::Line}));
    const auto& rect = d->getPrimitives()[2];
    EXPECT_EQ(rect.points.size(), 4u);
    EXPECT_EQ(rect.fill.a, 0) << "an outline has no fill";
    // One point for each of the 12 segments; the first is not repeated to close the shape.
    EXPECT_EQ(d->getPrimitives()[3].points.size(), 12u);

    h.advance(1);
    EXPECT_EQ(d->getPrimitives().size(), 6u) << "nothing fades away by itself";
    d->clear();
    EXPECT_TRUE(d->getPrimitives().empty());
    d->drawLine({0, 0}, {1, 1}, red);
    EXPECT_EQ(d->getPrimitives().size(), 1u);
}

TEST(LayerColorTest, ColourAlphaIsTheOpacityAndTheDefaultSizeIsTheScreen) {
    eng::testing::Harness h;
    Ptr<LayerColor> full = LayerColor::create({255, 0, 0, 0});
    // An alpha of 0 hides the layer but must not lose its red.
    EXPECT_EQ(full->getColor(), Color3B::RED);
    EXPECT_EQ(full->getOpacity(), 0);
    EXPECT_EQ(full->getContentSize(), Size(1024, 768));
    Ptr<LayerColor> sized = LayerColor::create({0, 0, 0, 128}, 300, 200);
    EXPECT_EQ(sized->getContentSize(), Size(300, 200));
    EXPECT_EQ(sized->getOpacity(), 128);
}

}  // namespace
