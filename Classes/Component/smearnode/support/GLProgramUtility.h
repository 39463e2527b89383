#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/renderer/GLProgramState.h"

namespace engine {
class GLProgram;
class Node;
class Texture2D;
}  // namespace engine

// Builds, caches and feeds the smear canvases' programs. Each canvas keys its program by a name
// and its own address, so every live canvas has a program (and uniform values) of its own.
class GLProgramUtility {
public:
    // The name followed by the address, as "%s%p" prints them.
    static std::string generatedUniqueGLProgramKey(const std::string& name, const void* address);
    // Builds the program and adds it to the program cache under the key (replacing an older one).
    // A GL error raised meanwhile is logged and does not stop the build. Null (logged) when the
    // sources do not compile or link.
    static engine::GLProgram* loadGLProgram(const char* vertexSource, const char* fragmentSource,
                                            const std::string& key);
    // The program state the node draws with, or null when it draws with none.
    static engine::GLProgramState* getGLProgramState(engine::Node* node);

    // Named uniforms in the node's program state; nothing for a node without one.
    static void bindUniformInt(engine::Node* node, const std::string& name, int value);
    static void bindUniformFloat(engine::Node* node, const std::string& name, float value);
    static void bindUniformVec2(engine::Node* node, const std::string& name, const engine::Vec2& value);
    static void bindUniformVec4(engine::Node* node, const std::string& name, const engine::Vec4& value);
    static void bindUniformTexture(engine::Node* node, const std::string& name, engine::Texture2D* texture);
};
