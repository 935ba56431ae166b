// Widgets draw through the renderer in balanced pairs: a scroll view clips to its view, a bar
// timer to its filled span, a radial timer through a stencil; a clear colour layer draws nothing.
#include <string>
#include <vector>

#include "WidgetStage.h"
#include "eng/render/DrawNode.h"
#include "eng/render/LayerColor.h"
#include "eng/render/Renderer.h"
#include "eng/ui/Button.h"
#include "eng/ui/ProgressTimer.h"
#include "eng/ui/ScrollView.h"

using namespace eng;

namespace {

/// Notes each call as a word ("fill", "clip", "unclip", ...) and the clip rectangles in world space.
class RecordingRenderer : public Renderer {
public:
    // Calls are kept in the order they arrive, so comparing the whole list also checks nesting: a
    // "clip" must be closed by its "unclip" after the content.
    std::vector<std::string> calls;
    std::vector<Rect> clips;

    void beginFrame(Size, Color4B) override {}
    void endFrame() override {}
    [[nodiscard]] Size getTargetSize() const override { return {1024, 768}; }
    [[nodiscard]] Ptr<Texture> createTargetTexture(int, int, const std::string&) override { return nullptr; }
    void pushTarget(Texture&) override {}
    void popTarget() override {}
    void clear(Color4B) override {}
    [[nodiscard]] bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void drawTexture(const TextureQuad&, const Affine&) override { calls.emplace_back("texture"); }
    void drawSolidRect(const Rect&, Color4B, const Affine&, BlendFunc) override {
        calls.emplace_back("fill");
    }
    void drawTriangles(const std::vector<Vec2>&, Color4B, const Affine&, BlendFunc) override {
        calls.emplace_back("triangles");
    }
    void pushClipRect(const Rect& rect, const Affine& world) override {
        calls.emplace_back("clip");
        // The rectangle arrives in the node's own space; applying the world transform lets tests
        // compare it with stage positions.
        clips.push_back(world.applyRect(rect));
    }
    void popClip() override { calls.emplace_back("unclip"); }
    void beginStencil(float, bool) override { calls.emplace_back("stencil"); }
    void beginStencilContent() override { calls.emplace_back("content"); }
    void endStencil() override { calls.emplace_back("unstencil"); }
};

class WidgetDrawingTest : public gptest::WidgetStage {
protected:
    // Draws one frame with the node in the scene and returns the calls. The node is taken out
    // again so that the next frame shows only its own widget, and the recorder is copied to last
    // because the clip rectangles are checked after this returns.
    std::vector<std::string> drawn(const Ptr<Node>& node) {
        RecordingRenderer r;
        scene()->addChild(node);
        h.director()->drawScene(r);
        node->removeFromParent();
        last = r;
        return r.calls;
    }
    RecordingRenderer last;
};

TEST_F(WidgetDrawingTest, EachWidgetDrawsInBalancedSteps) {
    Ptr<ScrollView> list = ScrollView::create();
    list->setPosition(100, 100);
    list->setContentSize({200, 300});
    // The content is 900 high in a view of 300, so there is something to scroll. The bar is hidden
    // at first to leave the button as the only fill.
    list->setInnerContainerSize({200, 900});
    list->setScrollBarOpacity(0);
    list->addChild(Button::create("button.png"));
    // Pictures sized by the test resolver draw as plain quads ("fill").
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"clip", "fill", "unclip"}));
    EXPECT_EQ(last.clips.front(), Rect(100, 100, 200, 300));
    list->setScrollBarOpacity(100);
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"clip", "fill", "fill", "unclip"})) << "with its bar";

    Ptr<ProgressTimer> bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setType(ProgressTimer::Type::BAR);
    // Midpoint x = 0 makes the bar grow from its left edge, and the change rate {1, 0} lets only
    // its width follow the percentage.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(500, 400);
    EXPECT_TRUE(drawn(bar).empty()) << "nothing at 0 %";
    bar->setPercentage(25);
    EXPECT_EQ(drawn(bar), (std::vector<std::string>{"clip", "fill", "unclip"}));
    // The 200 x 100 picture is centred on (500, 400), so its corner is (400, 350); a quarter of
    // the width is 50 and the height stays whole.
    EXPECT_EQ(last.clips.front(), Rect(400, 350, 50, 100));
    bar->setType(ProgressTimer::Type::RADIAL);
    // The triangles shape the stencil, then the picture is drawn as the content that shows through
    // it.
    EXPECT_EQ(drawn(bar), (std::vector<std::string>{"stencil", "triangles", "content", "fill", "unstencil"}));

    // Alpha 0 skips the draw call altogether, while the half-clear layer below needs one fill.
    EXPECT_TRUE(drawn(LayerColor::create({255, 0, 0, 0})).empty()) << "a clear layer";
    EXPECT_EQ(drawn(LayerColor::create({255, 0, 0, 128})), (std::vector<std::string>{"fill"}));

    Ptr<DrawNode> shapes = DrawNode::create();
    shapes->drawSolidRect({0, 0}, {10, 10}, {1, 1, 1, 1});
    EXPECT_FALSE(drawn(shapes).empty());
    shapes->clear();
    EXPECT_TRUE(drawn(shapes).empty());
}

}  // namespace
