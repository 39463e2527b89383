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

    RefPtr<Node> _stencil;
    float _alphaThreshold = 1.f;
    bool _inverted = false;
};

}  // namespace engine
