/*
 * Builds labels from TrueType fonts and from character map pictures, checks their measured size,
 * lines and quads, and draws them to see where the ink lands. Drawing goes through one path: at()
 * pins a label's bottom-left corner to a screen point, draw() clears the screen and renders the
 * node at once, and ink() reads the pixels back and boxes the lit ones. Measuring needs no
 * drawing, so some tests never reach the screen. Labels with the same font and size share an
 * atlas, whose page texture must keep up as later labels add glyphs.
 */
#include <gtest/gtest.h>

#include "../renderer/GLTestSupport.h"
#include "TextTestSupport.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/Label.h"
#include "engine/renderer/Image.h"

using namespace engine;
using enginetest::colorNear;
using texttest::kCJKFont;

namespace {

// Screen pixels bottom row first, and the box of the lit ones.
struct Ink {
    int count = 0;
    // An inverted box, so the first lit pixel sets all four sides. With count 0 the bounds mean
    // nothing, which is why tests assert the count before using them.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    // The lit pixel with the largest r + g + b, the first one on a tie. For solid glyphs it is a
    // fully covered pixel, free of softened edges.
    Color4B brightest = Color4B(0, 0, 0, 0);
};

class LabelTest : public enginetest::GLTest {
protected:
    void SetUp() override { SetUpView(kW, kH); }
    void TearDown() override {
        // Empties the cache before the base class tears down, while everything SetUpView made for
        // the atlases' textures is still in place.
        FontAtlasCache::purge();
        GLTest::TearDown();
    }

    // Returns the whole screen, with pixel (x, y) at index y * kW + x and y counted from the
    // bottom, the same way up as node coordinates.
    std::vector<Color4B> readScreen() {
        glBindFramebuffer(GL_FRAMEBUFFER, view->getDefaultFramebuffer());
        std::vector<Color4B> px(size_t(kW) * kH);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        // The framebuffer was bound behind the renderer's back, so its remembered GL state may be
        // stale. It has to forget that state before it draws again.
        renderer->invalidateStateCache();
        return px;
    }
    // Lit pixels (any channel above the threshold) inside a region, all of the screen by default.
    Ink ink(const Rect& region = Rect(0, 0, kW, kH), int threshold = 40) {
        auto px = readScreen();
        Ink k;
        // The far edges are excluded: a region from y = 30 with height 2 covers rows 30 and 31.
        // The region is not clipped, so it must lie within the screen.
        for (int y = int(region.getMinY()); y < int(region.getMaxY()); ++y)
            for (int x = int(region.getMinX()); x < int(region.getMaxX()); ++x) {
                const Color4B& c = px[size_t(y) * kW + size_t(x)];
                // The threshold itself counts as dark: with 40, a pixel needs a channel of at
                // least 41 to be lit.
                if (std::max({c.r, c.g, c.b}) <= threshold) continue;
                ++k.count;
                k.minX = std::min(k.minX, x), k.maxX = std::max(k.maxX, x);
                k.minY = std::min(k.minY, y), k.maxY = std::max(k.maxY, y);
                if (c.r + c.g + c.b > k.brightest.r + k.brightest.g + k.brightest.b) k.brightest = c;
            }
        return k;
    }
    // Renders the node on its own, without a scene. The identity matrix makes the node's position
    // its screen position, and the result is ready to read on return.
    void draw(Node* node) {
        clearScreen();
        node->visit(renderer.get(), Mat4::IDENTITY, FLAGS_TRANSFORM_DIRTY);
        renderer->render();
    }
    static Label* at(Label* label, float x, float y) {
        // With the anchor at the corner, the content box runs from (x, y) to (x + width, y +
        // height), so box sizes compare directly with ink bounds.
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(x, y);
        return label;
    }

    static constexpr int kW = 320, kH = 160;
};

}  // namespace

TEST_F(LabelTest, TTFLabelDrawsLatinAndCJKGlyphsInsideItsBox) {
    // "Hi 乐队"
    RefPtr<Label> label = at(Label::createWithTTF("Hi \xE4\xB9\x90\xE9\x98\x9F", kCJKFont, 40), 20, 30);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getLabelType(), Label::LabelType::TTF);
    EXPECT_EQ(label->getQuadCount(), 4u);  // the space makes none
    const Size box = label->getContentSize();
    EXPECT_GT(box.width, 100);
    EXPECT_EQ(box.height, float(label->getFontAtlas()->getFont()->getLineHeight()));
    draw(label);

    Ink all = ink();
    ASSERT_GT(all.count, 300);
    EXPECT_GE(all.minX, 20);
    EXPECT_GE(all.minY, 30);
    EXPECT_LE(all.maxX, 20 + int(box.width));
    EXPECT_LE(all.maxY, 30 + int(box.height));
    EXPECT_TRUE(colorNear(all.brightest, Color4B(255, 255, 255, 255), 2));
    // Both ideographs (the right part of the box, after "Hi ") have ink.
    const float cjk = 20 + box.width - 80;
    EXPECT_GT(ink(Rect(cjk, 30, 40, box.height)).count, 100);
    EXPECT_GT(ink(Rect(cjk + 40, 30, 40, box.height)).count, 100);
}

TEST_F(LabelTest, GlyphsAreUprightAndSitOnTheBaseline) {
    // "T": a full-width bar at the top, a narrow stem below.
    RefPtr<Label> label = at(Label::createWithTTF("T", kCJKFont, 64), 10, 10);
    ASSERT_TRUE(label);
    draw(label);
    Ink all = ink();
    ASSERT_GT(all.count, 100);
    const int width = all.maxX - all.minX + 1;
    // Takes the two rows just below the topmost lit one, which may be only partly covered. Each
    // bar row holds nearly width lit pixels, so two exceed width, while two stem rows stay below
    // it. An upside-down glyph would fail both checks.
    EXPECT_GT(ink(Rect(0, float(all.maxY - 2), kW, 2)).count, width);        // two rows of bar
    EXPECT_LT(ink(Rect(0, float(all.minY), kW, 2)).count, width);            // two rows of stem
    // The ascender is measured down from the top of the box, so a box 90 high with an ascender of
    // 70 puts the baseline 20 above the box's bottom edge, at y = 30 here.
    const int baseline = 10 + int(label->getContentSize().height) - label->getFontAtlas()->getFont()->getAscender();
    EXPECT_NEAR(all.minY, baseline, 1);
}

// The result is the product of text colour, node colour and opacity. In the last case, white text
// at alpha 128 under a green node gives 255 * 128 / 255 = 128 in green and 0 elsewhere.
TEST_F(LabelTest, TextColourNodeColourAndOpacityMultiply) {
    struct Case {
        Color4B text;
        Color3B node;
        uint8_t opacity;
        Color4B expected;  // a fully covered pixel over black
    } cases[] = {
        {Color4B::WHITE, Color3B::WHITE, 255, Color4B(255, 255, 255, 255)},
        {Color4B(99, 255, 213, 255), Color3B::WHITE, 255, Color4B(99, 255, 213, 255)},
        {Color4B(255, 0, 0, 255), Color3B::WHITE, 128, Color4B(128, 0, 0, 255)},
        {Color4B(255, 255, 255, 128), Color3B(0, 255, 0), 255, Color4B(0, 128, 0, 255)},
    };
    // A solid block has fully covered pixels, so the brightest one shows the colour itself and not
    // a softened edge. One label serves all the cases, so each setter must also take effect after
    // the label has been drawn.
    RefPtr<Label> label = at(Label::createWithTTF("\xE2\x96\x88", kCJKFont, 48), 10, 10);  // a full block
    ASSERT_TRUE(label);
    for (const Case& c : cases) {
        label->setTextColor(c.text);
        label->setColor(c.node);
        label->setOpacity(c.opacity);
        draw(label);
        EXPECT_TRUE(colorNear(ink(Rect(0, 0, kW, kH), 10).brightest, c.expected, 2))
            << int(c.text.r) << "," << int(c.text.g) << "," << int(c.text.b) << "," << int(c.text.a);
    }
    // The label keeps the text colour as it was set. The node's green tint affects drawing only.
    EXPECT_EQ(label->getTextColor(), Color4B(255, 255, 255, 128));
}

TEST_F(LabelTest, AlignmentPlacesTheTextInsideTheDimensions) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool right, top;  // which half of the box gets the ink
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, false, true},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, true, false},
        {TextHAlignment::RIGHT, TextVAlignment::TOP, true, true},
    };
    for (const Case& c : cases) {
        RefPtr<Label> label = at(Label::createWithTTF("ab", kCJKFont, 24, Size(300, 140), c.h, c.v), 10, 10);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getContentSize(), Size(300, 140));
        draw(label);
        Ink k = ink();
        ASSERT_GT(k.count, 20);
        // The box runs from (10, 10) to (310, 150), so its middle is (160, 80). The text is much
        // narrower than half the box.
        const float midX = 10 + 150, midY = 10 + 70;
        // Both ends are tested, since ink lying across the middle would satisfy neither minX >
        // midX nor maxX < midX. With y growing upwards, TOP means the half above midY.
        EXPECT_EQ(k.minX > midX, c.right) << int(c.h) << int(c.v);
        EXPECT_EQ(k.maxX < midX, !c.right) << int(c.h) << int(c.v);
        EXPECT_EQ(k.minY > midY, c.top) << int(c.h) << int(c.v);
        EXPECT_EQ(k.maxY < midY, !c.top) << int(c.h) << int(c.v);
    }
}

TEST_F(LabelTest, WidthIsMeasuredAtOnceAndFollowsTheString) {
    RefPtr<Label> label = Label::createWithTTF("", kCJKFont, 23);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize().width, 0.f);  // an empty edit box puts its cursor at the start
    FontFreeType* font = label->getFontAtlas()->getFont();
    label->setString("Rock");
    // Four advances and the kerning of the three neighbouring pairs. The size is read straight
    // after setString, with no frame in between.
    const float rock = float(font->getAdvance('R') + font->getAdvance('o') + font->getAdvance('c') +
                             font->getAdvance('k') + font->getKerning('R', 'o') + font->getKerning('o', 'c') +
                             font->getKerning('c', 'k'));
    EXPECT_EQ(label->getContentSize().width, rock);
    label->setString("Rock ");
    EXPECT_EQ(label->getContentSize().width, rock + float(font->getAdvance(' ')));  // a typed space moves on
    EXPECT_EQ(label->getStringLength(), 5);
    EXPECT_EQ(label->getString(), "Rock ");

    // The long notice wraps inside 620 x 60 and keeps that box.
    RefPtr<Label> notice = Label::createWithTTF(
        "\xE6\x8A\xB5\xE5\x88\xB6\xE4\xB8\x8D\xE8\x89\xAF\xE6\xB8\xB8\xE6\x88\x8F,\xE6\x8B\x92\xE7\xBB\x9D\xE7\x9B\x97"
        "\xE7\x89\x88\xE6\xB8\xB8\xE6\x88\x8F\xE3\x80\x82\xE6\xB3\xA8\xE6\x84\x8F\xE8\x87\xAA\xE6\x88\x91\xE4\xBF\x9D"
        "\xE6\x8A\xA4,\xE8\xB0\xA8\xE9\x98\xB2\xE5\x8F\x97\xE9\xAA\x97\xE4\xB8\x8A\xE5\xBD\x93\xE3\x80\x82\xE9\x80\x82"
        "\xE5\xBA\xA6\xE6\xB8\xB8\xE6\x88\x8F\xE7\x9B\x8A\xE8\x84\x91,\xE6\xB2\x89\xE8\xBF\xB7\xE6\xB8\xB8\xE6\x88\x8F"
        "\xE4\xBC\xA4\xE8\xBA\xAB\xE3\x80\x82",
        kCJKFont, 23, Size(620, 60), TextHAlignment::LEFT, TextVAlignment::TOP);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->getContentSize(), Size(620, 60));
    EXPECT_EQ(notice->getStringNumLines(), 2);
    // Zero dimensions lift the limit: the text goes back to one line and the box grows to fit it,
    // past the former 620.
    notice->setDimensions(0, 0);
    EXPECT_EQ(notice->getStringNumLines(), 1);
    EXPECT_GT(notice->getContentSize().width, 620);
}

TEST_F(LabelTest, GlyphsAddedLaterReachTheSharedAtlasTexture) {
    RefPtr<Node> root = Node::create();
    RefPtr<Label> first = at(Label::createWithTTF("ab", kCJKFont, 30), 10, 60);
    root->addChild(first);
    // Has to happen before the second label exists. Otherwise all the glyphs would be in the first
    // upload, and the test could not show a later one.
    draw(root);  // the page texture is made with "ab" only
    ASSERT_GT(ink(Rect(0, 60, kW, 60)).count, 20);

    RefPtr<Label> second = at(Label::createWithTTF("\xE4\xB9\x90\xE9\x98\x9F", kCJKFont, 30), 10, 10);
    // Equal font and size give the same atlas, so the new glyphs join pages that already have a
    // texture.
    ASSERT_EQ(second->getFontAtlas(), first->getFontAtlas());
    root->addChild(second);
    draw(root);
    EXPECT_GT(ink(Rect(0, 0, kW, 55)).count, 100);
    // The first label draws from the same texture, so updating it must leave the earlier glyphs
    // intact.
    EXPECT_GT(ink(Rect(0, 60, kW, 60)).count, 20);
    EXPECT_EQ(renderer->getDrawCallCount() > 0, true);
}

TEST_F(LabelTest, CharMapLabelCutsCellsFromItsPicture) {
    // Cells of 8 x 10 in a 4 x 2 grid from '0': cell i has colour (30 i, 255 - 30 i, 100) in its
    // top half and nothing in its bottom half.
    Image* picture = Image::create();
    std::vector<uint8_t> raw(32 * 20 * 4, 0);
    picture->initWithRawData(raw.data(), raw.size(), 32, 20);
    // Cells run left to right, then down: cell 5 is in column 1 of row 1, starting at (8, 10),
    // with colour (150, 105, 100). The differing colours show which cell was cut, and the empty
    // lower halves show which way up.
    for (int i = 0; i < 8; ++i)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 8; ++x)
                picture->setPixel((i % 4) * 8 + x, (i / 4) * 10 + y, Color4B(uint8_t(30 * i), uint8_t(255 - 30 * i), 100, 255));
    ASSERT_TRUE(picture->saveToFile(temp.file("digits.png"), false));

    RefPtr<Label> label = Label::createWithCharMap("digits.png", 8, 10, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getLabelType(), Label::LabelType::CHARMAP);
    // '5' - '0' is cell 5 and '1' - '0' is cell 1, while 'x' lies far beyond the 8 cells. It still
    // takes 8 units, so the width is 3 * 8 = 24, but it makes no quad.
    label->setString("51x");  // 'x' has no cell: a blank cell's width
    EXPECT_EQ(label->getContentSize(), Size(24, 10));
    EXPECT_EQ(label->getQuadCount(), 2u);
    at(label, 20, 20);
    draw(label);
    // From x = 20 the cells start at 20, 28 and 36, and each spans y from 20 to 30. At y = 27 a
    // probe is in the coloured top half, at y = 22 in the empty bottom half.
    EXPECT_TRUE(colorNear(screenPixel(24, 27), Color4B(150, 105, 100, 255), 1));  // '5', top half
    EXPECT_TRUE(colorNear(screenPixel(24, 22), Color4B(0, 0, 0, 255), 1));       // '5', bottom half
    EXPECT_TRUE(colorNear(screenPixel(32, 27), Color4B(30, 225, 100, 255), 1));   // '1'
    EXPECT_TRUE(colorNear(screenPixel(40, 27), Color4B(0, 0, 0, 255), 1));       // 'x'

    EXPECT_EQ(Label::createWithCharMap("missing.png", 8, 10, '0'), nullptr);
    // A cell width of 0 cannot divide the picture into columns, so creation fails like it does for
    // a missing file.
    EXPECT_EQ(Label::createWithCharMap("digits.png", 0, 10, '0'), nullptr);
    EXPECT_EQ(Label::createWithTTF("a", "fonts/missing.ttf", 20), nullptr);
}
