#pragma once
#include "engine/base/RefPtr.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"

namespace engine {

class Node;

// Nodes that draw with a shader program (sprites, draw nodes). setGLProgram uses the program's
// shared state (one per program); setGLProgramState gives the node a state of its own.
class GLProgramProtocol {
public:
    virtual ~GLProgramProtocol() = default;
    virtual void setGLProgram(GLProgram* program) {
        if (program) _glProgramState = GLProgramState::getOrCreateWithGLProgram(program);
    }
    virtual GLProgram* getGLProgram() const { return _glProgramState ? _glProgramState->getGLProgram() : nullptr; }
    virtual void setGLProgramState(GLProgramState* state) {
        if (state) _glProgramState = state;
    }
    virtual GLProgramState* getGLProgramState() const { return _glProgramState.get(); }

protected:
    RefPtr<GLProgramState> _glProgramState;
};

// The program (its shared state) on the node and on every descendant that draws with one.
void setGLProgramRecursively(Node* node, GLProgram* program);
// The state on the node and on every descendant that draws with a program.
void setGLProgramStateRecursively(Node* node, GLProgramState* state);

}  // namespace engine
