/*
 * Tests the helpers that name, build and cache shader programs and pass uniform values to a node.
 * Programs are compiled from the real shader sources with the stock vertex program, then looked up
 * in the shared cache under the key they were built with. Failures are checked through the
 * captured log, so the fixture turns capture on before each test and off after it. Uniform values
 * go through the program state of a node, and a node without one must be left alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GLProgramUtility.h"
#include "SmearShaders.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Shaders.h"
#include "tests/engine/renderer/GLTestSupport.h"

namespace {

class GLProgramUtilityTest : public enginetest::SceneTest {
protected:
    // Clearing after the start leaves an empty log, so a line found by a test was written during
    // that test. Echo is off to keep expected errors out of the test output.
    void SetUp() override {
        SceneTest::SetUp();
        engine::log::setEcho(false);
        engine::log::startCapture();
        engine::log::clearCaptured();
    }
    // The log is shared by the whole process, so capture and echo must be put back for the tests
    // that follow.
    void TearDown() override {
        engine::log::stopCapture();
        engine::log::setEcho(true);
        SceneTest::TearDown();
    }
};

TEST(GLProgramUtilityKey, IsTheNameFollowedByThePrintedAddress) {
    int a = 0, b = 0;
    char expected[64];
    // The form in which %p prints an address differs between platforms, so the expected key is
    // made here instead of being written out.
    std::snprintf(expected, sizeof expected, "SmearShaderName%p", static_cast<void*>(&a));
    EXPECT_EQ(GLProgramUtility::generatedUniqueGLProgramKey("SmearShaderName", &a), expected);
    // Two variables alive at the same time have different addresses, and that is what makes the
    // keys of two owners differ.
    EXPECT_NE(GLProgramUtility::generatedUniqueGLProgramKey("SmearShaderName", &a),
              GLProgramUtility::generatedUniqueGLProgramKey("SmearShaderName", &b));
}

TEST_F(GLProgramUtilityTest, EveryFragmentSourceBuildsAgainstTheStockVertexProgramAndIsCached) {
    // The uniforms named here must survive linking. A GLSL compiler may drop a uniform the shader
    // does not use, and the lookup would then give null.
    struct Case {
        const char* name;
        const char* source;
        std::vector<const char*> uniforms;
    };
    const Case cases[] = {
        {"canvas", smearPositonTextureColor_frag, {"s_texture_paint", "s_texture_target", "f_solid_rate", "b_solid_enable"}},
        {"clipping", SmearClippingPositonTextureColor_frag, {"s_texture_stencil", "v_texCoord_stencil", "f_alpha_threshold", "b_stencil_inverted"}},
        {"clipping bone", SmearClippingBonePositonTextureColor_frag, {"s_texture_stencil", "v_texCoord_stencil"}},
        {"segment", SmearSegmentPositonTextureColor_frag, {"s_texture_segment", "v_color_segment", "v_texSize_segment"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GLSL ES has no default float precision in fragment shaders, so this block is needed
        // there. The guard hides it from desktop GL.
        EXPECT_NE(std::string(c.source).find("#ifdef GL_ES\nprecision highp float;\n#endif"), std::string::npos);
        const std::string key = std::string("test-") + c.name;
        engine::GLProgram* program = GLProgramUtility::loadGLProgram(engine::shaders::positionTextureColorVert, c.source, key);
        ASSERT_NE(program, nullptr) << engine::log::captured().size();
        // The program returned and the one in the cache must be the same object.
        EXPECT_EQ(engine::GLProgramCache::getInstance()->getGLProgram(key), program);
        for (const char* u : c.uniforms) EXPECT_NE(program->getUniform(u), nullptr) << u;
    }
    // Compares the text and not the pointers. Both clipping sources have to stay the same, so an
    // edit to one needs the same edit in the other.
    EXPECT_STREQ(SmearClippingPositonTextureColor_frag, SmearClippingBonePositonTextureColor_frag);
    // Looks at the log of all the builds above together.
    EXPECT_FALSE(engine::log::capturedContains("OpenGL error"));
}

TEST_F(GLProgramUtilityTest, AProgramThatDoesNotBuildIsNullLoggedAndNotCached) {
    const size_t before = engine::GLProgramCache::getInstance()->size();
    // The source says nonsense and the key says broken, so the word found in the log comes from
    // the key.
    EXPECT_EQ(GLProgramUtility::loadGLProgram(engine::shaders::positionTextureColorVert, "void main() { nonsense; }", "broken"),
              nullptr);
    EXPECT_TRUE(engine::log::capturedContains("broken"));
    EXPECT_EQ(engine::GLProgramCache::getInstance()->size(), before);
}

TEST_F(GLProgramUtilityTest, AGLErrorRaisedDuringTheBuildIsLoggedWithItsLine) {
    // GL keeps an error flag until glGetError reads it. This one is raised before the build, yet
    // it is found and logged during it, and the program is still returned.
    glBindTexture(0x1234, 0);  // GL_INVALID_ENUM, left pending for the build to find
    EXPECT_NE(GLProgramUtility::loadGLProgram(engine::shaders::positionTextureColorVert, smearPositonTextureColor_frag, "k"),
              nullptr);
    EXPECT_TRUE(engine::log::capturedContains(
        "OpenGL error 0x0500 in Classes/Component/smearnode/support/GLProgramUtility loadGLProgram"));
}

TEST_F(GLProgramUtilityTest, UniformsGoToTheNodesProgramStateAndNodesWithoutOneAreIgnored) {
    engine::GLProgram* program =
        GLProgramUtility::loadGLProgram(engine::shaders::positionTextureColorVert, smearPositonTextureColor_frag, "u");
    ASSERT_NE(program, nullptr);
    engine::Sprite* sprite = engine::Sprite::create();
    // The program must be set first, because the state read on the next line belongs to the
    // program of the node.
    sprite->setGLProgram(program);
    engine::GLProgramState* state = GLProgramUtility::getGLProgramState(sprite);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getGLProgram(), program);
    GLProgramUtility::bindUniformInt(sprite, "b_solid_enable", 1);
    GLProgramUtility::bindUniformFloat(sprite, "f_solid_rate", 0.5f);
    GLProgramUtility::bindUniformVec2(sprite, "v_texSize_paint", engine::Vec2(8, 8));
    GLProgramUtility::bindUniformVec4(sprite, "v_color_target", engine::Vec4(1, 0, 0, 1));
    engine::RefPtr<engine::Texture2D> texture = solidTexture(2, 2, engine::Color4B::RED);
    GLProgramUtility::bindUniformTexture(sprite, "s_texture_paint", texture);
    // The program has no uniform of this name, so nothing is stored and the count below stays at
    // the five bound before it.
    GLProgramUtility::bindUniformFloat(sprite, "not_in_the_program", 1.f);
    EXPECT_EQ(state->getUniformCount(), 5u);
    EXPECT_FALSE(state->hasUniform("not_in_the_program"));

    engine::Node* plain = engine::Node::create();
    // A plain node has no program and therefore no state, which is the case the bind helpers must
    // get through.
    EXPECT_EQ(GLProgramUtility::getGLProgramState(plain), nullptr);
    GLProgramUtility::bindUniformFloat(plain, "f_solid_rate", 1.f);  // nothing to set, no crash
    GLProgramUtility::bindUniformFloat(nullptr, "f_solid_rate", 1.f);
}

}  // namespace
