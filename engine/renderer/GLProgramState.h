#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

struct Vec4 {
    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit Vec4(const Color4F& c) : x(c.r), y(c.g), z(c.b), w(c.a) {}
    constexpr bool operator==(const Vec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// One uniform value as the renderer uploads it.
struct UniformValue {
    enum class Kind { Int, Float, Vec2, Vec4, Texture };
    GLint location = -1;
    GLenum type = 0;  // the program's declared type
    Kind kind = Kind::Int;
    float f[4] = {0, 0, 0, 0};
    int i = 0;
    GLuint unit = 0;  // samplers: the texture unit, from 1 up (0 is the node's own texture)
    GLuint textureName = 0;
    RefPtr<Texture2D> texture;  // keeps a queued texture alive until it has been drawn
};

// An immutable set of values, shared by every draw queued between two changes.
struct UniformValues {
    unsigned long long id = 0;
    std::vector<UniformValue> values;
};

// Named uniform values for a program, kept between draws and applied at each draw. A name the
// program lacks (or the compiler removed) is ignored. Samplers get their own texture units.
// getOrCreateWithGLProgram gives the one state shared by every user of a program.
class GLProgramState : public Ref {
public:
    static GLProgramState* create(GLProgram* program);
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& key);
    // Shared states that only the registry holds are dropped (with their programs' references).
    static void removeUnusedSharedStates();
    static void removeAllSharedStates();

    bool init(GLProgram* program);
    GLProgram* getGLProgram() const { return _program; }

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformVec4(const std::string& name, const Color4F& value) { setUniformVec4(name, Vec4(value)); }
    void setUniformTexture(const std::string& name, Texture2D* texture);
    void setUniformTexture(const std::string& name, GLuint textureName);

    // True when a value is held for the name (that is, the program has the uniform).
    bool hasUniform(const std::string& name) const { return _index.count(name) != 0; }
    size_t getUniformCount() const { return _values.size(); }

    // The current values; the same object until a value changes.
    std::shared_ptr<const UniformValues> snapshot();

private:
    UniformValue* slot(const std::string& name, UniformValue::Kind kind, bool* fresh);
    void changed() { _snapshot.reset(); }

    RefPtr<GLProgram> _program;
    std::vector<UniformValue> _values;
    std::unordered_map<std::string, size_t> _index;
    std::shared_ptr<const UniformValues> _snapshot;
    GLuint _nextUnit = 1;
};

}  // namespace engine
