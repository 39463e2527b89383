/*
 * Checks sprites, draw nodes and colour layers mostly by drawing them and sampling single pixels,
 * and the rest by reading back sprite and frame-cache state. The fixture writes two tiny PNG files
 * and starts a scene; a drawing test adds nodes to that scene, calls frame() and reads pixels with
 * a bottom-left origin. Tests that loop over a table take their nodes out again after each case,
 * because the scene is shared and leftovers would show in the next picture. Texture rects, unlike
 * screen positions, count from the top-left of the picture.
 */
#include <gtest/gtest.h>

#include "../renderer/GLTestSupport.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/Shaders.h"

using namespace engine;
using enginetest::colorNear;

namespace {
// K is also what the screen shows where nothing was drawn.
const Color4B R(255, 0, 0, 255), G(0, 255, 0, 255), B(0, 0, 255, 255), W(255, 255, 255, 255), K(0, 0, 0, 255);
}

class SpriteTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // "quad.png": 2 x 2, top row red | green, bottom row blue | white.
        writePng("quad.png", 2, 2, {R, G, B, W});
        // 4 x 2, the left two columns red and the right two green.
        writePng("wide.png", 4, 2, {R, R, G, G, R, R, G, G});
        scene = runScene();
    }
    Sprite* quadSprite() {
        Sprite* s = Sprite::create("quad.png");
        // With nearest sampling an enlarged texel stays one flat square, so a sample anywhere
        // inside it gives the exact colour.
        s->getTexture()->setAliasTexParameters();
        return s;
    }
    Scene* scene = nullptr;
};

TEST_F(SpriteTest, SpriteLandsWhereItsTransformSays) {
    // In the first case the 2 x 2 picture at scale 8 is 16 pixels wide and covers x 12 to 28 and y
    // 22 to 38, so red fills the quarter from (12, 30) and is sampled at (13, 33). In the parent
    // case the centre is 10 + 2 * 10 = 30 and the scale 2 * 4 = 8.
    struct Case {
        const char* name;
        // Gets the parent too, so a case can check that both transforms combine; the other cases
        // leave it alone.
        std::function<void(Node* parent, Sprite* s)> place;
        // Expected screen pixels (bottom-left origin) for the texels red, green, blue, white.
        Vec2 red, green, blue, white;
    } cases[] = {
        {"position at the anchor centre", [](Node*, Sprite* s) { s->setPosition(20, 30); s->setScale(8); },
         {13, 33}, {21, 33}, {13, 27}, {21, 27}},
        {"anchor bottom-left", [](Node*, Sprite* s) { s->setAnchorPoint(Vec2::ZERO); s->setPosition(4, 4); s->setScale(8); },
         {5, 19}, {13, 19}, {5, 5}, {13, 5}},
        {"rotated a quarter clockwise", [](Node*, Sprite* s) { s->setPosition(32, 32); s->setScale(8); s->setRotation(90); },
         {36, 36}, {36, 28}, {28, 36}, {28, 28}},
        {"flipped x", [](Node*, Sprite* s) { s->setPosition(32, 32); s->setScale(8); s->setFlippedX(true); },
         {36, 36}, {28, 36}, {36, 28}, {28, 28}},
        {"inside a moved, scaled parent", [](Node* p, Sprite* s) { p->setPosition(10, 10); p->setScale(2); s->setPosition(10, 10); s->setScale(4); },
         {25, 33}, {33, 33}, {25, 25}, {33, 25}},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        scene->addChild(parent);
        Sprite* s = quadSprite();
        parent->addChild(s);
        c.place(parent, s);
        frame();
        EXPECT_TRUE(colorNear(pixel(int(c.red.x), int(c.red.y)), R)) << c.name;
        EXPECT_TRUE(colorNear(pixel(int(c.green.x), int(c.green.y)), G)) << c.name;
        EXPECT_TRUE(colorNear(pixel(int(c.blue.x), int(c.blue.y)), B)) << c.name;
        EXPECT_TRUE(colorNear(pixel(int(c.white.x), int(c.white.y)), W)) << c.name;
        // No case reaches this corner, so it must stay background.
        EXPECT_TRUE(colorNear(pixel(1, 62), K)) << c.name;
        parent->removeFromParent();
    }
}

TEST_F(SpriteTest, ColourAndOpacityArePremultipliedAndTheBlendFunctionIsKept) {
    // Blending works on premultiplied values. In "over blue", white at opacity 51 becomes (51, 51,
    // 51, 51); the blue below keeps 255 - 51 = 204, and 204 + 51 = 255. In "erase by alpha" the
    // source adds nothing and its full alpha multiplies the background by zero, alpha included.
    struct Case {
        const char* name;
        Color3B color;
        uint8_t opacity;
        BlendFunc blend;
        Color4B background;
        Color4B expected;
    } cases[] = {
        // White texel at colour (255, 128, 0) and opacity 128 is (128, 64, 0, 128); over black.
        {"tinted, half opaque", {255, 128, 0}, 128, BlendFunc::ALPHA_PREMULTIPLIED, K, {128, 64, 0, 255}},
        {"over blue", {255, 255, 255}, 51, BlendFunc::ALPHA_PREMULTIPLIED, B, {51, 51, 255, 255}},
        {"additive", {255, 255, 255}, 255, BlendFunc::ADDITIVE, B, {255, 255, 255, 255}},
        {"erase by alpha", {255, 255, 255}, 255, {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, B, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto* bg = LayerColor::create(c.background, 64, 64);
        scene->addChild(bg);
        Sprite* s = quadSprite();
        s->setTextureRect(Rect(1, 1, 1, 1));  // the white texel
        // Stretches the single texel over 64 x 64 pixels, the same area as the background layer.
        s->setScale(64);
        s->setPosition(32, 32);
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        s->setBlendFunc(c.blend);
        EXPECT_EQ(s->getBlendFunc(), c.blend);
        scene->addChild(s);
        frame();
        EXPECT_TRUE(colorNear(pixel(32, 32), c.expected)) << c.name;
        s->removeFromParent();
        bg->removeFromParent();
    }
}

TEST_F(SpriteTest, OneTextureDrawsInOneCall) {
    RefPtr<Texture2D> t = solidTexture(4, 4, W);
    for (int i = 0; i < 300; ++i) {
        Sprite* s = Sprite::createWithTexture(t);
        // The integer division comes first, giving rows at y = 0, 10, 20, 30 and 40 with 60
        // overlapping sprites in each.
        s->setPosition(float(i % 60), float(i / 60 * 10));
        scene->addChild(s);
    }
    r()->resetStatistics();
    frame();
    EXPECT_EQ(r()->getDrawCallCount(), 1u);
    // Another texture in between costs a call on each side of it.
    Sprite* other = Sprite::createWithTexture(solidTexture(4, 4, R));
    scene->addChild(other, 0);
    scene->reorderChild(other, 0);
    // It shares the first texture but lies above the other sprite, and drawing order has to be
    // kept, so it can't join the first batch: 300 sprites, then one, then one.
    auto* more = Sprite::createWithTexture(t);
    scene->addChild(more);
    r()->resetStatistics();
    frame();
    EXPECT_EQ(r()->getDrawCallCount(), 3u);
}

TEST_F(SpriteTest, MakingAndChangingWhatASpriteShows) {
    log::setEcho(false);
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("none"), nullptr);

    // Creating without arguments is valid and gives a sprite with no texture and no size, unlike
    // the calls above, which ask for something that can't be found and return null.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);

    Sprite* s = Sprite::create("wide.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(4, 2));
    EXPECT_EQ(s->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    // The content size follows the rect, not the texture.
    s->setTextureRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(s->getContentSize(), Size(2, 2));

    // Same size: the rect stays; another size: the whole new texture.
    RefPtr<Texture2D> sameSize = solidTexture(4, 2, B);
    s->setTexture(sameSize);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 2, 2));
    // The 2 x 2 picture differs in size from 4 x 2, so the rect is set anew to the whole texture.
    // The switch back to wide.png shows the same reset, with the rect growing to 4 x 2.
    s->setTexture(TextureCache::getInstance()->addImage("quad.png"));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 2, 2));
    EXPECT_EQ(s->getContentSize(), Size(2, 2));
    s->setTexture("wide.png");
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 4, 2));
    s->setTexture("missing.png");  // nothing changes
    EXPECT_EQ(s->getTexture(), TextureCache::getInstance()->getTextureForKey("wide.png"));

    // Frames: by object and by name; the sprite describes itself as a frame.
    SpriteFrame* frame = SpriteFrame::create("quad.png", Rect(1, 0, 1, 1));
    // From here on the local variable hides the frame() call that other tests use to draw.
    ASSERT_NE(frame, nullptr);
    SpriteFrameCache::getInstance()->addSpriteFrame(frame, "green");
    Sprite* f = Sprite::createWithSpriteFrameName("green");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isFrameDisplayed(frame));
    EXPECT_EQ(f->getContentSize(), Size(1, 1));
    // The new frame lies in another picture, so texture, rect and size all have to change
    // together.
    f->setSpriteFrame(SpriteFrame::create("wide.png", Rect(0, 0, 3, 2)));
    EXPECT_EQ(f->getTextureRect(), Rect(0, 0, 3, 2));
    SpriteFrame* now = f->getSpriteFrame();
    EXPECT_EQ(now->getTexture(), f->getTexture());
    EXPECT_EQ(now->getRect(), Rect(0, 0, 3, 2));
    log::setEcho(true);
}

TEST_F(SpriteTest, FrameCacheAddsReplacesAndRemovesByNameAndByTexture) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    Texture2D* quad = TextureCache::getInstance()->addImage("quad.png");
    Texture2D* wide = TextureCache::getInstance()->addImage("wide.png");
    SpriteFrame* a = SpriteFrame::createWithTexture(quad, Rect(0, 0, 1, 1));
    SpriteFrame* b = SpriteFrame::createWithTexture(quad, Rect(1, 1, 1, 1));
    SpriteFrame* c = SpriteFrame::createWithTexture(wide, Rect(0, 0, 4, 2));
    cache->addSpriteFrame(a, "a");
    cache->addSpriteFrame(c, "c");
    cache->addSpriteFrame(b, "a");  // replaces
    EXPECT_EQ(cache->getSpriteFrameByName("a"), b);
    EXPECT_EQ(cache->getSpriteFrameByName("c"), c);
    // Puts the replaced frame back under a second name, so that two entries now use the quad
    // texture and one uses the wide one.
    cache->addSpriteFrame(a, "a2");
    // Goes by texture, so both names disappear in one call while "c" stays.
    cache->removeSpriteFramesFromTexture(quad);
    EXPECT_FALSE(cache->isSpriteFrameInCache("a"));
    EXPECT_FALSE(cache->isSpriteFrameInCache("a2"));
    EXPECT_TRUE(cache->isSpriteFrameInCache("c"));
    cache->removeSpriteFrameByName("c");
    // The cache is a singleton, so this also needs frames added by other tests to be gone.
    EXPECT_EQ(cache->size(), 0u);
    EXPECT_EQ(SpriteFrame::create("missing.png", Rect(0, 0, 1, 1)), nullptr);
}

TEST_F(SpriteTest, RectsTrimmedFramesAndEmptySpritesDraw) {
    struct Case {
        const char* name;
        // Sprites are built inside the loop, once the fixture's files exist; the scale of 16 and
        // the position (32, 32) are then the same for each case.
        std::function<Sprite*()> make;
        Vec2 at;
        Color4B expected;
    } cases[] = {
        {"rect picks a texel", [this] { Sprite* s = quadSprite(); s->setTextureRect(Rect(1, 0, 1, 1)); return s; }, {32, 32}, G},
        {"trimmed frame keeps its place", [] {
             // A 1 x 1 blue texel that sits in the bottom-left of a 2 x 2 picture.
             Texture2D* t = TextureCache::getInstance()->addImage("quad.png");
             t->setAliasTexParameters();
             // The offset is measured from the centre of the untrimmed 2 x 2 picture. At scale 16
             // that picture covers 16 to 48 on both axes, and half a texel left and down puts the
             // blue texel's centre at 32 - 8 = 24.
             return Sprite::createWithSpriteFrame(
                 SpriteFrame::createWithTexture(t, Rect(0, 1, 1, 1), false, Vec2(-0.5f, -0.5f), Size(2, 2)));
         }, {24, 24}, B},
        {"rotated frame", [] {
             // Stored turned a quarter clockwise: the frame's 2 x 1 content is the texture's left
             // column, its left end (red) on top.
             Texture2D* t = TextureCache::getInstance()->addImage("quad.png");
             t->setAliasTexParameters();
             // The rect gives the upright size, 2 x 1, though the texels used are 1 wide and 2
             // high. Turned back, blue is the right half, x 32 to 48, so it is sampled at 40.
             return Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(t, Rect(0, 0, 2, 1), true, Vec2::ZERO, Size(2, 1)));
         }, {40, 32}, B},
        {"empty sprite with a rect is its colour", [] {
             Sprite* s = Sprite::create();
             // Gives the textureless sprite an area; it would otherwise have zero size and nothing
             // to fill.
             s->setTextureRect(Rect(0, 0, 1, 1));
             s->setColor(Color3B(0, 255, 0));
             return s;
         }, {32, 32}, G},
    };
    for (const Case& c : cases) {
        Sprite* s = c.make();
        ASSERT_NE(s, nullptr) << c.name;
        s->setScale(16);
        s->setPosition(32, 32);
        scene->addChild(s);
        frame();
        EXPECT_TRUE(colorNear(pixel(int(c.at.x), int(c.at.y)), c.expected)) << c.name;
        s->removeFromParent();
    }
}

TEST_F(SpriteTest, CustomProgramOnASpriteAndItsDescendants) {
    // The shader ignores texture and vertex colour, so a pixel in the v_paint colour proves that
    // this program drew it.
    const char* frag = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 v_paint;
void main() { gl_FragColor = v_paint; }
)";
    RefPtr<GLProgram> p = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, frag);
    ASSERT_NE(p.get(), nullptr);
    // Set once for the program; both sprites are expected to draw with this value.
    GLProgramState::getOrCreateWithGLProgram(p)->setUniformVec4("v_paint", Vec4(0, 0, 1, 1));
    Sprite* parent = quadSprite();
    Sprite* child = quadSprite();
    parent->addChild(child);
    // Stays empty: it is there to show that the recursive call reaches a grandchild that isn't a
    // sprite.
    auto* dn = DrawNode::create();
    child->addChild(dn);
    parent->setPosition(16, 16);
    parent->setScale(8);
    child->setPosition(4, 4);  // local: its centre lands at parent-local (4, 4), 16 pixels right and up
    // Called once the tree is complete, so that it finds the child and the draw node.
    setGLProgramRecursively(parent, p);
    EXPECT_EQ(parent->getGLProgram(), p.get());
    EXPECT_EQ(child->getGLProgram(), p.get());
    EXPECT_EQ(dn->getGLProgram(), p.get());
    scene->addChild(parent);
    frame();
    EXPECT_TRUE(colorNear(pixel(16, 16), B));
    // The parent's 16-pixel square starts at 8, so the child's local 4 lands at 8 + 4 * 8 = 40.
    EXPECT_TRUE(colorNear(pixel(40, 40), B));
}

TEST_F(SpriteTest, DrawNodeFillsLinesPolygonsAndDots) {
    auto* dn = DrawNode::create();
    dn->drawSolidRect(Vec2(2, 2), Vec2(10, 10), Color4F(1, 0, 0, 1));
    // With radius 6, the sample 4 pixels from the centre is inside and the one 8 pixels away is
    // outside.
    dn->drawDot(Vec2(40, 40), 6, Color4F(0, 1, 0, 1));
    // The 2 is a radius, so the band reaches from y 48 to 52.
    dn->drawSegment(Vec2(2, 50), Vec2(30, 50), 2, Color4F(0, 0, 1, 1));
    Vec2 tri[3] = {Vec2(40, 2), Vec2(60, 2), Vec2(50, 20)};
    dn->drawPolygon(tri, 3, Color4F(1, 1, 1, 0.5f), 2, Color4F(1, 0, 0, 1));
    // The half puts the line through the middle of pixel row 30; on a whole number it would run
    // along the edge between two rows.
    dn->drawLine(Vec2(2, 30.5f), Vec2(30, 30.5f), Color4F(1, 1, 0, 1));
    scene->addChild(dn);
    frame();
    EXPECT_TRUE(colorNear(pixel(5, 5), R));
    EXPECT_TRUE(colorNear(pixel(40, 40), G));
    EXPECT_TRUE(colorNear(pixel(44, 40), G));
    EXPECT_TRUE(colorNear(pixel(40, 48), K));
    EXPECT_TRUE(colorNear(pixel(16, 50), B));
    EXPECT_TRUE(colorNear(pixel(50, 8), Color4B(128, 128, 128, 255)));  // half-transparent white over black
    EXPECT_TRUE(colorNear(pixel(50, 2), R));                             // its border
    EXPECT_TRUE(colorNear(pixel(16, 30), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(16, 32), K));
    // Applies to shapes already recorded, without drawing them again: red over black becomes 255 *
    // 128 / 255 = 128.
    dn->setOpacity(128);
    frame();
    EXPECT_TRUE(colorNear(pixel(5, 5), Color4B(128, 0, 0, 255)));
    dn->clear();
    frame();
    EXPECT_TRUE(colorNear(pixel(5, 5), K));
}

TEST_F(SpriteTest, LayerColorDrawsItsRectanglePremultiplied) {
    // Placed at (8, 8) by its bottom-left corner it covers x 8 to 40 and y 8 to 24, so (39, 23) is
    // the last pixel inside and (40, 24) the first one outside.
    auto* layer = LayerColor::create(Color4B(0, 0, 255, 255), 32, 16);
    layer->setPosition(8, 8);
    scene->addChild(layer);
    // Premultiplied this is (128, 128, 128, 128). Over the blue layer, red and green become 128
    // while blue gets 127 + 128 = 255; over the empty screen all three are 128.
    auto* over = LayerColor::create(Color4B(255, 255, 255, 128), 64, 64);
    scene->addChild(over);
    frame();
    EXPECT_TRUE(colorNear(pixel(10, 10), Color4B(128, 128, 255, 255)));
    EXPECT_TRUE(colorNear(pixel(50, 50), Color4B(128, 128, 128, 255)));
    // At opacity zero the upper layer must leave no trace, so the blue layer and the black
    // background show unchanged.
    over->setOpacity(0);
    frame();
    EXPECT_TRUE(colorNear(pixel(39, 23), B));
    EXPECT_TRUE(colorNear(pixel(40, 24), K));
}
