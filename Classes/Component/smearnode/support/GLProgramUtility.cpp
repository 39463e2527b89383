/*
 * Builds shader programs under per-canvas keys and writes named uniforms into the program state a
 * node draws with. A key goes to loadGLProgram, which compiles the program and puts it in the
 * cache; the bind functions set values afterwards. They look the state up through
 * getGLProgramState, so a value for a node without one is dropped silently.
 */
#include "GLProgramUtility.h"

#include <cstdio>

#include "engine/2d/GLProgramProtocol.h"
#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/platform/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"

namespace {
const char* const kTag = "smear";
// Where GL errors of a build are reported from.
const char* const kSourcePath = "Classes/Component/smearnode/support/GLProgramUtility";
}  // namespace

std::string GLProgramUtility::generatedUniqueGLProgramKey(const std::string& name, const void* address) {
    char buffer[256];
    // Names must leave room for the address: the buffer keeps 255 characters and cuts the end,
    // which is the part that tells two canvases apart.
    std::snprintf(buffer, sizeof buffer, "%s%p", name.c_str(), address);
    return buffer;
}

engine::GLProgram* GLProgramUtility::loadGLProgram(const char* vertexSource, const char* fragmentSource,
                                                   const std::string& key) {
    engine::GLProgram* program = engine::GLProgram::createWithByteArrays(vertexSource, fragmentSource);
    // The flag may have been left by earlier GL calls, so a logged code need not come from this
    // build.
    GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        ENGINE_LOG(Error, kTag, "OpenGL error 0x%04X in %s %s %d\n", error, kSourcePath, "loadGLProgram", __LINE__);
    if (!program) {
        ENGINE_LOG(Error, kTag, "smear program %s did not build", key.c_str());
        return nullptr;
    }
    // No lookup comes first, so a new canvas at a freed one's address gets a freshly built program
    // under the same key.
    engine::GLProgramCache::getInstance()->addGLProgram(program, key);
    return program;
}

engine::GLProgramState* GLProgramUtility::getGLProgramState(engine::Node* node) {
    // dynamic_cast of null gives null, so a null node ends like one that is no GLProgramProtocol.
    auto* drawer = dynamic_cast<engine::GLProgramProtocol*>(node);
    return drawer ? drawer->getGLProgramState() : nullptr;
}

void GLProgramUtility::bindUniformInt(engine::Node* node, const std::string& name, int value) {
    if (engine::GLProgramState* state = getGLProgramState(node)) state->setUniformInt(name, value);
}

void GLProgramUtility::bindUniformFloat(engine::Node* node, const std::string& name, float value) {
    if (engine::GLProgramState* state = getGLProgramState(node)) state->setUniformFloat(name, value);
}

void GLProgramUtility::bindUniformVec2(engine::Node* node, const std::string& name, const engine::Vec2& value) {
    if (engine::GLProgramState* state = getGLProgramState(node)) state->setUniformVec2(name, value);
}

void GLProgramUtility::bindUniformVec4(engine::Node* node, const std::string& name, const engine::Vec4& value) {
    if (engine::GLProgramState* state = getGLProgramState(node)) state->setUniformVec4(name, value);
}

void GLProgramUtility::bindUniformTexture(engine::Node* node, const std::string& name, engine::Texture2D* texture) {
    if (engine::GLProgramState* state = getGLProgramState(node)) state->setUniformTexture(name, texture);
}
