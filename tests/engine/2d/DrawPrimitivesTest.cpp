#include <gtest/gtest.h>

#include "../renderer/GLTestSupport.h"
#include "engine/2d/DrawPrimitives.h"

using namespace engine;

namespace {
// Draws one horizontal line through its own draw hook, like a debug outline.
class LineNode : public Node {
public:
    static LineNode* create() { return createObject<LineNode>(); }
    void draw(Renderer*, const Mat4&, uint32_t) override {
        DrawPrimitives::setDrawColor4F(1, 0, 0, 1);
        DrawPrimitives::setLineWidth(2);
        DrawPrimitives::drawLine({0, 0}, {40, 0});
    }
};
class DrawPrimitivesTest : public enginetest::SceneTest {};
}  // namespace

TEST_F(DrawPrimitivesTest, LineLandsWhereTheNodeIs) {
    if (!view) GTEST_SKIP() << "no GL";
    Scene* scene = runScene();
    LineNode* line = LineNode::create();
    line->setPosition(10, 20);
    scene->addChild(line);
    frame();
    EXPECT_EQ(pixel(30, 20), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(5, 20).r, 0);   // left of the node's origin
    EXPECT_EQ(pixel(30, 30).r, 0);  // off the line
    DrawPrimitives::drawLine({0, 0}, {1, 1});  // outside a frame: nothing queued that draws later
}
