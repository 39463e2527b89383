/*
 * Walks a node tree depth first and gives one program or state to the nodes that implement the
 * protocol; others are passed over but their children are still visited, and a null argument
 * changes nothing.
 */
#include "engine/2d/GLProgramProtocol.h"

#include "engine/2d/Node.h"

namespace engine {

void setGLProgramRecursively(Node* node, GLProgram* program) {
    if (!node || !program) return;
    if (auto* p = dynamic_cast<GLProgramProtocol*>(node)) p->setGLProgram(program);
    for (Node* child : node->getChildren()) setGLProgramRecursively(child, program);
}

void setGLProgramStateRecursively(Node* node, GLProgramState* state) {
    if (!node || !state) return;
    if (auto* p = dynamic_cast<GLProgramProtocol*>(node)) p->setGLProgramState(state);
    for (Node* child : node->getChildren()) setGLProgramStateRecursively(child, state);
}

}  // namespace engine
