#pragma once
#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Draws its children only where its stencil node draws (or, inverted, only where it does not).
// The stencil is any node, drawn with the clipping node's transform into the stencil buffer and
// never shown. With an alpha threshold below 1 only stencil texels whose alpha is above the
// threshold count (the stock alpha-test program); at 1 whole quads count. Clipping nodes nest,
// each taking one stencil bit, also inside render textures that have a stencil attachment.
// Where there is no stencil buffer (or no bit left) the children are drawn unclipped. Without a
// (visible) stencil nothing is inside: the children show only when inverted.
//
// Sharing: one stencil node may serve several clipping nodes (siblings, nested ones, anywhere).
// Each visit draws it afresh with its own clipping node's transform into that node's own bit, so
// no clipping node sees another's shape. Its running state is counted: it enters with the first
// of its clipping nodes to enter and leaves with the last to leave, so its actions and timers
// run while any of them is on stage. A stencil that is also in a tree of its own (running
// already when first used) is left to that tree.
//
// Draw order: a clipping node is a draw-order group. Its children's global z-orders order them
// among themselves, inside the clip; the stencil's own global z-orders never take its draws out
// of the stencil pass.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    virtual bool init(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return _stencil.get(); }
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool hasContent() const { return !_children.empty(); }
    bool isDrawOrderGroup() const override { return true; }

    using Node::visit;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

protected:
    ClippingNode();
    struct PassState;
    void visitStencil(Renderer* renderer, uint32_t flags);
    // Counts this running clipping node as a user of the stencil (entering it when it is the
    // first) or stops counting it (leaving it when it was the last).
    static void stencilEnter(Node* stencil, bool transitionFinished);
    static void stencilExit(Node* stencil);

    RefPtr<Node> _stencil;
    float _alphaThreshold = 1.f;
    bool _inverted = false;
};

}  // namespace engine
