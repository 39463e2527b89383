/*
 * Draws one long stroke twice, once through SmearNode::draw and once through the plain GL loop of
 * the benchmark, and compares the two images byte for byte. It does so for two brush sizes, with
 * and without anti-aliasing, on two canvases set up alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "SmearFixture.h"
#include "bench/SmearRawLoop.h"

using engine::Color4B;
using engine::Vec2;
using namespace smeartest;

namespace {

class SmearPlainGLTest : public SmearTest {};

// A soft round brush: every stamp blends, so the order and place of each one shows.
Color4B softBrush(int side, int x, int y) {
    // Half a pixel is added to measure from pixel centres. For a side of 16, pixel (7, 7) has d of
    // about 0.09 and alpha 232, pixel (0, 7) has about 0.94 and alpha 15, and the corner is beyond
    // 1 and gets 0.
    const float dx = (x + 0.5f) / side - 0.5f, dy = (y + 0.5f) / side - 0.5f;
    const float d = std::sqrt(dx * dx + dy * dy) * 2.f;
    return Color4B(255, 255, 255, static_cast<uint8_t>(d >= 1.f ? 0 : (1.f - d) * 255.f));
}

}  // namespace

// The benchmark holds strokes to plain GL drawing the same stamps; both must give the same bytes.
TEST_F(SmearPlainGLTest, AStrokeReadsBackByteForByteAsThePlainGLLoop) {
    const int side = 512;
    engine::RefPtr<engine::Texture2D> target =
        texture(side, side, [](int x, int y) { return Color4B(uint8_t(x), uint8_t(y), 160, uint8_t(128 + (x + y) % 128)); });
    for (int brushSide : {16, 64}) {
        for (bool antiAliased : {false, true}) {
            SCOPED_TRACE(testing::Message() << brushSide << (antiAliased ? " anti-aliased" : ""));
            engine::RefPtr<engine::Texture2D> brush =
                texture(brushSide, brushSide, [&](int x, int y) { return softBrush(brushSide, x, y); });
            engine::RefPtr<SmearNode> canvases[2];
            for (auto& c : canvases) {
                c = SmearNode::create(sprite(target), sprite(brush));
                ASSERT_NE(c, nullptr);
                c->setPosition(side / 2.f, side / 2.f);
                // Set before the type, which is what picks the blend factors.
                c->setAntiAliasingPaint(antiAliased);
                c->setPaintType(SmearNode::PAINT);
            }
            // The ends lie between pixels and the line is slanted, so a small difference in
            // placing a stamp changes bytes.
            const Vec2 from(20.5f, 30.25f), to(470.f, 400.f);
            canvases[0]->draw(from, to);
            smearraw::Stroke stroke = smearraw::prepare(canvases[1], from, to);
            // Guards against a stroke with hardly any stamps, which would make the comparison mean
            // little.
            EXPECT_GT(stroke.offsets.size(), 20u);
            smearraw::Buffers buffers;
            smearraw::draw(canvases[1], stroke, buffers);
            OwnedImage a(canvases[0]->newImage()), b(canvases[1]->newImage());
            ASSERT_TRUE(a && b);
            // The lengths must agree first, since memcmp reads that many bytes from both images.
            ASSERT_EQ(a->getDataLen(), b->getDataLen());
            EXPECT_EQ(std::memcmp(a->getData(), b->getData(), a->getDataLen()), 0);
            // Two empty images would be equal as well. Image rows run from the top, so canvas row
            // 215 is image row 296, and the stroke passes near it at x 240.
            EXPECT_NE(a->getPixel(240, 512 - 1 - 215).a, 0) << "the stroke is there";
        }
    }
}
