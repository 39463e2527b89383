#pragma once
#include <string>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/renderer/GLProgram.h"

namespace engine {

// Programs by key. Adding under a key in use replaces the older program. The stock programs
// (GLProgram::SHADER_NAME_*) are built on first request, so the cache needs a current context
// only when a program is asked for.
class GLProgramCache : public Ref {
public:
    static GLProgramCache* getInstance();
    // Drops the process-wide cache (and the shared program states); for context teardown.
    static void destroyInstance();

    void addGLProgram(GLProgram* program, const std::string& key);
    GLProgram* getGLProgram(const std::string& key);
    // False when nothing was cached under the key.
    bool removeGLProgram(const std::string& key);
    void removeAllGLPrograms();
    size_t size() const { return _programs.size(); }

    void loadDefaultGLPrograms();

private:
    GLProgramCache() = default;
    GLProgram* buildStock(const std::string& key);
    Map<std::string, GLProgram*> _programs;
};

}  // namespace engine
