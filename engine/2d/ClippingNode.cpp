#include "engine/2d/ClippingNode.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/GLProgramProtocol.h"
#include "engine/base/Log.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/Renderer.h"

namespace engine {

// What one visit saved at render time, shared by its three commands.
struct ClippingNode::PassState {
    bool clipped = false;
    int layer = 0;
    GLboolean stencilTest = GL_FALSE;
    GLint writeMask = 0, func = GL_ALWAYS, ref = 0, valueMask = 0, fail = GL_KEEP, zfail = GL_KEEP, zpass = GL_KEEP;
};

namespace {
// Running clipping nodes per stencil node. Entries live while some running clipping node holds
// (and retains) the stencil, so a key never outlives its node.
struct StencilUse {
    int running = 0;
    bool enteredHere = false;  // false: the stencil was running already (a tree of its own)
    bool exitStarted = false;  // onExitTransitionDidStart passed on by the last user
};
std::unordered_map<Node*, StencilUse>& stencilUses() {
    static std::unordered_map<Node*, StencilUse> uses;
    return uses;
}
}  // namespace

void ClippingNode::stencilEnter(Node* stencil, bool transitionFinished) {
    if (!stencil) return;
    StencilUse& use = stencilUses()[stencil];
    if (use.running++ > 0) return;
    use.enteredHere = !stencil->isRunning();
    if (!use.enteredHere) return;
    stencil->onEnter();
    if (transitionFinished) stencil->onEnterTransitionDidFinish();
}

void ClippingNode::stencilExit(Node* stencil) {
    if (!stencil) return;
    auto it = stencilUses().find(stencil);
    if (it == stencilUses().end()) return;
    if (--it->second.running > 0) return;
    const StencilUse use = it->second;
    stencilUses().erase(it);
    if (!use.enteredHere) return;
    RefPtr<Node> keep(stencil);
    if (!use.exitStarted) stencil->onExitTransitionDidStart();
    stencil->onExit();
}

ClippingNode::ClippingNode() = default;

ClippingNode::~ClippingNode() {
    // Entered by hand and never left: the stencil must not count this node any more.
    if (_running) stencilExit(_stencil.get());
}

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    if (c->init(stencil)) {
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    _alphaThreshold = 1.f;
    _inverted = false;
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil.get()) return;
    RefPtr<Node> old = _stencil;
    _stencil = stencil;
    if (_running) {
        stencilExit(old.get());
        stencilEnter(_stencil.get(), _transitionFinished);
    }
}

// The stencil runs (actions, timers) while one of its clipping nodes is on stage.
void ClippingNode::onEnter() {
    Node::onEnter();
    stencilEnter(_stencil.get(), false);
}
void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil && _stencil->isRunning() && !_stencil->isTransitionFinished()) {
        auto it = stencilUses().find(_stencil.get());
        if (it != stencilUses().end() && it->second.enteredHere) _stencil->onEnterTransitionDidFinish();
    }
}
void ClippingNode::onExitTransitionDidStart() {
    // Only the last of the stencil's running clipping nodes tells it.
    if (_stencil) {
        auto it = stencilUses().find(_stencil.get());
        if (it != stencilUses().end() && it->second.running == 1 && it->second.enteredHere && !it->second.exitStarted) {
            it->second.exitStarted = true;
            _stencil->onExitTransitionDidStart();
        }
    }
    Node::onExitTransitionDidStart();
}
void ClippingNode::onExit() {
    stencilExit(_stencil.get());
    Node::onExit();
}

namespace {
void collectProgramNodes(Node* node, std::vector<std::pair<GLProgramProtocol*, RefPtr<GLProgramState>>>* out) {
    if (auto* p = dynamic_cast<GLProgramProtocol*>(node)) out->emplace_back(p, p->getGLProgramState());
    for (Node* child : node->getChildren()) collectProgramNodes(child, out);
}
}  // namespace

void ClippingNode::visitStencil(Renderer* renderer, uint32_t flags) {
    if (_alphaThreshold >= 1.f) {
        _stencil->visit(renderer, _modelViewTransform, flags);
        return;
    }
    // Drawn with the alpha test for this visit only; the draws keep the state they were queued
    // with, so the stencil's own programs come back at once.
    GLProgram* alphaTest = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST);
    RefPtr<GLProgramState> state = alphaTest ? GLProgramState::create(alphaTest) : nullptr;
    if (!state) {
        _stencil->visit(renderer, _modelViewTransform, flags);
        return;
    }
    state->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, _alphaThreshold);
    std::vector<std::pair<GLProgramProtocol*, RefPtr<GLProgramState>>> saved;
    collectProgramNodes(_stencil, &saved);
    for (auto& s : saved) s.first->setGLProgramState(state);
    _stencil->visit(renderer, _modelViewTransform, flags);
    for (auto& s : saved) s.first->setGLProgramState(s.second);
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    if (!renderer) {
        Node::visit(renderer, parentTransform, parentFlags);  // transforms only
        return;
    }
    if (!hasContent()) return;
    if (!_stencil || !_stencil->isVisible()) {
        // No shape: nothing is inside it, everything is outside.
        if (_inverted) Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    Director* director = Director::getInstance();
    director->pushMatrix(MatrixStackType::MODELVIEW);
    director->loadMatrix(MatrixStackType::MODELVIEW, _modelViewTransform);
    // Set-up, stencil, switch to the content, content, restore: the stencil and the content are
    // groups of their own, so no global z takes a draw across the commands between them.
    DrawOrderScope order(renderer, this);

    auto pass = std::make_shared<PassState>();
    const bool inverted = _inverted;
    renderer->addCustomCommand([renderer, pass, inverted] {
        const RenderTarget& target = renderer->getCurrentTarget();
        GLint bits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &bits);
        pass->layer = renderer->getStencilLayer();
        if (!target.hasStencil || bits <= 0 || pass->layer >= bits || pass->layer >= 8) {
            static bool told = false;
            if (!told) ENGINE_LOGW("ClippingNode: no stencil bit left on this target; drawing unclipped");
            told = true;
            pass->clipped = false;
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);  // the stencil itself is never shown
            return;
        }
        pass->clipped = true;
        pass->stencilTest = glIsEnabled(GL_STENCIL_TEST);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &pass->writeMask);
        glGetIntegerv(GL_STENCIL_FUNC, &pass->func);
        glGetIntegerv(GL_STENCIL_REF, &pass->ref);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &pass->valueMask);
        glGetIntegerv(GL_STENCIL_FAIL, &pass->fail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &pass->zfail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &pass->zpass);
        renderer->setStencilLayer(pass->layer + 1);

        const GLuint bit = 1u << pass->layer;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(bit);
        // This layer's bit starts as "outside" everywhere: 0, or 1 when inverted (the stencil's
        // shape then punches the hole).
        glClearStencil(inverted ? 0xFF : 0);
        glClear(GL_STENCIL_BUFFER_BIT);
        // The stencil writes its shape into the bit and nothing into the colours.
        glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
        glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    }, inverted);
    // A shared stencil last placed by another clipping node: its transforms are computed anew.
    renderer->pushGroup();
    visitStencil(renderer, flags | FLAGS_TRANSFORM_DIRTY);
    renderer->popGroup();
    renderer->addCustomCommand([pass] {
        if (!pass->clipped) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            return;
        }
        // Content passes where this bit and every outer clipping bit are set.
        const GLuint bit = 1u << pass->layer;
        const GLuint upTo = bit | (bit - 1);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(upTo), upTo);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }, inverted);

    renderer->pushGroup();
    sortAllChildren();
    size_t i = 0;
    for (; i < _children.size(); ++i) {
        Node* child = _children.data()[i];
        if (child->getLocalZOrder() >= 0) break;
        child->visit(renderer, _modelViewTransform, flags);
    }
    draw(renderer, _modelViewTransform, flags);
    for (; i < _children.size(); ++i) _children.data()[i]->visit(renderer, _modelViewTransform, flags);
    renderer->popGroup();

    renderer->addCustomCommand([renderer, pass] {
        if (!pass->clipped) return;
        glStencilFunc(static_cast<GLenum>(pass->func), pass->ref, static_cast<GLuint>(pass->valueMask));
        glStencilOp(static_cast<GLenum>(pass->fail), static_cast<GLenum>(pass->zfail), static_cast<GLenum>(pass->zpass));
        glStencilMask(static_cast<GLuint>(pass->writeMask));
        if (!pass->stencilTest) glDisable(GL_STENCIL_TEST);
        renderer->setStencilLayer(pass->layer);
    }, inverted);
    director->popMatrix(MatrixStackType::MODELVIEW);
}

}  // namespace engine
