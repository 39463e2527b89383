/*
 * Holds uniform values by name for one program and hands them out as immutable snapshots. Each
 * setter finds its entry through slot(), which asks the program for a name until an entry exists
 * and then reuses that entry. A real change drops the cached snapshot, and the next snapshot()
 * copies the values anew, so draws already queued keep the set they took. A registry shares one
 * state per program object, while create() makes a state outside it. The registry has no lock.
 */
#include "engine/renderer/GLProgramState.h"

#include <atomic>

#include "engine/renderer/GLProgramCache.h"

namespace engine {
namespace {

// The map is allocated once and not destroyed at exit, so no state is released during static
// destruction. Its keys stay valid because each state holds a reference to its program.
std::unordered_map<GLProgram*, GLProgramState*>& sharedStates() {
    static auto* states = new std::unordered_map<GLProgram*, GLProgramState*>();
    return *states;
}

// Ids are unique across all states, so an id alone tells whether two uploads carried the same
// values.
unsigned long long nextSnapshotId() {
    static std::atomic<unsigned long long> counter{0};
    return ++counter;
}

bool isSampler(GLenum type) { return type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE; }

}  // namespace

GLProgramState* GLProgramState::create(GLProgram* program) {
    auto* s = new GLProgramState();
    if (s->init(program)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool GLProgramState::init(GLProgram* program) {
    if (!program) return false;
    _program = program;
    return true;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    if (!program) return nullptr;
    auto& states = sharedStates();
    auto it = states.find(program);
    if (it != states.end()) return it->second;
    auto* s = new GLProgramState();
    s->init(program);
    states.emplace(program, s);  // the registry keeps the first reference
    return s;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& key) {
    return getOrCreateWithGLProgram(GLProgramCache::getInstance()->getGLProgram(key));
}

void GLProgramState::removeUnusedSharedStates() {
    auto& states = sharedStates();
    for (auto it = states.begin(); it != states.end();) {
        // A count of 1 is the registry's own reference, so nobody else uses this state.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = states.erase(it);
        } else {
            ++it;
        }
    }
}

void GLProgramState::removeAllSharedStates() {
    auto& states = sharedStates();
    // The entries move to a local map first, so that the releases run while the registry is
    // already empty. clear() is needed because a moved-from map has no specified content.
    auto old = std::move(states);
    states.clear();
    for (auto& kv : old) kv.second->release();
}

// Returns the entry for the name, adding one if the program has such a uniform, or null otherwise.
// An existing entry keeps its old kind so that the setter can compare it. The pointer is valid
// until another entry is added, since _values may reallocate; _index stores positions for the same
// reason.
UniformValue* GLProgramState::slot(const std::string& name, UniformValue::Kind kind, bool* fresh) {
    auto it = _index.find(name);
    if (it != _index.end()) {
        *fresh = false;
        return &_values[it->second];
    }
    const GLProgram::Uniform* u = _program ? _program->getUniform(name) : nullptr;
    if (!u) return nullptr;  // not in the program: silently ignored
    UniformValue v;
    v.location = u->location;
    v.type = u->type;
    v.kind = kind;
    _index.emplace(name, _values.size());
    _values.push_back(std::move(v));
    *fresh = true;
    return &_values.back();
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    bool fresh = false;
    UniformValue* v = slot(name, UniformValue::Kind::Int, &fresh);
    if (!v) return;
    // A new entry already holds 0, so without the fresh test a first call with 0 would look
    // unchanged and an older snapshot would stay in use.
    if (!fresh && v->kind == UniformValue::Kind::Int && v->i == value) return;
    v->kind = UniformValue::Kind::Int;
    v->i = value;
    v->texture.reset();
    changed();
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    bool fresh = false;
    UniformValue* v = slot(name, UniformValue::Kind::Float, &fresh);
    if (!v) return;
    if (!fresh && v->kind == UniformValue::Kind::Float && v->f[0] == value) return;
    v->kind = UniformValue::Kind::Float;
    v->f[0] = value;
    changed();
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    bool fresh = false;
    UniformValue* v = slot(name, UniformValue::Kind::Vec2, &fresh);
    if (!v) return;
    if (!fresh && v->kind == UniformValue::Kind::Vec2 && v->f[0] == value.x && v->f[1] == value.y) return;
    v->kind = UniformValue::Kind::Vec2;
    v->f[0] = value.x;
    v->f[1] = value.y;
    changed();
}

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value) {
    bool fresh = false;
    UniformValue* v = slot(name, UniformValue::Kind::Vec4, &fresh);
    if (!v) return;
    if (!fresh && v->kind == UniformValue::Kind::Vec4 && Vec4(v->f[0], v->f[1], v->f[2], v->f[3]) == value) return;
    v->kind = UniformValue::Kind::Vec4;
    v->f[0] = value.x;
    v->f[1] = value.y;
    v->f[2] = value.z;
    v->f[3] = value.w;
    changed();
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    bool fresh = false;
    UniformValue* v = slot(name, UniformValue::Kind::Texture, &fresh);
    if (!v) return;
    if (!isSampler(v->type)) return;
    GLuint glName = texture ? texture->getName() : 0;
    // The GL name is compared as well, because the same Texture2D may have come to hold another GL
    // texture.
    if (!fresh && v->kind == UniformValue::Kind::Texture && v->texture.get() == texture && v->textureName == glName)
        return;
    // Units are given out from 1 in the order samplers are first set and then kept: after two
    // samplers got 1 and 2, a new texture for the first stays on 1. The zero test covers an entry
    // that another setter created.
    if (fresh || v->unit == 0) v->unit = _nextUnit++;
    v->kind = UniformValue::Kind::Texture;
    v->texture = texture;
    v->textureName = glName;
    changed();
}

void GLProgramState::setUniformTexture(const std::string& name, GLuint textureName) {
    bool fresh = false;
    UniformValue* v = slot(name, UniformValue::Kind::Texture, &fresh);
    if (!v) return;
    if (!isSampler(v->type)) return;
    if (!fresh && v->kind == UniformValue::Kind::Texture && !v->texture && v->textureName == textureName) return;
    if (fresh || v->unit == 0) v->unit = _nextUnit++;
    v->kind = UniformValue::Kind::Texture;
    // No reference is held for a bare GL name, so the caller must keep that texture alive until
    // the queued draws are done.
    v->texture.reset();
    v->textureName = textureName;
    changed();
}

std::shared_ptr<const UniformValues> GLProgramState::snapshot() {
    if (_values.empty()) return nullptr;
    if (!_snapshot) {
        auto s = std::make_shared<UniformValues>();
        s->id = nextSnapshotId();
        s->values = _values;
        _snapshot = std::move(s);
    }
    return _snapshot;
}

}  // namespace engine
