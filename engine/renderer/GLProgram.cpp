/*
 * Compiles a vertex and a fragment shader, links them with fixed attribute locations and records
 * the program's active uniforms by name. The whole build runs in initWithByteArrays and needs a
 * current GL context. A new program replaces the one held before only after its link has
 * succeeded, so a failed rebuild keeps the earlier program and its uniform table. Later lookups
 * read that table and make no GL calls.
 */
#include "engine/renderer/GLProgram.h"

#include <vector>

#include "engine/base/Log.h"

namespace engine {

const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* const GLProgram::SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";

const char* const GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* const GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* const GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
const char* const GLProgram::UNIFORM_NAME_PROJECTION = "u_projection";
const char* const GLProgram::UNIFORM_NAME_TEXTURE = "u_texture";
const char* const GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE = "u_alpha_value";

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    auto* p = new GLProgram();
    if (p->initWithByteArrays(vertexSource, fragmentSource)) {
        p->autorelease();
        return p;
    }
    // The object's error log goes with it, so after a null result the messages are found in the
    // engine log alone.
    delete p;
    return nullptr;
}

GLProgram::~GLProgram() {
    if (_program) glDeleteProgram(_program);
}

GLuint GLProgram::compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    if (!shader) {
        _errorLog = "glCreateShader failed";
        ENGINE_LOGE("GLProgram: cannot create a shader object");
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // The reported length counts the terminating zero, so 0 and 1 both mean no message. The
        // buffer then still holds one zero byte, and text.data() reads as an empty string.
        std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1), '\0');
        if (len > 1) glGetShaderInfoLog(shader, len, nullptr, text.data());
        _errorLog = text.data();
        ENGINE_LOGE("GLProgram: %s shader failed to compile:\n%s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                    _errorLog.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource) {
        ENGINE_LOGE("GLProgram: missing shader source");
        return false;
    }
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // A binding takes effect at the next link, so these calls must come before glLinkProgram.
    // Binding a name the shaders do not declare is harmless.
    glBindAttribLocation(program, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(program, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(program, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program. Doing it
    // here covers both the failed and the successful link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint len = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1), '\0');
        if (len > 1) glGetProgramInfoLog(program, len, nullptr, text.data());
        _errorLog = text.data();
        ENGINE_LOGE("GLProgram: link failed:\n%s", _errorLog.c_str());
        glDeleteProgram(program);
        return false;
    }
    if (_program) glDeleteProgram(_program);
    _program = program;
    _errorLog.clear();

    _uniforms.clear();
    GLint count = 0, maxLen = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLen);
    std::vector<char> name(static_cast<size_t>(maxLen > 0 ? maxLen : 1) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        Uniform u;
        GLsizei len = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &len, &u.size, &u.type,
                           name.data());
        std::string key(name.data(), static_cast<size_t>(len));
        u.location = glGetUniformLocation(program, key.c_str());
        // Built-in uniforms can be listed as active yet have no location, and nothing could be
        // uploaded to them.
        if (u.location < 0) continue;
        // GL lists an array as its first element, so "u_w[0]" (6 characters) is stored as "u_w".
        // The location was asked for with the full name beforehand.
        if (key.size() > 3 && key.compare(key.size() - 3, 3, "[0]") == 0) key.resize(key.size() - 3);
        _uniforms[key] = u;
    }
    _projectionLocation = getUniformLocation(UNIFORM_NAME_PROJECTION);
    // The node's own texture is always on unit 0.
    if (const Uniform* tex = getUniform(UNIFORM_NAME_TEXTURE)) {
        // glUniform1i writes to the program in use, so this one has to be made current first. It
        // stays current after the return.
        glUseProgram(program);
        glUniform1i(tex->location, 0);
    }
    // Snapshot ids start at 1, so 0 matches none of them and the newly linked program counts as
    // having no values applied.
    appliedProjection = 0;
    appliedUniforms = 0;
    return true;
}

// The pointer leads into _uniforms and is valid until the next successful initWithByteArrays
// clears the table.
const GLProgram::Uniform* GLProgram::getUniform(const std::string& name) const {
    auto it = _uniforms.find(name);
    return it == _uniforms.end() ? nullptr : &it->second;
}

GLint GLProgram::getUniformLocation(const std::string& name) const {
    const Uniform* u = getUniform(name);
    return u ? u->location : -1;
}

}  // namespace engine
