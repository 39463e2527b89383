/*
 * Keeps GL programs by key and builds the stock ones when they are first asked for. getGLProgram
 * looks in the map and falls back to buildStock, which picks a shader pair, compiles it and stores
 * the result. A failed build is not stored, so the next request compiles again. The instance is
 * created without a lock, so calls must not race.
 */
#include "engine/renderer/GLProgramCache.h"

#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Shaders.h"

namespace engine {
namespace {
GLProgramCache* g_instance = nullptr;
}

GLProgramCache* GLProgramCache::getInstance() {
    if (!g_instance) g_instance = new GLProgramCache();
    return g_instance;
}

void GLProgramCache::destroyInstance() {
    // The shared states hold references to their programs, so they go first; otherwise those
    // programs would outlive the cache.
    GLProgramState::removeAllSharedStates();
    if (g_instance) {
        g_instance->release();
        g_instance = nullptr;
    }
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    _programs.insert(key, program);
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    if (GLProgram* p = _programs.at(key)) return p;
    return buildStock(key);
}

bool GLProgramCache::removeGLProgram(const std::string& key) { return _programs.erase(key); }

void GLProgramCache::removeAllGLPrograms() { _programs.clear(); }

void GLProgramCache::loadDefaultGLPrograms() {
    // The _NO_MVP name is left out because it stands for the same program as the first key.
    for (const char* key : {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, GLProgram::SHADER_NAME_POSITION_COLOR,
                            GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST}) {
        getGLProgram(key);
    }
}

GLProgram* GLProgramCache::buildStock(const std::string& key) {
    const char* vert = nullptr;
    const char* frag = nullptr;
    if (key == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR || key == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP) {
        // Both names give one program object, so their uniform state is one as well.
        if (GLProgram* p = _programs.at(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR)) {
            _programs.insert(key, p);
            return p;
        }
        vert = shaders::positionTextureColorVert;
        frag = shaders::positionTextureColorFrag;
    } else if (key == GLProgram::SHADER_NAME_POSITION_COLOR) {
        vert = shaders::positionColorVert;
        frag = shaders::positionColorFrag;
    } else if (key == GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST) {
        vert = shaders::positionTextureColorVert;
        frag = shaders::positionTextureAlphaTestFrag;
    } else {
        return nullptr;
    }
    GLProgram* p = GLProgram::createWithByteArrays(vert, frag);
    if (!p) return nullptr;
    // The pointers are compared, not the text, to tell which source was chosen above. The
    // alpha-test program matches neither and stays Unknown.
    if (frag == shaders::positionColorFrag) p->alphaSource = GLProgram::AlphaSource::Vertex;
    if (frag == shaders::positionTextureColorFrag) p->alphaSource = GLProgram::AlphaSource::VertexTimesTexture;
    _programs.insert(key, p);
    // When the second name is asked for first, the program is stored under the main name too;
    // otherwise a later request for that one would build a separate object.
    if (key == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP)
        _programs.insert(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, p);
    return p;
}

}  // namespace engine
