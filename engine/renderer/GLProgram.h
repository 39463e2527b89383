#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/platform/GL.h"

namespace engine {

// A linked GLSL ES 1.00 program. Vertices come in through a_position, a_color and a_texCoord
// (bound to fixed locations before linking); the renderer feeds the projection through
// u_projection and the node's texture through u_texture (unit 0) when the program has them.
class GLProgram : public Ref {
public:
    // Stock programs, found in GLProgramCache under these keys.
    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR;
    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;  // the same program
    static const char* const SHADER_NAME_POSITION_COLOR;
    static const char* const SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST;

    static const char* const ATTRIBUTE_NAME_POSITION;   // "a_position"
    static const char* const ATTRIBUTE_NAME_COLOR;      // "a_color"
    static const char* const ATTRIBUTE_NAME_TEX_COORD;  // "a_texCoord"
    static const char* const UNIFORM_NAME_PROJECTION;   // "u_projection"
    static const char* const UNIFORM_NAME_TEXTURE;      // "u_texture"
    static const char* const UNIFORM_NAME_ALPHA_TEST_VALUE;  // "u_alpha_value"

    enum VertexAttrib : GLuint { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2 };

    struct Uniform {
        GLint location = -1;
        GLenum type = 0;
        GLint size = 0;
    };

    // Null when compiling or linking fails; the driver's log is written to the engine log.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    ~GLProgram() override;

    GLuint getProgram() const { return _program; }
    // The active uniform of that name (arrays also answer to their bare name), or null when
    // the program lacks it or the compiler removed it.
    const Uniform* getUniform(const std::string& name) const;
    GLint getUniformLocation(const std::string& name) const;
    // The driver's messages of the last failed build.
    const std::string& getErrorLog() const { return _errorLog; }

    void use() const { glUseProgram(_program); }
    GLint getProjectionLocation() const { return _projectionLocation; }

    // Bookkeeping for the renderer: what it last uploaded into this program object.
    unsigned long long appliedProjection = 0;
    unsigned long long appliedUniforms = 0;

    // Where the colour's alpha comes from, known for the stock programs only: the renderer
    // draws full-alpha draws of those without blending.
    enum class AlphaSource { Unknown, Vertex, VertexTimesTexture };
    AlphaSource alphaSource = AlphaSource::Unknown;

private:
    GLuint compile(GLenum type, const char* source);

    GLuint _program = 0;
    GLint _projectionLocation = -1;
    std::unordered_map<std::string, Uniform> _uniforms;
    std::string _errorLog;
};

}  // namespace engine
