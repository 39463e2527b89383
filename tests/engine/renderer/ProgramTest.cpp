/*
 * Checks how shader programs are built, cached and fed uniform values, mostly by drawing quads and
 * comparing the resulting pixels. The fixture gives each test a white texture and a fresh program
 * whose fragment shader picks its output by an integer uniform, so one program can show which
 * value arrived. Values are set on a program state, a draw is queued with that state, and pixels
 * are read only after render() has run the queue.
 */
#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/renderer/Shaders.h"

using namespace engine;
using enginetest::colorNear;

namespace {
// The value of i_mode decides which uniforms reach the pixel; a value outside 1 to 4, such as 0,
// falls through to vertex colour times u_texture. f_unused is declared but must stay unread: the
// tests rely on the GLSL compiler dropping it from the active uniforms.
const char* kProbeFrag = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D s_first;
uniform sampler2D s_second;
uniform int i_mode;
uniform float f_gain;
uniform vec2 v_pair;
uniform vec4 v_quad;
uniform float f_unused;
void main() {
    if (i_mode == 1) gl_FragColor = texture2D(s_first, v_texCoord);
    else if (i_mode == 2) gl_FragColor = texture2D(s_second, v_texCoord);
    else if (i_mode == 3) gl_FragColor = vec4(f_gain, v_pair.x, v_pair.y, 1.0);
    else if (i_mode == 4) gl_FragColor = v_quad;
    else gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";
}  // namespace

class ProgramTest : public enginetest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        white = solidTexture(2, 2, Color4B::WHITE);
        program = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, kProbeFrag);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use program
        // without checking it again.
        ASSERT_NE(program.get(), nullptr);
    }
    // Only queues the quad; the caller must still call render(). Blending is disabled so that the
    // shader's output reaches the screen unmixed and can be compared directly.
    void drawWith(GLProgramState* state, const Rect& r) {
        DrawMaterial m = stockMaterial(white, BlendFunc::DISABLE);
        m.programState = state;
        auto q = quad(r, Color4B::WHITE);
        renderer->addQuads(m, &q, 1, Mat4::IDENTITY);
    }
    RefPtr<Texture2D> white;
    RefPtr<GLProgram> program;
};

TEST_F(ProgramTest, FailedBuildsAreReportedWithTheDriversLog) {
    log::setEcho(false);
    // Each pair fails at a different stage: an undeclared identifier, an int assigned to a vec4,
    // and a varying the fragment shader reads but the vertex shader does not write. In the last
    // pair both shaders compile, and only joining them fails.
    struct Case {
        const char* name;
        const char* vert;
        const char* frag;
        const char* logged;
    } cases[] = {
        {"vertex compile", "void main() { gl_Position = nothing; }", shaders::positionColorFrag,
         "vertex shader failed to compile"},
        {"fragment compile", shaders::positionColorVert, "precision highp float; void main() { gl_FragColor = 1; }",
         "fragment shader failed to compile"},
        {"link", shaders::positionColorVert,
         "precision highp float; varying vec4 v_never; void main() { gl_FragColor = v_never; }", "link failed"},
    };
    for (const Case& c : cases) {
        log::startCapture();
        log::clearCaptured();
        GLProgram* p = GLProgram::createWithByteArrays(c.vert, c.frag);
        log::stopCapture();
        EXPECT_EQ(p, nullptr) << c.name;
        EXPECT_TRUE(log::capturedContains(c.logged)) << c.name;
        // The driver's own words follow the heading.
        auto records = log::captured();
        ASSERT_FALSE(records.empty()) << c.name;
        // Asks for more than 8 characters beyond the heading. For "link failed", which has 11, the
        // message must be at least 20 long, so a bare heading does not pass.
        EXPECT_GT(records.back().message.size(), std::string(c.logged).size() + 8) << c.name;
    }
    log::setEcho(true);
}

TEST_F(ProgramTest, CacheAddsReplacesLooksUpAndRemoves) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* stock = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    ASSERT_NE(stock, nullptr);
    // Two names lead to the same program object, so this compares pointers rather than just
    // checking for null.
    EXPECT_EQ(cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP), stock);
    EXPECT_NE(cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR), nullptr);
    EXPECT_NE(cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST), nullptr);
    EXPECT_EQ(cache->getGLProgram("nobody"), nullptr);

    cache->addGLProgram(program, "probe");
    EXPECT_EQ(cache->getGLProgram("probe"), program.get());
    // Taken while both the fixture and the cache hold the program. Replacing the entry must drop
    // exactly one reference, and the fixture's own reference keeps the object alive for the second
    // reading.
    unsigned before = program->getReferenceCount();
    RefPtr<GLProgram> other = GLProgram::createWithByteArrays(shaders::positionColorVert, shaders::positionColorFrag);
    cache->addGLProgram(other, "probe");  // replaces, and lets the old one go
    EXPECT_EQ(cache->getGLProgram("probe"), other.get());
    EXPECT_EQ(program->getReferenceCount(), before - 1);
    EXPECT_TRUE(cache->removeGLProgram("probe"));
    EXPECT_FALSE(cache->removeGLProgram("probe"));
    EXPECT_EQ(cache->getGLProgram("probe"), nullptr);
}

TEST_F(ProgramTest, UniformsOfEveryKindReachTheProgram) {
    RefPtr<Texture2D> red = solidTexture(2, 2, Color4B(255, 0, 0, 255));
    RefPtr<Texture2D> green = solidTexture(2, 2, Color4B(0, 255, 0, 255));
    // Every setter also picks the mode that reads its uniforms. Both sampler cases set both
    // textures, so if the two shared a texture unit, one of the cases would show the wrong colour.
    struct Case {
        const char* name;
        std::function<void(GLProgramState*)> set;
        Color4B expected;
    } cases[] = {
        {"first sampler", [&](GLProgramState* s) {
             s->setUniformTexture("s_first", red);
             s->setUniformTexture("s_second", green);
             s->setUniformInt("i_mode", 1);
         }, Color4B(255, 0, 0, 255)},
        {"second sampler on its own unit", [&](GLProgramState* s) {
             s->setUniformTexture("s_first", red);
             s->setUniformTexture("s_second", green);
             s->setUniformInt("i_mode", 2);
         }, Color4B(0, 255, 0, 255)},
        {"float and vec2", [](GLProgramState* s) {
             s->setUniformInt("i_mode", 3);
             s->setUniformFloat("f_gain", 1.0f);
             // 0.5 scales to 127.5 of 255, hence the expected 128 in green, compared with a
             // tolerance.
             s->setUniformVec2("v_pair", Vec2(0.5f, 0.0f));
         }, Color4B(255, 128, 0, 255)},
        {"vec4", [](GLProgramState* s) {
             s->setUniformInt("i_mode", 4);
             s->setUniformVec4("v_quad", Vec4(0.f, 0.f, 1.f, 1.f));
         }, Color4B(0, 0, 255, 255)},
        {"missing and removed uniforms are ignored", [](GLProgramState* s) {
             s->setUniformFloat("f_unused", 3.f);
             s->setUniformVec2("no_such_uniform", Vec2(1, 1));
             s->setUniformInt("i_mode", 0);
         }, Color4B(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        // A new state for each case keeps values set by one case from reaching the next.
        RefPtr<GLProgramState> state = GLProgramState::create(program);
        // glGetError hands out one recorded error per call, so the loop drains them all. The check
        // after drawing then sees only errors raised by this case.
        while (glGetError() != GL_NO_ERROR) {
        }
        log::startCapture();
        log::clearCaptured();
        c.set(state);
        // Holds in the last case too, where f_unused has just been set: setting a uniform the
        // program lacks leaves no entry and, as checked below, no log record.
        EXPECT_FALSE(state->hasUniform("f_unused"));
        EXPECT_FALSE(state->hasUniform("no_such_uniform"));
        clearScreen();
        drawWith(state, Rect(0, 0, 64, 64));
        renderer->render();
        log::stopCapture();
        EXPECT_TRUE(log::captured().empty()) << c.name;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
        EXPECT_TRUE(colorNear(screenPixel(32, 32), c.expected)) << c.name;
    }
}

TEST_F(ProgramTest, EachDrawKeepsTheValuesItWasQueuedWith) {
    // Two draws queued with different values before one render: each keeps its own.
    RefPtr<GLProgramState> state = GLProgramState::create(program);
    state->setUniformInt("i_mode", 4);
    state->setUniformVec4("v_quad", Vec4(1, 0, 0, 1));
    clearScreen();
    drawWith(state, Rect(0, 0, 32, 64));
    state->setUniformVec4("v_quad", Vec4(0, 1, 0, 1));
    drawWith(state, Rect(32, 0, 32, 64));
    renderer->resetStatistics();
    renderer->render();
    // Both draws share program, texture and blending and differ only in v_quad, so merging them
    // into one call would lose a colour.
    EXPECT_EQ(renderer->getDrawCallCount(), 2u);
    EXPECT_TRUE(colorNear(screenPixel(10, 10), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(screenPixel(50, 10), Color4B(0, 255, 0, 255)));
    // Values stay set between frames, also after another state drove the same program.
    RefPtr<GLProgramState> other = GLProgramState::create(program);
    other->setUniformInt("i_mode", 3);
    clearScreen();
    drawWith(other, Rect(0, 0, 64, 64));
    // Drawn over the left half of the other state's quad without setting anything again, so the
    // green expected at (10, 10) must come from the value set before the previous render.
    drawWith(state, Rect(0, 0, 32, 64));
    renderer->render();
    EXPECT_TRUE(colorNear(screenPixel(10, 10), Color4B(0, 255, 0, 255)));
}

TEST_F(ProgramTest, SharedStateIsOnePerProgram) {
    GLProgramState* a = GLProgramState::getOrCreateWithGLProgram(program);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(program), a);
    // Same sources but a separate program object, so it must get a state of its own.
    RefPtr<GLProgram> second = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, kProbeFrag);
    GLProgramState* b = GLProgramState::getOrCreateWithGLProgram(second);
    EXPECT_NE(a, b);
    a->setUniformFloat("f_gain", 0.25f);
    EXPECT_TRUE(a->hasUniform("f_gain"));
    // Both programs have f_gain, but only a was given a value: hasUniform() tells what was set on
    // that state, not what the shader declares.
    EXPECT_FALSE(b->hasUniform("f_gain"));
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(nullptr), nullptr);
}

TEST_F(ProgramTest, AlphaTestProgramDiscardsAtOrBelowTheThreshold) {
    // Texels of alpha 0, 127 and 128 side by side (premultiplied colour white).
    uint8_t px[3 * 4] = {255, 255, 255, 0, 255, 255, 255, 127, 255, 255, 255, 128};
    RefPtr<Texture2D> t = Texture2D::create();
    ASSERT_TRUE(t->initWithData(px, sizeof px, Texture2D::PixelFormat::RGBA8888, 3, 1, Size(3, 1)));
    // Nearest sampling keeps the three alpha values apart; smoothing would mix neighbouring texels
    // around the threshold.
    t->setAliasTexParameters();
    RefPtr<GLProgramState> s = GLProgramState::create(
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST));
    // Halfway between two byte values, so rounding cannot flip the result: 127/255 lies below it
    // and 128/255 above.
    s->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, 127.5f / 255.f);
    clearScreen(Color4F(0, 0, 1, 1));
    DrawMaterial m = stockMaterial(t, BlendFunc::DISABLE);
    m.programState = s;
    // 48 pixels over 3 texels gives 16 pixels each, so x = 8, 24 and 40 are the texel centres.
    auto q = quad(Rect(0, 0, 48, 16), Color4B::WHITE);
    renderer->addQuads(m, &q, 1, Mat4::IDENTITY);
    renderer->render();
    EXPECT_TRUE(colorNear(screenPixel(8, 8), Color4B(0, 0, 255, 255)));    // alpha 0: discarded
    EXPECT_TRUE(colorNear(screenPixel(24, 8), Color4B(0, 0, 255, 255)));   // 127: discarded
    EXPECT_TRUE(colorNear(screenPixel(40, 8), Color4B(128, 128, 128, 128)));  // 128: drawn as is
}
