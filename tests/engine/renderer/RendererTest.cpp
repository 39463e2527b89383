/*
 * Draws small scenes through the shared renderer and checks the pixels that land on the 64 x 64
 * screen, along with counts of draw calls and framebuffer binds. A test queues quads, triangles,
 * clears or custom commands, and render() then executes them, so a pixel read before render()
 * would show the older picture. View, renderer and statistics carry over between the cases of a
 * table, which is why the loops clear the screen, reset the counters or discard the queue around a
 * case. Expected colours follow from draw order, premultiplied vertex colours and the blend over a
 * known background.
 */
#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Shaders.h"

using namespace engine;
using enginetest::colorNear;

class RendererTest : public enginetest::GLTest {};

TEST_F(RendererTest, QuadLandsOnItsPixelsWithPremultipliedColour) {
    clearScreen();
    RefPtr<Texture2D> white = solidTexture(4, 4, Color4B(255, 255, 255, 255));
    // Opacity 128 of red: vertex colour (r·o, g·o, b·o, o) = (128, 0, 0, 128) over black.
    drawQuad(white, Rect(10, 20, 8, 6), premultipliedColor(Color3B(255, 0, 0), 128));
    renderer->render();
    // The rectangle is half open: x from 10 with width 8 covers columns 10 to 17, and y from 20
    // with height 6 covers rows 20 to 25. Two opposite corners must therefore be red and the
    // neighbours at 9, 18 and 26 still black. Alpha reads 255 because 128 + 255 * 127/255 = 255.
    EXPECT_TRUE(colorNear(screenPixel(10, 20), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(colorNear(screenPixel(17, 25), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(colorNear(screenPixel(9, 20), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(screenPixel(18, 20), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(screenPixel(10, 26), Color4B(0, 0, 0, 255)));
}

TEST_F(RendererTest, TexturesArePremultipliedOnUploadWithRounding) {
    clearScreen(Color4F(0, 0, 0, 0));
    // (200 * 100 + 127) / 255 = 78, (51 * 100 + 127) / 255 = 20.
    RefPtr<Texture2D> t = solidTexture(2, 2, Color4B(200, 51, 255, 100));
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    // With blending off and a white vertex colour, the framebuffer receives the stored texel
    // itself, alpha included. The check can then use tolerance 0, which tells a rounded 78 from a
    // neighbouring value. Blue gives (255 * 100 + 127) / 255 = 100.
    drawQuad(t, Rect(0, 0, 64, 64), Color4B(255, 255, 255, 255), BlendFunc::DISABLE);
    renderer->render();
    EXPECT_TRUE(colorNear(screenPixel(5, 5), Color4B(78, 20, 100, 100), 0));
}

TEST_F(RendererTest, BlendFunctionIsUsedExactlyAsGiven) {
    // In the third case the source colour is dropped and the background is scaled by source alpha,
    // so blue and alpha become 255 * 100/255 = 100. In the fourth, blue adds up to 100 + 255 and
    // is clamped to 255.
    struct Case {
        BlendFunc blend;
        Color4B expected;
    } cases[] = {
        // dst (0, 0, 255, 255); src white texel at vertex colour (100, 100, 100, 100).
        {BlendFunc::ALPHA_PREMULTIPLIED, Color4B(100, 100, 255, 255)},  // src + dst * (1 - 100/255)
        {BlendFunc::DISABLE, Color4B(100, 100, 100, 100)},
        {{GL_ZERO, GL_SRC_ALPHA}, Color4B(0, 0, 100, 100)},
        {{GL_ONE, GL_ONE}, Color4B(100, 100, 255, 255)},
    };
    RefPtr<Texture2D> white = solidTexture(2, 2, Color4B(255, 255, 255, 255));
    for (const Case& c : cases) {
        // The background is an input of the blend, so it is restored for each case; otherwise the
        // output of the case before would be blended over.
        clearScreen(Color4F(0, 0, 1, 1));
        drawQuad(white, Rect(0, 0, 64, 64), Color4B(100, 100, 100, 100), c.blend);
        renderer->render();
        EXPECT_TRUE(colorNear(screenPixel(30, 30), c.expected)) << "blend " << c.blend.src << "," << c.blend.dst;
    }
}

TEST_F(RendererTest, QuadsBatchByTextureProgramUniformsAndBlend) {
    RefPtr<Texture2D> a = solidTexture(2, 2, Color4B::WHITE);
    RefPtr<Texture2D> b = solidTexture(2, 2, Color4B::WHITE);
    // One program state serves all the alpha-test steps, so the cases with two such steps differ
    // in the uniform value at most, not in the state object.
    RefPtr<GLProgramState> own = GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(
        GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST));
    // The threshold is read only when alphaTest is set; the other steps use the stock program of
    // the material.
    struct Step {
        Texture2D* texture;
        bool alphaTest;
        float threshold;
        BlendFunc blend;
    };
    // Expected counts follow from neighbours: a draw joins the one before it when texture,
    // program, uniform values and blend agree. For textures a, b, a the answer is 3, not 2,
    // because pulling the two a quads together would change the drawing order.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        unsigned long long drawCalls;
    } cases[] = {
        {"one texture", {{a, false, 0, BlendFunc::ALPHA_PREMULTIPLIED}, {a, false, 0, BlendFunc::ALPHA_PREMULTIPLIED},
                         {a, false, 0, BlendFunc::ALPHA_PREMULTIPLIED}}, 1},
        {"texture change", {{a, false, 0, BlendFunc::ALPHA_PREMULTIPLIED}, {b, false, 0, BlendFunc::ALPHA_PREMULTIPLIED},
                            {a, false, 0, BlendFunc::ALPHA_PREMULTIPLIED}}, 3},
        {"blend change", {{a, false, 0, BlendFunc::ALPHA_PREMULTIPLIED}, {a, false, 0, BlendFunc::ADDITIVE}}, 2},
        {"program change", {{a, false, 0, BlendFunc::ALPHA_PREMULTIPLIED}, {a, true, 0.5f, BlendFunc::ALPHA_PREMULTIPLIED}}, 2},
        {"same uniforms", {{a, true, 0.5f, BlendFunc::ALPHA_PREMULTIPLIED}, {a, true, 0.5f, BlendFunc::ALPHA_PREMULTIPLIED}}, 1},
        {"uniform change", {{a, true, 0.5f, BlendFunc::ALPHA_PREMULTIPLIED}, {a, true, 0.25f, BlendFunc::ALPHA_PREMULTIPLIED}}, 2},
    };
    for (const Case& c : cases) {
        // The counter accumulates over renders, so it starts from zero for each case.
        renderer->resetStatistics();
        for (const Step& s : c.steps) {
            DrawMaterial m = stockMaterial(s.texture, s.blend);
            if (s.alphaTest) {
                // The same state is changed again by the next step, before anything is rendered.
                // The value must therefore be captured when the quad is added: if it were read at
                // render time, both quads of "uniform change" would see 0.25 and merge into one
                // call.
                own->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, s.threshold);
                m.programState = own;
            }
            // The quad is a local that is gone before render() runs, so addQuads has to take its
            // vertices during the call.
            auto q = quad(Rect(0, 0, 4, 4), Color4B::WHITE);
            renderer->addQuads(m, &q, 1, Mat4::IDENTITY);
        }
        renderer->render();
        EXPECT_EQ(renderer->getDrawCallCount(), c.drawCalls) << c.name;
    }
}

TEST_F(RendererTest, CommandsRunInSceneOrderAndRenderNowWorksInsideACommand) {
    clearScreen();
    RefPtr<Texture2D> white = solidTexture(2, 2, Color4B::WHITE);
    std::vector<std::string> order;
    drawQuad(white, Rect(0, 0, 64, 64), Color4B(255, 0, 0, 255));
    // The lambda runs during render(), not here, so order and white, captured by reference, must
    // outlive the render below.
    renderer->addCustomCommand([&] {
        order.push_back("custom");
        // Queued and rendered from inside a command: drawn right here, over the red.
        drawQuad(white, Rect(0, 0, 32, 64), Color4B(0, 255, 0, 255));
        // The inner render must execute just the green quad queued above it. If it also drained
        // the rest of the outer queue, "last" would be recorded before "nested done".
        renderer->render();
        order.push_back("nested done");
    });
    drawQuad(white, Rect(0, 0, 16, 64), Color4B(0, 0, 255, 255));
    renderer->addCustomCommand([&] { order.push_back("last"); });
    // Two quads and two custom commands are waiting; the green quad does not exist yet, as its
    // command has not run.
    EXPECT_EQ(renderer->getQueuedCommandCount(), 4u);
    renderer->render();
    EXPECT_EQ(order, (std::vector<std::string>{"custom", "nested done", "last"}));
    EXPECT_EQ(renderer->getQueuedCommandCount(), 0u);
    // The three quads overlap from the left edge, with widths 64, 32 and 16, so each sample shows
    // the last one that reached it: blue at 8, green at 20, red at 40. Blue at 8 also shows that
    // the nested green was drawn before the later outer quad.
    EXPECT_TRUE(colorNear(screenPixel(8, 8), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(screenPixel(20, 8), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(screenPixel(40, 8), Color4B(255, 0, 0, 255)));
}

TEST_F(RendererTest, RenderTargetGroupsRedirectDrawingAndShareOneBinding) {
    // A 16 x 8 colour texture as the target, projection in its pixels.
    RefPtr<Texture2D> targetTex = Texture2D::create();
    // Null data with length 0 allocates the texture without contents, so the pixels are undefined
    // until the first pass clears them.
    ASSERT_TRUE(targetTex->initWithData(nullptr, 0, Texture2D::PixelFormat::RGBA8888, 16, 8, Size(16, 8), true));
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetTex->getName(), 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    RenderTarget target;
    target.framebuffer = fbo;
    target.viewportWidth = 16;
    target.viewportHeight = 8;
    target.projection = Mat4::orthographic(0, 16, 0, 8, -1, 1);

    clearScreen();
    RefPtr<Texture2D> white = solidTexture(2, 2, Color4B::WHITE);
    // Reset after clearScreen, so that binds made up to this point are not counted.
    renderer->resetStatistics();
    for (int pass = 0; pass < 3; ++pass) {
        renderer->pushRenderTarget(target);
        // The clear belongs to the first pass alone. The passes fill columns 0 to 3, 4 to 7 and 8
        // to 11, and the later ones must keep what is already in the target; columns 12 to 15 stay
        // at the clear colour.
        if (pass == 0) renderer->addClear(GL_COLOR_BUFFER_BIT, Color4F(0, 0, 0, 0));
        drawQuad(white, Rect(float(pass * 4), 0, 4, 8), Color4B(0, 255, 0, 255));
        renderer->popRenderTarget();
        // Closing a group must not bind the screen at once. If it did, each of the three renders
        // would bind the target anew and the count below would not be 1.
        renderer->render();  // each pass is finished at once
    }
    // Three passes into the same target bind it once; the screen is bound again only to draw.
    EXPECT_EQ(renderer->getFramebufferBindCount(), 1u);
    drawQuad(white, Rect(0, 0, 2, 2), Color4B(255, 0, 0, 255));
    renderer->render();
    EXPECT_EQ(renderer->getFramebufferBindCount(), 2u);

    // This binds behind the renderer's back, because the last render left the screen bound and the
    // read must come from the target.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    uint8_t px[16 * 8 * 4];
    glReadPixels(0, 0, 16, 8, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The cached binding is no longer true after the direct GL call above. Without this, the
    // renderer could skip a bind it needs and work on the wrong framebuffer.
    renderer->invalidateStateCache();
    // A byte index is (y * 16 + x) * 4 + channel. Here that is green at (1, 0); the next two are
    // green at (9, 4) and alpha at (13, 4).
    EXPECT_EQ(px[(0 * 16 + 1) * 4 + 1], 255);   // pass 0
    EXPECT_EQ(px[(4 * 16 + 9) * 4 + 1], 255);   // pass 2
    EXPECT_EQ(px[(4 * 16 + 13) * 4 + 3], 0);    // untouched
    // Nothing of the passes reached the screen.
    EXPECT_TRUE(colorNear(screenPixel(6, 4), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(screenPixel(1, 1), Color4B(255, 0, 0, 255)));
    glDeleteFramebuffers(1, &fbo);
}

TEST_F(RendererTest, TrianglesUseTheirIndicesAndStayInsideTheirVertices) {
    clearScreen();
    DrawMaterial m;
    m.programState = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR);
    Color4B c(0, 0, 255, 255);
    // No texture is involved, so the texture coordinates stay at their defaults. After the
    // translation by (10, 10) the corners are (10, 10), (42, 10) and (10, 42).
    V3F_C4B_T2F v[3] = {{Vec3(0, 0, 0), c, {}}, {Vec3(32, 0, 0), c, {}}, {Vec3(0, 32, 0), c, {}}};
    // Only three vertices are given, so 900 is out of range. Once folded, the second triangle is
    // 0, 1, 0, which has no area and leaves the picture alone.
    uint16_t idx[6] = {0, 1, 2, 0, 1, 900};  // the stray index folds onto vertex 0
    renderer->addTriangles(m, v, 3, idx, 6, Mat4::translation(10, 10, 0));
    renderer->render();
    EXPECT_TRUE(colorNear(screenPixel(12, 12), c));
    EXPECT_TRUE(colorNear(screenPixel(8, 8), Color4B(0, 0, 0, 255)));
    // This point is inside the bounding box but beyond the slanted edge: its offsets from the
    // corner are 30 + 30 = 60, and the edge runs where they add up to 32. A quad drawn by mistake
    // would colour it.
    EXPECT_TRUE(colorNear(screenPixel(40, 40), Color4B(0, 0, 0, 255)));
}

// Each render draws by global z, equal values in queue order; a group goes whole at its own
// global z; draws that the order makes neighbours share a draw call when their materials agree.
TEST_F(RendererTest, GlobalZOrdersEachGroupAndNewNeighboursStillShareADrawCall) {
    RefPtr<Texture2D> a = solidTexture(2, 2, Color4B::WHITE);
    RefPtr<Texture2D> b = solidTexture(2, 2, Color4B::WHITE);
    const Color4B R(255, 0, 0, 255), G(0, 255, 0, 255), B(0, 0, 255, 255);
    const Rect left(0, 0, 32, 64), all(0, 0, 64, 64);
    // The z set here stays in force for later commands until it is set again. That is why the
    // cases put it back to 0 before they close a group.
    auto at = [&](float z, Texture2D* t, const Rect& r, const Color4B& c) {
        renderer->setGlobalZOrder(z);
        drawQuad(t, r, c);
    };
    // In the third case the queue holds textures a, b, a, which would take 3 calls as queued.
    // Sorted by z it is b, a, a: the last two join, giving 2. Red is raised to 1 and so covers
    // blue on the left.
    struct Case {
        const char* name;
        std::function<void()> queue;
        Color4B left, right;
        unsigned long long drawCalls;
    } cases[] = {
        {"raised goes last, equals keep their order",
         [&] { at(1, a, left, R); at(0, a, all, G); at(0, a, all, B); }, R, B, 1},
        {"lowered goes first", [&] { at(0, a, all, G); at(-1, a, all, B); }, G, G, 1},
        {"new neighbours of one material join, others do not",
         [&] { at(1, a, left, R); at(0, b, all, G); at(0, a, all, B); }, R, B, 2},
        {"a group goes whole at its own global z",
         [&] {
             at(0, a, all, G);  // below the group, which is in queue order after it
             // The group is opened and closed at z 0, so it keeps its queue place between the
             // green and the later blue quad. Were the inner z of 5 to count outside, red would
             // cover the left half too. All three quads share a texture, yet 3 calls are expected,
             // since quads are not joined across the edges of a group.
             renderer->pushGroup();
             at(5, a, all, R);  // highest of all, but only inside the group
             renderer->setGlobalZOrder(0);
             renderer->popGroup();
             at(0, a, left, B);
         },
         B, R, 3},
        {"a render target is a group",
         [&] {
             renderer->setGlobalZOrder(0);
             RenderTarget screen;  // the screen again, as a pass of its own
             screen.framebuffer = view->getDefaultFramebuffer();
             // The same size and projection as the screen, so the red quad lands where it would
             // without the group and only the ordering differs.
             screen.viewportWidth = screen.viewportHeight = 64;
             screen.projection = Mat4::orthographic(0, 64, 0, 64, -1024, 1024);
             renderer->pushRenderTarget(screen);
             at(3, a, all, R);
             renderer->setGlobalZOrder(0);
             renderer->popRenderTarget();
             at(0, a, left, G);
         },
         G, R, 2},
    };
    for (const Case& c : cases) {
        clearScreen();
        renderer->resetStatistics();
        c.queue();
        // A case can end with another z in force, as "lowered goes first" does with -1; without
        // the reset it would carry into the next case.
        renderer->setGlobalZOrder(0);
        renderer->render();
        EXPECT_TRUE(colorNear(screenPixel(8, 8), c.left)) << c.name;
        EXPECT_TRUE(colorNear(screenPixel(40, 8), c.right)) << c.name;
        EXPECT_EQ(renderer->getDrawCallCount(), c.drawCalls) << c.name;
    }

    // A render in the middle of a group (a pass finished at once): what follows in the group is
    // ordered within it, and the close keeps its place.
    clearScreen();
    renderer->pushGroup();
    at(2, a, all, R);
    // Red is drawn by this render while the group is still open. The next one draws blue at 0,
    // green at 4 and then, past the close, black at -1. Sorting black among the group's draws
    // would put it first and leave blue on the right.
    renderer->render();
    at(4, a, left, G);
    at(0, a, all, B);
    renderer->setGlobalZOrder(0);
    renderer->popGroup();
    at(-1, a, Rect(32, 0, 32, 64), Color4B(0, 0, 0, 255));  // lowest, but after the group's close
    renderer->render();
    EXPECT_TRUE(colorNear(screenPixel(8, 8), G));
    EXPECT_TRUE(colorNear(screenPixel(40, 8), Color4B(0, 0, 0, 255)));
}

TEST_F(RendererTest, FullAlphaDrawsOfTheStockProgramsSkipBlendingAndLookTheSame) {
    RefPtr<Texture2D> opaque = solidTexture(2, 2, Color4B::WHITE);
    std::vector<uint8_t> hole(2 * 2 * 4, 255);
    std::fill_n(hole.begin(), 4, 0);  // one clear pixel
    RefPtr<Texture2D> holed = Texture2D::create();
    ASSERT_TRUE(holed->initWithData(hole.data(), hole.size(), Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2), true));
    holed->setAliasTexParameters();  // the pixel looked at shows one opaque texel
    std::vector<uint8_t> rgb(4 * 4 * 3, 200);
    RefPtr<Texture2D> rgbTexture = Texture2D::create();
    ASSERT_TRUE(rgbTexture->initWithData(rgb.data(), rgb.size(), Texture2D::PixelFormat::RGB888, 4, 4, Size(4, 4)));
    // A straight-alpha picture with one translucent pixel is not opaque either.
    std::vector<uint8_t> straight(2 * 2 * 4, 255);
    // Byte 3 is the alpha of the first pixel. 254 is the largest value that is not opaque, so one
    // such pixel must be enough to make isOpaque() false.
    straight[3] = 254;
    RefPtr<Texture2D> nearly = Texture2D::create();
    ASSERT_TRUE(nearly->initWithData(straight.data(), straight.size(), Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_TRUE(rgbTexture->isOpaque());
    EXPECT_FALSE(nearly->isOpaque());

    RefPtr<GLProgramState> alphaTest = GLProgramState::create(
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST));
    // Blending may be skipped only when the result is the same without it. Additive needs it even
    // for opaque sources, because the blue background stays in the sum. A program of one's own may
    // output alpha that texture and vertices do not predict, so blending stays on although the
    // colour agrees here. The translucent vertex leaves 255 * 155/255 = 155 of the blue.
    struct Case {
        const char* name;
        Texture2D* texture;        // null: the colour program
        GLProgramState* program;   // null: the stock one
        Color4B colour;
        BlendFunc blend;
        bool blending;
        Color4B expected;          // over (0, 0, 255, 255)
    } cases[] = {
        {"colour", nullptr, nullptr, Color4B(255, 0, 0, 255), BlendFunc::ALPHA_PREMULTIPLIED, false, Color4B(255, 0, 0, 255)},
        {"opaque texture", opaque, nullptr, Color4B(0, 255, 0, 255), BlendFunc::ALPHA_PREMULTIPLIED, false,
         Color4B(0, 255, 0, 255)},
        {"straight alpha", opaque, nullptr, Color4B(0, 255, 0, 255), BlendFunc::ALPHA_NON_PREMULTIPLIED, false,
         Color4B(0, 255, 0, 255)},
        {"RGB texture", rgbTexture, nullptr, Color4B(255, 255, 255, 255), BlendFunc::ALPHA_PREMULTIPLIED, false,
         Color4B(200, 200, 200, 255)},
        {"translucent vertex", opaque, nullptr, Color4B(100, 0, 0, 100), BlendFunc::ALPHA_PREMULTIPLIED, true,
         Color4B(100, 0, 155, 255)},
        {"texture with a hole", holed, nullptr, Color4B(255, 0, 0, 255), BlendFunc::ALPHA_PREMULTIPLIED, true,
         Color4B(255, 0, 0, 255)},
        {"translucent picture", nearly, nullptr, Color4B(255, 0, 0, 255), BlendFunc::ALPHA_PREMULTIPLIED, true,
         Color4B(255, 0, 1, 255)},
        {"additive", opaque, nullptr, Color4B(255, 0, 0, 255), BlendFunc::ADDITIVE, true, Color4B(255, 0, 255, 255)},
        {"own program", opaque, alphaTest, Color4B(255, 0, 0, 255), BlendFunc::ALPHA_PREMULTIPLIED, true,
         Color4B(255, 0, 0, 255)},
        {"blending off", opaque, nullptr, Color4B(100, 0, 0, 100), BlendFunc::DISABLE, false, Color4B(100, 0, 0, 100)},
    };
    for (const Case& c : cases) {
        clearScreen(Color4F(0, 0, 1, 1));
        DrawMaterial m = stockMaterial(c.texture, c.blend);
        if (!c.texture)
            m.programState = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR);
        // This overrides the choice above, so a case that names a program gets it whatever its
        // texture is.
        if (c.program) m.programState = c.program;
        auto q = quad(Rect(0, 0, 64, 64), c.colour);
        renderer->addQuads(m, &q, 1, Mat4::IDENTITY);
        renderer->render();
        // This reads the GL state left behind by the last draw, so the check holds only while the
        // quad is the final thing rendered. A further draw after it would replace the state being
        // tested.
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blending) << c.name;
        EXPECT_TRUE(colorNear(screenPixel(40, 40), c.expected)) << c.name;
    }
}

TEST_F(RendererTest, QueueMatchesTheLastRenderOnlyWhenItWouldDrawTheSame) {
    RefPtr<Texture2D> a = solidTexture(2, 2, Color4B::WHITE);
    RefPtr<Texture2D> b = solidTexture(2, 2, Color4B::WHITE);
    RefPtr<GLProgramState> own = GLProgramState::create(
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST));
    // The defaults describe the reference frame, and a case alters one field of it. A null texture
    // stands for texture a.
    struct Frame {
        Texture2D* texture = nullptr;
        Rect rect{0, 0, 8, 8};
        Color4B colour{255, 0, 0, 255};
        BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
        float threshold = 0.5f;
        Color4F clear{0, 0, 0, 1};
        int customState = 1;
        bool statelessCustom = false;
        bool targetGroup = false;
        bool extraQuad = false;
    };
    // Queues the same sequence for every frame, with the optional commands added on request. Blend
    // and texture reach both quads because the second material is copied from the first.
    auto queue = [&](const Frame& f) {
        renderer->addClear(GL_COLOR_BUFFER_BIT, f.clear);
        DrawMaterial m = stockMaterial(f.texture ? f.texture : a.get(), f.blend);
        auto q = quad(f.rect, f.colour);
        renderer->addQuads(m, &q, 1, Mat4::IDENTITY);
        // The lambda is a new object in each frame, so equality has to come from the number passed
        // with it: 1 against 1 matches, 2 against 1 does not.
        renderer->addCustomCommand([] {}, f.customState);
        if (f.statelessCustom) renderer->addCustomCommand([] {});
        own->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, f.threshold);
        DrawMaterial tested = m;
        tested.programState = own;
        renderer->addQuads(tested, &q, 1, Mat4::translation(10, 0, 0));
        if (f.extraQuad) renderer->addQuads(tested, &q, 1, Mat4::translation(20, 0, 0));
        if (f.targetGroup) {
            RenderTarget t;
            // The group is empty and draws nothing, yet its presence alone must make the queue
            // differ.
            renderer->pushRenderTarget(t);
            renderer->popRenderTarget();
        }
    };
    struct Case {
        const char* name;
        std::function<void(Frame&)> change;
        bool matches;
    } cases[] = {
        {"the same", [](Frame&) {}, true},
        {"moved", [](Frame& f) { f.rect.origin.x = 1; }, false},
        {"colour", [](Frame& f) { f.colour.g = 1; }, false},
        {"texture", [&](Frame& f) { f.texture = b; }, false},
        {"blend", [](Frame& f) { f.blend = BlendFunc::ADDITIVE; }, false},
        {"uniform value", [](Frame& f) { f.threshold = 0.25f; }, false},
        {"clear colour", [](Frame& f) { f.clear.g = 1; }, false},
        {"custom state", [](Frame& f) { f.customState = 2; }, false},
        {"stateless custom command", [](Frame& f) { f.statelessCustom = true; }, false},
        {"render-target group", [](Frame& f) { f.targetGroup = true; }, false},
        {"one more quad", [](Frame& f) { f.extraQuad = true; }, false},
    };
    for (const Case& c : cases) {
        // The reference is rendered afresh for each case, so the comparison is with a known frame
        // and not with the changed one before.
        queue(Frame());
        renderer->render();
        Frame next;
        c.change(next);
        queue(next);
        EXPECT_EQ(renderer->queueMatchesLastFrame(), c.matches) << c.name;
        // The second frame was queued only for comparison. Left in place, it would be rendered
        // with the next reference frame and spoil that comparison.
        renderer->discardQueue();
    }
    // A uniform set again to the value it had is no change; a screen of another size is.
    queue(Frame());
    renderer->render();
    queue(Frame());
    EXPECT_TRUE(renderer->queueMatchesLastFrame());
    // The queued commands are the very ones that matched a moment ago, so the screen's state must
    // be compared when the question is asked, not when the commands are queued.
    view->setDesignResolutionSize(32, 32, ResolutionPolicy::SHOW_ALL);
    EXPECT_FALSE(renderer->queueMatchesLastFrame());
    renderer->discardQueue();
}

TEST_F(RendererTest, BackgroundRightAfterAClearIsPaintedOnceWithTheSamePicture) {
    RefPtr<Texture2D> opaque = solidTexture(2, 2, Color4B(0, 200, 0, 255));
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
    // With 0 draw calls, the quad's colour has gone into the clear itself. That is correct only if
    // one opaque colour reaches the whole frame: a partial quad leaves blue at (2, 60), a picture
    // has to be sampled, and a translucent colour lets 255 * 127/255 = 127 of the blue through.
    struct Case {
        const char* name;
        Texture2D* texture;  // null: the colour program
        Rect rect;
        Color4B colour;
        // A 32 x 64 design in the 64 x 64 frame is shown at scale 1 in columns 16 to 47. The quad
        // fills the design area, but (2, 60) is in the left bar and must keep the clear's blue.
        bool showAll;        // design area narrower than the frame: bars at the sides
        bool scissor;        // a scissor box in force before the clear
        unsigned long long drawCalls;
        Color4B inside, outside;  // at (32, 32) and (2, 60)
    } cases[] = {
        {"one colour over everything", nullptr, Rect(-5, -5, 80, 80), red, false, false, 0, red, red},
        {"one colour over a part", nullptr, Rect(0, 0, 40, 40), red, false, false, 1, red, blue},
        {"opaque picture", opaque, Rect(0, 0, 64, 64), Color4B::WHITE, false, false, 1, Color4B(0, 200, 0, 255),
         Color4B(0, 200, 0, 255)},
        {"translucent colour", nullptr, Rect(0, 0, 64, 64), Color4B(128, 0, 0, 128), false, false, 1,
         Color4B(128, 0, 127, 255), Color4B(128, 0, 127, 255)},
        {"bars beside the design area", nullptr, Rect(0, 0, 32, 64), red, true, false, 1, red, blue},
        {"scissor in force", nullptr, Rect(0, 0, 64, 64), red, false, true, 1, blue, red},
    };
    for (const Case& c : cases) {
        // Both branches set the size, so the narrow design area does not carry over into the next
        // case.
        if (c.showAll) view->setDesignResolutionSize(32, 64, ResolutionPolicy::SHOW_ALL);
        else view->setDesignResolutionSize(64, 64, ResolutionPolicy::SHOW_ALL);
        // White occurs in none of the expected colours, so a clear that failed to happen would
        // show.
        clearScreen(Color4F(1, 1, 1, 1));
        renderer->resetStatistics();
        // The box covers x 0 to 16 and y 32 to 64. The clear still reaches (32, 32), which turns
        // blue, while the quad is confined to the box and reddens (2, 60). Merging the two would
        // paint red outside the box.
        if (c.scissor) renderer->addCustomCommand([this] { view->pushScissor(Rect(0, 32, 16, 32)); });
        renderer->addClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, Color4F(0, 0, 1, 1));
        DrawMaterial m = stockMaterial(c.texture);
        if (!c.texture)
            m.programState = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR);
        auto q = quad(c.rect, c.colour);
        renderer->addQuads(m, &q, 1, Mat4::IDENTITY);
        // The pop is queued too, so it runs after the quad; popping directly here would come
        // before the queued push.
        if (c.scissor) renderer->addCustomCommand([this] { view->popScissor(); });
        renderer->render();
        EXPECT_EQ(renderer->getDrawCallCount(), c.drawCalls) << c.name;
        EXPECT_TRUE(colorNear(screenPixel(32, 32), c.inside)) << c.name;
        EXPECT_TRUE(colorNear(screenPixel(2, 60), c.outside)) << c.name;
    }
}
